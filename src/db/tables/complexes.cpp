/*
 * Reads and writes catalogue operations and resolves what a complex is made of on one
 * modification. `loadTree` builds a temporary tree by recursive queries, then `CollectOperations`
 * flattens it into one link for each distinct operation and releases it. `GetNormHours` later
 * weighs an operation's hours by such a link.
 */
#include "db/tables/complexes.h"

#include "common/text.h"

namespace {

// PARTS_ID is written on insert only: updates leave it alone and reading does not fill it.
constexpr Column<__KOMPLEX> kComplexColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(SOURCE_DOCS_ID).nullIfEmpty(),
    COLUMN(WORKS_NUM_ID).nullIfEmpty(),
    COLUMN(MODELS_ID).required(),
    COLUMN(PARTS_ID).nullIfEmpty().notUpdated().notSelected(),
    COLUMN(SIGN),
    COLUMN(IS_KOMPLEX),
    COLUMN(IS_USER),
    COLUMN(NUM_OP),
    COLUMN(CHN),
    COLUMN(NAME).scrambled(),
    COLUMN(NOTE).scrambled(),
    COLUMN(PARTS_NAME).scrambled().nullIfEmpty(),
    COLUMN(IMG_LINK),
    COLUMN(IMG_POS),
};

constexpr Column<__KOMP_MOD> kNormColumns[] = {
    COLUMN(KOMPLEX_ID).key().required(),
    COLUMN(MOD_MOD_ID).key().required(),
    COLUMN(NORM),
};

// Walks the tree depth first. An operation met again adds no second link but is merged into the
// first, whose OP_CNT and PROCENT stay as they were.
void collect(const KOMPLEX_TREE& node, CVectorOfPtr<__KOMP_LIST>& links, CVectorOfPtr<__KOMPLEX>& operations)
{
    for (const auto& child : node.Children) {
        const __KOMP_LIST& link = *child->Link;
        if (const auto known = links.FindByChild(link.CHILD); known != links.end()) {
            if (link.Level < known->Level) { // the shallowest occurrence gives the parent
                known->PARENT = link.PARENT;
                known->Level = link.Level;
            }
            // One occurrence marked as included is enough to make the merged link count no hours.
            known->INCL = std::max(known->INCL, link.INCL);
            // Counts repetitions only: an operation that occurs three times ends with 2.
            ++known->Count;
        } else {
            links.append(link);
            // `operations` may already hold the row from another complex, so it is looked up first
            // to keep it single.
            if (!operations.GetById(link.CHILD))
                operations.append(child->Komplex);
        }
        collect(*child, links, operations);
    }
}

} // namespace

_KOMP_MOD::_KOMP_MOD(const __KOMP_MOD& row) : Table("KOMP_MOD", kNormColumns, row) {}

void __KOMPLEX::loadTree(const fb::Statement& beside, qint64 modificationId)
{
    // The root needs no more than its ID, which serves the query for its children and the check
    // against cycles.
    Tree = std::make_shared<KOMPLEX_TREE>(__KOMPLEX{.ID = ID});
    LoadKomplexChildren(beside, *Tree, modificationId);
}

void __KOMPLEX::CollectOperations(CVectorOfPtr<__KOMPLEX>& operations)
{
    // Moving the pointer out empties `Tree`, so the nodes are freed on return and a second call
    // does nothing.
    if (const auto tree = std::move(Tree))
        collect(*tree, Links, operations);
}

double __KOMPLEX::GetNormHours(const __KOMP_LIST* link) const
{
    if (!link)
        return NORM;
    // PROCENT is a plain factor, not divided by 100: 2 operations of 0.5 hours at 0.8 give 0.8
    // hours.
    return link->INCL ? 0 : link->OP_CNT * NORM * link->PROCENT;
}

QString __KOMPLEX::GetPartLabel() const
{
    return capitalized(PARTS_NAME.isEmpty() ? CHN : PARTS_NAME);
}

QString __KOMPLEX::GetDisplayName() const
{
    const QString part = GetPartLabel();
    // With the part "door" and the name "replace" this gives "Door - replace"; without a part's
    // name or CHN, the bare name.
    return part.isEmpty() ? NAME : part + " - " + NAME;
}

KOMPLEX_TREE& KOMPLEX_TREE::AddChild(__KOMPLEX komplex, const __KOMP_LIST& link)
{
    // Each node has its own allocation, so the returned reference and the `Parent` pointers below
    // it stay valid while `Children` grows.
    KOMPLEX_TREE& child = *Children.emplace_back(std::make_unique<KOMPLEX_TREE>(std::move(komplex)));
    child.Link = link;
    child.Parent = this;
    child.Level = Level + 1;
    return child;
}

bool IsKomplexInBranch(qint64 komplexId, const KOMPLEX_TREE& node)
{
    return node.Komplex.ID == komplexId || (node.Parent && IsKomplexInBranch(komplexId, *node.Parent));
}

void LoadKomplexChildren(const fb::Statement& beside, KOMPLEX_TREE& node, qint64 modificationId)
{
    // The recursion runs while this result is still being read, so each level needs a statement of
    // its own.
    fb::Statement statement = beside.sibling();
    _KOMPLEX child;
    // A line not assigned to the modification finds no row in B and hence none in D; its NORM is
    // null, and the last condition drops it despite the left joins.
    statement.run("select " + child.selectList("C.") +
                      ", D.NORM, A.ID, A.INCL, A.PROCENT, A.OP_CNT, A.REPLACE from KOMP_LIST A "
                      "left join KOMP_LIST_MOD B on B.KOMP_LIST_ID=A.ID and B.MOD_MOD_ID=? "
                      "left join KOMPLEX C on C.ID=A.CHILD "
                      "left join KOMP_MOD D on D.KOMPLEX_ID=A.CHILD and D.MOD_MOD_ID=B.MOD_MOD_ID "
                      "where A.PARENT=? and D.NORM<>0 order by A.ID",
                  modificationId, node.Komplex.ID);
    child.readEach(statement, [&](int column) {
        // Without this check, a complex that contains itself, directly or through others, would
        // recurse without end.
        if (IsKomplexInBranch(child.ID, node))
            return;
        __KOMP_LIST link{.CHILD = child.ID, .PARENT = node.Komplex.ID, .Level = node.Level};
        statement.readFrom(column, child.NORM, link.ID, link.INCL, link.PROCENT, link.OP_CNT, link.REPLACE);
        KOMPLEX_TREE& added = node.AddChild(child.row(), link);
        if (child.IS_KOMPLEX)
            LoadKomplexChildren(statement, added, modificationId);
    });
}

_KOMPLEX::_KOMPLEX(const __KOMPLEX& row) : Table("KOMPLEX", kComplexColumns, row) {}

bool _KOMPLEX::Select(fb::Statement& statement)
{
    const QString sql = "select " + selectList("A.") +
                        ", B.NORM from KOMP_MOD B join KOMPLEX A on A.ID=B.KOMPLEX_ID where B.MOD_MOD_ID=? ";
    // ID takes precedence, and `Condition` is then ignored. MODELS_ID is compared with MOD_MOD_ID,
    // so it must hold a modification here.
    if (ID != 0)
        statement.run(sql + "and A.ID=?", MODELS_ID, ID);
    else
        statement.run(sql + Condition, MODELS_ID);
    // No column fills these lists, so what an earlier use left in them must go before rows are
    // read.
    Materials.Clear();
    Links.Clear();
    readAll(statement, [&](int column) { NORM = statement.number(column); });
    return true;
}
