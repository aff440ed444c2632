// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the committed pictures: how they are stored, their sizes, and the
// colours the panel relies on when it lays its own drawing over them.

#include "assets.h"
#include "exception.h"
#include "pictures.h"
#include "pixels.h"

#include <QFile>
#include <QImage>
#include <QPoint>
#include <QScopeGuard>
#include <QSize>
#include <QTest>
#include <QtEndian>

#include <optional>

namespace {

// Reads the committed picture files from the source tree and compares them with what the panel
// needs. JPEG tests take two routes from the same bytes: storedForm walks the markers for facts
// that decoding hides, and picture decodes the file for sizes and colours. The bitmap and the icon
// file are read at fixed offsets instead, each after a length check. Most tests are driven by
// tables of rows, and a failed check returns from the test function at once, so checks that guard
// a later read have to stay ahead of it. Only the language test touches shared state, the language
// kept by Assets, and it sets Czech again when it ends.
const QColor offWhite(247, 247, 239);
const QColor lightGrey(206, 206, 206);
const QColor mercury(Pixels::mercury);

QString picturePath(const QString &name)
{
    // The directory is a string literal supplied by the build and joined to the path at compile
    // time, so the tests need the source tree present at run time.
    return QStringLiteral(TEPLOMERY_SOURCE_DIR "/assets/pictures/") + name;
}

// A file that cannot be opened gives an empty array, just as an empty file does. storedForm
// rejects both by its four-byte minimum, so jpegForm reports them with its own message.
QByteArray contents(const QString &name)
{
    QFile file(picturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How a JPEG is stored, from its markers up to the scan.
struct JpegForm {
    // Each default is a value that jpegForm rejects, so a property passes only when the header was
    // found to state it.
    bool jfif = false;
    bool progressive = true;
    int components = 0;
    bool fullResolution = false; // every component sampled 1x1
};

// Goes from segment to segment and returns at the start of scan, without looking at the compressed
// data. Gives nullopt when the start marker is missing, a segment runs past the end, or no
// baseline or progressive frame header came before the scan.
std::optional<JpegForm> storedForm(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (data.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    JpegForm form;
    bool frame = false;
    // Here at stands on the 0xFF of a marker. The four bytes required are the marker and its
    // length, both read before anything else is known about the segment.
    for (qsizetype at = 2; at + 4 <= data.size() && bytes[at] == 0xFF;) {
        const uchar marker = bytes[at + 1];
        // The stored length counts its own two bytes but not the marker, hence the - 2 wherever
        // the end of the segment is worked out from body.
        const qsizetype length = qFromBigEndian<quint16>(bytes + at + 2);
        const qsizetype body = at + 4;
        if (body + length - 2 > data.size())
            return std::nullopt;
        // Two length bytes and five of identifier make 7. The 5 given to QByteArray takes in the
        // literal's closing zero, which is part of the JFIF identifier.
        if (marker == 0xE0 && length >= 7)
            form.jfif = data.mid(body, 5) == QByteArray("JFIF", 5);
        // 0xC0 is a baseline frame and 0xC2 a progressive one. Length 8 covers the length field,
        // precision, height, width and the component count at body + 5. Another frame type leaves
        // frame false, and the scan then yields nullopt.
        if ((marker == 0xC0 || marker == 0xC2) && length >= 8) {
            frame = true;
            form.progressive = marker == 0xC2;
            form.components = bytes[body + 5];
            // Each component adds three bytes, so three components need a length of at least 17. A
            // shorter segment makes this false, which also keeps the loop below from reading past
            // it.
            form.fullResolution = length >= 8 + 3 * form.components;
            // The middle byte of each triple holds the horizontal and vertical sampling factors in
            // its two halves; 0x11 is 1x1. For the second component that is body + 10. The loop
            // stops at the first component with other factors.
            for (int i = 0; form.fullResolution && i < form.components; ++i)
                form.fullResolution = bytes[body + 6 + 3 * i + 1] == 0x11;
        }
        if (marker == 0xDA) // the scan: the header is over
            return frame ? std::optional(form) : std::nullopt;
        // Moves to at + 2 + length, so even a stored length of zero advances by two and the loop
        // ends.
        at = body + length - 2;
    }
    return std::nullopt;
}

// Decoded as the panel decodes it; null for a missing or broken file.
QImage picture(const QString &name)
{
    // The exception becomes a null image, so a test fails through its own check on size, rectangle
    // or null and can name the row it was running.
    try {
        return Pictures::decodeJpeg(contents(name));
    } catch (const Exception &) {
        return {};
    }
}

bool isNear(const QColor &actual, const QColor &expected, int tolerance)
{
    return Pixels::near(actual.rgb(), expected.rgb(), tolerance);
}

QString describe(const QColor &colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data fills the
// table for the one of the same name, which then runs once per row.
class TestArtwork : public QObject {
    Q_OBJECT

private slots:
    void jpegForm_data();
    void jpegForm();
    void closeBox();
    void colours_data();
    void colours();
    void tube();
    void thermometerRampLeadsPanel_data();
    void thermometerRampLeadsPanel();
    void buttonHighlight_data();
    void buttonHighlight();
    void windowsIconHoldsEveryIcon();
    void picturesInTheLanguage_data();
    void picturesInTheLanguage();
};

void TestArtwork::jpegForm_data()
{
    // The column types must match the QFETCH types in jpegForm. A plain literal streamed into a
    // row is stored as a QString, so the names need no conversion.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    // One pixel is wide enough because the scene stretches the background across the panel. The
    // other sizes equal those of the scene's elements, which show their pictures at natural size.
    QTest::newRow("background strip") << "background.jpg" << QSize(1, 600);
    QTest::newRow("thermometer") << "thermometer.jpg" << QSize(89, 532);
    QTest::newRow("title banner") << "title.jpg" << QSize(201, 27);
    QTest::newRow("button plate") << "plate.jpg" << QSize(110, 70);
    QTest::newRow("commentary") << "commentary.jpg" << QSize(94, 27);
    QTest::newRow("commentary lit, a row shorter") << "commentary-lit.jpg" << QSize(94, 26);
    QTest::newRow("stop") << "stop.jpg" << QSize(25, 27);
    QTest::newRow("stop lit, a row shorter") << "stop-lit.jpg" << QSize(25, 26);
}

void TestArtwork::jpegForm()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    const std::optional<JpegForm> form = storedForm(contents(name));
    // Has to come first: the lines below dereference the optional, and a failure here returns
    // before they do.
    QVERIFY2(form, "missing or not a JPEG");
    QVERIFY(form->jfif);
    QVERIFY(!form->progressive);
    QCOMPARE(form->components, 3);
    QVERIFY2(form->fullResolution, "chroma is subsampled");
    QCOMPARE(picture(name).size(), size);
}

void TestArtwork::closeBox()
{
    QFile file(picturePath("close.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bmp = file.readAll();
    // 14 bytes of file header, 40 of info header and three 4-byte colour masks make 66, the
    // furthest that the fixed offsets below reach.
    QVERIFY(bmp.size() >= 66);
    const auto *bytes = reinterpret_cast<const uchar *>(bmp.constData());
    // Both readers take an offset from the start of the file and assemble the value from bytes, so
    // neither alignment nor the machine's byte order matters. They hold a bare pointer into bmp,
    // which must stay alive and unmodified.
    const auto u16 = [bytes](int offset) { return qFromLittleEndian<quint16>(bytes + offset); };
    const auto u32 = [bytes](int offset) { return qFromLittleEndian<quint32>(bytes + offset); };

    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(u32(14), 40u);         // BITMAPINFOHEADER
    QCOMPARE(qint32(u32(18)), 10);  // width
    QCOMPARE(qint32(u32(22)), 10);  // height, positive: rows bottom-up
    QCOMPARE(u16(28), quint16(16)); // bits per pixel
    QCOMPARE(u32(30), 3u);          // BI_BITFIELDS
    // The red, green and blue masks, five bits each; the top bit of a pixel belongs to none of
    // them.
    QCOMPARE(u32(54), 0x7C00u);
    QCOMPARE(u32(58), 0x03E0u);
    QCOMPARE(u32(62), 0x001Fu);
    // The pixel data's place comes from the file header, so it need not follow the masks directly.
    const quint32 pixels = u32(10);
    constexpr int stride = 20; // ten 2-byte pixels, already a multiple of four
    QVERIFY(pixels + 10 * stride <= quint32(bmp.size()));

    // A stock reader must accept the bit-field layout too.
    QCOMPARE(QImage(picturePath("close.bmp")).size(), QSize(10, 10));

    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool frame = x == 0 || y == 0 || x == 9 || y == 9;
            // Two diagonals inside a margin of one pixel from the frame: row 2 has them at x = 2
            // and 7, row 4 at 4 and 5.
            const bool cross = x >= 2 && x <= 7 && (y == x || y == 9 - x);
            // 5-bit levels; the square's blue is one level below its red and green.
            const int level = frame ? 14 : cross ? 15 : 30;
            const int blue = frame ? 14 : cross ? 15 : 29;
            // Packed to suit the masks: the frame is 0x39CE, the cross 0x3DEF and the square
            // 0x7BDD.
            const quint16 expected = quint16(level << 10 | level << 5 | blue);
            // Rows are stored from the bottom up, so the top row, y = 0, begins 180 bytes into the
            // pixel data and y = 9 begins at 0.
            const quint16 stored = u16(int(pixels) + (9 - y) * stride + 2 * x);
            QVERIFY2(stored == expected,
                     qPrintable(QStringLiteral("pixel %1,%2 holds 0x%3").arg(x).arg(y).arg(stored, 4, 16)));
        }
    }
}

void TestArtwork::colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");

    // The ramp runs from red at the top to blue at the bottom. Samples along it catch a wrong
    // curve as well as wrong ends.
    const QString ramp = "background.jpg";
    QTest::newRow("ramp row 0, red") << ramp << QPoint(0, 0) << QColor(223, 1, 0) << 3;
    QTest::newRow("ramp row 100") << ramp << QPoint(0, 100) << QColor(196, 6, 32) << 3;
    QTest::newRow("ramp row 200") << ramp << QPoint(0, 200) << QColor(158, 12, 77) << 3;
    QTest::newRow("ramp row 300") << ramp << QPoint(0, 300) << QColor(112, 20, 129) << 3;
    QTest::newRow("ramp row 400") << ramp << QPoint(0, 400) << QColor(65, 29, 181) << 3;
    QTest::newRow("ramp row 500") << ramp << QPoint(0, 500) << QColor(26, 37, 227) << 3;
    QTest::newRow("ramp row 599, blue") << ramp << QPoint(0, 599) << QColor(1, 42, 255) << 3;

    const QString thermometer = "thermometer.jpg";
    QTest::newRow("tube cap") << thermometer << QPoint(42, 5) << lightGrey << 4;
    QTest::newRow("tube frame left") << thermometer << QPoint(32, 200) << lightGrey << 4;
    QTest::newRow("tube frame right") << thermometer << QPoint(53, 300) << lightGrey << 4;
    QTest::newRow("tube interior left, dark") << thermometer << QPoint(39, 100) << QColor(80, 80, 80) << 6;
    QTest::newRow("tube interior right, light") << thermometer << QPoint(46, 400) << QColor(124, 124, 124) << 6;
    QTest::newRow("bulb rim left") << thermometer << QPoint(6, 487) << lightGrey << 6;
    QTest::newRow("bulb rim bottom") << thermometer << QPoint(43, 522) << lightGrey << 6;
    QTest::newRow("ball highlight") << thermometer << QPoint(35, 478) << QColor(255, 135, 135) << 12;
    QTest::newRow("ball body") << thermometer << QPoint(43, 487) << QColor(229, 0, 0) << 12;

    QTest::newRow("title red, top left") << "title.jpg" << QPoint(1, 1) << QColor(223, 1, 0) << 5;
    QTest::newRow("title red, bottom right") << "title.jpg" << QPoint(199, 25) << QColor(218, 2, 7) << 5;

    QTest::newRow("plate corner, ramp blue") << "plate.jpg" << QPoint(0, 0) << QColor(1, 42, 255) << 6;
    QTest::newRow("plate far corner") << "plate.jpg" << QPoint(109, 69) << QColor(1, 42, 255) << 6;
    QTest::newRow("plate centre") << "plate.jpg" << QPoint(55, 35) << offWhite << 4;
}

void TestArtwork::colours()
{
    QFETCH(QString, name);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);

    const QImage image = picture(name);
    // Also catches a null image, whose empty rectangle contains no point, before pixelColor is
    // asked for one.
    QVERIFY(image.rect().contains(point));
    const QColor actual = image.pixelColor(point);
    QVERIFY2(isNear(actual, colour, tolerance), qPrintable(describe(actual)));
}

// The panel paints its mercury column, flat RGB(153,0,0), over x 37..48 down to
// row 436: the tube above must be plain shaded grey and the stub below must match
// the column, or the thread shows a seam.
void TestArtwork::tube()
{
    const QImage image = picture("thermometer.jpg");
    QVERIFY(!image.isNull());

    // Stops at row 422, and the stub is checked from 424, so the changeover row 423 is held to
    // neither rule.
    for (int y = 13; y <= 422; ++y) {
        for (int x = 38; x <= 47; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Compares neighbouring channels, so red and blue may differ by up to 8 together.
            QVERIFY2(qAbs(c.red() - c.green()) <= 4 && qAbs(c.green() - c.blue()) <= 4,
                     qPrintable(QStringLiteral("interior %1,%2 is %3").arg(x).arg(y).arg(describe(c))));
        }
        // Red alone can stand for brightness, since the loop above has just shown the row to be
        // grey. The shading gets lighter to the right, from about 80 to 124 in the colour samples.
        const int left = image.pixelColor(38, y).red();
        const int right = image.pixelColor(47, y).red();
        QVERIFY2(right - left >= 40,
                 qPrintable(QStringLiteral("row %1 not shaded: %2..%3").arg(y).arg(left).arg(right)));
    }

    // The stub shows below the column from row 437, so check a little past it too.
    for (int y = 424; y <= 445; ++y) {
        for (int x = 38; x <= 47; ++x) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(isNear(c, mercury, 6),
                     qPrintable(QStringLiteral("stub %1,%2 is %3").arg(x).arg(y).arg(describe(c))));
        }
    }
}

void TestArtwork::thermometerRampLeadsPanel_data()
{
    QTest::addColumn<QPoint>("point");

    // The points keep to the side margins, clear of the tube and bulb, where the ramp shows
    // through the picture's own background.
    QTest::newRow("top, left margin") << QPoint(4, 5);
    QTest::newRow("upper third, right margin") << QPoint(84, 150);
    QTest::newRow("middle, left margin") << QPoint(4, 300);
    QTest::newRow("above bulb, right margin") << QPoint(84, 420);
    QTest::newRow("bottom row, left margin") << QPoint(4, 531);
}

// Row y of the thermometer shows the ramp of panel row y + 53.
void TestArtwork::thermometerRampLeadsPanel()
{
    QFETCH(QPoint, point);

    const QImage thermometer = picture("thermometer.jpg");
    const QImage ramp = picture("background.jpg");
    QVERIFY(!thermometer.isNull() && !ramp.isNull());
    const QColor actual = thermometer.pixelColor(point);
    // The strip is one pixel wide, hence x = 0. The scene puts the thermometer at y = 42, so its
    // ramp runs 11 rows ahead of the panel behind it: picture row 5 lies on panel row 47 but has
    // the colour of row 58. The lowest sample, 531, reads row 584 of 600.
    const QColor expected = ramp.pixelColor(0, point.y() + 53);
    QVERIFY2(isNear(actual, expected, 3), qPrintable(describe(actual) + " against ramp " + describe(expected)));
}

void TestArtwork::buttonHighlight_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lit");

