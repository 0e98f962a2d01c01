/*
 * Searches and replaces text in the editor view, with one window serving both tasks. showFor()
 * switches between them by hiding or showing the replacement widgets, then fills in the selected
 * text. The buttons pass the current texts and flags to the view, which does the work, and the
 * outcome is reported in a message.
 */
#include "editor/frame/find_dialog.h"

#include "common/messages.h"
#include "editor/view/editor_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace editor {

// The view is kept by reference and must outlive the dialog.
CFindDlg::CFindDlg(CEditorView& view, QWidget* parent)
    : QDialog(parent), m_view(view), m_text(new QLineEdit), m_replacement(new QLineEdit),
      m_case(new QCheckBox("С учетом регистра")), m_words(new QCheckBox("Только слово целиком")),
      m_replace(new QPushButton("Заменить")), m_replaceAll(new QPushButton("Заменить все"))
{
    setObjectName("findDialog");
    m_text->setObjectName("findText");
    m_replacement->setObjectName("replaceText");
    m_case->setObjectName("matchCase");
    m_words->setObjectName("wholeWords");
    m_replace->setObjectName("replaceOne");
    m_replaceAll->setObjectName("replaceAll");

    auto* fields = new QFormLayout;
    auto* findLabel = new QLabel("&Найти:");
    findLabel->setBuddy(m_text);
    fields->addRow(findLabel, m_text);
    auto* replaceLabel = new QLabel("За&менить на:");
    replaceLabel->setBuddy(m_replacement);
    fields->addRow(replaceLabel, m_replacement);
    fields->addRow(m_case);
    fields->addRow(m_words);

    auto* next = new QPushButton("Найти далее");
    next->setObjectName("findNext");
    // Enter in a text field triggers this button.
    next->setDefault(true);
    auto* close = new QPushButton("Закрыть");
    close->setObjectName("findClose");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(next);
    buttons->addWidget(m_replace);
    buttons->addWidget(m_replaceAll);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* row = new QHBoxLayout(this);
    row->addLayout(fields, 1);
    row->addLayout(buttons);
    // The label is kept so that showFor() can hide it together with its field.
    m_replaceRow = replaceLabel;

    connect(next, &QPushButton::clicked, this, &CFindDlg::findNext);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_replace, &QPushButton::clicked, this, [this] {
        if (!m_view.replace(m_text->text(), m_replacement->text(), flags()))
            ShowTaskMessage(QString("Текст «%1» больше не найден.").arg(m_text->text()), {},
                            MessageButtons::Ok, MessageIcon::Information);
    });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] {
        const int count = m_view.replaceAll(m_text->text(), m_replacement->text(), flags());
        ShowTaskMessage(QString("Сделано замен: %1.").arg(count), {}, MessageButtons::Ok,
                        MessageIcon::Information);
    });
}

void CFindDlg::showFor(bool replace)
{
    setWindowTitle(replace ? "Заменить" : "Найти");
    m_replaceRow->setVisible(replace);
    m_replacement->setVisible(replace);
    m_replace->setVisible(replace);
    m_replaceAll->setVisible(replace);
    const QString selected = m_view.textCursor().selectedText();
    // selectedText() marks paragraph breaks with U+2029. A selection across paragraphs is not
    // taken over, and the previous search text stays.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_text->setText(selected);
    // Comes after the visibility changes, so the window shrinks or grows to what is shown.
    adjustSize();
    show();
    // The dialog may already be open behind another window, where show() alone would not bring it
    // forward.
    raise();
    activateWindow();
    m_text->setFocus();
    m_text->selectAll();
}

// With both boxes clear the flags are empty, which means a forward search that ignores case.
QTextDocument::FindFlags CFindDlg::flags() const
{
    QTextDocument::FindFlags flags;
    if (m_case->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_words->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// True only if the view found a match. An empty search text gives false without a message.
bool CFindDlg::findNext()
{
    if (m_text->text().isEmpty())
        return false;
    if (m_view.find(m_text->text(), flags()))
        return true;
    ShowTaskMessage(QString("Текст «%1» больше не найден.").arg(m_text->text()), {}, MessageButtons::Ok,
                    MessageIcon::Information);
    return false;
}

} // namespace editor
