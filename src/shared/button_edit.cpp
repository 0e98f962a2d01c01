#include "shared/button_edit.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolButton>

ButtonEdit::ButtonEdit(const QString& buttonName, QWidget* parent)
    : QLineEdit(parent), m_action(addAction(QIcon(), TrailingPosition))
{
    findChild<QToolButton*>()->setObjectName(buttonName);
    connect(m_action, &QAction::triggered, this, &ButtonEdit::buttonClicked);
}

void ButtonEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        m_action->setEnabled(!isReadOnly());
    QLineEdit::changeEvent(event);
}

void ButtonEdit::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    if (event->key() != (alt ? Qt::Key_Down : Qt::Key_F4))
        QLineEdit::keyPressEvent(event);
    else if (m_action->isEnabled())
        m_action->trigger();
}
