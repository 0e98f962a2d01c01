// A Qt plug-in that walks an unchanged program through the road of the end-to-end test. Loaded with
// QT_QPA_GENERIC_PLUGINS=e2e-probe:LOG, it takes one step after another as each step's window appears and
// appends what it did to LOG; a step that waits 60 s for its window writes the texts of the open windows
// instead. TAVOApp logs in, prints a calculation and starts the editor on a template; Editor types the
// marker into the page, takes it back and types it again by the keys, saves the template in the database and
// closes.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

constexpr int kStepTimeout = 60'000;

QString environment(const char* name)
{
    return qEnvironmentVariable(name);
}

/// The visible top-level window of that object name.
QWidget* window(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

template <class T = QWidget>
T* child(QWidget* parent, const QString& name)
{
    return parent ? parent->findChild<T*>(name) : nullptr;
}

/// What a person would read in the open windows.
QString windowTexts()
{
    QStringList windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QStringList texts{top->metaObject()->className() + QString(" \"") + top->windowTitle() + '"'};
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (label->window() == top && label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        for (const QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->window() == top && button->isVisible() && !button->text().isEmpty())
                texts << "[" + button->text() + (button->isEnabled() ? "]" : " disabled]");
        windows << texts.join(" | ");
    }
    return windows.join("\n  ");
}

/// A step looks for its window; when it is there it acts and gives true.
struct Step {
    QString name;
    std::function<bool()> take;
};

class Walker final : public QObject {
public:
    Walker(QString log, std::vector<Step> steps) : m_log(std::move(log)), m_steps(std::move(steps))
    {
        tell("started " + QCoreApplication::applicationName());
        connect(&m_timer, &QTimer::timeout, this, &Walker::tick);
        m_timer.start(200);
        m_waiting.start();
    }

private:
    void tell(const QString& line)
    {
        QFile file(m_log);
        if (file.open(QIODevice::Append))
            file.write((QCoreApplication::applicationName() + ": " + line + '\n').toUtf8());
    }

    // The timer also ticks inside the modal dialogs that a step opens, which is where the next step is.
    void tick()
    {
        if (m_next >= m_steps.size() || m_acting)
            return;
        const Step& step = m_steps[m_next];
        m_acting = true;
        const bool taken = step.take();
        m_acting = false;
        if (taken) {
            tell(step.name);
            ++m_next;
            m_waiting.restart();
        } else if (m_waiting.elapsed() > kStepTimeout) {
            tell("failed at \"" + step.name + "\", the windows:\n  " + windowTexts());
            m_next = m_steps.size();
        }
    }

    QString m_log;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_acting = false;
    QTimer m_timer;
    QElapsedTimer m_waiting;
};

/// Clicks once the step has returned, so that a modal dialog which the click opens does not hold the step.
void clickLater(QAbstractButton* button)
{
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

void triggerLater(QAction* action)
{
    QTimer::singleShot(0, action, &QAction::trigger);
}

bool triggerCommand(const QString& frameName, const QString& command)
{
    auto* action = child<QAction>(window(frameName), command);
    if (!action || !action->isEnabled())
        return false;
    triggerLater(action);
    return true;
}

bool setText(QWidget* parent, const QString& name, const QString& text)
{
    auto* edit = child<QLineEdit>(parent, name);
    if (edit)
        edit->setText(text);
    return edit != nullptr;
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar letter : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, letter);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

void pressWithControl(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

/// The visible calculation card whose "Отчет" can be pressed.
QAbstractButton* calculationReport()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* report = child<QAbstractButton>(top, "report");
        if (top->isVisible() && top->windowTitle().startsWith("Калькуляция") && report && report->isEnabled())
            return report;
    }
    return nullptr;
}

std::vector<Step> mainProgramSteps()
{
    return {
        {"logged in",
         [] {
             QWidget* login = window("loginDialog");
             auto* enter = child<QAbstractButton>(login, "enter");
             if (!enter || !setText(login, "user", environment("TAVO_E2E_USER")) ||
                 !setText(login, "password", environment("TAVO_E2E_PASSWORD")) ||
                 !setText(login, "server", environment("TAVO_E2E_SERVER")) ||
                 !setText(login, "database", environment("TAVO_E2E_DATABASE")))
                 return false;
             clickLater(enter);
             return true;
         }},
        {"opened the calculations", [] { return triggerCommand("mainFrame", "calculations"); }},
        {"asked for a report",
         [] {
             QAbstractButton* report = calculationReport();
             if (report)
                 clickLater(report);
             return report != nullptr;
         }},
        {"printed",
         [] {
             QWidget* dialog = window("reportTypeDialog");
             auto* create = child<QAbstractButton>(dialog, "create");
             if (!create || !setText(dialog, "folder", environment("TAVO_E2E_REPORTS")))
                 return false;
             clickLater(create);
             return true;
         }},
        {"opened the templates",
         [] { return !window("reportTypeDialog") && triggerCommand("mainFrame", "report-templates"); }},
        {"started the editor",
         [] {
             QWidget* dialog = window("reportTemplatesDialog");
             auto* tree = child<QTreeWidget>(dialog, "templates");
             auto* edit = child<QAbstractButton>(dialog, "edit");
             if (!tree || !edit)
                 return false;
             for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                 if (QTreeWidgetItem* folder = tree->topLevelItem(i); folder->childCount() > 0) {
                     tree->setCurrentItem(folder->child(0));
                     break;
                 }
             }
             if (!edit->isEnabled())
                 return false;
             clickLater(edit);
             return true;
         }},
    };
}

std::vector<Step> editorSteps()
{
    return {
        {"typed the marker",
         [] {
             auto* page = child<QWidget>(window("editorFrame"), "workspace");
             if (!page)
                 return false;
             page->setFocus();
             typeText(page, environment("TAVO_E2E_MARKER"));
             return true;
         }},
        {"took the typing back and did it again by Ctrl+Z and Ctrl+Y",
         [] {
             auto* page = child<QWidget>(window("editorFrame"), "workspace");
             if (!page)
                 return false;
             pressWithControl(page, Qt::Key_Z);
             pressWithControl(page, Qt::Key_Y);
             return true;
         }},
        {"saved",
         [] {
             QWidget* frame = window("editorFrame");
             return frame && frame->isWindowModified() && triggerCommand("editorFrame", "save");
         }},
        {"closed",
         [] {
             QWidget* frame = window("editorFrame");
             if (!frame || frame->isWindowModified())
                 return false;
             QTimer::singleShot(0, frame, &QWidget::close);
             return true;
         }},
    };
}

} // namespace

class Probe final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject* create(const QString&, const QString& log) override
    {
        const bool editor = QFileInfo(QCoreApplication::applicationFilePath()).fileName() == "Editor";
        return new Walker(log, editor ? editorSteps() : mainProgramSteps());
    }
};

#include "probe.moc"
