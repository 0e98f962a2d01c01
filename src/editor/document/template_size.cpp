/*
 * Decides from the raw bytes of an RTF file whether the editor can take it, without building a
 * document from them. The file's length is tested first, so the paragraph count, which walks
 * through the bytes, never runs on more than 256 MB. The outcome is a ready message for the user,
 * or nothing when both limits are kept.
 */
#include "editor/document/template_size.h"

#include <QLocale>

namespace editor {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whole megabytes, rounded down: 300,000,000 bytes give 286.
QString megabytes(qint64 bytes)
{
    return QLocale(QLocale::Russian).toString(bytes / (1024 * 1024)) + " МБ";
}

} // namespace

qint64 countParagraphs(QByteArrayView rtf)
{
    qint64 count = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] != '\\')
            continue;
        qsizetype end = i + 1;
        while (end < rtf.size() && isLetter(rtf[end]))
            ++end;
        if (end == i + 1) {
            // In "\\par" the second backslash is passed over here, so the "par" after it counts as
            // text.
            ++i; // an escaped character
            continue;
        }
        const QByteArrayView word = rtf.sliced(i + 1, end - i - 1);
        qsizetype numberEnd = end + (end < rtf.size() && rtf[end] == '-' ? 1 : 0);
        while (numberEnd < rtf.size() && isDigit(rtf[numberEnd]))
            ++numberEnd;
        // The word is compared whole, so "\pard" and "\cellx" do not count.
        if (word == "par" || word == "cell" || word == "row") {
            ++count;
        } else if (word == "bin") {
            // Binary data, which may hold backslashes of no meaning.
            const qint64 length = rtf.sliced(end, numberEnd - end).toLongLong();
            numberEnd += (numberEnd < rtf.size() && rtf[numberEnd] == ' ' ? 1 : 0) + std::max<qint64>(length, 0);
        }
        // The loop's own step then lands just past the word, its number and its data: for "\bin3
        // abc" at 0, numberEnd is 9 and the next byte read is the one at 9.
        i = numberEnd - 1;
    }
    return count;
}

std::optional<Message> tooLargeToOpen(QByteArrayView rtf)
{
    const QLocale russian(QLocale::Russian);
    if (rtf.size() > kLargestTemplateBytes) {
        return Message{"Файл слишком велик для Редактора отчетов.",
                       QString("Размер файла %1, а Редактор отчетов открывает файлы не больше %2.")
                           .arg(megabytes(rtf.size()), megabytes(kLargestTemplateBytes)),
                       MessageButtons::Ok, MessageIcon::Error};
    }
    if (const qint64 paragraphs = countParagraphs(rtf); paragraphs > kMostTemplateParagraphs) {
        return Message{"Файл слишком велик для Редактора отчетов.",
                       QString("В файле %1 абзацев и ячеек таблиц, а Редактор отчетов открывает файлы, в "
                               "которых их не больше %2.")
                           .arg(russian.toString(paragraphs), russian.toString(kMostTemplateParagraphs)),
                       MessageButtons::Ok, MessageIcon::Error};
    }
    return std::nullopt;
}

} // namespace editor
