/*
 * Shows one picture in a window of its own, drawn anew at each paint to fill the client area. The
 * constructor takes a detached copy of the picture and picks the opening size; painting falls back
 * to an icon and a text when the picture cannot be drawn. The opening function then arranges
 * lifetime and stacking, which must be done before the window is shown.
 */
#include "shared/image_dialog.h"

#include "shared/icons.h"

#include <QApplication>
#include <QPainter>
#include <QWindow>

namespace {

constexpr QSize kLargestAtOpening(650, 650);
constexpr int kHeightWithoutPicture = 90;
constexpr int kIconSize = 48;
constexpr int kMargin = 5;
constexpr auto kNoPictureText = "Не удалось загрузить изобржение.";

} // namespace

CImageDlg::CImageDlg(const CPicture& picture, const QString& caption) : m_picture(picture.detached())
{
    setObjectName("imageDialog");
    setWindowTitle(caption.isEmpty() ? "Просмотр изображения" : caption);
    setWindowIcon(namedIcon("view-preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    QFont bold = font();
    bold.setBold(true);
    // The width below is measured with this font, so it has to be set first.
    setFont(bold);

    // The size is cut down to the limit in proportion, not enlarged: 1300 by 650 opens as 650 by
    // 325, 200 by 100 as it is. A strip of 6500 by 5 would get height 0, hence the minimum of 1.
    const QSize size = picture.size();
    if (picture.isNull())
        resize(fontMetrics().horizontalAdvance(kNoPictureText) + 4 * kMargin, kHeightWithoutPicture);
    else
        resize(size.scaled(size.boundedTo(kLargestAtOpening), Qt::KeepAspectRatio).expandedTo({1, 1}));
}

void CImageDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.Draw(painter, rect()))
        return;
    painter.fillRect(rect(), palette().base());
    namedIcon("image-missing").paint(&painter, (width() - kIconSize) / 2, kMargin, kIconSize, kIconSize);
    painter.drawText(rect().adjusted(0, kMargin + kIconSize, 0, 0), Qt::AlignCenter, kNoPictureText);
}

CImageDlg* ShowImageDlg(const CPicture& picture, const QString& caption, QWidget* parent)
{
    auto* viewer = new CImageDlg(picture, caption);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setAttribute(Qt::WA_QuitOnClose, false);
    // The viewer has no parent to delete it, so one still open at exit goes here.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer, &QObject::deleteLater);

    // A modal dialog blocks all windows but those that stand over it. As its child the viewer would die with
    // it.
    const QWidget* modal = QApplication::activeModalWidget();
    if (const QWidget* below = modal ? modal : parent) {
        viewer->winId(); // makes the window
        viewer->windowHandle()->setTransientParent(below->window()->windowHandle());
    }
    viewer->show();
    return viewer;
}
