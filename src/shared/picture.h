#pragma once

#include <QImage>

#include <memory>

class QPainter;

/// A picture to be shown, upright. It keeps the file's bytes and decodes them only as large as it is drawn,
/// once. Copies are cheap and share all of that; loading into one, or releasing it, leaves the others alone.
/// Draw on the GUI thread only.
class CPicture {
public:
    /// Also reads the scrambled form, and tells the user why a file could not be loaded.
    bool LoadFromFile(const QString& path);
    /// A plain picture file, without messages.
    bool LoadImageFile(const QString& path);
    /// The bytes of a plain picture file, without messages.
    bool LoadFromMemory(const QByteArray& bytes);
    void Release() { *this = {}; }

    bool isNull() const { return !m_pixels; }
    /// The true size in pixels; 0 by 0 without a picture.
    QSize size() const { return m_size; }
    /// The picture as a plain file, fit for storing.
    const QByteArray& bytes() const { return m_bytes; }

    /// Stretched over the rectangle. False without a picture.
    bool Draw(QPainter& painter, const QRect& rect) const;
    /// Narrows `rect` to `fitted(rect)` and draws there.
    bool DrawFitted(QPainter& painter, QRect& rect) const;
    /// The middle part of the rectangle that has the picture's proportions; empty without a picture.
    QRect fitted(const QRect& rect) const;

    /// A copy for showing at another size: what is decoded for it goes when it does.
    CPicture detached() const;

private:
    struct Pixels {
        QImage decoded; ///< the largest so far
        QImage drawn;   ///< `decoded` at the size last drawn
    };

    const QImage& imageFor(QSize size) const;

    QByteArray m_bytes;
    QSize m_size{0, 0};
    std::shared_ptr<Pixels> m_pixels;
};
