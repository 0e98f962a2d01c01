#include "valuation/page_controls.h"

#include <QLineEdit>

QLineEdit* readOnlyEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}
