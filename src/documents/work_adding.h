#pragma once

// What adding a catalogue work to an act or a calculation brings with it: the complex and its operations, the
// parts that a replacement needs, and the materials that the operations consume. The works dialog edits a
// `WorkSelection` and hands it back whole; everything here can run without a window.

#include "db/caches.h"
#include "documents/valuation.h"

#include <map>

struct ActRecord;

/// The work number that a removal becomes when a part is replaced with it.
inline constexpr qint64 kReplacementWorkNumId = 30;

/// Whether `candidate` comes with `work`: it hangs under the same root complex, and `work` is that root or
/// one of the complexes that lead down to it.
bool IsAccompanyingOperation(const CVectorOfPtr<__WORKS>& works, const __WORKS& work,
                             const __WORKS& candidate);
/// Appends, in list order, every other row that comes with `work`; tells whether there was any.
bool CollectAccompanyingOperations(CVectorOfPtr<__WORKS>& works, const __WORKS& work,
                                   std::vector<__WORKS*>& found);

/// A row never stored leaves the list, and no other row points to it any more; a stored one is marked.
void DeleteWork(CVectorOfPtr<__WORKS>& works, __WORKS& work, bool withAccompanying);
/// Reads the operations of a complex on the modification into its `Links`, once, and adds to `found` those
/// it does not hold yet. Inside a transaction.
void LoadOperations(__KOMPLEX& komplex, CVectorOfPtr<__KOMPLEX>& found, qint64 modModId);

/// An operation of a complex as the works dialog offers it.
struct OfferedOperation {
    __KOMPLEX* komplex = nullptr; ///< among the found works
    const __KOMP_LIST* link = nullptr;
    bool visible = true; ///< an operation of a replacement shows only while replacement is ticked
};

/// The operations of a found complex, in the order of its links; those whose row is missing are left out.
std::vector<OfferedOperation> OfferedOperations(__KOMPLEX& komplex, CVectorOfPtr<__KOMPLEX>& found,
                                                bool withReplacement);

enum class RepeatedWork { Cancel, AddAgain, OnlyPart };

/// The questions that adding a work may ask. The works dialog puts them before the user.
class WorkAddingChoices {
public:
    virtual ~WorkAddingChoices() = default;

    /// The complex is in the list already. "Только деталь" is offered only with replacement.
    virtual RepeatedWork askRepeated(bool withReplacement) = 0;
    /// Some operations are in the list already (`present`). For each operation whether to add it; none when
    /// the user cancels.
    virtual std::optional<std::vector<bool>> chooseOperations(const __KOMPLEX& komplex,
                                                              const std::vector<OfferedOperation>& operations,
                                                              const std::vector<bool>& present) = 0;
    /// Several parts fit; the candidates come after each other by work, whose names are beside them. Gives
    /// the RowState New to those to add, and false when the user adds none.
    virtual bool chooseParts(CVectorOfPtr<__PARTS>& candidates, const QStringList& workNames) = 0;
};

/// A line of the popup "Заменяемые детали": a part that was added, or a work for which none was found.
struct ReplacedPartLine {
    QString text;
    bool found = false;
    bool operator==(const ReplacedPartLine&) const = default;
};

struct WorkAddingResult {
    bool PartsAdded = false;
    bool MaterialsUpdated = false;
    QList<ReplacedPartLine> lines;

    bool anythingToTell() const { return PartsAdded || MaterialsUpdated || !lines.isEmpty(); }
};

/// Copies of a document's works and, for a calculation, its parts and materials.
class WorkSelection {
public:
    /// The vehicle is the act's modification; its engine's parts fit too.
    explicit WorkSelection(const ActRecord& act);
    /// Prices come in the calculation's currency through `rules`.
    WorkSelection(const Calculation& calculation, std::shared_ptr<const ConvertRuleList> rules);

    bool isCalculation() const { return m_calculation; }
    qint64 modModId() const { return m_modModId; }
    qint64 moneyId() const { return m_moneyId; }

    /// Adds the complex with its chosen operations. What it reads is read as a database work, in read
    /// transactions of its own; the questions come on the caller's thread.
    WorkAddingResult AddWork(__KOMPLEX& komplex, const std::vector<OfferedOperation>& operations,
                             bool withReplacement, WorkAddingChoices& choices);

    /// A row never stored leaves the list, and no other row points to it any more; a stored one is marked.
    void DeleteWork(__WORKS& work, bool withAccompanying);

    /// Replaces the document's lists by the copies.
    void applyTo(ActRecord& act) const;
    void applyTo(Calculation& calculation) const;

    CVectorOfPtr<__WORKS> works;
    CVectorOfPtr<__CONCL_PARTS> parts;    ///< only in a calculation
    CVectorOfPtr<__CONCL_MATS> materials; ///< only in a calculation

private:
    __WORKS& AddWorkRow(const __KOMPLEX& komplex, const __KOMP_LIST* link, const __WORKS* parent,
                        bool withReplacement, std::vector<__WORKS*>& replaced, WorkAddingResult& result);
    /// Inside a transaction, once for each operation.
    void readOperationMaterials(qint64 komplexId);
    void AddReplacedParts(const std::vector<__WORKS*>& replaced, WorkAddingChoices& choices,
                          WorkAddingResult& result);

    bool m_calculation = false;
    qint64 m_modModId = 0;
    qint64 m_engineId = 0;
    qint64 m_moneyId = 0;
    std::shared_ptr<const ConvertRuleList> m_rules;
    std::map<qint64, CVectorOfPtr<__MAT_OPER>> m_materials; ///< of each operation, read once
    CacheLease m_workKinds;
};
