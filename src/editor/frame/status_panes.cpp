// The status bar of the editor's main frame: language, Caps Lock, view switches and zoom.

#include "common/messages.h"
#include "editor/frame/main_frame.h"
#include "editor/view/workspace_view.h"
#include "editor/view/zoom.h"
#include "platform/keyboard.h"
#include "shared/icons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>

namespace editor {

namespace {

constexpr int kSliderWidth = 130;
constexpr int kPaneIndent = 6;

// The button is created without a parent, so the caller has to add it to a layout, which then
// takes it over. An empty tip leaves the button without a tooltip.
QToolButton* paneButton(const QString& name, const QIcon& icon, const QString& tip)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setIconSize({14, 14});
    button->setToolTip(tip);
    return button;
}

// Reads the key state at the moment of the call. The pane shows a snapshot, which eventFilter has
// to refresh.
QString capsLockText()
{
    return isLockKeyOn(LockKey::Caps) ? "On" : "Off";
}

} // namespace

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    m_language = new QLabel("English (U.S.)");
    m_language->setObjectName("languagePane");
    m_language->setIndent(kPaneIndent);
    m_capsLock = new QLabel(capsLockText());
    m_capsLock->setObjectName("capsLockPane");
    m_capsLock->setIndent(kPaneIndent);
    bar->addWidget(m_language);
    bar->addWidget(m_capsLock);

    auto* shortcuts = new QWidget;
    shortcuts->setObjectName("viewShortcuts");
    auto* row = new QHBoxLayout(shortcuts);
    row->setContentsMargins({});
    row->setSpacing(0);
    // A button group is exclusive by default, so checking one switch unchecks the others. The ids
    // run from 0 to 4, while the object names run from viewShortcut1 to viewShortcut5.
    auto* switches = new QButtonGroup(shortcuts);
    const char* const icons[] = {"view-pages-single", "view-fullscreen", "internet-web-browser",
                                 "view-list-tree", "text-plain"};
    for (int i = 0; i < 5; ++i) {
        QToolButton* button = paneButton(QString("viewShortcut%1").arg(i + 1), namedIcon(icons[i]), {});
        button->setCheckable(true);
        button->setChecked(i == 0);
        switches->addButton(button, i);
        row->addWidget(button);
    }

    m_zoomText = new QLabel("100%");
    m_zoomText->setObjectName("zoomText");
    m_zoomText->setToolTip("Zoom level. Click to open the Zoom dialog box.");
    m_zoomText->setMinimumWidth(40);
    m_zoomText->setAlignment(Qt::AlignCenter);
    m_zoomText->installEventFilter(this);

    auto* zoomPane = new QWidget;
    zoomPane->setObjectName("zoomPane");
    zoomPane->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* zoomRow = new QHBoxLayout(zoomPane);
    zoomRow->setContentsMargins({});
    zoomRow->setSpacing(0);
    QToolButton* zoomOut = paneButton("zoomOut", namedIcon("zoom-out"), "Zoom Out");
    QToolButton* zoomIn = paneButton("zoomIn", namedIcon("zoom-in"), "Zoom In");
    m_zoomSlider = new QSlider(Qt::Horizontal);
    m_zoomSlider->setObjectName("zoomSlider");
    m_zoomSlider->setToolTip("Zoom");
    // The slider counts in positions, not in percent. zoom::sliderPosition turns a zoom into a
    // position, and zoom::tracked goes the other way.
    m_zoomSlider->setRange(0, zoom::kSliderEnd);
    m_zoomSlider->setPageStep(zoom::kSliderEnd / 10);
    m_zoomSlider->setValue(zoom::sliderPosition(zoom::kStandard));
    m_zoomSlider->setFixedWidth(kSliderWidth);
    zoomRow->addWidget(zoomOut);
    zoomRow->addWidget(m_zoomSlider);
    zoomRow->addWidget(zoomIn);
    // The zoom is read from the workspace at click time, so repeated clicks step on from the
    // current value whatever set it.
    connect(zoomOut, &QToolButton::clicked, this,
            [this] { m_workspace->setZoom(zoom::out(m_workspace->zoom())); });
    connect(zoomIn, &QToolButton::clicked, this,
            [this] { m_workspace->setZoom(zoom::in(m_workspace->zoom())); });
    // Qt emits actionTriggered after moving sliderPosition but before passing it on to value, so
    // the slot can still correct the position. Calls to setValue do not emit it, which keeps
    // updateZoom from coming back here.
    connect(m_zoomSlider, &QSlider::actionTriggered, this, &CMainFrame::setZoomFromSlider);

    bar->addPermanentWidget(shortcuts);
    bar->addPermanentWidget(m_zoomText);
    bar->addPermanentWidget(zoomPane);

    // The status bar's own menu shows and hides its panes.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew for each request, so its check marks follow the panes' present state.
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar, shortcuts, zoomPane](QPoint at) {
        QMenu menu;
        const std::pair<const char*, QWidget*> panes[] = {{"Язык", m_language},
                                                          {"Caps Lock", m_capsLock},
                                                          {"View Shortcuts", shortcuts},
                                                          {"Zoom", m_zoomText},
                                                          {"Zoom Slider", zoomPane}};
        for (const auto& [caption, pane] : panes) {
            QAction* entry = menu.addAction(caption);
            entry->setCheckable(true);
            // Checked before toggled is connected, so setting the initial mark does not call
            // setVisible.
            entry->setChecked(pane->isVisibleTo(bar));
            connect(entry, &QAction::toggled, pane, &QWidget::setVisible);
        }
        // exec blocks until the menu closes, which lets the menu live on the stack. Its entries
        // and their connections go with it.
        menu.exec(bar->mapToGlobal(at));
    });
    // Key releases go to whichever widget has the focus, so Caps Lock can be followed only from
    // the application. The filter comes last because eventFilter uses m_capsLock and m_zoomText.
    qApp->installEventFilter(this);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_zoomText && event->type() == QEvent::MouseButtonRelease) {
        ShowTaskMessage("Zoom dialog box", {}, MessageButtons::Ok, MessageIcon::None);
        // Application filters run before an object's own. Stopping the release here keeps it from
        // the filter set on the label itself, so the message appears once per click.
        return true;
    }
    // The activation test catches a Caps Lock change made while another window was active, when no
    // key release arrived here.
    if ((event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock) ||
        (watched == this && event->type() == QEvent::WindowActivate))
        m_capsLock->setText(capsLockText());
    return QMainWindow::eventFilter(watched, event);
}

