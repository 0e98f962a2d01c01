#pragma once

#include "db/tables/complexes.h"

/// Names a work row before it has an ID. Copies of the row carry it, so links between rows survive the
/// copying of their list.
enum class WorkKey : quint64 { None = 0 };

/// What the status column of a works grid shows: the row state, or that the work is the act's.
enum class WorkDisplayState { Unchanged = 0, Changed = 1, New = 2, Deleted = 3, FromAct = 4 };

/// A repair work of an act or of a calculation.
struct __WORKS : EditedRow {
    __WORKS() = default;
    /// A new row for a complex or an operation; `link` is the one through which it was chosen.
    __WORKS(const __KOMPLEX& komplex, const __KOMP_LIST* link, qint64 partId, const __WORKS* parentWork);

    qint64 ID = 0;
    qint64 DocumentId = 0; ///< the act or the calculation
    qint64 KOMPLEX_ID = 0;
    qint64 PARENT_KOMPLEX_ID = 0;
    qint64 PARENT_WORK_ID = 0;
    qint64 SOURCE_DOCS_ID = 0;
    qint64 WORK_NUM_ID = 0;
    qint64 PARTS_ID = 0;
    int OP_CNT = 0;
    short IS_KOMPLEX = 0;
    bool FromAkt = false; ///< the row lives in AKTS_WORKS, even while a calculation shows it
    double PROCENT = 0;   ///< a factor on the norm, not a percentage
    double NORM = 0;      ///< hours
    double NORM_BASE = 0; ///< hours as the catalogue gave them
    double COST_WORK = 0; ///< an hour rate of this work alone; 0 for none
    QString NUM_OP;
    QString CHN;
    QString NAME;
    QString NAME_USER;
    QString NOTE;
    QString PART_NAME;

    // Only in rows made from a complex.
    std::shared_ptr<const __KOMPLEX> SourceKomplex;
    WorkKey Key = WorkKey::None;
    WorkKey ParentWork = WorkKey::None; ///< becomes PARENT_WORK_ID once that row has its ID

    const QString& GetDisplayName() const { return NAME_USER.isEmpty() ? NAME : NAME_USER; }
    WorkDisplayState GetDisplayState() const;
};

inline constexpr auto kActWorksTable = "AKTS_WORKS";
inline constexpr auto kCalculationWorksTable = "CONCL_WORKS";

class _WORKS final : public EditableTable<__WORKS> {
public:
    explicit _WORKS(const QString& table, qint64 documentId = 0);
    /// On the table that the row belongs to.
    explicit _WORKS(const __WORKS& row);
    bool Select(fb::Statement& statement) override;

    bool IsAktsWorksTable() const { return TableName == kActWorksTable; }
};
