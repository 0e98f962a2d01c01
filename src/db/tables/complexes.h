#pragma once

#include "db/tables/materials.h"

/// A line in the composition of a complex.
struct __KOMP_LIST : EditedRow {
    qint64 ID = 0;
    qint64 CHILD = 0;
    qint64 PARENT = 0;
    short INCL = 0; ///< the child's hours are already in another operation's
    short OP_CNT = 0;
    short REPLACE = 0;
    double PROCENT = 0; ///< a factor on the norm
    int Count = 0;      ///< further occurrences of the same child in the tree
    int Level = 0;      ///< of the parent in the tree
};

/// The standard hours of an operation or complex on one modification.
struct __KOMP_MOD : EditedRow {
    qint64 KOMPLEX_ID = 0;
    qint64 MOD_MOD_ID = 0;
    double NORM = 0;
};

class _KOMP_MOD final : public Table<__KOMP_MOD> {
public:
    explicit _KOMP_MOD(const __KOMP_MOD& row = {});
    bool Insert(fb::Statement& statement) override { return insertRow(statement); }
    bool Delete(fb::Statement& statement) override { return deleteRow(statement); }
    bool Select(fb::Statement&) override { return false; }
};

struct KOMPLEX_TREE;

/// An operation of the catalogue, or a complex made of others.
struct __KOMPLEX {
    qint64 ID = 0;
    qint64 SOURCE_DOCS_ID = 0;
    qint64 WORKS_NUM_ID = 0;
    qint64 MODELS_ID = 0;
    qint64 PARTS_ID = 0;
    int SIGN = 0;
    short IS_KOMPLEX = 0;
    short IS_USER = 0;
    QString NUM_OP;
    QString CHN;
    QString NAME;
    QString NOTE;
    QString PARTS_NAME;
    QString IMG_LINK;
    QString IMG_POS;
    double NORM = 0; ///< hours on the modification that the row was read for

    std::shared_ptr<KOMPLEX_TREE> Tree; ///< only between `loadTree` and `CollectOperations`
    CVectorOfPtr<__KOMP_LIST> Links;    ///< one for each distinct operation of the complex
    // Filled by those who need them.
    CVectorOfPtr<__MAT_OPER> Materials;
    CVectorOfPtr<__KOMP_MOD> Norms;

    void loadTree(const fb::Statement& beside, qint64 modificationId);
    /// Turns `Tree` into `Links`, and adds to `operations` the rows that it does not hold yet.
    void CollectOperations(CVectorOfPtr<__KOMPLEX>& operations);

    /// As reached through the link, or by itself without one.
    double GetNormHours(const __KOMP_LIST* link) const;
    QString GetPartLabel() const;
    QString GetDisplayName() const;
};

/// A node in the composition of a complex for one modification.
struct KOMPLEX_TREE {
    explicit KOMPLEX_TREE(__KOMPLEX komplex) : Komplex(std::move(komplex)) {}

    KOMPLEX_TREE& AddChild(__KOMPLEX komplex, const __KOMP_LIST& link);

    __KOMPLEX Komplex;
    std::optional<__KOMP_LIST> Link; ///< to the parent
    const KOMPLEX_TREE* Parent = nullptr;
    int Level = 0;
    std::vector<std::unique_ptr<KOMPLEX_TREE>> Children;
};

/// Whether the node or one of its ancestors is that complex.
bool IsKomplexInBranch(qint64 komplexId, const KOMPLEX_TREE& node);

/// Loads, to any depth, the children that apply to the modification and have hours on it. A complex is never
/// put inside itself.
void LoadKomplexChildren(const fb::Statement& beside, KOMPLEX_TREE& node, qint64 modificationId);

class _KOMPLEX final : public Table<__KOMPLEX> {
public:
    explicit _KOMPLEX(const __KOMPLEX& row = {});
    bool Insert(fb::Statement& statement) override { return insertRow(statement); }
    bool Update(fb::Statement& statement) override { return updateRow(statement); }
    /// The rows that have hours on the modification that MODELS_ID holds: the one with ID when that is set,
    /// else those that meet `Condition`, which begins with " and ". KOMPLEX is "A" in it, KOMP_MOD "B".
    bool Select(fb::Statement& statement) override;

private:
    friend void LoadKomplexChildren(const fb::Statement&, KOMPLEX_TREE&, qint64);
};
