/*
 * Translates command values into fixed text keys with a single switch that keeps no state.
 */
#include "shell/commands.h"

// With no default label, a compiler that checks switches over enums can report an enumerator added
// to the header but not here. At run time a value that matches no case falls out of the switch and
// gives a null QString.
QString commandName(Command command)
{
    using enum Command;
    // clang-format off
    switch (command) {
    // The texts are keys, not captions: one that changes here must change together with the
    // drawing of that name and with whatever finds the ribbon button by its object name. Renaming
    // an enumerator leaves its text as it is.
    case Acts: return "acts";
    case Calculations: return "calculations";
    case Contracts: return "contracts";
    case ReportTemplates: return "report-templates";
    case Clients: return "clients";
    case Experts: return "experts";
    case ClientFirms: return "client-firms";
    case ValuerFirms: return "valuer-firms";
    case PartPrices: return "part-prices";
    case MaterialPrices: return "material-prices";
    case VehiclePrices: return "vehicle-prices";
    case HourRates: return "hour-rates";
    case Currencies: return "currencies";
    case PriceConverter: return "price-converter";
    case Users: return "users";
    case Updates: return "updates";
    case Backup: return "backup";
    case Import: return "import";
    case Settings: return "settings";
    case About: return "about";
    case Help: return "help";
    case First: return "first";
    case Last: return "last";
    case Previous: return "previous";
    case Next: return "next";
    case Add: return "add";
    case Remove: return "remove";
    case Modify: return "modify";
    case AddToList: return "add-to-list";
    case MoveUp: return "move-up";
    case MoveDown: return "move-down";
    case Find: return "find";
    case FindNext: return "find-next";
    case Save: return "save";
    case DataPage: return "data-page";
    case ListPage: return "list-page";
    case Equipment: return "equipment";
    case Works: return "works";
    case Parts: return "parts";
    case Materials: return "materials";
    case Damages: return "damages";
    case Photos: return "photos";
    case Wear: return "wear";
    case DepreciationNorms: return "depreciation-norms";
    case MarketValue: return "market-value";
    case Salvage: return "salvage";
    }
    // clang-format on
    return {};
}
