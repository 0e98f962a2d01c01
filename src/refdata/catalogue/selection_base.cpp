/*
 * Provides the common frame of the catalogue selections: an embedded QMainWindow for the search
 * area and its dock panes, the vehicle's data, and one worker runner. A derived constructor runs
 * readVehicle() as database work, then showVehicle(), and afterwards adds its own widgets and
 * places host() in its layout. A group chosen in the browser sets the number that a derived search
 * reads through groupNumber(). startSearch() keeps the completion in m_done until the runner
 * reports that it has finished.
 */
#include "refdata/catalogue/selection_base.h"

#include "common/images.h"
#include "db/blobs.h"
#include "db/database_work.h"
#include "db/records.h"
#include "platform/installation.h"
#include "refdata/catalogue/group_browser.h"
#include "shared/icons.h"
#include "shared/picture_view.h"

#include <QBoxLayout>
#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr QSize kPictureSize(220, 130);
/// Of a pane below the search, which leaves the found rows the larger part.
constexpr int kBottomPaneHeight = 170;

} // namespace

CPicture StoredPicture(const std::optional<QByteArray>& bytes)
{
    CPicture picture;
    // No value, an empty blob and bytes that cannot be unscrambled all end in a default CPicture,
    // so callers pass on what they read without checking it.
    if (bytes && !bytes->isEmpty()) {
        if (const auto plain = unscramblePicture(*bytes, Installation::load().pictureKey))
            picture.LoadFromMemory(*plain);
    }
    return picture;
}

CCatalogueSelectDlg::CCatalogueSelectDlg(DialogId id, qint64 modModId, QWidget* parent)
    : CHelpDlg(id, parent), m_host(new QMainWindow), m_picture(new PictureView(PictureView::Scaling::Shrink)),
      m_model(new QLabel), m_groupEdit(new CBrowseGrSub), m_browser(new CGrSubWnd), m_groupsPane(nullptr),
      m_runner(*this)
{
    m_modification.ID = modModId;
    // A QMainWindow is a window of its own by default; this flag lets it sit inside the dialog's
    // layout as an ordinary child.
    m_host->setWindowFlags(Qt::Widget);
    m_host->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    m_picture->setObjectName("vehiclePicture");
    m_picture->setFixedSize(kPictureSize);
    m_model->setObjectName("vehicle");
    m_model->setWordWrap(true);

    m_groupsPane = addPane("groupsPane", "Группы деталей", m_browser, Qt::LeftDockWidgetArea);
    m_groupsPane->hide();
    connect(m_browser, &CGrSubWnd::groupChosen, this, &CCatalogueSelectDlg::chooseGroup);
    connect(m_groupEdit, &ButtonEdit::buttonClicked, this, &CCatalogueSelectDlg::showGroupsPane);
    connect(&m_runner, &WorkerRunner::finished, this, [this] {
        // The callback is moved out of m_done before it is called. One that starts another search
        // can then store its successor there without destroying itself while it runs.
        if (const auto done = std::exchange(m_done, {}))
            done();
    });
}

CCatalogueSelectDlg::~CCatalogueSelectDlg() = default;

void CCatalogueSelectDlg::readVehicle(std::optional<QByteArray>& picture)
{
    const qint64 id = m_modification.ID;
    // An ID of 0 marks a row that was not found. The modification then keeps the id given to the
    // constructor, and its other fields stay at their defaults.
    if (const __MOD_MOD read = selectById(_MOD_MOD(ModificationsMode::ById), id); read.ID != 0)
        m_modification = read;
    for (const __MODELS& model : selectRows(_MODELS())) {
        if (model.ID == m_modification.MODELS_ID)
            m_modelName = model.NAME;
    }
    // The groups are filtered by the model, so the modification has to be read before them.
    m_groups = selectRows(_GROUPS_SUB(m_modification.MODELS_ID));
    picture = LoadQueryBlob("select PICTURE from MOD_MOD where ID=?", id);
}

