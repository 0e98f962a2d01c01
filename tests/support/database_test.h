#pragma once

#include "db/records.h"
#include "support/paths.h"
#include "support/testing.h"
#include "tavodb/creation.h"

/// The name of the user whom the test databases grant that mode.
QString testUser(AccessMode mode);
/// Of SYSDBA and of every test user.
QString testPassword();
QString testServer();

/// A fresh copy of one of the two databases that tools/test-server built; gives its path.
QString copyTestDatabase(Contents contents);
/// Takes away what later structures added. Nothing else may be connected.
void downgradeDatabase(const QString& path, int structure);

/// A test with a database of its own, to which the shared session is connected as SYSDBA.
class DatabaseTest : public testing::Test {
protected:
    explicit DatabaseTest(Contents contents = Contents::Demonstration);
    ~DatabaseTest() override;

    void connectAs(AccessMode mode);
    /// The user's next click. After a connection was found gone, the rest of that action tries no more; a
    /// test whose next step stands for the user's next action says so with this.
    static void nextAction();
    /// Disconnects everything, changes the structure and connects again.
    void downgrade(int structure);

    // These use a connection of their own, as another workstation would: they see only what was committed.
    fb::Transaction otherTransaction();
    /// Runs the statements and commits.
    void execute(const QString& script);
    /// The first column of every row.
    template <class T = qint64>
    std::vector<T> column(const QString& sql)
    {
        fb::Statement statement(otherTransaction());
        std::vector<T> values;
        for (statement.run(sql); statement.fetch();)
            values.push_back(statement.get<T>(1));
        return values;
    }
    /// The one value that the query gives.
    template <class T = qint64>
    T value(const QString& sql)
    {
        const std::vector<T> values = column<T>(sql);
        EXPECT_EQ(values.size(), 1u) << sql.toStdString();
        return values.empty() ? T{} : values.front();
    }
    /// `count("CLIENTS where FACE=1")`.
    qint64 count(const QString& from) { return value("select count(*) from " + from); }

    /// Makes the server refuse the shared session every insert, update and delete in the table until
    /// `allowWrites`. The error's text holds `kRefusedWrite`.
    static void refuseWrites(const QString& table);
    static void allowWrites(const QString& table);
    static constexpr auto kRefusedWrite = "TEST_REFUSAL";

    /// Runs `save` once for each insert, update and delete that it makes on the shared session, the n-th time
    /// with its n-th write refused: each time expects the refusal's message, no transaction open, the
    /// database row for row as before and `check` (the window still shows its edits); then lets the save go
    /// through whole, which is the retry. The save must write at least once.
    void refuseEachWriteOf(const std::function<void()>& save, const std::function<void()>& check);

    struct RefusedRun {
        QString table;  ///< where the write was refused; empty when the save made fewer writes
        int writes = 0; ///< up to and with the refused one
    };
    /// Runs `save` with its `write`-th write on the shared session refused.
    static RefusedRun runRefusingWrite(int write, const std::function<void()>& save);

    ExpectedMessages messages;
    QString databasePath;

private:
    std::optional<fb::Database> m_other;
};

/// Inserts, updates or deletes in a transaction of its own; tells whether that was committed.
template <class Operation>
bool committed(Operation&& operation)
{
    CTransactionGuard guard(fb::Access::Write);
    operation();
    return guard.commit();
}

/// The table object after its select.
template <class TableClass>
TableClass selected(TableClass table)
{
    const CTransactionGuard guard(fb::Access::Read);
    DbSelect(table);
    return table;
}

template <class TableClass>
TableClass selected(TableClass table, typename TableClass::Modes mode)
{
    table.Mode = mode;
    return selected(std::move(table));
}
