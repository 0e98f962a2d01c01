#pragma once

// Update files: gzip-compressed (or plain) Windows-1251 text of SQL statements in sections by build. The
// format is described in docs/update-files.md.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

/// `Utf8`: the text is UTF-8, with or without its byte-order mark, where Windows-1251 is expected.
enum class UpdateFileError { None, Unreadable, Damaged, Utf8 };

/// The statements of one section, which follow those of the sections before it.
struct UpdateSection {
    int build = 0;
    qsizetype count = 0;
};

struct UpdateScript {
    /// In file order, each without its ";"; "COMMIT" commits the work so far.
    QList<QByteArray> statements;
    /// The sections that the statements come from, in file order; none without statements.
    QList<UpdateSection> sections;
    UpdateFileError error = UpdateFileError::None;

    /// The section of the statement at `index`, and the statement's place in it, from 1.
    std::pair<int, qsizetype> placeOf(qsizetype index) const;
};

inline constexpr auto kCommitStatement = "COMMIT";

/// The statements of every section whose build is above `currentBuild`. A damaged file, or one in UTF-8,
/// gives no statements.
UpdateScript readUpdateFile(const QString& path, int currentBuild);

/// The build that a section's header line names: what is left when "[", "]", "=" and the letters of
/// "DBBUILD" are taken out, read as a number; none when the line opens no section.
std::optional<int> sectionBuild(QByteArrayView line);
