/*
 * Gives access to a row's items by column index and keeps the links between a record, its items
 * and its children valid. Reads and writes go through `item<...>()`, whose null for a wrong index
 * or class becomes 0, an empty value or no action.
 */
#include "shared/grid/record.h"

namespace {

constexpr QColor kSumRowColor(207, 245, 255);
constexpr size_t kUsualItemCount = 8;

} // namespace

CListRecord::~CListRecord()
{
    // Children are shared and may outlive this record, so their bare pointer back to it has to be
    // cleared.
    for (const auto& child : m_children)
        child->m_parent = nullptr;
}

double CListRecord::GetNumber(int index) const
{
    const auto* number = item<CItemNumber>(index);
    return number ? number->GetValue() : 0;
}

void CListRecord::SetNumber(int index, double value)
{
    if (auto* number = item<CItemNumber>(index))
        number->SetValue(value);
}

QDate CListRecord::GetDate(int index) const
{
    const auto* date = item<CItemDate>(index);
    return date ? date->GetDate() : QDate();
}

void CListRecord::SetDate(int index, QDate date)
{
    if (auto* found = item<CItemDate>(index))
        found->SetDate(date);
}

QString CListRecord::GetItemText(int index) const
{
    const GridItem* found = item(index);
    return found ? found->caption() : QString();
}

void CListRecord::SetItemText(int index, const QString& text)
{
    if (auto* found = item<CItemText>(index))
        found->SetText(text);
}

bool CListRecord::isChecked(int index) const
{
    const GridItem* found = item(index);
    return found && found->isChecked();
}

void CListRecord::SetRowState(RowState state)
{
    if (m_status)
        m_status->setState(state);
}

void CListRecord::makeSumRow()
{
    m_sumRow = m_bold = true;
    m_editable = false;
    m_backColor = kSumRowColor;
}

GridItem& CListRecord::append(std::unique_ptr<GridItem> item)
{
    item->m_record = this;
    // This takes effect only for the first item. Items live behind pointers, so references given
    // out earlier, and `m_status`, survive later growth of the vector.
    m_items.reserve(kUsualItemCount);
    return *m_items.emplace_back(std::move(item));
}

CCDLRecord::CCDLRecord(const QStringList& texts)
{
    AddPosItem();
    for (const QString& text : texts)
        AddTextItem(text);
}
