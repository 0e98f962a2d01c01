/*
 * Lets the user edit the defaults in the database's settings row together with the profile's
 * folder for reports. `Defaults` carries the values: the form's fields are bound to `m_values`,
 * and `m_saved` holds what was last loaded or stored. `shown` moves the controls' contents into a
 * `Defaults`, which `HasChanges` compares with `m_saved` and `SaveChanges` checks and writes. The
 * folder's text and the enabling of the percentages are handled outside the form, so each load of
 * the form is followed by setting the folder and calling `updateSurcharges`.
 */
#include "admin/settings_dialog.h"

#include "admin/kept_setting.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "db/caches.h"
#include "db/database_work.h"
#include "db/records.h"
#include "db/settings.h"
#include "db/tables/work_rates.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "shared/browse_edit.h"
#include "shell/form.h"
#include "shell/list_dialog.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

/// Percentages are kept with one decimal.
constexpr int kPercentDecimals = 1;
constexpr int kCoefficientDecimals = 3;

/// What every new calculation inherits and its report prints: a coefficient that shows as 0,000 or that
/// multiplies the prices tenfold, or a surcharge below nothing or above the whole, is a typing error.
constexpr double kLeastCoefficient = 0.001;
constexpr double kGreatestCoefficient = 10;
constexpr double kGreatestPercent = 100;

/// A typed percentage with the decimals beyond the first cut off, not rounded: "2,57" is 2,5.
double cutPercent(const QString& text)
{
    QString number = NormalizeNumberText(text);
    // In "2,57" the separator is at index 1, so three characters stay: "2,5". Text without a
    // separator is parsed whole.
    if (const qsizetype comma = number.indexOf(DecimalSeparator); comma >= 0)
        number.truncate(comma + 1 + kPercentDecimals);
    return ParseDouble(number, kPercentDecimals);
}

/// What the dialog edits: the defaults of the settings row, and the user's reports folder.
struct Defaults {
    qint64 MONEY_ID = 0;
    qint64 PROFILE_ID = 0;
    qint64 Method = 0; ///< METODIK + 1, since a list takes 0 for none
    double KOEF_PARTS = 0;
    double KOEF_MATS = 0;
    short USE_KOEF_WORK = 0;
    short UsesSmallParts = 0;
    double KOEF_SMALL_PARTS = 0;
    short UsesDopMats = 0;
    double KOEF_DOP_MATS = 0;
    QString ReportsFolder;

    static Defaults current()
    {
        const __SETTINGS& row = GetSettingsRow();
        // Takes the stored percentage through its one-decimal text, as the control shows it.
        // Otherwise a stored value with more decimals would differ from what `shown` reads back,
        // and an untouched dialog would count as changed.
        const auto percent = [](double value) {
            return ParseDouble(FormatNumber(value, kPercentDecimals), kPercentDecimals);
        };
        return {row.MONEY_ID,
                row.PROFILE_ID,
                row.METODIK + 1,
                row.KOEF_PARTS,
                row.KOEF_MATS,
                row.USE_KOEF_WORK,
                short(row.KOEF_SMALL_PARTS > 0),
                percent(row.KOEF_SMALL_PARTS),
                short(row.KOEF_DOP_MATS > 0),
                percent(row.KOEF_DOP_MATS),
                QDir::toNativeSeparators(GetReportsFolder())};
    }
    // Exact comparison of each field, the doubles included.
    bool operator==(const Defaults&) const = default;
};

