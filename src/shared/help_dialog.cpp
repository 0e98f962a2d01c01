#include "shared/help_dialog.h"

#include "platform/profile.h"
#include "shared/icons.h"

#include <QPushButton>
#include <QScreen>
#include <QShortcut>

CHelpDlg::CHelpDlg(DialogId id, QWidget* parent) : QDialog(parent), m_id(id)
{
    new QShortcut(Qt::Key_F1, this, this, &CHelpDlg::openHelp);
}

QPushButton* CHelpDlg::helpButton()
{
    if (!m_helpButton) {
        m_helpButton = new QPushButton(namedIcon("help"), {}, this);
        m_helpButton->setObjectName("help");
        m_helpButton->setAccessibleName("Справка");
        m_helpButton->setToolTip("Справка (F1)");
        m_helpButton->setAutoDefault(false);
        m_helpButton->setFocusPolicy(Qt::NoFocus); // asking for help does not end the editing of a field
        m_helpButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(m_helpButton, &QPushButton::clicked, this, &CHelpDlg::openHelp);
    }
    return m_helpButton;
}

void CHelpDlg::openHelp()
{
    showHelp(helpId(), this);
}

void CHelpDlg::rememberPlacement(const QString& name)
{
    m_placementKey = "Placement/" + name;
}

QSize CHelpDlg::roomOnScreen(const QWidget& window)
{
    return window.screen()->availableGeometry().size() - kWindowFrame;
}

// A window laid out for a large screen, or placed last on one, still opens whole on a small one: what it
// holds scrolls or is squeezed, but its buttons stay in reach.
void CHelpDlg::setVisible(bool visible)
{
    const bool opening = visible && !isVisible();
    if (opening && !m_placementKey.isEmpty())
        restoreGeometry(Profile().value(m_placementKey).toByteArray());
    if (opening)
        fitIntoScreen();
    QDialog::setVisible(visible);
    if (opening)
        moveOntoScreen();
}

void CHelpDlg::fitIntoScreen()
{
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    const QSize fitting = size().boundedTo(roomOnScreen(*this)).expandedTo(least);
    if (fitting != size())
        resize(fitting);
}

void CHelpDlg::moveOntoScreen()
{
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y())
        move(pos() + QPoint(x - frame.x(), y - frame.y()));
}

void CHelpDlg::hideEvent(QHideEvent* event)
{
    if (!m_placementKey.isEmpty())
        Profile().setValue(m_placementKey, saveGeometry());
    QDialog::hideEvent(event);
}
