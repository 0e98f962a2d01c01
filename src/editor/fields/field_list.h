#pragma once

// The data fields that a template of a type can hold, as the field pane lists them.

#include <QList>
#include <QString>

namespace editor {

struct FieldRow {
    int number = 0;  ///< to insert; 0 for a group field, which inserts nothing
    QString marker;  ///< "[290]"; empty for a group field
    QString caption; ///< markup when it begins with "<"
    QList<FieldRow> children;
};

struct FieldGroup {
    QString caption;
    QList<FieldRow> rows;
};

/// `Редактор "Акт осмотра"` and so on; empty for a type that has no fields.
QString GetFieldGroupCaption(int type, int code);
bool IsActField(int code);
/// In the catalogue's order, grouped by `GetFieldGroupCaption`. A group field offers its sub-fields, and
/// one that repeats over a table also the row number.
QList<FieldGroup> fieldGroups(int type);

} // namespace editor
