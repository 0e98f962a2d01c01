/*
 * Tests pictures from their bytes to the windows that show them: decoding, refusal with a message,
 * scrambled files, reuse of decoded pixels, fitting, the viewer and the open dialog. Most sample
 * pictures are red on the left and white or blue elsewhere, so a single pixel tells which way up a
 * picture stands or whether it was read again. Dialog tests pass one function that runs the dialog
 * and another that works it while it is open.
 */
#include "common/images.h"
#include "shared/image_dialog.h"
#include "shared/picture_open_dialog.h"
#include "shared/picture_view.h"
#include "shared/skin.h"

#include "support/paths.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QBuffer>
#include <QHeaderView>
#include <QImageWriter>
#include <QListView>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <QWindow>
#include <QtEndian>

namespace {

constexpr auto kUnsupported = "Данный формат изображения не поддерживается.\nВозможно, файл был поврежден.";
constexpr auto kNoMemory = "Не хватает памяти для загрузки изображения.";

/// Its left half is `left`, its right half white.
QByteArray encoded(QSize size, const char* format = "jpeg", QColor left = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so the image is finished before it
    // is written.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), left);
    QBuffer file;
    QImageWriter(&file, format).write(image);
    return file.data();
}

// Calls without a name share picture.jpg, so a path from one of them should be used before the
// next such call writes there.
QString fileWith(const QByteArray& content, const QString& name = "picture.jpg")
{
    return writeScratchFile(name, content);
}

CPicture pictureOf(const QByteArray& bytes)
{
    CPicture picture;
    EXPECT_TRUE(picture.LoadFromMemory(bytes));
    return picture;
}

QImage drawn(const CPicture& picture, QSize size)
{
    // The canvas is not filled first, so give a size in the picture's own proportions, or the
    // pixels beside the picture mean nothing.
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    EXPECT_TRUE(picture.Draw(painter, canvas.rect()));
    return canvas;
}

bool isRed(QColor color)
{
    // A margin, not equality, because JPEG compression shifts colours slightly.
    return color.red() > 200 && color.green() < 50 && color.blue() < 50;
}

// Finds a viewer even when it is hidden, as long as the widget exists. Callers that care must ask
// isVisible too.
CImageDlg* openViewer()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<CImageDlg*>(window))
            return viewer;
    }
    return nullptr;
}

} // namespace

TEST(Picture, StandsUprightByItsOrientationTag)
{
    // An Exif segment with the one tag "turn a quarter clockwise", which brings the left half to the top.
    const auto exif = QByteArray::fromHex(
        "ffe1 0022 457869660000 4d4d002a00000008 0001 0112 0003 00000001 00060000 00000000");
    // Position 2 is just behind the two-byte marker that starts a JPEG, where such segments
    // belong.
    const QByteArray bytes = encoded({1600, 800}).insert(2, exif);

    // The limit applies to the turned picture: 1600 by 800 becomes 800 by 1600 and fits 100 by 100
    // as 50 by 100. A larger limit does not enlarge it.
    EXPECT_EQ(decodeImage(bytes, {100, 100}).size(), QSize(50, 100));
    EXPECT_EQ(decodeImage(bytes, {5000, 5000}).size(), QSize(800, 1600));
    const CPicture picture = pictureOf(bytes);
    EXPECT_EQ(picture.size(), QSize(800, 1600));
    const QImage image = drawn(picture, {400, 800});
    EXPECT_TRUE(isRed(image.pixelColor(390, 10)));
    EXPECT_FALSE(isRed(image.pixelColor(10, 790)));
}

