#pragma once

#include "shared/help_dialog.h"

#include <functional>

class QBoxLayout;
class QPushButton;

/// A dialog or window that edits lists and stores them on "Сохранить", which Enter presses too; it stays open
/// after saving. Leaving it with unsaved edits asks whether to save them. A save is whole or nothing: when it
/// fails the user has been told why, and the edits stay for another try. In "Просмотр" nothing is stored and
/// nothing asked.
///
/// Derive, build the content above `buttonRow()`, and put each step that leaves what is shown (another
/// currency, another profile) behind `CanLeave`.
class CListEditDlg : public CHelpDlg {
    Q_OBJECT

public:
    /// The answer to the question before leaving: true when the caller may go on, edits saved or dropped.
    bool CanLeave();

    /// "Закрыть", Esc and the caption's close box; closing the main window comes here too.
    void reject() override;

protected:
    CListEditDlg(DialogId id, QWidget* parent);

    static bool isReadOnly();

    /// Holds, from the left, the help button, whatever the dialog adds, "Сохранить" and "Закрыть".
    QBoxLayout* buttonRow() const { return m_buttons; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* closeButton() const { return m_close; }

    virtual bool HasChanges() const = 0;
    /// Stores every edit in one transaction; false, with the user told and nothing changed, when it failed.
    virtual bool SaveChanges() = 0;
    /// Forgets the edits that were not stored, as the answer "No" asks.
    virtual void DropChanges() = 0;

    /// "Сохранить". Grids take over the cell being edited first.
    bool OnSave();

    /// Runs `work`, which reads the database into the dialog's rows or writes them, on the worker, with the
    /// dialog held from painting them meanwhile.
    void workOnRows(const std::function<void()>& work);

private:
    QBoxLayout* m_buttons;
    QPushButton* m_save;
    QPushButton* m_close;
};
