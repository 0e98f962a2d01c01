#pragma once

#include "common/messages.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QVBoxLayout;

/// The message window of both programs: an icon, a main instruction, a second text and buttons.
/// Its title is the application's display name. `exec` gives the pressed button's id.
class CTaskDialog : public QDialog {
    Q_OBJECT

public:
    explicit CTaskDialog(QWidget* parent = nullptr);
    /// With the message's texts, icon and buttons; the ids are the `MessageResult` values.
    explicit CTaskDialog(const Message& message, QWidget* parent = nullptr);

    void setMainIcon(MessageIcon icon);
    void setInstruction(const QString& text);
    /// Plain text. A link that is no web address stays text as well.
    void setContent(const QString& text, const MessageLink& link = {});

    /// A button that closes the dialog with that id; the first one is the default.
    QPushButton* addButton(const QString& text, int id);
    QPushButton* addButton(MessageResult result);
    /// A large button under the content.
    QPushButton* addCommandLink(const QString& text, const QString& description, int id);
    /// What Esc and the close box answer. Without one they do nothing.
    void setEscapeId(int id) { m_escapeId = id; }

    void reject() override;

protected:
    QDialogButtonBox& buttonBox() { return *m_buttons; }
    /// A text below the buttons that the user can unfold.
    void setDetails(const QString& text);

private:
    QLabel* m_icon;
    QLabel* m_instruction;
    QLabel* m_content;
    QVBoxLayout* m_body;
    QDialogButtonBox* m_buttons;
    std::optional<int> m_escapeId;
};

/// Shows a database error that has no text of its own, with the details at hand for the support service.
class CErrorDlg : public CTaskDialog {
    Q_OBJECT

public:
    CErrorDlg(const QString& detail, const QString& supportUrl, QWidget* parent = nullptr);
};

bool CopyTextToClipboard(const QString& text);

/// While it lives, messages from any thread appear as task dialogs on the GUI thread.
class DialogPresenter final : public MessagePresenter {
public:
    DialogPresenter() : m_previous(setMessagePresenter(this)) {}
    ~DialogPresenter() override { setMessagePresenter(m_previous); }

    MessageResult show(const Message& message) override;
    void showDatabaseError(const QString& detail, const QString& supportUrl) override;
    void beginWait() override;
    void endWait() override;

private:
    MessagePresenter* m_previous;
};