// Controls write into `m_values` whenever `shown` runs, even when it is called just to look for
// changes. Hence `m_saved` is the one reliable copy of the stored state, and `DropChanges` starts
// from it.
class CSettingsDlg final : public CListEditDlg {
public:
    explicit CSettingsDlg(QWidget* parent)
        : CListEditDlg(DialogId::Settings, parent), m_currencies(databaseWork(AcquireMoneyCache)),
          m_folder(new CBrowseEdit(CBrowseEdit::Kind::Folder))
    {
        setWindowTitle("Установки");
        setWindowIcon(CMainFrame::GetCommandIcon(Command::Settings));
        // The profiles must be loaded before `calculationGroup` builds its list of choices from
        // them.
        workOnRows([this] {
            const CTransactionGuard guard(fb::Access::Read);
            m_profiles = selectRows(_GROUP_WORKS_PROFILE());
        });
        // Set before the groups are built, because their fields are bound to members of
        // `m_values`, and before the form is loaded from it.
        m_saved = m_values = Defaults::current();

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(calculationGroup());
        auto* middle = new QHBoxLayout;
        middle->addWidget(coefficientGroup(), 1);
        middle->addWidget(surchargeGroup(), 1);
        layout->addLayout(middle);
        layout->addWidget(reportsGroup());
        layout->addStretch();
        layout->addLayout(buttonRow());
        m_form.load(isReadOnly() ? FormMode::ReadOnly : FormMode::Edit);
        // The form's own load step for the folder does nothing, so the text is set here.
        m_folder->setText(m_values.ReportsFolder);
        // Needs the tick boxes in their loaded state, so it follows the load.
        updateSurcharges();
        setMinimumWidth(fontMetrics().averageCharWidth() * 90);
        rememberPlacement("SettingsDlg");
    }

private:
    QGroupBox* calculationGroup()
    {
        auto& money = m_form.lookup("money", "Основная валюта", m_values.MONEY_ID,
                                    choicesOf(MoneyCache, &__MONEY::GetMoneyDisplayName));
        money.unsorted();
        // The choices are METODIK + 1: a stored 0 selects the entry numbered 1, and `SaveChanges`
        // subtracts the 1 again.
        auto& method = m_form.lookup("method", "Методика расчета", m_values.Method, [] {
            return QList<Choice>{{1, "РД 37.009.015-98"}, {2, "Постановление №361"}};
        });
        method.unsorted();
        auto& profile = m_form.lookup("profile", "Профиль стоимостей работ", m_values.PROFILE_ID,
                                      choicesOf(m_profiles, &__GROUP_WORKS_PROFILE::NAME));
        return m_form.group("Калькуляция", {{money}, {method}, {profile}});
    }

    QGroupBox* coefficientGroup()
    {
        auto& parts = m_form.number("koefParts", "детали", m_values.KOEF_PARTS, kCoefficientDecimals);
        auto& materials = m_form.number("koefMats", "материалы", m_values.KOEF_MATS, kCoefficientDecimals);
        // Kept so that `isWithinRange` can put the focus into the field it refuses.
        m_koefPartsEdit = &parts.widget();
        m_koefMatsEdit = &materials.widget();
        return m_form.group("Региональный коэффициент к ценам на", {{parts}, {materials}});
    }

    QGroupBox* surchargeGroup()
    {
        auto* group = new QGroupBox("Надбавки", this);
        auto* rows = new QVBoxLayout(group);
        rows->addWidget(&m_form
                             .flag("useKoefWork",
                                   "Использовать надбавки к работам:\nдля АМТС старше 5 лет -   8%\n"
                                   "для АМТС старше 8 лет - 20%",
                                   m_values.USE_KOEF_WORK)
                             .widget());
        // Builds one line of tick box and number, and hands both back through the last two
        // references. The lambda takes its surroundings by reference and is used within this
        // function only; the connected handler outlives it and so captures nothing but `this`.
        const auto percentRow = [&](const char* flagName, const char* text, short& uses, const char* name,
                                    double& percent, FlagField*& flag, QLineEdit*& edit) {
            flag = &m_form.flag(flagName, text, uses);
            edit = &m_form.number(name, {}, percent, kPercentDecimals).widget();
            edit->setFixedWidth(fontMetrics().horizontalAdvance("0000,0") * 2);
            auto* row = new QHBoxLayout;
            row->addWidget(&flag->widget());
            row->addStretch();
            row->addWidget(edit);
            rows->addLayout(row);
            connect(&flag->widget(), &QCheckBox::toggled, this,
                    [this] { updateSurcharges(/*byUser=*/true); });
        };
        percentRow("useSmallParts", "Процент на мелкие детали (%)", m_values.UsesSmallParts, "smallParts",
                   m_values.KOEF_SMALL_PARTS, m_smallParts, m_smallPartsEdit);
        percentRow("useDopMats", "Процент на сопут.  мат-лы (%)", m_values.UsesDopMats, "dopMats",
                   m_values.KOEF_DOP_MATS, m_dopMats, m_dopMatsEdit);
        return group;
    }

