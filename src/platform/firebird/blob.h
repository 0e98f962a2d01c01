#pragma once

#include "platform/firebird/database.h"

#include <QByteArray>

namespace fb {

/// Stored bytes, reachable while the transaction lasts.
class Blob {
public:
    /// A new blob, to be bound to a parameter.
    static Blob create(const Transaction& transaction, QByteArrayView bytes);

    QByteArray readAll() const;

private:
    friend class Statement;
    Blob(Transaction transaction, quint64 id) : m_transaction(std::move(transaction)), m_id(id) {}

    Transaction m_transaction;
    quint64 m_id; ///< the bytes of the server's identifier
};

} // namespace fb
