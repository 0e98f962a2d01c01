/*
 * Builds a frameless tool window from one set of published versions and places it over the main
 * window's bottom right corner. The constructor creates the whole content and starts the closing
 * timer, so showInCorner() is meant to follow at once. The update is read only during
 * construction, while the main window is kept by reference and read again for the position.
 */
#include "admin/update_popup.h"

#include "admin/published_version.h"
#include "db/settings.h"
#include "platform/desktop.h"
#include "shared/icons.h"
#include "shared/link_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kWidth = 350;
constexpr int kShownMs = 15'000;
constexpr double kOpacity = 200.0 / 255;
constexpr int kCornerMargin = 16;
constexpr int kTitleIconSize = 32;
constexpr int kLineIconSize = 16;
constexpr int kTitlePointSize = 13;

// Fixing the format stops Qt from detecting markup in the text and rendering it as rich text.
QLabel* plainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* iconLabel(const QString& name, int size)
{
    auto* label = new QLabel;
    label->setPixmap(namedIcon(name).pixmap(size));
    return label;
}

// The widgets have no parent until the row joins a layout installed on a widget, which then owns
// them.
QLayout* line(const QString& icon, const QString& text, const char* objectName)
{
    auto* row = new QHBoxLayout;
    QLabel* label = plainLabel(text);
    label->setObjectName(objectName);
    row->addWidget(iconLabel(icon, kLineIconSize));
    row->addWidget(label, 1);
    return row;
}

} // namespace

UpdatePopup::UpdatePopup(const AvailableUpdate& update, QWidget& mainWindow)
    : QFrame(&mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_mainWindow(mainWindow)
{
    setObjectName("updatePopup");
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps the keyboard focus where the user is working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setFixedWidth(kWidth);

    QLabel* title = plainLabel("Доступны обновления:");
    QFont font = title->font();
    font.setPointSize(kTitlePointSize);
    font.setBold(true);
    title->setFont(font);
    title->setStyleSheet("color: rgb(50, 50, 255)");
    auto* close = new QToolButton;
    close->setObjectName("closePopup");
    close->setIcon(namedIcon("window-close"));
    close->setAutoRaise(true);
    close->setToolTip("Закрыть");
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    auto* heading = new QHBoxLayout;
    heading->addWidget(iconLabel("updates", kTitleIconSize));
    heading->addWidget(title, 1);
    heading->addWidget(close, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    // An empty value means no line for it.
    if (!update.ProgramVersion.isEmpty())
        layout->addLayout(line("program", "Программа:     версия " + update.ProgramVersion, "programLine"));
    if (!update.DbBuild.isEmpty())
        layout->addLayout(line("backup", "База данных:  версия " + update.DbBuild, "databaseLine"));
    const QString address = GetSettingsUpdateUrl();
    if (isWebAddress(address)) {
        layout->addSpacing(kLineIconSize);
        layout->addWidget(plainLabel("Загрузить обновления можно на странице:"));
        auto* link = new LinkLabel(address);
        link->setObjectName("downloadLink");
        // The address is captured by value because the local is gone by the time of a click.
        connect(link, &LinkLabel::clicked, this, [address] { openWebAddress(address); });
        layout->addWidget(link);
    }

    // With the popup as context, the timer is dropped if the user closes it earlier.
    QTimer::singleShot(kShownMs, this, &QWidget::close);
}

void UpdatePopup::showInCorner()
{
    // Must precede the move, which uses the final height.
    adjustSize();
    const QRect window = m_mainWindow.geometry();
    // With a right edge at 1919, the left one lands at 1919 - 350 - 16 = 1553.
    move(window.right() - width() - kCornerMargin, window.bottom() - height() - kCornerMargin);
    setWindowOpacity(kOpacity); // lets what lies beneath show through
    show();
}