    QGroupBox* reportsGroup()
    {
        // In the form, so that the folder begins where the fields of "Калькуляция" do; the dialog reads and
        // writes the folder itself.
        auto& folder =
            m_form.custom("reportsFolder", "Сохранять отчеты в папку", m_folder,
                          {[this](FormMode mode) { m_folder->setReadOnly(mode == FormMode::ReadOnly); },
                           [] {}, [this] { return m_folder->text(); }});
        return m_form.group("Отчеты", {{folder}});
    }

    /// An unticked percentage is 0 and cannot be typed.
    void updateSurcharges(bool byUser = false)
    {
        const std::pair<FlagField*, QLineEdit*> pairs[] = {{m_smallParts, m_smallPartsEdit},
                                                           {m_dopMats, m_dopMatsEdit}};
        for (const auto& [flag, edit] : pairs) {
            const bool ticked = flag->widget().isChecked();
            // Ticking alone does not open the field: in a read-only dialog it stays disabled.
            edit->setEnabled(ticked && !isReadOnly());
            if (byUser && !ticked)
                edit->setText(FormatNumber(0, kPercentDecimals));
        }
    }

    /// The values as the controls show them; none when one of them holds something invalid.
    std::optional<Defaults> shown() const
    {
        if (!m_form.store())
            return std::nullopt;
        Defaults values = m_values;
        // Percentages are read with one decimal, however many were typed.
        const auto percent = [](short uses, const QLineEdit* edit) {
            // An unticked row counts as 0 whatever its text says, so it passes the range check.
            return uses ? cutPercent(edit->text()) : 0;
        };
        values.KOEF_SMALL_PARTS = percent(values.UsesSmallParts, m_smallPartsEdit);
        values.KOEF_DOP_MATS = percent(values.UsesDopMats, m_dopMatsEdit);
        values.ReportsFolder = m_folder->text().trimmed();
        return values;
    }

    bool HasChanges() const override
    {
        const std::optional<Defaults> values = shown();
        // Invalid input counts as a change, since it cannot be compared with the saved values.
        return !values || *values != m_saved;
    }

    /// Shows why a value cannot be stored, in its control; false for such a value.
    bool isWithinRange(const Defaults& values) const
    {
        struct Range {
            double value;
            double least;
            double greatest;
            QLineEdit* edit;
            const char* what;
        };
        const Range ranges[] = {
            {values.KOEF_PARTS, kLeastCoefficient, kGreatestCoefficient, m_koefPartsEdit,
             "Региональный коэффициент к ценам на детали"},
            {values.KOEF_MATS, kLeastCoefficient, kGreatestCoefficient, m_koefMatsEdit,
             "Региональный коэффициент к ценам на материалы"},
            {values.KOEF_SMALL_PARTS, 0, kGreatestPercent, m_smallPartsEdit, "Процент на мелкие детали"},
            {values.KOEF_DOP_MATS, 0, kGreatestPercent, m_dopMatsEdit, "Процент на сопутствующие материалы"},
        };
        for (const Range& range : ranges) {
            if (range.value >= range.least && range.value <= range.greatest)
                continue;
            // The lower limit tells the two kinds apart: coefficients start above 0 and show three
            // decimals, percentages start at 0 and show one.
            const int decimals = range.least > 0 ? kCoefficientDecimals : kPercentDecimals;
            ShowTaskMessage(
                QString("%1 не может быть равен %2.")
                    .arg(range.what, FormatNumber(range.value, decimals, NumberFormat::TrimZeros)),
                QString("Введите число от %1 до %2.")
                    .arg(FormatNumber(range.least, decimals, NumberFormat::TrimZeros),
                         FormatNumber(range.greatest, decimals, NumberFormat::TrimZeros)));
            range.edit->setFocus();
            range.edit->selectAll();
            return false;
        }
        return true;
    }

