/*
 * Builds the address group of a page and fills its fields from an address picked in a list. The
 * constructor creates the fields through the caller's form, bound to the members of the address it
 * was given, and remembers them in two vectors. Unfolding the list for the first time reads the
 * stored addresses through the sheet. Activating a row then copies that address into the
 * remembered fields, so the order in which the constructor creates the lookups matters to the
 * copying.
 */
#include "refdata/people/address_block.h"

#include "db/column_widths.h"
#include "shared/expander.h"
#include "shared/grid/record.h"
#include "shared/grid/report_control.h"
#include "shell/cards/card_sheet.h"

#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>

namespace {

constexpr int kListHeight = 160;

// One table gives both the headings and the row texts, so a column is added or moved in a single
// place.
struct ListColumn {
    const char* caption;
    int width;
    Qt::AlignmentFlag alignment;
    QString __ADRESS_FULL::*text;
};

constexpr ListColumn kListColumns[] = {
    {"Город", 60, Qt::AlignLeft, &__ADRESS_FULL::CityName},
    {"Улица", 100, Qt::AlignLeft, &__ADRESS_FULL::StreetName},
    {"Дом", 40, Qt::AlignRight, &__ADRESS_FULL::HOUSE_NUM},
    {"Корпус", 60, Qt::AlignRight, &__ADRESS_FULL::HOUSE_DOP},
    {"Кв./помещ.", 80, Qt::AlignRight, &__ADRESS_FULL::FLATE_NUM},
    {"Офис", 50, Qt::AlignRight, &__ADRESS_FULL::OFFICE_NUM},
    {"Телефон", 100, Qt::AlignLeft, &__ADRESS_FULL::PHONES},
    {"Страна", 70, Qt::AlignLeft, &__ADRESS_FULL::CountryName},
    {"Регион", 70, Qt::AlignLeft, &__ADRESS_FULL::RegionName},
};

} // namespace

AddressBlock::AddressBlock(Form& form, __ADRESS_FULL& address, AddressBook& book, CCardPropertySheet& sheet)
    : m_book(book), m_sheet(sheet), m_list(new CReportControl)
{
    // The number of lookups made so far picks the entry of `kAddressParts`, so the calls must come
    // in that order: the first call takes part 0, the second part 1. A braced list is evaluated
    // from left to right, which keeps the order of the rows below.
    const auto place = [&](const char* name, const char* label) -> Field& {
        const int index = static_cast<int>(m_places.size());
        const AddressPart& part = kAddressParts[index];
        return *m_places.emplace_back(
            &form.lookup(name, label, address.*part.id, choicesOf(book.names(index), &__ID_NAME::NAME))
                 .editable(address.*part.name, column_width::kName));
    };
    // Keeps the field together with its member, so that `copyAddress` can read the same member of
    // another address.
    const auto text = [&](const char* name, const char* label, QString __ADRESS_FULL::*member,
                          int maxLength = column_width::kCode) -> Field& {
        return *m_texts.emplace_back(&form.text(name, label, address.*member, maxLength), member).first;
    };

    m_list->setObjectName("addresses");
    m_list->setFixedHeight(kListHeight);
    auto* expander = new CExpandCtrl("Список адресов <<", "Список адресов >>", m_list);
    m_group = form.group("Адрес", {
                                      {place("country", "Страна"), place("region", "Регион")},
                                      {place("city", "Город"), place("street", "Улица")},
                                      {text("house", "Дом", &__ADRESS_FULL::HOUSE_NUM),
                                       text("block", "Корпус", &__ADRESS_FULL::HOUSE_DOP)},
                                      {text("flat", "Кв./помещ.", &__ADRESS_FULL::FLATE_NUM),
                                       text("office", "Офис", &__ADRESS_FULL::OFFICE_NUM)},
                                      {text("phone", "Телефон", &__ADRESS_FULL::PHONES, column_width::kName)},
                                      {expander},
                                  });
    // As a child of the group, the block is deleted with it; a page that creates one need not keep
    // the pointer.
    setParent(m_group);

    connect(expander, &CExpandCtrl::expandedChanged, this, &AddressBlock::onExpanded);
    connect(m_list, &CReportControl::rowActivated, this, [this] {
        // The record's ID is a position in `m_addresses`, set by `fillList`, and not a database
        // ID.
        if (const CListRecord* record = m_list->GetFocusedRecord())
            copyAddress(static_cast<int>(record->GetRecordID()));
    });
}

void AddressBlock::onExpanded(bool expanded)
{
    if (expanded && !m_addresses)
        fillList();
    // The list's fixed height plus one gap of the layout: with a spacing of 6, the sheet grows by
    // 166 on unfolding and shrinks by 166 on folding.
    const int height = kListHeight + m_list->parentWidget()->layout()->spacing();
    m_sheet.GrowBy(0, expanded ? height : -height);
}

// Must run once only, since it also adds the columns; `onExpanded` sees to that by testing
// `m_addresses`.
void AddressBlock::fillList()
{
    m_sheet.changeItem([this] { m_addresses = m_book.loadAddresses(); });
    for (const ListColumn& column : kListColumns) {
        m_list->AddColumn({.caption = column.caption,
                           .width = column.width,
                           .alignment = column.alignment,
                           .autoSize = true});
    }
    for (int index = 0; index < m_addresses->size(); ++index) {
        CListRecord& record = m_list->AddListRecord();
        record.SetRecordID(index);
        for (const ListColumn& column : kListColumns)
            record.AddTextItem((*m_addresses)[index].*column.text);
    }
    m_list->Populate();
}

void AddressBlock::copyAddress(int index)
{
    // The first text field answers for the whole block: when it is read-only, nothing is copied.
    if (m_texts.front().first->widget().isReadOnly())
        return;
    const __ADRESS_FULL& chosen = (*m_addresses)[index];
    // Places are chosen by ID; both sequences share one index.
    for (std::size_t i = 0; i < m_places.size(); ++i)
        m_places[i]->select(chosen.*kAddressParts[i].id);
    for (const auto& [field, member] : m_texts)
        field->widget().setText(chosen.*member);
}
