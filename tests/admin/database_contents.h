/*
 * Reads a Firebird database into a map of tables to rows that can be compared with ==. The system
 * tables give each table's columns, and every table is then sorted by all its columns except
 * blobs, so the order in which rows were stored does not matter. A table without rows has no
 * entry.
 */
#pragma once

#include "support/database_test.h"

#include <map>

/// Every row of every table, in order of their columns, and blobs byte for byte.
inline std::map<QString, QList<QByteArray>> contentsOf(const QString& path)
{
    constexpr int kBlobType = 261;
    constexpr int kTextTypes[] = {14, 37};
    fb::Database database({testServer(), path, kSuperuserName, testPassword()});
    database.connect();
    fb::Transaction transaction(database, fb::Access::Read);
    transaction.start();

    // Columns of each table, those that can be ordered by first.
    std::map<QString, std::pair<QStringList, QStringList>> tables;
    fb::Statement columns(transaction);
    // The names are trimmed because the system tables pad them with blanks. Views are left out by
    // their RDB$VIEW_BLR, since they only repeat rows of tables.
    columns.run("select trim(R.RDB$RELATION_NAME), trim(F.RDB$FIELD_NAME), T.RDB$FIELD_TYPE "
                "from RDB$RELATIONS R join RDB$RELATION_FIELDS F on F.RDB$RELATION_NAME=R.RDB$RELATION_NAME "
                "join RDB$FIELDS T on T.RDB$FIELD_NAME=F.RDB$FIELD_SOURCE "
                "where R.RDB$SYSTEM_FLAG=0 and R.RDB$VIEW_BLR is null order by 1, F.RDB$FIELD_POSITION");
    while (columns.fetch()) {
        auto& [ordered, blobs] = tables[columns.text(1)];
        const QString name = '"' + columns.text(2) + '"';
        const int type = static_cast<int>(columns.integer(3));
        // Columns that are neither text nor blob are cast by the server, so every one of them can
        // be read with text().
        if (type == kBlobType)
            blobs << name;
        else
            ordered << (std::ranges::count(kTextTypes, type) ? name : "cast(" + name + " as varchar(64))");
    }

    std::map<QString, QList<QByteArray>> contents;
    for (const auto& [table, split] : tables) {
        const auto& [ordered, blobs] = split;
        // Blobs are selected last, so the positions cover just the sortable columns: with three of
        // these and one blob the order is 1, 2, 3 and column 4 is the blob.
        QStringList positions;
        for (qsizetype i = 1; i <= ordered.size(); ++i)
            positions << QString::number(i);
        fb::Statement rows(transaction);
        rows.run("select " + (ordered + blobs).join(", ") + " from \"" + table + "\" order by " +
                 positions.join(", "));
        while (rows.fetch()) {
            QByteArray row;
            for (int column = 1; column <= ordered.size() + blobs.size(); ++column) {
                // Keeps a null apart from an empty text.
                if (rows.isNull(column))
                    row += "<null>";
                else if (column > ordered.size())
                    row += rows.blob(column)->readAll();
                else
                    row += rows.text(column).toUtf8();
                row += '|';
            }
            contents[table] << row;
        }
    }
    return contents;
}
