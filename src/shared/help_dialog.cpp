#include "shared/help_dialog.h"

#include "platform/profile.h"
#include "shared/icons.h"

#include <QPushButton>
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

void CHelpDlg::setVisible(bool visible)
{
    if (!m_placementKey.isEmpty() && visible && !isVisible())
        restoreGeometry(Profile().value(m_placementKey).toByteArray());
    QDialog::setVisible(visible);
}

void CHelpDlg::hideEvent(QHideEvent* event)
{
    if (!m_placementKey.isEmpty())
        Profile().setValue(m_placementKey, saveGeometry());
    QDialog::hideEvent(event);
}
