#pragma once

#include "documents/address_book.h"
#include "shell/form.h"

#include <QObject>

class CCardPropertySheet;
class CReportControl;

/// The group "Адрес" of a person's or a firm's page: the address fields, and a folded list of all stored
/// addresses from which one can be copied into them.
class AddressBlock : public QObject {
public:
    /// Adds its fields to the form. It lives as long as `widget()`, which the page puts into its layout.
    AddressBlock(Form& form, __ADRESS_FULL& address, AddressBook& book, CCardPropertySheet& sheet);

    QWidget* widget() const { return m_group; }

private:
    void onExpanded(bool expanded);
    void fillList();
    void copyAddress(int index);

    AddressBook& m_book;
    CCardPropertySheet& m_sheet;
    std::vector<LookupField*> m_places; ///< in the order of `kAddressParts`
    std::vector<std::pair<TextField*, QString __ADRESS_FULL::*>> m_texts;
    CReportControl* m_list;
    QWidget* m_group = nullptr;
    std::optional<CVectorOfPtr<__ADRESS_FULL>> m_addresses; ///< read when the list is first unfolded
};
