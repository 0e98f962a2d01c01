/*
 * Assembles a ribbon from a tab bar above a stack of pages, where a page holds groups and a group
 * holds buttons tied to actions. The tab bar's current index drives the stack, so a tab and its
 * page must keep the same index; addTab() adds them in pairs, and setTabVisible() and showTabOf()
 * count on it. Tabs, buttons and pages paint themselves in the skin's colours. The pages sit in a
 * scroller whose height depends on its width, and minimizing the ribbon just hides that scroller.
 */
#include "shared/ribbon.h"

#include "shared/skin.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>

namespace {

constexpr QSize kLargeIcon(40, 40);
constexpr QSize kSmallIcon(16, 16);
constexpr int kLargeButtonWidth = 64;
constexpr int kGap = 2;
constexpr int kMargin = 6;
constexpr QMargins kTabPadding(16, 5, 16, 5);
constexpr int kTabRise = 4; ///< above a tab
constexpr int kTabGap = 2;  ///< after a tab
constexpr qreal kTabRadius = 4;
constexpr qreal kButtonRadius = 3;

/// The tabs are painted here rather than by the style, which is quicker than a style sheet at start-up.
class RibbonTabBar final : public QTabBar {
public:
    RibbonTabBar()
    {
        setAttribute(Qt::WA_Hover);
        // Lets mouseMoveEvent() follow the pointer while no button is held.
        setMouseTracking(true);
    }

protected:
    // Reserves what paintEvent() takes off again: the rise above the tab and the gap after it. A
    // caption 50 wide and 18 high gives 50 + 32 + 2 + 2 = 86 by 18 + 10 + 1 + 4 = 33.
    QSize tabSizeHint(int index) const override
    {
        const QFontMetrics metrics = fontMetrics();
        return {metrics.horizontalAdvance(tabText(index)) + kTabPadding.left() + kTabPadding.right() + 2 +
                    kTabGap,
                metrics.height() + kTabPadding.top() + kTabPadding.bottom() + 1 + kTabRise};
    }
    // As large as the full size, so that a crowded bar does not shorten its captions.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < count(); ++i) {
            // The half pixels put the one-pixel outline on pixel centres, where antialiasing
            // leaves it sharp.
            const QRectF tab = QRectF(tabRect(i)).adjusted(0.5, kTabRise + 0.5, -kTabGap - 0.5, 0.5);
            // Runs clockwise from bottom left to bottom right and is not closed: the outline stays
            // open at the foot, where the selected tab meets its page. Filling closes the shape by
            // itself.
            QPainterPath outline(tab.bottomLeft());
            outline.lineTo(tab.left(), tab.top() + kTabRadius);
            outline.arcTo(QRectF(tab.topLeft(), QSizeF(2 * kTabRadius, 2 * kTabRadius)), 180, -90);
            outline.lineTo(tab.right() - kTabRadius, tab.top());
            outline.arcTo(QRectF(tab.right() - 2 * kTabRadius, tab.top(), 2 * kTabRadius, 2 * kTabRadius), 90,
                          -90);
            outline.lineTo(tab.bottomRight());
            if (i == currentIndex()) {
                painter.fillPath(outline, skin::kRibbonPageTop);
                painter.setPen(skin::kBorder);
                painter.drawPath(outline);
            } else if (i == m_hovered) {
                painter.fillPath(outline, skin::kRibbonTabHover);
            }
            painter.setPen(skin::kHeading);
            painter.drawText(tab, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
            if (i == currentIndex() && hasFocus())
                drawFocusMark(painter, tab.toAlignedRect(), palette());
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        setHovered(tabAt(event->position().toPoint()));
        QTabBar::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        setHovered(-1);
        QTabBar::leaveEvent(event);
    }

private:
    void setHovered(int index)
    {
        // Moves arrive in quick succession, so the bar is repainted only when another tab is hit.
        // Both tabAt() outside the tabs and leaveEvent() give -1, for none.
        if (index != m_hovered) {
            m_hovered = index;
            update();
        }
    }

