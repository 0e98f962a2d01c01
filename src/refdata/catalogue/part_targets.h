#pragma once

// The lists that the parts selection adds catalogue parts to, each with the row it makes of a part and its
// rule for a part that is there already. They run without a window.

#include "db/tables/parts.h"
#include "documents/act_item.h"
#include "documents/valuation.h"

#include <variant>

/// The values are those of the selection's modes.
enum class PartsSelectMode {
    Calculation = 4,   ///< the parts of a calculation
    ReplacedParts = 5, ///< the replaced parts of an act
    Damages = 6,       ///< the damages of an act
    PartList = 7,      ///< a plain list, such as the parts that materials are chosen for
};

enum class PartAdding {
    Added,
    SameNumber, ///< the calculation has a part of that full number, perhaps marked Deleted
    SamePart,   ///< the act replaces that part already; the act and the part are the key of its row
};

/// A row of a copy as the grid of added parts shows it.
struct AddedPartView {
    RowState* state = nullptr;
    QString number;
    QString name;
    bool ownName = false; ///< typed by the user
    short quantity = 0;
    double cost = 0; ///< of one, without wear
    bool ownCost = false;
};

/// A copy of the list, edited by the selection and handed back whole by `apply`.
class PartTarget {
public:
    explicit PartTarget(Calculation& calculation);
    /// `mode` is `ReplacedParts` or `Damages`.
    PartTarget(ActRecord& act, PartsSelectMode mode);
    explicit PartTarget(CVectorOfPtr<__PARTS>& parts);

    PartsSelectMode mode() const { return m_mode; }
    bool isCalculation() const { return m_mode == PartsSelectMode::Calculation; }

    PartAdding add(const __PARTS& part);
    int size() const;
    AddedPartView row(int index);
    /// The rows of a plain list that were handed in stay.
    bool canRemove(int index) const;
    /// A row never stored leaves the copy; another is marked Deleted.
    void remove(int index);
    /// Replaces the list by the copy, row by row.
    void apply();

private:
    template <class Row>
    struct Copy {
        CVectorOfPtr<Row>* list;
        CVectorOfPtr<Row> rows;
    };

    PartsSelectMode m_mode;
    const __CONCLUSIONS* m_concl = nullptr;
    std::variant<Copy<__CONCL_PARTS>, Copy<__REPLACE_PARTS>, Copy<__AKTS_DAMAGES>, Copy<__PARTS>> m_copy;
};
