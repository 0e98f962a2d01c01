#pragma once

#include "db/structure.h"
#include "platform/firebird/statement.h"

/// Base of every table class. The four operations throw the client's exceptions, so they are run through
/// `DbSelect`, `DbInsert`, `DbUpdate` and `DbDelete`. One that a class does not provide answers false.
class _SQLITEM {
public:
    explicit _SQLITEM(QString tableName) : TableName(std::move(tableName)) {}
    _SQLITEM(const _SQLITEM&) = default;
    _SQLITEM& operator=(const _SQLITEM&) = default;
    virtual ~_SQLITEM() = default;

    virtual bool Insert(fb::Statement&) { return false; }
    virtual bool Delete(fb::Statement&) { return false; }
    virtual bool Update(fb::Statement&) { return false; }
    virtual bool Select(fb::Statement&) { return false; }

    /// Whether this database keeps the names of parts and works scrambled.
    bool UseScrambledNames() const;
    fb::Names storedNames() const { return UseScrambledNames() ? fb::Names::Scrambled : fb::Names::Plain; }

    QString GetFromClause() const { return " from " + TableName + ' '; }
    QString GetInsertPrefix() const { return "insert into " + TableName + ' '; }
    QString GetUpdatePrefix() const { return "update " + TableName + " set "; }

    QString TableName;
    /// Extra SQL for the selects that say they use it.
    QString Condition;
    /// The structure of the database being read: a select leaves out the columns that came later.
    int Version = kStructureVersion;
    /// The last write answered false although the database is as it should be, as when a link is already
    /// there. Such an answer does not fail the transaction.
    bool RefusedHarmlessly = false;

protected:
    bool refuseHarmlessly()
    {
        RefusedHarmlessly = true;
        return false;
    }
};
