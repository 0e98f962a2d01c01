#pragma once

#include "documents/card_item.h"
#include "shared/help.h"
#include "shell/form.h"

#include <QWidget>

class CCardPropertySheet;

/// A page of a card window. Only the active page is in step with the item: it reads the item when it is shown
/// or the record changes, and writes it when it is left and before every command.
///
/// A page made of `form()` fields needs no more than a constructor.
class CCardPropertyPage : public QWidget {
    Q_OBJECT

public:
    CCardPropertyPage(DialogId helpTopic, CCardPropertySheet& sheet);

    DialogId helpTopic() const { return m_helpTopic; }
    /// Reads what the next `activate` needs from the database: on the worker, widgets left alone.
    void prepare();
    /// Shows the item, after the page's one-time set-up if this is the first time. `prepare` comes first.
    void activate();
    void focusFirstControl();

    /// From the controls into the item. False, after saying why, when the page must not be left.
    virtual bool OnKillActive();
    virtual bool CanLeavePage() { return true; }
    virtual void OnBeforeSave() {}

protected:
    /// On the database worker before the page shows the item: the place to read its lists into plain values,
    /// all of them the first time and later what the record needs that they lack. No widget is touched here.
    virtual void ReadLists(bool /*first*/) {}
    /// Before the page is first shown, after `ReadLists`: the place to fill its lists.
    virtual void OnInitDialog() {}
    /// From the item into the controls.
    virtual void OnSetActive();
    /// After `OnSetActive`: enables what is no field of the form, by the item's mode.
    virtual void UpdateControlsState() {}

    CCardPropertySheet& sheet() const { return m_sheet; }
    Form& form() { return m_form; }
    FormMode formMode() const;
    void SetFirstControl(QWidget* control) { m_firstControl = control; }

private:
    DialogId m_helpTopic;
    CCardPropertySheet& m_sheet;
    Form m_form;
    QWidget* m_firstControl = nullptr;
    bool m_initialised = false;
    bool m_listsRead = false;
};
