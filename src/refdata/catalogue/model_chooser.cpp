/*
 * Loads the catalogue lists in one read transaction, joins them in memory into grid rows and lets
 * the user pick one. Each row carries a pointer to its element of m_modifications; a focus change
 * turns that pointer into m_chosen, fetches the picture and switches the choose button. The search
 * only moves the focus to a matching row. The lists have to be loaded before FillGrid and left
 * alone afterwards, because the rows and m_chosen point into them.
 */
#include "refdata/catalogue/model_chooser.h"

#include "common/numbers.h"
#include "common/text.h"
#include "db/access_mode.h"
#include "db/blobs.h"
#include "db/caches.h"
#include "db/database_work.h"
#include "db/records.h"
#include "refdata/catalogue/catalogue_lists.h"
#include "refdata/catalogue/selection_base.h"
#include "reports/dialog_layout.h"
#include "shared/combo_find.h"
#include "shared/enter_key.h"
#include "shared/grid/report_control.h"
#include "shared/picture.h"
#include "shared/picture_view.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr QSize kInitialSize(1120, 660);
constexpr QSize kPictureSize(260, 160);
// FillGrid leaves out modifications with this VEH_TYPE_ID, so they can be neither searched for nor
// chosen.
constexpr qint64 kEngineVehicleType = 5;

// Grid column indices. Their order has to match both the AddColumn calls in the constructor and
// the items FillGrid adds to a record, since grouping, sorting and OnSearch address columns by
// these names.
enum Column { VehicleType, Maker, Model, Name, Engine, EngineType, Volume, Power, Body, Period };

// Types without a case of their own, 0 included, get the car icon.
GridIcon vehicleIcon(qint64 vehicleType)
{
    switch (vehicleType) {
    case 2:
    case 3:
        return GridIcon::Truck;
    case 4:
        return GridIcon::Bus;
    case 6:
        return GridIcon::Motorcycle;
    default:
        return GridIcon::Car;
    }
}

/// "2007 - ...", "... - 2020", or nothing without either year.
QString productionPeriod(const __MOD_MOD& modification)
{
    if (modification.DATE_BEG.isEmpty() && modification.DATE_END.isEmpty())
        return {};
    const auto orDots = [](const QString& year) { return year.isEmpty() ? QString("...") : year; };
    return orDots(modification.DATE_BEG) + " - " + orDots(modification.DATE_END);
}

} // namespace

CSelectModelDlg::CSelectModelDlg(QWidget* parent)
    : CHelpDlg(DialogId::ModelChoice, parent), m_grid(new CReportControl),
      m_picture(new PictureView(PictureView::Scaling::Shrink)), m_find(new CComboFind("CSelectModelDlg", 0)),
      m_choose(nullptr)
{
    setObjectName("modelChoice");
    setWindowTitle("Модели АМТС");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::VehiclePrices));
    rememberPlacement("CSelectModelDlg");
    resize(kInitialSize);
    // The lambda writes straight into the members, and FillGrid further down reads them, so the
    // work must be over before the grid is filled.
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        _FIRMS makers(kMakersTable);
        makers.Mode = FirmsMode::AllWithOrigin;
        m_makers = selectRows(makers);
        m_models = selectRows(_MODELS());
        m_modifications = selectRows(_MOD_MOD(ModificationsMode::WithNorms));
        m_engineTypes = selectRows(_ID_NAME("ENG_TYPE"));
        m_bodyTypes = selectRows(_ID_NAME("BODY_TYPE"));
        m_vehicleTypes = selectRows(_ID_NAME("VEH_TYPE", "GROUP_NAME"));
    });

    m_grid->setObjectName("modifications");
    // Hidden columns 0 to 2 (VehicleType, Maker, Model) exist to be grouped by; their texts appear
    // as group rows.
    for (int i = 0; i < 3; ++i)
        m_grid->AddColumn({.width = 10, .visible = false});
    m_grid->AddColumn({.caption = "Модель", .width = 300, .autoSize = true, .tree = true});
    m_grid->AddColumn({.caption = "Двигатель", .width = 60});
    m_grid->AddColumn({.caption = "Тип дв.", .width = 85});
    m_grid->AddColumn({.caption = "Объём дв., см3", .width = 50, .alignment = Qt::AlignRight});
    m_grid->AddColumn({.caption = "Мощность дв., КВт(л.с.)", .width = 60, .alignment = Qt::AlignRight});
    m_grid->AddColumn({.caption = "Тип кузова", .width = 85});
    m_grid->AddColumn({.caption = "Период выпуска", .width = 60, .alignment = Qt::AlignHCenter});
    m_grid->setGrouping({VehicleType, Maker, Model}, GridGroups::Collapsed);
    m_grid->setSortColumn(Name);
    // m_choose is still null while FillGrid runs. OnFocusChanged reaches the button only when the
    // focused modification differs from m_chosen, so a focus change that yields none ends before
    // it.
    connect(m_grid, &CReportControl::focusChanged, this, &CSelectModelDlg::OnFocusChanged);
    FillGrid();

    m_picture->setObjectName("vehiclePicture");
    m_picture->setFixedSize(kPictureSize);
    m_picture->setPlaceholderText("Нет изображения");
    m_find->setObjectName("find");
    auto* search = commandButton(*this, "search", {}, Command::FindNext);
    search->setToolTip("Искать");
    connect(search, &QPushButton::clicked, this, &CSelectModelDlg::OnSearch);
    onEnter(*m_find, [this] { OnSearch(); });

    auto* find = new QGroupBox("Поиск модели");
    find->setObjectName("modelSearch");
    auto* findLayout = new QHBoxLayout(find);
    findLayout->addWidget(buddyLabel("Модель", m_find));
    findLayout->addWidget(m_find, 1);
    findLayout->addWidget(search);
    auto* top = new QHBoxLayout;
    top->addWidget(find, 1); // as high as the picture beside it, so that no band stands empty
    top->addWidget(m_picture);

    auto* buttons = new QHBoxLayout;
    m_choose = addDialogButtons(*buttons, *this, helpButton(), {"choose", "Выбрать"}, {"cancel", "Отмена"});
    m_choose->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    m_find->setFocus();
}

