/*
 * Joins controls to the members of a record through one cycle. Loading displays the value and
 * remembers the control's content as the baseline; storing compares the content with that baseline
 * and writes only on a difference, or in any case for a mask. The field kinds supply the
 * displaying, the writing and a comparable text of the content. That same text decides whether a
 * required field is marked as missing, so it has to be empty exactly when the control counts as
 * unfilled.
 */
#include "shell/form_fields.h"

#include "common/messages.h"
#include "common/numbers.h"
#include "db/filters.h"
#include "shared/combo_box.h"
#include "shared/date_picker.h"
#include "shared/link_label.h"
#include "shared/number_validator.h"
#include "shared/skin.h"
#include "shared/time_edit.h"

#include <QCheckBox>
#include <QCollator>
#include <QCompleter>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QStandardItemModel>

namespace {

constexpr int kShortestComboText = 12; // characters
constexpr int kMultilineRows = 3;

/// Asks for no more room than a few lines, and takes what it is given.
class MultilineEdit final : public QPlainTextEdit {
public:
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override
    {
        // The height is three lines plus the frame and the document margin, both counted at top
        // and bottom.
        return {QPlainTextEdit::minimumSizeHint().width(),
                fontMetrics().lineSpacing() * kMultilineRows +
                    2 * (frameWidth() + int(document()->documentMargin()))};
    }
};

} // namespace

Field::Field(const QString& name, const QString& label, QWidget* control) : m_label(label), m_control(control)
{
    control->setObjectName(name);
    if (!label.isEmpty()) {
        auto* caption = new QLabel(label);
        caption->setBuddy(control);
        m_caption = caption;
    }
}

void Field::setLink(const QString& toolTip, std::function<void()> open)
{
    // The old caption is deleted on return. The link therefore has to be set before the field is
    // turned into a cell, which copies the caption's pointer.
    const std::unique_ptr<QWidget> plainLabel(m_caption); // not in a layout yet
    auto* link = new LinkLabel(m_label);
    link->setObjectName(m_control->objectName() + "Link");
    link->setToolTip(toolTip);
    connect(link, &LinkLabel::clicked, this, std::move(open));
    // The link is not made a buddy of the control, so the control gets its accessible name here.
    m_control->setAccessibleName(m_label);
    m_caption = link;
}

void Field::load(FormMode mode)
{
    m_mode = mode;
    display();
    // The baseline is read back from the control, not from the record. If 0.125 is shown with two
    // decimals, the baseline is the shorter text, and an untouched field leaves 0.125 in the
    // record.
    m_unchanged = content();
    // Setting an equal text emits no change signal, yet the mode may have changed, so the mark is
    // renewed here.
    showWhetherMissing();
}

void Field::store()
{
    // Without a baseline the field was never loaded, and its control says nothing about the
    // record.
    if (!m_unchanged || m_mode == FormMode::ReadOnly)
        return;
    if (m_mode == FormMode::Mask || content() != m_unchanged)
        write();
    // The record now agrees with the control, so a second store outside a mask writes nothing
    // until the next change.
    m_unchanged = content();
}

void Field::showWhetherMissing()
{
    // Blanks alone count as missing. In the other modes the mark is taken off.
    if (m_required)
        markMissing(*m_control, m_mode == FormMode::Edit && content().trimmed().isEmpty());
}

TextField::TextField(const QString& name, const QString& label, QString& value, int maxLength)
    : FieldOf(name, label, new QLineEdit), m_value(value)
{
    widget().setMaxLength(maxLength);
    connect(&widget(), &QLineEdit::textChanged, this, &TextField::showWhetherMissing);
}

void TextField::display()
{
    widget().setText(m_value);
    // `setText` leaves the cursor at the end, which would scroll a long text away from its
    // beginning.
    widget().setCursorPosition(0);
    widget().setReadOnly(mode() == FormMode::ReadOnly);
}

void TextField::write()
{
    m_value = content();
}

QString TextField::content() const
{
    return widget().text();
}

MultilineField::MultilineField(const QString& name, const QString& label, QString& value, int maxLength)
    : FieldOf(name, label, new MultilineEdit), m_value(value), m_maxLength(maxLength)
{
    widget().setTabChangesFocus(true);
    connect(&widget(), &QPlainTextEdit::textChanged, this, [this] {
        dropSurplus();
        showWhetherMissing();
    });
}

