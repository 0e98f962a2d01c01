/*
 * Collects the records behind a report and turns a stored template into a finished document.
 * SetDocument has to come first, since LoadReferences follows the IDs of that document to people,
 * firms and contracts. GenerateReport then has ReportTemplate fill the template text from this
 * context. The positions from tableRecords serve as the record argument of the field lookups,
 * which read the same vectors.
 */
#include "reports/engine/report_context.h"

#include "common/images.h"
#include "common/messages.h"
#include "db/blobs.h"
#include "db/caches.h"
#include "db/queries.h"
#include "db/records.h"
#include "platform/desktop.h"
#include "platform/installation.h"
#include "platform/whole_file.h"
#include "reports/engine/rtf_picture.h"
#include "reports/engine/rtf_scan.h"
#include "reports/engine/rtf_text.h"

#include <QDir>
#include <QFile>

// The three caches are acquired once and what is returned is held in members for the life of the
// context.
ReportContext::ReportContext(ReportType kind)
    : Kind(kind), m_currencies(AcquireMoneyCache()), m_units(AcquireUnitCodesCache()),
      m_workKinds(AcquireWorksNumCache())
{
}

void ReportContext::LoadAktDogovor(qint64 contractId)
{
    AktDogovor = selectById(_DOGOVORS(), contractId);
}

void ReportContext::LoadConclDogovor(qint64 contractId)
{
    ConclDogovor = selectById(_DOGOVORS(), contractId);
}

namespace {

// The ID belongs to whoever the mode names, not to the address: LoadReferences passes an expert's
// ID with OfExpertsFirm. An ID of 0 or a failed select gives an empty address, whose fields print
// as blanks.
__ADRESS_FULL selectAddress(qint64 id, AddressMode mode)
{
    _ADRESS_FULL address({.ID = id});
    address.Mode = mode;
    if (id == 0 || !DbSelect(address))
        return {};
    return address.row();
}

/// The person, or nobody. A client's address is read with the names of its country, region, city and street.
void loadPerson(CPersonCardItem& person, qint64 id)
{
    // Someone who is not a client keeps the address that LoadRecord left.
    if (id == 0 || !person.LoadRecord(id) || !person.isClient() || person.GetID() == 0)
        return;
    // The select below is made by the client's ID and replaces the whole address, so the address's
    // own ID is set aside and put back.
    const qint64 addressId = person.record.address.ID;
    person.record.address = selectAddress(id, AddressMode::OfClient);
    person.record.address.ID = addressId;
}

} // namespace

void ReportContext::LoadFirmAddress(qint64 id, AddressMode mode)
{
    FirmAddress = selectAddress(id, mode);
}

void ReportContext::LoadConclFirmAddress(qint64 id, AddressMode mode)
{
    ConclFirmAddress = selectAddress(id, mode);
}

void ReportContext::SetDocument(const CAktCardItem& act)
{
    AktItem = act;
}

void ReportContext::SetDocument(const CConclCardItem& calculation)
{
    ConclItem = calculation;
    ConclItem.Recalculate(); // the figures as they are now, whatever was stored
    // The act is needed too: LoadReferences takes the owner, the representative and the first
    // contract from it.
    AktItem.LoadRecord(concl().AKTS_ID);
}

void ReportContext::SetDocument(const __DOGOVORS& contract)
{
    AktDogovor = contract;
}

// Call it after SetDocument, as the IDs come from the document set there; an ID of 0 leaves the
// person as it was.
void ReportContext::LoadReferences()
{
    // A contract has no act, so its client takes the place of Owner and the rest is not loaded.
    if (Kind == ReportType::Contract) {
        loadPerson(Owner, AktDogovor.CLIENTS_ID);
        LoadFirmAddress(AktDogovor.FIRM_EXE_ID, AddressMode::OfValuerFirm);
        return;
    }
    loadPerson(Owner, act().OWNER_ID);
    loadPerson(Representative, act().PROCURATOR_ID);
    loadPerson(AktExpert, act().EXPERTS_ID);
    LoadFirmAddress(act().EXPERTS_ID, AddressMode::OfExpertsFirm);
    LoadAktDogovor(act().DOGOVORS_ID);
    // A calculation may have another expert and contract than its act, so these are kept beside
    // the act's and printed by fields of their own.
    if (Kind == ReportType::Calculation) {
        loadPerson(ConclExpert, concl().EXPERTS_ID);
        LoadConclFirmAddress(concl().EXPERTS_ID, AddressMode::OfExpertsFirm);
        LoadConclDogovor(concl().DOGOVORS_ID);
    }
}

