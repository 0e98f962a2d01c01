/*
 * Builds repair works from catalogue complexes and maps them to the act's table or the
 * calculation's. The table name decides which parent column DocumentId stands for, and FromAkt
 * remembers the table so that a single row can be written back to it. New rows are linked by keys
 * in memory until they have IDs.
 */
#include "db/tables/works.h"

#include <atomic>

namespace {

// Columns marked notUpdated are fixed by the insert. An edited NORM is therefore saved while
// NORM_BASE keeps the catalogue's hours.
constexpr Column<__WORKS> kColumns[] = {
    COLUMN(ID).generated(),
    COLUMN_AS("AKTS_ID", DocumentId).parent().notUpdated().onlyIn(kActWorksTable),
    COLUMN_AS("CONCLUSIONS_ID", DocumentId).parent().notUpdated().notIn(kActWorksTable),
    COLUMN(KOMPLEX_ID).nullIfEmpty().notUpdated(),
    COLUMN(PARENT_KOMPLEX_ID).nullIfEmpty().notUpdated(),
    COLUMN(PARENT_WORK_ID).nullIfEmpty().notUpdated(),
    COLUMN(SOURCE_DOCS_ID).nullIfEmpty().notUpdated(),
    COLUMN(WORK_NUM_ID).nullIfEmpty(),
    COLUMN(PARTS_ID).nullIfEmpty(),
    COLUMN(IS_KOMPLEX).notUpdated(),
    COLUMN(OP_CNT),
    COLUMN(PROCENT),
    COLUMN(NORM),
    COLUMN(NORM_BASE).notUpdated(),
    COLUMN(COST_WORK),
    COLUMN(NUM_OP).notUpdated(),
    COLUMN(CHN).notUpdated(),
    COLUMN(NAME),
    COLUMN(NAME_USER),
    COLUMN(NOTE),
    COLUMN(PART_NAME),
};

WorkKey nextKey()
{
    // Incremented before use, so the first key is 1 and never None; being atomic, it gives threads
    // different keys.
    static std::atomic<quint64> last = 0;
    return WorkKey{++last};
}

} // namespace

__WORKS::__WORKS(const __KOMPLEX& komplex, const __KOMP_LIST* link, qint64 partId, const __WORKS* parentWork)
    : EditedRow{RowState::New}
{
    KOMPLEX_ID = komplex.ID;
    PARENT_KOMPLEX_ID = link ? link->PARENT : 0;
    SOURCE_DOCS_ID = komplex.SOURCE_DOCS_ID;
    WORK_NUM_ID = komplex.WORKS_NUM_ID;
    PARTS_ID = partId;
    IS_KOMPLEX = komplex.IS_KOMPLEX;
    // Without a link the work counts once, at the full norm.
    OP_CNT = link ? link->OP_CNT : 1;
    PROCENT = link ? link->PROCENT : 1;
    NORM = NORM_BASE = komplex.GetNormHours(link);
    NUM_OP = komplex.NUM_OP;
    CHN = komplex.CHN;
    NAME = komplex.GetDisplayName();
    NOTE = komplex.NOTE;
    PART_NAME = komplex.GetPartLabel();
    // A copy of its own, so the row does not depend on the lifetime of the caller's complex.
    SourceKomplex = std::make_shared<const __KOMPLEX>(komplex);
    Key = nextKey();
    if (parentWork) {
        ParentWork = parentWork->Key;
        PARENT_WORK_ID = parentWork->ID; // still 0 unless the parent was saved before
    }
}

WorkDisplayState __WORKS::GetDisplayState() const
{
    // An edited act work shows its edit instead of FromAct. The cast needs the values of RowState
    // to match the first four of WorkDisplayState.
    return RowState == RowState::Unchanged && FromAkt ? WorkDisplayState::FromAct
                                                      : static_cast<WorkDisplayState>(RowState);
}

_WORKS::_WORKS(const QString& table, qint64 documentId) : EditableTable(table, kColumns)
{
    DocumentId = documentId;
}

_WORKS::_WORKS(const __WORKS& work) : _WORKS(work.FromAkt ? kActWorksTable : kCalculationWorksTable)
{
    row() = work;
}

bool _WORKS::Select(fb::Statement& statement)
{
    // FromAkt has no column, so the table name supplies it before the rows are read.
    FromAkt = IsAktsWorksTable();
    return Table::Select(statement);
}
