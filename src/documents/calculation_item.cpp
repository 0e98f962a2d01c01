/*
 * Fills, prices, checks and stores a calculation made for an inspection act. Changes that need the
 * database go through changeFromDatabase, which edits a copy, swaps it in after the commit and
 * then recalculates the totals. The list of works mixes those of the act with the calculation's
 * own, told apart by FromAkt. Reading an act replaces that whole list, so methods that do it must
 * save or add the own works themselves. The arithmetic reads shared caches, which loadDictionaries
 * has to acquire first.
 */
#include "documents/calculation_item.h"

#include "common/numbers.h"
#include "db/filters.h"
#include "db/settings.h"
#include "documents/act_item.h"
#include "documents/child_rows.h"
#include "documents/validation.h"

namespace {

constexpr double kDefaultSalvageCostsKoef = 0.7;

// Serves the child tables whose rows are found by CONCL_ID; the hour rates use CONCLUSIONS_ID and
// are selected separately.
template <class TableClass>
auto rowsOf(qint64 calculationId)
{
    TableClass table;
    table.CONCL_ID = calculationId;
    return selectRows(table);
}

// Overwrites the works list with the act's works only. Callers set the calculation's own works
// aside beforehand or append them afterwards.
void readAct(Calculation& calculation, qint64 actId)
{
    calculation.act = selectById(_AKTS(), actId);
    calculation.modification = selectById(_MOD_MOD(), calculation.act.MOD_MOD_ID);
    calculation.works = selectRows(_WORKS(kActWorksTable, actId));
}

/// 0 when the list has none in that currency.
double listPrice(const QString& table, qint64 itemId, qint64 moneyId)
{
    _ITEM_MONEY price(table, {.MONEY_ID = moneyId, .ITEM_ID = itemId});
    return moneyId != 0 && DbSelect(price) ? price.GetEffectiveCost() : 0;
}

template <class Row>
void reprice(CVectorOfPtr<Row>& rows, qint64 Row::*itemId, const QString& table, qint64 moneyId)
{
    for (Row& row : rows) {
        if (row.isDeleted())
            continue;
        // Only a differing price marks the row, so unchanged rows are not saved again. A COST of
        // 100 against a list price of 120 becomes 120 and Changed, while 120 against 120 is left
        // alone. An item without a list price gets 0.
        if (const double price = listPrice(table, row.*itemId, moneyId); price != row.COST) {
            row.COST = price;
            row.MarkChanged();
        }
    }
}

void takeListPrices(Calculation& calculation)
{
    const qint64 moneyId = calculation.concl.MONEY_ID;
    calculation.concl.MOD_MOD_COST = listPrice(kVehiclePricesTable, calculation.act.MOD_MOD_ID, moneyId);

    // The hour rates are replaced as a whole, unlike the parts and materials below, which keep
    // their rows and only get a new COST.
    _GROUP_WORKS_CONCL_MONEY rates({{RowState::Changed}, GetSettingsProfileId()});
    rates.Mode = HourRatesMode::OfProfile;
    rates.MONEY_ID = moneyId;
    calculation.hourRates = selectRows(rates);

    reprice(calculation.parts, &__CONCL_PARTS::PARTS_ID, kPartPricesTable, moneyId);
    reprice(calculation.materials, &__CONCL_MATS::MATERIALS_ID, kMaterialPricesTable, moneyId);
}

/// Stored rows have to stay, marked, or the save would leave them in the database.
template <class Row>
void deleteAll(CVectorOfPtr<Row>& rows)
{
    // Going from the end keeps the remaining indexes right if markDeleted takes a row that was
    // never stored out of the list.
    for (int i = rows.size() - 1; i >= 0; --i)
        rows.markDeleted(rows[i]);
}

void addWhatTheWorkNeeds(Calculation& calculation, const __WORKS& work)
{
    _MAT_OPER materials({.MOD_MOD_ID = calculation.act.MOD_MOD_ID, .KOMPLEX_ID = work.KOMPLEX_ID});
    materials.Mode = OperationMaterialsMode::OfChildren;
    materials.PriceMoneyId = calculation.concl.MONEY_ID;
    for (const __MAT_OPER& material : selectRows(materials))
        calculation.materials.append({material, work.PART_NAME, work.CHN});

    // Checked only after the materials, since a work without a part can still need those.
    if (work.PARTS_ID == 0)
        return;
    _PARTS parts({.ID = work.PARTS_ID});
    parts.Mode = PartsMode::OneWithPrice;
    parts.PriceMoneyId = calculation.concl.MONEY_ID;
    for (const __PARTS& part : selectRows(parts))
        calculation.parts.append(__CONCL_PARTS(part));
}

double defaultWorkKoef(const __AKTS& act)
{
    // With the setting off the factor is 1, whatever the age of the vehicle.
    return GetSettingsUseKoefWork() ? workKoefForAge(CalcAutoAge(act)) : 1;
}

} // namespace

