#pragma once

// The kinds of field that a `Form` is made of. Each joins one control to members of a record.

#include <QDate>
#include <QList>
#include <QObject>
#include <QTime>

#include <functional>

class CDatePickerCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TimeEdit;

enum class FormMode {
    Edit,
    ReadOnly,
    Mask, ///< the fields are search conditions
};

class Field : public QObject {
public:
    /// What stands before the control in a form; null when nothing does.
    QWidget* caption() const { return m_caption; }
    QWidget* control() const { return m_control; }

    void load(FormMode mode);
    /// Leaves the record alone unless the user changed the control, so that showing a value never rounds it.
    /// A mask is always written.
    void store();
    /// False, after saying why, when the control holds something that cannot be stored.
    virtual bool check() { return true; }

protected:
    Field(const QString& name, const QString& label, QWidget* control);

    FormMode mode() const { return m_mode; }
    void setRequired(bool required) { m_required = required; }
    void setLink(const QString& toolTip, std::function<void()> open);
    /// Call it when the control's content changes.
    void showWhetherMissing();

    virtual void display() = 0;
    virtual void write() = 0;
    /// What the control holds, for telling whether the user changed it; empty when it is not filled.
    virtual QString content() const = 0;

private:
    QString m_label;
    QWidget* m_caption = nullptr;
    QWidget* m_control;
    FormMode m_mode = FormMode::Edit;
    bool m_required = false;
    std::optional<QString> m_unchanged; ///< the content that the record agrees with
};

/// The options of every field, which chain.
template <class Self, class Control>
class FieldOf : public Field {
public:
    Control& widget() const { return static_cast<Control&>(*control()); }

    /// Light red while it is empty and the record is being edited.
    Self& required(bool required = true) { return setRequired(required), static_cast<Self&>(*this); }
    /// Makes the label a link.
    Self& link(const QString& toolTip, std::function<void()> open)
    {
        return setLink(toolTip, std::move(open)), static_cast<Self&>(*this);
    }

protected:
    using Field::Field;
};

class TextField final : public FieldOf<TextField, QLineEdit> {
public:
    TextField(const QString& name, const QString& label, QString& value, int maxLength);

private:
    void display() override;
    void write() override;
    QString content() const override;

    QString& m_value;
};

class MultilineField final : public FieldOf<MultilineField, QPlainTextEdit> {
public:
    MultilineField(const QString& name, const QString& label, QString& value, int maxLength);

    /// For a text that the search does not look at.
    MultilineField& readOnlyInMask() { return m_readOnlyInMask = true, *this; }

private:
    void display() override;
    void write() override;
    QString content() const override;
    void dropSurplus();

    QString& m_value;
    int m_maxLength;
    bool m_readOnlyInMask = false;
};

/// Shown with that many decimals, stored with all that were typed. In a mask 0 is an empty field.
class NumberField final : public FieldOf<NumberField, QLineEdit> {
public:
    NumberField(const QString& name, const QString& label, double& value, int decimals);

private:
    void display() override;
    void write() override;
    QString content() const override;

    double& m_value;
    int m_decimals;
};

class DateField final : public FieldOf<DateField, CDatePickerCombo> {
public:
    DateField(const QString& name, const QString& label, QDate& value);

    /// The end of a range of dates: it and its label are shown in a mask only.
    DateField& rangeEnd() { return m_isRangeEnd = true, *this; }
    bool check() override;

private:
    void display() override;
    void write() override;
    QString content() const override;

    QDate& m_value;
    bool m_isRangeEnd = false;
};

/// A time of day; empty is no time.
class TimeField final : public FieldOf<TimeField, TimeEdit> {
public:
    TimeField(const QString& name, const QString& label, QTime& value);

    bool check() override;

private:
    void display() override;
    void write() override;
    QString content() const override;

    QTime& m_value;
};

/// 1 or 0; in a mask also `kEither`.
class FlagField final : public FieldOf<FlagField, QCheckBox> {
public:
    FlagField(const QString& name, const QString& text, short& value);

    /// The box is ticked for 0.
    FlagField& inverted() { return m_inverted = true, *this; }

private:
    void display() override;
    void write() override;
    QString content() const override;

    short& m_value;
    bool m_inverted = false;
};

struct Choice {
    qint64 id = 0;
    QString text;

    bool operator==(const Choice&) const = default;
};

/// Asked each time the field is loaded.
using ChoiceSource = std::function<QList<Choice>()>;

/// The rows of a list that outlives the form, under a member or a function of theirs.
template <class Rows, class Text>
ChoiceSource choicesOf(const Rows& rows, Text text)
{
    return [&rows, text] {
        QList<Choice> choices;
        for (const auto& row : rows)
            choices.append({row.ID, std::invoke(text, row)});
        return choices;
    };
}

/// A drop-down list of rows, in alphabetical order after an empty entry; it stores the row's ID.
class LookupField final : public FieldOf<LookupField, QComboBox> {
public:
    LookupField(const QString& name, const QString& label, qint64& id, ChoiceSource source);

    /// A name that is not in the list can be typed; it goes into `typedName`, with ID 0.
    LookupField& editable(QString& typedName, int maxLength);
    LookupField& withoutEmptyEntry(bool without = true) { return m_hasEmptyEntry = !without, *this; }
    LookupField& unsorted() { return m_sorted = false, *this; }

    qint64 selectedId() const;
    /// Asks the source again and selects the row, as the user might have.
    void select(qint64 id);

private:
    void display() override;
    void write() override;
    QString content() const override;
    void refill();

    qint64& m_id;
    QString* m_typedName = nullptr;
    ChoiceSource m_source;
    std::optional<QList<Choice>> m_offered;
    bool m_hasEmptyEntry = true;
    bool m_sorted = true;
};

/// Any other control, with functions of its owner's.
class CustomField final : public FieldOf<CustomField, QWidget> {
public:
    struct Binding {
        std::function<void(FormMode)> display;
        std::function<void()> write;
        std::function<QString()> content;
    };

    CustomField(const QString& name, const QString& label, QWidget* control, Binding binding)
        : FieldOf(name, label, control), m_binding(std::move(binding))
    {
    }

    using Field::showWhetherMissing;

private:
    void display() override { m_binding.display(mode()); }
    void write() override { m_binding.write(); }
    QString content() const override { return m_binding.content(); }

    Binding m_binding;
};