    int m_hovered = -1;
};

/// A button of the ribbon: flat until the pointer or the focus is on it, then lit.
class RibbonButton final : public QToolButton {
public:
    RibbonButton() { setAttribute(Qt::WA_Hover); }

protected:
    QSize sizeHint() const override { return QToolButton::sizeHint() + QSize(4, 1); }
    /// Squeezed, the caption would be cut («Оце…ки»); the pages scroll instead.
    QSize minimumSizeHint() const override { return sizeHint(); }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Taken before the flags are cleared below. Down wins over lit, so a checked button keeps
        // its pressed colours under the pointer, and keeps them when disabled too.
        const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
        const bool lit = isEnabled() && (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus));
        if (down || lit) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(down ? skin::kRibbonButtonDownEdge : skin::kRibbonButtonHotEdge);
            painter.setBrush(down ? skin::kRibbonButtonDown : skin::kRibbonButtonHot);
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kButtonRadius,
                                    kButtonRadius);
        }
        // What is left for the style is the icon and the caption.
        option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver |
                          QStyle::State_HasFocus | QStyle::State_Raised);
        // Without a colour group the colour goes to all of them, disabled included, hence the
        // choice by isEnabled().
        option.palette.setColor(QPalette::ButtonText,
                                isEnabled() ? skin::kRibbonButtonText : skin::kRibbonButtonDisabled);
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
};

/// Breaks at the blank nearest the middle, or else after a hyphen, so that the ribbon fits a small screen.
/// One word gets an empty second line, to stay level with the others.
QString inTwoLines(QString caption)
{
    // Twice the distance from the character's centre to the caption's, which keeps it in whole
    // numbers. For -1 it gives size + 1, more than the size - 1 of the outermost characters, so
    // the first mark found replaces the starting value. In "ab cde fg" the blanks at 2 and 6 both
    // give 4, and the strict comparison keeps the earlier one.
    const auto offCentre = [&](qsizetype position) { return std::abs(2 * position + 1 - caption.size()); };
    const auto nearestMiddle = [&](QChar mark) {
        qsizetype best = -1;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == mark && offCentre(i) < offCentre(best))
                best = i;
        }
        return best;
    };
    if (const qsizetype blank = nearestMiddle(' '); blank >= 0)
        return caption.replace(blank, 1, '\n');
    // The hyphen stays at the end of the first line, whereas a blank is replaced by the break.
    if (const qsizetype hyphen = nearestMiddle('-'); hyphen >= 0)
        return caption.insert(hyphen + 1, '\n');
    return caption + '\n';
}

QToolButton* buttonFor(QAction* action, QSize iconSize)
{
    auto* button = new RibbonButton;
    button->setObjectName(action->objectName());
    // Besides text, icon and state, this enters the button among the action's associated objects,
    // which showTabOf() searches.
    button->setDefaultAction(action);
    button->setIconSize(iconSize);
    button->setAutoRaise(true);
    return button;
}

/// Holds the pages, and scrolls them sideways where the window is narrower than they are, rather than cut or
/// squeeze their captions; it is then as much taller as its scroll bar.
class PageScroller final : public QScrollArea {
public:
    explicit PageScroller(QWidget* pages)
    {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The pages grow with the window, but do not shrink below their minimum size; from there
        // on the scroll bar appears.
        setWidgetResizable(true);
        setWidget(pages);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override { return {widget()->sizeHint().width(), heightAt(width())}; }
    // One large button's width is enough, so the pages do not stop the window from being made
    // narrower than they are.
    QSize minimumSizeHint() const override { return {kLargeButtonWidth, heightAt(width())}; }

protected:
    // A new width may add or remove the scroll bar, while the layout still holds the height it
    // asked for earlier. updateGeometry() makes it ask again; once the height fits, nothing more
    // is requested, which ends the exchange.
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        if (heightAt(width()) != height())
            updateGeometry();
    }

private:
    // With pages 100 high and at least 900 wide and a bar of 15, the result is 115 at a width of
    // 800 and 100 at 900. A stacked widget reports the largest of its pages, so switching tabs
    // does not change the height.
    int heightAt(int width) const
    {
        const int pages = widget()->sizeHint().height();
        return width < widget()->minimumSizeHint().width()
                   ? pages + horizontalScrollBar()->sizeHint().height()
                   : pages;
    }
};

} // namespace

RibbonGroup::RibbonGroup(const QString& caption) : m_controls(new QHBoxLayout)
{
    auto* label = new QLabel(caption);
    label->setObjectName("groupCaption");
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, skin::kCaption);
    label->setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, 0);
    column->setSpacing(kGap);
    // The stretch gives spare height to the controls and keeps the caption at the bottom, level
    // with those of the neighbouring groups.
    column->addLayout(m_controls, 1);
    column->addWidget(label);
}

