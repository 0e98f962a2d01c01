/*
 * Maps inspection acts and what belongs to them (damages, photos, extra equipment, replaced parts)
 * to their tables. The column lists drive the SQL that the base classes build; an operation is
 * overridden where it needs another table. Where a select adds columns of its own, they follow
 * `selectList`, and the callback is given the number of the first.
 */
#include "db/tables/acts.h"

#include "db/tables/parts.h"

namespace {

// A select on a structure older than 2102 leaves out ENGINE_ID, which then keeps its value in the
// row. The creation stamps are written by the insert alone.
constexpr Column<__AKTS> kActColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(DOGOVORS_ID).nullIfEmpty(),
    COLUMN(COLORS_ID).nullIfEmpty(),
    COLUMN(MOD_MOD_ID),
    COLUMN(ENGINE_ID).nullIfEmpty().since(2102),
    COLUMN(EXPERTS_ID).nullIfEmpty(),
    COLUMN(OWNER_ID).nullIfEmpty(),
    COLUMN(PROCURATOR_ID).nullIfEmpty(),
    COLUMN(BODY_TYPE_ID).nullIfEmpty(),
    COLUMN(USE_AUTO),
    COLUMN(PTS_OK),
    COLUMN(PROBEG_OK),
    COLUMN(FACE),
    COLUMN(USE_REPLACE_PARTS),
    COLUMN(ENG_POW_KWT),
    COLUMN(ENG_POW_LS),
    COLUMN(ENG_VOL),
    COLUMN(ACT_PROBEG),
    COLUMN(AKT_NUM),
    COLUMN(PLACE),
    COLUMN(GOS_NUM),
    COLUMN(CODE_VIN),
    COLUMN(ENG_NUM),
    COLUMN(BODY_NUM),
    COLUMN(RACK_NUM),
    COLUMN(PTS_SERIE),
    COLUMN(PTS_NUM),
    COLUMN(SR_SERIE),
    COLUMN(SR_NUM),
    COLUMN(NOTE),
    COLUMN(DEFECTS),
    COLUMN(EXP_CONCL),
    COLUMN(AKT_DATE),
    COLUMN(AKT_TIME),
    COLUMN(PRODUCE_DATE),
    COLUMN(DTP_DATE),
    COLUMN(PTS_DATE),
    COLUMN(SR_DATE),
    COLUMN(CREATE_DATE).notCompared().notUpdated(),
    COLUMN(CREATE_USER).notCompared().notUpdated(),
    COLUMN(MODIFY_DATE).notCompared(),
    COLUMN(MODIFY_USER).notCompared(),
};

constexpr Column<__AKTS_DAMAGES> kDamageColumns[] = {
    COLUMN(ID).generated(), COLUMN(AKTS_ID).parent().notUpdated(),
    COLUMN(PART_NUM),       COLUMN(PART_NAME),
    COLUMN(DAMAGE),         COLUMN(ACTION),
};

constexpr Column<__AKTS_PHOTOS> kPhotoColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(AKTS_ID).parent().notUpdated(),
    COLUMN(NOTE),
    COLUMN_AS("PHOTO", Photo).fromBytes(),
};

constexpr Column<__EXTRAS> kExtrasColumns[] = {COLUMN(ID), COLUMN(NAME)};

// The pair is the key: when either ID is missing, insert, update and delete answer false before
// any SQL is run.
constexpr Column<__REPLACE_PARTS> kReplacedPartColumns[] = {
    COLUMN(AKTS_ID).key().required(),
    COLUMN(PARTS_ID).key().required(),
    COLUMN(REPLACE_DATE),
    COLUMN(K_WEAR),
};

} // namespace

bool __AKTS::operator==(const __AKTS& other) const
{
    // Walks the column list, so `ConclCount` and the "To" dates make no difference.
    return haveEqualColumns(kActColumns, *this, other);
}

_AKTS::_AKTS(const __AKTS& row) : DocumentTable("AKTS", kActColumns, row) {}

bool _AKTS::Select(fb::Statement& statement)
{
    if (Mode != DocumentMode::ById)
        return DocumentTable::Select(statement);
    // Inside the subquery a bare ID is that of CONCLUSIONS, hence the alias A for the act.
    statement.run("select " + selectList() + ", (select count(ID) from CONCLUSIONS where AKTS_ID=A.ID)" +
                      GetFromClause() + "A where A.ID=?",
                  ID);
    // `readEach` adds nothing to `Rows`. When no act has the ID, the row keeps its old values and
    // only `Found` tells.
    readEach(statement, [&](int column) { ConclCount = statement.get<int>(column); });
    return true;
}

_AKTS_DAMAGES::_AKTS_DAMAGES(const __AKTS_DAMAGES& row) : EditableTable("AKTS_DAMAGES", kDamageColumns, row)
{
}

_AKTS_PHOTOS::_AKTS_PHOTOS(const __AKTS_PHOTOS& row) : EditableTable("AKTS_PHOTOS", kPhotoColumns, row) {}

_EXTRAS::_EXTRAS() : Table("EXTRAS", kExtrasColumns) {}

_EXTRAS::_EXTRAS(qint64 actId) : _EXTRAS()
{
    Mode = ExtrasMode::OfAct;
    AKTS_ID = actId;
}

bool _EXTRAS::Insert(fb::Statement& statement)
{
    statement.run("insert into AKTS_EXTRAS(EXTRAS_ID, AKTS_ID) values(?,?)", ID, AKTS_ID);
    return true;
}

bool _EXTRAS::Delete(fb::Statement& statement)
{
    return statement.run("delete from AKTS_EXTRAS where AKTS_ID=? and EXTRAS_ID=?", AKTS_ID, ID)
               .affectedRows() > 0;
}

bool _EXTRAS::Select(fb::Statement& statement)
{
    if (Mode == ExtrasMode::Catalogue)
        return Table::Select(statement);
    readAll(statement.run(selectSql() + "join AKTS_EXTRAS on ID=EXTRAS_ID where AKTS_ID=?", AKTS_ID));
    return true;
}

_REPLACE_PARTS::_REPLACE_PARTS(const __REPLACE_PARTS& row)
    : EditableTable("REPLACE_PARTS", kReplacedPartColumns, row)
{
}

bool _REPLACE_PARTS::Select(fb::Statement& statement)
{
    // NAME belongs to PARTS and is not in this table's column list, so the base class does not
    // choose its form.
    const fb::Names names = storedNames();
    // The left join keeps a replaced part that has no catalogue entry.
    statement.run("select " + selectList() + ", CHNMOD, CHN, CHNSYF, NAME" + GetFromClause() +
                      "left join PARTS on ID=PARTS_ID where AKTS_ID=?",
                  AKTS_ID);
    // After the four own columns `column` is 5: the number comes from 5 to 7, the name from 8.
    // This runs before the row is copied to `Rows`, so the copy carries both.
    readAll(statement, [&](int column) {
        PartNumber =
            joinPartNumber(statement.text(column), statement.text(column + 1), statement.text(column + 2));
        PartName = statement.text(column + 3, names);
    });
    return true;
}
