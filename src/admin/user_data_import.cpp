#include "admin/user_data_import.h"

#include "admin/import_tables.h"
#include "common/messages.h"
#include "common/progress.h"
#include "common/text.h"
#include "db/errors.h"
#include "db/queries.h"
#include "db/session.h"
#include "db/settings.h"
#include "db/structure.h"

#include <QFileInfo>

#include <set>

namespace {

/// Currencies up to this ID come with every database, and the source's replace the target's.
constexpr qint64 kLastSuppliedCurrency = 9;
/// The same for materials.
constexpr qint64 kLastSuppliedMaterial = 40;
constexpr qint64 kFirstUserPart = 10'000'000;
/// Price sources above it are the user's; it and those below come with every database.
constexpr qint64 kUserPriceSource = 10'000;
constexpr int kStepCount = 23;
constexpr int kFirstScramblingStructure = 2102;
constexpr int kFirstStructureWithSources = 2102;
constexpr int kLastPercent = 99;
/// IDs taken from a generator at once.
constexpr int kIdBlock = 256;

/// The catalogue names of a database whose build does not end in 0 are stored scrambled.
fb::Names storedNames(int structure, int build)
{
    return structure >= kFirstScramblingStructure && build % 10 >= 1 ? fb::Names::Scrambled
                                                                     : fb::Names::Plain;
}

enum class Write {
    Insert, ///< with a new ID where the table has a generator
    KeepId, ///< the row of that ID, made or replaced
    Upsert, ///< the row of that key, made or replaced
};

class UserDataImport {
public:
    UserDataImport(fb::Statement source, int version)
        : m_source(std::move(source)), m_target(*SharedStatement()), m_lookup(m_target.sibling()),
          m_version(version)
    {
        m_source.run("select BUILD from SETTINGS");
        m_sourceNames = storedNames(version, m_source.fetch() ? static_cast<int>(m_source.integer(1)) : 0);
        m_targetNames = storedNames(kStructureVersion, GetSettingsBuild());
    }

    /// Gives what could not be brought over whole, table by table, for the closing message; empty for
    /// nothing.
    QString run()
    {
        using Self = UserDataImport;
        const std::pair<const char*, void (Self::*)()> steps[] = {
            {"Импорт стран...", &Self::countries},
            {"Импорт регионов...", &Self::regions},
            {"Импорт городов...", &Self::cities},
            {"Импорт улиц...", &Self::streets},
            {"Импорт адресов...", &Self::addresses},
            {"Импорт фирм-клиентов...", &Self::clientFirms},
            {"Импорт фирм-оценщиков...", &Self::valuerFirms},
            {"Импорт должностей...", &Self::posts},
            {"Импорт клиентов...", &Self::clients},
            {"Импорт экспертов...", &Self::experts},
            {"Импорт валют...", &Self::currencies},
            {"Импорт курсов валют...", &Self::rates},
            {"Импорт договоров...", &Self::contracts},
            {"Импорт стоимостей работ...", &Self::profiles},
            // Before the documents, which refer to them.
            {"Импорт материалов...", &Self::materials},
            {"Импорт деталей...", &Self::parts},
            {"Импорт цен на детали...", &Self::partPrices},
            {"Импорт актов осмотра...", &Self::acts},
            {"Импорт калькуляций...", &Self::calculations},
            {"Импорт цен на АМТС...", &Self::vehiclePrices},
            {"Импорт параметров конвертации цен...", &Self::conversionRules},
            {"Импорт пользователей...", &Self::users},
            {"Импорт настроек...", &Self::settings},
        };
        static_assert(std::size(steps) == kStepCount);
        int number = 0;
        for (const auto& [text, step] : steps) {
            SetProgressText(QString("%1 (шаг %2 из %3)").arg(text).arg(++number).arg(kStepCount));
            SetProgressPercent(0);
            (this->*step)();
        }
        SetProgressPercent(kLastPercent);
        return omissionsText();
    }

private:
    // The steps

