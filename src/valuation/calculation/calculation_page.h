#pragma once

#include "documents/calculation_item.h"
#include "shell/cards/card_sheet.h"

using ConclSheet = CardSheet<CConclCardItem>;

/// A page of the calculation card.
class CConclPage : public CCardPropertyPage {
    Q_OBJECT

public:
    CConclPage(DialogId helpTopic, ConclSheet& sheet)
        : CCardPropertyPage(helpTopic, sheet), m_item(sheet.item())
    {
    }

protected:
    CConclCardItem& item() const { return m_item; }
    Calculation& calculation() const { return m_item.record; }
    __CONCLUSIONS& concl() const { return m_item.record.concl; }
    bool editing() const { return m_item.isBeingEdited(); }
    /// Its lists can be added to only once the calculation has an act.
    bool editingWithAct() const { return editing() && concl().AKTS_ID != 0; }
    bool inMask() const { return m_item.mode() == CardItemMode::Mask; }
    QString moneySymbol() const;
    QString showMoneySymbol() const;

    /// From the item into the page again, after a command of the page changed the item.
    void refresh()
    {
        OnSetActive();
        UpdateControlsState();
    }

private:
    CConclCardItem& m_item;
};
