#pragma once

#include "platform/firebird/blob.h"
#include "platform/firebird/statement.h"

/// Adds a template of the calculation's kind with that body, in the transaction, which the caller commits.
inline void insertTemplate(const fb::Transaction& transaction, qint64 id, const QString& name,
                           const QByteArray& body)
{
    fb::Statement(transaction)
        .run("insert into REPORTS (ID, TYPE, NAME, POS, BODY) values (?, 1, ?, 9, ?)", id, name,
             fb::Blob::create(transaction, body));
}
