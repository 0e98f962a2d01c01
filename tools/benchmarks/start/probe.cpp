// A Qt plug-in that watches an unchanged program from inside. Started with "-plugin probe:CLASS", the program
// writes a line when its window of that class has been painted, gets Enter there, and writes another when the
// window has gone. With "-plugin probe:CLASS,exit" it ends at once after the first line instead, so that a
// count of its instructions stops at the first paint.

#include <QApplication>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void tell(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

class Watcher final : public QObject {
public:
    Watcher(QByteArray windowClass, bool exitWhenShown)
        : m_class(std::move(windowClass)), m_exitWhenShown(exitWhenShown)
    {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->inherits(m_class) && !std::exchange(m_painted, true)) {
            QTimer::singleShot(0, object, [this, object] {
                tell("shown");
                if (m_exitWhenShown)
                    std::_Exit(0);
                QApplication::postEvent(object, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}));
            });
        } else if (event->type() == QEvent::Hide && object->inherits(m_class)) {
            tell("closed");
        }
        return false;
    }

    QByteArray m_class;
    bool m_exitWhenShown;
    bool m_painted = false;
};

} // namespace

class Probe final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject* create(const QString&, const QString& argument) override
    {
        const QStringList parts = argument.split(',');
        return new Watcher(parts.first().toLatin1(), parts.contains("exit"));
    }
};

#include "probe.moc"