void NLIST_CONCL::Assign(const Calculation& record)
{
    const __CONCLUSIONS& concl = record.concl;
    *this = {
        {static_cast<const Stamps&>(concl)}, concl.ID, concl.EXPERTS_ID, concl.NUM_CONCL, concl.CONCL_DATE};
}

void NLIST_CONCL::read(const fb::Statement& fetched)
{
    fetched.read(ID, NUM_CONCL, CONCL_DATE, EXPERTS_ID, CREATE_DATE, CREATE_USER, MODIFY_DATE, MODIFY_USER);
}

QString CConclCardItem::BuildListSelect() const
{
    return "select ID, NUM_CONCL, CONCL_DATE, EXPERTS_ID, CREATE_DATE, CREATE_USER, MODIFY_DATE, MODIFY_USER "
           "from CONCLUSIONS";
}

void CConclCardItem::StartMask()
{
    CardItem::StartMask();
    // Follows the base call, which clears the record and would wipe the act's ID.
    if (m_parentAct)
        record.concl.AKTS_ID = m_parentAct->GetID();
}

void CConclCardItem::AppendMaskFilter(QString& sql) const
{
    const __CONCLUSIONS& mask = record.concl;
    sql = ListFilter(sql)
              .AddTextCondition("NUM_CONCL", mask.NUM_CONCL)
              .AddIdCondition("EXPERTS_ID", mask.EXPERTS_ID)
              .AddIdCondition("MONEY_ID", mask.MONEY_ID)
              .AddIdCondition("SHOW_MONEY_ID", mask.SHOW_MONEY_ID)
              .AddIdCondition("AKTS_ID", mask.AKTS_ID)
              .AddIdCondition("DOGOVORS_ID", mask.DOGOVORS_ID)
              .AddNumberCondition("MOD_MOD_COST", mask.MOD_MOD_COST, kMoneyDecimals)
              .AddNumberCondition("MOD_COST_OLD", mask.MOD_COST_OLD, kMoneyDecimals)
              .AddNumberCondition("K_WEAR", mask.WearBlock.Wear, 2)
              .AddNumberCondition("K_UNITS", mask.K_UNITS, 2)
              .AddNumberCondition("K_MATS", mask.K_MATS, 2)
              .AddNumberCondition("SHOW_RATE", mask.SHOW_RATE, 2)
              .AddDateRangeCondition("CONCL_DATE", mask.CONCL_DATE, mask.ConclDateTo)
              .text();
}

