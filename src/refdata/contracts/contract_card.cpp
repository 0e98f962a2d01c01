/*
 * Shows contracts in a card window with an editing page, a list page and a report button. The
 * sheet owns the card item; the editing page works on that item's record by reference, and the
 * list page reads the item's rows. Rows carry only the ids of client and firm, so the list page
 * asks the editing page for names, which makes the editing page's loaded lists shared state. A
 * linked card opened from a lookup may change those lists, so they are read again afterwards.
 */
#include "refdata/contracts/contract_card.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "db/caches.h"
#include "db/column_widths.h"
#include "db/records.h"
#include "documents/contract_item.h"
#include "refdata/people/firm_card.h"
#include "refdata/people/person_card.h"
#include "reports/report_commands.h"
#include "shared/icons.h"
#include "shell/cards/card_list.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

using ContractSheet = CardSheet<CDogovorCardItem>;

class CDogovorPropertyPage final : public CCardPropertyPage {
public:
    // Holds a reference to the record inside the sheet's item, not a copy, so that record must
    // keep its address for as long as the page lives.
    explicit CDogovorPropertyPage(ContractSheet& sheet)
        : CCardPropertyPage(DialogId::ContractPage, sheet), m_contract(sheet.item().record)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(generalGroup());
        layout->addWidget(costGroup());
        // Stretch 1 gives this group the spare height; the two groups above keep the default of 0.
        layout->addWidget(form().group("Текст договора", {{form().multiline("text", {}, m_contract.TEXT,
                                                                            column_width::kText)}}),
                          1);
    }

    // An id that is not among the loaded clients gives an empty string, so a list row can still be
    // drawn.
    QString clientName(qint64 id) const
    {
        const __PERSONS* client = m_clients.GetById(id);
        return client ? client->GetFullName() : QString();
    }
    QString firmName(qint64 id) const { return FindNameById(m_firms, id); }

private:
    QGroupBox* generalGroup()
    {
        Field& number =
            form().text("number", "№ договора", m_contract.NUM_DOG, column_width::kDocumentNumber).required();
        SetFirstControl(number.control());
        // The link's lambda reads `m_client` when it is clicked, not when it is created, so it may
        // be written before the assignment has finished.
        m_client = &form()
                        .lookup("client", "Клиент", m_contract.CLIENTS_ID,
                                choicesOf(m_clients, &__PERSONS::GetFullName))
                        .required()
                        .link("Нажмите, чтобы вызвать редактор Клиентов",
                              [this] { openLinked(*m_client, OpenPersonCard, kClientsTable); });
        m_firm =
            &form()
                 .lookup("firm", "Фирма-оценщик", m_contract.FIRM_EXE_ID, choicesOf(m_firms, &__FIRMS::NAME))
                 .required()
                 .link("Нажмите, чтобы вызвать редактор Фирм",
                       [this] { openLinked(*m_firm, OpenFirmaCard, kValuerFirmsTable); });
        return form().group(
            "Общие данные",
            {
                {number, form().text("name", "Название", m_contract.NAME, column_width::kName)},
                {form().date("signed", "Дата подписания", m_contract.WR_DATE).required(),
                 form().date("signedTo", "по", m_contract.WrDateTo).rangeEnd()},
                {form().date("begins", "Срок действия: c", m_contract.BEGIN_DATE),
                 form().date("ends", "по", m_contract.END_DATE)},
                {*m_client, *m_firm},
            });
    }

    QGroupBox* costGroup()
    {
        return form().group("Стоимость услуг",
                            {
                                {form()
                                     .lookup("currency", "Валюта", m_contract.MONEY_ID,
                                             choicesOf(MoneyCache, &__MONEY::GetMoneyDisplayName))
                                     .unsorted()
                                     .required(),
                                 form().number("fee", "Вознаграждение", m_contract.HONORAR, kMoneyDecimals)},
                                {form().number("expenses", "Сумма издержек", m_contract.COST, kMoneyDecimals),
                                 form().number("price", "Цена договора", m_contract.PRICE, kMoneyDecimals)},
                            });
    }

    // The first call loads unconditionally. Later calls load only for a stored contract whose
    // client or firm is missing from the lists: contract 12 with client 40 reloads if 40 is not in
    // `m_clients`. A record with ID 0 is left out, since its unset ids would not be found and
    // would cause a reload on every call.
    void ReadLists(bool first) override
    {
        // Another user may have added them since.
        if (first || (m_contract.ID != 0 && (!m_clients.GetById(m_contract.CLIENTS_ID) ||
                                             !m_firms.GetById(m_contract.FIRM_EXE_ID))))
            loadLists();
    }

    void loadLists()
    {
        const CTransactionGuard guard(fb::Access::Read);
        m_firms = selectRows(_FIRMS(kValuerFirmsTable));
        m_clients = selectRows(_PERSONS(kClientsTable));
        // On a reload the new lease is obtained before the assignment replaces the old one.
        m_currencies = AcquireMoneyCache();
    }

    // Shared by both links; `open` takes the signature of `OpenPersonCard`, so `OpenFirmaCard` has
    // to match it.
    void openLinked(LookupField& field, decltype(OpenPersonCard) open, const QString& table)
    {
        // Read before the card opens and the lists are replaced, so that the same choice can be
        // put back at the end. A person or firm added in the card becomes available but is not
        // selected by itself.
        const qint64 id = field.selectedId();
        open(table, this, id, Opening::Modal);
        sheet().changeItem([this] { loadLists(); });
        field.select(id);
    }

    __DOGOVORS& m_contract;
    CVectorOfPtr<__FIRMS> m_firms;
    CVectorOfPtr<__PERSONS> m_clients;
    // Not read anywhere in the page; it is held because the currency lookup takes its choices from
    // `MoneyCache`.
    CacheLease m_currencies;
    // Both pointers are null until `generalGroup()` has run, which the constructor sees to.
    LookupField* m_client = nullptr;
    LookupField* m_firm = nullptr;
};

