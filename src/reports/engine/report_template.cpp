/*
 * Turns an RTF template into a finished report in two passes over its bytes, with values taken
 * from a ReportSource that must outlive the ReportTemplate. The first pass settles the conditional
 * blocks in place; the second copies the text to a new buffer and puts values where the markers
 * stood. In this order a value is not searched for tags, and markers in a removed block ask the
 * source for nothing. A table row that holds a table field goes through ExpandTableRow, which
 * repeats it over the records or hands it to appendPhotoRows.
 */
#include "reports/engine/report_template.h"

#include "common/messages.h"
#include "common/numbers.h"
#include "reports/engine/rtf_scan.h"
#include "reports/engine/rtf_text.h"

namespace {

bool isDigit(char c)
{
    // A plain range test, because a Cyrillic letter of Windows-1251 can be a negative char, for
    // which std::isdigit is undefined.
    return c >= '0' && c <= '9';
}

/// More digits than any field number has cannot be one.
constexpr qsizetype kMaxFieldDigits = 6;

using Marker = FieldMarker;

/// "[" digits "]" at the position; anything else is text.
std::optional<Marker> readMarker(QByteArrayView text, qsizetype position)
{
    qsizetype i = position + 1;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    // For "[290]" at position 10 the loop stops at 14 with three digits, which gives a marker from
    // 10 to 15. The limit on digits also keeps the number within an int.
    const qsizetype digits = i - position - 1;
    if (digits == 0 || digits > kMaxFieldDigits || i >= text.size() || text[i] != ']')
        return std::nullopt;
    return Marker{position, i + 1, text.sliced(position + 1, digits).toInt()};
}

/// The markers of a piece of text, in order, stepping over binary data.
QList<Marker> markersOf(QByteArrayView text)
{
    QList<Marker> markers;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == '\\') {
            i = readControl(text, i).end;
        } else if (text[i] == '[') {
            const std::optional<Marker> marker = readMarker(text, i);
            if (marker)
                markers << *marker;
            // After a bracket that begins no marker only that one byte is skipped, so "[[290]"
            // still yields the inner marker.
            i = marker ? marker->end : i + 1;
        } else {
            ++i;
        }
    }
    return markers;
}

bool isTableField(int number)
{
    return GetFieldTableKind(number) != TableKind::None;
}

/// The row with each marker replaced by what `valueOf` gives; a marker without a value stays.
template <class ValueOf>
void appendFilled(QByteArray& out, QByteArrayView row, const QList<Marker>& markers, ValueOf&& valueOf)
{
    // Everything before `copied` is already in `out`. A marker without a value does not move it,
    // so its text goes out with the next piece. `valueOf` is called once for each marker, from
    // left to right, and appendPhotoRows counts on that.
    qsizetype copied = 0;
    for (int index = 0; index < markers.size(); ++index) {
        const Marker& marker = markers[index];
        const std::optional<QByteArray> value = valueOf(index, marker);
        if (!value)
            continue;
        out += row.sliced(copied, marker.begin - copied);
        out += *value;
        copied = marker.end;
    }
    out += row.sliced(copied);
}

// Numbers are compared exactly, strings by their character codes with case: as text "10" is less
// than "9".
template <class T>
bool compare(const T& left, CompareOp op, const T& right)
{
    switch (op) {
    case CompareOp::Equal:
        return left == right;
    case CompareOp::NotEqual:
        return left != right;
    case CompareOp::Less:
        return left < right;
    case CompareOp::LessOrEqual:
        return left <= right;
    case CompareOp::Greater:
        return left > right;
    case CompareOp::GreaterOrEqual:
        return left >= right;
    }
    return false;
}

/// A value or a literal as the reader sees it, however the template or the value spells its letters.
QString shownText(QByteArrayView rtf)
{
    return RtfToText(rtf).trimmed();
}

/// Where the literal that begins with the apostrophe at the position ends, on its closing apostrophe; an
/// apostrophe of a "\'xx" escape belongs to the letter. -1 when it does not end.
qsizetype literalEnd(QByteArrayView text, qsizetype position)
{
    for (qsizetype i = position + 1; i < text.size(); ++i) {
        // Three here and one from the loop step over the four bytes of "\'e4". In "'\'e4\'e0'" the
        // result is therefore 9, the last apostrophe.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\'')
            i += 3;
        else if (text[i] == '\'')
            return i;
    }
    return -1;
}

void reportMalformedTemplate()
{
    ShowTaskMessage("Шаблон отчета составлен неверно.", {}, MessageButtons::Ok, MessageIcon::Error);
}

/// The field as a condition compares it, as the reader sees its value; none for a number without a value.
/// The photographs stand by their number, empty when there are none, so that a test for them draws none.
std::optional<QString> conditionText(const ReportSource& source, int number)
{
    if (number == kAllPhotosField) {
        const int count = source.photoCount();
        return count > 0 ? QString::number(count) : QString();
    }
    // Record 0 means that a table field is tested by the first record of its list.
    const std::optional<QByteArray> value = source.fieldValue(number, 0);
    if (!value)
        return std::nullopt;
    return shownText(*value);
}

