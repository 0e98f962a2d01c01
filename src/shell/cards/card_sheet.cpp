// The window and the state of its buttons; what the buttons do is in card_commands.cpp.

#include "shell/cards/card_sheet.h"

#include "shell/database_worker.h"

#include "shared/grid/report_control.h"
#include "shared/icons.h"
#include "shell/cards/card_list.h"
#include "shell/cards/page_keys.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

namespace {

constexpr int kNavigationButtonWidth = 48;
constexpr int kButtonGroupGap = 18;
constexpr int kCommandButtonWidth = 116;
constexpr int kSmallestPagesWidth = 820;

/// Holds a page: whole where the screen has room for it, scrolled where it has not, so that the card is no
/// wider or taller than the screen and its commands stay in sight.
class PageScroller final : public QScrollArea {
public:
    explicit PageScroller(QWidget* page)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(page);
        viewport()->setAutoFillBackground(false);
        page->setAutoFillBackground(false);
    }

    /// As large as the page would be on its own, which a scroll area otherwise caps.
    QSize sizeHint() const override { return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()); }
};

QWidget* pageIn(QWidget* tab)
{
    return static_cast<QScrollArea*>(tab)->widget();
}

} // namespace

CCardPropertySheet::CCardPropertySheet(Command command, const QString& caption,
                                       std::unique_ptr<CCardDataItem> item, QWidget* parent)
    : CHelpDlg(DialogId::CardList, parent), m_item(std::move(item)), m_navigator(*m_item), m_caption(caption),
      m_readOnly(CurrentAccessMode == AccessMode::Viewer)
{
    setWindowIcon(CMainFrame::GetCommandIcon(command));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    buildLayout();
}

CCardPropertySheet::~CCardPropertySheet()
{
    // The pages are bound to the item, so they go first.
    m_tabs->disconnect(this);
    const std::unique_ptr<QTabWidget> pages(m_tabs);
}

QPushButton* CCardPropertySheet::makeButton(const QString& name, const QString& text,
                                            const std::function<void()>& action)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

QPushButton* CCardPropertySheet::addButton(const QString& name, const QString& text,
                                           const std::function<void()>& action)
{
    QPushButton* button = makeButton(name, text, action);
    setTabOrder(m_mask->previousInFocusChain(), button);
    m_ownButtons->addWidget(button);
    return button;
}

void CCardPropertySheet::buildLayout()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("pages");
    new PageKeys(*m_tabs);

    const auto add = [this](QBoxLayout* layout, const char* name, const char* text, const QIcon& icon,
                            const std::function<void()>& action) {
        QPushButton* button = makeButton(name, text, action);
        button->setIcon(icon);
        layout->addWidget(button);
        return button;
    };

    auto* commands = new QVBoxLayout;
    commands->addStrut(kCommandButtonWidth);
    commands->addSpacing(fontMetrics().height() * 2); // down to where the pages begin
    m_create = add(commands, "create", "Создать", namedIcon("document-new"), [this] { OnCreateRecord(); });
    m_edit = add(commands, "edit", "Изменить", namedIcon("document-edit"), [this] { EditCard(); });
    m_delete = add(commands, "delete", "Удалить", namedIcon("edit-delete"), [this] { DeleteCard(); });
    m_save = add(commands, "save", "Сохранить", namedIcon("document-save"), [this] { SaveCard(); });
    add(commands, "close", "Закрыть", namedIcon("dialog-close"), [this] { close(); });
    commands->addSpacing(kButtonGroupGap);
    commands->addLayout(m_ownButtons = new QVBoxLayout);
    commands->addStretch();

    auto* bottom = new QHBoxLayout;
    m_mask = add(bottom, "mask", "Маска", namedIcon("view-filter"), [this] { OnMask(); });
    m_search = add(bottom, "search", "Искать", namedIcon("edit-find"), [this] { RunSearch(); });
    bottom->addStretch();
    const auto addMove = [&](const char* name, const char* toolTip, Command icon,
                             void (CCardNavigator::*move)()) {
        QPushButton* button = add(bottom, name, "", CMainFrame::GetCommandIcon(icon),
                                  [this, move] { navigate([&] { (m_navigator.*move)(); }); });
        button->setToolTip(toolTip);
        button->setAccessibleName(toolTip);
        button->setFixedWidth(kNavigationButtonWidth);
        return button;
    };
    m_first = addMove("first", "Первая запись", Command::First, &CCardNavigator::MoveFirst);
    m_previous = addMove("previous", "Предыдущая запись", Command::Previous, &CCardNavigator::MovePrev);
    m_next = addMove("next", "Следующая запись", Command::Next, &CCardNavigator::MoveNext);
    m_last = addMove("last", "Последняя запись", Command::Last, &CCardNavigator::MoveLast);

    commands->addWidget(helpButton(), 0, Qt::AlignRight);

    auto* left = new QVBoxLayout;
    left->addStrut(kSmallestPagesWidth);
    left->addWidget(m_tabs);
    left->addLayout(bottom);
    auto* window = new QHBoxLayout(this);
    window->addLayout(left, 1);
    window->addLayout(commands);
}

