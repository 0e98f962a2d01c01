#pragma once

#include "db/row_list.h"
#include "db/session.h"

enum class CardItemMode {
    None = 0,
    Mask = 1, ///< the record holds search conditions
    New = 2,
    View = 3,
    Edit = 4, ///< locked by the window
};

enum class Validity {
    Refused = -1, ///< the item has said why
    Incomplete = 0,
    Valid = 1,
};

/// The document that a card window edits, and the short rows of those that its last search found.
/// An operation that answers false has told the user why and has changed nothing, in the item or the
/// database.
class CCardDataItem {
public:
    virtual ~CCardDataItem() = default;

    CardItemMode mode() const { return m_mode; }
    void setMode(CardItemMode mode) { m_mode = mode; }
    bool isBeingEdited() const { return m_mode == CardItemMode::New || m_mode == CardItemMode::Edit; }

    /// 0 without a stored record.
    virtual qint64 GetID() const = 0;
    virtual QString GetTableName() const = 0;

    /// Empties the record; the mode stays.
    virtual void Clear() = 0;
    virtual void StartMask();
    virtual void NewRecord();

    virtual bool HasChangedRows() const { return false; }
    virtual bool IsEditable() const { return true; }
    /// Tries the delete and undoes it.
    virtual bool IsDeletable() = 0;
    virtual Validity IsValid() const { return Validity::Valid; }

    /// Locks the row until the statement's transaction ends. False, without a word, when someone else holds
    /// it or it is gone; other errors are thrown.
    bool LockRecord(fb::Statement& statement) const;

    /// A record that no longer exists is no failure: `GetID` is 0 afterwards.
    virtual bool LoadRecord(qint64 id) = 0;
    virtual bool InsertRecord() = 0;
    virtual bool UpdateRecord() = 0;
    virtual bool DeleteRecord() = 0;

    /// The list query without conditions and order; its first column is the ID.
    virtual QString BuildListSelect() const = 0;
    virtual void AppendMaskFilter(QString& sql) const = 0;
    virtual void AppendListOrder(QString& sql) const = 0;
    virtual void ReadListRow(const fb::Statement& fetched) = 0;

    // A loaded or saved record always has a list row; a deleted or vanished one has none.
    virtual int listSize() const = 0;
    virtual qint64 listId(int index) const = 0;
    virtual void clearList() = 0;

private:
    CardItemMode m_mode = CardItemMode::None;
};

inline constexpr auto kRecordInUseText = "Данные не могут быть удалены.";

/// A card item whose document is one value. `RecordType` has `id()` and an equality that tells edits;
/// `ListRowType` has `ID`, `Assign(record)` and `read(fetched)`.
///
/// Loads and saves work on a copy that replaces the record only once they have succeeded, which is what keeps
/// edits, row states and identifiers through a failure.
template <class RecordType, class ListRowType>
class CardItem : public CCardDataItem {
public:
    using Record = RecordType;
    using ListRow = ListRowType;

    /// Always at the same address, so pages bind to its members. The rows of its lists are replaced.
    Record record;
    CVectorOfPtr<ListRow> listRows;

    qint64 GetID() const final { return record.id(); }
    void Clear() override { record = {}; }

    bool IsDeletable() final { return GetID() != 0 && DbTrialDelete(*mainTable(), kRecordInUseText); }

    bool LoadRecord(qint64 id) final
    {
        CTransactionGuard guard(fb::Access::Read);
        Record loaded = read(id);
        if (!guard.commit())
            return false;
        if (loaded.id() == 0)
            dropListRow(id);
        adopt(std::move(loaded));
        return true;
    }

    bool InsertRecord() final { return save(); }
    bool UpdateRecord() final { return GetID() != 0 && save(); }

    bool DeleteRecord() final
    {
        if (GetID() == 0)
            return false;
        CTransactionGuard guard(fb::Access::Write);
        DbDelete(*mainTable(), kRecordInUseText);
        deleteDependents();
        if (!guard.commit())
            return false;
        dropListRow(GetID());
        Clear();
        setMode(CardItemMode::None);
        return true;
    }

    void ReadListRow(const fb::Statement& fetched) final { listRows.append({}).read(fetched); }
    int listSize() const final { return listRows.size(); }
    qint64 listId(int index) const final { return listRows[index].ID; }
    void clearList() final { listRows.Clear(); }

protected:
    // These run inside a transaction and need not look at results: any failure undoes the whole of it.

    /// An empty record when there is no such row.
    virtual Record read(qint64 id) = 0;
    /// Inserts the document when it has no ID, else updates it; leaves it as it is once stored.
    virtual void write(Record& document) = 0;
    /// What the database does not delete together with the main row.
    virtual void deleteDependents() {}

    /// A table object on the main row of `record`.
    virtual std::unique_ptr<_SQLITEM> mainTable() const = 0;
    /// After `record` was loaded or saved.
    virtual void onStored() {}

private:
    bool save()
    {
        Record saved = record;
        CTransactionGuard guard(fb::Access::Write);
        write(saved);
        if (!guard.commit())
            return false;
        adopt(std::move(saved));
        return true;
    }

    void adopt(Record stored)
    {
        record = std::move(stored);
        setMode(CardItemMode::View);
        if (GetID() == 0)
            return;
        onStored();
        ListRow* row = listRows.GetById(GetID());
        (row ? *row : listRows.append({})).Assign(record);
    }

    void dropListRow(qint64 id) { listRows.RemoveRow(listRows.GetById(id)); }
};
