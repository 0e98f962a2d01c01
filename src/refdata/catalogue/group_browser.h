#pragma once

#include "db/tables/part_groups.h"
#include "shared/button_edit.h"

#include <QWidget>

class CFigureView;
class QComboBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

/// The part groups of a vehicle model as a tree, a search in it, and the scheme of the chosen group below.
/// It reads nothing itself: its owner fills the tree and shows the scheme.
class CGrSubWnd final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxHistory = 10;

    explicit CGrSubWnd(QWidget* parent = nullptr);
    ~CGrSubWnd() override;

    /// Root "Все системы", then each top group with its subgroups, in the order given. The rows must outlive
    /// the tree.
    void fill(const CVectorOfPtr<__GROUPS_SUB>& groups);
    /// Selects the root, which stands for no group.
    void selectRoot();
    QTreeWidget& tree() const { return *m_tree; }
    CFigureView& figure() const { return *m_figure; }
    QStringList history() const;

    /// From the item after the selected one down, or from the one before it up (from the first or the last
    /// without a selection); a find is selected and remembered, else the selection is cleared. Tells whether
    /// an item was found.
    bool search(bool forward);

signals:
    /// Null for the root, which clears the group.
    void groupChosen(const __GROUPS_SUB* group);

private:
    void setForward(bool forward);
    void remember(const QString& text);

    QComboBox* m_find;
    QToolButton* m_searchButton;
    QTreeWidget* m_tree;
    CFigureView* m_figure;
    const CVectorOfPtr<__GROUPS_SUB>* m_groups = nullptr;
    bool m_forward = true;
};

/// The chosen group's text; its button asks the dialog to show the groups.
class CBrowseGrSub final : public ButtonEdit {
    Q_OBJECT

public:
    explicit CBrowseGrSub(QWidget* parent = nullptr);
};
