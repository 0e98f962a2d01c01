// Opens every window of the ribbon in turn on the demonstration database, and the template editor on each tab
// of its own ribbon, and sends it random clicks and keys for a bounded time, then closes what is left. A
// crash, a sanitizer's finding or a window that will not close is a finding; database errors are listed, to
// be judged.
//
// Clicks reach the file dialogs too, which can create, rename and delete folders and files with the rights of
// whoever runs the tool, and the backups are written by the server wherever a typed name points. The file
// dialogs are made read-only here, and the tool refuses to run as root: run it as a user who may lose
// nothing, on a machine that may be thrown away. Not part of ./test: tools/random_clicks/run builds it under
// the sanitizers and runs it on a test server of its own, `tools/random_clicks/run --gtest_filter='*/acts'`.
// TAVO_CLICKS_SECONDS (20) is the time for each window, TAVO_CLICKS_SEED (the time) the start of the random
// choices; the seed is printed, so a run can be repeated. A window that takes no input for a minute ends the
// run with the stack of the main thread.

#include "app/commands.h"
#include "editor/app/editor_app.h"
#include "editor/frame/main_frame.h"
#include "platform/desktop.h"
#include "platform/folders.h"
#include "reports/templates_dialog.h"
#include "shared/ribbon.h"
#include "shared/skin.h"
#include "shell/ribbon_table.h"
#include "support/program/program_test.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

// The abort of a hang shows where the main thread stood.
extern "C" const char* __asan_default_options()
{
    return "handle_abort=1";
}

namespace {

int environmentNumber(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return static_cast<int>(ok ? value : fallback);
}

/// Swallows the addresses that the program would open in a browser.
class NoBrowser : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& address) { std::cerr << "would open " << address.toString().toStdString() << '\n'; }
};

/// Makes every file dialog read-only before it is shown: no folder is created, renamed or deleted from it.
class ReadOnlyFileDialogs : public QObject {
public:
    ReadOnlyFileDialogs() { qApp->installEventFilter(this); }
    ~ReadOnlyFileDialogs() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Polish) {
            if (auto* dialog = qobject_cast<QFileDialog*>(object))
                dialog->setOption(QFileDialog::ReadOnly, true);
        }
        return false;
    }
};

/// Aborts the main thread when it has taken no step for a while: a hang is a finding.
class HangWatch {
public:
    static constexpr std::chrono::seconds kLimit{60};

    HangWatch() : m_main(pthread_self()), m_thread([this] { watch(); }) {}
    ~HangWatch()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void alive() { m_steps.fetch_add(1, std::memory_order_relaxed); }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (unsigned seen = m_steps.load();;) {
            if (m_wake.wait_for(lock, kLimit, [this] { return m_stopped; }))
                return;
            const unsigned steps = m_steps.load();
            if (steps == seen) {
                std::cerr << "HANG: no step for " << kLimit.count() << " s\n";
                pthread_kill(m_main, SIGABRT);
                return;
            }
            seen = steps;
        }
    }

    const pthread_t m_main;
    std::atomic<unsigned> m_steps{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::thread m_thread; ///< last, so that it starts after the rest
};

/// Answers every message at random among its buttons; while windows are being closed, with the answer that
/// leaves without saving.
class RandomAnswers final : public MessagePresenter {
public:
    explicit RandomAnswers(std::mt19937& random) : m_random(random), m_previous(setMessagePresenter(this)) {}
    ~RandomAnswers() override { setMessagePresenter(m_previous); }

    bool closing = false;
    QStringList databaseErrors;

    MessageResult show(const Message& message) override
    {
        std::cerr << "message: " << message.instruction.toStdString() << ' ' << message.content.toStdString()
                  << '\n';
        std::vector<MessageResult> choices;
        switch (message.buttons) {
        case MessageButtons::Ok:
            choices = {MessageResult::Ok};
            break;
        case MessageButtons::OkCancel:
            choices = {MessageResult::Cancel, MessageResult::Ok};
            break;
        case MessageButtons::YesNoCancel:
            choices = {MessageResult::No, MessageResult::Yes, MessageResult::Cancel};
            break;
        case MessageButtons::YesNo:
            choices = {MessageResult::No, MessageResult::Yes};
            break;
        case MessageButtons::RetryCancel:
            choices = {MessageResult::Cancel, MessageResult::Retry};
            break;
        }
        if (closing)
            return choices.front();
        return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(m_random)];
    }
    void showDatabaseError(const QString& detail, const QString&) override
    {
        std::cerr << "DATABASE ERROR: " << detail.toStdString() << '\n';
        databaseErrors << detail;
    }

private:
    std::mt19937& m_random;
    MessagePresenter* m_previous;
};

const int kKeys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return,    Qt::Key_Up,    Qt::Key_Down,
                     Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Home,      Qt::Key_End,   Qt::Key_PageDown,
                     Qt::Key_PageUp, Qt::Key_Delete,  Qt::Key_Backspace, Qt::Key_Space, Qt::Key_F2,
                     Qt::Key_F4,     Qt::Key_Insert,  Qt::Key_Escape};
