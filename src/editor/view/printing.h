#pragma once

class QPrinter;
class RtfDocument;
struct PageSetup;

namespace editor {

/// Paper and margins of the page, for the printer.
void preparePrinter(QPrinter& printer, const PageSetup& page);
/// Page by page at the page's margins. The preview shows the margins as dotted lines.
void printDocument(const RtfDocument& document, QPrinter& printer, bool showMargins);

/// Margins as the page-setup dialog shows them: hundredths of a millimetre, a multiple of 10.
int hundredthsOfMillimetre(int twips);
int twipsOfHundredths(int hundredths);
/// A margin back from the dialog in twips; one left as it was offered keeps its twips, which the way through
/// millimetres could change by one.
int marginFromDialog(int offeredTwips, int hundredths);

} // namespace editor
