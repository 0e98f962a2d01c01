#pragma once

// Fields of the text: "{\field{\*\fldinst …}{\fldrslt …}}". The instruction and the field's words are carried
// as they stood, and the result is read as runs that name the field. A field whose result shows nothing,
// and one written without a result, as page numbers and dates often are, stand at a character of their
// own, so that they are written back where they were.

#include "editor/rtf/rtf_carried.h"

namespace rtf {

class FieldReader {
public:
    explicit FieldReader(QList<Field>& fields) : m_fields(fields) {}

    /// The field whose result is being read, or -1: a field within it stays the group it is.
    int open() const { return m_open; }
    /// "\field" opens a group of the text: gives the new field's index.
    int begin();
    /// The "{\*\fldinst …}" group of the field being read.
    void instruction(const QByteArray& group);
    /// "\fldlock" and kin.
    void word(const QByteArray& kept);
    /// "\fldrslt" opens a group: gives the field whose result it holds, or -1.
    int beginResult();
    /// A run was added to the text, of that field's result when `field` is open.
    void added(int field);
    /// Whether the open field's result has shown nothing yet.
    bool resultEmpty() const { return m_open >= 0 && m_runs == 0; }
    /// The group of the open field's result closes.
    void endResult() { m_open = -1; }
    /// The field's group closes: whether it had no result, and so needs a character of its own.
    bool endField(int field);

private:
    QList<Field>& m_fields;
    int m_open = -1;
    int m_runs = 0;
};

} // namespace rtf