void CConclCardItem::NewRecord()
{
    CardItem::NewRecord();
    // Needed here although changeFromDatabase does the same, because a calculation without a
    // parent act never gets there.
    loadDictionaries();
    __CONCLUSIONS& concl = record.concl;
    concl.CONCL_DATE = QDate::currentDate();
    concl.MONEY_ID = concl.SHOW_MONEY_ID = GetSettingsMoneyId();
    concl.SHOW_RATE = concl.K_METAL = concl.K_WORK = 1;
    concl.K_UNITS = GetSettingsKoefParts();
    concl.K_MATS = GetSettingsKoefMats();
    concl.K_SMALL_PARTS = GetSettingsKoefSmallParts();
    concl.K_DOP_MATS = GetSettingsKoefDopMats();
    concl.K_NDS = GetSettingsNds();
    concl.K_NSP = GetSettingsNsp();
    concl.GO_K_Z = kDefaultSalvageCostsKoef;
    concl.METODIK = GetSettingsMetodik();
    concl.WearBlock.IZNOS_CALCTYPE = IZNOS_PARAMS::kNoOwnWear;
    // Comes last because the price lookups use the MONEY_ID set above, and because the act's color
    // and age replace the factors of 1 in K_METAL and K_WORK. If it fails, the new calculation
    // keeps the defaults.
    if (m_parentAct)
        FillFromAkt(m_parentAct->GetID());
}

double CConclCardItem::GetDefaultWorkKoef() const
{
    return defaultWorkKoef(record.act);
}

bool CConclCardItem::changeFromDatabase(const std::function<void(Calculation&)>& change)
{
    // All changes go to this copy. When the commit fails it is dropped, and the record with its
    // row states is as it was.
    Calculation changed = record;
    CTransactionGuard guard(fb::Access::Read);
    loadDictionaries();
    change(changed);
    if (!guard.commit())
        return false;
    record = std::move(changed);
    // Waits for the swap, as it works on the record; totals in the copy may still belong to the
    // old rows.
    Recalculate();
    return true;
}

bool CConclCardItem::RefreshPrices()
{
    // Without a vehicle this answers false before any transaction is opened.
    return record.act.MOD_MOD_ID != 0 && changeFromDatabase(takeListPrices);
}

bool CConclCardItem::FillFromAkt(qint64 actId)
{
    return changeFromDatabase([actId](Calculation& calculation) {
        // Moved out because readAct overwrites the list, yet the stored works among them must
        // still reach the save as deleted rows.
        CVectorOfPtr<__WORKS> formerWorks = std::move(calculation.works);
        deleteAll(formerWorks);
        deleteAll(calculation.parts);
        deleteAll(calculation.materials);

        calculation.concl.AKTS_ID = actId;
        readAct(calculation, actId);
        // Runs before the new parts and materials are added, as those arrive with prices in the
        // same currency. The rows left in the lists at this point are marked deleted, and reprice
        // skips them.
        if (calculation.act.MOD_MOD_ID != 0)
            takeListPrices(calculation);
        for (const __WORKS& work : calculation.works)
            addWhatTheWorkNeeds(calculation, work);
        // The calculation's own former works rejoin the list marked deleted, so the next save
        // removes them.
        for (const __WORKS& work : formerWorks) {
            if (!work.FromAkt) // the former act keeps its own
                calculation.works.append(work);
        }

        // A factor of 0 counts as not set: 1.2 stays 1.2, while 0 becomes 1.
        const double colorKoef = selectById(_COLORS(), calculation.act.COLORS_ID).KOEFF;
        calculation.concl.K_METAL = colorKoef != 0 ? colorKoef : 1;
        calculation.concl.K_WORK = defaultWorkKoef(calculation.act);
    });
}

bool CConclCardItem::ReloadAct()
{
    return changeFromDatabase([](Calculation& calculation) {
        // Copies keep their row states, so unsaved edits and deletions of the calculation's own
        // works survive the reload. Parts, materials and prices are not touched.
        CVectorOfPtr<__WORKS> own;
        for (const __WORKS& work : calculation.works) {
            if (!work.FromAkt)
                own.append(work);
        }
        readAct(calculation, calculation.concl.AKTS_ID);
        for (const __WORKS& work : own)
            calculation.works.append(work);
    });
}

