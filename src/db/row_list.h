#pragma once

#include "common/row_state.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

/// A list of rows whose addresses stay the same while the list changes, so that grids can point into them.
/// Copying the list copies the rows; only `CopyPointers` and `share` share them. A row lives as long as
/// anything holds it.
template <class T>
class CVectorOfPtr {
    using Pointers = std::vector<std::shared_ptr<T>>;

    template <class Row>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Row*;
        using reference = Row&;

        Iterator() = default;
        explicit Iterator(typename Pointers::const_iterator slot) : m_slot(slot) {}

        Row& operator*() const { return **m_slot; }
        Row* operator->() const { return m_slot->get(); }
        Iterator& operator++() { return ++m_slot, *this; }
        Iterator operator++(int) { return Iterator(m_slot++); }
        difference_type operator-(const Iterator& other) const { return m_slot - other.m_slot; }
        bool operator==(const Iterator&) const = default;

    private:
        typename Pointers::const_iterator m_slot;
    };

public:
    using value_type = T;
    using iterator = Iterator<T>;
    using const_iterator = Iterator<const T>;

    CVectorOfPtr() = default;
    CVectorOfPtr(std::initializer_list<T> rows) { appendCopies(rows); }
    CVectorOfPtr(const CVectorOfPtr& other) { appendCopies(other); }
    CVectorOfPtr(CVectorOfPtr&&) noexcept = default;
    CVectorOfPtr& operator=(const CVectorOfPtr& other) { return *this = CVectorOfPtr(other); }
    CVectorOfPtr& operator=(CVectorOfPtr&&) noexcept = default;

    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    iterator begin() { return iterator(m_rows.begin()); }
    iterator end() { return iterator(m_rows.end()); }
    const_iterator begin() const { return const_iterator(m_rows.begin()); }
    const_iterator end() const { return const_iterator(m_rows.end()); }
    T& operator[](int index) { return *m_rows.at(index); }
    const T& operator[](int index) const { return *m_rows.at(index); }
    T& back() { return (*this)[size() - 1]; }
    const std::shared_ptr<T>& share(int index) const { return m_rows.at(index); }
    /// -1 when the row is not in the list.
    int indexOf(const T* row) const
    {
        const auto slot = std::ranges::find(m_rows, row, &std::shared_ptr<T>::get);
        return slot == m_rows.end() ? -1 : static_cast<int>(slot - m_rows.begin());
    }

    T& append(T row) { return insert(size(), std::move(row)); }
    T& insert(int index, T row)
    {
        return **m_rows.insert(m_rows.begin() + index, std::make_shared<T>(std::move(row)));
    }
    void Clear() { m_rows = Pointers(); }
    void CopyRows(const CVectorOfPtr& source) { *this = source; }
    void CopyPointers(const CVectorOfPtr& source) { m_rows = source.m_rows; }

    void RemoveAt(int index) { m_rows.erase(m_rows.begin() + index); }
    /// Gives the position after the erased row.
    iterator EraseRow(iterator position)
    {
        return iterator(m_rows.erase(m_rows.begin() + (position - begin())));
    }
    bool RemoveRow(const T* row) { return Detach(row) != nullptr; }
    /// Takes the row out of the list and hands it over; null when it is not there.
    std::shared_ptr<T> Detach(const T* row)
    {
        const int index = indexOf(row);
        if (index < 0)
            return nullptr;
        auto detached = share(index);
        RemoveAt(index);
        return detached;
    }

    /// Puts the row at `from` before the row that is now at `to`; so `MoveRow(i, i + 1)` moves nothing.
    void MoveRow(int from, int to)
    {
        if (std::min(from, to) < 0 || std::max(from, to) >= size())
            return;
        const auto row = m_rows.begin() + from;
        const auto target = m_rows.begin() + to;
        if (to < from)
            std::rotate(target, row, row + 1);
        else if (to > from)
            std::rotate(row, row + 1, target);
    }
    void Reverse() { std::ranges::reverse(m_rows); }
    /// Equal rows keep their order.
    template <class Less>
    void sort(Less less)
    {
        std::ranges::stable_sort(m_rows, [&](const auto& a, const auto& b) { return less(*a, *b); });
    }

    bool HasChangedRows() const
    {
        return std::ranges::any_of(*this, [](const T& row) { return row.RowState != RowState::Unchanged; });
    }
    /// What deleting means in an edited list: a row that was never stored leaves at once.
    void markDeleted(T& row)
    {
        if (row.RowState == RowState::New)
            RemoveRow(&row);
        else
            row.RowState = RowState::Deleted;
    }
    /// After a save. Tells whether a row was removed.
    bool ResetRowStates(bool removeDeleted = true)
    {
        const bool removed =
            removeDeleted && std::erase_if(m_rows, [](const auto& row) { return row->isDeleted(); }) > 0;
        for (T& row : *this)
            row.RowState = RowState::Unchanged;
        return removed;
    }

    // "Find" gives the position of the first match or `end()`, "Get" the row or null.
    iterator FindById(qint64 id) { return find(&T::ID, id); }
    iterator FindByGroupWorksId(qint64 id) { return find(&T::GROUP_WORKS_ID, id); }
    iterator FindByKomplexId(qint64 id) { return find(&T::KOMPLEX_ID, id); }
    iterator FindByCursMoneyId(qint64 id) { return find(&T::CURS_MONEY_ID, id); }
    iterator FindByChild(qint64 id) { return find(&T::CHILD, id); }
    iterator FindByPartNum(const QString& number) { return find(&T::PART_NUM, number); }
    iterator FindByChn(const QString& number) { return find(&T::CHN, number); }
    T* GetById(qint64 id) { return get(&T::ID, id); }
    const T* GetById(qint64 id) const { return get(&T::ID, id); }
    T* GetByGodnOstatId(int id) { return get(&T::GODN_OSTAT_ID, id); }

private:
    template <class Rows>
    void appendCopies(const Rows& rows)
    {
        m_rows.reserve(rows.size());
        for (const T& row : rows)
            append(row);
    }

    template <class Member, class Key>
    iterator find(Member member, const Key& key) const
    {
        return iterator(std::ranges::find_if(m_rows, [&](const auto& row) { return (*row).*member == key; }));
    }

    template <class Member, class Key>
    T* get(Member member, const Key& key) const
    {
        const iterator found = find(member, key);
        return found == iterator(m_rows.end()) ? nullptr : &*found;
    }

    Pointers m_rows;
};
