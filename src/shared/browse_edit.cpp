#include "shared/browse_edit.h"

#include "shared/icons.h"

#include <QAction>

CBrowseEdit::CBrowseEdit(Kind kind, QString filter, QWidget* parent)
    : ButtonEdit("browse", parent), m_kind(kind), m_filter(std::move(filter))
{
    buttonAction().setIcon(namedIcon("document-open-folder"));
    buttonAction().setToolTip("Обзор...");
    connect(this, &ButtonEdit::buttonClicked, this, &CBrowseEdit::browse);
}

void CBrowseEdit::browse()
{
    const QFileInfo typed(text());
    const bool leadsSomewhere = typed.isAbsolute() && typed.dir().exists();
    CFileDialogEx dialog(m_kind, m_filter, leadsSomewhere ? text() : m_initialFolder, window(),
                         m_defaultExtension);
    if (const auto path = dialog.DoModal()) {
        selectAll();
        insert(*path);
    }
}