void CCardPropertySheet::insertPage(CCardPropertyPage* page, const QString& caption, Command icon)
{
    m_tabs->addTab(new PageScroller(page), CMainFrame::GetCommandIcon(icon), caption);
}

bool CCardPropertySheet::start(qint64 initialId)
{
    connect(m_tabs, &QTabWidget::currentChanged, this, &CCardPropertySheet::onTabChanged);
    bool read = false;
    replaceRecord([&] {
        if (initialId != 0) {
            read = m_item->LoadRecord(initialId);
        } else {
            m_item->StartMask();
            read = m_navigator.search();
        }
        return true;
    });
    if (!read)
        return false;
    m_mask->setFocus();
    OnOpened();
    resizeToOpen();
    return true;
}

void CCardPropertySheet::resizeToOpen()
{
    // A page with a grid of its own, beside the list, shows more of its rows the taller the card is. The
    // others open as large as they need, since the address list of a person or a firm grows them later.
    const auto showsGrid = [this](int index) {
        QWidget* page = pageIn(m_tabs->widget(index));
        const auto grids = page->findChildren<CReportControl*>();
        return qobject_cast<CCardDataList*>(page) == nullptr &&
               std::ranges::any_of(grids, [page](const QWidget* grid) { return grid->isVisibleTo(page); });
    };
    bool tall = false;
    for (int index = 0; index < m_tabs->count() && !tall; ++index)
        tall = showsGrid(index);
    // As wide as the pages want, up to the width of the screen, past which they scroll.
    const QSize room = roomOnScreen(*this);
    const QSize natural = sizeHint().expandedTo(minimumSizeHint());
    resize(std::min(natural.width(), room.width()), tall ? std::max(minimumSizeHint().height(), room.height())
                                                         : std::min(natural.height(), room.height()));
}

CCardPropertyPage& CCardPropertySheet::activePage() const
{
    return *static_cast<CCardPropertyPage*>(pageIn(m_tabs->widget(m_activeIndex)));
}

bool CCardPropertySheet::isListShown() const
{
    return qobject_cast<CCardDataList*>(&activePage()) != nullptr;
}

void CCardPropertySheet::onTabChanged(int index)
{
    if (index == m_activeIndex)
        return;
    // The new page must not be painted, under a message or while its lists are read, before it has read the
    // item; the tabs go on painting and show which page is coming.
    QWidget* coming = m_tabs->widget(index);
    coming->setUpdatesEnabled(false);
    if (CommitActivePage()) {
        m_activeIndex = index;
        runDatabaseWork([this] { activePage().prepare(); });
        activePage().activate();
        activePage().focusFirstControl();
        UpdateState();
    } else {
        m_tabs->setCurrentIndex(m_activeIndex);
    }
    coming->setUpdatesEnabled(true);
}

void CCardPropertySheet::showFirstPage()
{
    m_tabs->setCurrentIndex(0);
    activePage().focusFirstControl();
}

bool CCardPropertySheet::CommitActivePage()
{
    CReportControl::commitEditors(*this);
    return activePage().OnKillActive();
}

void CCardPropertySheet::RefreshPages()
{
    activePage().activate();
    TakeSnapshot();
}

