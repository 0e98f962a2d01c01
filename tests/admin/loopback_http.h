#pragma once

// An HTTP server on the loopback address that answers every request with one reply, or none.

#include "support/paths.h"

#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

class LoopbackHttp {
public:
    LoopbackHttp() { m_server.listen(QHostAddress::LocalHost); }

    /// "http://127.0.0.1:port".
    QString address() const { return QString("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests() const { return m_requests; }

    /// Answers with the body; with `hang`, reads the request and says nothing.
    void serve(const QByteArray& body, bool hang = false)
    {
        m_server.disconnect();
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, body, hang] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, body, hang] {
                    if (!socket->readAll().contains("\r\n\r\n") || hang)
                        return;
                    ++m_requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    /// Answers with the body one byte every `period`, as a server at the end of a bad line.
    void trickle(const QByteArray& body, std::chrono::milliseconds period)
    {
        m_server.disconnect();
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, body, period] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, body, period] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++m_requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n");
                    auto* timer = new QTimer(socket);
                    QObject::connect(timer, &QTimer::timeout, socket,
                                     [socket, body, sent = qsizetype(0)]() mutable {
                                         if (sent < body.size())
                                             socket->write(body.mid(sent++, 1));
                                     });
                    timer->start(period);
                });
            }
        });
    }

    /// Makes the installation name this server, or none, until the guard goes.
    [[nodiscard]] static auto installationWith(const QString& updateServer, const QString& downloadUrl = {})
    {
        const QString path = writeScratchFile(
            "installation.ini", ("UpdateServer=" + updateServer + "\nDownloadUrl=" + downloadUrl).toUtf8());
        qputenv("TAVO_INSTALLATION", path.toUtf8());
        return qScopeGuard([] { qunsetenv("TAVO_INSTALLATION"); });
    }

    /// The shape that the update server publishes.
    static QByteArray versionFile(const QString& program, const QString& build)
    {
        return ("<?xml version=\"1.0\"?><ver><prog>" + program + "</prog><db>" + build + "</db></ver>")
            .toUtf8();
    }

private:
    QTcpServer m_server;
    int m_requests = 0;
};
