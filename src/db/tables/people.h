#pragma once

#include "db/table.h"

inline constexpr auto kClientsTable = "CLIENTS";
inline constexpr auto kExpertsTable = "EXPERTS";
inline constexpr auto kClientFirmsTable = "FIRM_CLIENT";
inline constexpr auto kValuerFirmsTable = "FIRM_EXE";
inline constexpr auto kMakersTable = "FIRMS";

/// A client or an expert.
struct __PERSONS {
    qint64 ID = 0;
    qint64 PERSONS_ID = 0; ///< only from structure 2100, which kept the names in a table of their own
    qint64 FirmId = 0;     ///< a client firm or a valuer firm
    qint64 POSTS_ID = 0;
    qint64 ADRESS_FULL_ID = 0;
    short FACE = 0; ///< clients only: 1 for a legal entity
    QString F_NAME; ///< first name
    QString M_NAME; ///< patronymic
    QString S_NAME; ///< surname
    /// A job title that POSTS does not hold yet; with POSTS_ID 0, a write adds it.
    QString PostName;
    QString INFO;

    void Init() { *this = {}; }
    QString GetFullName() const { return S_NAME + ' ' + F_NAME + ' ' + M_NAME; }
    /// The columns.
    bool operator==(const __PERSONS& other) const;
};

class _PERSONS final : public EditableTable<__PERSONS, SelectMode> {
public:
    explicit _PERSONS(const QString& table, const __PERSONS& row = {});
    bool Insert(fb::Statement& statement) override;
    bool Update(fb::Statement& statement) override;
    bool Select(fb::Statement& statement) override;

    bool IsClientsTable() const { return TableName == kClientsTable; }
};

/// A client firm, a valuer firm or a maker of vehicles.
struct __FIRMS {
    qint64 ID = 0;
    qint64 ADRESS_FULL_ID = 0;
    short IS_IMPORT = 0;
    QString NAME;
    QString FULL_NAME;
    QString LogoFile; ///< valuer firms only: to be stored; empty keeps the stored logo

    void Init() { *this = {}; }
    const QString& GetName() const { return NAME; }
    /// ID, address and names.
    bool operator==(const __FIRMS& other) const;
};

enum class FirmsMode { All = 0, ById = 1, AllWithOrigin = 2, Listed = 3 };

class _FIRMS final : public EditableTable<__FIRMS, FirmsMode> {
public:
    explicit _FIRMS(const QString& table, const __FIRMS& row = {});
    bool Select(fb::Statement& statement) override;

    bool IsFirmClientTable() const { return TableName == kClientFirmsTable; }
};

struct __ADRESS_FULL {
    qint64 ID = 0;
    qint64 COUNTRY_ID = 0;
    qint64 REGIONS_ID = 0;
    qint64 CITIES_ID = 0;
    qint64 STREETS_ID = 0;
    /// Read by the selects by owner. A write adds a name whose id is 0 to its table.
    QString CountryName, RegionName, CityName, StreetName;
    QString HOUSE_NUM;
    QString HOUSE_DOP; ///< block
    QString FLATE_NUM; ///< flat or premises
    QString OFFICE_NUM;
    QString PHONES;

    void Init() { *this = {}; }
    /// The row's own ID does not count.
    bool IsEmpty() const;
    /// The columns.
    bool operator==(const __ADRESS_FULL& other) const;
};

/// One of the four parts of an address that are rows of a list.
struct AddressPart {
    const char* table;
    qint64 __ADRESS_FULL::*id;
    QString __ADRESS_FULL::*name;
};

inline constexpr AddressPart kAddressParts[] = {
    {"COUNTRY", &__ADRESS_FULL::COUNTRY_ID, &__ADRESS_FULL::CountryName},
    {"REGIONS", &__ADRESS_FULL::REGIONS_ID, &__ADRESS_FULL::RegionName},
    {"CITIES", &__ADRESS_FULL::CITIES_ID, &__ADRESS_FULL::CityName},
    {"STREETS", &__ADRESS_FULL::STREETS_ID, &__ADRESS_FULL::StreetName},
};

/// In the last three ID holds the owner, and the texts and names are read, not the ids.
enum class AddressMode { All = 0, ById = 1, OfValuerFirm = 2, OfClient = 3, OfExpertsFirm = 4 };

class _ADRESS_FULL final : public EditableTable<__ADRESS_FULL, AddressMode> {
public:
    explicit _ADRESS_FULL(const __ADRESS_FULL& row = {});
    bool Insert(fb::Statement& statement) override;
    /// Inserts a row that has no ID.
    bool Update(fb::Statement& statement) override;
    bool Select(fb::Statement& statement) override;

private:
    void storeTypedNames(const fb::Statement& beside);
};