QToolButton* RibbonGroup::addLargeButton(QAction* action)
{
    // The break goes into the action's icon text, which is what a tool button shows; text() keeps
    // its single line for setScreenTip().
    action->setIconText(inTwoLines(action->iconText()));
    QToolButton* button = buttonFor(action, kLargeIcon);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Measured after the style is set, as a caption under the icon needs a different width from
    // one beside it.
    button->setMinimumWidth(std::max(kLargeButtonWidth, button->sizeHint().width()));
    addWidget(button);
    return button;
}

void RibbonGroup::addWidget(QWidget* widget)
{
    m_controls->addWidget(widget);
}

void RibbonGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(skin::kRibbonGroupEdge);
    painter.drawLine(width() - 1, 0, width() - 1, height());
}

RibbonTab::RibbonTab() : m_groups(new QHBoxLayout(this))
{
    // The extra pixel at the bottom is for the edge that paintEvent() draws there.
    m_groups->setContentsMargins(0, 2 * kGap, 0, 2 * kGap + 1);
    m_groups->setSpacing(0);
    // Stays the last item and pushes the groups to the left; addGroup() inserts before it, so with
    // two groups present count() is 3 and the third goes to index 2.
    m_groups->addStretch();
}

/// A gradient, with an edge at the bottom.
void RibbonTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, skin::kRibbonPageTop);
    gradient.setColorAt(1, skin::kRibbonPageBottom);
    painter.fillRect(rect(), gradient);
    painter.setPen(skin::kRibbonPageEdge);
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

RibbonGroup& RibbonTab::addGroup(const QString& caption)
{
    auto* group = new RibbonGroup(caption);
    m_groups->insertWidget(m_groups->count() - 1, group);
    return *group;
}

Ribbon::Ribbon(QWidget* parent)
    : QFrame(parent), m_tabRow(new QHBoxLayout), m_tabs(new RibbonTabBar), m_pages(new QStackedWidget),
      m_scroller(new PageScroller(m_pages))
{
    setObjectName("ribbon");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, skin::kRibbon);
    setPalette(palette);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_tabs->setObjectName("ribbonTabs");
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    m_tabRow->setContentsMargins(kMargin, 0, kMargin, 0);
    // The stretch lets the tabs take the free width, which moves buttons added later to the right
    // end.
    m_tabRow->addWidget(m_tabs, 1, Qt::AlignBottom);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addLayout(m_tabRow);
    column->addWidget(m_scroller);
}

RibbonTab& Ribbon::addTab(const QString& caption)
{
    auto* tab = new RibbonTab;
    // The page goes in first, so that it is there when the first tab becomes current and the
    // signal selects page 0.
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
    // Each insertion moves the tabs one place to the right, so asking for their index anew puts
    // the next widget after the earlier ones.
    m_tabRow->insertWidget(m_tabRow->indexOf(m_tabs), widget, 0, Qt::AlignVCenter);
}

void Ribbon::setTabVisible(const RibbonTab& tab, bool visible)
{
    const int index = m_pages->indexOf(const_cast<RibbonTab*>(&tab));
    // The index is -1 for a tab that is not a page of this ribbon.
    if (index < 0 || m_tabs->isTabVisible(index) == visible)
        return;
    m_tabs->setTabVisible(index, visible);
    if (!visible && m_tabs->currentIndex() == index)
        m_tabs->setCurrentIndex(0);
}

void Ribbon::setMinimized(bool minimized)
{
    m_scroller->setVisible(!minimized);
}

bool Ribbon::isMinimized() const
{
    // isHidden() tells the scroller's own state; isVisible() would also be false while the window
    // is not shown.
    return m_scroller->isHidden();
}

void Ribbon::showTabOf(const QAction& action)
{
    // An action may also sit in a menu or in the row of tabs. Those users lie in no page, and a
    // user that is not a widget casts to null, so they match nothing; the first one found within a
    // page decides.
    for (QObject* user : action.associatedObjects()) {
        for (int i = 0; i < m_pages->count(); ++i) {
            if (m_pages->widget(i)->isAncestorOf(qobject_cast<QWidget*>(user)))
                return m_tabs->setCurrentIndex(i);
        }
    }
}

void setScreenTip(QAction& action, const QString& description)
{
    // The text is escaped before its line breaks become <br>, or the tags would be escaped as
    // well. Both values go into one arg() call, so a "%2" within the caption is not taken for a
    // placeholder.
    action.setToolTip(
        QString("<b>%1</b><p>%2</p>")
            .arg(action.text().toHtmlEscaped(), description.toHtmlEscaped().replace('\n', "<br>")));
    action.setStatusTip(description.section('\n', 0, 0));
}
