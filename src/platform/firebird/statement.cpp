#include "platform/firebird/statement.h"

#include "platform/code_page.h"
#include "platform/firebird/client.h"
#include "platform/firebird/client_library.h"

#include <cmath>
#include <cstring>

QString ScrambleName(QString text)
{
    for (QChar& character : text) {
        if (const auto byte = cp1251::encode(character))
            character = cp1251::decode(static_cast<char>(-*byte));
    }
    return text;
}

namespace fb {

using detail::Prepared;
using detail::Status;

namespace {

constexpr qint64 kJulianDayOfServerEpoch = 2400001; // 17 November 1858
constexpr int kTicksPerMillisecond = ISC_TIME_SECONDS_PRECISION / 1000;
constexpr ISC_STATUS kEndOfCursor = 100;
constexpr short kNullable = 1; // low bit of a type
constexpr int kMaxTextLength = 32765;

template <class T>
QByteArrayView bytesOf(const T& value)
{
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

ISC_DATE toServer(QDate date)
{
    return static_cast<ISC_DATE>(date.toJulianDay() - kJulianDayOfServerEpoch);
}

ISC_TIME toServer(QTime time)
{
    return static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * kTicksPerMillisecond;
}

QDate dateFromServer(ISC_DATE day)
{
    return QDate::fromJulianDay(day + kJulianDayOfServerEpoch);
}

QTime timeFromServer(ISC_TIME ticks)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ticks / kTicksPerMillisecond));
}

bool isText(short type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

std::vector<Prepared::Value> declaredValues(detail::Descriptor& descriptor)
{
    std::vector<Prepared::Value> values(descriptor.count());
    for (int i = 0; i < descriptor.count(); ++i) {
        values[i].declaredType = static_cast<short>(descriptor[i].sqltype & ~kNullable);
        values[i].declaredSubtype = descriptor[i].sqlsubtype;
        values[i].declaredLength = descriptor[i].sqllen;
        descriptor[i].sqlind = &values[i].nullFlag;
    }
    return values;
}

/// The answer to one question about a statement, without its tag and length.
QByteArray statementInfo(detail::Attachment& attachment, Prepared& statement, char item)
{
    char answer[128] = {};
    Status status;
    attachment.watched([&] {
        return detail::client().isc_dsql_sql_info(status, &statement.handle, 1, &item, sizeof answer, answer);
    });
    attachment.check(status);
    return answer[0] == item ? QByteArray(answer + 3, detail::client().isc_vax_integer(answer + 1, 2))
                             : QByteArray();
}

} // namespace

/// One column of the fetched row.
struct Statement::Cell {
    const XSQLVAR& variable;

    bool isNull() const { return *variable.sqlind < 0; }
    short type() const { return static_cast<short>(variable.sqltype & ~kNullable); }

    template <class T>
    T as() const
    {
        T value;
        std::memcpy(&value, variable.sqldata, sizeof value);
        return value;
    }

    std::optional<qint64> wholeNumber() const
    {
        switch (type()) {
        case SQL_SHORT:
            return as<qint16>();
        case SQL_LONG:
            return as<qint32>();
        case SQL_INT64:
            return as<qint64>();
        default:
            return std::nullopt;
        }
    }

    [[noreturn]] void wrongType() const
    {
        throw LogicException("Statement::Get",
                             "Incompatible type of column " +
                                 QString::fromLatin1(variable.aliasname, variable.aliasname_length) + '.');
    }
};

Statement::Statement(Transaction transaction) : m_transaction(std::move(transaction)) {}

Statement::Statement(Statement&&) noexcept = default;

Statement::~Statement()
{
    close();
}

void Statement::close()
{
    if (!m_prepared)
        return;
    closeCursor();
    m_transaction.database().attachment().keepPrepared(std::move(m_prepared));
}

void Statement::closeCursor()
{
    if (m_cursorRun == m_transaction.state().run) {
        Status ignored; // a broken connection shows at the next call
        if (!detail::processEnding())
            detail::client().isc_dsql_free_statement(ignored, &m_prepared->handle, DSQL_close);
    }
    m_cursorRun.reset();
    m_hasRow = false;
}

void Statement::prepare(const QString& sql)
{
    close();
    detail::Attachment& attachment = m_transaction.database().attachment();
    attachment.requireConnected("Statement::Prepare");
    if (!m_transaction.started())
        throw LogicException("Statement::Prepare", "Transaction is not started.");

    m_prepared = attachment.takePrepared(sql);
    if (m_prepared)
        return;
    try {
        compile(sql);
    } catch (...) {
        close();
        throw;
    }
}

