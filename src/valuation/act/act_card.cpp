/*
 * Shows the window of inspection acts around one CAktCardItem, which the pages, the list and the
 * buttons all work on. OpenAktCard hands openCard a factory; the sheet's constructor then makes
 * the item, adds the pages in the order they are to appear, and adds the buttons last. UpdateState
 * decides which buttons can be pressed, and their handlers look at the record again before they
 * open a calculation or print.
 */
#include "valuation/act/act_card.h"

#include "common/dates.h"
#include "documents/act_item.h"
#include "reports/report_commands.h"
#include "shared/icons.h"
#include "shell/cards/card_list.h"
#include "shell/main_frame.h"
#include "valuation/act/damages_page.h"
#include "valuation/act/equipment_page.h"
#include "valuation/act/linked_windows.h"
#include "valuation/act/parameters_page.h"
#include "valuation/act/photos_page.h"
#include "valuation/act/works_page.h"

#include <QPushButton>

namespace {

class CAktList final : public CCardDataList {
public:
    CAktList(ActSheet& sheet, const CAktPropertyPage& names)
        : CCardDataList(sheet), m_item(sheet.item()), m_names(names)
    {
    }

private:
    void AddListColumns() override
    {
        addColumn("№ Акта", 80);
        addColumn("Дата осмотра", 80);
        addColumn("Модель АМТС", 150);
        addColumn("Владелец", 150);
        addColumn("Эксперт", 150);
        addColumn("Создано", 150);
        addColumn("Изменено", 150);
    }

    // The texts stand in the order of the columns in AddListColumns. A column added there needs
    // its text at the same place here, or the values after it move under the wrong heading.
    QStringList rowTexts(int index) const override
    {
        const NLIST_AKT& row = m_item.listRows[index];
        return {row.AKT_NUM,
                FormatDate(row.AKT_DATE),
                m_names.modelName(row.MOD_MOD_ID),
                m_names.ownerName(row.OWNER_ID),
                m_names.expertName(row.EXPERTS_ID),
                stampText(row.CREATE_DATE, row.CREATE_USER),
                stampText(row.MODIFY_DATE, row.MODIFY_USER)};
    }

    // Both are references, not copies: the item and the parameters page have to live as long as
    // this list.
    const CAktCardItem& m_item;
    const CAktPropertyPage& m_names;
};

class CAktPropertySheet final : public ActSheet {
public:
    CAktPropertySheet(QWidget* parent, bool withCalculation)
        : CardSheet(Command::Acts, "Акт осмотра", std::make_unique<CAktCardItem>(), parent)
    {
        // Made before the list of acts, which takes it to turn the IDs of model, owner and expert
        // into names.
        auto& parameters = addPage<CAktPropertyPage>("Параметры", Command::DataPage, *this);
        addPage<CAktPropertyPage3>("Оборудование", Command::Equipment, *this);
        addPage<CAktPropertyPage2>("Работы", Command::Works, *this);
        addPage<CAktPropertyPage5>("Повреждения", Command::Damages, *this);
        addPage<CAktPropertyPage4>("Фотографии", Command::Photos, *this);
        addPage<CAktList>("Список актов", Command::ListPage, *this, parameters);
        if (withCalculation) {
            m_calculation = addButton("calculation", "Калькуляция", [this] { OnCalculation(); });
            m_calculation->setIcon(CMainFrame::GetCommandIcon(Command::Calculations));
        }
        m_report = addButton("report", "Отчет", [this] { OnReport(); });
        m_report->setIcon(namedIcon("document-print"));
    }

private:
    void UpdateState() override
    {
        ActSheet::UpdateState();
        const bool shown = item().mode() == CardItemMode::View && item().GetID() != 0;
        // A viewer may look at the act's calculation but not start one.
        const bool mayOpen = CurrentAccessMode != AccessMode::Viewer || item().record.act.ConclCount > 0;
        // Null in a window made without a calculation button. For a viewer, an act with ConclCount
        // 0 leaves the button off and one with 1 turns it on.
        if (m_calculation)
            m_calculation->setEnabled(shown && mayOpen);
        // A new act still has ID 0 and may be reported all the same: OnReport goes through
        // CanLeaveRecord first and prints only if there is an ID afterwards.
        m_report->setEnabled(item().mode() != CardItemMode::Mask &&
                             (item().GetID() != 0 || item().mode() == CardItemMode::New));
    }

    /// After "Нет" to the question the act is the stored one again, which is what the calculation is made of.
    void OnCalculation()
    {
        // The ID is tested last because CanLeaveRecord may change the record. The mode is tested
        // first, so that no question is asked outside View.
        if (item().mode() != CardItemMode::View || !CanLeaveRecord() || item().GetID() == 0)
            return;
        OpenNewCalculation(item(), this);
        // The act that now has a calculation is protected at once.
        replaceRecord([this] { return item().LoadRecord(item().GetID()); });
    }

    void OnReport()
    {
        if (CanLeaveRecord() && item().GetID() != 0)
            PrintAktReport(item(), this);
    }

    QPushButton* m_calculation = nullptr;
    QPushButton* m_report = nullptr;
};

} // namespace

void OpenAktCard(QWidget* parent, qint64 initialId, Opening opening)
{
    // The factory captures the parameters by reference, so it must be called before this function
    // returns and not be kept for later.
    openCard(Command::Acts, initialId, opening,
             [&] { return std::make_unique<CAktPropertySheet>(parent, opening == Opening::Modeless); });
}
