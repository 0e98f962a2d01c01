/*
 * Builds the small widgets and rows of controls that form pages are put together from.
 */
#include "valuation/page_controls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <vector>

QLineEdit* readOnlyEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // Click focus keeps the edit out of the Tab order.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

namespace {

// With a negative stretchOf, an empty stretch at the end takes the spare room, so the controls
// stay together on the left at their own width.
QWidget* rowOf(const std::vector<QWidget*>& controls, int stretchOf)
{
    auto* row = new QWidget;
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // a line of the form, as its edits are
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    for (int index = 0; index < std::ssize(controls); ++index)
        layout->addWidget(controls[index], index == stretchOf ? 1 : 0);
    if (stretchOf < 0)
        layout->addStretch();
    return row;
}

} // namespace

QWidget* inOneRow(std::initializer_list<QWidget*> controls, int stretchOf)
{
    return rowOf(controls, stretchOf);
}

Form::Cell labelledRow(const Field& field, std::initializer_list<QWidget*> controls, int stretchOf)
{
    // The field's own control comes first, so a stretchOf of 0 means that control and 1 the first
    // of the added ones.
    std::vector<QWidget*> all{field.control()};
    all.insert(all.end(), controls);
    Form::Cell cell(rowOf(all, stretchOf));
    cell.caption = field.caption();
    return cell;
}

QWidget* unitLabel(const QString& unit)
{
    return new QLabel(unit);
}
