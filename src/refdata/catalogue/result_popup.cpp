/*
 * Builds small frameless notes that appear at the lower right of an owner window and delete
 * themselves when closed. The private constructor puts the icon and title in the top row of a grid
 * and starts the closing timer. The factories return the popup still hidden, so the caller must
 * follow with showAbove(), which sizes, places and shows it.
 */
#include "refdata/catalogue/result_popup.h"

#include "shell/main_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int kShownMilliseconds = 6000;
constexpr int kMargin = 12;
constexpr int kMinimumWidth = 260;

QLabel* plainLabel(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return label;
}

} // namespace

ResultPopup::ResultPopup(const char* name, const QString& title, const QIcon& icon, QWidget& owner)
    : QFrame(&owner, Qt::ToolTip | Qt::FramelessWindowHint), m_owner(owner)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QGridLayout(this);
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(27));
    auto* caption = plainLabel(title, "title");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(picture, 0, 0);
    layout->addWidget(caption, 0, 1, 1, 2);
    // The six seconds count from construction, not from showAbove(). With the popup as context,
    // the timer is dropped if a click has deleted it earlier.
    QTimer::singleShot(kShownMilliseconds, this, &QWidget::close);
}

ResultPopup* ResultPopup::replacedParts(const QList<ReplacedPartLine>& lines, QWidget& owner)
{
    auto* popup = new ResultPopup("replacedPartsPopup", "Заменяемые детали",
                                  CMainFrame::GetCommandIcon(Command::Parts), owner);
    // Relies on the constructor having installed a QGridLayout. Row 0 holds the title, so line i
    // goes to row i + 1.
    auto* layout = static_cast<QGridLayout*>(popup->layout());
    for (int i = 0; i < lines.size(); ++i) {
        auto* outcome = plainLabel(lines[i].found ? "добавлено" : "не найдено", "outcome");
        outcome->setStyleSheet(lines[i].found ? "color: green" : "color: red");
        layout->addWidget(plainLabel(lines[i].text, "line"), i + 1, 1);
        layout->addWidget(outcome, i + 1, 2);
    }
    popup->setMinimumWidth(kMinimumWidth);
    return popup;
}

ResultPopup* ResultPopup::materialsUpdated(QWidget& owner)
{
    return new ResultPopup("materialsPopup", "Список материалов обновлен",
                           CMainFrame::GetCommandIcon(Command::Materials), owner);
}

void ResultPopup::showAbove(const QWidget& buttons, const ResultPopup* below)
{
    // The size must be settled first, since the position is worked out from it. With the buttons
    // at 800 on the screen, a popup 60 high ends at 788 and starts at 728; one stacked on it ends
    // at 722.
    adjustSize();
    const QRect area = m_owner.geometry();
    const int buttonsTop = buttons.mapTo(&m_owner, QPoint()).y() + m_owner.mapToGlobal(QPoint()).y();
    int bottom = buttonsTop - kMargin;
    if (below)
        bottom = below->geometry().top() - kMargin / 2;
    move(area.right() - kMargin - width(), bottom - height());
    show();
}

void ResultPopup::mousePressEvent(QMouseEvent*)
{
    close();
}
