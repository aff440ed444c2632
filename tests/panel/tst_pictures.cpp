// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets.h"
#include "exception.h"
#include "main.h"
#include "pictures.h"
#include "pixels.h"
#include "trackbar.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <jpeglib.h>

using Pixels::isMercury;

namespace {

// Left edges of the thermometer pictures. The tube interior begins 37 pixels further in, so the
// first one starts at x = 99.
const int thermometerLefts[] = {62, 259, 456};
const int referenceLines[] = {110, 210, 310, 346, 390};

// Grey means that the channels differ by 6 at most: (120, 124, 118) passes, (120, 125, 118) does
// not. Exact equality would be too strict for pixels decoded from a JPEG.
bool isGrey(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)})
        <= 6;
}

QString resourcePath(const char16_t *path)
{
    return QString::fromUtf16(path);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller that
// indexes into the result has to check it first.
QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the entropy-coded scan of a JPEG starts: after the start-of-scan
// marker and its header.
qsizetype scanStart(const QByteArray &jpeg)
{
    const qsizetype marker = jpeg.indexOf("\xFF\xDA");
    // The two bytes after the marker hold the header's length, high byte first, and count
    // themselves. A length of 12 puts the scan 14 bytes after the start of the marker. Without a
    // marker the result is −1.
    return marker < 0 ? -1 : marker + 2 + (quint8(jpeg[marker + 2]) << 8 | quint8(jpeg[marker + 3]));
}

// The JPEG with its frame header's height and width replaced.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        return {};
    // After the two marker bytes come two of length and one of precision, so the height is at
    // offset 5 and the width at 7, high byte first. A width of 681 is written as 02 A9.
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width);
    return jpeg;
}

// The bitmap with a little-endian header field replaced.
QByteArray withField(QByteArray bitmap, int at, int bytes, quint32 value)
{
    // Lowest byte first: 681 in four bytes becomes A9 02 00 00. The array must already reach to at
    // + bytes, as nothing here makes it longer.
    for (int i = 0; i < bytes; ++i)
        bitmap[at + i] = char(value >> (8 * i));
    return bitmap;
}

} // namespace

// The data functions make their damaged pictures in memory from the good resources, so each row
// differs from a decodable file by one known change. The decoders are called directly for these,
// while Pictures::load() is used where its sharing or its handling of failures matters.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryPicture_data();
    void decodesEveryPicture();
    void jpegPixelsAreLibjpegsRgb_data();
    void jpegPixelsAreLibjpegsRgb();
    void closeBoxShowsTrueColourLevels();
    void backgroundRowsAreTheStrips();
    void corruptJpegThrows_data();
    void corruptJpegThrows();
    void largestPictureDecodes();
    void corruptBitmapThrows_data();
    void corruptBitmapThrows();
    void bitmapFieldsInRangeDecode_data();
    void bitmapFieldsInRangeDecode();
    void badPictureIsReportedOnce();
    void columnJoinsStubAtEveryPosition();
};

void TestPictures::decodesEveryPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background") << resourcePath(Assets::backgroundStrip) << QSize(1, 600);
    QTest::newRow("close box") << resourcePath(Assets::closeBox) << QSize(10, 10);
    QTest::newRow("thermometer") << resourcePath(Assets::thermometer) << QSize(89, 532);
    QTest::newRow("title") << resourcePath(Assets::titleBanner) << QSize(201, 27);
    QTest::newRow("plate") << resourcePath(Assets::buttonPlate) << QSize(110, 70);
    QTest::newRow("commentary") << resourcePath(Assets::commentaryButton) << QSize(94, 27);
    // The lit buttons are one row lower than the unlit ones, 26 against 27.
    QTest::newRow("commentary lit") << resourcePath(Assets::commentaryButtonLit) << QSize(94, 26);
    QTest::newRow("stop") << resourcePath(Assets::stopButton) << QSize(25, 27);
    QTest::newRow("stop lit") << resourcePath(Assets::stopButtonLit) << QSize(25, 26);
}

void TestPictures::decodesEveryPicture()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // The image stays alive through the second load below, so an equal address there means a
    // shared buffer and not memory that was freed and used again.
    const QImage image = Pictures::load(path);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The same picture is decoded once and shared.
    QCOMPARE(Pictures::load(path).constBits(), image.constBits());
}