    void countries() { byName("COUNTRY"); }
    void regions() { byName("REGIONS"); }
    void cities() { byName("CITIES"); }
    void streets() { byName("STREETS"); }
    void posts() { byName("POSTS"); }
    void addresses() { copyAll("ADRESS_FULL"); }
    void clientFirms() { copyAll("FIRM_CLIENT"); }
    void valuerFirms() { copyAll("FIRM_EXE"); }
    void clients() { copyAll("CLIENTS"); }
    void experts() { copyAll("EXPERTS"); }
    void contracts() { copyAll("DOGOVORS"); }
    void rates() { copyAll("CURS_MONEY", Write::Upsert); }

    void currencies()
    {
        eachRow(table("MONEY"), {}, [&](const ImportTable& money, ImportRow& row) {
            const qint64 old = idOf(row[money.indexOf("ID")]);
            if (translate(money, row))
                map("MONEY")[old] =
                    write(money, row, old <= kLastSuppliedCurrency ? Write::KeepId : Write::Insert);
        });
    }

    void profiles()
    {
        map("GROUP_WORKS_PROFILES");
        if (m_version < kFirstStructureWithSources)
            return;
        eachRow(table("GROUP_WORKS_PROFILES"), {}, [&](const ImportTable& profiles, ImportRow& row) {
            const qint64 old = idOf(row[profiles.indexOf("ID")]);
            if (!translate(profiles, row))
                return;
            map("GROUP_WORKS_PROFILES")[old] = write(profiles, row);
            copyChildren("GROUP_WORKS_MONEY", "PROFILE_ID", old, Write::Upsert);
        });
    }

    void materials()
    {
        eachRow(table("MATERIALS"), {}, [&](const ImportTable& materials, ImportRow& row) {
            const qint64 old = idOf(row[materials.indexOf("ID")]);
            if (!translate(materials, row))
                return;
            map("MATERIALS")[old] =
                write(materials, row, old <= kLastSuppliedMaterial ? Write::KeepId : Write::Insert);
            copyChildren("MAT_MONEY", "MATERIALS_ID", old, Write::Upsert);
        });
    }

    void parts()
    {
        const QString users = m_version >= kFirstStructureWithSources
                                  ? QString("where ID >= %1 order by ID").arg(kFirstUserPart)
                                  : QString("where IS_USER = 1 order by ID");
        eachRow(table("PARTS"), users, [&](const ImportTable& parts, ImportRow& row) {
            const qint64 old = idOf(row[parts.indexOf("ID")]);
            if (!translate(parts, row))
                return;
            map("PARTS")[old] = write(parts, row);
            copyChildren("PARTS_MOD", "PARTS_ID", old);
        });
    }

    /// A price source of the user's that the target has under the same name is taken as it is.
    void partPrices()
    {
        if (m_version < kFirstStructureWithSources)
            return;
        std::map<QString, qint64> known = targetNames("PRICE_SOURCE");
        const ImportTable& sources = table("PRICE_SOURCE");
        for (ImportRow& row : read(sources, QString("where ID > %1 order by ID").arg(kUserPriceSource))) {
            const qint64 old = idOf(row[sources.indexOf("ID")]);
            const auto* text = std::get_if<QString>(&row[sources.indexOf("NAME")]);
            const QString name = ToUpper(text ? *text : QString());
            auto found = known.find(name);
            if (found == known.end() && translate(sources, row))
                found = known.emplace(name, write(sources, row)).first;
            if (found != known.end())
                map("PRICE_SOURCE")[old] = found->second;
        }
        copyAll("PARTS_MONEY", Write::Upsert, QString("where SOURCE_ID >= %1").arg(kUserPriceSource));
    }

    void acts()
    {
        eachRow(table("AKTS"), "order by ID", [&](const ImportTable& acts, ImportRow& row) {
            const qint64 old = idOf(row[acts.indexOf("ID")]);
            if (!translate(acts, row))
                return;
            map("AKTS")[old] = write(acts, row);
            copyDocumentChildren("AKTS_DAMAGES", "AKTS_ID", old);
            copyPhotos(old);
            copyWorks("AKTS_WORKS", "AKTS_ID", old);
            copyDocumentChildren("AKTS_EXTRAS", "AKTS_ID", old);
            copyDocumentChildren("REPLACE_PARTS", "AKTS_ID", old);
        });
    }