CSelectModelDlg::~CSelectModelDlg() = default;

// Adds a row for each modification whose model and maker are both known; one with a dangling
// MODELS_ID or FIRMS_ID is skipped.
void CSelectModelDlg::FillGrid()
{
    for (__MOD_MOD& modification : m_modifications) {
        const __MODELS* model = m_models.GetById(modification.MODELS_ID);
        // A missing model makes the maker null as well, so the single !maker test below also
        // guarantees that model can be dereferenced.
        const __FIRMS* maker = model ? m_makers.GetById(model->FIRMS_ID) : nullptr;
        if (modification.VEH_TYPE_ID == kEngineVehicleType || !maker)
            continue;
        CListRecord& record = m_grid->AddListRecord();
        // as_const makes the source a const __MOD_MOD, the type OnFocusChanged asks the record
        // for.
        record.setSource(&std::as_const(modification));
        record.AddTextItem(FindNameById(m_vehicleTypes, modification.VEH_TYPE_ID));
        record.AddTextItem(maker->NAME);
        record.AddTextItem(model->NAME);
        record.AddTextItem(modification.NAME).setIcon(vehicleIcon(modification.VEH_TYPE_ID));
        record.AddTextItem(modification.ENGINE);
        record.AddTextItem(FindNameById(m_engineTypes, modification.ENG_TYPE_ID));
        record.AddNumberItem(modification.ENG_VOL, {.decimals = 0, .blankIfZero = true});
        // Kilowatts come first and horsepower in brackets, as the column caption announces. The
        // pair is one text item, not a number item like the volume.
        record.AddTextItem(FormatNumber(modification.ENG_POW_KWT, 1) + '(' +
                           FormatNumber(modification.ENG_POW_LS, 1) + ')');
        record.AddTextItem(FindNameById(m_bodyTypes, modification.BODY_TYPE_ID));
        record.AddTextItem(productionPeriod(modification));
    }
    m_grid->Populate();
}

void CSelectModelDlg::OnFocusChanged()
{
    const CListRecord* focused = m_grid->GetFocusedRecord();
    const __MOD_MOD* chosen = focused ? focused->source<const __MOD_MOD>() : nullptr;
    // Comparing pointers is enough, as each row has its own element of m_modifications. Returning
    // here saves a database read when the choice stays the same.
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    CPicture picture;
    if (m_chosen) {
        // The ID is copied so that the database work captures a plain value and does not touch the
        // dialog.
        const qint64 id = m_chosen->ID;
        picture = StoredPicture(databaseWork([id] {
            const CTransactionGuard guard(fb::Access::Read);
            return LoadQueryBlob("select PICTURE from MOD_MOD where ID=?", id);
        }));
    }
    // Without a chosen modification the picture is empty, which replaces that of the row focused
    // before.
    m_picture->setPicture(picture);
    m_choose->setEnabled(m_chosen && CurrentAccessMode != AccessMode::Viewer);
}

// Returns true only if a row was found and focused; an empty search text returns false without a
// beep.
bool CSelectModelDlg::OnSearch()
{
    const QString text = ToLower(m_find->currentText());
    // An empty text is contained in any name, so without this test the search would just step to
    // the next row.
    if (text.isEmpty())
        return false;
    // Both sides are lowered, so case does not matter, and any part of the name will do: "1.6"
    // finds "Sedan 1.6 AT".
    const CListRecord* found = m_grid->findNext(
        [&](const CListRecord& record) { return ToLower(record.GetItemText(Name)).contains(text); });
    if (!found) {
        QApplication::beep();
        return false;
    }
    // The hit may lie inside collapsed groups, so they have to be opened for the row to be seen.
    m_grid->ExpandAndFocusRow(*found);
    m_grid->setFocus();
    // Only texts that led to a hit are remembered.
    m_find->RememberText();
    return true;
}