void CCatalogueSelectDlg::showVehicle(const std::optional<QByteArray>& picture)
{
    m_picture->setPicture(StoredPicture(picture));
    m_model->setText("Модель: " + m_modification.NAME);
    m_browser->fill(m_groups);
}

void CCatalogueSelectDlg::setCentral(QWidget* central)
{
    m_host->setCentralWidget(central);
}

QDockWidget* CCatalogueSelectDlg::addPane(const char* name, const QString& title, QWidget* content,
                                          Qt::DockWidgetArea area)
{
    auto* pane = new QDockWidget(title);
    pane->setObjectName(name);
    pane->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable |
                      QDockWidget::DockWidgetFloatable);
    pane->setWidget(content);
    m_host->addDockWidget(area, pane);
    // Sizes take effect only on a pane that is already docked, so this follows addDockWidget().
    // Side panes keep the size that the layout gives them.
    if (area == Qt::BottomDockWidgetArea)
        m_host->resizeDocks({pane}, {kBottomPaneHeight}, Qt::Vertical);
    return pane;
}

QWidget* CCatalogueSelectDlg::groupRow()
{
    auto* clear = new QToolButton;
    clear->setObjectName("clearGroup");
    clear->setIcon(namedIcon("edit-clear"));
    clear->setToolTip("Очистить группу");
    // The edit is not emptied here. The browser is sent to its root, and chooseGroup() is what
    // clears the number, the text and the figure when it is handed no group. With an empty edit
    // there is nothing to undo.
    connect(clear, &QToolButton::clicked, this, [this] {
        if (!m_groupEdit->text().isEmpty())
            m_browser->selectRoot();
    });
    m_groupEdit->setObjectName("group");
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(m_groupEdit, 1);
    layout->addWidget(clear);
    return row;
}

QWidget* CCatalogueSelectDlg::vehicleBox()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins({});
    layout->addWidget(m_model);
    layout->addWidget(m_picture);
    layout->addStretch();
    return box;
}

QWidget* CCatalogueSelectDlg::searchGroup(QFormLayout* fields, std::initializer_list<QWidget*> buttons)
{
    auto* tools = new QVBoxLayout;
    for (QWidget* button : buttons)
        tools->addWidget(button);
    tools->addStretch();

    auto* group = new QGroupBox("Поиск");
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(vehicleBox());
    layout->addLayout(fields, 1);
    layout->addLayout(tools);
    return group;
}

void CCatalogueSelectDlg::startSearch(std::function<void()> work, std::function<void()> done)
{
    // A request during a running search is dropped, not queued. The check precedes the assignment
    // so that the completion of the running search is not replaced.
    if (m_runner.isRunning())
        return;
    m_done = std::move(done);
    m_runner.start({.work = std::move(work), .holdInput = true});
}

void CCatalogueSelectDlg::showGroupsPane()
{
    m_groupsPane->show();
    m_groupsPane->raise();
    m_browser->tree().setFocus();
}

void CCatalogueSelectDlg::chooseGroup(const __GROUPS_SUB* group)
{
    m_groupNumber = group ? group->NUM_GR : QString();
    m_groupEdit->setText(group ? group->GetDisplayName() : QString());
    // Null stands for all groups: the number is already empty, and the query below needs a group's
    // ID, so the figure is just cleared.
    if (!group) {
        m_browser->figure().setPicture({});
        return;
    }
    std::optional<QByteArray> scheme;
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        DbRun([&](fb::Statement& statement) {
            statement.run(
                "select A.PICTURE from FIGURES A left outer join SUB_MOD_FIG B on(A.ID=B.FIGURES_ID) "
                "where A.GROUPS_SUB_ID=? and B.MOD_MOD_ID=?",
                group->ID, m_modification.ID);
            // Only the first matching figure is used. Its bytes are read while the transaction is
            // still open; without a row or a blob `scheme` stays empty and the browser shows no
            // figure.
            if (const auto blob = statement.fetch() ? statement.blob(1) : std::nullopt)
                scheme = blob->readAll();
        });
    });
    m_browser->figure().setPicture(StoredPicture(scheme));
}
