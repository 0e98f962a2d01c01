#pragma once

// The control words that the editor does not edit but keeps as text, by where they belong.

#include <QByteArray>
#include <QTextCharFormat>

namespace rtf {

/// Of the document: "\deftab708", "\widowctrl".
bool isDocumentWord(QByteArrayView word);
/// Of the section: "\headery567", "\titlepg".
bool isSectionWord(QByteArrayView word);
/// Of a paragraph: "\keepn", borders, shading.
bool isParagraphWord(QByteArrayView word);
/// A destination whose group the reader skips whole: tables it has no use for, the label of a list item.
bool isSkippedDestination(QByteArrayView word);
/// "\brdrt" and its kin, which begin a paragraph border rather than describe one.
bool isParagraphBorderSide(QByteArrayView word);
/// Of a table row, but for "\trowd" and "\trleft", which the reader uses.
bool isRowWord(QByteArrayView word);
/// Of a run, beyond what the text document shows: "\up6", "\striked1".
bool isRunWord(QByteArrayView word);
bool isUnderlineWord(QByteArrayView word);
QTextCharFormat::UnderlineStyle underlineStyle(QByteArrayView word);
/// Whose parameter is a number in the colour table.
bool takesColor(QByteArrayView word);

} // namespace rtf
