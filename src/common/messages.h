#pragma once

#include <QString>

enum class MessageIcon { None, Error, Warning, Information };
enum class MessageButtons { Ok, OkCancel, YesNoCancel, YesNo, RetryCancel };
/// `None` when the message could not be shown.
enum class MessageResult { None = 0, Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MessageLink {
    QString label;
    QString address;
};

/// All texts are plain: nothing in them is read as markup.
struct Message {
    QString instruction;
    QString content;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Warning;
    MessageLink link; ///< when it has a label, it and a full stop end the content
};

/// What puts messages before the user. It may be called from any thread and returns once they are answered.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    virtual MessageResult show(const Message& message) = 0;
    /// A database error for which there is no text of our own.
    virtual void showDatabaseError(const QString& detail, const QString& supportUrl) = 0;
    /// Calls nest.
    virtual void beginWait() {}
    virtual void endWait() {}
};

/// Returns the previous presenter. Not owning; without a presenter messages go to the standard error stream.
MessagePresenter* setMessagePresenter(MessagePresenter* presenter);
MessagePresenter& messagePresenter();

MessageResult ShowTaskMessage(const Message& message);
MessageResult ShowTaskMessage(const QString& instruction, const QString& content = {},
                              MessageButtons buttons = MessageButtons::Ok,
                              MessageIcon icon = MessageIcon::Warning);

/// True on "Yes".
bool askYesNo(const QString& instruction, const QString& content = {});

inline constexpr auto DataChangedText = "Данные были изменены.";
inline constexpr auto SaveChangesText = "Coxpaнить внесенные изменения?";

/// The question before changed data is left: Yes, No or Cancel.
MessageResult askToSaveChanges();

/// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() : m_presenter(messagePresenter()) { m_presenter.beginWait(); }
    ~WaitCursor() { m_presenter.endWait(); }
    Q_DISABLE_COPY_MOVE(WaitCursor)

private:
    MessagePresenter& m_presenter;
};