/// Takes back the end of what was just typed or pasted, never text that was there before.
void MultilineField::dropSurplus()
{
    // The document counts a closing paragraph separator that is not part of the text, hence the
    // minus one. With a limit of 10 and 12 characters, the surplus is 2, and the two characters
    // before the cursor go.
    const int surplus = widget().document()->characterCount() - 1 - m_maxLength;
    QTextCursor cursor = widget().textCursor();
    if (surplus <= 0 || cursor.position() < surplus)
        return;
    // Joining the previous edit block lets one undo take back the typing together with the cut.
    // The cut signals a text change again, and that nested call finds no surplus and returns.
    cursor.joinPreviousEditBlock();
    cursor.setPosition(cursor.position() - surplus, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

void MultilineField::display()
{
    widget().setPlainText(m_value);
    widget().setReadOnly(mode() == FormMode::ReadOnly || (mode() == FormMode::Mask && m_readOnlyInMask));
}

void MultilineField::write()
{
    m_value = content();
}

QString MultilineField::content() const
{
    return widget().toPlainText();
}

NumberField::NumberField(const QString& name, const QString& label, double& value, int decimals)
    : FieldOf(name, label, new QLineEdit), m_value(value), m_decimals(decimals)
{
    widget().setAlignment(Qt::AlignRight);
    widget().setValidator(new NumberValidator(&widget(), decimals));
    connect(&widget(), &QLineEdit::textChanged, this, &NumberField::showWhetherMissing);
}

void NumberField::display()
{
    widget().setText(FormatNumber(m_value, m_decimals,
                                  mode() == FormMode::Mask ? NumberFormat::EmptyIfZero : NumberFormats()));
    widget().setReadOnly(mode() == FormMode::ReadOnly);
}

void NumberField::write()
{
    m_value = ParseDouble(content(), m_decimals);
}

QString NumberField::content() const
{
    return widget().text();
}

DateField::DateField(const QString& name, const QString& label, QDate& value)
    : FieldOf(name, label, new CDatePickerCombo), m_value(value)
{
    connect(&widget(), &QLineEdit::textChanged, this, &DateField::showWhetherMissing);
}

namespace {

/// False, after saying why and putting the cursor there, when the text of the edit is no value.
bool checkTyped(QLineEdit& edit, bool invalid, const QString& instruction, const QString& advice)
{
    if (!invalid)
        return true;
    ShowTaskMessage(instruction + edit.text(), advice);
    edit.setFocus();
    return false;
}

} // namespace

bool DateField::check()
{
    return checkTyped(widget(), widget().hasInvalidText(),
                      "Неверная дата: ", "Исправьте дату или очистите поле.");
}

void DateField::display()
{
    widget().SetMaskMode(mode() == FormMode::Mask, m_isRangeEnd);
    widget().SetDate(m_value);
    widget().setReadOnly(mode() == FormMode::ReadOnly);
    // The picker learns about the range end through `SetMaskMode`; its label is a separate widget
    // and has to be shown or hidden here.
    if (caption() && m_isRangeEnd)
        caption()->setVisible(mode() == FormMode::Mask);
}

void DateField::write()
{
    m_value = widget().GetDate();
}

QString DateField::content() const
{
    // The date is compared, not the typed characters, so another spelling of the same date is no
    // change. No date gives an empty string, which marks a required field as missing.
    return widget().GetDate().toString(Qt::ISODate);
}

TimeField::TimeField(const QString& name, const QString& label, QTime& value)
    : FieldOf(name, label, new TimeEdit), m_value(value)
{
    connect(&widget(), &QLineEdit::textChanged, this, &TimeField::showWhetherMissing);
}

bool TimeField::check()
{
    return checkTyped(widget(), widget().hasInvalidText(),
                      "Неверное время: ", "Введите время от 00:00 до 23:59 или очистите поле.");
}

void TimeField::display()
{
    widget().setTime(m_value);
    widget().setReadOnly(mode() == FormMode::ReadOnly);
}

void TimeField::write()
{
    m_value = widget().time();
}

QString TimeField::content() const
{
    return widget().time().toString(Qt::ISODate);
}

FlagField::FlagField(const QString& name, const QString& text, short& value)
    : FieldOf(name, {}, new QCheckBox(text)), m_value(value)
{
}

void FlagField::display()
{
    const bool isMask = mode() == FormMode::Mask;
    // `kEither` has its own state only in a mask; elsewhere it counts as any nonzero value. For an
    // inverted field 0 gives false != true, which ticks the box.
    widget().setCheckState(isMask && m_value == kEither   ? Qt::PartiallyChecked
                           : (m_value != 0) != m_inverted ? Qt::Checked
                                                          : Qt::Unchecked);
    widget().setTristate(isMask);
    widget().setEnabled(mode() != FormMode::ReadOnly);
}

void FlagField::write()
{
    // The reverse of `display`: a ticked inverted box gives true != true, so 0 is stored. The
    // partial state has to be tested first, since it has no place in a yes or no.
    m_value =
        widget().checkState() == Qt::PartiallyChecked ? kEither : short(widget().isChecked() != m_inverted);
}

QString FlagField::content() const
{
    return QString::number(widget().checkState());
}

LookupField::LookupField(const QString& name, const QString& label, qint64& id, ChoiceSource source)
    : FieldOf(name, label, new QComboBox), m_id(id), m_source(std::move(source))
{
    // Thousands of entries must not be measured, nor open as one menu the height of the screen.
    widget().setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    widget().setMinimumContentsLength(kShortestComboText);
    widget().setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With uniform sizes the view need not measure each entry.
    if (auto* list = qobject_cast<QListView*>(widget().view()))
        list->setUniformItemSizes(true);
    connect(&widget(), &QComboBox::currentTextChanged, this, &LookupField::showWhetherMissing);
}

LookupField& LookupField::editable(QString& typedName, int maxLength)
{
    m_typedName = &typedName;
    // This comes first, because the line edit and the completer used below exist only in an
    // editable combo box.
    widget().setEditable(true);
    widget().setInsertPolicy(QComboBox::NoInsert);
    widget().lineEdit()->setMaxLength(maxLength);
    // A pop-up offers; completing in place would turn a new "Мира" into the listed "Мирабо".
    widget().completer()->setCompletionMode(QCompleter::PopupCompletion);
    return *this;
}

qint64 LookupField::selectedId() const
{
    return GetComboIdOrText(widget()).id;
}

void LookupField::select(qint64 id)
{
    // The baseline is left as it was, so a row selected this way is stored like a choice of the
    // user's.
    refill();
    SelectComboItemById(widget(), id);
}

void LookupField::refill()
{
    QList<Choice> choices = m_source();
    // `m_offered` has no value at first, so the first call fills the combo box even from an empty
    // list. Later an equal list keeps the model, so sorting and the empty entry have to be set up
    // before the first load.
    if (choices == m_offered)
        return;
    // The list is kept as the source gave it, before sorting and the empty entry, because the next
    // answer is compared in that form.
    m_offered = choices;
    // The sort is stable, so entries with equal names stay in the source's order.
    if (m_sorted)
        std::ranges::stable_sort(choices, QCollator(QLocale(QLocale::Russian)), &Choice::text);
    // Added after sorting to stay on top; it has ID 0 and no text.
    if (m_hasEmptyEntry)
        choices.prepend({});

    QList<QStandardItem*> items;
    for (const Choice& choice : choices) {
        items << new QStandardItem(choice.text);
        items.last()->setData(choice.id, Qt::UserRole);
    }
    // The model is filled before the combo box sees it, so the view is reset once and not for each
    // entry. The combo box is its parent and deletes it when the next one is set.
    auto* model = new QStandardItemModel(&widget());
    model->appendColumn(items);
    widget().setModel(model);
}

void LookupField::display()
{
    select(m_id);
    // This follows `select`, because a new model or selection can replace the text in the edit. ID
    // 0 means that the record may hold a typed name instead of a row.
    if (m_typedName && m_id == 0)
        widget().setEditText(*m_typedName);
    widget().setEnabled(mode() != FormMode::ReadOnly);
}

void LookupField::write()
{
    const IdOrText chosen = GetComboIdOrText(widget());
    m_id = chosen.id;
    if (m_typedName)
        *m_typedName = chosen.text;
}

QString LookupField::content() const
{
    const IdOrText chosen = GetComboIdOrText(widget());
    // The prefixes keep rows and typed names apart: row 5 gives "#5", while the typed text "#5"
    // gives " #5". The leading blank is trimmed when looking for a missing value, so a name of
    // blanks is missing too.
    return chosen.id != 0 ? '#' + QString::number(chosen.id) : chosen.text.isEmpty() ? "" : ' ' + chosen.text;
}
