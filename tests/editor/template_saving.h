#pragma once

// A template of the working database, opened in the editor as the main program hands it over.

#include "editor/document/editor_doc.h"
#include "support/database_test.h"

#include <QProcess>
#include <QTextCursor>

class TemplateSaving : public DatabaseTest {
protected:
    TemplateSaving() : DatabaseTest(Contents::Working)
    {
        id = value("select min(ID) from REPORTS where TYPE=1");
        // As the main program hands it over: the body of the database in a file.
        const QByteArray body = "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'ea\\'f2 [10]\\par}";
        fb::Transaction transaction = otherTransaction();
        fb::Statement(transaction).run("update REPORTS set BODY=? where ID=?", fb::Blob::create(transaction, body), id);
        transaction.commit();
        file = writeScratchFile("report_tmp.rtf", body);
        line.m_strFileName = file;
        line.m_strReportName = "Калькуляция ремонта";
        line.m_nReportId = id;
        line.m_nReportType = 1;
        line.m_strUser = "SYSDBA";
        line.m_strPassword = testPassword();
        line.m_strServer = testServer();
        line.m_strDatabase = databasePath;
    }

    /// The template's body in that database becomes the file's, as the main program had read it there.
    void handOver(const QString& server, const QString& database)
    {
        fb::Database other(fb::Login{server, database, "SYSDBA", testPassword()});
        other.connect();
        fb::Transaction transaction(other, fb::Access::Write);
        transaction.start();
        fb::Statement(transaction).run("update REPORTS set BODY=? where ID=?",
                                       fb::Blob::create(transaction, readFile(file)), id);
        transaction.commit();
    }

    /// In a database of another server.
    QByteArray storedBody(const QString& server, const QString& database)
    {
        fb::Database other(fb::Login{server, database, "SYSDBA", testPassword()});
        other.connect();
        fb::Transaction transaction(other, fb::Access::Read);
        transaction.start();
        fb::Statement statement(transaction);
        statement.run("select BODY from REPORTS where ID=?", id);
        return statement.fetch() && statement.blob(1) ? statement.blob(1)->readAll() : QByteArray();
    }

    QByteArray storedBody()
    {
        fb::Statement statement(otherTransaction());
        statement.run("select BODY from REPORTS where ID=?", id);
        return statement.fetch() && statement.blob(1) ? statement.blob(1)->readAll() : QByteArray();
    }

    static void type(editor::CEditorDoc& document, const QString& text)
    {
        QTextCursor cursor(&document.text());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    /// As another workstation's editor does it, in a process of its own: adds the text and stores the template.
    /// True when it was stored.
    bool saveFromAnotherWorkstation(const QString& text)
    {
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        other.start(buildPath("bin/template_saver"),
                    {text, "/f", file, "/n", line.m_strReportName, "/i", QString::number(line.m_nReportId), "/t",
                     QString::number(line.m_nReportType), "/l", line.m_strUser, "/ps", line.m_strPassword, "/r",
                     line.m_strRole, "/s", line.m_strServer, "/d", line.m_strDatabase});
        EXPECT_TRUE(other.waitForFinished(60'000));
        return other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
    }

    qint64 id = 0;
    QString file;
    editor::CEditorCommandLineInfo line;
};
