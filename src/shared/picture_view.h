#pragma once

#include "shared/picture.h"

#include <QWidget>

/// Shows a picture; a click on it opens the viewer.
class PictureView : public QWidget {
    Q_OBJECT

public:
    enum class Scaling {
        Stretch, ///< over the whole widget
        Fit,     ///< as large as its proportions allow
        Shrink,  ///< as `Fit`, but never above its own size
    };

    explicit PictureView(Scaling scaling, QWidget* parent = nullptr);

    const CPicture& picture() const { return m_picture; }
    void setPicture(const CPicture& picture);
    /// Where the picture is drawn; empty without one.
    QRect pictureRect() const;

    /// Without a picture, a frame with this text in grey marks where it will be; none by default.
    void setPlaceholderText(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Scaling m_scaling;
    CPicture m_picture;
    QString m_placeholder;
};

/// The scheme of a part group: stretched, and blank paper without one.
class CFigureView : public PictureView {
    Q_OBJECT

public:
    explicit CFigureView(QWidget* parent = nullptr);
};
