/*
 * Helpers that return a changed copy of a text, working character by character. Both case
 * functions go through withCase, which keeps the length and lets through only letters that
 * Windows-1251 can hold, and capitalized builds on ToUpper.
 */
#include "common/text.h"

#include "platform/code_page.h"

namespace {

QString withCase(QString text, QChar (*change)(QChar))
{
    for (QChar& character : text) {
        // The micro sign shows why: its capital is a Greek letter outside Windows-1251, so the
        // sign itself stays.
        if (const QChar changed = change(character); cp1251::encode(changed))
            character = changed;
    }
    return text;
}

} // namespace

QString ReplaceAll(QString text, const QString& searched, const QString& replacement)
{
    if (searched.isEmpty())
        return text;
    if (replacement.contains(searched)) // would never end
        return text.replace(searched, replacement);
    // The search restarts at the beginning because a replacement can form a new match with the
    // text before it: four quotes go to three, two, then one.
    for (qsizetype at = text.indexOf(searched); at >= 0; at = text.indexOf(searched))
        text.replace(at, searched.size(), replacement);
    return text;
}

QString RemoveChars(QString text, QStringView characters)
{
    return text.removeIf([&](QChar character) { return characters.contains(character); });
}

QString TrimLeft(const QString& text, QChar character)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == character)
        ++first;
    return text.mid(first);
}

QString TrimRight(const QString& text, QChar character)
{
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == character)
        --length;
    return text.left(length);
}

QString Trim(const QString& text, QChar character)
{
    return TrimRight(TrimLeft(text, character), character);
}

QString ToUpper(QString text)
{
    return withCase(std::move(text), [](QChar character) { return character.toUpper(); });
}

QString ToLower(QString text)
{
    return withCase(std::move(text), [](QChar character) { return character.toLower(); });
}

QString capitalized(const QString& text)
{
    return ToUpper(text.left(1)) + text.mid(1);
}

QStringList SplitText(const QString& text, QStringView delimiters)
{
    QStringList fields;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Two delimiters in a row give an empty field: "a;;b;" split at ";" gives "a", "" and "b".
        if (delimiters.contains(text[at])) {
            fields << text.mid(start, at - start);
            start = at + 1;
        }
    }
    // After a final delimiter start equals the size, so no empty last field is added; an empty
    // text gives an empty list.
    if (start < text.size())
        fields << text.mid(start);
    return fields;
}
