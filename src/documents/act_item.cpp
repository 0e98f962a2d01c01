/*
 * Searches, checks, loads and stores inspection acts, each an AKTS row with five lists of child
 * rows. CardItem drives it: read builds a fresh ActRecord inside a read transaction, and write
 * works on a copy of the record inside a write transaction. That copy replaces the record only
 * after the commit. Steps in here may therefore reset row states or drop photo data without losing
 * anything when a save fails.
 */
#include "documents/act_item.h"

#include "db/filters.h"
#include "documents/child_rows.h"
#include "documents/validation.h"

void NLIST_AKT::Assign(const ActRecord& record)
{
    const __AKTS& act = record.act;
    *this = {{static_cast<const Stamps&>(act)},
             act.ID,
             act.OWNER_ID,
             act.EXPERTS_ID,
             act.MOD_MOD_ID,
             act.AKT_NUM,
             act.AKT_DATE};
}

// Values are taken by position, so this order has to match the columns in BuildListSelect; change
// the two together.
void NLIST_AKT::read(const fb::Statement& fetched)
{
    fetched.read(ID, AKT_NUM, AKT_DATE, OWNER_ID, EXPERTS_ID, MOD_MOD_ID, CREATE_DATE, CREATE_USER,
                 MODIFY_DATE, MODIFY_USER);
}

QString CAktCardItem::BuildListSelect() const
{
    return "select ID, AKT_NUM, AKT_DATE, OWNER_ID, EXPERTS_ID, MOD_MOD_ID, CREATE_DATE, CREATE_USER, "
           "MODIFY_DATE, "
           "MODIFY_USER from AKTS";
}

void CAktCardItem::StartMask()
{
    CardItem::StartMask();
    // Set after the base call, because that call clears the whole record and would wipe these
    // three flags.
    record.act.USE_AUTO = record.act.PTS_OK = record.act.PROBEG_OK = kEither;
}

void CAktCardItem::AppendMaskFilter(QString& sql) const
{
    const __AKTS& mask = record.act;
    // The filter takes over the query built so far, and text() hands back the whole of it with the
    // conditions added. The last argument of a number condition is its count of decimals. For
    // dates the mask holds both ends of the range, the upper one in the ...DateTo members.
    sql = ListFilter(sql)
              .AddTextCondition("AKT_NUM", mask.AKT_NUM)
              .AddTextCondition("PLACE", mask.PLACE)
              .AddTextCondition("CODE_VIN", mask.CODE_VIN)
              .AddTextCondition("BODY_NUM", mask.BODY_NUM)
              .AddTextCondition("ENG_NUM", mask.ENG_NUM)
              .AddTextCondition("RACK_NUM", mask.RACK_NUM)
              .AddTextCondition("GOS_NUM", mask.GOS_NUM)
              .AddTextCondition("PTS_SERIE", mask.PTS_SERIE)
              .AddTextCondition("PTS_NUM", mask.PTS_NUM)
              .AddTextCondition("SR_SERIE", mask.SR_SERIE)
              .AddTextCondition("SR_NUM", mask.SR_NUM)
              .AddNumberCondition("ENG_POW_KWT", mask.ENG_POW_KWT, 2)
              .AddNumberCondition("ENG_POW_LS", mask.ENG_POW_LS, 2)
              .AddNumberCondition("ENG_VOL", mask.ENG_VOL, 0)
              .AddNumberCondition("ACT_PROBEG", mask.ACT_PROBEG, 0)
              .AddIdCondition("EXPERTS_ID", mask.EXPERTS_ID)
              .AddIdCondition("DOGOVORS_ID", mask.DOGOVORS_ID)
              .AddIdCondition("OWNER_ID", mask.OWNER_ID)
              .AddIdCondition("PROCURATOR_ID", mask.PROCURATOR_ID)
              .AddIdCondition("MOD_MOD_ID", mask.MOD_MOD_ID)
              .AddIdCondition("COLORS_ID", mask.COLORS_ID)
              .AddIdCondition("BODY_TYPE_ID", mask.BODY_TYPE_ID)
              .addFlagCondition("USE_AUTO", mask.USE_AUTO)
              .addFlagCondition("PTS_OK", mask.PTS_OK)
              .addFlagCondition("PROBEG_OK", mask.PROBEG_OK)
              .AddTimeCondition("AKT_TIME", mask.AKT_TIME)
              .AddDateRangeCondition("AKT_DATE", mask.AKT_DATE, mask.AktDateTo)
              .AddDateRangeCondition("DTP_DATE", mask.DTP_DATE, mask.DtpDateTo)
              .AddDateRangeCondition("PRODUCE_DATE", mask.PRODUCE_DATE, mask.ProduceDateTo)
              .AddDateRangeCondition("PTS_DATE", mask.PTS_DATE, mask.PtsDateTo)
              .AddDateRangeCondition("SR_DATE", mask.SR_DATE, mask.SrDateTo)
              .text();
}

