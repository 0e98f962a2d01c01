/*
 * Shows clients or experts in a card window with a page for the person's data and a page for the
 * list. Both pages refer to the one `CPersonCardItem` owned by the sheet, whose `isClient()`
 * changes the make-up of the data page. From that page the user can open the firm editor, after
 * which the lookups are read anew and the firm is selected again. The table name passed to
 * `OpenPersonCard` selects the kind of person.
 */
#include "refdata/people/person_card.h"

#include "db/caches.h"
#include "db/column_widths.h"
#include "documents/person_item.h"
#include "refdata/people/address_block.h"
#include "refdata/people/firm_card.h"
#include "shell/cards/card_list.h"

#include <QBoxLayout>
#include <QGroupBox>

namespace {

using PersonSheet = CardSheet<CPersonCardItem>;

class CPersonPropertyPage final : public CCardPropertyPage {
public:
    explicit CPersonPropertyPage(PersonSheet& sheet)
        : CCardPropertyPage(DialogId::PersonPage, sheet), m_item(sheet.item())
    {
        using namespace column_width;
        __PERSONS& person = m_item.record.person;
        Field& surname = form().text("surname", "Фамилия", person.S_NAME, kName).required();
        // Kept in a member because `openFirm` reads the selection and restores it.
        m_firm = &form()
                      .lookup("firm", "Фирма", person.FirmId, choicesOf(m_item.firms(), &__FIRMS::NAME))
                      .withoutEmptyEntry(m_item.isClient())
                      .required(!m_item.isClient())
                      .link("Нажмите, чтобы вызвать редактор Фирм", [this] { openFirm(); });
        Field& post =
            form()
                .lookup("post", "Должность", person.POSTS_ID, choicesOf(m_item.posts(), &__ID_NAME::NAME))
                .editable(person.PostName, kName);
        Field& firstName = form().text("firstName", "Имя", person.F_NAME, kName);
        Field& middleName = form().text("middleName", "Отчество", person.M_NAME, kName);

        Form::Rows rows{
            {surname, *m_firm},
            {firstName, post},
            {middleName},
            {form().multiline("info", "Дополн. информ.", person.INFO, kText)},
        };
        // Only a client has the legal entity flag. For an expert an empty widget takes the cell,
        // so the row has two cells in either case.
        rows[2].push_back(m_item.isClient()
                              ? Form::Cell(form().flag("legalEntity", "Юридическое лицо", person.FACE))
                              : Form::Cell(new QWidget));

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(form().group("Личные данные", rows), 1);
        layout->addWidget(
            (new AddressBlock(form(), m_item.record.address, m_item.addressBook(), sheet))->widget());
        // The three names are typed in one go.
        setTabOrder(surname.control(), firstName.control());
        // Chained to the call before it, this gives surname, first name, middle name, although the
        // firm stands beside the surname in the layout.
        setTabOrder(firstName.control(), middleName.control());
        SetFirstControl(surname.control());
    }

private:
    void ReadLists(bool first) override
    {
        // A record may refer to entries that the loaded lookups lack; then they are read again.
        if (first || !m_item.lookupsCoverRecord())
            m_item.LoadLookups();
    }

    // The ID is taken before the editor opens, because the lookups are replaced afterwards and the
    // selection has to be put back. They are read again whatever was done in the editor, since
    // firms may have been added or renamed there.
    void openFirm()
    {
        const qint64 id = m_firm->selectedId();
        OpenFirmaCard(m_item.firmTable(), this, id, Opening::Modal);
        // The reading goes through the sheet's `changeItem`, as it changes the item that the
        // sheet's pages share.
        sheet().changeItem([this] { m_item.LoadLookups(); });
        m_firm->select(id);
    }

    CPersonCardItem& m_item;
    LookupField* m_firm;
};

class CPersonList final : public CCardDataList {
public:
    explicit CPersonList(PersonSheet& sheet) : CCardDataList(sheet), m_item(sheet.item()) {}

private:
    void AddListColumns() override
    {
        addColumn("ФИО", 200);
        addColumn("Фирма", 100);
        addColumn("Должность", 100);
    }

    QStringList rowTexts(int index) const override
    {
        // The row holds only the IDs of firm and post; their names come from the item's lookups.
        // The three texts follow the order of `AddListColumns`.
        const NLIST_PERSON& row = m_item.listRows[index];
        return {row.FullName, FindNameById(m_item.firms(), row.FirmId),
                FindNameById(m_item.posts(), row.POSTS_ID)};
    }

    const CPersonCardItem& m_item;
};

class CPersonPropertySheet final : public PersonSheet {
public:
    CPersonPropertySheet(Command command, const QString& caption, const QString& table, QWidget* parent)
        : CardSheet(command, caption, std::make_unique<CPersonCardItem>(table), parent)
    {
        addPage<CPersonPropertyPage>("Личные данные", Command::DataPage, *this);
        addPage<CPersonList>("Список ", Command::ListPage, *this);
    }
};

} // namespace

void OpenPersonCard(const QString& table, QWidget* parent, qint64 initialId, Opening opening)
{
    // Any name other than the clients' table gives the experts' window.
    const bool isClient = table == kClientsTable;
    const Command command = isClient ? Command::Clients : Command::Experts;
    // The builder refers to this function's locals and parameters and must not outlive the call.
    openCard(command, initialId, opening, [&] {
        return std::make_unique<CPersonPropertySheet>(command, isClient ? "Клиент" : "Эксперт", table,
                                                      parent);
    });
}
