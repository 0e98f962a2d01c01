/*
 * Shows firms in a card window with two pages, one for the data of a firm and one for the list of
 * firms. Both pages work on the one `CFirmaCardItem` that the sheet owns, so they hold references
 * to it and no copies. The table name passed to `OpenFirmaCard` decides between client and valuer
 * firms, and it reaches the item through the sheet's constructor.
 */
#include "refdata/people/firm_card.h"

#include "db/column_widths.h"
#include "documents/firm_item.h"
#include "refdata/people/address_block.h"
#include "shell/cards/card_list.h"

#include <QBoxLayout>
#include <QGroupBox>

namespace {

using FirmSheet = CardSheet<CFirmaCardItem>;

class CFirmaPropertyPage final : public CCardPropertyPage {
public:
    explicit CFirmaPropertyPage(FirmSheet& sheet)
        : CCardPropertyPage(DialogId::FirmPage, sheet), m_item(sheet.item())
    {
        __FIRMS& firm = m_item.record.firm;
        Field& name = form().text("name", "Название", firm.NAME, column_width::kName).required();
        Field& fullName =
            form().text("fullName", " Полное название", firm.FULL_NAME, column_width::kLongName);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(form().group("Общие данные", {{name}, {fullName}}));
        // The block belongs to its own widget, so only the widget is handed on here.
        layout->addWidget(
            (new AddressBlock(form(), m_item.record.address, m_item.addressBook(), sheet))->widget());
        layout->addStretch();
        SetFirstControl(name.control());
    }

private:
    void ReadLists(bool first) override
    {
        // Besides the first time, the lookups are read again when the address book does not know
        // the record's address.
        if (first || !m_item.addressBook().knows(m_item.record.address))
            m_item.LoadLookups();
    }

    CFirmaCardItem& m_item;
};

class CFirmsList final : public CCardDataList {
public:
    explicit CFirmsList(FirmSheet& sheet) : CCardDataList(sheet), m_item(sheet.item()) {}

private:
    void AddListColumns() override { addColumn("Название", 300); }
    // One text for the one column of `AddListColumns`; the two must keep the same number and
    // order.
    QStringList rowTexts(int index) const override { return {m_item.listRows[index].NAME}; }

    const CFirmaCardItem& m_item;
};

class CFirmaPropertySheet final : public FirmSheet {
public:
    CFirmaPropertySheet(Command command, const QString& caption, const QString& table, QWidget* parent)
        : CardSheet(command, caption, std::make_unique<CFirmaCardItem>(table), parent)
    {
        addPage<CFirmaPropertyPage>("Фирма", Command::DataPage, *this);
        addPage<CFirmsList>("Список фирм", Command::ListPage, *this);
    }
};

} // namespace

void OpenFirmaCard(const QString& table, QWidget* parent, qint64 initialId, Opening opening)
{
    // Any name other than the client table's is treated as that of the valuer firms.
    const bool isClient = table == kClientFirmsTable;
    const Command command = isClient ? Command::ClientFirms : Command::ValuerFirms;
    // The builder captures the parameters and locals by reference, so it is valid only during this
    // call.
    openCard(command, initialId, opening, [&] {
        return std::make_unique<CFirmaPropertySheet>(command, isClient ? "Фирма-клиент" : "Фирма-оценщик",
                                                     table, parent);
    });
}
