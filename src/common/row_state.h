#pragma once

/// What a save has to do with a row of an edited list.
enum class RowState { Unchanged = 0, Changed = 1, New = 2, Deleted = 3 };

/// The state after an edit: a new row stays new, and a deleted one deleted.
constexpr RowState afterEdit(RowState state)
{
    return state == RowState::Unchanged ? RowState::Changed : state;
}

/// Base of the rows that are edited as lists. A deleted row stays in its list until the save.
struct EditedRow {
    ::RowState RowState = RowState::Unchanged;

    void MarkChanged() { RowState = afterEdit(RowState); }
    bool isDeleted() const { return RowState == RowState::Deleted; }
};