constexpr QByteArrayView kOpenBrace = "\\{";
constexpr QByteArrayView kCloseBrace = "\\}";

} // namespace

bool ReportTemplate::fill(QByteArray& text) const
{
    // The blocks before a malformed tag have already been settled in `text` when this fails, so it
    // no longer holds the original template.
    if (!ApplyConditionalBlocks(text))
        return false;
    replaceMarkers(text);
    return true;
}

std::optional<CompareOp> ReportTemplate::ParseCompareOperator(QByteArrayView text, qsizetype& position)
{
    const QByteArrayView rest = text.sliced(std::min(position, text.size()));
    // The two-character signs come first: otherwise "<=5" would be read as "<" and leave "=5" as
    // the right side.
    static constexpr std::pair<QByteArrayView, CompareOp> kOperators[] = {
        {"<>", CompareOp::NotEqual}, {"<=", CompareOp::LessOrEqual}, {">=", CompareOp::GreaterOrEqual},
        {"<", CompareOp::Less},      {">", CompareOp::Greater},      {"=", CompareOp::Equal},
    };
    for (const auto& [sign, op] : kOperators) {
        if (rest.startsWith(sign)) {
            position += sign.size();
            return op;
        }
    }
    return std::nullopt;
}

bool ReportTemplate::ApplyConditionalBlocks(QByteArray& text) const
{
    // The loop ends because each turn either moves `p` forward or shortens the text.
    for (qsizetype p = 0;;) {
        const qsizetype open = findOutsideBinary(text, kOpenBrace, p);
        if (open < 0)
            return true;
        p = open + kOpenBrace.size();
        qsizetype q = p;
        while (q < text.size() && isDigit(text[q]) && q - p < kMaxFieldDigits)
            ++q;
        const QByteArray numberText = text.mid(p, q - p);
        // Moves `q` past the operator. A closing tag such as "\{420\}" has none and is passed over
        // here.
        const std::optional<CompareOp> op = ParseCompareOperator(text, q);
        if (numberText.isEmpty() || !op)
            continue; // a brace typed as text, or a closing tag
        const std::optional<QString> value = conditionText(m_source, numberText.toInt());
        if (!value)
            continue;
        const QString& fieldText = *value;

        // When the right side is neither digits nor a literal, `tagEnd` stays just after the
        // operator. That is enough, because such a block is removed whole and its opening tag is
        // never cut out alone.
        bool holds = false;
        qsizetype tagEnd = q;
        if (q < text.size() && isDigit(text[q])) {
            qsizetype digitsEnd = q;
            while (digitsEnd < text.size() && isDigit(text[digitsEnd]))
                ++digitsEnd;
            // Without apostrophes only a whole number directly before the closing brace is
            // accepted; "1000.5" ends the report as malformed.
            if (!QByteArrayView(text).sliced(digitsEnd).startsWith(kCloseBrace)) {
                reportMalformedTemplate();
                return false;
            }
            holds = compare(ParseDouble(fieldText), *op,
                            ParseDouble(QString::fromLatin1(QByteArrayView(text).sliced(q, digitsEnd - q))));
            tagEnd = digitsEnd + kCloseBrace.size();
        } else if (q < text.size() && text[q] == '\'') {
            const qsizetype closing = literalEnd(text, q);
            if (closing < 0 || !QByteArrayView(text).sliced(closing + 1).startsWith(kCloseBrace)) {
                reportMalformedTemplate();
                return false;
            }
            const QByteArrayView literal = QByteArrayView(text).sliced(q + 1, closing - q - 1);
            // A literal in apostrophes is compared as text even when it consists of digits. The
            // view points into `text`, so it has to be used before the removals below.
            holds = compare(fieldText, *op, shownText(literal));
            tagEnd = closing + 1 + kCloseBrace.size();
        } // anything else never holds

        // The number is repeated digit for digit, and the first such tag closes the block; blocks
        // nested in each other therefore need different numbers.
        const QByteArray closingTag = kOpenBrace.toByteArray() + numberText + kCloseBrace.toByteArray();
        const qsizetype close = findOutsideBinary(text, closingTag, tagEnd);
        if (close < 0) {
            p = tagEnd; // the opening tag stays as text
            continue;
        }
        // The later tag goes first, so that `open` and `tagEnd` still fit. In "A\{7=1\}B\{7\}C"
        // the tags are at 1 to 8 and 9 to 14: a true condition leaves "ABC", a false one "AC".
        if (holds) {
            text.remove(close, closingTag.size());
            text.remove(open, tagEnd - open);
        } else {
            text.remove(open, close + closingTag.size() - open);
        }
        p = open; // what now stands there is read too
    }
}

