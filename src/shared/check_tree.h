#pragma once

#include <QTreeWidget>

/// A tree whose items have a check box and a 64-bit id. Checked items are bold.
class CCheckTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    /// `None` has no box; `Mixed` says that the children differ.
    enum class CheckState { None = 0, Unchecked = 1, Checked = 2, Mixed = 4 };
    static constexpr int kAnyDepth = -1;

    explicit CCheckTreeCtrl(QWidget* parent = nullptr);

    /// Under `parent` or at the top level; behind its sibling `after`, or else at the end.
    QTreeWidgetItem* InsertCheckItem(const QString& text, QTreeWidgetItem* parent = nullptr,
                                     CheckState state = CheckState::Unchecked,
                                     QTreeWidgetItem* after = nullptr);

    /// That item alone, and without the signal.
    static void SetCheckState(QTreeWidgetItem* item, CheckState state);
    static CheckState GetCheckState(const QTreeWidgetItem* item);

    void SetItemId(QTreeWidgetItem* item, qint64 id);
    /// 0 when it was given none.
    static qint64 itemId(const QTreeWidgetItem* item);
    /// The top level has depth 0. Of several items with the id: the least deep, then the first to be given
    /// it.
    QTreeWidgetItem* FindItemById(qint64 id, int depth = kAnyDepth) const;
    /// In tree order, without the items that have no id.
    std::vector<qint64> GetCheckedIds() const;

    /// The user's toggle then passes to all below the item, and its direct parent sums up its children.
    void SetAutoCheckParent(bool on) { m_autoCheckParent = on; }
    /// The user can still walk and unfold the tree.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

signals:
    /// The user has toggled the item, which still has its old state. The receiver must not delete it.
    void checkStateChanging(QTreeWidgetItem* item, CCheckTreeCtrl::CheckState state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// False when the click was not on a box.
    bool toggleClicked(const QMouseEvent& click);
    void toggle(QTreeWidgetItem* item);

    bool m_autoCheckParent = false;
    bool m_readOnly = false;
    int m_idsGiven = 0;
};