    void calculations()
    {
        eachRow(table("CONCLUSIONS"), "order by ID", [&](const ImportTable& calculations, ImportRow& row) {
            const qint64 old = idOf(row[calculations.indexOf("ID")]);
            if (!translate(calculations, row))
                return;
            map("CONCLUSIONS")[old] = write(calculations, row);
            for (const char* child : {"CONCL_PARTS", "CONCL_MATS", "CONCL_MOD_COST", "CONCL_GODN_OSTAT"})
                copyDocumentChildren(child, "CONCL_ID", old);
            copyDocumentChildren("GROUP_WORKS_CONCL_MONEY", "CONCLUSIONS_ID", old);
            copyWorks("CONCL_WORKS", "CONCLUSIONS_ID", old);
        });
    }

    /// Only the user's prices; the catalogue's stay the target's.
    void vehiclePrices()
    {
        ImportTable prices = table("MOD_MOD_MONEY");
        std::erase_if(prices.columns, [](const ImportColumn& column) {
            return column.name != "MOD_MOD_ID" && column.name != "MONEY_ID" && column.name != "COST_USER" &&
                   column.name != "DATE_USER";
        });
        eachRow(prices, "where COST_USER > 0", [&](const ImportTable& table, ImportRow& row) {
            if (translate(table, row))
                write(table, row, Write::Upsert);
        });
    }

    /// The source's rules replace the target's as a whole, so that a rule the source no longer has goes too.
    /// A structure that had no rules leaves the target's as they are.
    void conversionRules()
    {
        if (m_version < kFirstStructureWithSources)
            return;
        m_target.run("delete from CONVERT_COST");
        copyAll("CONVERT_COST");
    }

    /// Memberships of the program's roles; the users themselves are the server's.
    void users()
    {
        m_source.run("select trim(RDB$USER), trim(RDB$RELATION_NAME) from RDB$USER_PRIVILEGES "
                     "where RDB$PRIVILEGE='M' and RDB$RELATION_NAME in ('ROLE_ADMIN', 'ROLE_USER', "
                     "'ROLE_VIEWER') and RDB$USER_TYPE=8");
        std::vector<std::pair<QString, QString>> grants;
        while (m_source.fetch())
            grants.emplace_back(m_source.text(1), m_source.text(2));
        for (const auto& [user, role] : grants) {
            m_lookup.run("select count(*) from RDB$USER_PRIVILEGES where RDB$PRIVILEGE='M' and RDB$USER=? "
                         "and RDB$RELATION_NAME=?",
                         user, role);
            if (m_lookup.fetch() && m_lookup.integer(1) == 0)
                m_target.run("grant " + quotedIdentifier(role) + " to " + quotedIdentifier(user));
        }
    }

    /// What the source's settings have, but the addresses, the structure and the build.
    void settings()
    {
        ImportTable settings = table("SETTINGS");
        std::erase_if(settings.columns, [](const ImportColumn& column) {
            return QStringList{"VERSION", "BUILD", "SUPPORT_URL", "UPDATE_URL"}.contains(column.name);
        });
        std::vector<ImportRow> rows = read(settings);
        if (rows.empty() || !translate(settings, rows.front()) || rows.front() == targetSettings(settings))
            return;
        m_target.prepare("update SETTINGS set " + settings.names().join("=?, ") + "=?");
        bindRow(m_target, settings, rows.front(), m_targetNames);
        m_target.execute();
    }

    /// The target's own row. The import writes it only when it changes, since a write conflicts with
    /// "Установки" saved on another workstation meanwhile.
    std::optional<ImportRow> targetSettings(const ImportTable& settings)
    {
        m_lookup.prepare("select " + settings.names().join(", ") + " from SETTINGS");
        m_lookup.execute();
        if (!m_lookup.fetch())
            return std::nullopt;
        return readRow(m_lookup, settings, m_targetNames);
    }

