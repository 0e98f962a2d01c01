#include "shared/time_edit.h"

#include <QValidator>

namespace {

constexpr auto kShownFormat = "hh:mm";
constexpr auto kTypedFormat = "h:mm"; // "9:30" is a time too
constexpr int kDigitsOfAPart = 2;

/// Lets through only digits that fill "hh:mm" from the left, putting the colon in after the hours.
class TimeDigits final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        const qsizetype colon = input.indexOf(':');
        if (colon != input.lastIndexOf(':'))
            return Invalid;
        QString hours = colon < 0 ? input : input.left(colon);
        QString minutes = colon < 0 ? QString() : input.mid(colon + 1);
        const auto digitsOnly = [](const QString& part) {
            return std::ranges::all_of(part, [](QChar character) { return character.isDigit(); });
        };
        if (!digitsOnly(hours) || !digitsOnly(minutes))
            return Invalid;
        bool hasColon = colon >= 0;
        if (!hasColon && hours.size() > kDigitsOfAPart) {
            minutes = hours.mid(kDigitsOfAPart);
            hours.truncate(kDigitsOfAPart);
            hasColon = true;
            if (position > kDigitsOfAPart)
                ++position;
        }
        if (hours.size() > kDigitsOfAPart || minutes.size() > kDigitsOfAPart)
            return Invalid;
        input = hours + (hasColon ? ":" : "") + minutes;
        position = std::min<int>(position, int(input.size()));
        const bool whole = input.isEmpty() || (!hours.isEmpty() && minutes.size() == kDigitsOfAPart);
        return whole ? Acceptable : Intermediate;
    }
};

} // namespace

TimeEdit::TimeEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new TimeDigits(this));
    setPlaceholderText("чч:мм");
    setMaximumWidth(fontMetrics().horizontalAdvance("00:00") * 3);
}

QTime TimeEdit::time() const
{
    return QTime::fromString(text().trimmed(), kTypedFormat);
}

void TimeEdit::setTime(QTime time)
{
    setText(time.isValid() ? time.toString(kShownFormat) : QString());
}

bool TimeEdit::hasInvalidText() const
{
    return !text().trimmed().isEmpty() && !time().isValid();
}
