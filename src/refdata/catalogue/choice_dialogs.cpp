/*
 * Builds three choice dialogs around a grid and turns the user's choice into a result for the
 * caller. Each constructor adds the columns, then the rows, then calls Populate(), and puts the
 * grid above a row of two buttons and help. The results travel differently: the operations dialog
 * is asked for its ticks, the damage dialog stores a text when accepted, and the part dialog
 * writes row states into the caller's own vector. The last two refuse to close with a message
 * while nothing is chosen.
 */
#include "refdata/catalogue/choice_dialogs.h"

#include "common/messages.h"
#include "db/caches.h"
#include "reports/dialog_layout.h"
#include "shared/grid/report_control.h"
#include "shell/grid_rows.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Width of the tick column, which has no caption. It is added first, so the ticks are read from
// column 0.
constexpr int kCheckWidth = 18;

/// An icon of the program's and a text beside it, as the head of a choice.
QWidget* notice(const QString& text)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins({});
    auto* icon = new QLabel;
    icon->setPixmap(QIcon::fromTheme("dialog-information").pixmap(32));
    auto* label = new QLabel(text);
    label->setObjectName("notice");
    label->setWordWrap(true);
    // Held at the top, the icon stays beside the first line when the text wraps.
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return box;
}

// Stacks the two widgets in a titled group. The stretch goes to `second` and to the group itself,
// so the grid takes the spare height and the notice above it keeps its own.
QVBoxLayout* groupWith(QBoxLayout& layout, const QString& title, QWidget* first, QWidget* second)
{
    auto* group = new QGroupBox(title);
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(first);
    inside->addWidget(second, 1);
    layout.addWidget(group, 1);
    return inside;
}

} // namespace

// The complex becomes the single top record and its operations the children of that record.
// ticked() depends on this shape.
CCrossOpersDlg::CCrossOpersDlg(const CWorkRecord& complex, QWidget* parent)
    : CHelpDlg(DialogId::OperationChoice, parent), m_grid(new CReportControl)
{
    setObjectName("operationChoice");
    setWindowTitle("Выбор операций");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Works));
    rememberPlacement("CCrossOpersDlg");
    resize(820, 420);

    m_grid->setObjectName("operations");
    // No column of this grid is sortable, because the caller matches the ticks to the operations
    // by position.
    m_grid->AddColumn({.width = kCheckWidth, .alignment = Qt::AlignHCenter, .sortable = false});
    m_grid->AddColumn({.caption = "Номер", .width = 100, .sortable = false, .tree = true});
    m_grid->AddColumn({.caption = "Код", .width = 25, .alignment = Qt::AlignHCenter, .sortable = false});
    m_grid->AddColumn({.caption = "Наименование работы", .width = 450, .autoSize = true, .sortable = false});
    m_grid->AddColumn({.caption = "Кол. опер.", .width = 30, .alignment = Qt::AlignRight, .sortable = false});
    m_grid->AddColumn({.caption = "Н/ч", .width = 30, .alignment = Qt::AlignRight, .sortable = false});
    m_grid->setSortColumn(-1);
    auto& top = m_grid->addRecord<CWorkRecord>(&complex);
    // The cast is unchecked: every child of `complex` must really be a CWorkRecord.
    for (const auto& child : complex.children())
        top.addChild<CWorkRecord>(static_cast<const CWorkRecord*>(child.get()));
    top.setExpanded(true);
    m_grid->Populate();

    auto* layout = new QVBoxLayout(this);
    groupWith(*layout, "Пересекающиеся операции",
              notice("Выделенные красным операции уже есть в списке. Отметьте галкой операции, которые нужно "
                     "добавить в список работ. "),
              m_grid);
    auto* buttons = new QHBoxLayout;
    addDialogButtons(*buttons, *this, helpButton(), {"add", "Добавить"}, {"cancel", "Отмена"});
    layout->addLayout(buttons);
}

// Skips the complex's own row and reads the rows below it. Three operations with the middle one
// unticked give {true, false, true}; a grid without records gives an empty vector.
std::vector<bool> CCrossOpersDlg::ticked() const
{
    std::vector<bool> ticked;
    if (!m_grid->records().empty()) {
        for (const auto& child : m_grid->records().front()->children())
            ticked.push_back(child->isChecked(0));
    }
    return ticked;
}

CDamageSelectDlg::CDamageSelectDlg(const CVectorOfPtr<__DAMAGES>& damages, const QString& subgroup,
                                   QWidget* parent)
    : CHelpDlg(DialogId::DamageChoice, parent), m_grid(new CReportControl)
{
    setObjectName("damageChoice");
    setWindowTitle("Выбор повреждения");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Damages));
    rememberPlacement("CDamageSelectDlg");
    resize(520, 380);

    m_grid->setObjectName("damages");
    m_grid->AddColumn({.caption = "Описание повреждения", .width = 100, .autoSize = true});
    m_grid->setSortColumn(-1);
    for (const __DAMAGES& damage : damages)
        m_grid->AddListRecord().AddTextItem(damage.TEXT);
    m_grid->Populate();
    m_grid->setEnterActivates(false);

    auto* caption = new QLabel("Подгруппа деталей: " + subgroup);
    caption->setObjectName("subgroup");
    // A label otherwise guesses whether its text is markup; a subgroup's name must appear as it
    // stands.
    caption->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    addDialogButtons(*buttons, *this, helpButton(), {"choose", "Выбрать"}, {"cancel", "Отмена"});
    layout->addLayout(buttons);
}

