#pragma once

#include "shell/form_fields.h"

#include <map>

class QGridLayout;
class QGroupBox;

/// Controls bound to the members of a record. A field is declared once; loading, storing, read-only, mask and
/// the red of a required field follow:
///
///     auto& surname = form.text("surname", "Фамилия", person.S_NAME, kNameLength).required();
///     layout->addWidget(form.group("Личные данные", {{surname, firm}, {info}}));
///
/// The members must outlive the form, and every field must be put into a group or a grid.
class Form {
public:
    // The first argument is the control's object name.
    TextField& text(const QString& name, const QString& label, QString& value, int maxLength)
    {
        return add<TextField>(name, label, value, maxLength);
    }
    MultilineField& multiline(const QString& name, const QString& label, QString& value, int maxLength)
    {
        return add<MultilineField>(name, label, value, maxLength);
    }
    NumberField& number(const QString& name, const QString& label, double& value, int decimals)
    {
        return add<NumberField>(name, label, value, decimals);
    }
    DateField& date(const QString& name, const QString& label, QDate& value)
    {
        return add<DateField>(name, label, value);
    }
    TimeField& time(const QString& name, const QString& label, QTime& value)
    {
        return add<TimeField>(name, label, value);
    }
    FlagField& flag(const QString& name, const QString& text, short& value)
    {
        return add<FlagField>(name, text, value);
    }
    LookupField& lookup(const QString& name, const QString& label, qint64& id, ChoiceSource source)
    {
        return add<LookupField>(name, label, id, std::move(source));
    }
    CustomField& custom(const QString& name, const QString& label, QWidget* control,
                        CustomField::Binding binding)
    {
        return add<CustomField>(name, label, control, std::move(binding));
    }

    /// From the record into the controls.
    void load(FormMode mode);
    /// From the controls into the record. False, with nothing stored, when a control holds something invalid.
    [[nodiscard]] bool store();

    /// A place in a row: a field with its label, or any widget, which then takes the label's place too.
    struct Cell {
        Cell(const Field& field) : caption(field.caption()), control(field.control()) {}
        Cell(QWidget* widget) : control(widget) {}

        QWidget* caption = nullptr;
        QWidget* control;
    };
    using Rows = std::vector<std::vector<Cell>>;

    /// Lays the cells out in columns; the last cell of a short row takes the rest of it. The tab order
    /// follows the rows, and the labels of all of a form's grids line up.
    QGridLayout* grid(const Rows& rows);
    QGroupBox* group(const QString& title, const Rows& rows);

private:
    template <class Kind, class... Arguments>
    Kind& add(Arguments&&... arguments)
    {
        return static_cast<Kind&>(
            *m_fields.emplace_back(std::make_unique<Kind>(std::forward<Arguments>(arguments)...)));
    }

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<QGridLayout*> m_grids;
    std::map<std::pair<int, int>, int> m_labelWidths;
};