bool CCardPropertySheet::replaceRecord(const std::function<bool()>& replace)
{
    // Until it is refreshed the page may point at rows that are gone, and a message would have it repainted.
    const WaitCursor waiting;
    activePage().setUpdatesEnabled(false);
    const bool replaced = databaseWork([&] {
        if (!replace())
            return false;
        activePage().prepare(); // in the same hand-over to the worker
        return true;
    });
    if (replaced) {
        m_awaitsSearch &= m_item->mode() == CardItemMode::Mask;
        RefreshPages();
        UpdateState();
    }
    activePage().setUpdatesEnabled(true);
    return replaced;
}

void CCardPropertySheet::changeItem(const std::function<void()>& change)
{
    const WaitCursor waiting;
    runDatabaseWorkUnpainted(activePage(), change); // its grids point into the rows being changed
}

void CCardPropertySheet::UpdateState()
{
    const QString position = QString("%1 из %2").arg(m_navigator.index() + 1).arg(m_navigator.count());
    setWindowTitle(m_caption + " [ " + (m_awaitsSearch ? "Маска" : position) + " ]");

    const bool changeable =
        !m_readOnly && m_item->IsEditable() && (m_item->mode() == CardItemMode::New || m_item->GetID() != 0);
    m_create->setEnabled(!m_readOnly);
    m_edit->setEnabled(changeable && m_item->mode() == CardItemMode::View);
    m_delete->setEnabled(changeable && !isListShown());
    m_save->setEnabled(changeable && m_item->isBeingEdited());
    m_search->setEnabled(m_awaitsSearch);
    updateNavigation();
    for (QPushButton* button : {m_save, m_search})
        button->setDefault(button == enterButton());
}

void CCardPropertySheet::updateNavigation()
{
    const QWidget* focused = focusWidget();
    const int count = m_navigator.count();
    const int position = m_navigator.index() + 1;
    for (QPushButton* back : {m_first, m_previous})
        back->setEnabled(count > 0 && position != 1);
    for (QPushButton* forward : {m_next, m_last})
        forward->setEnabled(count > 0 && position != count);

    const std::pair<QPushButton*, QPushButton*> opposites[] = {
        {m_first, m_last}, {m_previous, m_next}, {m_next, m_previous}, {m_last, m_first}};
    for (const auto& [button, opposite] : opposites) {
        if (button == focused && !button->isEnabled() && opposite->isEnabled())
            opposite->setFocus();
    }
}

QPushButton* CCardPropertySheet::enterButton() const
{
    return m_search->isEnabled() ? m_search : m_save->isEnabled() && !isListShown() ? m_save : nullptr;
}

void CCardPropertySheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return CHelpDlg::keyPressEvent(event);
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (QPushButton* button = focused ? focused : enterButton())
        button->click();
}

void CCardPropertySheet::reject()
{
    if (CanLeaveRecord())
        CHelpDlg::reject();
}

void CCardPropertySheet::GrowBy(int dx, int dy)
{
    if (!isVisible() || isMaximized())
        return;
    const QSize wanted = size() + QSize(dx, dy);
    // The window cannot shrink before the smaller minimum has risen through every layout, innermost first.
    const auto widgets = findChildren<QWidget*>();
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
        if (QLayout* inner = (*widget)->layout())
            inner->activate();
    }
    m_tabs->updateGeometry();
    layout()->activate();
    resize(wanted);

    // Grown past the bottom of the screen, the window would hide its own buttons there.
    const QRect screenArea = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    if (frame.bottom() > screenArea.bottom())
        move(x(), std::max(screenArea.top(), screenArea.bottom() + 1 - frame.height()));
}

void openCard(Command command, qint64 initialId, Opening opening,
              const std::function<std::unique_ptr<CCardPropertySheet>()>& make)
{
    CMainFrame* frame = opening == Opening::Modeless ? CMainFrame::instance() : nullptr;
    if (frame && frame->ActivateEditorWindow(command))
        return;
    auto sheet = make();
    if (!sheet->start(initialId))
        return; // an empty list or record there would stand for what could not be read
    if (frame)
        frame->RegisterEditorWindow(command, std::move(sheet));
    else
        sheet->exec();
}