    // Copying

    /// Reference rows are matched by name in any letter case, and only those that the target lacks are added.
    void byName(const QString& name)
    {
        std::map<QString, qint64> known = targetNames(name);
        IdMap& ids = map(name);
        eachRow(table(name), {}, [&](const ImportTable& table, ImportRow& row) {
            const auto* text = std::get_if<QString>(&row[table.indexOf("NAME")]);
            const QString folded = ToUpper(text ? *text : QString());
            auto found = known.find(folded);
            if (found == known.end())
                found = known.emplace(folded, write(table, row)).first;
            ids[idOf(row[table.indexOf("ID")])] = found->second;
        });
    }

    /// Every row of the table, each given a new ID where it has one.
    void copyAll(const QString& name, Write how = Write::Insert, const QString& condition = {})
    {
        IdMap& ids = map(name);
        eachRow(table(name), condition, [&](const ImportTable& table, ImportRow& row) {
            const int id = table.indexOf("ID");
            const qint64 old = id >= 0 ? idOf(row[id]) : 0;
            if (translate(table, row)) {
                const qint64 made = write(table, row, how);
                if (id >= 0)
                    ids[old] = made;
            }
        });
    }

    /// The rows of one parent, which has been written and mapped.
    void copyChildren(const QString& name, const QString& parentColumn, qint64 oldParent,
                      Write how = Write::Insert)
    {
        const ImportTable& children = table(name);
        for (ImportRow& row : read(children, "where " + parentColumn + "=?", oldParent)) {
            if (translate(children, row))
                write(children, row, how);
        }
    }

    /// The same for the children of documents, which are read for all documents at once.
    void copyDocumentChildren(const QString& name, const QString& parentColumn, qint64 oldParent)
    {
        const ImportTable& children = table(name);
        for (ImportRow& row : documentChildren(children, parentColumn, oldParent)) {
            if (translate(children, row))
                write(children, row);
        }
    }

    /// Gives them up: each document's are asked for once. In ID order where the table has one.
    std::vector<ImportRow> documentChildren(const ImportTable& children, const QString& parentColumn,
                                            qint64 oldParent)
    {
        auto found = m_children.find(children.name);
        if (found == m_children.end()) {
            found =
                m_children.emplace(children.name, std::unordered_map<qint64, std::vector<ImportRow>>()).first;
            const int parent = children.indexOf(parentColumn);
            const QString order = children.indexOf("ID") >= 0 ? "order by ID" : QString();
            for (ImportRow& row : read(children, order))
                found->second[idOf(row[parent])].push_back(std::move(row));
        }
        return std::exchange(found->second[oldParent], {});
    }

    /// A photograph without its picture is left out.
    void copyPhotos(qint64 oldAct)
    {
        const ImportTable& photos = table("AKTS_PHOTOS");
        const int photo = photos.indexOf("PHOTO");
        for (ImportRow& row : read(photos, "where AKTS_ID=?", oldAct)) {
            if (std::holds_alternative<QByteArray>(row[photo]) && translate(photos, row))
                write(photos, row);
        }
    }

    /// A work keeps its parent in the document, wherever in the order that stands.
    void copyWorks(const QString& name, const QString& parentColumn, qint64 oldParent)
    {
        const ImportTable& works = table(name);
        IdMap& ids = map(name);
        ids.clear();
        const int id = works.indexOf("ID");
        const int parent = works.indexOf("PARENT_WORK_ID");
        std::vector<std::pair<qint64, qint64>> laterParents; // new ID, old parent
        for (ImportRow& row : documentChildren(works, parentColumn, oldParent)) {
            const qint64 old = idOf(row[id]);
            const qint64 oldParentWork = idOf(row[parent]);
            const bool parentLater = oldParentWork != 0 && MapImportedId(ids, oldParentWork) == 0;
            if (parentLater)
                row[parent] = std::monostate(); // set below, or counted as emptied when it never comes
            if (!translate(works, row))
                continue;
            ids[old] = write(works, row);
            if (parentLater)
                laterParents.emplace_back(ids[old], oldParentWork);
        }
        for (const auto& [work, oldParentWork] : laterParents) {
            if (const qint64 parentWork = MapImportedId(ids, oldParentWork))
                m_target.run("update " + name + " set PARENT_WORK_ID=? where ID=?", parentWork, work);
            else
                ++m_omissions[name].emptied["PARENT_WORK_ID"];
        }
    }