// Copies the text of the focused row before closing, so that chosenText() needs neither the grid
// nor the list of damages afterwards. Without a focused row the dialog stays open and the stored
// text is unchanged.
void CDamageSelectDlg::accept()
{
    const CListRecord* focused = m_grid->GetFocusedRecord();
    if (!focused) {
        ShowTaskMessage("Повреждение не выбрано.");
        return;
    }
    m_chosen = focused->GetItemText(0);
    CHelpDlg::accept();
}

CSelectPartDlg::CSelectPartDlg(CVectorOfPtr<__PARTS>& parts, const QStringList& workNames, qint64 moneyId,
                               QWidget* parent)
    : CHelpDlg(DialogId::PartChoice, parent), m_parts(parts), m_grid(new CReportControl)
{
    setObjectName("partChoice");
    setWindowTitle("Выбор детали");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Parts));
    rememberPlacement("CSelectPartDlg");
    resize(720, 420);

    // Held until the constructor ends, and so during the GetMoneyText() call below.
    const CacheLease currencies = AcquireMoneyCache();
    // Without a currency the price and its date are hidden but still added, so the columns keep
    // the same positions in both cases.
    const bool priced = moneyId != 0;
    m_grid->setObjectName("parts");
    m_grid->AddColumn({.width = kCheckWidth, .alignment = Qt::AlignHCenter, .sortable = false});
    m_grid->AddColumn({.caption = "Номер детали", .width = 100});
    m_grid->AddColumn({.caption = "Наименование детали", .width = 200, .autoSize = true});
    m_grid->AddColumn({.caption = "Цена, " + GetMoneyText(moneyId, MoneyText::Symbol),
                       .width = 50,
                       .alignment = Qt::AlignRight,
                       .visible = priced});
    m_grid->AddColumn(
        {.caption = "Дата цены", .width = 50, .alignment = Qt::AlignHCenter, .visible = priced});
    // The hidden column holds the name of the work. Both the grouping and the rule of one part for
    // each work go by its text, so works of the same name count as one.
    const int workColumn = m_grid->AddColumn({.width = 20, .visible = false});
    m_grid->setSortColumn(-1);
    m_grid->setGrouping({workColumn});
    for (int i = 0; i < m_parts.size(); ++i) {
        // Clears whatever state the caller's parts came with, so that cancelling leaves none of
        // them marked as New.
        m_parts[i].RowState = RowState::Unchanged;
        auto& record = m_grid->addRecord<CPartRecord>(m_parts[i], CheckColumn::With);
        record.SetRecordID(i); // parts of two works may be one part
        record.item(0)->setEditable(true);
        // A list of names shorter than the parts yields empty texts here; the parts without a name
        // then form one group and exclude each other.
        record.AddTextItem(workNames.value(i));
    }
    m_grid->Populate();
    // Ticking a part clears the others of its work. With A and B under one work and C under
    // another, and A and C ticked, a tick on B clears A and leaves C. Unticking returns at once,
    // so a work may also end up with no part. The column is captured by value because the handler
    // outlives the constructor.
    connect(m_grid, &CReportControl::checkChanged, this,
            [this, workColumn](const GridCell& cell, bool checked) {
                if (!checked)
                    return;
                const QString work = cell.record->GetItemText(workColumn);
                for (const auto& other : m_grid->records()) {
                    if (other != cell.record && other->GetItemText(workColumn) == work)
                        other->item(0)->setChecked(false);
                }
                m_grid->redraw();
            });

    auto* layout = new QVBoxLayout(this);
    groupWith(
        *layout, "Обнаружено несколько деталей, которые могут быть включены в список под замену",
        notice("Отметьте галкой деталь(и), которые нужно добавить в список.\nЕсли добавление детали(ей) не "
               "требуется, нажмите кнопку  \"Отмена\"."),
        m_grid);
    auto* buttons = new QHBoxLayout;
    addDialogButtons(*buttons, *this, helpButton(), {"add", "Добавить"}, {"cancel", "Отмена"});
    layout->addLayout(buttons);
}

// The record's ID is the index of its part, so each tick finds its part whatever order the grouped
// rows are in. The states are written before the check for an empty choice; a refused attempt
// therefore leaves every part Unchanged.
void CSelectPartDlg::accept()
{
    bool any = false;
    for (const auto& record : m_grid->records()) {
        const bool ticked = record->isChecked(0);
        m_parts[static_cast<int>(record->GetRecordID())].RowState =
            ticked ? RowState::New : RowState::Unchanged;
        any = any || ticked;
    }
    if (!any) {
        ShowTaskMessage("Ни одной детали не выбрано.");
        return;
    }
    CHelpDlg::accept();
}