// The close box is left out because it is a bitmap, which libjpeg cannot read.
void TestPictures::jpegPixelsAreLibjpegsRgb_data()
{
    QTest::addColumn<QString>("path");
    for (const char16_t *picture :
         {Assets::backgroundStrip, Assets::thermometer, Assets::titleBanner, Assets::buttonPlate,
          Assets::commentaryButton, Assets::commentaryButtonLit, Assets::stopButton, Assets::stopButtonLit}) {
        const QString path = resourcePath(picture);
        QTest::newRow(qPrintable(path)) << path;
    }
}

// Decoded straight into 32-bit words, every pixel is what libjpeg's plain
// RGB output gives for it.
void TestPictures::jpegPixelsAreLibjpegsRgb()
{
    QFETCH(QString, path);
    const QByteArray data = resource(path);
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    // The error manager has to be in place before the decompressor is created. The standard one
    // ends the process on a fatal error, which is acceptable here as the input is a good resource.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg reads from this memory without copying it, so data has to live until decompression
    // is finished.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header sets a default output colour space and starting the decompression fixes
    // it, so the choice belongs between the two calls.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    QImage rgb(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // The row pointer leads straight into the image: RGB888 stores red, green and blue bytes
        // in the order libjpeg writes them. Each read advances output_scanline, which ends the
        // loop.
        JSAMPROW row = rgb.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    const QImage decoded = Pictures::load(path);
    QCOMPARE(decoded.size(), rgb.size());
    // QImage::pixel() reports alpha 255 for both formats, so a difference is one of colour.
    // Counting them all shows how far the images part, where a stop at the first would not.
    int differing = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            differing += decoded.pixel(x, y) != rgb.pixel(x, y);
    }
    QCOMPARE(differing, 0);
}

void TestPictures::backgroundRowsAreTheStrips()
{
    TForm1 panel;
    // The strip is one pixel wide and as high as the panel, 600 rows, so panel row y is compared
    // with strip row y.
    const QImage strip = Pictures::load(resourcePath(Assets::backgroundStrip));
    const QImage image = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Columns that nothing covers below the title, left and right of all
    // the scale lines.
    for (const int x : {0, 1, 30, 47, 679}) {
        for (int y = 40; y < 600; ++y) {
            if (image.pixel(x, y) != strip.pixel(0, y))
                QFAIL(qPrintable(QStringLiteral("row %1 at x %2 is not the strip's").arg(y).arg(x)));
        }
    }
}

void TestPictures::closeBoxShowsTrueColourLevels()
{
    const QImage box = Pictures::load(resourcePath(Assets::closeBox));
    // The bitmap has five bits per channel, and its levels must spread over the full 0 to 255.
    // Level 14 of 31 becomes 115 and level 30 becomes 247, where a plain shift by three bits would
    // give 112 and 240.
    QCOMPARE(box.pixel(0, 0), qRgb(115, 115, 115));
    QCOMPARE(box.pixel(2, 4), qRgb(247, 247, 239));
    QCOMPARE(box.pixel(2, 2), qRgb(123, 123, 123));
}

