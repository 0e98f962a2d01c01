/*
 * Reads a table as its ID and one text column chosen at run time, and describes the report
 * templates, which come in the order of POS.
 */
#include "db/tables/named_lists.h"

namespace {

constexpr Column<__ID_NAME> kNameColumns[] = {COLUMN(ID), COLUMN(NAME)};

constexpr Column<__REPORTS> kReportColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(TYPE).notUpdated(),
    COLUMN(NAME),
    COLUMN(POS),
};

} // namespace

_ID_NAME::_ID_NAME(const QString& table, QString textColumn)
    : Table(table, kNameColumns), m_textColumn(std::move(textColumn))
{
}

bool _ID_NAME::Insert(fb::Statement& statement)
{
    // The ID is drawn before the insert, so the caller finds it in the row afterwards.
    ID = NextGeneratorId(statement.transaction(), TableName);
    statement.run(GetInsertPrefix() + "(ID, " + m_textColumn + ") values(?,?)", ID, NAME);
    return true;
}

bool _ID_NAME::Select(fb::Statement& statement)
{
    // kNameColumns calls the text column NAME, but the table may call it otherwise, so the select
    // list is built here.
    const QString sql = "select ID, " + m_textColumn + GetFromClause();
    if (Mode == NamesMode::ById)
        readOne(statement.run(sql + "where ID=?", ID));
    else if (Mode == NamesMode::WithoutCalculation)
        readAll(statement.run(sql + "A where not exists(select 1 from CONCLUSIONS where AKTS_ID=A.ID)"));
    else
        readAll(statement.run(sql));
    return true;
}

_REPORTS::_REPORTS(const __REPORTS& row) : EditableTable("REPORTS", kReportColumns, row, "order by POS") {}
