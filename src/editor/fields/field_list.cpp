/*
 * Turns the catalogue of report fields into the groups and rows that the field pane shows for a
 * template type. fieldGroups walks the type's codes in order, makes a row of each, with any
 * sub-fields beneath it, and files the row under the heading that GetFieldGroupCaption gives.
 * Nothing is kept between calls, so each call builds the lists anew.
 */
#include "editor/fields/field_list.h"

#include "common/report_fields.h"

#include <algorithm>

namespace editor {

namespace {

// Sub-fields are looked for at the codes right after the group's own, from code + 1 to code + 9.
constexpr int kMaxSubFields = 9;

/// The parts group's costs, told apart in the pane from the price of one part beside them.
QString captionOf(int code)
{
    switch (fieldNumber(code)) {
    case 513:
        return "Стоимость детали";
    case 515:
        return "Стоимость детали с износом";
    default:
        return GetFieldCaption(code);
    }
}

QString markerOf(int number)
{
    return QString("[%1]").arg(number);
}

} // namespace

bool IsActField(int code)
{
    const std::span<const int> act = ReportFieldLists(ReportType::Act);
    return std::ranges::find(act, code) != act.end();
}

QString GetFieldGroupCaption(int type, int code)
{
    switch (type) {
    case 0:
        return R"(Редактор "Акт осмотра")";
    case 1:
        // A code of this type that the act's list also holds goes under the act's heading.
        return IsActField(code) ? R"(Редактор "Акт осмотра")" : R"(Редактор "Калькуляция")";
    case 2:
        return R"(Редактор "Договор")";
    default:
        return {};
    }
}

QList<FieldGroup> fieldGroups(int type)
{
    QList<FieldGroup> groups;
    // Only 0, 1 and 2 may reach the cast to ReportType below.
    if (type < 0 || type > 2)
        return groups;
    for (int code : ReportFieldLists(static_cast<ReportType>(type))) {
        FieldRow row;
        row.caption = captionOf(code);
        const int number = fieldNumber(code);
        if (isFieldGroup(code)) {
            if (GetFieldTableKind(number) != TableKind::None)
                row.children.push_back(
                    {kRowNumberField, markerOf(kRowNumberField), GetFieldCaption(kRowNumberField), {}});
            for (int k = 1; k <= kMaxSubFields; ++k) {
                const QString caption = captionOf(code + k);
                // The first code without a caption ends the group: if code + 4 has none, code + 5
                // is not looked at.
                if (caption.isEmpty())
                    break;
                const int sub = fieldNumber(code + k);
                row.children.push_back({sub, markerOf(sub), caption, {}});
            }
        } else {
            row.number = number;
            row.marker = markerOf(number);
        }
        const QString group = GetFieldGroupCaption(type, code);
        if (groups.isEmpty() || groups.back().caption != group) {
            // Headings may alternate in the catalogue: for act, calculation, act, the third row
            // joins the first group, so no heading appears twice.
            const auto existing = std::ranges::find(groups, group, &FieldGroup::caption);
            if (existing != groups.end()) {
                existing->rows << row;
                continue;
            }
            groups.push_back({group, {}});
        }
        groups.back().rows << row;
    }
    return groups;
}

} // namespace editor
