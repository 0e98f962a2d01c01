/*
 * Runs LibreOffice and poppler's tools as child processes and turns their files and output into
 * paths, texts and word positions. Text and PDF conversions share one function, which starts the
 * office for a list of documents and then checks that each expected file is there; a second
 * variant reports a missing file as an empty path. The PDF functions run pdftotext or pdftoppm on
 * a finished PDF and parse what comes out. Errors that end a call are thrown through one helper.
 */
#include "support/office.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace {

// Counts for each start of a program, so an office that is tried twice may take up to 240 seconds.
constexpr int kTimeoutMs = 120'000;

[[noreturn]] void fail(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

QString program(const QString& name, const QString& package)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        fail(name + " is not installed: it comes with Debian's package " + package + " (tools/packages.txt)");
    return path;
}

struct Finished {
    bool ok = false;
    bool diedBySignal = false;
    QByteArray output;
    QString error; ///< why it failed
};

/// The office catches a fatal signal itself, says this and ends with 1.
constexpr QByteArrayView kOfficeSignalled = "Unspecified Application Error";

// A failed exit is returned, not thrown, so that the caller can choose between a second try and
// giving up. Only a process that does not finish, or never started, throws here.
Finished runProcess(const QString& path, const QStringList& arguments)
{
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        // Waits for the killed child to end, so that the QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        fail(QFileInfo(path).fileName() + " did not finish: " + process.errorString());
    }
    Finished finished;
    const QByteArray errors = process.readAllStandardError();
    finished.output = process.readAllStandardOutput();
    finished.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // The exit status alone would miss the office's own handling of a signal: exit code 1 with
    // that message among the errors is a normal exit, yet counts as death by a signal.
    finished.diedBySignal = process.exitStatus() == QProcess::CrashExit || errors.contains(kOfficeSignalled);
    if (!finished.ok) {
        finished.error = QFileInfo(path).fileName() + " failed" +
                         (process.exitStatus() == QProcess::CrashExit ? " by a signal" : "") + ": " +
                         QString::fromLocal8Bit(errors).trimmed();
    }
    return finished;
}

/// Gives what the program wrote.
QByteArray run(const QString& path, const QStringList& arguments)
{
    Finished finished = runProcess(path, arguments);
    if (!finished.ok)
        fail(finished.error);
    return finished.output;
}

/// The office once, with a profile folder that lives as long as the run. On a fresh machine its first starts,
/// many at once, have died by a signal while they made their profiles; such a run, and only such a one, is
/// tried once more with a new profile, and the test's output says so.
void runOffice(const QStringList& arguments)
{
    const QString office = program("soffice", "libreoffice-writer-nogui");
    // Has no end condition of its own: success returns, a second failure of whatever kind throws,
    // and only a first death by a signal comes round again.
    for (int attempt = 1;; ++attempt) {
        // Made inside the loop, so the second try gets an empty folder and the first one is
        // deleted before it.
        const QTemporaryDir profile;
        if (!profile.isValid())
            fail("no folder for the office's profile");
        // The office expects this setting as a file URL, not as a plain path. With its own profile
        // a start does not hand its work to an office that is already running.
        const Finished finished = runProcess(
            office, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString()} +
                        arguments);
        if (finished.ok)
            return;
        if (!finished.diedBySignal || attempt > 1)
            fail(finished.error);
        std::cerr << "The office died by a signal (" << finished.error.toStdString()
                  << "); converting once more with a new profile." << std::endl;
    }
}

} // namespace

QStringList officeConvert(const QStringList& documentPaths, const QString& filter, const QString& folder)
{
    runOffice(QStringList{"--headless", "--norestore", "--convert-to", filter, "--outdir", folder} +
              documentPaths);
    // The part before the first colon is the extension: "txt:Text (encoded):UTF8" gives "txt", and
    // "pdf" stays "pdf".
    const QString extension = filter.section(':', 0, 0);
    QStringList converted;
    for (const QString& path : documentPaths) {
        // Only the last extension is replaced, as the office does it: "act.v2.rtf" becomes
        // "act.v2.pdf".
        converted << QDir(folder).filePath(QFileInfo(path).completeBaseName() + '.' + extension);
        if (!QFileInfo::exists(converted.back()))
            fail("the office made no " + extension + " of " + path);
    }
    return converted;
}

namespace {

QString convert(const QString& documentPath, const QString& filter, const QString& folder)
{
    // The list has exactly one path here, since a missing file would have thrown.
    return officeConvert({documentPath}, filter, folder).front();
}

} // namespace

QString officeText(const QString& documentPath)
{
    // Declared before the file, so that the file is closed before the folder is deleted.
    const QTemporaryDir folder;
    QFile text(convert(documentPath, "txt:Text (encoded):UTF8", folder.path()));
    if (!text.open(QIODevice::ReadOnly))
        fail("cannot read " + text.fileName());
    QString content = QString::fromUtf8(text.readAll());
    // The byte order mark is no part of the document's text and would spoil comparisons with its
    // beginning.
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    return content;
}