TEST(Picture, BadFilesGiveTheirMessage)
{
    const QByteArray photo = encoded({800, 600});
    QByteArray bomb = photo;
    const qsizetype frameHeader = bomb.indexOf("\xFF\xC0");
    // Height and width are two 16-bit numbers that start five bytes after the frame marker. At
    // 60,000 each the small file claims 3.6 billion pixels, which must be refused for want of
    // memory and not as damage.
    qToBigEndian<quint32>(60000U << 16 | 60000U, bomb.data() + frameHeader + 5);
    // A thumbnail's end marker is not the photograph's.
    const QByteArray withThumbnail = QByteArray(photo).insert(2, QByteArray::fromHex("ffe1 0006 ffd8 ffd9"));

    const std::pair<QByteArray, const char*> cases[] = {
        {"not a picture", kUnsupported},
        {withThumbnail.chopped(photo.size() / 3), kUnsupported},
        {encoded({800, 600}, "png").chopped(500), kUnsupported},
        // Qt would fill in what is missing of these.
        {encoded({300, 200}, "bmp").chopped(1), kUnsupported},
        {encoded({300, 200}, "bmp").left(60), kUnsupported},
        {encoded({300, 200}, "bmp").left(20), kUnsupported},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>", kUnsupported},
        {bomb, kNoMemory},
    };
    ExpectedMessages messages;
    CPicture picture;
    for (const auto& [content, message] : cases) {
        // Good files are loaded first, so that isNull below proves the failed load cleared a
        // picture that was there. They also show that bytes after a photograph's end do no harm.
        ASSERT_TRUE(picture.LoadFromFile(fileWith(withThumbnail + "a camera's trailer")));
        ASSERT_TRUE(picture.LoadFromFile(fileWith(encoded({300, 200}, "bmp"))));
        messages.expect(message);
        EXPECT_FALSE(picture.LoadFromFile(fileWith(content)));
        EXPECT_TRUE(picture.isNull());
        messages.verify();
    }
    // No message is expected of these two calls; they just return false.
    EXPECT_FALSE(picture.LoadFromMemory(bomb));
    EXPECT_FALSE(picture.LoadImageFile(fileWith("not a picture")));

    const QString huge = fileWith(photo);
    // The file still begins as a valid photograph, but 3 GiB is more than a signed 32-bit size can
    // hold. It is removed right after the check.
    ASSERT_TRUE(QFile::resize(huge, qint64(3) << 30));
    messages.expect(kNoMemory);
    EXPECT_FALSE(picture.LoadFromFile(huge));
    QFile::remove(huge);

    messages.expect("");
    EXPECT_FALSE(picture.LoadFromFile(scratchPath("missing.jpg")));
    EXPECT_EQ(messages.last().icon, MessageIcon::Error);
}

TEST(Picture, ScrambledFileNeedsTheInstallationsKey)
{
    const QByteArray marker = "\x13\xFF\x13";
    const QByteArray plain = encoded({40, 30});
    QByteArray scrambled = plain;
    // XOR with the same value undoes itself, so a key of 90 in the settings file turns these bytes
    // back into the plain picture.
    for (char& byte : scrambled)
        byte ^= 90;
    const QString path = fileWith(marker + scrambled);
    // Runs however the test ends, so later tests do not see the variable.
    const auto restore = qScopeGuard([] { qunsetenv("TAVO_INSTALLATION"); });
    ExpectedMessages messages;
    CPicture picture;

    qputenv("TAVO_INSTALLATION", fileWith("PictureKey=\n", "keyless.ini").toUtf8());
    // With an empty key the scrambled file is reported like any unreadable picture.
    messages.expect(kUnsupported);
    EXPECT_FALSE(picture.LoadFromFile(path));

    qputenv("TAVO_INSTALLATION", fileWith("PictureKey=90\n", "keyed.ini").toUtf8());
    EXPECT_TRUE(picture.LoadFromFile(path));
    // The picture keeps the unscrambled bytes. LoadImageFile, by contrast, refuses the same file
    // even with the key set, and a marker with nothing behind it is no picture either.
    EXPECT_EQ(picture.bytes(), plain);
    EXPECT_FALSE(picture.LoadImageFile(path));
    EXPECT_FALSE(picture.LoadFromFile(fileWith(marker)));
}

