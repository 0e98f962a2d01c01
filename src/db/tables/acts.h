#pragma once

#include "db/tables/stamps.h"

/// An inspection act. Members in mixed case are no columns.
struct __AKTS : Stamps {
    qint64 ID = 0;
    qint64 DOGOVORS_ID = 0;
    qint64 COLORS_ID = 0;
    qint64 MOD_MOD_ID = 0;
    qint64 ENGINE_ID = 0;
    qint64 EXPERTS_ID = 0;
    qint64 OWNER_ID = 0;
    qint64 PROCURATOR_ID = 0; ///< the owner's representative
    qint64 BODY_TYPE_ID = 0;
    short USE_AUTO = 0;
    short PTS_OK = 1;    ///< the vehicle passport's data are correct
    short PROBEG_OK = 1; ///< the odometer can be trusted
    short FACE = 0;
    short USE_REPLACE_PARTS = 0;
    int ConclCount = 0; ///< calculations of the act, as of the last select by ID
    double ENG_POW_KWT = 0;
    double ENG_POW_LS = 0; ///< horsepower
    double ENG_VOL = 0;    ///< cm³
    double ACT_PROBEG = 0; ///< odometer, km
    QString AKT_NUM;
    QString PLACE;
    QString GOS_NUM; ///< registration number
    QString CODE_VIN;
    QString ENG_NUM;
    QString BODY_NUM;
    QString RACK_NUM;           ///< chassis
    QString PTS_SERIE, PTS_NUM; ///< vehicle passport
    QString SR_SERIE, SR_NUM;   ///< registration certificate
    QString NOTE;
    QString DEFECTS;
    QString EXP_CONCL; ///< the expert's conclusion
    QTime AKT_TIME;
    // Each "To" ends the range of its date while the row serves as a search mask.
    QDate AKT_DATE, AktDateTo;
    QDate PRODUCE_DATE, ProduceDateTo;
    QDate DTP_DATE, DtpDateTo; ///< the accident
    QDate PTS_DATE, PtsDateTo;
    QDate SR_DATE, SrDateTo;

    void Init() { *this = {}; }
    /// Every column but the stamps.
    bool operator==(const __AKTS& other) const;
};

class _AKTS final : public DocumentTable<__AKTS> {
public:
    explicit _AKTS(const __AKTS& row = {});
    bool Select(fb::Statement& statement) override;
};

struct __AKTS_DAMAGES : EditedRow {
    qint64 ID = 0;
    qint64 AKTS_ID = 0;
    QString PART_NUM;
    QString PART_NAME;
    QString DAMAGE;
    QString ACTION;
};

class _AKTS_DAMAGES final : public EditableTable<__AKTS_DAMAGES> {
public:
    explicit _AKTS_DAMAGES(const __AKTS_DAMAGES& row = {});
};

/// The picture itself is read on demand.
struct __AKTS_PHOTOS : EditedRow {
    qint64 ID = 0;
    qint64 AKTS_ID = 0;
    QString NOTE;
    /// The picture file's bytes, kept from the moment it was chosen until it is stored; empty keeps the
    /// stored picture.
    QByteArray Photo;
};

class _AKTS_PHOTOS final : public EditableTable<__AKTS_PHOTOS> {
public:
    explicit _AKTS_PHOTOS(const __AKTS_PHOTOS& row = {});
};

/// An item of extra equipment.
struct __EXTRAS : EditedRow {
    qint64 ID = 0;
    QString NAME;
};

enum class ExtrasMode { Catalogue = 0, OfAct = 1 };

/// Reads the catalogue; inserts and deletes only the link between the item and the act.
class _EXTRAS final : public Table<__EXTRAS, ExtrasMode> {
public:
    _EXTRAS();
    /// In mode `OfAct`.
    explicit _EXTRAS(qint64 actId);
    bool Insert(fb::Statement& statement) override;
    bool Delete(fb::Statement& statement) override;
    bool Select(fb::Statement& statement) override;

    qint64 AKTS_ID = 0;
};

/// A part that had been replaced on the vehicle before the accident.
struct __REPLACE_PARTS : EditedRow {
    qint64 AKTS_ID = 0;
    qint64 PARTS_ID = 0;
    QDate REPLACE_DATE;
    double K_WEAR = 0;
    QString PartNumber; ///< from the catalogue
    QString PartName;
};

class _REPLACE_PARTS final : public EditableTable<__REPLACE_PARTS> {
public:
    explicit _REPLACE_PARTS(const __REPLACE_PARTS& row = {});
    bool Select(fb::Statement& statement) override;
};
