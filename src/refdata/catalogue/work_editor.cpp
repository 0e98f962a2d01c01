/*
 * Builds the form for one catalogue work and writes it back, together with its hours, in one write
 * transaction. The constructor points m_work at the caller's row or at m_newWork, and the other
 * methods go through that pointer, with an ID of 0 marking a work not stored yet. Accepting runs
 * Save, which checks the fields, fills a copy of the row, stores it and only then copies it over
 * *m_work. A refusal or an unsuccessful write therefore keeps the dialog open and the row
 * unchanged.
 */
#include "refdata/catalogue/work_editor.h"

#include "common/numbers.h"
#include "db/access_mode.h"
#include "db/column_widths.h"
#include "db/database_work.h"
#include "db/queries.h"
#include "db/records.h"
#include "db/tables/work_rates.h"
#include "refdata/catalogue/catalogue_lists.h"
#include "reports/dialog_layout.h"
#include "shared/number_validator.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kNoteWidth = 8192;
// Shared by the validator and by the formatting of the stored norm, so the text put into the field
// has the decimals that typing allows.
constexpr int kHoursDecimals = 2;

/// Stops a text at the column's width, as a line edit does by itself.
void limitText(QPlainTextEdit& edit, int maxLength)
{
    // setPlainText would emit textChanged again, so the edit's signals are blocked while the text
    // is cut. The surplus is lost from the end: pasting 100 characters into a note of 8150 keeps
    // the first 8192 and drops 58. The cursor then goes to the end, because replacing the text
    // resets it.
    QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit, [&edit, maxLength] {
        if (const QString text = edit.toPlainText(); text.size() > maxLength) {
            const QSignalBlocker quiet(&edit);
            edit.setPlainText(text.left(maxLength));
            edit.moveCursor(QTextCursor::End);
        }
    });
}

} // namespace

CWorkEditorDlg::CWorkEditorDlg(__KOMPLEX* work, const __MOD_MOD& modification, QWidget* parent)
    : CHelpDlg(DialogId::WorkEditor, parent), m_work(work), m_modification(modification),
      m_number(limitedEdit("operationNumber", column_width::kCode)), m_kind(new QComboBox),
      m_partNumber(limitedEdit("partNumber", kNumberWidth)),
      m_partName(limitedEdit("partName", column_width::kLongName)), m_norm(limitedEdit("norm", 12)),
      m_modifications(new QComboBox), m_name(limitedEdit("name", column_width::kLongName)),
      m_note(new QPlainTextEdit)
{
    // Has to precede every use of m_work below, isEditable() included, which dereferences it.
    if (!m_work)
        m_work = &m_newWork.emplace();
    setObjectName("workEditor");
    setWindowTitle(m_work->ID == 0 ? "Новая работа" : "Параметры работы");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Works));
    rememberPlacement("CWorkEditorDlg");
    setMinimumWidth(560);

    m_kind->setObjectName("workKind");
    m_modifications->setObjectName("modification");
    m_modifications->setEnabled(false);
    m_note->setObjectName("note");
    limitText(*m_note, kNoteWidth);
    m_norm->setValidator(new NumberValidator(m_norm, kHoursDecimals));

    CVectorOfPtr<__WORKS_NUM> kinds;
    CVectorOfPtr<__MOD_MOD> modifications;
    // Both lists come from one read transaction, and the combo boxes are filled after it has
    // ended.
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        kinds = selectRows(_WORKS_NUM());
        _MOD_MOD ofModel(ModificationsMode::OfModel);
        ofModel.MODELS_ID = m_modification.MODELS_ID;
        modifications = selectRows(ofModel);
    });
    for (const __WORKS_NUM& kind : kinds)
        m_kind->addItem(kind.GetDisplayText(), kind.ID);
    for (const __MOD_MOD& row : modifications)
        m_modifications->addItem(row.NAME, row.ID);
    // findData gives -1 for an ID that is not in the list, which leaves the box without a choice;
    // Save then refuses until a kind is picked.
    m_kind->setCurrentIndex(m_kind->findData(m_work->WORKS_NUM_ID));
    m_modifications->setCurrentIndex(m_modifications->findData(m_modification.ID));
    m_number->setText(m_work->NUM_OP);
    m_partNumber->setText(m_work->CHN);
    m_partName->setText(m_work->ID == 0 ? m_work->PARTS_NAME : m_work->GetPartLabel());
    m_norm->setText(FormatNumber(m_work->NORM, kHoursDecimals));
    m_name->setText(m_work->NAME);
    m_note->setPlainText(m_work->NOTE);

    auto* fields = new QFormLayout;
    fields->addRow("Номер работы", m_number);
    fields->addRow("Вид работы", m_kind);
    fields->addRow("Номер детали", m_partNumber);
    fields->addRow("Наименование детали", m_partName);
    fields->addRow("Норматив", m_norm);
    fields->addRow("Модель АМТС", m_modifications);
    fields->addRow("Наименование работы", m_name);
    fields->addRow("Описание работы", m_note);

    const bool editable = isEditable();
    // Read-only fields still let their text be selected and copied. A combo box has no such state,
    // so the kind is disabled instead.
    for (QLineEdit* edit : {m_number, m_partNumber, m_partName, m_norm, m_name})
        edit->setReadOnly(!editable);
    m_note->setReadOnly(!editable);
    m_kind->setEnabled(editable);

    auto* buttons = new QHBoxLayout;
    QPushButton* save =
        addDialogButtons(*buttons, *this, helpButton(), {"save", "Сохранить"}, {"cancel", "Отмена"});
    save->setEnabled(editable && CurrentAccessMode != AccessMode::Viewer);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
}