TEST(Picture, DecodesAgainOnlyToBeDrawnLarger)
{
    // The picture is lent the bytes, so changing them behind its back shows when it reads them.
    QByteArray bytes = encoded({2000, 1000}, "bmp");
    // fromRawData does not copy, so bytes must outlive the picture and keep its buffer.
    const CPicture picture = pictureOf(QByteArray::fromRawData(bytes.data(), bytes.size()));
    drawn(picture, {600, 300});
    // Both bitmaps are uncompressed and of one size, so the blue one overwrites the red exactly in
    // place. From here on, red means kept pixels and blue a new decoding.
    std::ranges::copy(encoded({2000, 1000}, "bmp", Qt::blue), bytes.data());

    EXPECT_TRUE(isRed(drawn(CPicture(picture), {600, 300}).pixelColor(0, 0)));
    EXPECT_TRUE(isRed(drawn(picture, {100, 50}).pixelColor(0, 0)));
    // Drawing at 1500 by 750 needs more pixels than the 600 by 300 kept so far, so the bytes are
    // read again. That happens in the detached picture, and the original still draws red.
    EXPECT_FALSE(isRed(drawn(picture.detached(), {1500, 750}).pixelColor(0, 0)));
    EXPECT_TRUE(isRed(drawn(picture, {600, 300}).pixelColor(0, 0)))
        << "a viewer's pixels stay with the viewer";
}

TEST(Picture, FitsIntoARectangle)
{
    // 200 by 100 shrinks to 100 by 50, and the 50 left over are halved into a top offset of 25.
    // Below, the side offset of 25 is added to the rectangle's own x of 10, giving 35.
    EXPECT_EQ(pictureOf(encoded({200, 100})).fitted({0, 0, 100, 100}), QRect(0, 25, 100, 50));
    EXPECT_EQ(pictureOf(encoded({100, 200})).fitted({10, 20, 100, 100}), QRect(35, 20, 50, 100));

    PictureView view(PictureView::Scaling::Shrink);
    view.resize(100, 100);
    view.setPicture(pictureOf(encoded({40, 20})));
    // Shrink never enlarges: 40 by 20 keeps its size and is centred at (100 − 40) / 2 = 30 and
    // (100 − 20) / 2 = 40.
    EXPECT_EQ(view.pictureRect(), QRect(30, 40, 40, 20));
}

TEST(PictureViewer, OpensAtThePicturesSizeUpToALimit)
{
    // The longer side is limited to 650: 400 by 2000 is scaled by 0.325 to 130 by 650, while 100
    // by 80 stays as it is.
    const std::pair<QSize, QSize> cases[] = {
        {{1300, 650}, {650, 325}}, {{400, 2000}, {130, 650}}, {{100, 80}, {100, 80}}};
    for (const auto& [picture, window] : cases)
        EXPECT_EQ(CImageDlg(pictureOf(encoded(picture)), {}).size(), window);

    applySkin();
    CImageDlg empty({}, {});
    present(empty);
    screenshot(empty, "picture_viewer_empty");
}

TEST(PictureViewer, OpensFromAFigureOnlyWhenThereIsOne)
{
    CFigureView view;
    present(view);
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_FALSE(openViewer());

    view.setPicture(pictureOf(encoded({400, 30})));
    QTest::mouseClick(&view, Qt::LeftButton, {}, {1, 1});
    ASSERT_TRUE(openViewer());
    EXPECT_EQ(openViewer()->windowTitle(), "Просмотр изображения");
    openViewer()->close();
    // A closed window is still listed until it is deleted, so after settling the last check shows
    // that the viewer is gone and not merely hidden.
    settle();
    EXPECT_FALSE(openViewer());
}

