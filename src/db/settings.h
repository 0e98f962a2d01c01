#pragma once

#include "db/table.h"

/// The one row of system-wide settings.
struct __SETTINGS {
    qint64 MONEY_ID = 1;   ///< default currency of calculations
    qint64 PROFILE_ID = 0; ///< default profile of hour rates
    double KOEF_MATS = 1;
    double KOEF_PARTS = 1;
    double NDS = 0;              ///< value-added tax, per cent
    double NSP = 0;              ///< sales tax, per cent
    double KOEF_SMALL_PARTS = 0; ///< per cent
    double KOEF_DOP_MATS = 0;    ///< accompanying materials, per cent
    short USE_USER_COST = 1;     ///< carried, never consulted
    short USE_KOEF_WORK = 1;
    short METODIK = 0;
    int VERSION = 0; ///< of the structure
    int BUILD = 0;   ///< of the data
    QString SUPPORT_URL;
    QString UPDATE_URL;
};

enum class SettingsMode { Everything = 0, KeepAddresses = 1 };

class _SETTINGS final : public Table<__SETTINGS, SettingsMode> {
public:
    explicit _SETTINGS(const __SETTINGS& row = {});
    bool Update(fb::Statement& statement) override;
    bool Select(fb::Statement& statement) override;
};

/// Read once, in a transaction of its own and without a word on failure; the defaults before the connection.
const __SETTINGS& GetSettingsRow();
/// Makes the next `GetSettingsRow` read the database again.
void invalidateSettings();

// clang-format off
inline qint64 GetSettingsMoneyId() { return GetSettingsRow().MONEY_ID; }
inline qint64 GetSettingsProfileId() { return GetSettingsRow().PROFILE_ID; }
inline double GetSettingsKoefMats() { return GetSettingsRow().KOEF_MATS; }
inline double GetSettingsKoefParts() { return GetSettingsRow().KOEF_PARTS; }
inline double GetSettingsNds() { return GetSettingsRow().NDS; }
inline double GetSettingsNsp() { return GetSettingsRow().NSP; }
inline double GetSettingsKoefSmallParts() { return GetSettingsRow().KOEF_SMALL_PARTS; }
inline double GetSettingsKoefDopMats() { return GetSettingsRow().KOEF_DOP_MATS; }
inline bool GetSettingsUseKoefWork() { return GetSettingsRow().USE_KOEF_WORK != 0; }
inline short GetSettingsMetodik() { return GetSettingsRow().METODIK; }
inline int GetSettingsVersion() { return GetSettingsRow().VERSION; }
inline int GetSettingsBuild() { return GetSettingsRow().BUILD; }
// clang-format on

// The installation's addresses where the row has none.
QString GetSettingsSupportUrl();
QString GetSettingsUpdateUrl();