void Statement::compile(const QString& sql)
{
    const QByteArray text = detail::toDatabaseText(sql);
    detail::Attachment& attachment = m_transaction.database().attachment();
    m_prepared = std::make_unique<Prepared>();
    Prepared& statement = *m_prepared;
    statement.sql = sql;
    statement.connection = attachment.connection;

    Status status;
    attachment.watched([&] {
        return detail::client().isc_dsql_allocate_statement(status, &attachment.handle, &statement.handle);
    });
    attachment.check(status);
    attachment.watched([&] {
        return detail::client().isc_dsql_prepare(status, &m_transaction.state().handle, &statement.handle, 0,
                                                 text.constData(), SQL_DIALECT_V6, nullptr);
    });
    attachment.check(status);

    const auto describe = [&](auto ask, detail::Descriptor& descriptor) {
        attachment.watched([&] { return ask(status, &statement.handle, SQLDA_VERSION1, descriptor.get()); });
        attachment.check(status);
        if (descriptor.overflows()) {
            descriptor.resize(descriptor.count());
            attachment.watched(
                [&] { return ask(status, &statement.handle, SQLDA_VERSION1, descriptor.get()); });
            attachment.check(status);
        }
        return declaredValues(descriptor);
    };
    statement.parameters = describe(detail::client().isc_dsql_describe_bind, statement.input);
    statement.columns = describe(detail::client().isc_dsql_describe, statement.output);
    for (int i = 0; i < statement.output.count(); ++i) {
        XSQLVAR& variable = statement.output[i];
        statement.columns[i].bytes.resize(variable.sqllen + qsizetype(sizeof(short))); // VARCHAR's length
        variable.sqldata = statement.columns[i].bytes.data();
        variable.sqltype |= kNullable;
    }

    const QByteArray kind = statementInfo(attachment, statement, isc_info_sql_stmt_type);
    statement.kind = detail::client().isc_vax_integer(kind.constData(), static_cast<short>(kind.size()));
}

Prepared& Statement::prepared(const char* context) const
{
    if (!m_prepared || m_prepared->connection != m_transaction.database().attachment().connection)
        throw LogicException(context, "No statement has been prepared.");
    return *m_prepared;
}

void Statement::execute()
{
    Prepared& statement = prepared("Statement::Execute");
    if (!std::ranges::all_of(statement.parameters, &Prepared::Value::isSet))
        throw LogicException("Statement::Execute", "All parameters must be specified.");
    closeCursor();

    detail::Attachment& attachment = m_transaction.database().attachment();
    if (statement.kind == isc_info_sql_stmt_ddl)
        attachment.dropPrepared(); // compiled statements keep their tables "in use"

    Status status;
    attachment.watched([&] {
        return detail::client().isc_dsql_execute(
            status, &m_transaction.state().handle, &statement.handle, SQLDA_VERSION1,
            statement.parameters.empty() ? nullptr : statement.input.get());
    });
    attachment.check(status);
    if (statement.kind == isc_info_sql_stmt_select || statement.kind == isc_info_sql_stmt_select_for_upd)
        m_cursorRun = m_transaction.state().run;
}

bool Statement::fetch()
{
    Prepared& statement = prepared("Statement::Fetch");
    if (m_cursorRun != m_transaction.state().run)
        throw LogicException("Statement::Fetch",
                             "No statement has been executed or no result set available.");
    m_hasRow = false;
    Status status;
    detail::Attachment& attachment = m_transaction.database().attachment();
    if (attachment.watched([&] {
            return detail::client().isc_dsql_fetch(status, &statement.handle, SQLDA_VERSION1,
                                                   statement.output.get());
        }) == kEndOfCursor)
        return false;
    attachment.check(status);
    m_hasRow = true;
    return true;
}

int Statement::affectedRows()
{
    const QByteArray counts = statementInfo(m_transaction.database().attachment(),
                                            prepared("Statement::AffectedRows"), isc_info_sql_records);
    int rows = 0;
    for (const char* item = counts.constBegin(); item < counts.constEnd() && *item != isc_info_end;) {
        const auto length = static_cast<short>(detail::client().isc_vax_integer(item + 1, 2));
        if (*item != isc_info_req_select_count)
            rows += detail::client().isc_vax_integer(item + 3, length);
        item += 3 + length;
    }
    return rows;
}

int Statement::parameterIndex(int index) const
{
    const Prepared& statement = prepared("Statement::Set");
    if (statement.parameters.empty())
        throw LogicException("Statement::Set", "The statement does not take parameters.");
    if (index < 1 || index > std::ssize(statement.parameters))
        throw LogicException("Statement::Set", "Variable index out of range.");
    return index - 1;
}

// Values travel in their own type; the server converts them to the parameter's.
void Statement::bind(int index, short type, QByteArrayView bytes)
{
    const int i = parameterIndex(index);
    Prepared::Value& value = m_prepared->parameters[i];
    value.bytes = bytes.toByteArray();
    value.nullFlag = 0;
    value.isSet = true;

    XSQLVAR& variable = m_prepared->input[i];
    const bool asDeclared = type == value.declaredType || (isText(type) && isText(value.declaredType));
    variable.sqltype = static_cast<short>(type | kNullable);
    variable.sqlsubtype = asDeclared ? value.declaredSubtype : short{0};
    variable.sqlscale = 0;
    variable.sqllen = static_cast<short>(bytes.size());
    variable.sqldata = value.bytes.data();
}

