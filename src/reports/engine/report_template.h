#pragma once

// Filling a report template. The template is RTF in Windows-1251 and is read only as far as it must be:
// field markers "[290]", conditional blocks "\{420>1000\} … \{420\}" (the braces typed as text), and table
// rows "\trowd … \row", which are repeated over the records of their fields' list. Everything else passes
// through unchanged.

#include "common/report_fields.h"

#include <QByteArray>
#include <QList>

#include <optional>

/// What a template is filled from.
class ReportSource {
public:
    /// The record of the small-parts row of a parts table, or of the extra-materials row of a materials
    /// table.
    static constexpr int kExtraRow = -1;

    virtual ~ReportSource() = default;

    /// The field's value as RTF; none for a number that has no value. `record` is a position in the
    /// field's list, or `kExtraRow`; single fields take 0.
    virtual std::optional<QByteArray> fieldValue(int number, int record) const = 0;
    /// The same, appended to `out`; false, with nothing appended, for a number without a value. Table rows
    /// are filled through it, so a source may write its values in place.
    virtual bool appendFieldValue(int number, int record, QByteArray& out) const
    {
        const std::optional<QByteArray> value = fieldValue(number, record);
        if (value)
            out += *value;
        return value.has_value();
    }
    /// The records over which a row of the kind is repeated, in order.
    virtual QList<int> tableRecords(TableKind kind) const = 0;
    virtual int photoCount() const = 0;
    /// The photograph at that width, with its note; none when it cannot be read.
    virtual std::optional<QByteArray> photo(int index, int widthTwips) const = 0;
};

enum class CompareOp { Equal = 0, NotEqual = 1, Less = 2, LessOrEqual = 3, Greater = 4, GreaterOrEqual = 5 };

/// "[290]" in a template.
struct FieldMarker {
    qsizetype begin = 0; ///< "["
    qsizetype end = 0;   ///< after "]"
    int number = 0;
};

class ReportTemplate {
public:
    explicit ReportTemplate(const ReportSource& source) : m_source(source) {}

    /// The whole report; false, with the user told, when the template is malformed.
    bool fill(QByteArray& text) const;

    /// Keeps or removes each block by its condition. False, with the user told, when a tag is malformed.
    bool ApplyConditionalBlocks(QByteArray& text) const;
    /// Replaces the markers; a table row becomes one row for each record of its list.
    void replaceMarkers(QByteArray& text) const;
    /// Appends a copy of the table row for each record of its fields' list; nothing when the row mixes
    /// lists, of which the user is told.
    void ExpandTableRow(QByteArrayView row, QByteArray& out) const;

    /// The operator at the position, which moves past it; none, and the position stays, when there is none.
    static std::optional<CompareOp> ParseCompareOperator(QByteArrayView text, qsizetype& position);

private:
    /// Each marker of the row takes the next photograph, until they are all shown.
    void appendPhotoRows(QByteArrayView row, const QList<FieldMarker>& markers, QByteArray& out) const;

    const ReportSource& m_source;
};
