/*
 * Measures a report full of photographs: the time to fill and write it, the size of the RTF and
 * the peak memory. The pictures are generated once, kept as JPEG files and read back on later
 * runs. Decoding the same JPEGs once each is the reference for time and memory, and their total
 * size is the one for the RTF. Both sides run through the same timing helper, which restarts the
 * peak before each.
 */
#include "bench.h"

#include "db/session.h"
#include "reports/engine/report_context.h"
#include "reports/engine/rtf_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

constexpr QSize kPhotoSize(4000, 3000); // 12 megapixels, as a camera stores them
constexpr int kCameraQuality = 92;
constexpr int kPhotosInRow = 3;
constexpr int kCellWidthTwips = kDefaultPictureWidthTwips / kPhotosInRow;
constexpr double kRtfLimitMb = 25;
constexpr double kResidentLimitMb = 300;
constexpr double kMegabyte = 1 << 20;

/// Something like a photograph of a car: smooth light, a few shapes, texture and sensor noise, so that it
/// compresses as a real one does.
QImage syntheticPhoto(quint32 seed)
{
    QRandomGenerator random(seed);
    const auto noise = [&](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = random.generate() | 0xFF000000;
        }
        return image;
    };
    QImage photo(kPhotoSize, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient light(0, 0, 0, kPhotoSize.height());
    light.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 60, 230));
    light.setColorAt(0.55, QColor(200, 200, 195));
    light.setColorAt(1, QColor::fromHsv(int(random.bounded(360)), 80, 90));
    painter.fillRect(photo.rect(), light);
    painter.setOpacity(0.25); // blotches of several sizes over the light
    painter.drawImage(photo.rect(),
                      noise({16, 12}).scaled(kPhotoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.setOpacity(0.2);
    painter.drawImage(
        photo.rect(),
        noise({1333, 1000}).scaled(kPhotoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.setOpacity(1);
    painter.setPen(QPen(Qt::black, 12));
    for (int i = 0; i < 6; ++i) {
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 200, int(random.bounded(80, 255))));
        const QRect body(int(random.bounded(3000)), int(random.bounded(2200)), int(random.bounded(400, 1800)),
                         int(random.bounded(200, 900)));
        painter.drawRoundedRect(body, 120, 120);
        painter.drawEllipse(body.bottomLeft() + QPoint(body.width() / 6, 0), 150, 150);
    }
    // The painter must let go of the image before its scan lines are written directly.
    painter.end();
    for (int y = 0; y < photo.height(); ++y) { // the sensor's grain
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // One draw serves the three channels, four bits each. A channel shifts by -8 to 7, and
            // the clamp keeps 250 + 7 at 255 where it would wrap into another channel.
            const quint32 grain = random.generate();
            const auto grained = [&](int value, int shift) {
                return std::clamp(value + int(grain >> shift & 15) - 8, 0, 255);
            };
            const QRgb pixel = line[x];
            line[x] = qRgb(grained(qRed(pixel), 0), grained(qGreen(pixel), 4), grained(qBlue(pixel), 8));
        }
    }
    return photo;
}

} // namespace

static QString photoFolder()
{
    // Depends on LoginDbPath, which run() in main.cpp sets before it starts a benchmark.
    return QFileInfo(LoginDbPath).absolutePath() + "/photos-3";
}
static QString photoPath(int index)
{
    // Index 0 becomes 01.jpg.
    return QString("%1/%2.jpg").arg(photoFolder()).arg(index + 1, 2, 10, QChar('0'));
}

