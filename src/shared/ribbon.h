#pragma once

// A ribbon has tabs, a tab has groups, a group has buttons. Every button shows a QAction, takes its object
// name and follows its state.

#include <QFrame>

class QBoxLayout;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;

class RibbonGroup : public QFrame {
    Q_OBJECT

public:
    explicit RibbonGroup(const QString& caption);

    /// A large icon above the caption, which takes up to two lines.
    QToolButton* addLargeButton(QAction* action);
    /// To the right of what the group already holds.
    void addWidget(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBoxLayout* m_controls;
};

class RibbonTab : public QFrame {
    Q_OBJECT

public:
    RibbonTab();

    RibbonGroup& addGroup(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBoxLayout* m_groups;
};

class Ribbon : public QFrame {
    Q_OBJECT

public:
    explicit Ribbon(QWidget* parent = nullptr);

    RibbonTab& addTab(const QString& caption);
    /// A small icon at the right end of the row of tabs.
    QToolButton* addTabRowButton(QAction* action);
    /// Before the tabs, after what was put there earlier.
    void addTabRowLeadingWidget(QWidget* widget);

    /// A contextual tab shows only while its subject is selected.
    void setTabVisible(const RibbonTab& tab, bool visible);
    /// Shows the row of tabs alone.
    void setMinimized(bool minimized);
    bool isMinimized() const;

    /// Selects the tab that holds the action's button, if any does.
    void showTabOf(const QAction& action);

private:
    QBoxLayout* m_tabRow;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    QScrollArea* m_scroller; ///< of the pages, on a screen too narrow for them
};

/// Gives the action a tooltip of its caption and this plain text, whose first line goes to the status bar.
void setScreenTip(QAction& action, const QString& description);
