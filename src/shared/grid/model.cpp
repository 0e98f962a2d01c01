/*
 * Turns a tree of records into the flat list of rows that a view shows. `arrange` does it between
 * the reset signals: it filters and sorts the records, splits them into groups and writes headings
 * and records, parents before children, into `m_outline`, while `m_shown` collects the outline
 * indices of the rows that no collapsed row hides. Changes to records, sorting, grouping and
 * expansion are stored at once, but the rows follow only at the next `arrange`. In virtual mode
 * both lists stay empty, and `cell` makes records on demand by row number.
 */
#include "shared/grid/model.h"

#include <QCollator>

#include <numeric>

namespace {

/// Several screens of them.
constexpr size_t kMaxMadeRecords = 500;

/// Texts, in dictionary order, come before numbers.
struct SortKey {
    std::optional<double> number;
    std::optional<QCollatorSortKey> text;

    bool operator<(const SortKey& other) const
    {
        // `sortByColumn` fills exactly one member of each key, and an empty `number` is less than
        // a set one. A text against 5 compares as nullopt < 5, which holds, so the text comes
        // first.
        return text && other.text ? *text < *other.text : number < other.number;
    }
};

// Builds each key once, then sorts places instead of records, because a comparison has to find the
// key that belongs to a record. A record without an item in the column sorts as an empty text.
void sortByColumn(GridRecords& records, int index, const CReportColumn& column, Qt::SortOrder order)
{
    const QCollator collator{QLocale(QLocale::Russian)};
    std::vector<SortKey> keys(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const GridItem* item = records[i]->item(index);
        keys[i].number = item ? item->sortKey() : std::nullopt;
        // With a blank in front, as an empty text has no key that could be compared.
        if (!keys[i].number)
            keys[i].text = collator.sortKey(' ' + (item ? item->caption({&column}) : QString()));
    }
    std::vector<size_t> places(records.size());
    std::iota(places.begin(), places.end(), 0);
    // Descending order swaps the operands instead of reversing the result, so equal records keep
    // their order both ways. `ordered` relies on that.
    std::ranges::stable_sort(places, [&](size_t left, size_t right) {
        return order == Qt::AscendingOrder ? keys[left] < keys[right] : keys[right] < keys[left];
    });
    GridRecords sorted;
    sorted.reserve(records.size());
    for (const size_t place : places)
        sorted.push_back(std::move(records[place]));
    records = std::move(sorted);
}

} // namespace

int GridModel::addColumn(CReportColumn column)
{
    const int index = columnCount();
    beginInsertColumns({}, index, index);
    m_columns.push_back(std::move(column));
    endInsertColumns();
    return index;
}

void GridModel::remove(const CListRecord& record)
{
    // A record that is already in the outline is also held there, so its row stays usable until
    // the next `arrange`.
    GridRecords& siblings = record.m_parent ? record.m_parent->m_children : m_records;
    std::erase_if(siblings, [&](const auto& sibling) { return sibling.get() == &record; });
}

void GridModel::clear()
{
    m_records.clear();
    setVirtual(0, nullptr);
}

void GridModel::setVirtual(int count, RecordMaker make)
{
    m_virtualCount = count;
    m_make = std::move(make);
}

void GridModel::setSort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
}

void GridModel::setGrouping(QList<int> columns, bool expanded)
{
    m_grouping = std::move(columns);
    // This is only the default: a group with an entry in `m_groupStates` keeps that state until
    // `forgetGroupStates`.
    m_groupsExpanded = expanded;
}

void GridModel::setExpanded(const GridRow& row, bool expanded)
{
    if (row.isGroup())
        setGroupExpanded(row.group, expanded);
    else
        row.record->setExpanded(expanded);
}

bool GridModel::expandAncestors(int outlineIndex)
{
    for (int i = m_outline[outlineIndex].parent; i >= 0; i = m_outline[i].parent)
        setExpanded(m_outline[i], true);
    // Expanding leaves `m_shown` as the last `arrange` built it, so true means that the row
    // appears only after another `arrange`.
    return shownRow(outlineIndex) < 0;
}

void GridModel::arrange()
{
    beginResetModel();
    m_outline.clear();
    m_shown.clear();
    m_madeRecords.clear();
    if (!isVirtual()) {
        m_outline.reserve(m_records.size());
        appendGroups(ordered(m_records, m_grouping), {}, -1);
    }
    // Kept apart from `m_virtualCount`, so that `rowCount` goes on giving the number last
    // announced to the view when `setVirtual` is called before the next `arrange`.
    m_rowCount = isVirtual() ? m_virtualCount : static_cast<int>(m_shown.size());
    endResetModel();
}