QString officePdf(const QString& documentPath, const QString& folder)
{
    return convert(documentPath, "pdf", folder);
}

QStringList pdfPageTexts(const QString& pdfPath)
{
    // A form feed ends each page.
    QStringList pages =
        QString::fromUtf8(run(program("pdftotext", "poppler-utils"), {"-enc", "UTF-8", pdfPath, "-"}))
            .split('\f');
    // The split leaves an empty piece after the last form feed: "a\fb\f" gives "a", "b" and "".
    // Only that one is removed, so a blank last page still counts, and a single blank page stays
    // as one entry.
    if (pages.size() > 1 && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<QStringList> pdfPageWords(const QString& pdfPath)
{
    QXmlStreamReader xml(run(program("pdftotext", "poppler-utils"), {"-bbox", pdfPath, "-"}));
    QList<QStringList> pages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            pages.emplaceBack();
        } else if (xml.name() == u"word" && !pages.isEmpty()) {
            // Taken before readElementText, which moves the reader on to the end tag. The word
            // "Act" at xMin 72.4 and yMin 90.6 becomes "Act@72,91".
            const QXmlStreamAttributes box = xml.attributes();
            const int x = qRound(box.value("xMin").toDouble());
            const int y = qRound(box.value("yMin").toDouble());
            pages.back() << QString("%1@%2,%3").arg(xml.readElementText()).arg(x).arg(y);
        }
    }
    // Broken XML also ends the loop above, so only this check tells it from a complete document.
    if (xml.hasError())
        fail("pdftotext gave no XML for " + pdfPath + ": " + xml.errorString());
    return pages;
}

QStringList pdfPages(const QString& pdfPath, const QString& prefix, int dotsPerInch)
{
    // Only the pages of this prefix: another one may begin with it ("report-act-1" beside "report-act") and
    // be written at the same time by another test. The page numbers are padded to the width of the last one.
    const QFileInfo stem(prefix);
    // For the prefix "report-act" this takes "report-act-07.png" and leaves "report-act-1-07.png",
    // which the wildcard below lets through.
    const QRegularExpression ownPage('^' + QRegularExpression::escape(stem.fileName()) + R"(-(\d+)\.png$)");
    const auto pagesMade = [&] {
        std::vector<std::pair<int, QString>> pages;
        for (const QString& name : stem.dir().entryList({stem.fileName() + "-*.png"}, QDir::Files)) {
            if (const QRegularExpressionMatch page = ownPage.match(name); page.hasMatch())
                pages.emplace_back(page.captured(1).toInt(), stem.dir().filePath(name));
        }
        // Pairs compare by page number first, so page 2 comes before page 10 whatever the padding.
        std::ranges::sort(pages);
        return pages;
    };
    // A longer document of an earlier run left more pages.
    for (const auto& [number, path] : pagesMade())
        QFile::remove(path);
    run(program("pdftoppm", "poppler-utils"), {"-png", "-r", QString::number(dotsPerInch), pdfPath, prefix});
    QStringList pages;
    for (const auto& [number, path] : pagesMade())
        pages << path;
    if (pages.isEmpty())
        fail("pdftoppm made no page of " + pdfPath);
    return pages;
}

QStringList officeConvertEach(const QStringList& documentPaths, const QString& filter, const QString& folder)
{
    const QString office = program("soffice", "libreoffice-writer-nogui");
    const QTemporaryDir profile;
    if (!profile.isValid())
        fail("no folder for the office's profile");
    QProcess process;
    process.start(office,
                  QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(),
                              "--headless", "--norestore", "--convert-to", filter, "--outdir", folder} +
                      documentPaths);
    // Neither a timeout nor a bad exit throws here; the files found below decide the result for
    // each document.
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    const QString extension = filter.section(':', 0, 0);
    QStringList converted;
    for (const QString& path : documentPaths) {
        const QString made = QDir(folder).filePath(QFileInfo(path).completeBaseName() + '.' + extension);
        // Every document gets an entry, so the result can be matched with the input by position.
        converted << (QFileInfo::exists(made) ? made : QString());
    }
    return converted;
}

QList<PdfPage> pdfLayout(const QString& pdfPath)
{
    const QString pdftotext = program("pdftotext", "poppler-utils");
    QList<PdfPage> pages;
    QXmlStreamReader xml(run(pdftotext, {"-bbox", pdfPath, "-"}));
    while (!xml.atEnd()) {
        // Sizes are rounded to whole points: 595.3 by 841.9 gives 595 by 842.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"page")
            pages.push_back({qRound(xml.attributes().value("width").toDouble()),
                             qRound(xml.attributes().value("height").toDouble()), QString()});
    }
    if (xml.hasError())
        fail("pdftotext gave no XML for " + pdfPath + ": " + xml.errorString());
    // A second run of pdftotext on the same file; its pages are matched with the sizes by
    // position.
    const QList<QStringList> words = pdfPageWords(pdfPath);
    for (qsizetype page = 0; page < pages.size() && page < words.size(); ++page)
        pages[page].text = words[page].join(' ');
    return pages;
}
