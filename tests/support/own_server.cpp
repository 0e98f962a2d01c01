#include "support/own_server.h"

#include "support/database_test.h"

#include <QProcess>

namespace {

QString control(const QString& command, const QString& input = {})
{
    QProcess script;
    script.start(sourcePath("tools/private-server"), {command, scratchPath("server")});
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

void OwnServer::stop()
{
    control("stop");
}
