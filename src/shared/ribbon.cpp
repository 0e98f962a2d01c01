#include "shared/ribbon.h"

#include "shared/skin.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace {

constexpr QSize kLargeIcon(40, 40);
constexpr QSize kSmallIcon(16, 16);
constexpr int kLargeButtonWidth = 64;
constexpr int kGap = 2;
constexpr int kMargin = 6;

/// Breaks at the blank nearest the middle. One word gets an empty second line, to stay level with the others.
QString inTwoLines(QString caption)
{
    const auto offCentre = [&](qsizetype position) { return std::abs(2 * position + 1 - caption.size()); };
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == ' ' && offCentre(i) < offCentre(best))
            best = i;
    }
    return best < 0 ? caption + '\n' : caption.replace(best, 1, '\n');
}

QToolButton* buttonFor(QAction* action, QSize iconSize)
{
    auto* button = new QToolButton;
    button->setObjectName(action->objectName());
    button->setDefaultAction(action);
    button->setIconSize(iconSize);
    button->setAutoRaise(true);
    return button;
}

} // namespace

RibbonGroup::RibbonGroup(const QString& caption) : m_controls(new QHBoxLayout)
{
    auto* label = new QLabel(caption);
    label->setObjectName("groupCaption");
    label->setAlignment(Qt::AlignCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, 0);
    column->setSpacing(kGap);
    column->addLayout(m_controls, 1);
    column->addWidget(label);
}

QToolButton* RibbonGroup::addLargeButton(QAction* action)
{
    action->setIconText(inTwoLines(action->iconText()));
    QToolButton* button = buttonFor(action, kLargeIcon);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumWidth(kLargeButtonWidth);
    addWidget(button);
    return button;
}

void RibbonGroup::addWidget(QWidget* widget)
{
    m_controls->addWidget(widget);
}

RibbonTab::RibbonTab() : m_groups(new QHBoxLayout(this))
{
    m_groups->setContentsMargins(0, 2 * kGap, 0, 2 * kGap);
    m_groups->setSpacing(0);
    m_groups->addStretch();
}

RibbonGroup& RibbonTab::addGroup(const QString& caption)
{
    auto* group = new RibbonGroup(caption);
    m_groups->insertWidget(m_groups->count() - 1, group);
    return *group;
}

Ribbon::Ribbon(QWidget* parent)
    : QFrame(parent), m_tabRow(new QHBoxLayout), m_tabs(new QTabBar), m_pages(new QStackedWidget)
{
    setObjectName("ribbon");
    setStyleSheet(ribbonStyleSheet());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_tabs->setObjectName("ribbonTabs");
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    m_tabRow->setContentsMargins(kMargin, 0, kMargin, 0);
    m_tabRow->addWidget(m_tabs, 1, Qt::AlignBottom);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addLayout(m_tabRow);
    column->addWidget(m_pages);
}

RibbonTab& Ribbon::addTab(const QString& caption)
{
    auto* tab = new RibbonTab;
    m_pages->addWidget(tab);
    m_tabs->addTab(caption);
    return *tab;
}

QToolButton* Ribbon::addTabRowButton(QAction* action)
{
    QToolButton* button = buttonFor(action, kSmallIcon);
    m_tabRow->addWidget(button);
    return button;
}

void Ribbon::addTabRowLeadingWidget(QWidget* widget)
{
    m_tabRow->insertWidget(m_tabRow->indexOf(m_tabs), widget, 0, Qt::AlignVCenter);
}

void Ribbon::setTabVisible(const RibbonTab& tab, bool visible)
{
    const int index = m_pages->indexOf(const_cast<RibbonTab*>(&tab));
    if (index < 0 || m_tabs->isTabVisible(index) == visible)
        return;
    m_tabs->setTabVisible(index, visible);
    if (!visible && m_tabs->currentIndex() == index)
        m_tabs->setCurrentIndex(0);
}

void Ribbon::setMinimized(bool minimized)
{
    m_pages->setVisible(!minimized);
}

bool Ribbon::isMinimized() const
{
    return m_pages->isHidden();
}

void Ribbon::showTabOf(const QAction& action)
{
    for (QObject* user : action.associatedObjects()) {
        for (int i = 0; i < m_pages->count(); ++i) {
            if (m_pages->widget(i)->isAncestorOf(qobject_cast<QWidget*>(user)))
                return m_tabs->setCurrentIndex(i);
        }
    }
}

void setScreenTip(QAction& action, const QString& description)
{
    action.setToolTip(
        QString("<b>%1</b><p>%2</p>")
            .arg(action.text().toHtmlEscaped(), description.toHtmlEscaped().replace('\n', "<br>")));
    action.setStatusTip(description.section('\n', 0, 0));
}
