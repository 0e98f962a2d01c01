#pragma once

class QString;
class QWidget;

/// The windows and card pages of the main program. The access gate and the help know them by these numbers.
enum class DialogId {
    MainFrame = 128,
    Login = 152,
    PictureViewer = 156,

    CardList = 138,
    PersonPage = 137,
    FirmPage = 140,
    ContractPage = 141,

    ActParametersPage = 130,
    ActEquipmentPage = 246,
    ActWorksPage = 139,
    ActDamagesPage = 268,
    ActPhotosPage = 255,
    LoadDamages = 269,

    CalculationParametersPage = 157,
    CalculationWorksPage = 146,
    CalculationPartsPage = 158,
    CalculationMaterialsPage = 283,
    MarketValuePage = 159,
    SalvagePage = 485,
    WearCalculator = 486,
    DepreciationNorms = 153,

    WorksSelection = 272,
    WorkEditor = 147,
    OperationChoice = 161,
    DamageChoice = 271,
    PartsSelection = 277,
    PartEditor = 200,
    PartChoice = 276,
    ModelChoice = 252,
    MaterialsSelection = 171,
    MaterialEditor = 202,

    PartPrices = 215,
    HourRates = 225,
    VehiclePrices = 226,
    MaterialPrices = 227,
    Currencies = 245,
    PriceConverter = 484,

    ReportTemplates = 145,
    ReportParameters = 282,
    ReportType = 254,

    Users = 235,
    UserProfile = 236,
    Updates = 241,
    Backup = 449,
    Import = 482,
    Settings = 253,
};

/// The window's page is help/<topic>.html.
constexpr int helpTopic(DialogId dialog)
{
    constexpr int kFirstWindowTopic = 0x20000;
    return kFirstWindowTopic + static_cast<int>(dialog);
}

// The viewer belongs to the window of `parent`, so it can be used beside a modal dialog and goes with it.

/// Shows the contents when the window has no page.
void showHelp(DialogId dialog, QWidget* parent);
/// Lists every page by its title.
void showHelpContents(QWidget* parent);
/// help/<name>, for a window that has no number of its own.
void showHelpPage(const QString& name, QWidget* parent);
