// The template editor on a template of a hundred pages with tables: from its start to its window painted with
// the file in it, against the office reading the same file into text; a template of many short paragraphs
// against one of a third of them; and a keystroke in a table of it, against one on an empty page.

#include "bench.h"

#include "editor/app/editor_app.h"
#include "editor/document/editor_doc.h"
#include "editor/frame/main_frame.h"
#include "editor/rtf/rtf_document.h"
#include "editor/view/editor_view.h"
#include "editor/view/workspace_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

namespace {

constexpr int kPages = 100;
constexpr int kRuns = 3;
constexpr int kKeystrokes = 40;
constexpr double kFrameMs = 16;
/// Paragraphs of the smaller of the two templates that `editor-open-growth` compares, and how many times more
/// the larger has: taller than the 8 million pixels past which the text's own layout slowed at each step.
constexpr int kFewerParagraphs = 150'000;
constexpr int kGrowth = 3;

/// A section a page: a heading, a table of the parts with markers, and a paragraph under it.
QByteArray largeTemplate()
{
    RtfDocument document;
    QTextCursor cursor(&document.text());
    QTextCharFormat plain;
    plain.setFontFamilies({"Times New Roman"});
    plain.setFontPointSize(11);
    QTextTableFormat table;
    table.setBorder(1);
    table.setCellPadding(2);
    table.setCellSpacing(0);
    for (int page = 0; page < kPages; ++page) {
        cursor.insertText(QString("Раздел %1. Калькуляция № [290] от [301]").arg(page + 1), plain);
        cursor.insertBlock();
        QTextTable* rows = cursor.insertTable(18, 4, table);
        for (int r = 0; r < rows->rows(); ++r) {
            rows->cellAt(r, 0).firstCursorPosition().insertText("[1]", plain);
            rows->cellAt(r, 1).firstCursorPosition().insertText("Наименование детали [512]", plain);
            rows->cellAt(r, 2).firstCursorPosition().insertText("{514>0}износ [514] %{514}", plain);
            rows->cellAt(r, 3).firstCursorPosition().insertText("[515] руб.", plain);
        }
        cursor = rows->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        cursor.insertText("Стоимость восстановительного ремонта составляет [451] ([452]), с учетом износа "
                          "[461]. Эксперт-техник [701].",
                          plain);
        cursor.insertBlock();
    }
    return document.save();
}

/// The editor's application made on the file until its window is painted with the file in it. In this
/// process, since the window is painted before the file is read: the first paint of a separate process would
/// measure the window alone.
double editorOpen(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    editor::CEditorApp app;
    require(app.InitInstance({"/f", file, "/n", "Большой", "/i", "1", "/t", "-1", "/d", "none"}),
            "the editor on the file");
    require(app.document()->text().characterCount() > 1, "the file in the editor");
    app.mainFrame()->show();
    QApplication::processEvents();
    app.mainFrame()->repaint();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    app.document()->text().setModified(false);
    return ms;
}

/// A template of so many short paragraphs, which cost the editor the most for their bytes.
QByteArray paragraphsTemplate(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    rtf.reserve(rtf.size() + qsizetype(paragraphs) * 12 + 1);
    for (int i = 0; i < paragraphs; ++i)
        rtf += "\\'c0 [10]\\par\n";
    return rtf + '}';
}

/// The office without a window reading the file and writing its text.
double officeConversion(const QString& file, const QString& folder)
{
    QProcess office;
    QElapsedTimer timer;
    timer.start();
    office.start("soffice", {"-env:UserInstallation=file://" + folder + "/office-profile", "--headless",
                             "--convert-to", "txt:Text", "--outdir", folder, file});
    require(office.waitForFinished(180000) && office.exitCode() == 0, "the office's conversion");
    require(QFile::exists(folder + "/large.txt"), "the office's text");
    QFile::remove(folder + "/large.txt");
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// The average keystroke in the middle of the document's first table cell past its middle, painted.
double keystrokeMs(editor::CEditorApp& app, bool inTable)
{
    editor::CEditorView& view = app.mainFrame()->view();
    QTextCursor cursor(view.document());
    cursor.setPosition(view.document()->characterCount() / 2);
    if (inTable) {
        while (!cursor.currentTable() && !cursor.atEnd())
            cursor.movePosition(QTextCursor::NextBlock);
    }
    view.setTextCursor(cursor);
    QWidget& page = *app.mainFrame()->workspace().viewport();
    const auto press = [&](const QString& text) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_A, {}, text);
        QApplication::sendEvent(&page, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, {}, text);
        QApplication::sendEvent(&page, &up);
        QApplication::processEvents();
    };
    press("а");
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kKeystrokes; ++i)
        press("а");
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / kKeystrokes;
}

double typingIn(const QString& file, bool inTable)
{
    editor::CEditorApp app;
    require(app.InitInstance({"/f", file, "/n", "Шаблон", "/i", "1", "/t", "-1", "/d", "none"}),
            "the editor on the file");
    app.mainFrame()->resize(1366, 768);
    app.mainFrame()->show();
    QApplication::processEvents();
    app.mainFrame()->view().setFocus();
    const double ms = keystrokeMs(app, inTable);
    app.document()->text().setModified(false);
    return ms;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "a template file");
    return path;
}

const Benchmark open("editor-open", [] {
    QTemporaryDir folder;
    const QString file = writeFile(folder.path() + "/large.rtf", largeTemplate());
    Measurement start{"editor-open", qInf(), qInf(), 1.0 / 3};
    officeConversion(file, folder.path()); // the office makes its profile once
    for (int i = 0; i < kRuns; ++i) {
        start.ours = std::min(start.ours, editorOpen(file));
        start.reference = std::min(start.reference, officeConversion(file, folder.path()));
    }
    return QList<Measurement>{start};
});

const Benchmark growth("editor-open-growth", [] {
    QTemporaryDir folder;
    const QString fewer = writeFile(folder.path() + "/fewer.rtf", paragraphsTemplate(kFewerParagraphs));
    const QString more = writeFile(folder.path() + "/more.rtf", paragraphsTemplate(kGrowth * kFewerParagraphs));
    const TurnTimes times = bestInTurns([&] { return editorOpen(more); }, [&] { return editorOpen(fewer); }, 2);
    // Twice the growth of the paragraphs; laid out again at each one read, or in the layout's own steps, it took
    // more than twenty times as long.
    return QList<Measurement>{{"editor-open-growth", times.ours, times.reference, 2.0 * kGrowth}};
});

const Benchmark typing("editor-typing", [] {
    QTemporaryDir folder;
    const QString large = writeFile(folder.path() + "/large.rtf", largeTemplate());
    const QString empty = writeFile(folder.path() + "/empty.rtf", "{\\rtf1\\ansi\\ansicpg1251 \\par}");
    Measurement keystroke{"editor-typing", typingIn(large, true), typingIn(empty, false), 3, 0};
    // Within a frame is quick enough, whatever the empty page costs.
    if (keystroke.ours < kFrameMs)
        keystroke.allowance = kFrameMs;
    return QList<Measurement>{keystroke};
});

} // namespace
