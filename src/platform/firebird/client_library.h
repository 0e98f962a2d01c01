#pragma once

// The entry points of the database client library. It is loaded at the first call, not with the program,
// so that a window can be shown before the library has been read. Nothing outside the folder includes this.

#include <ibase.h>
#include <signal.h>

#define TAVO_CLIENT_ENTRY_POINTS(X)                                                                          \
    X(fb_cancel_operation)                                                                                   \
    X(fb_interpret)                                                                                          \
    X(isc_attach_database)                                                                                   \
    X(isc_cancel_blob)                                                                                       \
    X(isc_close_blob)                                                                                        \
    X(isc_commit_retaining)                                                                                  \
    X(isc_commit_transaction)                                                                                \
    X(isc_create_blob2)                                                                                      \
    X(isc_create_database)                                                                                   \
    X(isc_database_info)                                                                                     \
    X(isc_detach_database)                                                                                   \
    X(isc_drop_database)                                                                                     \
    X(isc_dsql_allocate_statement)                                                                           \
    X(isc_dsql_describe)                                                                                     \
    X(isc_dsql_describe_bind)                                                                                \
    X(isc_dsql_execute)                                                                                      \
    X(isc_dsql_fetch)                                                                                        \
    X(isc_dsql_free_statement)                                                                               \
    X(isc_dsql_prepare)                                                                                      \
    X(isc_dsql_sql_info)                                                                                     \
    X(isc_get_segment)                                                                                       \
    X(isc_open_blob2)                                                                                        \
    X(isc_put_segment)                                                                                       \
    X(isc_rollback_transaction)                                                                              \
    X(isc_service_attach)                                                                                    \
    X(isc_service_detach)                                                                                    \
    X(isc_service_query)                                                                                     \
    X(isc_service_start)                                                                                     \
    X(isc_start_transaction)                                                                                 \
    X(isc_vax_integer)

namespace fb::detail {

struct ClientLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): a declared name takes no parentheses
#define TAVO_CLIENT_DECLARE(name) decltype(&::name) name = nullptr;
    TAVO_CLIENT_ENTRY_POINTS(TAVO_CLIENT_DECLARE)
#undef TAVO_CLIENT_DECLARE
};

/// Loads the library at the first call; throws `LogicException` when it cannot be loaded.
const ClientLibrary& client();

/// Whether the process has begun to end. The library shuts itself down in exit() before the program's own
/// statics are destroyed (Qt calls exit() when the X server goes away, with connections still open), so a
/// handle left then is not given back: the server rolls back and closes what a gone process held.
bool processEnding();

/// Held around an attachment. At its first one the library sets handlers of SIGINT and SIGTERM of its own,
/// which shut the library down and leave the program running without its connections; the program keeps what
/// it had, so that such a signal ends it as before.
class ProgramSignals {
public:
    ProgramSignals();
    ~ProgramSignals();
    ProgramSignals(const ProgramSignals&) = delete;
    ProgramSignals& operator=(const ProgramSignals&) = delete;

private:
    struct sigaction m_interrupt {};
    struct sigaction m_terminate {};
};

} // namespace fb::detail