    QTest::newRow("commentary") << "commentary.jpg" << false;
    QTest::newRow("commentary lit") << "commentary-lit.jpg" << true;
    QTest::newRow("stop") << "stop.jpg" << false;
    QTest::newRow("stop lit") << "stop-lit.jpg" << true;
}

// Lighting turns the circle (and word or bar) orange-red; the loudspeaker stays black.
void TestArtwork::buttonHighlight()
{
    QFETCH(QString, name);
    QFETCH(bool, lit);

    const QImage image = picture(name);
    QVERIFY(!image.isNull());
    // Counted over the whole picture, so the test does not depend on where the circle, word or bar
    // lies. An unlit picture may not have a single such pixel.
    const int orange = Pixels::orangeRedPixels(image, image.rect());
    const int black = Pixels::count(image, image.rect(), [](QRgb p) { return Pixels::near(p, qRgb(0, 0, 0), 40); });
    if (lit)
        QVERIFY2(orange >= 40, qPrintable(QString::number(orange)));
    else
        QCOMPARE(orange, 0);
    QVERIFY2(black >= 20, qPrintable(QString::number(black)));
}

// The Windows program's icon file carries the committed PNG icons unchanged,
// so that it cannot fall behind when they are redrawn.
void TestArtwork::windowsIconHoldsEveryIcon()
{
    const QString icons = QStringLiteral(TEPLOMERY_SOURCE_DIR "/assets/desktop/icons/");
    QFile file(icons + QStringLiteral("teplomery.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // The 6-byte header must be there before the type and the count are read from it.
    QVERIFY(ico.size() >= 6);
    QCOMPARE(qFromLittleEndian<quint16>(ico.constData() + 2), quint16(1)); // an icon, not a cursor
    const int count = qFromLittleEndian<quint16>(ico.constData() + 4);
    // Compared by index, so the order of images inside the icon file matters too. A new size needs
    // an entry here and a PNG in its own directory.
    const QList<int> sizes {16, 22, 24, 32, 48, 64, 128, 256};
    QCOMPARE(count, sizes.size());
    // The directory has 16 bytes per image after the header, 134 bytes in all for eight images.
    QVERIFY(ico.size() >= 6 + 16 * count);
    for (int i = 0; i < count; ++i) {
        const char *entry = ico.constData() + 6 + 16 * i;
        // The width has one byte, which cannot hold 256; the format writes 0 for it.
        const int size = quint8(entry[0]) == 0 ? 256 : quint8(entry[0]);
        QCOMPARE(size, sizes[i]);
        QCOMPARE(quint8(entry[1]), quint8(entry[0]));
        const quint32 length = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        // Added in 64 bits, so that a large offset and length cannot wrap round and pass the
        // check.
        QVERIFY(qint64(offset) + length <= ico.size());
        QFile png(icons + QStringLiteral("%1x%1/teplomery.png").arg(size));
        QVERIFY(png.open(QIODevice::ReadOnly));
        // The icon format can hold a whole PNG file as an image, so the bytes can be compared
        // without decoding.
        QVERIFY2(ico.mid(offset, length) == png.readAll(),
                 qPrintable(QStringLiteral("the %1 px image differs").arg(size)));
    }
}

void TestArtwork::picturesInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("button");
    QTest::newRow("Czech") << "cs"
                           << ":/pictures/title.jpg"
                           << ":/pictures/commentary-lit.jpg";
    QTest::newRow("Ukrainian") << "uk"
                               << ":/languages/uk/title.jpg"
                               << ":/languages/uk/commentary-lit.jpg";
    QTest::newRow("English") << "en"
                             << ":/languages/en/title.jpg"
                             << ":/languages/en/commentary-lit.jpg";
    // An unknown language gets the same paths as Czech, the shared pictures.
    QTest::newRow("one without pictures") << "xx"
                                          << ":/pictures/title.jpg"
                                          << ":/pictures/commentary-lit.jpg";
}

// The pictures with words are the language's own, those without are shared.
void TestArtwork::picturesInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, button);
    Assets::setLanguage(language);
    // Runs on every way out, including the early return of a failed comparison. It has to be a
    // named variable; an unnamed guard would act at once.
    const auto restore = qScopeGuard([] { Assets::setLanguage(QStringLiteral("cs")); });
    QCOMPARE(Assets::localised(Assets::titleBanner), title);
    QCOMPARE(Assets::localised(Assets::commentaryButtonLit), button);
    QCOMPARE(Assets::localised(Assets::thermometer), QString::fromUtf16(Assets::thermometer));
    // Loads the picture through the resource system, so a path that is well formed but has no
    // picture behind it fails here. Each language's title must fit the same 201 × 27 place in the
    // scene.
    const QImage picture(Assets::localised(Assets::titleBanner));
    QCOMPARE(picture.size(), QSize(201, 27));
}

// Starts only a core application, enough for QImage and files. A test that needs widgets or
// QPixmap cannot be added under this main.
QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
