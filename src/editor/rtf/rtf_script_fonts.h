#pragma once

// The fonts of the other scripts. A run names a font and size for each kind of text it may hold: Latin
// ("\loch"), the upper half of a code page ("\hich"), East Asian ("\dbch") and right to left or complex
// ("\rtlch" with "\af", "\afs"), and the words after a kind of text are for that kind, as is the text. The
// office sets spaces, East Asian letters and empty lines by them, and a document gives their defaults
// ("\stshfdbch"). The editor shows a run in its main formatting, the last "\f", "\fs", "\b", "\i" and
// "\lang", and keeps these words on the run in their order, its main words among them (`ScriptWords`),
// since the order tells which kind each is for; the writer writes them back so.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextCharFormat>

namespace rtf {

/// Of the document: the default fonts and languages of the other scripts ("\stshfdbch31505", "\adeff0").
bool isScriptDocumentWord(QByteArrayView word);

/// Of a run: the kinds of text and the fonts, sizes and languages of the other scripts ("\dbch", "\af11").
bool isScriptWord(QByteArrayView word);

/// Adds the control word to the words of a run's scripts. Within the words since the last kind of text
/// named, a word takes the place of an earlier one of its name, which it overrides; words said again as they
/// stood say nothing new. So a run's words stay as short as what they say.
void addScriptWord(QByteArray& words, QByteArrayView word);

/// Whether the words say more than the main formatting: a kind of text or a font of another script.
bool namesOtherScripts(QByteArrayView words);

/// A word of the run's main formatting ("f", "fs", "b", "i", "lang"): its value now, in the units of its
/// parameter, and what "\plain" gives the run.
struct MainWord {
    QByteArrayView name;
    int now = 0;
    int plain = 0;
};

/// What the writer writes of a run's scripts after its other words: the words that the run had, which give
/// its main formatting too; empty where the editor changed that, since the office would set text of another
/// font, size, weight or slant by the kinds of text the words name, in the fonts they name: such text is
/// written in its main formatting alone.
QByteArray writtenScripts(const QTextCharFormat& run, const QList<MainWord>& main);

} // namespace rtf