    /// Calls `onRow` for every source row of the table, and moves the step's percentage.
    template <class OnRow>
    void eachRow(const ImportTable& table, const QString& condition, OnRow&& onRow)
    {
        std::vector<ImportRow> rows = read(table, condition);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SetProgressPercent(std::min<int>(kLastPercent, static_cast<int>(i * 100 / rows.size())));
            onRow(table, rows[i]);
        }
    }

    std::vector<ImportRow> read(const ImportTable& table, const QString& condition = {},
                                std::optional<qint64> parameter = std::nullopt)
    {
        std::vector<ImportRow> rows;
        if (table.columns.empty())
            return rows;
        QString sql =
            "select " + sourceColumns(table) + " from " + sourceTables(table.name) + ' ' + condition;
        m_source.prepare(sql);
        if (parameter)
            m_source.set(1, *parameter);
        for (m_source.execute(); m_source.fetch();)
            rows.push_back(readRow(m_source, table, m_sourceNames));
        return rows;
    }

    /// Before the structure 2101 the names of clients and experts were kept in PERSONS.
    bool namesArePersons(const QString& table) const
    {
        return m_version < 2101 && (table == "CLIENTS" || table == "EXPERTS");
    }
    QString sourceTables(const QString& table) const
    {
        return namesArePersons(table) ? table + " T left join PERSONS P on P.ID=T.PERSONS_ID" : table + " T";
    }
    QString sourceColumns(const ImportTable& table) const
    {
        QStringList columns;
        for (const ImportColumn& column : table.columns)
            columns << (namesArePersons(table.name) && kPersonColumns.contains(column.name) ? "P." : "T.") +
                           column.name;
        return columns.join(", ");
    }

