/*
 * Collects parts into a working copy of one of four row lists and writes it back on request. The
 * constructors choose the row type; m_copy then holds a pointer to the caller's list together with
 * the copied rows, and the operations dispatch on that type. Adding and removing touch just the
 * copy, so the caller's list stays as it was until apply, and dropping the object discards the
 * changes. The caller's list must outlive the object.
 */
#include "refdata/catalogue/part_targets.h"

namespace {

// Merges several lambdas into one visitor with an overload for each row type. std::visit does not
// compile if an alternative has no matching lambda, so a new row type cannot be forgotten in add
// or row.
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};
// Lets Overloaded{...} deduce the types of its lambdas, which have no names to write out.
template <class... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

} // namespace

// The one constructor that sets m_concl, which row needs to work out costs.
PartTarget::PartTarget(Calculation& calculation)
    : m_mode(PartsSelectMode::Calculation), m_concl(&calculation.concl),
      m_copy(Copy<__CONCL_PARTS>{&calculation.parts, calculation.parts})
{
}

// Any mode other than Damages works on the replaced parts.
PartTarget::PartTarget(ActRecord& act, PartsSelectMode mode) : m_mode(mode)
{
    if (mode == PartsSelectMode::Damages)
        m_copy = Copy<__AKTS_DAMAGES>{&act.damages, act.damages};
    else
        m_copy = Copy<__REPLACE_PARTS>{&act.replacedParts, act.replacedParts};
}

PartTarget::PartTarget(CVectorOfPtr<__PARTS>& parts)
    : m_mode(PartsSelectMode::PartList), m_copy(Copy<__PARTS>{&parts, parts})
{
}

// What counts as a duplicate depends on the list: the full number in a calculation, the part's ID
// among replaced parts, and nothing for damages and plain parts, where adding a part twice gives
// two rows.
PartAdding PartTarget::add(const __PARTS& part)
{
    return std::visit(Overloaded{
                          [&](Copy<__CONCL_PARTS>& copy) {
                              const QString number = part.GetFullNumber();
                              // Parts without a number are not compared, or the second of them
                              // would be refused as a duplicate of the first.
                              if (!number.isEmpty() &&
                                  std::ranges::any_of(copy.rows, [&](const __CONCL_PARTS& row) {
                                      return row.FULL_NUM == number;
                                  }))
                                  return PartAdding::SameNumber;
                              copy.rows.append(__CONCL_PARTS(part));
                              return PartAdding::Added;
                          },
                          [&](Copy<__REPLACE_PARTS>& copy) {
                              // A deleted row does not block its part: if part 7 is stored,
                              // removed and added again, the Deleted row stays and a New one
                              // follows it.
                              if (std::ranges::any_of(copy.rows, [&](const __REPLACE_PARTS& row) {
                                      return row.PARTS_ID == part.ID && !row.isDeleted();
                                  }))
                                  return PartAdding::SamePart;
                              // A stored row of the part marked Deleted comes first in the list, so its
                              // delete is written before this insert.
                              __REPLACE_PARTS replaced;
                              replaced.RowState = RowState::New;
                              replaced.PARTS_ID = part.ID;
                              replaced.PartNumber = part.GetFullNumber();
                              replaced.PartName = part.GetDisplayName();
                              copy.rows.append(std::move(replaced));
                              return PartAdding::Added;
                          },
                          [&](Copy<__AKTS_DAMAGES>& copy) {
                              __AKTS_DAMAGES damage;
                              damage.RowState = RowState::New;
                              // Takes only CHN, the middle piece of the number, whereas the
                              // replaced parts above take the full number.
                              damage.PART_NUM = part.CHN;
                              damage.PART_NAME = part.GetDisplayName();
                              copy.rows.append(std::move(damage));
                              return PartAdding::Added;
                          },
                          [&](Copy<__PARTS>& copy) {
                              // Starts from an empty row and takes over just CHN and NAME, so the
                              // ID and prices of the source part do not come along.
                              __PARTS plain;
                              plain.RowState = RowState::New;
                              plain.CHN = part.CHN;
                              plain.NAME = part.NAME;
                              copy.rows.append(std::move(plain));
                              return PartAdding::Added;
                          },
                      },
                      m_copy);
}

int PartTarget::size() const
{
    // Rows marked deleted count as long as they are in the copy, so indices for row and remove run
    // from 0 to size() - 1 over them too.
    return std::visit([](const auto& copy) { return copy.rows.size(); }, m_copy);
}

// The view's state points into the copied rows, so fetch a new view after add or remove instead of
// keeping an old one.
AddedPartView PartTarget::row(int index)
{
    return std::visit(Overloaded{
                          [&](Copy<__CONCL_PARTS>& copy) {
                              __CONCL_PARTS& part = copy.rows[index];
                              // The cost is for one piece without wear, with the quantity given
                              // beside it. ownName and ownCost tell that a manual name or a
                              // non-zero manual cost is set.
                              return AddedPartView{
                                  .state = &part.RowState,
                                  .number = part.FULL_NUM,
                                  .name = part.GetDisplayName(),
                                  .ownName = !part.NAME_MANUAL.isEmpty(),
                                  .quantity = part.KOL,
                                  .cost = CalcPartCost(*m_concl, part, PartQuantity::One, PartWear::Without),
                                  .ownCost = part.COST_MANUAL != 0};
                          },
                          [&](Copy<__REPLACE_PARTS>& copy) {
                              __REPLACE_PARTS& part = copy.rows[index];
                              // Fields not named here, such as quantity and cost, keep the
                              // defaults of AddedPartView; the same goes for the two row types
                              // below.
                              return AddedPartView{
                                  .state = &part.RowState, .number = part.PartNumber, .name = part.PartName};
                          },
                          [&](Copy<__AKTS_DAMAGES>& copy) {
                              __AKTS_DAMAGES& damage = copy.rows[index];
                              return AddedPartView{.state = &damage.RowState,
                                                   .number = damage.PART_NUM,
                                                   .name = damage.PART_NAME};
                          },
                          [&](Copy<__PARTS>& copy) {
                              __PARTS& part = copy.rows[index];
                              return AddedPartView{
                                  .state = &part.RowState, .number = part.CHN, .name = part.GetDisplayName()};
                          },
                      },
                      m_copy);
}

// In a plain part list only rows that are New can be removed; in the other three lists any row
// can.
bool PartTarget::canRemove(int index) const
{
    const auto* plain = std::get_if<Copy<__PARTS>>(&m_copy);
    return !plain || plain->rows[index].RowState == RowState::New;
}

// Does not ask canRemove itself, so the caller has to do so first.
void PartTarget::remove(int index)
{
    std::visit([&](auto& copy) { copy.rows.markDeleted(copy.rows[index]); }, m_copy);
}

// Replaces the caller's whole list, so changes made to it elsewhere since construction are
// overwritten. The copy is kept, and further edits can be applied again.
void PartTarget::apply()
{
    std::visit([](auto& copy) { *copy.list = copy.rows; }, m_copy);
}
