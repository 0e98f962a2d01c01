/*
 * Reads and writes the one settings row and keeps a copy in memory for the whole program.
 * `GetSettingsRow` fills that copy on first use through `databaseWork`; the address getters read
 * it and fall back to the installation's values. After the stored row changes,
 * `invalidateSettings` has to be called, or readers go on seeing the old copy.
 */
#include "db/settings.h"

#include "db/database_work.h"
#include "db/session.h"
#include "platform/installation.h"

namespace {

constexpr Column<__SETTINGS> kColumns[] = {
    COLUMN(MONEY_ID).nullIfEmpty(),
    COLUMN(PROFILE_ID).since(2102),
    COLUMN(KOEF_MATS),
    COLUMN(KOEF_PARTS),
    COLUMN(NDS),
    COLUMN(NSP),
    COLUMN(KOEF_SMALL_PARTS),
    COLUMN(KOEF_DOP_MATS),
    COLUMN(USE_USER_COST),
    COLUMN(USE_KOEF_WORK),
    COLUMN(METODIK).since(2103),
    COLUMN(VERSION).readOnly(),
    COLUMN(BUILD).readOnly(),
    COLUMN(SUPPORT_URL).notUpdated(),
    COLUMN(UPDATE_URL).notUpdated(),
};

__SETTINGS cachedRow;
bool isLoaded = false;

/// Asks for the structure first, so that an older database still tells its version and build.
__SETTINGS readSettings(const fb::Database& database)
{
    _SETTINGS table;
    try {
        fb::Transaction transaction(database, fb::Access::Read);
        transaction.start();
        fb::Statement statement(transaction);
        if (statement.run("select VERSION from SETTINGS").fetch()) {
            // `Version` decides which columns `Select` asks for, so it must be set first: at 2102
            // METODIK is left out and keeps 0, at 2101 PROFILE_ID is left out too.
            table.Version = table.VERSION = statement.get<int>(1);
            table.Select(statement);
        }
        transaction.commit();
    } catch (const fb::Exception&) {
        // What was not read keeps its default.
    }
    return table.row();
}

} // namespace

_SETTINGS::_SETTINGS(const __SETTINGS& row) : Table("SETTINGS", kColumns, row) {}

bool _SETTINGS::Update(fb::Statement& statement)
{
    updateRow(statement);
    // Both addresses are marked `notUpdated`, so `updateRow` leaves them alone and only this mode
    // writes them. Neither statement has a where clause, as the table has no key column.
    if (Mode == SettingsMode::Everything)
        statement.run(GetUpdatePrefix() + "SUPPORT_URL=?, UPDATE_URL=?", SUPPORT_URL, UPDATE_URL);
    return true;
}

bool _SETTINGS::Select(fb::Statement& statement)
{
    readOne(statement.run(selectSql()));
    return true;
}

const __SETTINGS& GetSettingsRow()
{
    const fb::Database* database = SharedDatabase();
    // Without a connection the defaults are returned but not marked as loaded, so a later call
    // still reads.
    if (!isLoaded && database && database->connected()) {
        // Read on the worker, kept on the thread that asked.
        cachedRow = databaseWork([database] { return readSettings(*database); });
        isLoaded = !database->lost(); // a wrong BUILD would write names in the wrong form
    }
    return cachedRow;
}

void invalidateSettings()
{
    cachedRow = {};
    isLoaded = false;
}

QString GetSettingsSupportUrl()
{
    const QString& stored = GetSettingsRow().SUPPORT_URL;
    return stored.isEmpty() ? Installation::load().supportUrl : stored;
}

QString GetSettingsUpdateUrl()
{
    const QString& stored = GetSettingsRow().UPDATE_URL;
    return stored.isEmpty() ? Installation::load().downloadUrl : stored;
}
