/*
 * Stores and reads persons, firms and addresses. A post, country, region, city or street that was
 * typed rather than chosen has a name but no ID. Insert and Update first store such a name in its
 * own table and put the new ID into the row, and only then write the row that refers to it.
 * Reading also covers the oldest database structure, where personal data lies in a table of its
 * own, and addresses looked up through their owner.
 */
#include "db/tables/people.h"

#include "db/tables/vehicles.h"

namespace {

// One list serves the clients' table and the others. FirmId goes to FIRM_CLIENT_ID in the first
// and to FIRM_EXE_ID elsewhere, and FACE exists for clients only.
constexpr Column<__PERSONS> kPersonColumns[] = {
    COLUMN(ID).generated(),
    COLUMN_AS("FIRM_CLIENT_ID", FirmId).nullIfEmpty().onlyIn(kClientsTable),
    COLUMN_AS("FIRM_EXE_ID", FirmId).nullIfEmpty().notIn(kClientsTable),
    COLUMN(POSTS_ID).nullIfEmpty(),
    COLUMN(ADRESS_FULL_ID).nullIfEmpty(),
    COLUMN(FACE).onlyIn(kClientsTable),
    COLUMN(F_NAME),
    COLUMN(M_NAME),
    COLUMN(S_NAME),
    COLUMN(INFO),
};

constexpr Column<__FIRMS> kFirmColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(NAME),
    COLUMN(FULL_NAME),
    COLUMN(ADRESS_FULL_ID).nullIfEmpty(),
    COLUMN_AS("LOGO", LogoFile).fromFile().onlyIn(kValuerFirmsTable),
};

constexpr Column<__ADRESS_FULL> kAddressColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(COUNTRY_ID).nullIfEmpty(),
    COLUMN(REGIONS_ID).nullIfEmpty(),
    COLUMN(CITIES_ID).nullIfEmpty(),
    COLUMN(STREETS_ID).nullIfEmpty(),
    COLUMN(HOUSE_NUM),
    COLUMN(HOUSE_DOP),
    COLUMN(FLATE_NUM),
    COLUMN(OFFICE_NUM),
    COLUMN(PHONES),
};

// An ID that is already set wins over the name. With both empty the ID stays 0, which the
// nullIfEmpty columns store as null.
void storeTypedName(const fb::Statement& beside, const QString& table, qint64& id, const QString& name)
{
    if (id == 0 && !name.isEmpty())
        id = InsertNamedRow(beside, table, name);
}

QString addressOfOwner(AddressMode mode)
{
    switch (mode) {
    case AddressMode::OfValuerFirm:
        return "select ADRESS_FULL_ID from FIRM_EXE where ID=?";
    case AddressMode::OfClient:
        return "select ADRESS_FULL_ID from CLIENTS where ID=?";
    default:
        // An expert is given the address of the firm he belongs to, not his own.
        return "select F.ADRESS_FULL_ID from EXPERTS E join FIRM_EXE F on F.ID=E.FIRM_EXE_ID where E.ID=?";
    }
}

} // namespace

bool __PERSONS::operator==(const __PERSONS& other) const
{
    // Only columns count: two persons that differ just in a typed PostName are equal here.
    return haveEqualColumns(kPersonColumns, *this, other);
}

_PERSONS::_PERSONS(const QString& table, const __PERSONS& row) : EditableTable(table, kPersonColumns, row) {}

bool _PERSONS::Insert(fb::Statement& statement)
{
    storeTypedName(statement, "POSTS", POSTS_ID, PostName);
    return insertRow(statement);
}

bool _PERSONS::Update(fb::Statement& statement)
{
    storeTypedName(statement, "POSTS", POSTS_ID, PostName);
    return updateRow(statement);
}

