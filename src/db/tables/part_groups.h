#pragma once

// What the catalogue knows around parts; the program only reads it.

#include "db/table.h"

/// A group or subgroup of parts. Its number begins the numbers of its parts.
struct __GROUPS_SUB {
    qint64 ID = 0;
    qint64 PAR_ID = 0; ///< 0 for a top group
    QString NUM_GR;
    QString NAME;

    QString GetDisplayName() const { return NUM_GR + " | " + NAME; }
};

enum class GroupsMode {
    OfModel = 0,  ///< the groups of MODELS_ID under that model's names for them, by number
    ByNumber = 3, ///< into the object's row
};

class _GROUPS_SUB final : public Table<__GROUPS_SUB, GroupsMode> {
public:
    explicit _GROUPS_SUB(qint64 modelId = 0);
    bool Select(fb::Statement& statement) override;

    qint64 MODELS_ID = 0;
};

/// A text that describes a damage.
struct __DAMAGES : EditedRow {
    qint64 ID = 0;
    QString TEXT;
};

class _DAMAGES final : public Table<__DAMAGES> {
public:
    explicit _DAMAGES(qint64 subgroupId = 0);
    /// The texts of the subgroup that ID holds, in alphabetical order.
    bool Select(fb::Statement& statement) override;
};

/// The surface of a part, from which quantities of materials follow.
struct __AREAS : EditedRow {
    /// As FACE: FULL is a volume in litres.
    static constexpr double kVolumeMark = -1;

    qint64 ID = 0;
    QString MODEL;
    QString PART_NUM;
    QString PART_NAME;
    double FACE = 0; ///< outer, m²
    double FULL = 0; ///< whole, m²
    std::vector<qint64> ModModIds;

    bool isVolume() const { return FACE == kVolumeMark; }
};

class _AREAS final : public Table<__AREAS> {
public:
    explicit _AREAS(const __AREAS& row = {});
    /// The rows whose number contains PART_NUM, of the modifications `ModModIds` or, without any, of all.
    bool Select(fb::Statement& statement) override;
};
