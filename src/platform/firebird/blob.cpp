/*
 * Stores and fetches blobs as a series of segments over the transaction's attachment. Each call
 * that waits for the server runs under the attachment's watch, and its status is then checked,
 * which throws on failure. A guard cancels a blob that is still open when an exception leaves the
 * function.
 */
#include "platform/firebird/blob.h"

#include "platform/firebird/client.h"
#include "platform/firebird/client_library.h"

#include <QScopeGuard>

#include <bit>

namespace fb {

using detail::Status;

namespace {

// The segment length passes through a ushort, so this must not exceed 65535.
constexpr qsizetype kSegmentSize = 32000;

void cancelIfOpen(isc_blob_handle& handle)
{
    Status ignored;
    if (handle && !detail::processEnding())
        detail::client().isc_cancel_blob(ignored, &handle);
}

} // namespace

Blob Blob::create(const Transaction& transaction, QByteArrayView bytes)
{
    detail::Attachment& attachment = transaction.database().attachment();
    isc_blob_handle handle = 0;
    // The handle is captured by reference, so the guard sees the value that the create call sets
    // later. A successful close zeroes it, and the guard then does nothing.
    const auto release = qScopeGuard([&] { cancelIfOpen(handle); });
    ISC_QUAD id{};
    Status status;
    attachment.watched([&] {
        return detail::client().isc_create_blob2(status, &attachment.handle, &transaction.state().handle,
                                                 &handle, &id, 0, nullptr);
    });
    attachment.check(status);
    // 70000 bytes go out as segments of 32000, 32000 and 6000; empty input writes none and still
    // creates a blob.
    for (qsizetype offset = 0; offset < bytes.size(); offset += kSegmentSize) {
        const auto length = static_cast<ushort>(std::min(kSegmentSize, bytes.size() - offset));
        attachment.watched(
            [&] { return detail::client().isc_put_segment(status, &handle, length, bytes.data() + offset); });
        attachment.check(status);
    }
    attachment.watched([&] { return detail::client().isc_close_blob(status, &handle); });
    attachment.check(status);
    return {transaction, std::bit_cast<quint64>(id)};
}

QByteArray Blob::readAll() const
{
    detail::Attachment& attachment = m_transaction.database().attachment();
    isc_blob_handle handle = 0;
    const auto release = qScopeGuard([&] { cancelIfOpen(handle); });
    auto id = std::bit_cast<ISC_QUAD>(m_id);
    Status status;
    attachment.watched([&] {
        return detail::client().isc_open_blob2(status, &attachment.handle, &m_transaction.state().handle,
                                               &handle, &id, 0, nullptr);
    });
    attachment.check(status);

    QByteArray bytes;
    QByteArray segment(kSegmentSize, Qt::Uninitialized);
    for (;;) {
        ushort length = 0;
        const ISC_STATUS result = attachment.watched([&] {
            return detail::client().isc_get_segment(status, &handle, &length, kSegmentSize, segment.data());
        });
        if (result == isc_segstr_eof)
            break;
        // A stored segment longer than the buffer arrives in pieces: one of 40000 bytes gives
        // 32000 with this result, then 8000. The status is not clear in that case, so checking it
        // would throw in the middle of a good read.
        if (result != isc_segment) // only says that the stored segment goes on
            attachment.check(status);
        bytes.append(segment.constData(), length);
    }
    attachment.watched([&] { return detail::client().isc_close_blob(status, &handle); });
    attachment.check(status);
    return bytes;
}

} // namespace fb
