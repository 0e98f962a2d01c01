#pragma once

#include "db/tables/contracts.h"
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "documents/person_item.h"
#include "reports/engine/report_template.h"

#include <variant>

/// Everything that one report can show, and the value of each field. It lives for one report command, and
/// nothing of it is written back.
class ReportContext final : public ReportSource {
public:
    /// Reads the currencies, units and kinds of work that the values name; inside the command's transaction.
    explicit ReportContext(ReportType kind);

    const ReportType Kind;
    __DOGOVORS AktDogovor; ///< the act's contract; in a contract report the contract itself
    __DOGOVORS ConclDogovor;
    __ADRESS_FULL FirmAddress; ///< of the valuer firm of the act or the contract
    __ADRESS_FULL ConclFirmAddress;
    CPersonCardItem Owner{kClientsTable}; ///< in a contract report its client
    CPersonCardItem Representative{kClientsTable};
    CPersonCardItem AktExpert{kExpertsTable};
    CPersonCardItem ConclExpert{kExpertsTable};
    CConclCardItem ConclItem;
    CAktCardItem AktItem;

    // These leave the member empty when there is no such row, and tell the user of a database error.
    void LoadAktDogovor(qint64 contractId);
    void LoadConclDogovor(qint64 contractId);
    void LoadFirmAddress(qint64 id, AddressMode mode);
    void LoadConclFirmAddress(qint64 id, AddressMode mode);

    // The document of the report, as a card holds it; a calculation brings its act.
    void SetDocument(const CAktCardItem& act);
    void SetDocument(const CConclCardItem& calculation);
    void SetDocument(const __DOGOVORS& contract);
    /// The people, addresses and contracts that the document refers to.
    void LoadReferences();
    /// What follows the template's name in the offered file name: " (Модель, А123АА 77)", " (№ 12)".
    QString title() const;

    /// Reads the template, fills it, writes the file and opens it. False when the report was not written;
    /// the user has been told why.
    bool GenerateReport(qint64 templateId, const QString& outputPath) const;

    /// Plain text is escaped when it goes into a template; RTF goes in as it is.
    using Value = std::variant<QString, QByteArray>;
    /// None for a number that has no value. A table field beyond its list is empty.
    std::optional<Value> GetFieldValue(int number, int record) const;

    std::optional<QByteArray> fieldValue(int number, int record) const override;
    bool appendFieldValue(int number, int record, QByteArray& out) const override;
    QList<int> tableRecords(TableKind kind) const override;
    int photoCount() const override { return static_cast<int>(photoRows().size()); }
    std::optional<QByteArray> photo(int index, int widthTwips) const override;

private:
    const __CONCLUSIONS& concl() const { return ConclItem.record.concl; }
    const __AKTS& act() const { return AktItem.record.act; }
    std::vector<const __AKTS_PHOTOS*> photoRows() const;
    std::optional<QByteArray> photoBytes(const __AKTS_PHOTOS& photo) const;

    std::optional<Value> singleValue(int number) const;
    std::optional<Value> personValue(int number) const;
    std::optional<Value> addressValue(int number) const;
    std::optional<Value> tableValue(int number, int record) const;
    std::optional<Value> workValue(int number, int record) const;
    QString extraRowValue(int number) const;
    QByteArray allPhotos() const;

    CacheLease m_currencies, m_units, m_workKinds;
};
