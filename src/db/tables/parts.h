#pragma once

#include "db/tables/money.h"
#include "db/tables/prices.h"

#include <set>

class ListFilter;

enum class WorkKey : quint64;

/// While false, `__PARTS::GetPrice` takes only prices in the calculation's own currency.
inline bool ConvertFromOtherCurrencies = true;

struct PartPrice {
    double amount = 0;
    QDate date;
    qint64 moneyId = 0; ///< of the price it was derived from; 0 when there is none
    bool converted = false;
};

/// The widths of the three parts of a part's number, in characters.
inline constexpr int kModelCodeWidth = 20;
inline constexpr int kNumberWidth = 7;
inline constexpr int kSuffixWidth = 5;

/// "1234-2803015-01", without the dashes of an empty model code or suffix.
QString joinPartNumber(const QString& modelCode, const QString& number, const QString& suffix);

/// A part of the catalogue.
struct __PARTS : EditedRow {
    static constexpr qint64 kFirstUserId = 10'000'000;

    qint64 ID = 0;
    QString CHNMOD;   ///< the number's model code
    QString CHN;      ///< its middle
    QString CHNSYF;   ///< its suffix
    QString FULL_NUM; ///< the number as printed, when it is not just those three
    QString NAME;

    CVectorOfPtr<__ITEM_MONEY> PriceList; ///< in `PriceOrder`
    std::optional<__ITEM_MONEY> Price;
    WorkKey LinkedWork{}; ///< the work row that is to receive this part's ID
    std::shared_ptr<const ConvertRuleList> ConvertRules;

    QString GetFullNumber() const;
    QString GetDisplayName() const;
    bool IsUserPart() const { return ID >= kFirstUserId; }
    /// By the first rule that finds a price above 0, which gives 0 when its day has no exchange rate.
    /// Without rules, the first price as it is.
    PartPrice GetPrice() const;
};

/// The selects answer whether a part was found. In the last three `Condition` is a bare condition, and when
/// the object's row has `ConvertRules` each part gets its `PriceList` in the rules' currencies.
enum class PartsMode {
    OfModification = 0,     ///< ID holds the modification
    Ids = 1,                ///< into `FoundIds`; `Condition` is all that follows the table's name
    OneWithPrice = 2,       ///< into `Rows`, with its `Price` in `PriceMoneyId`
    Joined = 3,             ///< `Condition` is all that follows "from PARTS A"
    OfFigure = 4,           ///< ID holds the figure
    One = 5,                ///< into the object's row
    OfTwoModifications = 6, ///< ID and `ExtraModModId` hold them
    OfModel = 7,            ///< ID holds the model, `ExtraModModId` one more modification
    All = 8,
    /// Insert: when a part of that number exists, answers false and leaves its ID in the row.
    UnlessNumberExists = 9,
    /// Into `FoundIds`: the parts that meet `Condition` and, unless `FittingModModIds` is empty, fit one of
    /// those modifications.
    Search = 10,
    /// Into `Rows`: the parts of `FoundIds`, each with every price of every source in its `PriceList`.
    FoundWithPrices = 11,
};

class _PARTS final : public EditableTable<__PARTS, PartsMode> {
public:
    explicit _PARTS(const __PARTS& row = {});
    bool Insert(fb::Statement& statement) override;
    bool Select(fb::Statement& statement) override;

    std::vector<qint64> FoundIds;
    qint64 PriceMoneyId = 0;
    qint64 ExtraModModId = 0;
    std::vector<qint64> FittingModModIds;
    /// In the last three modes: only the parts of that middle number, bound as a value; empty for any.
    QString ChnEquals;

private:
    template <class... Keys>
    bool search(fb::Statement& statement, const QString& modifications, Keys... keys);
    template <class... Keys>
    bool search(fb::Statement& statement, const ListFilter& parts, Keys... keys);
    bool selectFoundWithPrices(fb::Statement& statement);
};

/// 0 when there is none but `except`. The case of model code and suffix is ignored, the suffixes "0" and "00"
/// count as empty, and a model code of four characters is the same as that code followed by "0".
qint64 FindPartIdByNumber(const QString& modelCode, const QString& number, const QString& suffix,
                          qint64 except = 0);

/// A price of a part as its editor holds it, whose source may have been changed since it was stored.
struct __PART_PRICE : __ITEM_MONEY {
    qint64 StoredSourceId = 0; ///< the source of the stored price
};

/// Writes the prices as their states ask, deletions first. A changed price replaces the one stored under its
/// old source, so that prices may also swap their sources. The states stay.
bool SavePartPrices(const CVectorOfPtr<__PART_PRICE>& prices);

/// A part fits a vehicle modification.
struct __PARTS_MOD {
    qint64 PARTS_ID = 0;
    qint64 MOD_MOD_ID = 0;
};

class _PARTS_MOD final : public Table<__PARTS_MOD> {
public:
    explicit _PARTS_MOD(const __PARTS_MOD& row = {});
    /// False when the link is already there.
    bool Insert(fb::Statement& statement) override;
    /// Every link of the part.
    bool Delete(fb::Statement& statement) override;
    /// The part's modifications into `ModModIds`.
    bool Select(fb::Statement& statement) override;

    std::set<qint64> ModModIds;
};
