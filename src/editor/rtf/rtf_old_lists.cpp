#include "editor/rtf/rtf_old_lists.h"

#include <algorithm>
#include <optional>

namespace rtf {

namespace {

/// The number that a label such as "3.", "(c)" or "IV." shows in the list's style, if it shows one.
std::optional<int> labelNumber(const QString& label, QTextListFormat::Style style)
{
    const QString text = label.trimmed();
    switch (style) {
    case QTextListFormat::ListDecimal: {
        const qsizetype first =
            std::ranges::find_if(text, [](QChar c) { return c.isDigit(); }) - text.begin();
        qsizetype last = first;
        while (last < text.size() && text[last].isDigit())
            ++last;
        bool ok = false;
        const int value = text.mid(first, last - first).toInt(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        const auto letter =
            std::ranges::find_if(text, [](QChar c) { return c.isLetter() && c.unicode() < 0x80; });
        if (letter == text.end())
            return std::nullopt;
        return letter->toLower().unicode() - 'a' + 1;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        static const std::pair<QChar, int> kDigits[] = {{'i', 1},   {'v', 5},   {'x', 10},  {'l', 50},
                                                        {'c', 100}, {'d', 500}, {'m', 1000}};
        int value = 0, previous = 0;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const auto digit = std::ranges::find(kDigits, text[i].toLower(), &std::pair<QChar, int>::first);
            if (digit == std::end(kDigits))
                continue;
            value += digit->second < previous ? -digit->second : digit->second;
            previous = std::max(previous, digit->second);
        }
        return value > 0 ? std::optional(value) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

void OldListReader::word(QByteArrayView name, int value)
{
    static const std::pair<QByteArrayView, QTextListFormat::Style> kStyles[] = {
        {"pnlvlblt", QTextListFormat::ListDisc},      {"pndec", QTextListFormat::ListDecimal},
        {"pnucltr", QTextListFormat::ListUpperAlpha}, {"pnlcltr", QTextListFormat::ListLowerAlpha},
        {"pnucrm", QTextListFormat::ListUpperRoman},  {"pnlcrm", QTextListFormat::ListLowerRoman},
    };
    for (const auto& [styleWord, style] : kStyles) {
        if (name == styleWord)
            m_reading.style = style;
    }
    constexpr int kDeepest = 8;
    constexpr int kHighestStart = 32767;
    if (name == "pnlvl")
        m_reading.level = std::clamp(value - 1, 0, kDeepest);
    else if (name == "pnlvlbody" || name == "pnlvlblt")
        m_reading.level = 0;
    else if (name == "pnlvlcont")
        m_reading.continued = true;
    else if (name == "pnstart")
        m_reading.start = std::clamp(value, 0, kHighestStart);
}

void OldListReader::text(bool before, const QString& text)
{
    (before ? m_reading.before : m_reading.after) += text;
}

int OldListReader::paragraphEnds(const OldNumbering* numbering, QList<ListDefinition>& lists)
{
    const QString label = std::exchange(m_label, QString());
    if (!numbering || numbering->continued)
        return -1;
    // A paragraph of a level closes the lists of the levels below it.
    std::erase_if(m_open, [&](const auto& open) { return std::get<1>(open.first) > numbering->level; });
    const bool bullet = numbering->style == QTextListFormat::ListDisc;
    const Key key{numbering->style, numbering->level, bullet ? QString() : numbering->before,
                  bullet ? QString() : numbering->after};
    const std::optional<int> shown = bullet ? std::nullopt : labelNumber(label, numbering->style);
    auto open = m_open.find(key);
    if (open == m_open.end() || (shown && *shown != open->second.next)) {
        ListDefinition list{numbering->style, numbering->level, 0};
        list.start = shown.value_or(numbering->start);
        list.affixed = !bullet;
        list.prefix = numbering->before;
        list.suffix = numbering->after;
        lists.push_back(list);
        open = m_open.insert_or_assign(key, Open{static_cast<int>(lists.size() - 1), list.start}).first;
    }
    ++open->second.next;
    return open->second.list;
}

} // namespace rtf
