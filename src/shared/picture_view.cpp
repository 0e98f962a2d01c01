/*
 * Draws a picture in a widget under one of three scaling rules and opens the viewer on a click.
 * Painting, the pointer's shape and the click all ask pictureRect(), so the margins around a
 * fitted picture do not react.
 */
#include "shared/picture_view.h"

#include "shared/image_dialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

constexpr QSize kUsualSize(160, 120);

} // namespace

PictureView::PictureView(Scaling scaling, QWidget* parent) : QWidget(parent), m_scaling(scaling)
{
    // Without tracking, moves arrive only while a button is held, and the hand would not appear on
    // hovering.
    setMouseTracking(true);
}

void PictureView::setPicture(const CPicture& picture)
{
    m_picture = picture;
    // The hand may belong to the old picture's area; the next move sets the shape anew.
    unsetCursor();
    update();
}

QRect PictureView::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    if (m_scaling == Scaling::Stretch)
        return rect();
    // For Shrink, a 300x200 widget and a 100x400 picture leave a room of 100x200, centred in the
    // widget.
    const QSize room = m_scaling == Scaling::Shrink ? size().boundedTo(m_picture.size()) : size();
    return m_picture.fitted(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, room, rect()));
}

void PictureView::setPlaceholderText(const QString& text)
{
    m_placeholder = text;
    update();
}

QSize PictureView::sizeHint() const
{
    return kUsualSize;
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull() && !m_placeholder.isEmpty()) {
        painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, outside
        // the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_placeholder);
        return;
    }
    m_picture.Draw(painter, pictureRect());
}

void PictureView::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(pictureRect().contains(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    // The second press of a double click comes here too, and would open a second viewer.
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton &&
        pictureRect().contains(event->pos()))
        ShowImageDlg(m_picture, {}, this);
}

CFigureView::CFigureView(QWidget* parent) : PictureView(Scaling::Stretch, parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}
