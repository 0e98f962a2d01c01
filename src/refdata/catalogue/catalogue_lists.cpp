/*
 * Reads the makers, models and modifications for the vehicle lists and builds small named widgets
 * for the catalogue's windows. The edits and labels are made without a parent, so the layout or
 * widget they are put into must take them over; a command button belongs to its owner from the
 * start.
 */
#include "refdata/catalogue/catalogue_lists.h"

#include "db/records.h"
#include "shared/icon_button.h"
#include "shell/main_frame.h"

#include <QLabel>
#include <QLineEdit>

void VehicleLists::load()
{
    _FIRMS listed(kMakersTable);
    listed.Mode = FirmsMode::Listed;
    makers = selectRows(listed);
    models = selectRows(_MODELS(ModelsMode::Listed));
    modifications = selectRows(_MOD_MOD(ModificationsMode::All));
    // Compares the model first and the name second, so a model's modifications stand together: (5,
    // "B") comes before (7, "A").
    modifications.sort([](const __MOD_MOD& left, const __MOD_MOD& right) {
        return std::tie(left.MODELS_ID, left.NAME) < std::tie(right.MODELS_ID, right.NAME);
    });
}

QLineEdit* limitedEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

PartNumberEdits::PartNumberEdits()
    : modelCode(limitedEdit("modelCode", kModelCodeWidth)), number(limitedEdit("number", kNumberWidth)),
      suffix(limitedEdit("suffix", kSuffixWidth))
{
}

QPushButton* commandButton(QWidget& owner, const char* name, const QString& text, Command icon)
{
    auto* button = new CIconButton(CMainFrame::GetCommandIcon(icon), text, &owner);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}