const QString kCharacters = "0123456789,.-+/:;'[]абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЯabcxyzXYZ%*\\\"";

std::vector<Command> ribbonCommands()
{
    std::vector<Command> commands;
    for (const RibbonTabSpec& tab : ribbonTable())
        for (const RibbonGroupSpec& group : tab.groups)
            for (const RibbonCommandSpec& command : group.commands)
                commands.push_back(command.command);
    return commands;
}

/// The random input and the closing at the end, beside the test of a program's windows.
class RandomInput {
protected:
    RandomInput() : m_answers(m_random)
    {
        // Qt's own file dialog, which the read-only option reaches, on every platform.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // The template editor closes its last window; the run goes on.
        QApplication::setQuitOnLastWindowClosed(false);
        m_random.seed(seed());
        QDesktopServices::setUrlHandler("http", &m_browser, "open");
        QDesktopServices::setUrlHandler("https", &m_browser, "open");
        m_documentOpener = setDocumentOpener([](const QString& path) {
            std::cerr << "would open " << path.toStdString() << '\n';
            return true;
        });
    }
    virtual ~RandomInput()
    {
        setDocumentOpener(m_documentOpener);
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }

    /// The window under test; null when the clicks have closed it.
    virtual QWidget* home() = 0;
    /// Opens it; a modal window returns only once it has closed.
    virtual void open() = 0;
    /// A window that stays open at the end: the main program's frame.
    virtual bool stays(const QWidget&) const { return false; }

    static unsigned seed()
    {
        static const unsigned value = static_cast<unsigned>(
            environmentNumber("TAVO_CLICKS_SEED", QDateTime::currentMSecsSinceEpoch() % 1000000007));
        return value;
    }

    /// Clicks and types for the time of each window, opening it again whenever the clicks have closed it;
    /// then closes every window. Gives how often it was opened.
    int run(const QString& name)
    {
        if (geteuid() == 0) {
            ADD_FAILURE() << "refused as root: the clicks reach the file system through the file dialogs";
            return 0;
        }
        std::cerr << "seed " << seed() << '\n';
        m_clock.start();
        m_hangWatch.emplace();
        int openings = 0;
        QTimer::singleShot(0, &m_steps, [this] { step(); });
        while (!m_finished) {
            if (m_clock.elapsed() < m_budget && !target()) {
                ++openings;
                open();
            }
            QTest::qWait(20);
        }
        m_hangWatch.reset();
        settle();
        std::cerr << name.toStdString() << ": " << m_events << " events, opened " << openings << " times, "
                  << m_answers.databaseErrors.size() << " database errors\n";
        return openings;
    }

private:
    /// The window that a person would be using now; none when only the windows that stay are left.
    QWidget* target()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        QWidget* active = QApplication::activeWindow();
        if (active && !stays(*active) && active->isVisible())
            return active;
        return home();
    }

    void randomInput(QWidget& window)
    {
        QList<QWidget*> widgets{&window};
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (child->isVisible() && child->isEnabled() && child->width() > 1 && child->height() > 1)
                widgets << child;
        }
        QPointer<QWidget> widget = widgets[pick(widgets.size())];
        const int kind = pick(100);
        if (kind < 55) {
            const QPoint at(pick(widget->width()), pick(widget->height()));
            const Qt::MouseButton button = kind < 5 ? Qt::RightButton : Qt::LeftButton;
            QTest::mousePress(widget, button, {}, at);
            if (widget)
                QTest::mouseRelease(widget, button, {}, at);
            if (widget && kind >= 5 && kind < 12)
                QTest::mouseDClick(widget, button, {}, at);
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != &window)
            focus = widget;
        if (kind < 80) {
            // Escape seldom, so that the window lives long enough to be used.
            const int key = kKeys[pick(std::size(kKeys) - (pick(10) == 0 ? 0 : 1))];
            const Qt::KeyboardModifiers modifiers = pick(8) == 0 ? Qt::ControlModifier : Qt::NoModifier;
            QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
        } else {
            typeKeys(*focus, kCharacters[pick(kCharacters.size())]);
        }
    }

    /// Closes popups, then modal windows, then the other windows, one a step. False when nothing was left.
    bool closeOne()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return true;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected); // a message asks no question: it has an escape of its own
            else
                modal->close();
            return true;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!stays(*window) && window->isVisible()) {
                // A field whose text cannot be stored keeps its card open, and the focus, until it is
                // cleared; the card need not be the active window.
                auto* field = qobject_cast<QLineEdit*>(window->focusWidget());
                if (field && !field->isReadOnly() && m_closeAttempts % 2 == 1) {
                    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(field, Qt::Key_Delete);
                }
                window->close();
                return true;
            }
        }
        return false;
    }

    /// One step a few milliseconds, each on a timer of its own, set before the step acts, so that steps go on
    /// inside a modal window that a step opened.
    void step()
    {
        if (m_finished)
            return;
        m_hangWatch->alive();
        QTimer::singleShot(3, &m_steps, [this] { step(); });
        if (m_clock.elapsed() >= m_budget) {
            m_answers.closing = true;
            if (!closeOne()) {
                m_finished = true;
                return;
            }
            if (++m_closeAttempts > 200) {
                ADD_FAILURE() << "windows stay open";
                m_finished = true;
                return;
            }
        } else if (QWidget* window = target()) {
            ++m_events;
            randomInput(*window);
        }
    }

    int pick(qsizetype count)
    {
        return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, int(count) - 1)(m_random);
    }

    std::mt19937 m_random;
    RandomAnswers m_answers;
    NoBrowser m_browser;
    ReadOnlyFileDialogs m_readOnlyFileDialogs;
    QObject m_steps; ///< the steps still on their timers end with the test
    DocumentOpener m_documentOpener;
    QElapsedTimer m_clock;
    qint64 m_budget = 1000LL * environmentNumber("TAVO_CLICKS_SECONDS", 20);
    std::optional<HangWatch> m_hangWatch;
    bool m_finished = false;
    int m_closeAttempts = 0;
    int m_events = 0;
};