// ActRecord's equality looks at the main row only, so edits in the lists show up nowhere but here.
// A new child list has to be added to this test as well.
bool CAktCardItem::HasChangedRows() const
{
    return record.works.HasChangedRows() || record.extras.HasChangedRows() ||
           record.replacedParts.HasChangedRows() || record.photos.HasChangedRows() ||
           record.damages.HasChangedRows();
}

bool CAktCardItem::IsEditable() const
{
    // The calculation count matters only in View mode. With ConclCount 1 an ordinary user cannot
    // begin to edit, but a card already in Edit or New mode stays editable.
    return mode() != CardItemMode::View || record.act.ConclCount == 0 ||
           CurrentAccessMode == AccessMode::Admin || CurrentAccessMode == AccessMode::Sysdba;
}

Validity CAktCardItem::IsValid() const
{
    const __AKTS& act = record.act;
    // A missing vehicle gives Incomplete before any message can appear, so a half-filled card
    // stays quiet.
    if (act.MOD_MOD_ID == 0)
        return Validity::Incomplete;
    // The act is signed with its mileage, whoever saves it.
    if (refuseIf(act.ACT_PROBEG < 0, "Неверный пробег.", "Пробег не может быть отрицательным."))
        return Validity::Refused;
    // The test user skips everything below, but not the vehicle and mileage checks above.
    if (isTestUser())
        return Validity::Valid;
    if (act.AKT_NUM.trimmed().isEmpty() || IsEmptyDate(act.DTP_DATE) || IsEmptyDate(act.PRODUCE_DATE))
        return Validity::Incomplete;

    // The chain stops at the first refusal, so the user gets one message at a time even when
    // several dates are wrong.
    const bool refused =
        refuseFutureDate(act.DTP_DATE, "Неверная дата ДТП.", "Дата ДТП не может быть больше текущей даты.") ||
        refuseFutureDate(act.AKT_DATE, "Неверная дата осмотра.",
                         "Дата осмотра не может быть больше текущей даты.") ||
        refuseFutureDate(act.PRODUCE_DATE, "Неверная дата выпуска АМТС.",
                         "Дата выпуска АМТС не может быть больше текущей даты.");
    return refused ? Validity::Refused : Validity::Valid;
}

ActRecord CAktCardItem::read(qint64 id)
{
    // With no such act the main row comes back empty and id() is 0, which LoadRecord takes as a
    // vanished record.
    return {.act = selectById(_AKTS(), id),
            .works = selectRows(_WORKS(kActWorksTable, id)),
            .extras = selectRows(_EXTRAS(id)),
            .replacedParts = selectRows(_REPLACE_PARTS({.AKTS_ID = id})),
            .photos = selectRows(_AKTS_PHOTOS({.AKTS_ID = id})),
            .damages = selectRows(_AKTS_DAMAGES({.AKTS_ID = id}))};
}

void CAktCardItem::write(Record& document)
{
    // The main row goes first: the child rows refer to its ID, which a new act does not have until
    // it is stored.
    if (storeRow(_AKTS(), document.act))
        SaveChildRows(document);
}

void CAktCardItem::SaveChildRows(Record& document)
{
    const qint64 id = document.id();
    // Everything listed on this card belongs to the act, so each work is flagged before saveWorks
    // sees it. The 0 passed there stands where a calculation passes its own ID.
    for (__WORKS& work : document.works)
        work.FromAkt = true;
    saveWorks(document.works, id, 0);

    for (__EXTRAS& extra : document.extras) {
        if (extra.RowState == RowState::Changed) // a link is there or not; there is nothing to update
            extra.RowState = RowState::Unchanged;
    }
    saveRows(_EXTRAS(id), document.extras);
    // This copy becomes the card's record, and states left set would make HasChangedRows report
    // edits right after a save.
    document.extras.ResetRowStates();

    saveChildren(_REPLACE_PARTS(), document.replacedParts, &__REPLACE_PARTS::AKTS_ID, id);
    saveChildren(_AKTS_PHOTOS(), document.photos, &__AKTS_PHOTOS::AKTS_ID, id);
    saveChildren(_AKTS_DAMAGES(), document.damages, &__AKTS_DAMAGES::AKTS_ID, id);
    // Only the copy loses its image data here; if the commit fails, the card's record still has it
    // for another try.
    for (__AKTS_PHOTOS& photo : document.photos)
        photo.Photo.clear(); // stored now
}