bool _PERSONS::Select(fb::Statement& statement)
{
    if (Version > kOldestStructureVersion)
        return Table::Select(statement);

    // The inner select offers the joined columns under the names of the newer structure, so the
    // usual select list fits both. PERSONS_ID is put after that list and read separately.
    const QString sql = "select " + selectList() +
                        ", PERSONS_ID from (select A.ID, A.PERSONS_ID, A.POSTS_ID, " +
                        (IsClientsTable() ? "A.FIRM_CLIENT_ID, A.FACE, " : "A.FIRM_EXE_ID, ") +
                        "B.ADRESS_FULL_ID, B.F_NAME, B.M_NAME, B.S_NAME, B.INFO" + GetFromClause() +
                        "A left join PERSONS B on B.ID=A.PERSONS_ID)";
    const auto readPersonsId = [&](int column) { PERSONS_ID = statement.integer(column); };
    if (Mode == SelectMode::ById)
        readEach(statement.run(sql + " where ID=?", ID), readPersonsId);
    else
        readAll(statement.run(sql), readPersonsId);
    return true;
}

bool __FIRMS::operator==(const __FIRMS& other) const
{
    return haveEqualColumns(kFirmColumns, *this, other);
}

_FIRMS::_FIRMS(const QString& table, const __FIRMS& row) : EditableTable(table, kFirmColumns, row) {}

bool _FIRMS::Select(fb::Statement& statement)
{
    switch (Mode) {
    case FirmsMode::All:
        return Table::Select(statement);
    case FirmsMode::ById:
        return selectById(statement);
    case FirmsMode::AllWithOrigin:
        // IS_IMPORT is not among kFirmColumns, so it is read in this mode only, from the column
        // after the list.
        readAll(statement.run("select " + selectList() + ", IS_IMPORT" + GetFromClause()),
                [&](int column) { IS_IMPORT = statement.get<short>(column); });
        break;
    case FirmsMode::Listed:
        readAll(statement.run(selectSql() + "where ID<?", kFirstUnlistedId));
        break;
    }
    return true;
}

bool __ADRESS_FULL::IsEmpty() const
{
    // Comparing with a blank address of the same ID leaves the ID out of account. The names are
    // checked as well, because a newly typed one has no ID yet and would go unnoticed by the
    // comparison of columns.
    return *this == __ADRESS_FULL{.ID = ID} &&
           std::ranges::all_of(kAddressParts,
                               [&](const AddressPart& part) { return (this->*part.name).isEmpty(); });
}

bool __ADRESS_FULL::operator==(const __ADRESS_FULL& other) const
{
    return haveEqualColumns(kAddressColumns, *this, other);
}

_ADRESS_FULL::_ADRESS_FULL(const __ADRESS_FULL& row) : EditableTable("ADRESS_FULL", kAddressColumns, row) {}

void _ADRESS_FULL::storeTypedNames(const fb::Statement& beside)
{
    for (const AddressPart& part : kAddressParts)
        storeTypedName(beside, part.table, this->*part.id, this->*part.name);
}

bool _ADRESS_FULL::Insert(fb::Statement& statement)
{
    storeTypedNames(statement);
    return insertRow(statement);
}

bool _ADRESS_FULL::Update(fb::Statement& statement)
{
    storeTypedNames(statement);
    // An address with ID 0 has not been stored yet, so saving it through Update creates it.
    return ID == 0 ? insertRow(statement) : updateRow(statement);
}

bool _ADRESS_FULL::Select(fb::Statement& statement)
{
    if (Mode == AddressMode::All)
        return Table::Select(statement);
    if (Mode == AddressMode::ById)
        return selectById(statement);

    // In the remaining modes ID holds the owner, and it still does afterwards. The names are
    // filled in but not COUNTRY_ID and the other IDs, so the row is for showing and must not be
    // passed to Update.
    statement.run(
        "select C.NAME, R.NAME, CI.NAME, S.NAME, HOUSE_NUM, HOUSE_DOP, FLATE_NUM, OFFICE_NUM, PHONES "
        "from ADRESS_FULL A left join COUNTRY C on C.ID=A.COUNTRY_ID "
        "left join REGIONS R on R.ID=A.REGIONS_ID left join CITIES CI on CI.ID=A.CITIES_ID "
        "left join STREETS S on S.ID=A.STREETS_ID where A.ID=(" +
            addressOfOwner(Mode) + ')',
        ID);
    // An owner without an address leaves the row as it was, and the answer is still true.
    if (statement.fetch()) {
        statement.read(CountryName, RegionName, CityName, StreetName, HOUSE_NUM, HOUSE_DOP, FLATE_NUM,
                       OFFICE_NUM, PHONES);
    }
    return true;
}
