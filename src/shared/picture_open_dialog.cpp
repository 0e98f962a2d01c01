/*
 * Builds a file dialog for choosing a picture, with a preview below Qt's own widgets. Selecting a
 * file or entering a folder queues a call of preview(), which loads the file and hands the picture
 * to the view. Accepting a file stores its folder in the profile, and startingFolder() reads it
 * back for the next dialog. Between QFileSystemModel and the file list stands a proxy that
 * rewrites headings and cell texts but leaves rows and order alone.
 */
#include "shared/picture_open_dialog.h"

#include "platform/profile.h"
#include "shared/picture_view.h"

#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QStandardPaths>
#include <QTreeView>

namespace {

constexpr int kPreviewHeight = 150;
constexpr QSize kOpeningSize(720, 580);
constexpr auto kLastFolder = "Settings/PictureFolder";
constexpr qint64 kBytesInKilobyte = 1024;

/// The columns of the file list in Russian, whatever language the system speaks: Qt's own model takes its
/// dates and the type of a folder from the system.
class RussianFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    enum Column { Name, Size, Type, Modified };

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // In the order of Column, as the section number is used as the index.
        static const char* const kTitles[] = {"Имя", "Размер", "Тип", "Дата изменения"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < int(std::size(kTitles)))
            return QString(kTitles[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The details come straight from QFileSystemModel; for another source, or for roles such
        // as icons and alignment, the base class answers.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        // A default-constructed QLocale follows QLocale::setDefault(), which applySkin() calls
        // with Russian.
        const QLocale russian;
        switch (index.column()) {
        case Size:
            if (file.isDir())
                return QString();
            if (file.size() < kBytesInKilobyte)
                return russian.toString(file.size()) + " байт";
            // Rounds up, so that no part of a kilobyte is lost: 1024 bytes give 2047 / 1024 = 1,
            // and 1025 give 2048 / 1024 = 2.
            return russian.toString((file.size() + kBytesInKilobyte - 1) / kBytesInKilobyte) + " КБ";
        case Type:
            if (file.isDir())
                return QString("Папка");
            return file.suffix().isEmpty() ? QString("Файл") : "Файл " + file.suffix().toUpper();
        case Modified:
            return russian.toString(file.lastModified(), "dd.MM.yyyy HH:mm");
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

/// The folder of the picture chosen last, or the user's pictures.
QString startingFolder()
{
    const QString last = Profile().text(kLastFolder);
    // The stored folder may have been removed or renamed since, so it counts only while it exists.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

CPictureOpenDlg::CPictureOpenDlg(QWidget* parent)
    : CFileDialogEx(Kind::Open, {}, {}, parent), m_preview(new PictureView(PictureView::Scaling::Fit))
{
    setObjectName("pictureOpenDialog");
    setOptions(DontUseNativeDialog | HideNameFilterDetails); // the desktop's dialog has no room for a preview
    // Every kind that a picture is read from.
    setNameFilter("Изображение (*.BMP; *.GIF; *.JPG; *.JPEG; *.PNG) (*.bmp *.gif *.jpg *.jpeg *.png)");
    setProxyModel(new RussianFileColumns(this));
    setDirectory(startingFolder());
    setWindowTitle("Загрузить изображение");
    setLabelText(Accept, "Загрузить");
    setLabelText(Reject, "Отмена");

    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel("Предварительный просмотр"));
    heading->addWidget(line, 1);
    m_preview->setObjectName("preview");
    m_preview->setFixedHeight(kPreviewHeight);

    // The cast relies on Qt's own dialog, forced by DontUseNativeDialog above, being laid out in a
    // grid. rowCount() is read again for the second call, so the preview lands one row below the
    // heading; the column span of -1 reaches to the right edge.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addLayout(heading, grid->rowCount(), 0, 1, -1);
    grid->addWidget(m_preview, grid->rowCount(), 0, 1, -1);
    resize(kOpeningSize);

    // The name takes the room that the size, type and date leave it.
    if (auto* details = findChild<QTreeView*>("treeView")) {
        QHeaderView* header = details->header();
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(RussianFileColumns::Name, QHeaderView::Stretch);
        // Otherwise the date, as the last column, would take spare width away from the name.
        header->setStretchLastSection(false);
    }
    // Emitted on acceptance only, so a cancelled dialog leaves the stored folder as it was.
    connect(this, &QFileDialog::fileSelected, this,
            [](const QString& file) { Profile().setValue(kLastFolder, QFileInfo(file).absolutePath()); });

    // Queued, as a message must not come up while the list is still handling the click.
    connect(this, &QFileDialog::currentChanged, this, &CPictureOpenDlg::preview, Qt::QueuedConnection);
    // The path is then a folder's, which makes preview() clear the picture of the folder left
    // behind.
    connect(this, &QFileDialog::directoryEntered, this, &CPictureOpenDlg::preview, Qt::QueuedConnection);
}

void CPictureOpenDlg::preview(const QString& path)
{
    // Stays empty for a folder or an empty path, and that clears the view. As the call is queued,
    // it can also arrive after the dialog has closed; isVisible() then keeps the file from being
    // loaded.
    CPicture picture;
    if (isVisible() && QFileInfo(path).isFile())
        picture.LoadFromFile(path);
    m_preview->setPicture(picture);
}
