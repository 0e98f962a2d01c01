/*
 * Runs a form's fields through loading and storing, and lays their labels and controls out in
 * grids. Loading passes the mode to the fields, and storing checks them before it writes. The
 * grids share one table of label widths, so a grid added later can widen the label columns of
 * earlier ones.
 */
#include "shell/form.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>

namespace {

constexpr int kColumnsPerCell = 2; // label and control
constexpr int kHorizontalSpacing = 10;
constexpr int kVerticalSpacing = 6;

/// First labels line up in all grids, the others in grids with as many columns.
std::pair<int, int> labelKey(int columns, int column)
{
    // In a grid of four columns, column 0 has the key {0, 0} and column 2 has {4, 2}.
    return {column == 0 ? 0 : columns, column};
}

} // namespace

void Form::load(FormMode mode)
{
    for (const auto& field : m_fields)
        field->load(mode);
}

bool Form::store()
{
    // This is a pass of its own, so that a bad last field does not leave the first ones already
    // stored. It stops at the first failure, so one message is shown.
    if (!std::ranges::all_of(m_fields, &Field::check))
        return false;
    for (const auto& field : m_fields)
        field->store();
    return true;
}

QGridLayout* Form::grid(const Rows& rows)
{
    auto* layout = m_grids.emplace_back(new QGridLayout);
    layout->setHorizontalSpacing(kHorizontalSpacing);
    layout->setVerticalSpacing(kVerticalSpacing);
    // `rows` must not be empty, since the maximum of an empty range is undefined.
    const int columns = kColumnsPerCell * int(std::ranges::max(rows, {}, &std::vector<Cell>::size).size());
    for (int column = 1; column < columns; column += kColumnsPerCell)
        layout->setColumnStretch(column, 1);

    for (int row = 0; row < std::ssize(rows); ++row) {
        int column = 0;
        for (const Cell& cell : rows[row]) {
            // With four columns, a captioned cell alone in its row starts its control at column 1
            // and spans 3.
            const int end = &cell == &rows[row].back() ? columns : column + kColumnsPerCell;
            const bool isTall = cell.control->sizePolicy().expandingDirections().testFlag(Qt::Vertical);
            if (cell.caption) {
                layout->addWidget(cell.caption, row, column,
                                  Qt::AlignLeft | (isTall ? Qt::AlignTop : Qt::AlignVCenter));
                int& width = m_labelWidths[labelKey(columns, column)];
                width = std::max(width, cell.caption->sizeHint().width());
            }
            // A check box stands in line with the controls, not with their labels.
            const int first = column + (cell.caption || qobject_cast<QAbstractButton*>(cell.control) ? 1 : 0);
            layout->addWidget(cell.control, row, first, 1, end - first);
            if (isTall)
                layout->setRowStretch(row, 1);
            column = end;
        }
    }
    // Earlier grids are visited again, so their layouts must still exist whenever another grid is
    // made.
    for (QGridLayout* each : m_grids) {
        for (int column = 0; column < each->columnCount(); column += kColumnsPerCell)
            each->setColumnMinimumWidth(column, m_labelWidths[labelKey(each->columnCount(), column)]);
    }
    return layout;
}

QGroupBox* Form::group(const QString& title, const Rows& rows)
{
    auto* box = new QGroupBox(title);
    box->setLayout(grid(rows));
    return box;
}
