#pragma once

#include <QString>
#include <QStringList>

namespace editor {

/// What the main program tells the editor about the template it is to edit.
///
/// The main program gives "/f" file "/n" name "/i" ID "/t" type "/l" user "/r" role "/s" server "/d"
/// database, each value one argument, and the password on the standard input; "/ps" password is read as
/// well. Only these nine exact words are switches, since a path here begins with "/" too. Several values
/// after the file, name or database switch are joined with one blank, as a line typed by hand is split;
/// the others take one value, a whole number for the identifier and the type; given twice, the last one
/// counts. A word before the first switch, a second value, a switch without one and anything but a name that
/// looks like an option ("/x", "--verbose") make the line ill-formed.
struct CEditorCommandLineInfo {
    QString m_strFileName;
    QString m_strReportName;
    qint64 m_nReportId = 0;
    /// 0 act, 1 calculation, 2 contract; negative for a file of no template: no fields, no database.
    int m_nReportType = 0;
    QString m_strUser;
    QString m_strPassword; ///< kept in memory only, never shown or stored
    bool m_passwordGiven = false;
    QString m_strServer;
    QString m_strRole;
    QString m_strDatabase;

    static CEditorCommandLineInfo parse(const QStringList& arguments);

    bool m_wellFormed = true;

    /// A template to edit: a well-formed line with a file and an identifier.
    bool isValid() const { return m_wellFormed && m_nReportId != 0 && !m_strFileName.isEmpty(); }
    bool hasDatabaseTemplate() const { return m_nReportType >= 0; }
};

/// A signed decimal at the beginning of the text, after blanks; 0 when there are no digits.
qint64 leadingInteger(QStringView text);

} // namespace editor