    /// Turns the source's IDs into the target's. A reference to a row that the target lacks becomes empty;
    /// false when the row cannot go without it. Either is counted for the closing message.
    bool translate(const ImportTable& table, ImportRow& row)
    {
        QStringList emptied;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const ImportColumn& column = table.columns[i];
            const qint64 old = idOf(row[i]);
            if (column.references.isEmpty() || old == 0)
                continue;
            qint64 mapped = old; // the catalogue's, when the target has it
            if (const auto imported = m_maps.find(column.references); imported != m_maps.end())
                mapped = MapImportedId(imported->second, old);
            if (mapped == 0 && kPartlyImported.contains(column.references))
                mapped = old;
            if (mapped == old && !exists(column.references, old))
                mapped = 0;
            if (mapped != 0) {
                row[i] = mapped;
            } else if (column.notNull || column.inKey) {
                ++m_omissions[table.name].leftOut;
                return false;
            } else {
                row[i] = std::monostate();
                emptied << column.name;
            }
        }
        for (const QString& column : emptied)
            ++m_omissions[table.name].emptied[column];
        return true;
    }

    /// Gives the row's ID in the target.
    qint64 write(const ImportTable& table, ImportRow& row, Write how = Write::Insert)
    {
        const int id = table.indexOf("ID");
        if (how == Write::Insert && table.generated)
            row[id] = nextId(table.name);
        const QStringList names = table.names();
        QString sql = (how == Write::Insert ? "insert into " : "update or insert into ") + table.name + " (" +
                      names.join(", ") + ") values (" + QStringList(names.size(), "?").join(", ") + ')';
        if (how == Write::KeepId)
            sql += " matching (ID)";
        else if (how == Write::Upsert)
            sql += " matching (" + table.keyNames().join(", ") + ')';
        m_target.prepare(sql);
        bindRow(m_target, table, row, m_targetNames);
        m_target.execute();
        return id >= 0 ? idOf(row[id]) : 0;
    }

    /// Takes the generator's values a block at a time: one round trip to the server fewer for each row.
    qint64 nextId(const QString& table)
    {
        auto& [next, last] = m_reserved[table];
        if (next == 0 || next > last) {
            m_lookup.run(QString("select gen_id(GEN_%1_ID, %2) from RDB$DATABASE").arg(table).arg(kIdBlock));
            m_lookup.fetch();
            last = m_lookup.integer(1);
            next = last - kIdBlock + 1;
        }
        return next++;
    }

    bool exists(const QString& table, qint64 id)
    {
        auto& known = m_existing[table];
        if (const auto found = known.find(id); found != known.end())
            return found->second;
        m_lookup.run("select count(*) from " + table + " where ID=?", id);
        return known[id] = m_lookup.fetch() && m_lookup.integer(1) > 0;
    }

    std::map<QString, qint64> targetNames(const QString& table)
    {
        std::map<QString, qint64> names;
        for (m_lookup.run("select ID, NAME from " + table + " order by ID"); m_lookup.fetch();)
            names.emplace(ToUpper(m_lookup.text(2)), m_lookup.integer(1));
        return names;
    }

    const ImportTable& table(const QString& name)
    {
        auto found = m_tables.find(name);
        if (found == m_tables.end()) {
            ImportTable description =
                describeTable(m_lookup, m_source, name,
                              kUnlinkedReferences.contains(name) ? kUnlinkedReferences.at(name)
                                                                 : std::map<QString, QString>{},
                              namesArePersons(name) ? kPersonColumns : QStringList{});
            for (ImportColumn& column : description.columns)
                column.scrambled = name == "PARTS" && column.name == "NAME";
            found = m_tables.emplace(name, std::move(description)).first;
        }
        return found->second;
    }

    IdMap& map(const QString& table) { return m_maps[table]; }

    QString omissionsText() const
    {
        QStringList lines;
        for (const auto& [table, omitted] : m_omissions) {
            QStringList parts;
            if (!omitted.emptied.empty()) {
                int total = 0;
                QStringList columns;
                for (const auto& [column, count] : omitted.emptied) {
                    total += count;
                    columns << QString("%1: %2").arg(column).arg(count);
                }
                parts << QString("очищено ссылок: %1 (%2)").arg(total).arg(columns.join(", "));
            }
            if (omitted.leftOut > 0)
                parts << QString("не перенесено строк: %1").arg(omitted.leftOut);
            lines << table + " — " + parts.join("; ");
        }
        if (lines.isEmpty())
            return {};
        return "Записей, на которые ссылаются данные источника, нет в этой Базе данных. Ссылки на них "
               "очищены, а строки, которые без них невозможны, не перенесены:\n" +
               lines.join('\n');
    }

    static QString quotedIdentifier(QString name) { return '"' + name.replace('"', "\"\"") + '"'; }

    inline static const QStringList kPersonColumns = {"ADRESS_FULL_ID", "F_NAME", "M_NAME", "S_NAME", "INFO"};
    /// Imported in part: a reference to a row of these that was not imported keeps it when the target has it.
    inline static const std::set<QString> kPartlyImported = {"PARTS", "PRICE_SOURCE"};
    /// References that no foreign key declares.
    inline static const std::map<QString, std::map<QString, QString>> kUnlinkedReferences = {
        {"AKTS", {{"MOD_MOD_ID", "MOD_MOD"}}},
        {"SETTINGS", {{"PROFILE_ID", "GROUP_WORKS_PROFILES"}}},
    };

    fb::Statement m_source;
    fb::Statement& m_target;
    fb::Statement m_lookup;
    int m_version;
    fb::Names m_sourceNames = fb::Names::Plain;
    fb::Names m_targetNames = fb::Names::Plain;
    std::map<QString, ImportTable> m_tables;
    std::map<QString, IdMap> m_maps;
    std::map<QString, std::unordered_map<qint64, bool>> m_existing;
    std::map<QString, std::pair<qint64, qint64>> m_reserved; ///< the next and the last ID of a table's block
    /// The rows of a document's children, by the document's ID in the source.
    std::map<QString, std::unordered_map<qint64, std::vector<ImportRow>>> m_children;
    /// What a table of the target did not get whole: references emptied, by column, and rows left out.
    struct Omissions {
        std::map<QString, int> emptied;
        int leftOut = 0;
    };
    std::map<QString, Omissions> m_omissions;
};

