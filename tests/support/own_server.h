#pragma once

#include <QString>

/// A second Firebird server for a test that has to stop it. SYSDBA has the test password there.
class OwnServer {
public:
    OwnServer();
    ~OwnServer() { stop(); }
    Q_DISABLE_COPY_MOVE(OwnServer)

    void start();
    void stop();
    /// As a crash or a power cut ends it: SIGKILL, and nothing of its own afterwards.
    void kill();
    /// As a stalled link leaves it to its clients: it takes their connections and answers nothing until
    /// `resume`.
    void pause();
    void resume();
    const QString& name() const { return m_name; }

private:
    QString m_name;
};
