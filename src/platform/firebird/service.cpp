/*
 * Drives the Firebird service manager: shutdown, sweep, backup, restore and user accounts. The
 * constructor attaches and the destructor detaches; in between, a method packs an action and its
 * arguments into a Request, and run() starts it and gathers the output until the server has no
 * more. Restoring and listing users decode that output, while the other actions drop it and only
 * wait for the end. Validation takes another path: mend() opens a database attachment with the
 * stored login and reads counts from it, and repair() repeats that while it still helps.
 */
#include "platform/firebird/service.h"

#include "platform/firebird/client.h"
#include "platform/firebird/client_library.h"
#include "platform/firebird/deadline.h"

#include <QSysInfo>
#include <QtEndian>

#include <span>

namespace fb {

using detail::Status;

// A port is cut off first, so "localhost/3051" counts as local, and so does an empty server. Only
// the machine's own name is compared without regard to case.
bool isThisComputer(const QString& server)
{
    const QString host = server.section('/', 0, 0);
    return host.isEmpty() || host == "localhost" || host == "127.0.0.1" || host == "::1" ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

struct Service::Handle {
    isc_svc_handle value = 0;
};

/// An action with its arguments: texts carry a two-byte length, numbers are four bytes.
class Service::Request {
public:
    // The action must be the first byte of the request; the arguments follow in the order of the
    // chained calls.
    explicit Request(char action) : m_bytes(1, action) {}
    Request(char action, const QString& database) : Request(action) { text(isc_spb_dbname, database); }

    // The length counts UTF-8 bytes, not characters: a two-letter Cyrillic text is sent as the
    // tag, 04 00 and four bytes.
    Request& text(char tag, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        append(tag, static_cast<quint16>(utf8.size()));
        m_bytes += utf8;
        return *this;
    }
    Request& optionalText(char tag, const QString& value)
    {
        return value.isEmpty() ? *this : text(tag, value);
    }
    Request& number(char tag, qint32 value) { return append(tag, value); }
    Request& byte(char tag, quint8 value) { return append(tag, value); }
    /// A tag without a value.
    Request& flag(char tag)
    {
        m_bytes.append(tag);
        return *this;
    }

    const QByteArray& bytes() const { return m_bytes; }

private:
    // The type of the value sets its width on the wire: quint8 gives one byte, quint16 two, qint32
    // four. A number of 30 becomes the tag and 1E 00 00 00, whatever the byte order of this
    // machine.
    template <class T>
    Request& append(char tag, T value)
    {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        m_bytes.append(tag).append(bytes, sizeof bytes);
        return *this;
    }

    QByteArray m_bytes;
};

// Only the server part of the login is used for the address, so an empty one gives
// "localhost:service_mgr". The databases are named later, by each action.
Service::Service(const Login& login) : m_handle(std::make_unique<Handle>()), m_login(login)
{
    detail::AttachBlock block{isc_spb_version, isc_spb_current_version};
    block.add(isc_spb_utf8_filename, {});
    block.add(isc_spb_user_name, login.user.toUtf8());
    block.add(isc_spb_password, login.password.toUtf8());
    Status status;
    const detail::ProgramSignals kept;
    detail::noteCall();
    detail::client().isc_service_attach(status, 0, (login.host() + ":service_mgr").toUtf8().constData(),
                                        &m_handle->value, static_cast<ushort>(block.bytes().size()),
                                        block.bytes().constData());
    // If this throws, the object was never completed and its destructor does not run, so no detach
    // is tried on a handle that was not opened.
    status.throwIfFailed();
}

Service::~Service()
{
    // A destructor must not throw, so a failed detach goes unreported.
    Status ignored;
    if (!detail::processEnding())
        detail::client().isc_service_detach(ignored, &m_handle->value);
}

QByteArray Service::run(const Request& request, char outputItem)
{
    Status status;
    detail::noteCall();
    detail::client().isc_service_start(status, &m_handle->value, nullptr,
                                       static_cast<ushort>(request.bytes().size()),
                                       request.bytes().constData());
    status.throwIfFailed();

    QByteArray output;
    QByteArray answer(32000, '\0');
    for (;;) {
        detail::noteCall();
        detail::client().isc_service_query(status, &m_handle->value, nullptr, 0, nullptr, 1, &outputItem,
                                           static_cast<ushort>(answer.size()), answer.data());
        status.throwIfFailed();
        // An answer is the item, a two-byte length and the data from offset 3. Output larger than
        // the buffer comes in pieces, one per query, and a length of zero or another item ends the
        // loop.
        const int length = answer[0] == outputItem ? qFromLittleEndian<quint16>(answer.constData() + 1) : 0;
        if (length == 0)
            return output;
        output.append(answer.constData() + 3, length);
    }
}

void Service::run(const Request& request)
{
    // Reading to the end of the output is what makes the call wait until the action has finished;
    // the text itself is dropped.
    run(request, isc_info_svc_to_eof);
}

void Service::shutdown(const QString& database, int timeoutSeconds)
{
    run(Request(isc_action_svc_properties, database).number(isc_spb_prp_shutdown_db, timeoutSeconds));
}

void Service::restart(const QString& database)
{
    run(Request(isc_action_svc_properties, database).number(isc_spb_options, isc_spb_prp_db_online));
}

namespace {

struct ValidationItem {
    char item;
    const char* kind;
};

/// Room for the sixteen counts of a validation, each an item, a two-byte length and a number of up to eight bytes.
constexpr qsizetype kValidationAnswerBytes = 1024;

// The database's answers to a validation, as the server counts them.
constexpr ValidationItem kErrorItems[] = {
    {isc_info_page_errors, "страницы Базы данных"}, {isc_info_record_errors, "записи"},
    {isc_info_bpage_errors, "страницы полей BLOB"}, {isc_info_dpage_errors, "страницы данных"},
    {isc_info_ipage_errors, "страницы индексов"},   {isc_info_ppage_errors, "страницы указателей"},
    {isc_info_tpage_errors, "страницы транзакций"}, {fb_info_pip_errors, "страницы учета свободного места"},
};
constexpr ValidationItem kWarningItems[] = {
    {fb_info_page_warns, "страницы Базы данных"}, {fb_info_record_warns, "записи"},
    {fb_info_bpage_warns, "страницы полей BLOB"}, {fb_info_dpage_warns, "страницы данных"},
    {fb_info_ipage_warns, "страницы индексов"},   {fb_info_ppage_warns, "страницы указателей"},
    {fb_info_tpage_warns, "страницы транзакций"}, {fb_info_pip_warns, "страницы учета свободного места"},
};

/// The counts of one list in the answer: each an item, a two-byte length and a number.
QList<Validation::Count> countsOf(const QByteArray& answer, std::span<const ValidationItem> items)
{
    // An item with length 4 and value 3 takes 3 + 4 = 7 bytes and yields a count of 3. Items of
    // the other list are stepped over by their length, so both lists can be read from one answer.
    // Zero counts are left out: an empty result means that nothing was found.
    QList<Validation::Count> counts;
    for (qsizetype at = 0; at + 3 <= answer.size() && answer[at] != isc_info_end;) {
        const char item = answer[at];
        const int length = qFromLittleEndian<quint16>(answer.constData() + at + 1);
        const int number = static_cast<int>(
            detail::client().isc_vax_integer(answer.constData() + at + 3, static_cast<short>(length)));
        at += 3 + length;
        for (const ValidationItem& known : items) {
            if (known.item == item && number > 0)
                counts.append({known.kind, number});
        }
    }
    return counts;
}

} // namespace

/// The service manager's repair reports only that it found something, not whether it was damage or what a
/// crash leaves behind: the validation runs in an attachment of its own, which then gives the counts.
Validation Service::mend(const QString& database)
{
    detail::AttachBlock block{isc_dpb_version1};
    block.add(isc_dpb_utf8_filename, {});
    block.add(isc_dpb_user_name, m_login.user.toUtf8());
    block.add(isc_dpb_password, m_login.password.toUtf8());
    // With this tag the attach itself runs the validation and the repair, so the counts are asked
    // for afterwards on the same handle.
    block.addNumber(isc_dpb_verify, isc_dpb_pages | isc_dpb_records | isc_dpb_repair | isc_dpb_ignore);
    block.addNumber(isc_dpb_delete_shadow, 0);
    Status status;
    isc_db_handle handle = 0;
    {
        const detail::ProgramSignals kept;
        detail::noteCall();
        detail::client().isc_attach_database(
            status, 0, (m_login.host() + ':' + database).toUtf8().constData(), &handle,
            static_cast<short>(block.bytes().size()), block.bytes().constData());
    }
    status.throwIfFailed();

    QByteArray items;
    for (const std::span<const ValidationItem> list :
         {std::span<const ValidationItem>(kErrorItems), std::span<const ValidationItem>(kWarningItems)}) {
        for (const ValidationItem& known : list)
            items.append(known.item);
    }
    items.append(char(isc_info_end));
    QByteArray answer(kValidationAnswerBytes, '\0');
    detail::client().isc_database_info(status, &handle, static_cast<short>(items.size()), items.constData(),
                                       static_cast<short>(answer.size()), answer.data());
    // The detach reports into a status of its own, so the outcome of the query survives it and is
    // thrown only once the attachment is closed.
    Status ignored;
    detail::client().isc_detach_database(ignored, &handle);
    status.throwIfFailed();
    return {countsOf(answer, kErrorItems), countsOf(answer, kWarningItems), {}};
}

/// A pass mends only what its walk reaches: where it sets right a table's pointer page that a crash left
/// behind its data pages, the pages that the crash took beyond them are found, and freed, by the next pass.
Validation Service::repair(const QString& database)
{
    constexpr int kMostPasses = 4;
    Validation found = mend(database);
    Validation last = found;
    // Passes go on only while the latest one found warnings and no errors. With 5 warnings, then
    // 2, then none, the third pass is the last and nothing is unmended. With 5, then 2, then the
    // same 2, the repair no longer gains ground and those 2 are recorded as unmended.
    for (int pass = 2; pass <= kMostPasses && last.errors.isEmpty() && !last.warnings.isEmpty(); ++pass) {
        Validation next = mend(database);
        if (next.errors.isEmpty() && next.warnings == last.warnings) {
            found.unmended = next.warnings;
            break;
        }
        last = std::move(next);
    }
    // The result keeps the first pass's warnings, since later passes see a database already partly
    // mended. Errors that first show in a later pass are still carried over.
    if (found.errors.isEmpty())
        found.errors = last.errors;
    return found;
}

void Service::sweep(const QString& database)
{
    run(Request(isc_action_svc_repair, database).number(isc_spb_options, isc_spb_rpr_sweep_db));
}

void Service::setForcedWrites(const QString& database, bool forced)
{
    // The write mode is a one-byte argument, unlike the four-byte options of the other actions.
    run(Request(isc_action_svc_properties, database)
            .byte(isc_spb_prp_write_mode, forced ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async));
}

void Service::backup(const QString& database, const QString& backupFile)
{
    // The server opens both paths, so the backup file is written on its machine, not on the
    // client's.
    run(Request(isc_action_svc_backup, database)
            .text(isc_spb_bkp_file, backupFile)
            .number(isc_spb_options, isc_spb_bkp_no_garbage_collect));
}

QStringList Service::restore(const QString& backupFile, const QString& database)
{
    // The create option makes the restore fail when the database already exists, rather than
    // replace it. The verbose flag asks for the progress lines that are returned.
    const QByteArray report = run(Request(isc_action_svc_restore, database)
                                      .text(isc_spb_bkp_file, backupFile)
                                      .number(isc_spb_options, isc_spb_res_create)
                                      .flag(isc_spb_verbose),
                                  isc_info_svc_to_eof);
    QStringList lines;
    for (const QByteArray& line : report.split('\n')) {
        if (const QString text = detail::fromServerText(line.trimmed()); !text.isEmpty())
            lines << text;
    }
    return lines;
}

QList<User> Service::users()
{
    const QByteArray items = run(Request(isc_action_svc_display_user), isc_info_svc_get_users);
    QList<User> users;
    for (qsizetype at = 0; at + 3 <= items.size();) {
        const char tag = items[at++];
        // These values are bare four-byte numbers without a length. Reading one as a text would
        // take its first bytes for a length and put the walk out of step.
        if (tag == isc_spb_sec_userid || tag == isc_spb_sec_groupid || tag == isc_spb_sec_admin) {
            at += sizeof(qint32);
            continue;
        }
        const int length = qFromLittleEndian<quint16>(items.constData() + at);
        const QString value = detail::fromServerText(items.mid(at + 2, length));
        at += 2 + length;

        // A user name opens a new entry and the fields after it fill the last one, so a field that
        // comes before any name has no owner and is passed over.
        if (tag == isc_spb_sec_username)
            users.append({.name = value});
        else if (users.isEmpty())
            continue;
        else if (tag == isc_spb_sec_firstname)
            users.last().firstName = value;
        else if (tag == isc_spb_sec_middlename)
            users.last().middleName = value;
        else if (tag == isc_spb_sec_lastname)
            users.last().lastName = value;
    }
    return users;
}

// An empty optional field is not sent at all, so a modification leaves it as the server has it: a
// user with an empty password here keeps the old one.
void Service::writeUser(char action, const User& user)
{
    run(Request(action)
            .text(isc_spb_sec_username, user.name)
            .optionalText(isc_spb_sec_password, user.password)
            .optionalText(isc_spb_sec_firstname, user.firstName)
            .optionalText(isc_spb_sec_middlename, user.middleName)
            .optionalText(isc_spb_sec_lastname, user.lastName));
}

void Service::addUser(const User& user)
{
    writeUser(isc_action_svc_add_user, user);
}

void Service::modifyUser(const User& user)
{
    writeUser(isc_action_svc_modify_user, user);
}

void Service::removeUser(const QString& name)
{
    // With only the name set, the optional fields add nothing and the request carries the name
    // alone.
    writeUser(isc_action_svc_delete_user, {.name = name});
}

} // namespace fb