void Statement::setNull(int index)
{
    bind(index, SQL_TEXT, QByteArrayView(" ", 1));
    m_prepared->parameters[index - 1].nullFlag = -1;
}

void Statement::setInteger(int index, qint64 value)
{
    bind(index, SQL_INT64, bytesOf(value));
}

void Statement::set(int index, double value)
{
    if (!std::isfinite(value))
        throw ValueException("Недопустимое числовое значение.", "Проверьте введенные числа.");
    bind(index, SQL_DOUBLE, bytesOf(value));
}

void Statement::set(int index, const QString& text, NullIf nullIf, Names names)
{
    if (nullIf == NullIf::Empty && text.isEmpty())
        return setNull(index);
    const int i = parameterIndex(index);
    const Prepared::Value& declared = m_prepared->parameters[i];
    const int limit = isText(declared.declaredType) ? declared.declaredLength : kMaxTextLength;
    const QByteArray bytes = detail::toDatabaseText(names == Names::Scrambled ? ScrambleName(text) : text);
    if (bytes.size() > limit)
        throw TextTooLong(text, limit);
    bind(index, SQL_TEXT, bytes);
}

void Statement::set(int index, QDate date)
{
    IsEmptyDate(date) ? setNull(index) : bind(index, SQL_TYPE_DATE, bytesOf(toServer(date)));
}

void Statement::set(int index, QTime time)
{
    IsEmptyTime(time) ? setNull(index) : bind(index, SQL_TYPE_TIME, bytesOf(toServer(time)));
}

void Statement::set(int index, const Timestamp& stamp)
{
    if (IsEmptyTimestamp(stamp))
        return setNull(index);
    const QDate date = IsEmptyDate(stamp.date) ? QDate(1, 1, 1) : stamp.date;
    bind(index, SQL_TIMESTAMP, bytesOf(ISC_TIMESTAMP{toServer(date), toServer(stamp.time)}));
}

void Statement::set(int index, const Blob& blob)
{
    bind(index, SQL_BLOB, bytesOf(blob.m_id));
}

Statement::Cell Statement::cell(int column) const
{
    if (!m_hasRow)
        throw LogicException("Statement::Get", "The row is not initialized.");
    if (column < 1 || column > m_prepared->output.count())
        throw LogicException("Statement::Get", "Variable index out of range.");
    return {m_prepared->output[column - 1]};
}

int Statement::columnCount() const
{
    return prepared("Statement::Columns").output.count();
}

bool Statement::isNull(int column) const
{
    return cell(column).isNull();
}

qint64 Statement::integer(int column) const
{
    const Cell value = cell(column);
    if (value.isNull())
        return 0;
    if (const auto whole = value.wholeNumber(); whole && value.variable.sqlscale == 0)
        return *whole;
    value.wrongType();
}

double Statement::number(int column) const
{
    const Cell value = cell(column);
    if (value.isNull())
        return 0;
    if (value.type() == SQL_DOUBLE)
        return value.as<double>();
    if (value.type() == SQL_FLOAT)
        return value.as<float>();
    if (const auto whole = value.wholeNumber())
        return static_cast<double>(*whole) / std::pow(10.0, -value.variable.sqlscale);
    value.wrongType();
}

QString Statement::text(int column, Names names) const
{
    const Cell value = cell(column);
    if (value.isNull())
        return {};
    if (!isText(value.type()))
        value.wrongType();
    const char* data = value.variable.sqldata;
    QString text =
        cp1251::decode(value.type() == SQL_VARYING ? QByteArrayView(data + sizeof(short), value.as<quint16>())
                                                   : QByteArrayView(data, value.variable.sqllen));
    if (names == Names::Scrambled)
        text = UnscrambleName(std::move(text));
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

Timestamp Statement::timestamp(int column) const
{
    const Cell value = cell(column);
    if (value.isNull())
        return {};
    switch (value.type()) {
    case SQL_TYPE_DATE:
        return {dateFromServer(value.as<ISC_DATE>()), {}};
    case SQL_TYPE_TIME:
        return {{}, timeFromServer(value.as<ISC_TIME>())};
    case SQL_TIMESTAMP: {
        const auto stamp = value.as<ISC_TIMESTAMP>();
        return {dateFromServer(stamp.timestamp_date), timeFromServer(stamp.timestamp_time)};
    }
    default:
        value.wrongType();
    }
}

std::optional<Blob> Statement::blob(int column) const
{
    const Cell value = cell(column);
    if (value.isNull() || value.type() != SQL_BLOB)
        return std::nullopt;
    return Blob(m_transaction, value.as<quint64>());
}

} // namespace fb