// Turns a slider action into a zoom for the workspace, then puts the handle where the resulting
// zoom belongs. If the workspace settles on another value than the one asked for, the handle
// follows the workspace.
void CMainFrame::setZoomFromSlider(int sliderAction)
{
    const int current = m_workspace->zoom();
    switch (sliderAction) {
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderSingleStepAdd:
        // Page and single steps both change the zoom by kStep, so the slider's own page step does
        // not decide the amount.
        m_workspace->setZoom(current + zoom::kStep);
        break;
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderSingleStepSub:
        m_workspace->setZoom(current - zoom::kStep);
        break;
    case QAbstractSlider::SliderToMinimum:
        m_workspace->setZoom(zoom::kMinimum);
        break;
    case QAbstractSlider::SliderToMaximum:
        m_workspace->setZoom(zoom::kMaximum);
        break;
    case QAbstractSlider::SliderMove:
        m_workspace->setZoom(zoom::tracked(m_zoomSlider->sliderPosition()));
        break;
    default:
        break;
    }
    // The slider shows the zoom, not where the mouse left it.
    m_zoomSlider->setSliderPosition(zoom::sliderPosition(m_workspace->zoom()));
}

// Brings the label and the slider in line with a given zoom without asking the workspace for a
// change; 120 gives the text "120%".
void CMainFrame::updateZoom(int percent)
{
    m_zoomText->setText(QString("%1%").arg(percent));
    // Keeps valueChanged silent while the slider is set to a zoom that is already in force.
    const QSignalBlocker quiet(m_zoomSlider);
    // During a drag the handle is left alone, since setZoomFromSlider places it at the end of each
    // move.
    if (!m_zoomSlider->isSliderDown())
        m_zoomSlider->setValue(zoom::sliderPosition(percent));
}

} // namespace editor
