#pragma once

// A Firebird server as an office has it on another computer: its files are not this computer's. It runs in
// a mount namespace of its own, with an empty file system of its own over a folder, so that the folder the
// test sees stays empty whatever the server keeps in it. Mounting needs root.

#include "support/database_test.h"

#include <QDir>
#include <QProcess>

#include <unistd.h>

class HiddenServer {
public:
    /// `hidden` is made if need be; `files` are copied into the server's own folder of that name.
    HiddenServer(const QString& hidden, const QStringList& files) : m_folder(scratchPath("hidden-server"))
    {
        QDir().mkpath(hidden);
        run(sourcePath("tools/private-server"), {"password", m_folder}, testPassword());
        const QStringList script{"--mount",
                                 "--propagation",
                                 "private",
                                 "bash",
                                 "-euc",
                                 R"(mount -t tmpfs tmpfs "$1"; cp -- "${@:4}" "$1"; exec "$2" start "$3")",
                                 "-",
                                 hidden,
                                 sourcePath("tools/private-server"),
                                 m_folder};
        m_name = run("unshare", script + files).trimmed();
    }
    ~HiddenServer() { run(sourcePath("tools/private-server"), {"stop", m_folder}); }
    Q_DISABLE_COPY_MOVE(HiddenServer)

    static bool canRun() { return geteuid() == 0; }

    const QString& name() const { return m_name; }
    /// The file as the server has it; none when it has none.
    std::optional<QByteArray> file(const QString& path) const
    {
        QProcess cat;
        cat.start("nsenter",
                  {"--mount=/proc/" + readFile(m_folder + "/pid").trimmed() + "/ns/mnt", "cat", "--", path});
        cat.waitForFinished();
        if (cat.exitCode() != 0)
            return std::nullopt;
        return cat.readAllStandardOutput();
    }

private:
    static QString run(const QString& program, const QStringList& arguments, const QString& input = {})
    {
        QProcess process;
        process.start(program, arguments);
        process.write(input.toUtf8());
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished() && process.exitCode() == 0)
            << process.readAllStandardError().constData();
        return process.readAllStandardOutput();
    }

    QString m_folder;
    QString m_name;
};
