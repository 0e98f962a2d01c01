#include "admin/update_file.h"

#include <QFile>
#include <QStringDecoder>

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

/// What one read may take: a longer line is read as several.
constexpr int kLineBuffer = 1000;

struct GzClose {
    void operator()(gzFile file) const { gzclose(file); }
};
using GzFile = std::unique_ptr<gzFile_s, GzClose>;

/// The line up to its last ";", without it; none when it has no ";" after its first byte.
std::optional<QByteArray> statementOf(QByteArrayView line)
{
    const qsizetype end = line.lastIndexOf(';');
    if (end <= 0)
        return std::nullopt;
    return line.first(end).toByteArray();
}

/// Whether the line is UTF-8 with letters beyond ASCII, which Windows-1251 text of Russian words never is: in
/// it a capital's byte is not followed by the bytes that carry on a UTF-8 letter.
bool isUtf8Text(QByteArrayView line)
{
    if (std::all_of(line.begin(), line.end(), [](char byte) { return static_cast<uchar>(byte) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(line);
    return !utf8.hasError();
}

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::optional<int> sectionBuild(QByteArrayView line)
{
    if (!line.startsWith('[') || !line.contains(QByteArrayView("DBBUILD")))
        return std::nullopt;
    QByteArray rest;
    for (const char byte : line) {
        if (!QByteArrayView("[]=DBUIL").contains(byte))
            rest += byte;
    }
    // As the C library reads a number: blanks first, then the digits that follow.
    qsizetype at = 0;
    while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t'))
        ++at;
    qint64 build = 0;
    for (; at < rest.size() && rest[at] >= '0' && rest[at] <= '9' && build < INT_MAX; ++at)
        build = build * 10 + (rest[at] - '0');
    return static_cast<int>(std::min<qint64>(build, INT_MAX));
}

UpdateScript readUpdateFile(const QString& path, int currentBuild)
{
    UpdateScript script;
    const GzFile file(gzopen(QFile::encodeName(path).constData(), "rb"));
    if (!file) {
        script.error = UpdateFileError::Unreadable;
        return script;
    }

    bool active = false; // nothing counts before the first section
    int build = 0;
    char buffer[kLineBuffer];
    for (bool first = true; gzgets(file.get(), buffer, kLineBuffer); first = false) {
        const QByteArrayView line(buffer);
        if ((first && line.startsWith(kByteOrderMark)) || isUtf8Text(line)) {
            script.error = UpdateFileError::Utf8;
            break;
        }
        if (const std::optional<int> header = sectionBuild(line)) {
            build = *header;
            active = build > currentBuild;
        } else if (line.startsWith('[') || !active) {
            continue;
        } else if (std::optional<QByteArray> statement = statementOf(line)) {
            script.statements << std::move(*statement);
            if (script.sections.isEmpty() || script.sections.last().build != build)
                script.sections.append({build, 0});
            ++script.sections.last().count;
        } else {
            script.error = UpdateFileError::Damaged;
            break;
        }
    }
    int code = Z_OK;
    gzerror(file.get(), &code);
    if (code < 0 && script.error == UpdateFileError::None)
        script.error = UpdateFileError::Damaged;
    if (script.error != UpdateFileError::None) {
        script.statements.clear();
        script.sections.clear();
    }
    return script;
}

std::pair<int, qsizetype> UpdateScript::placeOf(qsizetype index) const
{
    for (const UpdateSection& section : sections) {
        if (index < section.count)
            return {section.build, index + 1};
        index -= section.count;
    }
    return {0, 0};
}
