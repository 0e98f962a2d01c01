// Feeds arbitrary bytes to the update-file reader, as a plain file and compressed, and the compressed file
// cut short. A crash, a sanitizer's finding, the two readings of the same text differing, or a cut file read
// without an error is a finding.

#include "admin/update_file.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdlib>

namespace {

/// What every run writes over, in a folder of its own.
QString scratch(const char* name)
{
    static QTemporaryDir folder;
    return folder.filePath(name);
}

void write(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
}

QByteArray gzipped(QByteArrayView bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        std::abort();
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

UpdateScript read(QByteArrayView bytes, int build)
{
    const QString path = scratch("update.udb");
    write(path, bytes);
    UpdateScript script = readUpdateFile(path, build);
    if (script.error != UpdateFileError::None && !script.statements.isEmpty()) {
        qCritical() << "statements of a damaged file";
        std::abort();
    }
    for (const QByteArray& statement : script.statements) {
        if (statement.isEmpty() || statement.contains('\n')) {
            qCritical() << "statement" << statement;
            std::abort();
        }
    }
    return script;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The first byte also chooses the database's build and where the compressed file is cut.
    const int build = size > 0 ? 2100 + data[0] % 16 : 2110;

    const UpdateScript compressed = read(gzipped(text), build);
    if (!text.startsWith("\x1f\x8b")) { // a plain text that opens like a compressed one is read as one
        const UpdateScript plain = read(text, build);
        if (plain.error != compressed.error || plain.statements != compressed.statements) {
            qCritical() << "plain" << int(plain.error) << plain.statements << "compressed"
                        << int(compressed.error) << compressed.statements;
            std::abort();
        }
    }
    const QByteArray whole = gzipped(text);
    const qsizetype cut = 1 + (size > 0 ? data[0] : 0) % std::min<qsizetype>(whole.size() - 10, 64);
    const UpdateScript truncated = read(QByteArrayView(whole).chopped(cut), build);
    if (truncated.error != UpdateFileError::Damaged) {
        qCritical() << "a file cut by" << cut << "bytes was read";
        std::abort();
    }
    return 0;
}