TEST(PictureOpenDialog, PreviewsAndItsViewerIsUsableAndOutlivesIt)
{
    applySkin();
    QDir(scratchPath({})).mkdir("photos");
    const QString path = fileWith(encoded({400, 300}), "photos/IMG_0001.JPG");
    fileWith("text", "photos/notes.txt");
    std::optional<QString> chosen;
    inModalWindow(
        [&] {
            CPictureOpenDlg dialog;
            dialog.setDirectory(scratchPath("photos"));
            chosen = dialog.DoModal();
        },
        [](QWidget& dialog) {
            auto& files = control<QListView>(dialog, "listView");
            // The folder is read in the background, so the list fills some time after the dialog
            // opens. One row means that notes.txt was filtered out.
            ASSERT_TRUE(QTest::qWaitFor([&] { return files.model()->rowCount(files.rootIndex()) == 1; }));
            files.setCurrentIndex(files.model()->index(0, 0, files.rootIndex()));
            screenshot(dialog, "picture_open_dialog");

            QTest::mouseClick(&control(dialog, "preview"), Qt::LeftButton);
            ASSERT_TRUE(openViewer());
            // Sent through the window system, which withholds input from a window that is blocked.
            QTest::keyClick(openViewer()->windowHandle(), Qt::Key_Escape);
            // Either outcome will do at this point: the viewer already deleted, or still there but
            // hidden.
            EXPECT_FALSE(openViewer() && openViewer()->isVisible());
            settle();

            // This second viewer is left open while the dialog is accepted, so that the checks
            // after the dialog can find it still visible.
            QTest::mouseClick(&control(dialog, "preview"), Qt::LeftButton);
            type(dialog, "fileNameEdit", "IMG_0001.JPG\n");
        });
    EXPECT_EQ(chosen, path);

    ASSERT_TRUE(openViewer() && openViewer()->isVisible());
    EXPECT_TRUE(isRed(openViewer()->grab().toImage().pixelColor(5, 5)));
    openViewer()->close();
    settle();
}

TEST(PictureOpenDialog, SpeaksRussianShowsWholeColumnsAndOffersEveryKindThatIsRead)
{
    applySkin();
    QDir(scratchPath({})).mkpath("album/Осень");
    // All six hold JPEG data whatever their names say, so the list depends on the extensions, in
    // either case of letters.
    for (const char* name : {"a.bmp", "b.gif", "c.jpg", "d.jpeg", "e.png", "f.JPEG"})
        fileWith(encoded({40, 30}), QString("album/") + name);
    fileWith("text", "album/notes.txt");
    // Any Latin letter in a title or in the checked column betrays text that was left
    // untranslated.
    const QRegularExpression latin("[A-Za-z]");
    std::optional<QString> chosen;
    inModalWindow(
        [&] {
            CPictureOpenDlg dialog;
            dialog.setDirectory(scratchPath("album"));
            chosen = dialog.DoModal();
        },
        [&](QWidget& dialog) {
            click(dialog, "detailModeButton");
            auto& files = control<QTreeView>(dialog, "treeView");
            // The folder and the six pictures; no text file.
            ASSERT_TRUE(QTest::qWaitFor([&] { return files.model()->rowCount(files.rootIndex()) == 7; }));
            settle();
            screenshot(dialog, "picture_open_dialog_details");
            const QAbstractItemModel& model = *files.model();
            for (int column = 0; column < model.columnCount(files.rootIndex()); ++column) {
                const QString title = model.headerData(column, Qt::Horizontal).toString();
                EXPECT_FALSE(title.contains(latin)) << title.toStdString();
                // Whole: as wide as its title.
                EXPECT_GE(files.header()->sectionSize(column), files.header()->sectionSizeHint(column))
                    << column;
            }
            for (int row = 0; row < 7; ++row) {
                const auto text = [&](int column) {
                    return model.index(row, column, files.rootIndex()).data().toString();
                };
                EXPECT_FALSE(text(3).contains(latin)) << text(3).toStdString();
                // Compares two conditions, so it fails both when the folder lacks its type name
                // and when a picture carries it.
                EXPECT_EQ(text(2) == "Папка", text(0) == "Осень") << text(2).toStdString();
                // Whole: each text with room beside it.
                for (int column = 1; column < 4; ++column)
                    EXPECT_GT(files.header()->sectionSize(column),
                              files.fontMetrics().horizontalAdvance(text(column)))
                        << text(column).toStdString();
            }
            type(dialog, "fileNameEdit", "e.png\n");
        });
    EXPECT_EQ(chosen, QDir::toNativeSeparators(scratchPath("album/e.png")));

    // The next one starts where the last picture was chosen.
    inModalWindow([&] { CPictureOpenDlg().DoModal(); },
                  [&](QWidget& dialog) {
                      EXPECT_EQ(static_cast<QFileDialog&>(dialog).directory().absolutePath(),
                                QDir(scratchPath("album")).absolutePath());
                      // Leaves without choosing, as the starting folder is all this second dialog
                      // is opened for.
                      static_cast<QDialog&>(dialog).reject();
                  });
}
