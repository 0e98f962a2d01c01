#pragma once

// What the cards of persons and of firms do alike with their address.

#include "db/filters.h"
#include "db/tables/named_lists.h"
#include "db/tables/people.h"

#include <array>

using NameList = CVectorOfPtr<__ID_NAME>;

/// Moves a name that a save has just stored from the record into the list that offers it.
void adoptTypedName(NameList& list, qint64 id, QString& name);

/// A newly typed name counts as a difference too.
bool isSameAddress(const __ADRESS_FULL& left, const __ADRESS_FULL& right);

/// Empty for 0 and for a row that is gone.
__ADRESS_FULL readAddress(qint64 id);
/// Gives the ID for the owner's row: 0 for an empty address, which is not written.
qint64 writeAddress(__ADRESS_FULL& address);
void deleteAddress(const __ADRESS_FULL& address);

/// A filter on an owner "A" that joins its address only when a condition is added.
ListFilter filterWithAddress(const QString& select);
void addAddressConditions(ListFilter& filter, const __ADRESS_FULL& mask);

/// The countries, regions, cities and streets, in the order of `kAddressParts`.
class AddressBook {
public:
    /// Needs an open transaction.
    void load();
    const NameList& names(int part) const { return m_names[part]; }

    /// Whether the lists hold every row that the address refers to.
    bool knows(const __ADRESS_FULL& address) const;
    void AddNewLookups(__ADRESS_FULL& saved);

    /// Every stored address, with its names.
    CVectorOfPtr<__ADRESS_FULL> loadAddresses();

private:
    std::array<NameList, std::size(kAddressParts)> m_names;
};
