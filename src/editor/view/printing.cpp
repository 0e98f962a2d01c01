/*
 * Converts page measurements for the dialog and the printer, and paints a document onto paper page
 * by page. Lengths arrive as twips, the dialog takes hundredths of a millimetre, and the text is
 * laid out in pixels that the painter scales to the printer's resolution. The paper must be set
 * before a painter opens on the printer, so preparePrinter belongs before printDocument, which
 * does not call it.
 */
#include "editor/view/printing.h"

#include "editor/app/measurements.h"
#include "editor/rtf/rtf_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <memory>

namespace editor {

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kHundredthsPerInch = 2540;
constexpr double kTwipsPerPoint = 20;

/// To the nearest multiple of ten, a half away from zero.
int roundToTen(int value)
{
    return static_cast<int>(std::lround(value / 10.0)) * 10;
}

} // namespace

int hundredthsOfMillimetre(int twips)
{
    return roundToTen(mulDiv(twips, kHundredthsPerInch, kTwipsPerInch));
}

int twipsOfHundredths(int hundredths)
{
    return mulDiv(roundToTen(hundredths), kTwipsPerInch, kHundredthsPerInch);
}

// Compares in the dialog's rounded unit to tell an untouched field. For 851 twips the dialog shows
// 1500; getting 1500 back returns 851, where plain conversion would give 850.
int marginFromDialog(int offeredTwips, int hundredths)
{
    if (roundToTen(hundredths) == hundredthsOfMillimetre(offeredTwips))
        return offeredTwips;
    return twipsOfHundredths(hundredths);
}

void preparePrinter(QPrinter& printer, const PageSetup& page)
{
    const QSizeF paper(page.width / kTwipsPerPoint, page.height / kTwipsPerPoint);
    const bool landscape = page.landscape || page.width > page.height;
    // Qt takes the size upright and turns it by the orientation: 16838 by 11906 twips is passed as
    // 595.3 by 841.9 points with Landscape.
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Point, {},
                         QPageSize::FuzzyOrientationMatch);
    printer.setPageSize(size);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Puts the origin at the paper's corner, because printDocument adds the margins itself.
    printer.setFullPage(true);
}

void printDocument(const RtfDocument& document, QPrinter& printer, bool showMargins)
{
    const PageSetup& page = document.page;
    // Page size and margin are set on a clone, so the layout being edited stays as it is.
    const std::unique_ptr<QTextDocument> copy(document.text().clone());
    copy->setDocumentMargin(0);
    const QSizeF text(rtf::pixels(page.width - page.left - page.right),
                      rtf::pixels(page.height - page.top - page.bottom));
    copy->setPageSize(text);
    const int pages = std::max(1, copy->pageCount());

    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    // The document's pixels are 1/96 inch.
    const double scale = printer.resolution() / 96.0;
    const QRectF sheet(0, 0, rtf::pixels(page.width), rtf::pixels(page.height));
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            printer.newPage();
        painter.save();
        painter.scale(scale, scale);
        if (showMargins) {
            QPen dotted(Qt::black, 0, Qt::DotLine);
            painter.setPen(dotted);
            const double left = rtf::pixels(page.left), top = rtf::pixels(page.top);
            const double right = sheet.width() - rtf::pixels(page.right);
            const double bottom = sheet.height() - rtf::pixels(page.bottom);
            painter.drawLine(QPointF(left, 0), QPointF(left, sheet.height()));
            painter.drawLine(QPointF(right, 0), QPointF(right, sheet.height()));
            painter.drawLine(QPointF(0, top), QPointF(sheet.width(), top));
            painter.drawLine(QPointF(0, bottom), QPointF(sheet.width(), bottom));
        }
        // Moves page i of the continuous layout to the top margin. With a text height of 900, i =
        // 1 shows 900 to 1800.
        painter.translate(rtf::pixels(page.left), rtf::pixels(page.top) - i * text.height());
        const QRectF shown(0, i * text.height(), text.width(), text.height());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

} // namespace editor
