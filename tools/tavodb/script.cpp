/*
 * Turns a script into single statements and runs them in order within one transaction at a time.
 * The text is cut at semicolons, inserts of several rows are cut again at commas, and calls that
 * name a file become blob parameters filled from the script's folder. Errors leave as exceptions,
 * so nothing after the failing statement runs, but structure already committed stays until the
 * caller drops the database.
 */
#include "tavodb/script.h"

#include "platform/code_page.h"
#include "platform/firebird/statement.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

constexpr auto kIgnoreCase = QRegularExpression::CaseInsensitiveOption;
constexpr int kJpegQuality = 88;

/// Splits at the separator outside quotes and parentheses, dropping comments and empty pieces.
QStringList splitOutside(const QString& text, QChar separator)
{
    QStringList pieces{QString()};
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        // Inside quotes only the same quote character ends the text. A doubled quote, as in
        // 'it''s', closes and reopens at once, so it passes through unchanged.
        if (!quote.isNull()) {
            if (character == quote)
                quote = QChar();
        } else if (character == '\'' || character == '"') {
            quote = character;
        } else if (QStringView(text).mid(i).startsWith(u"--")) {
            // Stops before the line break, which is then copied as ordinary text and keeps the
            // words on both sides apart.
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
            continue;
        } else if (character == separator && depth == 0) {
            pieces << QString();
            continue;
        } else {
            depth += (character == '(') - (character == ')');
        }
        pieces.last() += character;
    }
    // Trimming also lets the patterns anchored with ^ in splitScript and runScript match a
    // statement that followed a line break.
    for (QString& piece : pieces)
        piece = piece.trimmed();
    pieces.removeAll(QString());
    return pieces;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Exception("Cannot read " + path);
    return file.readAll();
}

/// A UTF-8 RTF file as it is stored: Windows-1251, every character beyond ASCII as "\'xx".
QByteArray storedRtf(const QString& path)
{
    const QString text = QString::fromUtf8(readFile(path));
    QByteArray rtf;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character.unicode() < 0x80) {
            rtf += char(character.unicode());
            continue;
        }
        const std::optional<char> byte = cp1251::encode(character);
        if (!byte) {
            const auto line = QStringView(text).left(i).count('\n') + 1;
            throw fb::Exception(QString("%1, line %2: Windows-1251 has no \"%3\"")
                                    .arg(path)
                                    .arg(line)
                                    .arg(cp1251::firstUnsupported(QStringView(text).mid(i))));
        }
        // For example, U+042F is byte 0xDF and becomes \'df. Without the cast to uchar, a signed
        // char would give a negative number here.
        rtf += "\\'" + QByteArray::number(uchar(*byte), 16).rightJustified(2, '0');
    }
    return rtf;
}

QByteArray render(const QString& path, const QByteArray& format)
{
    QSvgRenderer drawing(readFile(path));
    if (!drawing.isValid())
        throw fb::Exception("Cannot draw " + path);
    QImage image(drawing.defaultSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels and RGB32 has no transparency, so whatever the drawing
    // leaves bare needs a colour.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    QBuffer buffer;
    image.save(&buffer, format, format == "jpeg" ? kJpegQuality : -1);
    return buffer.data();
}

void runStatement(const fb::Transaction& transaction, QString sql, const QDir& folder)
{
    static const QRegularExpression blobFunction(R"(\b(file|rtf|png|jpeg)\('([^']+)'\))");
    QList<QByteArray> blobs;
    for (const auto& call : blobFunction.globalMatch(sql)) {
        const QString function = call.captured(1);
        const QString path = folder.filePath(call.captured(2));
        if (function == "file")
            blobs << readFile(path);
        else if (function == "rtf")
            blobs << storedRtf(path);
        else
            blobs << render(path, function.toLatin1());
    }

    fb::Statement statement(transaction);
    // Blobs were collected in order of appearance, so the first call becomes the first "?" and
    // takes blobs[0] as parameter 1. The replacement changes sql, so it must follow the search.
    statement.prepare(sql.replace(blobFunction, "?"));
    for (int i = 0; i < blobs.size(); ++i)
        statement.set(i + 1, fb::Blob::create(transaction, blobs[i]));
    statement.execute();
}

} // namespace

QStringList splitScript(const QString& script)
{
    static const QRegularExpression insertHead(R"(^insert\s+into\s+\w+\s*\([^)]*\)\s*values\s*)",
                                               kIgnoreCase);
    QStringList statements;
    for (const QString& statement : splitOutside(script, ';')) {
        const QString head = insertHead.match(statement).captured();
        if (head.isEmpty()) {
            statements << statement;
            continue;
        }
        // "insert into t (a, b) values (1, 2), (3, 4)" gives two statements with the same head,
        // ending in (1, 2) and (3, 4); commas within parentheses do not split. An insert without a
        // column list does not match and stays whole.
        for (const QString& values : splitOutside(statement.mid(head.size()), ','))
            statements << head + values;
    }
    return statements;
}

void runScript(const fb::Database& database, const QString& path)
{
    static const QRegularExpression changesStructure(R"(^(create|alter|drop|recreate)\b)", kIgnoreCase);
    fb::Transaction transaction(database, fb::Access::Write, fb::OnLock::Wait);
    transaction.start();
    for (const QString& sql : splitScript(QString::fromUtf8(readFile(path)))) {
        try {
            runStatement(transaction, sql, QFileInfo(path).dir());
            // Firebird carries out structural changes at commit, so later statements can use a new
            // table only after this. Rows inserted since the previous commit are committed along
            // with it.
            if (changesStructure.match(sql).hasMatch()) {
                transaction.commit();
                transaction.start();
            }
        } catch (const fb::Exception& error) {
            // Rethrown as a plain fb::Exception, which reportFailure prints in full, with the
            // script and statement. For an insert of several rows, that is just the failing row's.
            throw fb::Exception(error.message() + "\nin " + path + ":\n" + sql);
        }
    }
    transaction.commit();
}

void refreshIndexStatistics(const fb::Database& database)
{
    fb::Transaction transaction(database, fb::Access::Write, fb::OnLock::Wait);
    transaction.start();
    fb::Statement indexes(transaction);
    indexes.run("select RDB$INDEX_NAME from RDB$INDICES where RDB$SYSTEM_FLAG = 0");
    // The cursor stays open while a second statement in the same transaction updates each index
    // that is not the system's.
    while (indexes.fetch())
        indexes.sibling().run("set statistics index " + indexes.text(1));
    transaction.commit();
}
