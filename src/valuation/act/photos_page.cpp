/*
 * Shows the act's pictures in a grid and adds, describes and removes them in the record in memory.
 * Decoded pictures are kept in two caches: m_stored by database ID for those read from the
 * database, and m_chosen by the row's address for those whose bytes the row itself carries. Adding
 * and removing end in fill, which rebuilds the grid and cuts both caches down to the rows that are
 * left.
 */
#include "valuation/act/photos_page.h"

#include "common/images.h"
#include "db/blobs.h"
#include "db/database_work.h"
#include "platform/installation.h"
#include "shared/picture_open_dialog.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

constexpr int kPhotoRowHeight = 120;

// A row without a blob and bytes that cannot be unscrambled both give a null picture. The query
// needs database access around it: ReadLists provides its transaction, pictureOf goes through
// databaseWork.
CPicture storedPicture(qint64 id)
{
    CPicture picture;
    const auto stored = LoadQueryBlob("select PHOTO from AKTS_PHOTOS where ID=?", id);
    if (const auto bytes =
            stored ? unscramblePicture(*stored, Installation::load().pictureKey) : std::nullopt)
        picture.LoadFromMemory(*bytes);
    return picture;
}

} // namespace

CAktPropertyPage4::CAktPropertyPage4(ActSheet& sheet)
    : ActListPage(DialogId::ActPhotosPage, sheet), m_grid(makeGrid("photos"))
{
    // The columns must keep the order of the Column enum, in which Status comes first, because
    // OnEdited recognises the description by its index.
    m_grid->AddColumn(
        {.caption = "Фотография", .width = 101, .alignment = Qt::AlignCenter, .sortable = false});
    m_grid->AddColumn({.caption = "Описание",
                       .width = 300,
                       .alignment = Qt::AlignLeft | Qt::AlignVCenter,
                       .autoSize = true,
                       .sortable = false,
                       .editable = true,
                       .maxLength = 2048,
                       .wrap = true});
    m_grid->setRowHeight(kPhotoRowHeight);
    m_grid->setSortColumn(-1);
    connect(m_grid, &CReportControl::valueChanged, this, &CAktPropertyPage4::OnEdited);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttonRow());
}

CPicture CAktPropertyPage4::pictureOf(const __AKTS_PHOTOS& photo)
{
    if (!photo.Photo.isEmpty()) {
        // A row met for the first time gets a null picture here, which is then decoded in place.
        // If decoding fails, the null entry stays and the next call tries again.
        CPicture& picture = m_chosen[&photo];
        if (picture.isNull() && !picture.LoadFromMemory(photo.Photo))
            return {};
        return picture;
    }
    // Neither bytes nor an ID: there is nothing to decode and nothing to look up.
    if (photo.ID == 0)
        return {};
    if (const auto found = m_stored.constFind(photo.ID); found != m_stored.cend())
        return *found;
    const CPicture picture = databaseWork([&] { return storedPicture(photo.ID); });
    m_stored.insert(photo.ID, picture); // also when there is none, so that it is not read again
    return picture;
}

// Reads all missing pictures in one transaction, so that fill finds them in the cache and need not
// go to the database row by row.
void CAktPropertyPage4::ReadLists(bool)
{
    const CTransactionGuard guard(fb::Access::Read);
    for (const __AKTS_PHOTOS& photo : item().record.photos)
        if (photo.Photo.isEmpty() && photo.ID != 0 && !m_stored.contains(photo.ID))
            m_stored.insert(photo.ID, storedPicture(photo.ID)); // also when there is none
}

void CAktPropertyPage4::fill()
{
    const WaitCursor waiting;
    // Pictures of rows that are gone, or stored since, are let go.
    QHash<qint64, CPicture> stored;
    QHash<const __AKTS_PHOTOS*, CPicture> chosen;
    m_grid->ClearRecords(GridPosition::Keep);
    for (__AKTS_PHOTOS& photo : item().record.photos) {
        CListRecord& record = m_grid->AddListRecord();
        record.setSource(&photo);
        record.AddStatusItem(photo.RowState);
        // This still uses the old caches, so they may be replaced only after the loop.
        const CPicture picture = pictureOf(photo);
        record.add<CItemImage>(picture).setEditable(false);
        record.AddTextItem(photo.NOTE);
        if (!photo.Photo.isEmpty())
            chosen.insert(&photo, picture);
        else if (photo.ID != 0)
            stored.insert(photo.ID, picture);
    }
    m_stored = std::move(stored);
    m_chosen = std::move(chosen);
    m_grid->Populate();
}

void CAktPropertyPage4::OnAdd()
{
    CPictureOpenDlg dialog(this);
    const auto path = dialog.DoModal();
    CPicture picture;
    if (!path || !picture.LoadFromFile(*path))
        return;
    __AKTS_PHOTOS& photo = item().record.photos.append({});
    photo.RowState = RowState::New;
    photo.Photo = picture.bytes(); // the file may be gone by the time the act is saved
    // Entered already decoded, so that fill does not decode the bytes a second time.
    m_chosen.insert(&photo, picture);
    fill();
}

void CAktPropertyPage4::OnEdited(const GridCell& cell, const QString& text)
{
    __AKTS_PHOTOS* photo = cell.record->source<__AKTS_PHOTOS>();
    if (!photo || cell.column != Description || photo->NOTE == text)
        return;
    photo->NOTE = text;
    markChanged(*photo, *cell.record);
    // No picture has changed, so repainting is enough and the grid need not be rebuilt.
    m_grid->redraw();
}

void CAktPropertyPage4::OnRemove()
{
    removeRows(item().record.photos, selectedRows<__AKTS_PHOTOS>(*m_grid));
    // This also drops the cached pictures of rows that are gone; an entry left in m_chosen could
    // be taken for that of a later row at the same address.
    fill();
}
