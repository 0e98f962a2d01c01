#include "shared/calendar_popup.h"

#include "platform/timestamp.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int kMargin = 4;
constexpr int kMonths = 12;

/// Qt sizes the month's button to its name alone and draws the arrow of its menu over the name's end: make it
/// wide enough for the longest name, centred, with the arrow on either side.
void widenMonthButton(QCalendarWidget& calendar)
{
    auto* month = calendar.findChild<QToolButton*>("qt_calendar_monthbutton");
    if (!month)
        return;
    int longest = 0;
    for (int number = 1; number <= kMonths; ++number) {
        const QString name = calendar.locale().standaloneMonthName(number, QLocale::LongFormat);
        longest = std::max(longest, month->fontMetrics().horizontalAdvance(name));
    }
    const int arrow = month->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, month);
    month->setMinimumWidth(longest + 2 * arrow + kMargin);
}

} // namespace

CalendarPopup::CalendarPopup(QDate date, QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName("calendarPopup");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_NoMouseReplay); // or a click on the opening button would open it again
    setFrameShape(StyledPanel);

    auto* calendar = new QCalendarWidget;
    calendar->setObjectName("calendar");
    calendar->setLocale(QLocale::Russian);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Dates are typed into the field. Qt's own edit of typed digits leaks when the popup closes during it.
    calendar->setDateEditEnabled(false);
    widenMonthButton(*calendar);
    if (!IsEmptyDate(date))
        calendar->setSelectedDate(date);
    connect(calendar, &QCalendarWidget::clicked, this, &CalendarPopup::pick);
    connect(calendar, &QCalendarWidget::activated, this, &CalendarPopup::pick);

    auto* today = new QPushButton("Сегодня");
    today->setObjectName("today");
    connect(today, &QPushButton::clicked, this, [this] { pick(QDate::currentDate()); });
    auto* none = new QPushButton("Нет");
    none->setObjectName("none");
    connect(none, &QPushButton::clicked, this, [this] { pick({}); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(today);
    buttons->addWidget(none);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    page->addWidget(calendar);
    page->addLayout(buttons);
    calendar->setFocus();
}

void CalendarPopup::showUnder(const QRect& anchor)
{
    const QRect target(parentWidget()->mapToGlobal(anchor.topLeft()), anchor.size());
    const QRect room = parentWidget()->screen()->availableGeometry();
    QRect place(QPoint(), sizeHint());
    place.moveTopRight(target.bottomRight() + QPoint(0, 1));
    if (place.bottom() > room.bottom())
        place.moveBottom(target.top() - 1);
    place.moveRight(std::min(place.right(), room.right()));
    place.moveLeft(std::max(place.left(), room.left()));
    setGeometry(place);
    show();
}

void CalendarPopup::keyPressEvent(QKeyEvent* event)
{
    QFrame::keyPressEvent(event);
    event->accept(); // Enter and Esc must not go on to the dialog underneath
}

void CalendarPopup::pick(QDate date)
{
    if (!isVisible()) // where one click activates, the calendar reports it twice
        return;
    close();
    emit picked(date);
}