CWorkEditorDlg::~CWorkEditorDlg() = default;

void CWorkEditorDlg::accept()
{
    // Tests isEditable() again, so that a catalogue work is not written even if accept() is
    // reached without the save button.
    if (isEditable() && Save())
        CHelpDlg::accept();
}

bool CWorkEditorDlg::Save()
{
    const double norm = ParseDouble(m_norm->text());
    // No selection becomes 0, so the single test for 0 below covers it.
    const qint64 kind = m_kind->currentIndex() < 0 ? 0 : m_kind->currentData().toLongLong();
    // Returns false so that a check can report and leave in one statement. Inside the transaction
    // below the same false leaves before the commit.
    const auto refuse = [](const QString& text, const QString& second = {}) {
        ShowTaskMessage(text, second);
        return false;
    };
    if (m_number->text().isEmpty())
        return refuse("Введите номер работы.");
    if (m_partNumber->text().isEmpty())
        return refuse("Введите номер детали.");
    if (m_partName->text().isEmpty())
        return refuse("Введите наименование детали.");
    if (norm == 0)
        return refuse("Введите норму работы.");
    if (kind == 0)
        return refuse("Выберите вид работы.");
    if (m_name->text().isEmpty())
        return refuse("Введите наименование работы.");

    // The shown row changes only once everything is stored.
    __KOMPLEX stored = *m_work;
    stored.NUM_OP = m_number->text();
    stored.NAME = m_name->text();
    stored.NOTE = m_note->toPlainText();
    stored.CHN = m_partNumber->text();
    stored.PARTS_NAME = m_partName->text();
    stored.MODELS_ID = m_modification.MODELS_ID;
    // Whatever is saved here becomes a user's single operation, never a complex, and so stays
    // editable later.
    stored.IS_USER = 1;
    stored.IS_KOMPLEX = 0;
    stored.WORKS_NUM_ID = kind;
    stored.SOURCE_DOCS_ID = 0;
    stored.NORM = norm;
    const bool written = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        // An edited work that keeps its number would find its own row, so the search runs only for
        // a new work or a changed number. It is limited to the model, which lets two models use
        // the same number.
        if ((m_work->ID == 0 || stored.NUM_OP != m_work->NUM_OP) &&
            FindIdByText("KOMPLEX", "NUM_OP", stored.NUM_OP,
                         "MODELS_ID=" + QString::number(m_modification.MODELS_ID)) != 0) {
            return refuse("Работа с таким номером уже существует.", "Пожалуйста, введите другой номер.");
        }
        if (!storeRow(_KOMPLEX(), stored))
            return false;
        // Built after storeRow because it needs stored.ID, which is still 0 for a new work before
        // that. The delete comes first so that a changed norm replaces the earlier hours on this
        // modification.
        _KOMP_MOD hours({.KOMPLEX_ID = stored.ID, .MOD_MOD_ID = m_modification.ID, .NORM = norm});
        DbDelete(hours);
        DbInsert(hours);
        return guard.commit();
    });
    if (!written)
        return false;
    *m_work = stored;
    return true;
}
