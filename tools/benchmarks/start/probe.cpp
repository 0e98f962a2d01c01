// A Qt plug-in that watches an unchanged program from inside. Started with "-plugin probe:CLASS", the program
// writes a line when its window of that class has been painted, gets Enter there, and writes another when the
// window has gone.

#include <QApplication>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

void tell(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

class Watcher final : public QObject {
public:
    explicit Watcher(QByteArray windowClass) : m_class(std::move(windowClass))
    {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->inherits(m_class) && !std::exchange(m_painted, true)) {
            QTimer::singleShot(0, object, [object] {
                tell("shown");
                QApplication::postEvent(object, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}));
            });
        } else if (event->type() == QEvent::Hide && object->inherits(m_class)) {
            tell("closed");
        }
        return false;
    }

    QByteArray m_class;
    bool m_painted = false;
};

} // namespace

class Probe final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject* create(const QString&, const QString& windowClass) override
    {
        return new Watcher(windowClass.toLatin1());
    }
};

#include "probe.moc"
