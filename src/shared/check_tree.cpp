#include "shared/check_tree.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

using CheckState = CCheckTreeCtrl::CheckState;
using Items = QList<QTreeWidgetItem*>;

constexpr int kIdRole = Qt::UserRole;
/// How many ids the tree had given out before this one.
constexpr int kIdOrderRole = Qt::UserRole + 1;

/// Rows with room between their boxes, which would otherwise touch one another and the frame.
class SpacedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        constexpr int kGap = 4;
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, kGap);
    }
};

Items childrenOf(const QTreeWidgetItem* item)
{
    Items children;
    for (int i = 0; i < item->childCount(); ++i)
        children += item->child(i);
    return children;
}

/// In tree order.
Items descendantsOf(const QTreeWidgetItem* item)
{
    Items items;
    for (QTreeWidgetItem* child : childrenOf(item))
        items << child << descendantsOf(child);
    return items;
}

CheckState stateOfChildren(const QTreeWidgetItem* item)
{
    const CheckState first = CCheckTreeCtrl::GetCheckState(item->child(0));
    const auto agrees = [first](const auto* child) { return CCheckTreeCtrl::GetCheckState(child) == first; };
    return std::ranges::all_of(childrenOf(item), agrees) ? first : CheckState::Mixed;
}

QTreeWidgetItem* firstGivenId(Items items, qint64 id)
{
    items.removeIf([id](const auto* item) { return item->data(0, kIdRole) != QVariant(id); });
    const auto order = [](const QTreeWidgetItem* item) { return item->data(0, kIdOrderRole).toInt(); };
    return items.isEmpty() ? nullptr : std::ranges::min(items, {}, order);
}

} // namespace

CCheckTreeCtrl::CCheckTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setItemDelegate(new SpacedRows(this));
}

QTreeWidgetItem* CCheckTreeCtrl::InsertCheckItem(const QString& text, QTreeWidgetItem* parent,
                                                 CheckState state, QTreeWidgetItem* after)
{
    auto* item = new QTreeWidgetItem({text});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable); // the toggling is ours
    SetCheckState(item, state);
    QTreeWidgetItem* owner = parent ? parent : invisibleRootItem();
    owner->insertChild(after ? owner->indexOfChild(after) + 1 : owner->childCount(), item);
    return item;
}

void CCheckTreeCtrl::SetCheckState(QTreeWidgetItem* item, CheckState state)
{
    const Qt::CheckState box = state == CheckState::Checked ? Qt::Checked
                               : state == CheckState::Mixed ? Qt::PartiallyChecked
                                                            : Qt::Unchecked;
    item->setData(0, Qt::CheckStateRole, state == CheckState::None ? QVariant() : QVariant(int(box)));
    QFont font;
    font.setBold(state == CheckState::Checked);
    item->setFont(0, font);
}

CheckState CCheckTreeCtrl::GetCheckState(const QTreeWidgetItem* item)
{
    if (!item || !item->data(0, Qt::CheckStateRole).isValid())
        return CheckState::None;
    switch (item->checkState(0)) {
    case Qt::Checked:
        return CheckState::Checked;
    case Qt::PartiallyChecked:
        return CheckState::Mixed;
    default:
        return CheckState::Unchecked;
    }
}

void CCheckTreeCtrl::SetItemId(QTreeWidgetItem* item, qint64 id)
{
    item->setData(0, kIdRole, id);
    item->setData(0, kIdOrderRole, m_idsGiven++);
}

qint64 CCheckTreeCtrl::itemId(const QTreeWidgetItem* item)
{
    return item->data(0, kIdRole).toLongLong();
}

QTreeWidgetItem* CCheckTreeCtrl::FindItemById(qint64 id, int depth) const
{
    Items level = childrenOf(invisibleRootItem());
    for (int levelDepth = 0; !level.isEmpty(); ++levelDepth) {
        if (levelDepth == depth)
            return firstGivenId(level, id);
        if (QTreeWidgetItem* found = depth == kAnyDepth ? firstGivenId(level, id) : nullptr)
            return found;
        for (const QTreeWidgetItem* item : std::exchange(level, {}))
            level += childrenOf(item);
    }
    return nullptr;
}

std::vector<qint64> CCheckTreeCtrl::GetCheckedIds() const
{
    std::vector<qint64> ids;
    for (const QTreeWidgetItem* item : descendantsOf(invisibleRootItem())) {
        if (GetCheckState(item) == CheckState::Checked && itemId(item) != 0)
            ids.push_back(itemId(item));
    }
    return ids;
}

void CCheckTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!toggleClicked(*event))
        QTreeWidget::mousePressEvent(event);
}

void CCheckTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!toggleClicked(*event))
        QTreeWidget::mouseDoubleClickEvent(event);
}

void CCheckTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        toggle(currentItem());
    QTreeWidget::keyPressEvent(event);
}

bool CCheckTreeCtrl::toggleClicked(const QMouseEvent& click)
{
    QTreeWidgetItem* item = itemAt(click.pos());
    if (click.button() != Qt::LeftButton || GetCheckState(item) == CheckState::None)
        return false;
    QStyleOptionViewItem cell;
    initViewItemOption(&cell);
    cell.rect = visualRect(indexFromItem(item));
    cell.features |= QStyleOptionViewItem::HasCheckIndicator;
    if (!style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, this).contains(click.pos()))
        return false;
    toggle(item);
    return true;
}

void CCheckTreeCtrl::toggle(QTreeWidgetItem* item)
{
    const CheckState old = GetCheckState(item);
    if (m_readOnly || old == CheckState::None)
        return;
    const CheckState state = old == CheckState::Unchecked ? CheckState::Checked : CheckState::Unchecked;
    emit checkStateChanging(item, state);
    SetCheckState(item, state);
    if (!m_autoCheckParent)
        return;
    if (item->parent())
        SetCheckState(item->parent(), stateOfChildren(item->parent()));
    for (QTreeWidgetItem* below : descendantsOf(item))
        SetCheckState(below, state);
}