QString ReportContext::title() const
{
    if (Kind == ReportType::Contract)
        return " (№ " + AktDogovor.NUM_DOG + ')';
    const auto text = [this](int number) {
        // Fit only for fields with a plain text, as 110 and 210 are: std::get would throw on the
        // finished RTF of a field such as 580.
        const std::optional<Value> value = GetFieldValue(number, 0);
        return value ? std::get<QString>(*value) : QString();
    };
    return " (" + text(110) + ", " + text(210) + ')';
}

// Plain text is escaped here; bytes are RTF already and pass unchanged, since escaping them would
// print their control words.
std::optional<QByteArray> ReportContext::fieldValue(int number, int record) const
{
    std::optional<Value> value = GetFieldValue(number, record);
    if (!value)
        return std::nullopt;
    if (const auto* text = std::get_if<QString>(&*value))
        return EscapeRtfText(*text);
    return std::get<QByteArray>(std::move(*value));
}

// Same rule as fieldValue, but written straight to the end of `out`, which stays untouched when
// the field is unknown.
bool ReportContext::appendFieldValue(int number, int record, QByteArray& out) const
{
    const std::optional<Value> value = GetFieldValue(number, record);
    if (!value)
        return false;
    if (const auto* text = std::get_if<QString>(&*value))
        appendEscapedRtfText(out, *text);
    else
        out += std::get<QByteArray>(*value);
    return true;
}

namespace {

// Positions in the full vector, not a new count: of three rows with the second deleted, 0 and 2
// remain. An empty `keep` lets all live rows through.
template <class Row>
QList<int> livePositions(const CVectorOfPtr<Row>& rows, const std::function<bool(const Row&)>& keep = {})
{
    QList<int> positions;
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].isDeleted() && (!keep || keep(rows[i])))
            positions << i;
    }
    return positions;
}

/// A work without a category counts among the replacements, as in the totals.
WorkCategory reportedCategory(const __WORKS& work)
{
    const WorkCategory category = GetWorkCategory(work.WORK_NUM_ID);
    return category == WorkCategory::None ? WorkCategory::Replacement : category;
}

} // namespace

QList<int> ReportContext::tableRecords(TableKind kind) const
{
    const Calculation& calculation = ConclItem.record;
    switch (kind) {
    case TableKind::ReplaceWorks:
    case TableKind::RepairWorks:
    case TableKind::RemovalWorks:
    case TableKind::ControlWorks:
    case TableKind::PaintWorks:
    case TableKind::AllWorks:
        return livePositions<__WORKS>(calculation.works, [&](const __WORKS& work) {
            // With HIDE_INCL set, works that come to no hours are left out of the table.
            if (concl().HIDE_INCL != 0 && GetWorkNormHours(concl(), work) == 0)
                return false;
            // Compares the numbers of two enums, so the work kinds of TableKind must keep the same
            // values as the WorkCategory they stand for.
            return kind == TableKind::AllWorks ||
                   static_cast<int>(reportedCategory(work)) == static_cast<int>(kind);
        });
    case TableKind::Parts: {
        QList<int> parts = livePositions(calculation.parts);
        // The extra row comes last and needs both a percentage above 0 and at least one live part;
        // it never stands alone.
        if (concl().K_SMALL_PARTS > 0 && !parts.isEmpty())
            parts << kExtraRow;
        return parts;
    }
    case TableKind::Materials: {
        QList<int> materials = livePositions(calculation.materials);
        if (concl().K_DOP_MATS > 0 && !materials.isEmpty())
            materials << kExtraRow;
        return materials;
    }
    case TableKind::Damages:
        return livePositions(AktItem.record.damages);
    case TableKind::Analogues:
        return livePositions(calculation.analogues);
    case TableKind::SalvageItems:
        return livePositions(calculation.salvage);
    case TableKind::Photos:
    case TableKind::None:
        break;
    }
    return {};
}

