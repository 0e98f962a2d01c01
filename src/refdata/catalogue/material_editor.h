#pragma once

#include "db/tables/materials.h"
#include "db/tables/named_lists.h"
#include "shared/help_dialog.h"
#include "shell/form.h"

#include <optional>

/// "Новый материал": a material of the catalogue or one of the user's own, with its price in one currency. It
/// stores both at once, whole or not at all, and is accepted only when they were stored. The unit-code cache
/// must be held while it runs.
class CMaterialEditorDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// Without a material it makes a new one of the user's own. An existing one receives what was stored.
    CMaterialEditorDlg(__MATERIALS* material, qint64 moneyId, QWidget* parent);

    /// After an accepted run: the material as stored, with its price in the currency or none, Unchanged
    /// unless it was marked Deleted.
    const __MATERIALS& material() const { return *m_material; }

    void accept() override;

private:
    bool Save();

    std::optional<__MATERIALS> m_newMaterial;
    __MATERIALS* m_material;
    const qint64 m_moneyId;
    CVectorOfPtr<__ID_NAME> m_groups;

    // What the form shows and takes.
    __MATERIALS m_edited;
    double m_cost = 0;
    QDate m_date;
    Form m_form;
};