    // Checks first, then creates the folder, then writes the database and last the profile. A
    // refused value or folder thus leaves both stores untouched, and a failed database write
    // leaves the profile as it was.
    bool SaveChanges() override
    {
        const std::optional<Defaults> values = shown();
        if (!values || !isWithinRange(*values))
            return false;
        const QString folder = QDir::fromNativeSeparators(values->ReportsFolder);
        if (folder.isEmpty() || !CreateDirectoryPath(folder + "/")) {
            ShowTaskMessage("Не удалось создать папку для отчетов.",
                            "Возможно, у вас не хватает прав или использованы недопустимые символы.");
            return false;
        }

        // Starts from a copy of the current row, so that columns this dialog does not edit keep
        // their values.
        __SETTINGS row = GetSettingsRow();
        row.MONEY_ID = values->MONEY_ID;
        row.PROFILE_ID = values->PROFILE_ID;
        // Entry 1 becomes 0 and entry 2 becomes 1. With nothing chosen `Method` is 0, and the
        // lower bound stores 0 instead of -1.
        row.METODIK = static_cast<short>(std::max<qint64>(values->Method - 1, 0));
        row.KOEF_PARTS = values->KOEF_PARTS;
        row.KOEF_MATS = values->KOEF_MATS;
        row.USE_KOEF_WORK = values->USE_KOEF_WORK;
        row.KOEF_SMALL_PARTS = values->KOEF_SMALL_PARTS;
        row.KOEF_DOP_MATS = values->KOEF_DOP_MATS;
        // The result is that of the commit, so `stored` is true only after the transaction has
        // gone through.
        const bool stored = databaseWork([&] {
            CTransactionGuard guard(fb::Access::Write);
            _SETTINGS table(row);
            DbUpdate(table);
            return guard.commit();
        });
        if (!stored)
            return false; // the cached row is as it was
        // The result is not used: the row is already committed, and `keepSetting` itself tells the
        // user about a failure.
        keepSetting(profile::kReportsFolder, folder, "выбранную папку отчетов");
        // Must come before `Defaults::current`, which reads the settings row again and would
        // otherwise get the cached one.
        invalidateSettings();

        // Read back instead of taken from `values`, so the dialog shows what is now in force,
        // including the folder that the profile really holds.
        m_saved = m_values = Defaults::current();
        m_form.load(FormMode::Edit);
        m_folder->setText(m_saved.ReportsFolder);
        updateSurcharges();
        return true;
    }

    void DropChanges() override
    {
        // `shown` may have overwritten `m_values` with the rejected input, so it is restored
        // before the form loads from it.
        m_values = m_saved;
        m_form.load(isReadOnly() ? FormMode::ReadOnly : FormMode::Edit);
        m_folder->setText(m_saved.ReportsFolder);
        updateSurcharges();
    }

    // Declared before the form, as are the profiles: members are destroyed in reverse order, so
    // both outlive the fields whose choices were made from them.
    CacheLease m_currencies;
    CVectorOfPtr<__GROUP_WORKS_PROFILE> m_profiles;
    mutable Defaults m_values;
    // Changes only when values are loaded or stored, never by typing.
    Defaults m_saved;
    mutable Form m_form;
    CBrowseEdit* m_folder;
    FlagField* m_smallParts = nullptr;
    FlagField* m_dopMats = nullptr;
    QLineEdit* m_koefPartsEdit = nullptr;
    QLineEdit* m_koefMatsEdit = nullptr;
    QLineEdit* m_smallPartsEdit = nullptr;
    QLineEdit* m_dopMatsEdit = nullptr;
};

} // namespace

void ShowSettingsDlg(QWidget* parent)
{
    // Asked before the dialog is constructed, because the constructor already reads from the
    // database.
    if (!CMainFrame::CheckAccess(DialogId::Settings))
        return;
    CSettingsDlg dialog(parent);
    dialog.exec();
}
