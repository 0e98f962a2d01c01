#include "shared/enter_key.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class EnterFilter final : public QObject {
public:
    EnterFilter(QObject& parent, std::function<void()> action) : QObject(&parent), m_action(std::move(action))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void onEnter(QWidget& field, std::function<void()> action)
{
    // A combo box hands its keys to its edit directly, past the edit's filters; either may have the focus.
    auto* filter = new EnterFilter(field, std::move(action));
    field.installEventFilter(filter);
    if (auto* combo = qobject_cast<QComboBox*>(&field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}