class CDogovorsList final : public CCardDataList {
public:
    CDogovorsList(ContractSheet& sheet, const CDogovorPropertyPage& names)
        : CCardDataList(sheet), m_item(sheet.item()), m_names(names)
    {
    }

private:
    void AddListColumns() override
    {
        addColumn("№ Договора", 80);
        addColumn("Клиент", 150);
        addColumn("Фирма", 150);
        addColumn("Дата начала", 75);
        addColumn("Дата окончания", 90);
        addColumn("Дата подписания", 95);
    }

    // The texts must follow the column order of `AddListColumns()`, and `index` must be a valid
    // position in `listRows`.
    QStringList rowTexts(int index) const override
    {
        const NLIST_DOGOVOR& row = m_item.listRows[index];
        return {row.NUM_DOG,
                m_names.clientName(row.CLIENTS_ID),
                m_names.firmName(row.FIRM_EXE_ID),
                FormatDate(row.BEGIN_DATE),
                FormatDate(row.END_DATE),
                FormatDate(row.WR_DATE)};
    }

    const CDogovorCardItem& m_item;
    // Borrowed from the sibling page, which therefore has to outlive this one's use of it.
    const CDogovorPropertyPage& m_names;
};

class CDogovorPropertySheet final : public ContractSheet {
public:
    explicit CDogovorPropertySheet(QWidget* parent)
        : CardSheet(Command::Contracts, "Договор", std::make_unique<CDogovorCardItem>(), parent)
    {
        // The editing page is added first because the list page's constructor needs a reference to
        // it.
        const auto& page = addPage<CDogovorPropertyPage>("Договор", Command::DataPage, *this);
        addPage<CDogovorsList>("Список договоров", Command::ListPage, *this, page);
        m_report = addButton("report", "Отчет", [this] { OnReport(); });
        m_report->setIcon(namedIcon("document-print"));
    }

private:
    void UpdateState() override
    {
        ContractSheet::UpdateState();
        // A record with ID 0 enables the report only in New mode; in Mask mode the button is off
        // whatever the ID.
        m_report->setEnabled(item().mode() != CardItemMode::Mask &&
                             (item().GetID() != 0 || item().mode() == CardItemMode::New));
    }

    void OnReport()
    {
        // The ID is tested after `CanLeaveRecord()`: a new contract that receives its ID there is
        // printed, while one still at 0 is not.
        if (CanLeaveRecord() && item().GetID() != 0)
            PrintDogovorReport(item().record, this);
    }

    QPushButton* m_report = nullptr;
};

} // namespace

void OpenDogovorCard(QWidget* parent, qint64 initialId, Opening opening)
{
    // The lambda holds `parent` by reference, so it may only be called before this function
    // returns.
    openCard(Command::Contracts, initialId, opening,
             [&] { return std::make_unique<CDogovorPropertySheet>(parent); });
}
