/*
 * Edits one material and its price in one currency, and writes both in a single transaction. The
 * constructor copies the material into m_edited, m_cost and m_date, which the form shows and
 * refills on store(). accept() closes the dialog only after Save() has checked the input, refused
 * a name already taken, stored the row and replaced the price. The caller's material changes only
 * after the commit, so cancelling or a failed save leaves it as it was.
 */
#include "refdata/catalogue/material_editor.h"

#include "common/numbers.h"
#include "db/caches.h"
#include "db/column_widths.h"
#include "db/database_work.h"
#include "db/records.h"
#include "reports/dialog_layout.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

constexpr int kFlowDecimals = 3;
constexpr int kMinimumWidth = 460;

} // namespace

CMaterialEditorDlg::CMaterialEditorDlg(__MATERIALS* material, qint64 moneyId, QWidget* parent)
    : CHelpDlg(DialogId::MaterialEditor, parent), m_material(material), m_moneyId(moneyId)
{
    // With no material given, m_material points into the dialog's own m_newMaterial, so the rest
    // of the code need not tell the two cases apart.
    if (!m_material)
        m_material = &m_newMaterial.emplace(__MATERIALS{.IS_USER = 1});
    const bool isNew = m_material->ID == 0;
    setObjectName("materialEditor");
    setWindowTitle(isNew ? "Новый материал" : "Изменение параметров материала");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Materials));

    m_edited = *m_material;
    // An existing material without a price keeps cost 0 and an invalid date, the pair that Save()
    // takes as no price, so saving it with both fields untouched adds none.
    if (m_edited.Price) {
        m_cost = m_edited.Price->COST_0;
        m_date = m_edited.Price->DATE_0;
    } else if (isNew) {
        m_date = QDate::currentDate();
    }
    m_groups = databaseWork([] {
        const CTransactionGuard guard(fb::Access::Read);
        return selectRows(_ID_NAME("GROUP_MATS"));
    });

    auto& group = m_form.lookup("group", "Группа", m_edited.GROUP_ID, choicesOf(m_groups, &__ID_NAME::NAME));
    auto& name = m_form.text("name", "Наименование", m_edited.NAME, column_width::kName).required();
    auto& description = m_form.text("description", "Описание", m_edited.FULL_NAME, column_width::kLongName);
    auto& unit = m_form.lookup("unit", "Единица измерения", m_edited.UNIT_CODES_ID,
                               choicesOf(UnitCodesCache, &__UNIT_CODES::FULL_NAME));
    auto& flow = m_form.number("flow", "Расход", m_edited.FLOW, kFlowDecimals);
    auto& cost = m_form.number("cost", "Цена за единицу, " + GetMoneyText(m_moneyId, MoneyText::Symbol),
                               m_cost, kMoneyDecimals);
    auto& date = m_form.date("date", "Дата цены", m_date);
    group.unsorted();
    unit.unsorted().required();

    auto* buttons = new QHBoxLayout;
    QPushButton* save =
        addDialogButtons(*buttons, *this, helpButton(), {"save", "Сохранить"}, {"cancel", "Отмена"});
    save->setEnabled(CurrentAccessMode != AccessMode::Viewer);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        m_form.group("Параметры", {{group}, {name}, {description}, {unit}, {flow}, {cost}, {date}}));
    layout->addLayout(buttons);
    m_form.load(CurrentAccessMode == AccessMode::Viewer ? FormMode::ReadOnly : FormMode::Edit);
    setMinimumWidth(kMinimumWidth);
    // Needs the finished layout, from which sizeHint() is taken; only the width stays resizable.
    setFixedHeight(sizeHint().height());
    name.widget().setFocus();
}

void CMaterialEditorDlg::accept()
{
    if (Save())
        CHelpDlg::accept();
}

bool CMaterialEditorDlg::Save()
{
    // The viewer is turned away here too, besides the disabled button, and before store() touches
    // m_edited.
    if (CurrentAccessMode == AccessMode::Viewer || !m_form.store())
        return false;
    // Trimmed before the check, so that a name made of blanks counts as empty.
    m_edited.NAME = m_edited.NAME.trimmed();
    if (m_edited.NAME.isEmpty()) {
        ShowTaskMessage("Введите наименование материала.");
        return false;
    }
    if (m_edited.UNIT_CODES_ID == 0) {
        ShowTaskMessage("Выберите единицу измерения.");
        return false;
    }
    __MATERIALS material = m_edited;
    // Stored as shown, the fourth decimal rounding.
    material.FLOW = ParseDouble(FormatNumber(material.FLOW, kFlowDecimals, NumberFormat::Plain));

    // Leaving the lambda before commit() gives up the whole write, row and price alike.
    const bool stored = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        // Its own row does not count, so that a change of letter case alone is not refused.
        if (FindIdByText("MATERIALS", "NAME", material.NAME, QString("ID<>%1").arg(material.ID)) != 0) {
            ShowTaskMessage("Материал с таким наименованием уже существует.",
                            "Пожалуйста, введите другое наименование.");
            return false;
        }
        // Stored before the price, whose ITEM_ID is taken from material.ID.
        if (!storeRow(_MATERIALS(), material))
            return false;
        // A price of 0 without a date is none.
        material.Price.reset();
        if (m_cost != 0 || m_date.isValid())
            material.Price = {
                {.COST_0 = m_cost, .DATE_0 = m_date, .MONEY_ID = m_moneyId, .ITEM_ID = material.ID}};
        // Deleted first and inserted anew, so that one path serves a new, a changed and a cleared
        // price. The key holds the currency, so prices in other currencies stay.
        _ITEM_MONEY old(kMaterialPricesTable, {.MONEY_ID = m_moneyId, .ITEM_ID = material.ID});
        if (!DbDelete(old))
            return false;
        if (material.Price) {
            _ITEM_MONEY price(kMaterialPricesTable, *material.Price);
            if (!DbInsert(price))
                return false;
        }
        return guard.commit();
    });
    if (!stored)
        return false;

    // The price in the currency is stored now; a deletion that the caller holds stays for it to save.
    material.RowState = m_material->isDeleted() ? RowState::Deleted : RowState::Unchanged;
    *m_material = material;
    return true;
}
