#pragma once

// Lists. The list table and the list overrides of a file are carried as they stood, so that numbers such as
// "1.1." and the restart of a level keep what the file gave them; each paragraph keeps its override
// ("\lsN") and its level ("\ilvlN"), and the indents that it names itself are written even where they are
// none, since an office gives a paragraph in a list that names none those of its level. The text document
// shows each level of an override as a list of its own, begun anew after a paragraph of a higher level. Lists
// that the editor makes, and the old paragraph numbering of "{\*\pn …}", are written as lists of their own
// after the carried ones.

#include "editor/rtf/rtf_carried.h"
#include "editor/rtf/rtf_model.h"

#include <QByteArray>
#include <QTextList>

#include <map>
#include <vector>

namespace rtf {

/// The style in which the text document shows a level's "\levelnfcN".
QTextListFormat::Style styleOfFormat(int format);

/// Reads the list tables.
class ListReader {
public:
    explicit ListReader(CarriedLists& carried) : m_carried(carried) {}

    void tableWord(QByteArrayView name, int value);
    void overrideWord(QByteArrayView name, int value);
    /// The list of the paragraphs of the override and level among `lists`, which gets it when it is new;
    /// -1 for a level without numbers.
    int listOf(int override, int level, QList<ListDefinition>& lists);
    /// Whether the list override tables name the override.
    bool knows(int override) const { return m_overrides.contains(override); }

private:
    struct Levels {
        int id = 0;
        QList<int> formats; ///< "\levelnfcN" of each level
    };

    CarriedLists& m_carried;
    std::vector<Levels> m_lists;
    std::map<int, int> m_overrides; ///< "\lsN" to its list id
    int m_overrideList = 0;         ///< of the override being read
    std::map<std::pair<int, int>, int> m_index;
};

/// Writes the lists of the paragraphs.
class ListWriter {
public:
    explicit ListWriter(const CarriedLists& carried) : m_carried(carried) {}

    /// "\lsN\ilvlN" of a paragraph in the list.
    QByteArray paragraphWords(const QTextList& list);
    /// The list tables with the lists that the file did not have; empty when there are no lists.
    QByteArray tables() const;

private:
    const CarriedLists& m_carried;
    QList<const QTextList*> m_added; ///< in the order of their first paragraphs
};

} // namespace rtf
