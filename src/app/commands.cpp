#include "app/commands.h"

#include "admin/backup_dialog.h"
#include "admin/import_dialog.h"
#include "admin/settings_dialog.h"
#include "admin/update_dialog.h"
#include "admin/users_dialog.h"
#include "refdata/contracts/contract_card.h"
#include "refdata/money/currencies_dialog.h"
#include "refdata/money/price_converter_dialog.h"
#include "refdata/people/firm_card.h"
#include "refdata/people/person_card.h"
#include "refdata/prices/hour_rates.h"
#include "refdata/prices/materials_price_list.h"
#include "refdata/prices/parts_price_list.h"
#include "refdata/prices/vehicle_prices.h"
#include "reports/templates_dialog.h"
#include "valuation/act/act_card.h"
#include "valuation/calculation/calculation_card.h"
#include "valuation/calculation/calculation_links.h"

namespace {

/// The windows that the calculation opens from layers it does not see.
void linkCalculationWindows()
{
    calculationLinks().settings = [](QWidget* parent) { ShowSettingsDlg(parent); };
}

} // namespace

CommandTable commandTable()
{
    using enum Opening;
    linkCalculationWindows();
    return {
        {Command::Acts, [](auto& frame) { OpenAktCard(&frame, 0, Modeless); }},
        {Command::Calculations, [](auto& frame) { OpenConclCard(&frame, 0, Modeless); }},
        {Command::Contracts, [](auto& frame) { OpenDogovorCard(&frame, 0, Modeless); }},
        {Command::ReportTemplates, [](auto& frame) { ShowReportsSelDlg(&frame); }},
        {Command::Clients, [](auto& frame) { OpenPersonCard(kClientsTable, &frame, 0, Modeless); }},
        {Command::Experts, [](auto& frame) { OpenPersonCard(kExpertsTable, &frame, 0, Modeless); }},
        {Command::ClientFirms, [](auto& frame) { OpenFirmaCard(kClientFirmsTable, &frame, 0, Modeless); }},
        {Command::ValuerFirms, [](auto& frame) { OpenFirmaCard(kValuerFirmsTable, &frame, 0, Modeless); }},
        {Command::Settings, [](auto& frame) { ShowSettingsDlg(&frame); }},
        {Command::Users, [](auto& frame) { ShowUsersDlg(&frame); }},
        {Command::Backup, [](auto& frame) { ShowBackupDlg(&frame); }},
        {Command::Updates, [](auto& frame) { ShowUpdateDlg(&frame); }},
        {Command::Import, [](auto& frame) { ShowDBImportDlg({}, &frame); }},
        {Command::HourRates, [](auto&) { ShowCostWorksDlg(); }},
        {Command::VehiclePrices, [](auto&) { ShowCostModDlg(); }},
        {Command::PartPrices, [](auto&) { ShowCostPartsDlg(); }},
        {Command::MaterialPrices, [](auto&) { ShowCostMatsDlg(); }},
        {Command::Currencies, [](auto& frame) { ShowMoneyDlg(&frame); }},
        {Command::PriceConverter, [](auto& frame) { ShowConvertCostDlg(0, &frame); }},
    };
}