/// None when it cannot be read, as from a damaged file or a database of another program; the server's error
/// has then been shown.
std::optional<int> sourceVersion(fb::Statement& source)
{
    try {
        return source.run("select VERSION from SETTINGS").fetch() ? static_cast<int>(source.integer(1)) : 0;
    } catch (const fb::Exception&) {
        reportServiceException();
        return std::nullopt;
    }
}

bool isConflict(int engineCode)
{
    return engineCode == fb::engine::kLockConflict || engineCode == fb::engine::kDeadlock;
}

/// The import lost a conflict with another workstation and was undone whole.
void offerAgain(const QString& sourcePath)
{
    if (ShowTaskMessage(
            "Импорт данных не выполнен.",
            "Другое рабочее место в это время изменило те же данные, поэтому ничего из импорта не "
            "сохранено: База данных осталась такой, какой была до импорта.\nПовторить импорт?",
            MessageButtons::YesNo) == MessageResult::Yes)
        ImportUserDataThread(sourcePath);
}

} // namespace

bool isOpenDatabase(const QString& path)
{
    const QFileInfo typed(path.trimmed());
    const QFileInfo open(LoginDbPath);
    if (typed.exists() && open.exists())
        return typed.canonicalFilePath() == open.canonicalFilePath();
    return path.trimmed() == LoginDbPath;
}

void ImportUserDataThread(const QString& sourcePath)
{
    SetProgressAborted(true);
    std::optional<fb::Statement> source = OpenSecondDatabase(sourcePath);
    if (!source)
        return; // the error has been shown

    const std::optional<int> read = sourceVersion(*source);
    if (!read) {
        ShowTaskMessage("Импорт данных невозможен.",
                        "Версию Базы данных источника прочитать не удалось: файл поврежден или не является "
                        "Базой данных программы.");
        return;
    }
    const int version = *read;
    if (version < kOldestStructureVersion || version > kStructureVersion) {
        ShowTaskMessage("Импорт данных невозможен.",
                        QString("Импорт пользовательских данных для БД версии %1 не поддерживается данной "
                                "версией программы.")
                            .arg(version));
        return;
    }
    if (!DbBeginTransaction(fb::Access::Write))
        return;
    QString omissions;
    try {
        omissions = UserDataImport(std::move(*source), version).run();
    } catch (const fb::SQLException& error) {
        if (!isConflict(error.engineCode()))
            reportCurrentException();
        DbEndTransaction(false);
        if (isConflict(error.engineCode()))
            return offerAgain(sourcePath);
        ShowTaskMessage("Ошибка импорта данных.", "Импорт данных прерван из-за непредвиденной ошибки БД.");
        return;
    } catch (...) {
        reportCurrentException();
        DbEndTransaction(false);
        ShowTaskMessage("Ошибка импорта данных.", "Импорт данных прерван из-за непредвиденной ошибки БД.");
        return;
    }
    if (!DbEndTransaction(true)) {
        ShowTaskMessage("Ошибка импорта данных.", "Импорт данных прерван из-за непредвиденной ошибки БД.");
        return;
    }
    SetProgressAborted(false);
    ShowTaskMessage("Импорт данных произведен успешно.", omissions, MessageButtons::Ok,
                    omissions.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
}
