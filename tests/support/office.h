#pragma once

// Documents read as a person reads them: LibreOffice without a window opens them, and poppler turns PDF pages
// into pictures. Every call starts the office with a profile folder of its own, so tests may convert at the
// same time. A start of the office that dies by a signal is tried once more, once. A missing program, or a
// conversion that gives no file, throws std::runtime_error with the reason.

#include <QString>
#include <QStringList>

/// The text of a document that the office reads (RTF for one), without its formatting.
QString officeText(const QString& documentPath);
/// Converts the documents at one start of the office, which takes seconds, with a filter such as "pdf";
/// gives the converted files' paths in their order. Their names must differ without their extensions.
QStringList officeConvert(const QStringList& documentPaths, const QString& filter, const QString& folder);
/// Prints the document to PDF in `folder`, which must exist; gives the PDF's path.
QString officePdf(const QString& documentPath, const QString& folder);
/// The text of each page of a PDF, in page order.
QStringList pdfPageTexts(const QString& pdfPath);
/// The words of each page of a PDF with where they stand: "word@x,y" in whole points from the page's top
/// left corner.
QList<QStringList> pdfPageWords(const QString& pdfPath);
/// Each page of a PDF as a PNG, `<prefix>-N.png`; gives their paths in page order.
QStringList pdfPages(const QString& pdfPath, const QString& prefix, int dotsPerInch = 100);

/// Like `officeConvert`, but a document that the office cannot convert gives an empty path in place of
/// failing the others.
QStringList officeConvertEach(const QStringList& documentPaths, const QString& filter, const QString& folder);

/// A page of a PDF as the office laid it out: its size in whole points, and its words where they stand,
/// as `pdfPageWords` gives them.
struct PdfPage {
    int width = 0, height = 0;
    QString text;

    bool operator==(const PdfPage&) const = default;
};
QList<PdfPage> pdfLayout(const QString& pdfPath);
