#pragma once

#include "editor/app/command_line.h"
#include "editor/rtf/rtf_document.h"

#include <QMargins>
#include <QObject>

#include <functional>
#include <memory>

namespace editor {

class LongWork;

/// The template being edited. It is read from the file that the main program wrote, and "Сохранить в БД"
/// stores the text as the editor holds it in the template's row, unless someone else has stored another body
/// there since. The document stays modified until the row has it, so that a failed save never lets the work be
/// closed away unasked.
class CEditorDoc : public QObject {
    Q_OBJECT

public:
    explicit CEditorDoc(const CEditorCommandLineInfo& line, QObject* parent = nullptr);
    ~CEditorDoc() override;

    RtfDocument& rtf() { return *m_rtf; }
    /// Another object after each `replaced`.
    QTextDocument& text() { return m_rtf->text(); }

    /// Empty, with the page of the given margins (twips: left, top, right, bottom).
    void OnNewDocument(const QMargins& margins);
    /// False after the user was told why it could not be read, or that it is larger than the editor can
    /// hold. An empty file is a new page with the margins of the last `OnNewDocument` or `setNewMargins`.
    /// A file is read on a thread of its own while the windows keep painting.
    bool OnOpenDocument(const QString& path);
    void setNewMargins(const QMargins& margins) { m_newMargins = margins; }

    /// "Сохранить в БД": the template's row; for a file of no template, that file. False after the user was told
    /// what failed; the document then stays modified.
    bool DoSave();
    /// What "Сохранить в БД" offers when the template was changed by someone else: "Сохранить на диск...".
    void setSaveElsewhere(std::function<void()> saveElsewhere) { m_saveElsewhere = std::move(saveElsewhere); }
    /// "Сохранить на диск...": the file alone. It becomes the document's path.
    bool SaveToDisk(const QString& path);

    /// The template's name, or else the file's.
    QString title() const;
    QString pathName() const { return m_path; }
    bool isModified() const { return m_rtf->text().isModified(); }

signals:
    void titleChanged();
    /// Another document is in `text()` now: opened, or new. An opened one is another `QTextDocument`.
    void replaced();

private:
    bool writeFile(const QString& path);
    /// At the width of its page, before a view shows it, as a part of `work`.
    void layOut(RtfDocument& read, LongWork& work);
    bool SaveTemplateToDatabase();
    void offerToSaveElsewhere();

    const CEditorCommandLineInfo& m_line;
    std::unique_ptr<RtfDocument> m_rtf;
    QString m_path;
    QMargins m_newMargins;
    /// The body as the database held it when the template was opened or last stored from here.
    QByteArray m_storedBody;
    bool m_storedBodyKnown = false;
    std::function<void()> m_saveElsewhere;
};

} // namespace editor
