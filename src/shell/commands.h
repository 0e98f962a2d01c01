#pragma once

#include <QString>

enum class Command {
    // The ribbon
    Acts = 32793,
    Calculations = 32806,
    Contracts = 32804,
    ReportTemplates = 32808,
    Clients = 32800,
    Experts = 32799,
    ClientFirms = 32802,
    ValuerFirms = 32801,
    PartPrices = 32811,
    MaterialPrices = 32815,
    VehiclePrices = 32812,
    HourRates = 32813,
    Currencies = 32818,
    PriceConverter = 32839,
    Users = 32816,
    Updates = 32817,
    Backup = 32834,
    Import = 32837,
    Settings = 32820,
    About = 57664,
    Help = 57667,

    // Buttons of cards and dialogs
    First = 112,
    Last = 113,
    Previous = 114,
    Next = 115,
    Add = 32790,
    Remove = 32791,
    Modify = 32789,
    AddToList = 32831,
    MoveUp = 32835,
    MoveDown = 32836,
    Find = 57636,
    FindNext = 32782,
    Save = 57603,

    // Pages of cards, and dialogs on the same subjects
    DataPage = 32810,
    ListPage = 32783,
    Equipment = 32786,
    Works = 32794,
    Parts = 32807,
    Materials = 32805,
    Damages = 32828,
    Photos = 32823,
    Wear = 32797,
    DepreciationNorms = 32803,
    MarketValue = 32833,
    Salvage = 32840,
};

/// The name of the command's drawing in icons/, and the object name of its ribbon button.
QString commandName(Command command);