std::vector<const __AKTS_PHOTOS*> ReportContext::photoRows() const
{
    std::vector<const __AKTS_PHOTOS*> photos;
    for (const __AKTS_PHOTOS& photo : AktItem.record.photos) {
        if (!photo.isDeleted())
            photos.push_back(&photo);
    }
    return photos;
}

// Bytes held in memory win over the database. With neither bytes nor an ID there is nothing to
// load and the result is nullopt.
std::optional<QByteArray> ReportContext::photoBytes(const __AKTS_PHOTOS& photo) const
{
    std::optional<QByteArray> bytes;
    if (!photo.Photo.isEmpty()) { // not stored yet
        bytes = photo.Photo;
    } else if (photo.ID != 0) {
        bytes = LoadQueryBlob("select PHOTO from AKTS_PHOTOS where ID=?", photo.ID);
    }
    if (!bytes)
        return std::nullopt;
    return unscramblePicture(std::move(*bytes), Installation::load().pictureKey);
}

// The index counts live photos: if the first row is deleted, 0 means the second.
std::optional<QByteArray> ReportContext::photo(int index, int widthTwips) const
{
    const std::vector<const __AKTS_PHOTOS*> photos = photoRows();
    if (index < 0 || index >= static_cast<int>(photos.size()))
        return std::nullopt;
    const std::optional<QByteArray> bytes = photoBytes(*photos[index]);
    if (!bytes)
        return std::nullopt;
    return PictureToRtf(*bytes, widthTwips) + ' ' + EscapeRtfText(photos[index]->NOTE);
}

QByteArray ReportContext::allPhotos() const
{
    QByteArray rtf;
    for (const __AKTS_PHOTOS* photo : photoRows()) {
        // A photo without bytes is skipped together with its note, and the others still follow.
        if (const std::optional<QByteArray> bytes = photoBytes(*photo))
            rtf += PictureToRtf(*bytes) + ' ' + EscapeRtfText(photo->NOTE) + "\\par\\par ";
    }
    return rtf;
}

bool ReportContext::GenerateReport(qint64 templateId, const QString& outputPath) const
{
    // One read transaction spans the template and the queries that the fields make while it is
    // filled.
    CTransactionGuard guard(fb::Access::Read);
    std::optional<QByteArray> text = LoadQueryBlob("select BODY from REPORTS where ID=?", templateId);
    if (!text) {
        // A successful commit means that the template simply had no body to read, and only then is
        // this message due.
        if (guard.commit()) // else the server's failure has been shown
            ShowTaskMessage("Ошибка: не удалось прочитать шаблон отчета.");
        return false;
    }
    // Cut short or overwritten, it would print with pieces missing and no word of it.
    if (!isWholeRtf(*text)) {
        const QString name = LoadQueryText("select NAME from REPORTS where ID=?", templateId);
        ShowTaskMessage("Шаблон отчета «" + name + "» поврежден, отчет не создан.",
                        "Шаблон не является целым документом RTF. Восстановите его из резервной копии или "
                        "откройте в окне «Шаблоны отчетов» кнопкой «Редактировать» и сохраните заново.",
                        MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // A value that could not be read would be missing from the paper: none is written then, and the failure
    // has been shown once.
    if (!ReportTemplate(*this).fill(*text) || !guard.commit())
        return false;

    // Written beside and then put in place, so that a failure leaves an earlier report of that name whole.
    if (const FileWrite written = writeFileWhole(outputPath, *text); !written) {
        ShowTaskMessage("Ошибка: не удалось создать файл отчета!", written.reason);
        return false;
    }
    // A failed opening still counts as success, because the file is written and the message tells
    // where.
    if (!openDocument(outputPath))
        ShowTaskMessage("При запуске текстового редактора произошла ошибка.",
                        "Отчет сохранен в файле " + QDir::toNativeSeparators(outputPath));
    return true;
}
