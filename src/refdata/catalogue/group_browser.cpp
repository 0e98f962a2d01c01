/*
 * Shows part groups as a tree under one root, lets the user search it and signals the group
 * chosen. fill() stores in each item the index of its group, and a change of the current item
 * turns that index back into a pointer for groupChosen. A search only moves the current item, so a
 * hit is announced in the same way as a click. The texts searched for are read from the profile on
 * construction and written back on destruction.
 */
#include "refdata/catalogue/group_browser.h"

#include "common/text.h"
#include "platform/profile.h"
#include "shared/enter_key.h"
#include "shared/icons.h"
#include "shared/picture_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr auto kHistoryKey = "GrSubWnd/FindContent";
constexpr auto kForwardCaption = "Искать вперед";
constexpr auto kBackwardCaption = "Искать назад";

/// The items in the order the tree shows them, hidden branches included.
QList<QTreeWidgetItem*> itemsInOrder(const QTreeWidget& tree)
{
    QList<QTreeWidgetItem*> items;
    // The iterator accepts only a non-const tree; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        items << *it;
    return items;
}

} // namespace

CGrSubWnd::CGrSubWnd(QWidget* parent)
    : QWidget(parent), m_find(new QComboBox), m_searchButton(new QToolButton), m_tree(new QTreeWidget),
      m_figure(new CFigureView)
{
    setObjectName("groupBrowser");
    m_find->setObjectName("groupFind");
    m_find->setEditable(true);
    m_find->setInsertPolicy(QComboBox::NoInsert);
    m_find->lineEdit()->setPlaceholderText("Поиск...");
    m_find->addItems(SplitText(Profile().text(kHistoryKey), u"\n").mid(0, kMaxHistory));
    // Filling an empty combo box selects its first entry; this leaves the field blank with its
    // placeholder showing.
    m_find->setCurrentIndex(-1);

    m_searchButton->setObjectName("groupSearch");
    m_searchButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_searchButton->setIcon(namedIcon("edit-find"));
    auto* directions = new QMenu(m_searchButton);
    auto* forward = directions->addAction(kForwardCaption, this, [this] { setForward(true); });
    auto* backward = directions->addAction(kBackwardCaption, this, [this] { setForward(false); });
    for (QAction* action : {forward, backward})
        action->setCheckable(true);
    auto* group = new QActionGroup(directions);
    group->addAction(forward);
    group->addAction(backward);
    forward->setChecked(true);
    // The menu must be in place before setForward(), which goes through its actions.
    m_searchButton->setMenu(directions);
    setForward(true);
    connect(m_searchButton, &QToolButton::clicked, this, [this] { search(m_forward); });
    onEnter(*m_find, [this] { search(m_forward); });

    m_tree->setObjectName("groups");
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // A null item, as after a failed search, is not announced, so listeners keep the group they
    // have. The root carries -1 and gives a null pointer; an item carrying 3 gives the address of
    // the fourth group in the caller's list.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const int index = item->data(0, Qt::UserRole).toInt();
        emit groupChosen(m_groups && index >= 0 && index < m_groups->size() ? &(*m_groups)[index] : nullptr);
    });

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_figure);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_find, 1);
    bar->addWidget(m_searchButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
}

// The combo box is a child widget and still exists here, since children are deleted only after
// this body. Each text is followed by a line break, in the order of the list.
CGrSubWnd::~CGrSubWnd()
{
    QString history;
    for (const QString& text : this->history())
        history += text + '\n';
    Profile().setValue(kHistoryKey, history);
}

// Keeps the address of `groups`, which must stay alive and unchanged while the tree shows it. Only
// a zero PAR_ID is told apart: any other puts the group under the latest one that had zero, so
// subgroups must directly follow their group. PAR_ID values 0, 4, 4, 0, 9 give two branches, with
// two subgroups and one.
void CGrSubWnd::fill(const CVectorOfPtr<__GROUPS_SUB>& groups)
{
    // Clearing and refilling would otherwise announce groups while the list is being exchanged.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    m_groups = &groups;
    auto* root = new QTreeWidgetItem(m_tree, {"Все системы"});
    root->setData(0, Qt::UserRole, -1);
    QTreeWidgetItem* current = nullptr;
    for (int i = 0; i < groups.size(); ++i) {
        const __GROUPS_SUB& group = groups[i];
        QTreeWidgetItem* parent = group.PAR_ID == 0 || !current ? root : current;
        auto* item = new QTreeWidgetItem(parent, {group.GetDisplayName()});
        item->setData(0, Qt::UserRole, i);
        if (group.PAR_ID == 0)
            current = item;
    }
    root->setExpanded(true);
}

// An empty tree has no item whose selection could send the signal, so it is sent directly.
void CGrSubWnd::selectRoot()
{
    if (QTreeWidgetItem* root = m_tree->topLevelItem(0))
        m_tree->setCurrentItem(root);
    else
        emit groupChosen(nullptr);
}

QStringList CGrSubWnd::history() const
{
    QStringList texts;
    for (int i = 0; i < m_find->count(); ++i)
        texts << m_find->itemText(i);
    return texts;
}

// Looks for the text, ignoring case, from the item next to the current one, so repeating the
// search moves on to the next hit. With five items and the third current, forward tries the fourth
// and fifth, backward the second and first; it does not wrap round. Without a current item it
// starts at the first or the last. An empty text counts as not found.
bool CGrSubWnd::search(bool forward)
{
    const QString text = m_find->currentText();
    const QList<QTreeWidgetItem*> items = itemsInOrder(*m_tree);
    const int selected = items.indexOf(m_tree->currentItem());
    QTreeWidgetItem* found = nullptr;
    if (!text.isEmpty()) {
        const int step = forward ? 1 : -1;
        for (int i = selected < 0 ? (forward ? 0 : items.size() - 1) : selected + step;
             i >= 0 && i < items.size(); i += step) {
            if (items[i]->text(0).contains(text, Qt::CaseInsensitive)) {
                found = items[i];
                break;
            }
        }
    }
    if (found) {
        m_tree->setCurrentItem(found);
        m_tree->scrollToItem(found);
        // Only a text that was found enters the history.
        remember(text);
    } else {
        // No current item either, so that the next search starts at the end it goes from. The group stays.
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
        QApplication::beep();
    }
    m_tree->setFocus();
    return found != nullptr;
}

// Keeps the flag, the button's caption and the ticks in the menu in step. The actions are
// recognised by their text, so they must be made from the same two captions.
void CGrSubWnd::setForward(bool forward)
{
    m_forward = forward;
    m_searchButton->setText(forward ? kForwardCaption : kBackwardCaption);
    m_searchButton->setToolTip(m_searchButton->text());
    for (QAction* action : m_searchButton->menu()->actions())
        action->setChecked(action->text() == m_searchButton->text());
}

// A text already listed keeps its place. In a full list the last entry, the one added longest ago,
// makes room before the new text goes to the top.
void CGrSubWnd::remember(const QString& text)
{
    if (m_find->findText(text, Qt::MatchExactly) >= 0)
        return;
    const QSignalBlocker quiet(m_find);
    if (m_find->count() >= kMaxHistory)
        m_find->removeItem(kMaxHistory - 1);
    m_find->insertItem(0, text);
    m_find->setCurrentIndex(0);
}

// Nothing can be typed into this field, so its button is what the user works with.
CBrowseGrSub::CBrowseGrSub(QWidget* parent) : ButtonEdit("browseGroups", parent)
{
    setReadOnly(true);
    buttonAction().setEnabled(true);
    buttonAction().setIcon(namedIcon("view-list-tree"));
    buttonAction().setToolTip("Группы деталей");
}
