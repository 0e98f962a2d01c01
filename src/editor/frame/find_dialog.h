#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace editor {

class CEditorView;

/// "Найти" and "Заменить": stays open beside the page.
class CFindDlg final : public QDialog {
    Q_OBJECT

public:
    CFindDlg(CEditorView& view, QWidget* parent);

    void showFor(bool replace);
    /// "Найти далее": false, after telling the user, when there is no more.
    bool findNext();

private:
    QTextDocument::FindFlags flags() const;

    CEditorView& m_view;
    QLineEdit* m_text;
    QLineEdit* m_replacement;
    QCheckBox* m_case;
    QCheckBox* m_words;
    QWidget* m_replaceRow = nullptr; ///< the label of the replacement
    QPushButton* m_replace;
    QPushButton* m_replaceAll;
};

} // namespace editor
