#pragma once

#include "shared/grid/record.h"

#include <QAbstractTableModel>

#include <functional>
#include <map>
#include <span>

/// A record, or the heading of a group of them.
struct GridRow {
    std::shared_ptr<CListRecord> record;
    QStringList group; ///< of a heading: its caption, after those of the groups around it
    int parent = -1;   ///< in `GridModel::outline`
    int depth = 0;
    bool expandable = false;
    bool expanded = false;
    bool lastChild = false;

    bool isGroup() const { return !group.isEmpty(); }
};

/// A grid's columns and records, and the rows that sorting, grouping and expanding make of them. The view
/// gets those rows as a flat list, so that a row's number is its place on the screen.
class GridModel final : public QAbstractTableModel {
public:
    using RecordMaker = std::function<std::unique_ptr<CListRecord>(int row)>;
    using QAbstractTableModel::QAbstractTableModel;

    int addColumn(CReportColumn column);
    const CReportColumn& column(int index) const { return m_columns.at(index); }
    CReportColumn& column(int index) { return m_columns.at(index); }

    // These take effect at the next `arrange`.
    void add(std::shared_ptr<CListRecord> record) { m_records.push_back(std::move(record)); }
    void remove(const CListRecord& record);
    void clear();
    void setVirtual(int count, RecordMaker make);
    void setSort(int column, Qt::SortOrder order);
    void setGrouping(QList<int> columns, bool expanded);
    void setGroupExpanded(const QStringList& group, bool expanded) { m_groupStates[group] = expanded; }
    void forgetGroupStates() { m_groupStates.clear(); }
    void setExpanded(const GridRow& row, bool expanded);
    /// Whether any of the rows above it was collapsed.
    bool expandAncestors(int outlineIndex);

    void arrange();
    void forgetVirtualRecords() { m_madeRecords.clear(); }

    const GridRecords& records() const { return m_records; }
    bool isVirtual() const { return m_make != nullptr; }
    bool isGrouped() const { return !m_grouping.isEmpty() && !isVirtual(); }
    bool isGroupedBy(int column) const { return m_grouping.contains(column); }
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    /// All rows in their order, those inside collapsed ones too. Empty in virtual mode.
    const std::vector<GridRow>& outline() const { return m_outline; }
    /// Both give -1 for none.
    int outlineIndex(int row) const;
    int shownRow(int outlineIndex) const;
    /// Empty when out of range. It never makes a virtual record; `cell` does.
    const GridRow& row(int row) const;
    GridCell cell(int row, int column) const;
    QString text(const GridCell& cell) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex&) const override;

private:
    using Span = std::span<const std::shared_ptr<CListRecord>>;

    GridRecords ordered(const GridRecords& records, const QList<int>& grouping) const;
    void appendGroups(Span records, const QStringList& outer, int parent);
    void appendRecords(Span records, int parent);
    int appendRow(GridRow row);
    std::shared_ptr<CListRecord> virtualRecord(int row) const;

    std::vector<CReportColumn> m_columns;
    GridRecords m_records;
    std::vector<GridRow> m_outline;
    std::vector<int> m_shown; ///< ascending indices into the outline
    int m_rowCount = 0;

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<int> m_grouping;
    bool m_groupsExpanded = true;
    std::map<QStringList, bool> m_groupStates;

    int m_virtualCount = 0;
    RecordMaker m_make;
    mutable std::map<int, std::shared_ptr<CListRecord>> m_madeRecords;
};