/// The photographs, made once and kept beside the large database. Every third was taken upright and carries
/// the orientation tag "turn a quarter clockwise".
QList<QByteArray> cameraPhotographs()
{
    const QByteArray uprightTag = QByteArray::fromHex("ffe1 0022 457869660000 4d4d002a00000008"
                                                      "0001 0112 0003 00000001 00060000 00000000");
    QDir().mkpath(photoFolder());
    QList<QByteArray> photos;
    for (int i = 0; i < kPhotoCount; ++i) {
        QFile file(photoPath(i));
        // A file that opens is used as it is, so a change to syntheticPhoto() or the quality has
        // no effect until the kept files are removed.
        if (!file.open(QIODevice::ReadOnly)) {
            QBuffer jpeg;
            QImageWriter writer(&jpeg, "jpeg");
            writer.setQuality(kCameraQuality);
            require(writer.write(syntheticPhoto(quint32(i))), "a photograph written");
            QByteArray bytes = jpeg.data();
            // Indexes 2, 5, 8 and so on. Offset 2 is just past the two-byte start-of-image marker
            // that opens every JPEG.
            if (i % 3 == 2)
                bytes.insert(2, uprightTag);
            require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
                    "a photograph kept");
            photos += bytes;
        } else {
            photos += file.readAll();
        }
    }
    return photos;
}

namespace {

/// What one measurement has to do, and the largest resident size while it did it.
template <class Work>
std::pair<double, double> timedWithPeak(Work work)
{
    restartPeak();
    // The work runs four times, one of them a warm-up, and the peak spans them all. What the
    // caller already holds, such as the photographs' bytes, is in it too.
    const double milliseconds = bestTime(work, 3);
    return {milliseconds, peakResidentMb()};
}

const Benchmark reportPhotos("report-photos", [] {
    const QList<QByteArray> photos = cameraPhotographs();
    qint64 jpegBytes = 0;
    for (const QByteArray& photo : photos)
        jpegBytes += photo.size();

    // An act whose photographs are not stored yet, and a photo table of three cells a row.
    const CTransactionGuard guard(fb::Access::Read);
    ReportContext act(ReportType::Act);
    for (int i = 0; i < kPhotoCount; ++i)
        act.AktItem.record.photos.append({}).Photo = photos[i];
    QByteArray row = "\\trowd";
    // RTF gives a cell by its right edge, not its width, so the edges are one, two and three cell
    // widths.
    for (int cell = 1; cell <= kPhotosInRow; ++cell)
        row += "\\cellx" + QByteArray::number(cell * kCellWidthTwips);
    // The three cells are written out here, so kPhotosInRow has to stay 3 to match the edges
    // above.
    row += "\\pard\\intbl [680]\\cell [681]\\cell [682]\\cell\\row ";
    const QByteArray report = "{\\rtf1\\ansi\\ansicpg1251 " + row + "\\pard\\par}";

    qint64 rtfBytes = 0;
    const QString output = photoFolder() + "/report.rtf";
    const auto [ours, oursPeak] = timedWithPeak([&] {
        // Each run fills a fresh copy; the template itself must keep its fields for the next one.
        QByteArray text = report;
        require(ReportTemplate(act).fill(text), "a filled report");
        QSaveFile file(output);
        // QSaveFile writes to a temporary file and puts it in place only on commit, so the commit
        // belongs to the timed work.
        require(file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit(),
                "the report written");
        require(text.count("\\pict") == kPhotoCount, "every photograph in the report");
        rtfBytes = text.size();
    });
    const auto [reference, referencePeak] = timedWithPeak([&] {
        // QImage::fromData() does not apply the orientation tag, so the upright photographs also
        // come out 4000 by 3000.
        for (const QByteArray& photo : photos)
            require(QImage::fromData(photo, "JPEG").size() == kPhotoSize, "a photograph decoded");
    });
    // Only the time is judged against its reference. The size and the memory have a factor of 0,
    // so they must stay under 25 MB and 300 MB whatever the reference is.
    return QList<Measurement>{
        {"report-photos", ours, reference, 1.5},
        {"report-photos-rtf", rtfBytes / kMegabyte, jpegBytes / kMegabyte, 0, kRtfLimitMb, "MB"},
        {"report-photos-resident", oursPeak, referencePeak, 0, kResidentLimitMb, "MB"},
    };
});

} // namespace