/// Each window of the main program's ribbon.
class RandomClicks : public ProgramTest, public RandomInput, public testing::WithParamInterface<Command> {
protected:
    QWidget* home() override { return frame().editorWindow(GetParam()); }

    /// The ribbon offers the templates only with the template editor beside the program, which is not here:
    /// they are opened as the command does, and "Редактировать" meets an editor that cannot be started.
    void open() override
    {
        if (GetParam() == Command::ReportTemplates && !QFile::exists(editorProgramPath()))
            ShowReportsSelDlg(&frame());
        else
            clickRibbon(GetParam());
    }

    bool stays(const QWidget& window) const override { return &window == m_mainFrame; }

private:
    const QWidget* m_mainFrame = &frame();
};

TEST_P(RandomClicks, SurvivesAndCloses)
{
    EXPECT_GT(run(commandName(GetParam())), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, RandomClicks, testing::ValuesIn(ribbonCommands()),
                         [](const testing::TestParamInfo<Command>& info) {
                             return commandName(info.param).replace('-', '_').toStdString();
                         });

struct EditorTab {
    const char* name;
    editor::EditorCommand command; ///< one on the tab
};

/// The template editor on a calculation's template of the database, from each tab of its ribbon; its own
/// connection saves into the test's database.
class RandomEditorClicks : public DatabaseTest,
                           public RandomInput,
                           public testing::WithParamInterface<EditorTab> {
protected:
    RandomEditorClicks()
    {
        applySkin();
        editor::editorSettings()->clear();
        m_template = value("select min(ID) from REPORTS where TYPE=1");
        fb::Statement statement(otherTransaction());
        statement.run("select BODY from REPORTS where ID=?", m_template);
        m_file = writeScratchFile("report_tmp.rtf",
                                  statement.fetch() && statement.blob(1) ? statement.blob(1)->readAll() : "");
    }
    ~RandomEditorClicks() override
    {
        m_editor.reset();
        settle();
        editor::editorSettings()->clear();
    }

    QWidget* home() override
    {
        QWidget* frame = m_editor ? m_editor->mainFrame() : nullptr;
        return frame && frame->isVisible() ? frame : nullptr;
    }

    /// As the main program starts it, once more whenever the clicks have closed it.
    void open() override
    {
        m_editor.reset();
        m_editor = std::make_unique<editor::CEditorApp>();
        const QStringList arguments{"/f", m_file,       "/n", "Шаблон",    "/i", QString::number(m_template),
                                    "/t", "1",          "/l", "SYSDBA",    "/r", "",
                                    "/s", testServer(), "/d", databasePath};
        if (!m_editor->InitInstance(arguments, testPassword())) {
            ADD_FAILURE() << "the editor did not start";
            return;
        }
        // A window manager need not make it active again, so the tab is chosen without a click.
        editor::CMainFrame& frame = *m_editor->mainFrame();
        frame.activateWindow();
        std::ignore = QTest::qWaitForWindowExposed(&frame);
        frame.ribbon().showTabOf(*frame.action(GetParam().command));
    }

private:
    qint64 m_template = 0;
    QString m_file;
    std::unique_ptr<editor::CEditorApp> m_editor;
};

TEST_P(RandomEditorClicks, SurvivesAndCloses)
{
    EXPECT_GT(run(QString("editor ") + GetParam().name), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTab, RandomEditorClicks,
                         testing::Values(EditorTab{"home", editor::EditorCommand::Find},
                                         EditorTab{"insert", editor::EditorCommand::Table},
                                         EditorTab{"layout", editor::EditorCommand::Margins},
                                         EditorTab{"view", editor::EditorCommand::Ruler}),
                         [](const testing::TestParamInfo<EditorTab>& info) { return info.param.name; });

} // namespace

#include "random_clicks.moc"
