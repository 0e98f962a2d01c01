#include "shared/enter_key.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

/// The field handles its Enter as ever (a combo box settles its completed text, the edit says
/// `returnPressed`); what it passes on to its window is kept from the dialog's default button.
class EnterStopper final : public QObject {
public:
    explicit EnterStopper(QWidget& field) : QObject(&field), m_field(field)
    {
        field.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isEnter(event))
            return false;
        if (watched == &m_field) {
            // The window is known only once the field is laid out in it. The search may move the focus, so
            // the key is known by the event that it comes in.
            m_field.window()->installEventFilter(this);
            m_passing = event;
            forgetWhenDelivered(event);
            return false;
        }
        const bool fromField = event == m_passing;
        m_passing = nullptr;
        return fromField;
    }

private:
    /// The field may answer with a question whose own event loop runs while the key is still on its way:
    /// a deferred delete waits for the loop that the key came in, where a timer would not.
    void forgetWhenDelivered(const QEvent* event)
    {
        auto* marker = new QObject(this);
        connect(marker, &QObject::destroyed, this, [this, event] {
            if (m_passing == event)
                m_passing = nullptr;
        });
        marker->deleteLater();
    }

    QWidget& m_field;
    const QEvent* m_passing = nullptr; ///< the Enter that the field has and may pass on
};

} // namespace

void onEnter(QWidget& field, std::function<void()> action)
{
    auto* combo = qobject_cast<QComboBox*>(&field);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(&field);
    Q_ASSERT(edit);
    QObject::connect(edit, &QLineEdit::returnPressed, &field, std::move(action));
    keepEnterInField(field);
}

void keepEnterInField(QWidget& field)
{
    new EnterStopper(field);
}
