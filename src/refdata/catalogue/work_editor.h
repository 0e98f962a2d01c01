#pragma once

#include "db/tables/complexes.h"
#include "db/tables/vehicles.h"
#include "shared/help_dialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

/// "Новая работа": a work of the user's own for a vehicle model with its hours on one modification, or the
/// parameters of a work of the catalogue, which only the user's own works let change. Accepted once the work
/// and its hours were stored together.
class CWorkEditorDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// Without a work it makes a new one. An edited work receives what was stored.
    CWorkEditorDlg(__KOMPLEX* work, const __MOD_MOD& modification, QWidget* parent);
    ~CWorkEditorDlg() override;

    /// After an accepted run: the work as stored, with its hours on the modification.
    const __KOMPLEX& work() const { return *m_work; }

    void accept() override;

private:
    bool isEditable() const { return m_work->ID == 0 || m_work->IS_USER; }
    bool Save();

    std::optional<__KOMPLEX> m_newWork;
    __KOMPLEX* m_work;
    __MOD_MOD m_modification;

    QLineEdit* m_number;
    QComboBox* m_kind;
    QLineEdit* m_partNumber;
    QLineEdit* m_partName;
    QLineEdit* m_norm;
    QComboBox* m_modifications;
    QLineEdit* m_name;
    QPlainTextEdit* m_note;
};
