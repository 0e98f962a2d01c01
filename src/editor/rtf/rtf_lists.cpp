/*
 * Matches list numbers between the file's tables, the text document's lists and the file written.
 * Reading collects the formats of each list and the list behind each override, from which listOf()
 * makes one definition per override and level. Writing keeps a paragraph's own override number and
 * gives lists without one a free number. paragraphWords() registers these lists as it meets them,
 * so it has to run for every paragraph before tables() writes their entries.
 */
#include "editor/rtf/rtf_lists.h"

#include <algorithm>
#include <limits>

namespace rtf {

namespace {

// The number formats of a list level (its "levelnfc").
constexpr int kDecimalFormat = 0, kUpperRomanFormat = 1, kLowerRomanFormat = 2, kUpperLetterFormat = 3,
              kLowerLetterFormat = 4;
constexpr int kBulletFormat = 23;
constexpr int kNoNumberFormat = 255;
constexpr int kLevels = 9;
constexpr int kHangingIndentTwips = -360; ///< the number stands out to the left of the text
constexpr int kIndentPerLevelTwips = 720;

QByteArray number(const char* word, qint64 value)
{
    return '\\' + QByteArray(word) + QByteArray::number(value);
}

/// A list table entry or override for a list that the file did not have, before the closing brace.
QByteArray withAdded(const QByteArray& carried, const char* opening, const QByteArray& added)
{
    if (carried.isEmpty())
        return '{' + QByteArray(opening) + added + "}\n";
    // The carried group has to end in its closing brace: that last byte is cut off and written
    // again after the additions.
    return carried.chopped(1) + added + "}\n";
}

/// "\lsN" is a signed 16-bit number, "\listidN" a 32-bit one.
constexpr int kHighestOverride = 32767;

/// The number of the `index`th list that the editor adds: above the file's own where there is room, else
/// the lowest that it leaves free.
int freshNumber(const std::set<int>& used, qsizetype index, int highest)
{
    // With 1, 2 and 5 in use, indexes 0 and 1 give 6 and 7. The sum is 64-bit because a file may
    // already use the highest int.
    const qint64 last = used.empty() ? 0 : std::max(0, *used.rbegin());
    if (last + index + 1 <= highest)
        return static_cast<int>(last + index + 1);
    // With 1, 3 and 32767 in use and 32767 the highest, there is no room above, so the search
    // gives 2 for index 0 and 4 for index 1.
    int candidate = 0;
    for (qsizetype found = -1; found < index && candidate < highest;) {
        ++candidate;
        if (!used.contains(candidate))
            ++found;
    }
    return candidate;
}

int levelOf(const QTextListFormat& format)
{
    return format.hasProperty(ListLevel) ? format.intProperty(ListLevel)
                                         : std::clamp(format.indent() - 1, 0, kLevels - 1);
}

/// "{\leveltext …;}{\levelnumbers …;}" of a numbered level: its number between the texts, whose length
/// the first byte gives, each character counting one.
QByteArray levelText(int level, const QString& prefix, const QString& suffix)
{
    const auto escaped = [](const QString& text) {
        QByteArray out;
        for (const QChar c : text) {
            // A bare semicolon would end the level text. The escape takes a signed 16-bit number,
            // so U+F0B7 is written as -3913.
            if (c == u'\\' || c == u'{' || c == u'}' || c == u';' || c.unicode() < 0x20 ||
                c.unicode() >= 0x80)
                out += "\\u" + QByteArray::number(static_cast<qint16>(c.unicode())) + '?';
            else
                out += static_cast<char>(c.unicode());
        }
        return out;
    };
    const auto byte = [](qsizetype value) {
        static constexpr char kDigits[] = "0123456789abcdef";
        return QByteArray("\\'") + kDigits[(value >> 4) & 0xF] + kDigits[value & 0xF];
    };
    // Two texts of 100 characters and the number make 201, which still fits the one length byte.
    constexpr qsizetype kLongest = 100;
    const QString before = prefix.left(kLongest), after = suffix.left(kLongest);
    // For "(" and ")" at level 0 this gives the length 3, the level byte 0 between the texts, and
    // 2 as the number's position.
    return "{\\leveltext" + byte(before.size() + 1 + after.size()) + escaped(before) + byte(level) +
           escaped(after) + ";}{\\levelnumbers" + byte(before.size() + 1) + ";}";
}

} // namespace

QTextListFormat::Style styleOfFormat(int format)
{
    switch (format) {
    case kUpperRomanFormat:
        return QTextListFormat::ListUpperRoman;
    case kLowerRomanFormat:
        return QTextListFormat::ListLowerRoman;
    case kUpperLetterFormat:
        return QTextListFormat::ListUpperAlpha;
    case kLowerLetterFormat:
        return QTextListFormat::ListLowerAlpha;
    case kBulletFormat:
        return QTextListFormat::ListDisc;
    default:
        return QTextListFormat::ListDecimal;
    }
}

void ListReader::tableWord(QByteArrayView name, int value)
{
    if (name == "list") {
        m_lists.push_back(Levels());
    } else if (m_lists.empty()) {
        return;
    } else if (name == "listlevel") {
        // A level that names no format stays 0, decimal. Its place in the list is its level
        // number.
        m_lists.back().formats.push_back(0);
    } else if ((name == "levelnfc" || name == "levelnfcn") && !m_lists.back().formats.isEmpty()) {
        m_lists.back().formats.back() = value;
    } else if (name == "listid") {
        m_lists.back().id = value;
        m_carried.ids.insert(value);
    }
}

void ListReader::overrideWord(QByteArrayView name, int value)
{
    if (name == "listoverride") {
        // Cleared so that an override without a list id does not take the one before it.
        // "\listidN" has to precede "\lsN", which stores the pair.
        m_overrideList = 0;
    } else if (name == "listid") {
        m_overrideList = value;
        m_carried.ids.insert(value);
    } else if (name == "ls") {
        m_overrides[value] = m_overrideList;
        m_carried.overrideNumbers.insert(value);
    }
}

int ListReader::listOf(int override, int level, QList<ListDefinition>& lists)
{
    // The index kept is a position in `lists`, so each call needs the same list, with nothing
    // removed or reordered.
    const auto key = std::make_pair(override, level);
    if (const auto found = m_index.find(key); found != m_index.end())
        return found->second;
    // Bullets stand for an override that the tables lack and for a level beyond those its list
    // defines.
    int format = kBulletFormat;
    const auto id = m_overrides.find(override);
    for (const Levels& list : m_lists) {
        if (id != m_overrides.end() && list.id == id->second && level < list.formats.size())
            format = list.formats[level];
    }
    if (format == kNoNumberFormat)
        return -1;
    const int index = static_cast<int>(lists.size());
    // An override that the tables lack is written as a list of its own.
    lists.push_back({styleOfFormat(format), level, id != m_overrides.end() ? override : 0});
    m_index[key] = index;
    return index;
}

QByteArray ListWriter::paragraphWords(const QTextList& list)
{
    const QTextListFormat format = list.format();
    const int level = levelOf(format);
    int override = format.intProperty(ListOverride);
    if (override <= 0) {
        // The position in m_added decides the number, and tables() derives the same one from it.
        // Lists are known by address, so they have to live until then.
        qsizetype added = m_added.indexOf(&list);
        if (added < 0) {
            added = m_added.size();
            m_added << &list;
        }
        override = freshNumber(m_carried.overrideNumbers, added, kHighestOverride);
    }
    return number("ls", override) + number("ilvl", level);
}

QByteArray ListWriter::tables() const
{
    if (m_carried.table.isEmpty() && m_added.isEmpty())
        return {};
    QByteArray lists;
    QByteArray overrides;
    for (qsizetype i = 0; i < m_added.size(); ++i) {
        const QTextListFormat listFormat = m_added[i]->format();
        const QTextListFormat::Style style = listFormat.style();
        const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                            style == QTextListFormat::ListSquare;
        const int format = bullet                                     ? kBulletFormat
                           : style == QTextListFormat::ListUpperRoman ? kUpperRomanFormat
                           : style == QTextListFormat::ListLowerRoman ? kLowerRomanFormat
                           : style == QTextListFormat::ListUpperAlpha ? kUpperLetterFormat
                           : style == QTextListFormat::ListLowerAlpha ? kLowerLetterFormat
                                                                      : kDecimalFormat;
        const int listLevel = levelOf(listFormat);
        const int start = listFormat.hasProperty(ListStart) ? listFormat.intProperty(ListStart) : 1;
        // Qt shows "N." where a list names no text around its number.
        const QString prefix =
            listFormat.hasProperty(QTextFormat::ListNumberPrefix) ? listFormat.numberPrefix() : QString();
        const QString suffix =
            listFormat.hasProperty(QTextFormat::ListNumberSuffix) ? listFormat.numberSuffix() : QString(".");
        const int id = freshNumber(m_carried.ids, i, std::numeric_limits<int>::max());
        lists += "{\\list" + number("listtemplateid", id);
        // All nine levels get the same format, but the start applies only to the list's own: start
        // 5 at level 2 writes 5 there and 1 elsewhere, and that level's indent is 720 * 3 = 2160
        // twips.
        for (int level = 0; level < kLevels; ++level) {
            lists += "{\\listlevel" + number("levelnfc", format) + number("levelnfcn", format) +
                     "\\leveljc0\\levelfollow0" + number("levelstartat", level == listLevel ? start : 1);
            // A bullet text is one character long and holds no number, hence the empty list of
            // positions.
            lists += bullet ? QByteArray("{\\leveltext\\'01\\'95;}{\\levelnumbers;}")
                            : levelText(level, prefix, suffix);
            lists += number("fi", kHangingIndentTwips) +
                     number("li", qint64{kIndentPerLevelTwips} * (level + 1)) + "}";
        }
        lists += number("listid", id) + "}";
        // The override number must be worked out from the same index and set as in
        // paragraphWords(), or the paragraphs would point to another list.
        overrides += "{\\listoverride" + number("listid", id) + "\\listoverridecount0" +
                     number("ls", freshNumber(m_carried.overrideNumbers, i, kHighestOverride)) + "}";
    }
    return withAdded(m_carried.table, "\\*\\listtable", lists) +
           withAdded(m_carried.overrides, "\\*\\listoverridetable", overrides);
}

} // namespace rtf
