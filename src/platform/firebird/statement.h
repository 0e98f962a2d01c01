#pragma once

#include "platform/firebird/blob.h"
#include "platform/firebird/database.h"
#include "platform/timestamp.h"

#include <concepts>
#include <optional>

/// The stored form of a catalogue name: every Windows-1251 byte negated. The transform is its own inverse.
/// A character that the code page lacks stays, so that writing the text still refuses it.
QString ScrambleName(QString text);
inline QString UnscrambleName(QString text)
{
    return ScrambleName(std::move(text));
}

namespace fb {

namespace detail {
struct Prepared;
}

enum class NullIf { Never, Empty };
enum class Names { Plain, Scrambled };

/// One SQL statement at a time, in one transaction. Parameters and columns count from 1.
/// Compiled statements are kept by the connection, so preparing a text again costs no round trip.
class Statement {
public:
    explicit Statement(Transaction transaction);
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    /// Another statement in the same transaction, for use while this one is fetching.
    Statement sibling() const { return Statement(m_transaction); }
    const Transaction& transaction() const { return m_transaction; }

    void prepare(const QString& sql);
    void execute();
    bool fetch();
    /// Of the last insert, update or delete.
    int affectedRows();
    void close();

    /// Prepares, binds the values in order and executes.
    template <class... Values>
    Statement& run(const QString& sql, const Values&... values)
    {
        prepare(sql);
        [[maybe_unused]] int index = 0;
        (set(++index, values), ...);
        execute();
        return *this;
    }

    void setNull(int index);
    template <std::integral T>
    void set(int index, T value, NullIf nullIf = NullIf::Never)
    {
        nullIf == NullIf::Empty&& value == 0 ? setNull(index) : setInteger(index, value);
    }
    void set(int index, double value);
    /// Throws `TextTooLong` or `UnsupportedCharacter` rather than store something else than the text.
    void set(int index, const QString& text, NullIf nullIf = NullIf::Never, Names names = Names::Plain);
    /// Empty dates, times (midnight too) and timestamps become NULL.
    void set(int index, QDate date);
    void set(int index, QTime time);
    void set(int index, const Timestamp& stamp);
    void set(int index, const Blob& blob);

    // NULL reads as 0 or as the empty value.
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double number(int column) const;
    /// Without trailing blanks.
    QString text(int column, Names names = Names::Plain) const;
    QDate date(int column) const { return timestamp(column).date; }
    QTime time(int column) const { return timestamp(column).time; }
    Timestamp timestamp(int column) const;
    /// None when the column is NULL or of another type.
    std::optional<Blob> blob(int column) const;
    int columnCount() const;

    template <class T>
    T get(int column) const
    {
        if constexpr (std::integral<T>)
            return static_cast<T>(integer(column));
        else if constexpr (std::same_as<T, double>)
            return number(column);
        else if constexpr (std::same_as<T, QString>)
            return text(column);
        else if constexpr (std::same_as<T, QDate>)
            return date(column);
        else if constexpr (std::same_as<T, QTime>)
            return time(column);
        else
            return timestamp(column);
    }

    /// Reads the first columns of the fetched row into the variables, in order.
    template <class... Values>
    void read(Values&... values) const
    {
        readFrom(1, values...);
    }
    template <class... Values>
    void readFrom(int column, Values&... values) const
    {
        ((values = get<Values>(column++)), ...);
    }

private:
    struct Cell;

    detail::Prepared& prepared(const char* context) const;
    void compile(const QString& sql);
    void closeCursor();
    int parameterIndex(int index) const;
    void bind(int index, short type, QByteArrayView bytes);
    void setInteger(int index, qint64 value);
    Cell cell(int column) const;

    Transaction m_transaction;
    std::unique_ptr<detail::Prepared> m_prepared;
    std::optional<quint64> m_cursorRun; ///< the run of the transaction in which the cursor was opened
    bool m_hasRow = false;
};

} // namespace fb