GridRecords GridModel::ordered(const GridRecords& records, const QList<int>& grouping) const
{
    GridRecords result;
    std::ranges::copy_if(records, std::back_inserter(result), &CListRecord::isVisible);
    if (result.size() < 2)
        return result;
    // Stable sorts, the least significant first.
    if (m_sortColumn >= 0) {
        sortByColumn(result, m_sortColumn, column(m_sortColumn), m_sortOrder);
        // Sum rows go last in either sort direction. The grouping sorts below are stable, so each
        // sum row then ends its own group, not the whole grid.
        std::stable_partition(result.begin(), result.end(), std::not_fn(&CListRecord::isSumRow));
    }
    // Grouping by columns 2 and 5 sorts by 5 first and by 2 afterwards, so records equal in 2 stay
    // in the order of 5, and those equal in both keep the user's sort.
    for (auto index = grouping.rbegin(); index != grouping.rend(); ++index)
        sortByColumn(result, *index, column(*index), Qt::AscendingOrder);
    return result;
}

void GridModel::appendGroups(Span records, const QStringList& outer, int parent)
{
    // The length of `outer` is the grouping level: with two grouping columns, an empty list and a
    // list of one caption make headings, and a list of two ends the recursion. Groups are runs of
    // equal captions, so the records must come sorted by `ordered`.
    if (outer.size() == m_grouping.size())
        return appendRecords(records, parent);
    const int index = m_grouping[outer.size()];
    const auto captionOf = [&](const auto& record) { return text({.column = index, .record = record}); };
    for (auto first = records.begin(); first != records.end();) {
        const QStringList group = outer + QStringList{captionOf(*first)};
        const auto last = std::find_if(first, records.end(),
                                       [&](const auto& record) { return captionOf(record) != group.last(); });
        // The key is the whole path of captions, so equal captions under different outer groups
        // expand separately.
        const auto state = m_groupStates.find(group);
        const bool expanded = state == m_groupStates.end() ? m_groupsExpanded : state->second;
        appendGroups({first, last}, group,
                     appendRow({.group = group, .parent = parent, .expandable = true, .expanded = expanded}));
        first = last;
    }
}

void GridModel::appendRecords(Span records, int parent)
{
    for (const auto& record : records) {
        const GridRecords children = ordered(record->children(), {});
        // Children are appended even below a collapsed record, which keeps the outline complete
        // for `expandAncestors`. Only visible children count here, but a record may call itself
        // expandable without any.
        const int index = appendRow({.record = record,
                                     .parent = parent,
                                     .expandable = !children.empty() || record->isExpandable(),
                                     .expanded = record->isExpanded(),
                                     .lastChild = record == records.back()});
        appendRecords(children, index);
    }
}

int GridModel::appendRow(GridRow row)
{
    const int index = static_cast<int>(m_outline.size());
    if (row.parent >= 0)
        row.depth = m_outline[row.parent].depth + 1;
    // The parent must already be in the outline. Asking whether it is shown covers all rows above
    // it: under a collapsed heading 0, record 1 is hidden, and so is its child 2 even if record 1
    // is expanded.
    if (row.parent < 0 || (m_outline[row.parent].expanded && shownRow(row.parent) >= 0))
        m_shown.push_back(index);
    m_outline.push_back(std::move(row));
    return index;
}

int GridModel::outlineIndex(int row) const
{
    return row >= 0 && row < std::ssize(m_shown) ? m_shown[row] : -1;
}

int GridModel::shownRow(int outlineIndex) const
{
    // The search needs `m_shown` ascending, which appending in outline order ensures. With 0, 1, 4
    // shown, 4 gives row 2, while 3 finds the 4 and gives -1.
    const auto found = std::ranges::lower_bound(m_shown, outlineIndex);
    return found != m_shown.end() && *found == outlineIndex ? static_cast<int>(found - m_shown.begin()) : -1;
}

const GridRow& GridModel::row(int row) const
{
    static const GridRow none;
    const int index = outlineIndex(row);
    return index < 0 ? none : m_outline[index];
}

GridCell GridModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    return {row, column, isVirtual() ? virtualRecord(row) : this->row(row).record};
}

std::shared_ptr<CListRecord> GridModel::virtualRecord(int row) const
{
    if (const auto made = m_madeRecords.find(row); made != m_madeRecords.end())
        return made->second;
    std::shared_ptr<CListRecord> record = m_make(row);
    // The whole store is emptied at the limit, not just its oldest entry. Cells already handed out
    // share ownership of their records and stay valid.
    if (m_madeRecords.size() >= kMaxMadeRecords)
        m_madeRecords.clear();
    return m_madeRecords[row] = std::move(record);
}

QString GridModel::text(const GridCell& cell) const
{
    const GridItem* item = cell.item();
    return item ? item->caption({&column(cell.column), cell.row}) : QString();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // A virtual row gets the empty `GridRow` here and so passes on to its cell's text.
    if (const GridRow& shown = row(index.row()); shown.isGroup())
        return role == Qt::AccessibleDescriptionRole ? shown.group.last() : QVariant();
    return role == Qt::DisplayRole ? text(cell(index.row(), index.column())) : QVariant();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool isCaption = orientation == Qt::Horizontal && role == Qt::DisplayRole;
    return isCaption && section >= 0 && section < columnCount() ? column(section).caption : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex&) const
{
    // The view asks this of every row, so the grid decides what can be edited when it comes to it.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}
