#include "db/blobs.h"
#include "db/tables/named_lists.h"
#include "support/database_test.h"
#include "support/office.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <map>

namespace {

using namespace std::chrono_literals;

/// A process that is ended when the test is over, whatever became of it.
class Child {
public:
    Child() { m_process.setProcessChannelMode(QProcess::MergedChannels); }
    ~Child()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10'000))
            m_process.kill();
        m_process.waitForFinished();
    }

    QProcess& operator*() { return m_process; }
    QProcess* operator->() { return &m_process; }

private:
    QProcess m_process;
};

/// TAVOApp and Editor as the user starts them, on a screen of their own with a window manager, walked through
/// their windows by the plug-in of tests/e2e/probe. The desktop's document opener is a script that writes
/// down what it was given.
class Programs : public DatabaseTest {
protected:
    Programs()
    {
        startScreen();
        m_openerLog = scratchPath("opened.txt");
        QDir().mkpath(scratchPath("opener"));
        const QString opener = writeScratchFile("opener/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                                                                       m_openerLog.toUtf8() + "'\n");
        QFile::setPermissions(opener, QFile::permissions(opener) | QFile::ExeOwner);
    }

    QProcessEnvironment programEnvironment(const QString& marker) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("XDG_CURRENT_DESKTOP");
        environment.insert("PATH", scratchPath("opener") + ':' + environment.value("PATH"));
        environment.insert("QT_PLUGIN_PATH", buildPath("tests/e2e/plugins"));
        environment.insert("QT_QPA_GENERIC_PLUGINS", "e2e-probe:" + probeLog());
        environment.insert("TAVO_E2E_USER", testUser(AccessMode::Admin));
        environment.insert("TAVO_E2E_PASSWORD", testPassword());
        environment.insert("TAVO_E2E_SERVER", testServer());
        environment.insert("TAVO_E2E_DATABASE", databasePath);
        environment.insert("TAVO_E2E_REPORTS", reportsFolder());
        environment.insert("TAVO_E2E_MARKER", marker);
        return environment;
    }

    static QString probeLog() { return scratchPath("probe.log"); }
    static QString reportsFolder() { return scratchPath("Отчеты"); }

    static QString log()
    {
        QFile file(probeLog());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    /// The files that the desktop was asked to open.
    QStringList opened() const
    {
        QFile file(m_openerLog);
        QStringList paths;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    paths << QUrl::fromEncoded(line).toLocalFile();
        }
        return paths;
    }

    static std::map<qint64, QByteArray> templateBodies()
    {
        std::map<qint64, QByteArray> bodies;
        const CTransactionGuard guard(fb::Access::Read);
        for (const __REPORTS& report : selectRows(_REPORTS()))
            bodies[report.ID] = LoadQueryBlob("select BODY from REPORTS where ID=?", report.ID).value_or("");
        return bodies;
    }

    void walk(const QString& path);

