#include "shared/picture_open_dialog.h"

#include "shared/picture_view.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kPreviewHeight = 150;
constexpr QSize kOpeningSize(720, 580);

} // namespace

CPictureOpenDlg::CPictureOpenDlg(QWidget* parent)
    : CFileDialogEx(Kind::Open, {}, {}, parent), m_preview(new PictureView(PictureView::Scaling::Fit))
{
    setObjectName("pictureOpenDialog");
    setOptions(DontUseNativeDialog | HideNameFilterDetails); // the desktop's dialog has no room for a preview
    setNameFilter("Изображение (*.BMP; *.GIF; *.JPG) (*.bmp *.gif *.jpg)");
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

    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addLayout(heading, grid->rowCount(), 0, 1, -1);
    grid->addWidget(m_preview, grid->rowCount(), 0, 1, -1);
    resize(kOpeningSize);

    // Queued, as a message must not come up while the list is still handling the click.
    connect(this, &QFileDialog::currentChanged, this, &CPictureOpenDlg::preview, Qt::QueuedConnection);
    connect(this, &QFileDialog::directoryEntered, this, &CPictureOpenDlg::preview, Qt::QueuedConnection);
}

void CPictureOpenDlg::preview(const QString& path)
{
    CPicture picture;
    if (isVisible() && QFileInfo(path).isFile())
        picture.LoadFromFile(path);
    m_preview->setPicture(picture);
}
