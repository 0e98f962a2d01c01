/*
 * Controls a separate database server, kept in the scratch folder, through a script and through
 * signals to the process named in its pid file. The constructor sets the password before the first
 * start, and each start takes the server's name anew from the script's output. A failed step is
 * recorded as a test failure and does not throw.
 */
#include "support/own_server.h"

#include "support/database_test.h"

#include <QProcess>

namespace {

QString control(const QString& command, const QString& input = {})
{
    QProcess script;
    script.start(sourcePath("tools/private-server"), {command, scratchPath("server")});
    // The input goes through the pipe, not the arguments; closing it gives the script an end of
    // input.
    script.write(input.toUtf8());
    script.closeWriteChannel();
    EXPECT_TRUE(script.waitForFinished() && script.exitCode() == 0)
        << script.readAllStandardError().constData();
    return script.readAllStandardOutput().trimmed();
}

} // namespace

OwnServer::OwnServer()
{
    control("password", testPassword());
    start();
}

void OwnServer::start()
{
    m_name = control("start");
}

void OwnServer::kill()
{
    // Until it is gone or a zombie, which holds nothing of the server any more.
    QProcess killer;
    // The argument after the script text becomes $0, here the server's folder.
    killer.start("/bin/sh", {"-c", R"(p=$(cat "$0/pid") && kill -KILL "$p" &&
        while [ -e /proc/$p ] && ! grep -q ') Z ' /proc/$p/stat; do sleep 0.02; done)",
                             scratchPath("server")});
    EXPECT_TRUE(killer.waitForFinished() && killer.exitCode() == 0)
        << killer.readAllStandardError().constData();
}

namespace {

void signalServer(const char* signal)
{
    QProcess sender;
    sender.start("/bin/sh", {"-c", QString("kill -%1 \"$(cat \"$0/pid\")\"").arg(signal), scratchPath("server")});
    EXPECT_TRUE(sender.waitForFinished() && sender.exitCode() == 0);
}

} // namespace

void OwnServer::pause()
{
    signalServer("STOP");
}

void OwnServer::resume()
{
    signalServer("CONT");
}

void OwnServer::stop()
{
    control("stop");
}