void TestPictures::corruptJpegThrows_data()
{
    const QByteArray good = resource(resourcePath(Assets::thermometer));
    const qsizetype scan = scanStart(good);
    // An unreadable resource or a missing marker stops here, before the offsets below are used to
    // index into the data.
    QVERIFY(scan > 0 && scan < good.size() / 4);
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, not what it says");
    QTest::newRow("header only") << good.left(300);
    QByteArray scrambled = good;
    for (qsizetype i = 200; i < 220; ++i)
        scrambled[i] = char(0xFF);
    QTest::newRow("scrambled tables") << scrambled;
    // Cut short, libjpeg warns and fills the rest in grey.
    for (const int percent : {10, 30, 60, 90, 99})
        QTest::addRow("cut to %d %%", percent) << good.left(good.size() * percent / 100);
    // Only the two bytes of the end marker are missing, so all picture data is still there, and
    // the file must be refused all the same.
    QTest::newRow("cut before the end marker") << good.left(good.size() - 2);
    // Damage in the scan: libjpeg warns of the corrupt data it steps over.
    for (const int percent : {5, 40, 80}) {
        QByteArray flipped = good;
        // The percentage is taken of the scan and not of the file, so the damage falls on coded
        // pixels and leaves the headers and tables whole.
        const qsizetype at = scan + (good.size() - scan) * percent / 100;
        // XOR with a value other than zero changes every byte it touches, so each of the 32 bytes
        // is sure to differ.
        for (qsizetype i = at; i < at + 32; ++i)
            flipped[i] = char(flipped[i] ^ 0x5A);
        QTest::addRow("bits flipped at %d %% of the scan", percent) << flipped;
    }
    QByteArray stray = good;
    stray[scan + 100] = char(0xFF);
    // FF D5 is one of the restart markers, which may stand only at the intervals that a file
    // declares.
    stray[scan + 101] = char(0xD5);
    QTest::newRow("restart marker out of place") << stray;
    QTest::newRow("header claims 65000 × 65000") << withFrameSize(good, 65000, 65000);
    // One pixel more than the panel's 680 across, and in the next row one more than its 600 down.
    // The other dimension keeps its real value, so a single limit is tested at a time.
    QTest::newRow("header claims 681 pixels across") << withFrameSize(good, 681, 532);
    QTest::newRow("header claims 601 rows") << withFrameSize(good, 89, 601);
    QTest::newRow("header claims no rows") << withFrameSize(good, 89, 0);
}

void TestPictures::corruptJpegThrows()
{
    QFETCH(QByteArray, data);
    // Caught by hand instead of with QVERIFY_THROWS_EXCEPTION, so that the message can be checked
    // and a picture decoded by mistake is reported with its size. QFAIL returns from the function
    // and does not reach the handler.
    try {
        const QImage image = Pictures::decodeJpeg(data);
        QFAIL(qPrintable(QStringLiteral("decoded without a word, %1 × %2").arg(image.width()).arg(image.height())));
    } catch (const Exception &failure) {
        QVERIFY(!failure.message().isEmpty());
    }
}

void TestPictures::largestPictureDecodes()
{
    // A picture as large as the panel is no failure; the background's place
    // is the whole panel.
    QImage big(680, 600, QImage::Format_RGB888);
    // The counterpart to the headers claiming 681 pixels and 601 rows: the limits themselves are
    // still allowed. Only the size is compared, as JPEG may shift the colour slightly.
    big.fill(QColor(12, 34, 56));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(big.save(&buffer, "JPEG", 95));
    QCOMPARE(Pictures::decodeJpeg(jpeg).size(), QSize(680, 600));
}

void TestPictures::corruptBitmapThrows_data()
{
    // The good file has 266 bytes: 14 of file header, 40 of picture header, 12 of colour masks,
    // then 10 rows of 20 bytes. The values below sit around these numbers, such as 265 and 267 for
    // the file size and 65 and 67 for the pixel offset.
    const QByteArray good = resource(resourcePath(Assets::closeBox));
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated pixels") << good.left(good.size() - 10);
    // 60 bytes end inside the colour masks, which take up bytes 54 to 65.
    QTest::newRow("header only") << good.left(60);
    QByteArray notBitmap = good;
    notBitmap[1] = 'A';
    QTest::newRow("not BM") << notBitmap;
    // Each header field at values out of its range, at the extremes of its width.
    const struct {
        const char *field;
        int at;
        int bytes;
        // Fields are read as signed where the format says so: a height of 0xFFFFFFF5 is −11, a
        // top-down picture with one row more than the file holds, and 0x80000000 has no positive
        // counterpart in 32 bits.
        std::initializer_list<quint32> values;
    } fields[] = {
        {"file size", 2, 4, {0, 265, 267, 0x7FFFFFFF, 0xFFFFFFFF}},
        {"pixel offset", 10, 4, {0, 65, 67, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF}},
        {"header size", 14, 4, {0, 12, 124, 0xFFFFFFFF}},
        {"width", 18, 4, {0, 681, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF}},
        {"height", 22, 4, {0, 11, 601, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF5}},
        {"planes", 26, 2, {0, 2, 0xFFFF}},
        {"bit count", 28, 2, {0, 15, 24, 0xFFFF}},
        {"compression", 30, 4, {0, 1, 0xFFFFFFFF}},
        {"image size", 34, 4, {199, 201, 0x7FFFFFFF, 0xFFFFFFFF}},
        {"colours used", 46, 4, {1, 0xFFFFFFFF}},
        {"red mask", 54, 4, {0, 0xF800, 0xFFFFFFFF}},
        {"green mask", 58, 4, {0, 0x07E0, 0xFFFFFFFF}},
        {"blue mask", 62, 4, {0, 0x001E, 0xFFFFFFFF}},
    };
    for (const auto &field : fields) {
        // One field changes per row and the rest stay good, so a failure points to the check for
        // that field. The row is named after both, as in "width 681".
        for (const quint32 value : field.values)
            QTest::addRow("%s %u", field.field, value) << withField(good, field.at, field.bytes, value);
    }
}