bool CConclCardItem::HasChangedRows() const
{
    return record.works.HasChangedRows() || record.hourRates.HasChangedRows() ||
           record.parts.HasChangedRows() || record.materials.HasChangedRows() ||
           record.analogues.HasChangedRows() || record.salvage.HasChangedRows();
}

Validity CConclCardItem::IsValid() const
{
    const __CONCLUSIONS& concl = record.concl;
    if (concl.AKTS_ID == 0)
        return Validity::Incomplete;
    // For the test user an act is enough; number, currency and date go unchecked.
    if (isTestUser())
        return Validity::Valid;
    if (concl.NUM_CONCL.trimmed().isEmpty() || concl.MONEY_ID == 0)
        return Validity::Incomplete;
    return refuseFutureDate(concl.CONCL_DATE, "Неверная дата калькуляции.",
                            "Дата калькуляции не может быть больше текущей даты.")
               ? Validity::Refused
               : Validity::Valid;
}

void CConclCardItem::loadDictionaries()
{
    const CTransactionGuard guard(fb::Access::Read);
    // The leases are kept in members because Recalculate reads the caches long after this
    // transaction has ended.
    m_workKinds = AcquireWorksNumCache();
    m_lossRanges = AcquireKoefUtsCache();
    // Read once per card item and then reused, so later changes to the table do not show in an
    // open card.
    if (m_salvageDictionary.empty())
        m_salvageDictionary = selectRows(_GODN_OSTAT());
}

Calculation CConclCardItem::read(qint64 id)
{
    loadDictionaries();
    Calculation calculation{.concl = selectById(_CONCLUSIONS(), id)};
    readAct(calculation, calculation.concl.AKTS_ID);
    // Appended after the act's works that readAct has just put into the list; ReloadAct keeps the
    // same order.
    for (__WORKS& work : selectRows(_WORKS(kCalculationWorksTable, id)))
        calculation.works.append(std::move(work));
    calculation.hourRates = selectRows(_GROUP_WORKS_CONCL_MONEY({.CONCLUSIONS_ID = id}));
    calculation.parts = rowsOf<_CONCL_PARTS>(id);
    calculation.materials = rowsOf<_CONCL_MATS>(id);
    calculation.analogues = rowsOf<_CONCL_MOD_COST>(id);
    calculation.salvage = rowsOf<_CONCL_GODN_OSTAT>(id);
    return calculation;
}

void CConclCardItem::write(Record& document)
{
    // Recalculate reads the caches, so they have to be held before it runs.
    loadDictionaries();
    ::Recalculate(document); // GO_K_OP is stored as the salvage items require
    if (storeRow(_CONCLUSIONS(), document.concl))
        SaveChildRows(document);
}

void CConclCardItem::SaveChildRows(Record& document)
{
    const qint64 id = document.id();
    // Gets both IDs, as the list holds works of the act as well as those of the calculation.
    saveWorks(document.works, document.concl.AKTS_ID, id);
    saveChildren(_CONCL_PARTS(), document.parts, &__CONCL_PARTS::CONCL_ID, id);
    saveChildren(_CONCL_MATS(), document.materials, &__CONCL_MATS::CONCL_ID, id);
    saveChildren(_CONCL_MOD_COST(), document.analogues, &__CONCL_MOD_COST::CONCL_ID, id);
    saveChildren(_GROUP_WORKS_CONCL_MONEY(), document.hourRates, &__GROUP_WORKS_CONCL_MONEY::CONCLUSIONS_ID,
                 id);
    // The salvage items go through one table object that takes the whole list, so their row states
    // are reset here by hand.
    if (document.salvage.HasChangedRows()) {
        _CONCL_GODN_OSTAT salvage(id);
        salvage.Rows = document.salvage;
        DbUpdate(salvage);
        document.salvage.ResetRowStates();
    }
}

void CConclCardItem::onStored()
{
    // Runs on the adopted record after each successful load or save, before its list row is
    // refreshed.
    record.materials.sort(LessByPartName);
    Recalculate();
}
