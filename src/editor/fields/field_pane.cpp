/*
 * Shows the fields of a template type as a tree of headings, fields and sub-fields, and searches
 * it. The constructor takes the groups from fieldGroups, and itemOf turns their rows into tree
 * items that carry the field number and any markup under roles of their own. The delegate draws
 * from the markup role, a double click reads the number role, and the search reads the plain text
 * of both columns.
 */
#include "editor/fields/field_pane.h"

#include "editor/fields/field_list.h"
#include "shared/markup.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace editor {

namespace {

// Kept on column 0; 0 marks a heading or a group field, which a double click does not insert. The
// markup role is kept on column 1.
constexpr int kNumberRole = Qt::UserRole;
constexpr int kMarkupRole = Qt::UserRole + 1;
constexpr int kCodeWidth = 50;

/// Captions such as the symbols of the salvage value are markup.
class CaptionDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString markup = index.data(kMarkupRole).toString();
        if (markup.isEmpty())
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // With the text cleared, the style draws the background and the selection alone, and the
        // markup then goes on top without the plain caption showing beneath it.
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                              : option.palette.text().color());
        painter->setFont(option.font);
        Markup(markup).paint(*painter, plain.rect.adjusted(4, 0, 0, 0));
        painter->restore();
    }
};

// The item has no parent yet, so the caller must add it to the tree or to another item, which then
// owns it. Sub-rows are built by recursion.
QTreeWidgetItem* itemOf(const FieldRow& row)
{
    const bool markup = row.caption.startsWith('<');
    // The plain text stands in for the markup, so that the search matches what the user reads and
    // not the tags.
    auto* item = new QTreeWidgetItem({row.marker, markup ? Markup(row.caption).plainText() : row.caption});
    item->setData(0, kNumberRole, row.number);
    item->setTextAlignment(0, Qt::AlignCenter);
    if (markup)
        item->setData(1, kMarkupRole, row.caption);
    for (const FieldRow& child : row.children)
        item->addChild(itemOf(child));
    return item;
}

/// In the order shown: each row, then its rows.
void visit(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& order)
{
    order << item;
    for (int i = 0; i < item->childCount(); ++i)
        visit(item->child(i), order);
}

} // namespace

CPaneFields::CPaneFields(int templateType, QWidget* parent)
    : QWidget(parent), m_search(new QComboBox), m_list(new QTreeWidget)
{
    setObjectName("fieldPane");
    m_search->setObjectName("fieldSearch");
    m_search->setEditable(true);
    // Text that is merely typed and entered does not join the history; remember adds it once a
    // search has found something.
    m_search->setInsertPolicy(QComboBox::NoInsert);
    m_search->setMaxCount(kHistory);
    m_search->lineEdit()->setPlaceholderText("Поиск...");
    m_search->setToolTip("Поиск");
    auto* next = new QPushButton("Искать далее");
    next->setObjectName("findNextField");

    m_list->setObjectName("fieldList");
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({"Код", "Поле"});
    // The view does not take ownership of a delegate, so the list is made its parent.
    m_list->setItemDelegateForColumn(1, new CaptionDelegate(m_list));
    m_list->header()->setStretchLastSection(true);
    m_list->header()->resizeSection(0, kCodeWidth);
    m_list->setRootIsDecorated(true);
    m_list->setTreePosition(1);
    m_list->setIndentation(14);
    m_list->setUniformRowHeights(true);
    // A double click inserts a field here, so it must not fold or unfold the row as well.
    m_list->setExpandsOnDoubleClick(false);
    for (const FieldGroup& group : fieldGroups(templateType)) {
        auto* heading = new QTreeWidgetItem({group.caption});
        heading->setFirstColumnSpanned(true);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        heading->setData(0, kNumberRole, 0);
        m_list->addTopLevelItem(heading);
        // The span, like the expanded state below, is held by the view and takes effect only once
        // the heading is in the tree.
        heading->setFirstColumnSpanned(true);
        for (const FieldRow& row : group.rows)
            heading->addChild(itemOf(row));
        heading->setExpanded(true);
    }

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins({});
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(next);
    // The widgets were made without a parent; this layout makes them children of the pane, which
    // then deletes them.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addLayout(searchRow);
    column->addWidget(m_list, 1);

    connect(next, &QPushButton::clicked, this, [this] { FindNextField(m_search->currentText()); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (const int number = item->data(0, kNumberRole).toInt(); number > 0)
            emit insertField(number);
    });
}

bool CPaneFields::FindNextField(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QString sought = text.toLower();
    QList<QTreeWidgetItem*> order;
    // The whole tree is flattened, headings and folded rows included, so these can be found too.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        visit(m_list->topLevelItem(i), order);
    // Gives -1 when no row is current, so the search then starts at row 0; with row 4 current it
    // starts at row 5.
    const qsizetype current = order.indexOf(m_list->currentItem());
    for (qsizetype i = current + 1; i < order.size(); ++i) {
        QTreeWidgetItem* item = order[i];
        // Either column may match in part: "29" finds the marker "[290]" as well as a caption with
        // those digits.
        if (item->text(0).toLower().contains(sought) || item->text(1).toLower().contains(sought)) {
            m_list->setCurrentItem(item);
            // Also unfolds the parents of a row that was hidden in a folded one.
            m_list->scrollToItem(item);
            remember(text);
            m_list->setFocus();
            return true;
        }
    }
    QApplication::beep();
    return false;
}

void CPaneFields::remember(const QString& text)
{
    // A text already in the history keeps its place and is not moved to the front.
    if (m_search->findText(text, Qt::MatchExactly) >= 0)
        return;
    // The newest stands first, so with ten entries the one at index 9, the oldest, makes room.
    if (m_search->count() >= kHistory)
        m_search->removeItem(kHistory - 1);
    m_search->insertItem(0, text);
    m_search->setCurrentIndex(0);
}

} // namespace editor