void TestPictures::corruptBitmapThrows()
{
    QFETCH(QByteArray, data);
    QVERIFY_THROWS_EXCEPTION(Exception, Pictures::decodeBmp555(data));
}

void TestPictures::bitmapFieldsInRangeDecode_data()
{
    const QByteArray good = resource(resourcePath(Assets::closeBox));
    const QImage stored = Pictures::decodeBmp555(good);
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QImage>("expected");
    // Zero is allowed as the image size and must not alter the result, whereas 199 and 201 are
    // refused above.
    QTest::newRow("image size left to the reader") << withField(good, 34, 4, 0) << stored;
    QTest::newRow("any resolution") << withField(withField(good, 38, 4, 0xFFFFFFFF), 42, 4, 0) << stored;
    // Read top-down, the same rows come out in the opposite order.
    QTest::newRow("top-down") << withField(good, 22, 4, quint32(-10)) << stored.mirrored(false, true);
    // Rows are stored from the bottom up in the good file, so the first stored row is the
    // picture's last. Read as a single top-down row, it must equal row 9 of the normal result.
    QTest::newRow("one row, top-down") << withField(good, 22, 4, quint32(-1)) << stored.copy(0, 9, 10, 1);
}

void TestPictures::bitmapFieldsInRangeDecode()
{
    QFETCH(QByteArray, data);
    QFETCH(QImage, expected);
    QCOMPARE(Pictures::decodeBmp555(data), expected);
}

// The first load throws, and later ones of the same path return a null image without throwing. A
// path in a new temporary folder makes sure that no earlier test has loaded it.
void TestPictures::badPictureIsReportedOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(resource(resourcePath(Assets::thermometer)).left(100));
    // Closing writes the buffered bytes to disk, so that the load finds them.
    file.close();
    QVERIFY_THROWS_EXCEPTION(Exception, Pictures::load(path));
    QVERIFY(Pictures::load(path).isNull());
}

void TestPictures::columnJoinsStubAtEveryPosition()
{
    TForm1 panel;
    auto *slider = panel.element<TrackBar>("TrackBar1");
    for (int position = 0; position <= 150; ++position) {
        slider->setValue(position);
        const QImage image = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The first row of mercury: 100 at position 0, 310 at freezing and 400 at position 150.
        const int top = 2 * position + 100;
        for (int left : thermometerLefts) {
            // Goes on below row 478, where the moving column ends, so that the joint with the stub
            // in the thermometer picture is covered.
            for (int y = 54; y < 502; ++y) {
                // The white reference lines are drawn over the tube, so on their rows neither
                // mercury nor grey can be expected.
                const bool line = std::find(std::begin(referenceLines), std::end(referenceLines), y)
                    != std::end(referenceLines);
                for (int x = left + 37; x <= left + 48; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    const QString where = QStringLiteral("position %1 at %2, %3").arg(position).arg(x).arg(y);
                    if (line && x >= 48)
                        continue;
                    // Mercury from the column top through the stub into the ball without a
                    // gap or a step; the empty tube above it.
                    if (y >= top)
                        QVERIFY2(isMercury(pixel), qPrintable(where));
                    else
                        QVERIFY2(isGrey(pixel), qPrintable(where));
                }
                // Nothing red outside the tube: the frame stays grey beside the column.
                if (!line) {
                    // Offsets 36 and 49 are the direct neighbours of the 12 interior pixels, 37 to
                    // 48, so a column one pixel too wide or off to one side shows here.
                    QVERIFY(isGrey(image.pixel(left + 36, y)));
                    QVERIFY(isGrey(image.pixel(left + 49, y)));
                }
            }
        }
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
