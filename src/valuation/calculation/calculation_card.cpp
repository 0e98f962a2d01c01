/*
 * Puts together the window of a calculation: one sheet holds the item, and its pages and its list
 * work on that item. OpenConclCard is the way in, with or without an act. When an act is given,
 * the item knows it from the start, and once opened the sheet goes on to create a calculation for
 * it unless the user is a viewer. The report button follows the state of the item.
 */
#include "valuation/calculation/calculation_card.h"

#include "common/dates.h"
#include "db/access_mode.h"
#include "reports/report_commands.h"
#include "shared/icons.h"
#include "shell/cards/card_list.h"
#include "valuation/calculation/market_value_page.h"
#include "valuation/calculation/materials_page.h"
#include "valuation/calculation/parameters_page.h"
#include "valuation/calculation/parts_page.h"
#include "valuation/calculation/salvage_page.h"
#include "valuation/calculation/works_page.h"

#include <QPushButton>

namespace {

// It has no names of its own but asks the parameters page for them, so that page must exist before
// this list and stay alive as long as it is used.
class CConclList final : public CCardDataList {
public:
    CConclList(ConclSheet& sheet, const CConclPropertyPage& names)
        : CCardDataList(sheet), m_item(sheet.item()), m_names(names)
    {
    }

private:
    void AddListColumns() override
    {
        addColumn("№ калькуляции", 100);
        addColumn("Дата калькуляции", 110);
        addColumn("Эксперт", 150);
        addColumn("Создано", 150);
        addColumn("Изменено", 150);
    }

    // The texts must come in the order of the columns in AddListColumns, one for each. The index
    // is that of the row in the item's listRows.
    QStringList rowTexts(int index) const override
    {
        const NLIST_CONCL& row = m_item.listRows[index];
        const auto stamp = [](const Timestamp& when, const QString& who) {
            return IsEmptyTimestamp(when) ? QString() : FormatTimestamp(when) + ' ' + who;
        };
        return {row.NUM_CONCL, FormatDate(row.CONCL_DATE), m_names.expertName(row.EXPERTS_ID),
                stamp(row.CREATE_DATE, row.CREATE_USER), stamp(row.MODIFY_DATE, row.MODIFY_USER)};
    }

    const CConclCardItem& m_item;
    const CConclPropertyPage& m_names;
};

class CConclPropertySheet final : public ConclSheet {
public:
    CConclPropertySheet(const CAktCardItem* act, QWidget* parent)
        : CardSheet(Command::Calculations, "Калькуляция", makeItem(act), parent)
    {
        // The page is kept by reference because the list of calculations, added last, takes the
        // experts' names from it.
        const auto& parameters = addPage<CConclPropertyPage>("Параметры", Command::DataPage, *this);
        addPage<CConclPropertyPage2>("Работы", Command::Works, *this);
        addPage<CConclPropertyPage3>("Детали", Command::Parts, *this);
        addPage<CConclPropertyPage4>("Материалы", Command::Materials, *this);
        addPage<CConclPropertyPage5>("Cтоимость АМТС", Command::MarketValue, *this);
        addPage<CConclPropertyPage6>("Годные остатки", Command::Salvage, *this);
        addPage<CConclList>("Список кальк.", Command::ListPage, *this, parameters);
        m_report = addButton("report", "Отчет", [this] { OnReport(); });
        m_report->setIcon(namedIcon("document-print"));
    }

private:
    // Static, because it runs for the base class's constructor, before this object's own part
    // exists. The act is set here so that the pages already find it in the item.
    static std::unique_ptr<CConclCardItem> makeItem(const CAktCardItem* act)
    {
        auto item = std::make_unique<CConclCardItem>();
        item->SetParentAkt(act);
        return item;
    }

    /// Opened from an act, the window turns the act into a new calculation, even when the search has found
    /// calculations that the act already has; a viewer, who may not create one, is left looking at those.
    void OnOpened() override
    {
        if (item().HasParentAkt() && CurrentAccessMode != AccessMode::Viewer)
            OnCreateRecord();
    }

    void UpdateState() override
    {
        ConclSheet::UpdateState();
        // A new calculation has no ID yet but can still be reported on, since OnReport first gives
        // the chance to save it. In mask mode there is no single calculation to print.
        m_report->setEnabled(item().mode() != CardItemMode::Mask &&
                             (item().GetID() != 0 || item().mode() == CardItemMode::New));
    }

    void OnReport()
    {
        // Whatever the answer to saving, the report is of the calculation as it is stored now.
        if (!CanLeaveRecord() || item().GetID() == 0)
            return;
        item().Recalculate();
        PrintConclReport(item(), this);
    }

    QPushButton* m_report = nullptr;
};

} // namespace

void OpenConclCard(QWidget* parent, qint64 initialId, Opening opening, const CAktCardItem* act)
{
    // openCard receives a function that builds the window, not the window itself. The lambda
    // captures the arguments by reference, so it may be called only until this function returns.
    openCard(Command::Calculations, initialId, opening,
             [&] { return std::make_unique<CConclPropertySheet>(act, parent); });
}