    Child program;

private:
    /// Xvfb on the first of :16 and :17 that is free, and openbox on it.
    void startScreen()
    {
        for (const char* display : {":16", ":17"}) {
            const QString socket = QString("/tmp/.X11-unix/X") + (display + 1);
            if (QFile::exists(socket) || QFile::exists(QString("/tmp/.X%1-lock").arg(display + 1)))
                continue;
            m_screen->setStandardOutputFile(QProcess::nullDevice());
            m_screen->start("Xvfb", {display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
            for (int i = 0; i < 100 && !QFile::exists(socket) && m_screen->state() != QProcess::NotRunning;
                 ++i)
                m_screen->waitForFinished(100);
            if (QFile::exists(socket)) {
                m_display = display;
                break;
            }
        }
        if (m_display.isEmpty())
            throw std::runtime_error("Xvfb could not start on :16 or :17");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_display);
        m_windowManager->setProcessEnvironment(environment);
        m_windowManager->setStandardOutputFile(QProcess::nullDevice());
        m_windowManager->start("openbox", {});
        if (!m_windowManager->waitForStarted())
            throw std::runtime_error("openbox could not start");
    }

    // Declared in the order of their start, so they end in the opposite order.
    Child m_screen;
    Child m_windowManager;
    QString m_display;
    QString m_openerLog;
};

/// Logs in, prints a calculation and saves a template in the editor with the program at `path`, and checks
/// the database and the report.
void Programs::walk(const QString& path)
{
    const QString marker = "E2E" + QString::number(QDateTime::currentMSecsSinceEpoch());
    const std::map<qint64, QByteArray> before = templateBodies();
    QDir().mkpath(reportsFolder());

    program->setProcessEnvironment(programEnvironment(marker));
    program->start(path, {});
    ASSERT_TRUE(program->waitForStarted());
    // Every step has 60 s for its window, after which the probe writes what was open and gives up.
    const auto over = [] { return log().contains("Editor: closed") || log().contains("failed at"); };
    for (QDeadlineTimer deadline(150s); !over() && !deadline.hasExpired();)
        program->waitForFinished(200);
    const QString steps = log();
    ASSERT_TRUE(steps.contains("Editor: closed")) << steps.toStdString() << "\nTAVOApp said:\n"
                                                  << program->readAll().toStdString();

    // The template that was edited holds the marker, and the others are as they were.
    const std::map<qint64, QByteArray> after = templateBodies();
    ASSERT_EQ(after.size(), before.size());
    std::vector<qint64> changed;
    for (const auto& [id, body] : after) {
        if (body != before.at(id))
            changed.push_back(id);
    }
    ASSERT_EQ(changed.size(), 1u) << steps.toStdString();
    EXPECT_FALSE(before.at(changed.front()).contains(marker.toLatin1()));
    EXPECT_TRUE(after.at(changed.front()).contains(marker.toLatin1()));

    // The report was written into the folder that was chosen, and handed to the desktop; it is the report of
    // a calculation of the database.
    const QStringList reports = opened();
    ASSERT_EQ(reports.size(), 1) << reports.join('\n').toStdString();
    EXPECT_EQ(QFileInfo(reports.front()).absolutePath(), QFileInfo(reportsFolder()).absoluteFilePath());
    ASSERT_TRUE(QFile::exists(reports.front()));
    const QString paper = officeText(reports.front());
    const std::vector<QString> numbers = column<QString>("select NUM_CONCL from CONCLUSIONS");
    EXPECT_TRUE(std::ranges::any_of(numbers, [&](const QString& number) { return paper.contains(number); }))
        << paper.toStdString();
}

TEST_F(Programs, PrintACalculationAndSaveATemplateInTheEditor)
{
    walk(buildPath("bin/TAVOApp"));
}

// What `cmake --install` puts in place runs by itself: the link in bin finds the editor, the network module
// and installation.ini beside the program it points to. The documentation is what Debian asks of a package.
TEST_F(Programs, TheInstalledCopyDoesTheSame)
{
    const QString prefix = scratchPath("installed/usr");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start("cmake", {"--install", buildPath(""), "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(120'000) && install.exitCode() == 0)
        << install.readAll().toStdString();
    for (const char* file :
         {"bin/tavo", "bin/tavo-editor", "bin/tavodb", "lib/tavo/modules/libtavo-download.so",
          "lib/tavo/installation.ini", "share/tavo/database/schema.sql", "share/applications/tavo.desktop",
          "share/icons/hicolor/scalable/apps/tavo.svg", "share/doc/tavo/help/editor.html",
          "share/doc/tavo/copyright", "share/doc/tavo/changelog.gz", "share/doc/tavo/README.md",
          "share/man/man1/tavo.1.gz", "share/man/man1/tavo-editor.1.gz", "share/man/man1/tavodb.1.gz"})
        EXPECT_TRUE(QFileInfo::exists(prefix + '/' + file)) << file;
    // The editor is started by the program, with a template: by itself it has nothing to open.
    EXPECT_EQ(QDir(prefix + "/share/applications").entryList(QDir::Files), QStringList{"tavo.desktop"});
    // The office's README, not the developers'.
    EXPECT_FALSE(readFile(prefix + "/share/doc/tavo/README.md").contains("./test"));
    walk(prefix + "/bin/tavo");
}

} // namespace
