#pragma once

// The old paragraph numbering of RTF: "{\*\pn …}" in a paragraph's words, with "{\pntext …}" before its
// text holding the label that the writing program showed. Numbered paragraphs of the same level, kind and
// text around the number continue one list, across paragraphs without numbers, and the label's number,
// where there is one, tells where a list begins anew; "\pnstartN" numbers the first paragraph of a list
// that has no label. "\pnlvlcont" paragraphs belong to the list without a number. Such lists are written
// as lists of the list table, with their first number and the text around it.

#include "editor/rtf/rtf_model.h"

#include <QString>
#include <QTextListFormat>

#include <map>
#include <tuple>

namespace rtf {

/// A paragraph's numbering as "{\*\pn …}" gives it.
struct OldNumbering {
    QTextListFormat::Style style = QTextListFormat::ListDecimal;
    int level = 0;          ///< "\pnlvlN" less one; 0 for "\pnlvlbody" and "\pnlvlblt"
    int start = 1;          ///< "\pnstartN"
    QString before, after;  ///< "{\pntxtb …}", "{\pntxta …}"
    bool continued = false; ///< "\pnlvlcont": no number of its own

    bool operator==(const OldNumbering&) const = default;
};

class OldListReader {
public:
    /// "{\*\pn" begins: what follows describes the paragraph's numbering.
    void begin() { m_reading = OldNumbering(); }
    void word(QByteArrayView name, int value);
    /// Text of "{\pntxtb …}" when `before`, of "{\pntxta …}" otherwise.
    void text(bool before, const QString& text);
    /// The numbering read since `begin`.
    const OldNumbering& read() const { return m_reading; }
    /// Text of "{\pntext …}", the label of the paragraph being read.
    void label(const QString& text) { m_label += text; }
    /// A paragraph ends: the list it belongs to among `lists`, which gets it when it begins, or -1.
    int paragraphEnds(const OldNumbering* numbering, QList<ListDefinition>& lists);

private:
    struct Open {
        int list = -1;
        int next = 1; ///< the number of its next paragraph
    };
    using Key = std::tuple<int, int, QString, QString>;

    OldNumbering m_reading;
    QString m_label;
    std::map<Key, Open> m_open;
};

} // namespace rtf