void ReportTemplate::replaceMarkers(QByteArray& text) const
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 2);
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == '\\') {
            const RtfControl control = readControl(text, i);
            if (control.word == "trowd") {
                const std::optional<RtfControl> rowEnd = findControl(text, "row", control.end);
                const QByteArrayView row =
                    rowEnd ? QByteArrayView(text).sliced(i, rowEnd->end - i) : QByteArrayView();
                // Without a "\row" the view is empty and has no markers, so `rowEnd` is used below
                // only when it is set. A row with single fields alone is not copied here; its
                // markers are replaced like those in ordinary text.
                if (std::ranges::any_of(markersOf(row), isTableField, &Marker::number)) {
                    out += QByteArrayView(text).sliced(copied, i - copied);
                    ExpandTableRow(row, out);
                    i = copied = rowEnd->end;
                    continue;
                }
            }
            i = control.end;
            continue;
        }
        if (text[i] != '[') {
            ++i;
            continue;
        }
        const std::optional<Marker> marker = readMarker(text, i);
        if (!marker) {
            ++i;
            continue;
        }
        // Outside a table row a table field has no record to show, but the photographs all stand in turn.
        const bool single = !isTableField(marker->number) || marker->number == kAllPhotosField;
        const std::optional<QByteArray> value =
            single ? m_source.fieldValue(marker->number, 0) : std::nullopt;
        if (value) {
            out += QByteArrayView(text).sliced(copied, marker->begin - copied);
            out += *value;
            copied = marker->end;
        }
        i = marker->end;
    }
    out += QByteArrayView(text).sliced(copied);
    text = std::move(out);
}

void ReportTemplate::ExpandTableRow(QByteArrayView row, QByteArray& out) const
{
    const QList<Marker> markers = markersOf(row);
    TableKind kind = TableKind::None;
    for (const Marker& marker : markers) {
        // A row number fits a list of whatever kind, so it does not decide the kind.
        if (marker.number == kRowNumberField)
            continue;
        const TableKind markerKind = GetFieldTableKind(marker.number);
        if (kind == TableKind::None)
            kind = markerKind;
        // The second test catches a single field at the start of the row, where both kinds are
        // still None. The row is then left out, but the rest of the report is still filled.
        if (markerKind != kind || markerKind == TableKind::None) {
            ShowTaskMessage("В шаблоне обнаружена ошибка.",
                            "В строке таблицы содержатся данные разных типов.");
            return;
        }
    }
    if (kind == TableKind::Photos) {
        appendPhotoRows(row, markers, out);
        return;
    }
    if (kind == TableKind::None)
        return; // only row numbers
    const QList<int> records = m_source.tableRecords(kind);
    out.reserve(out.size() + records.size() * (row.size() + row.size() / 2));
    for (const int record : records) {
        qsizetype copied = 0;
        for (const Marker& marker : markers) {
            out += row.sliced(copied, marker.begin - copied);
            // The value is written straight into `out`, so the text before the marker has to be
            // there already. On false nothing was appended, and the marker's own text takes its
            // place.
            if (!m_source.appendFieldValue(marker.number, record, out))
                out += row.sliced(marker.begin, marker.end - marker.begin);
            copied = marker.end;
        }
        out += row.sliced(copied);
    }
}

void ReportTemplate::appendPhotoRows(QByteArrayView row, const QList<Marker>& markers, QByteArray& out) const
{
    // The i-th photograph of a row is as wide as the i-th cell.
    QList<int> widths;
    // "\cellx" gives the right edge of a cell, so a width is the distance from the edge before it:
    // 3000 and 7500 give 3000 and 4500. An edge without a number, or left of the last one, gives
    // 0.
    qint64 left = 0;
    for (std::optional<RtfControl> cell = findControl(row, "cellx", 0); cell;
         cell = findControl(row, "cellx", cell->end)) {
        const qint64 right = cell->parameter.value_or(left);
        widths << static_cast<int>(std::max<qint64>(0, right - left));
        left = right;
    }

    const int count = m_source.photoCount();
    // `next` counts photographs, `copy` counts rows. Five photographs in a row with two markers
    // make three rows, the last with one blank place. ExpandTableRow comes here only with a
    // photograph marker in the row; without one `next` would stand still and the loop would not
    // end.
    for (int next = 0, copy = 0; next < count; ++copy) {
        int photoIndex = 0;
        appendFilled(out, row, markers, [&](int, const Marker& marker) -> std::optional<QByteArray> {
            if (marker.number == kRowNumberField)
                return m_source.fieldValue(kRowNumberField, copy);
            const int width = photoIndex < widths.size() ? widths[photoIndex] : 0;
            ++photoIndex;
            // An empty value clears the marker, while none would leave its text in the report.
            if (next >= count)
                return QByteArray();
            // `next` moves on even when the photograph cannot be read, which leaves its place
            // blank.
            return m_source.photo(next++, width).value_or(QByteArray());
        });
    }
}
