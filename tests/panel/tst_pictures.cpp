#include "assets.h"
#include "exception.h"
#include "main.h"
#include "pictures.h"
#include "pixels.h"
#include "trackbar.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Pixels::isMercury;

namespace {

const int thermometerLefts[] = {62, 259, 456};
const int referenceLines[] = {110, 210, 310, 346, 390};

bool isGrey(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) <= 6;
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryPicture_data();
    void decodesEveryPicture();
    void closeBoxShowsTrueColourLevels();
    void corruptJpegThrows_data();
    void corruptJpegThrows();
    void corruptBitmapThrows_data();
    void corruptBitmapThrows();
    void badPictureIsReportedOnce();
    void columnJoinsStubAtEveryPosition();
};

void TestPictures::decodesEveryPicture_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background") << "Image1" << QSize(1, 600);
    QTest::newRow("close box") << "Image2" << QSize(10, 10);
    QTest::newRow("thermometer") << "Image4" << QSize(89, 532);
    QTest::newRow("title") << "Image6" << QSize(201, 27);
    QTest::newRow("plate") << "Image9" << QSize(110, 70);
    QTest::newRow("commentary") << "Kom" << QSize(94, 27);
    QTest::newRow("commentary lit") << "KomCer" << QSize(94, 26);
    QTest::newRow("stop") << "KomNop" << QSize(25, 27);
    QTest::newRow("stop lit") << "KomCerNop" << QSize(25, 26);
}

void TestPictures::decodesEveryPicture()
{
    QFETCH(QString, control);
    QFETCH(QSize, size);
    const QImage image = Pictures::load(Assets::pictureFor(control));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB888);
    // The same picture is decoded once and shared.
    QCOMPARE(Pictures::load(Assets::pictureFor(control)).constBits(), image.constBits());
}

void TestPictures::closeBoxShowsTrueColourLevels()
{
    const QImage box = Pictures::load(Assets::pictureFor(u"Image2"));
    QCOMPARE(box.pixel(0, 0), qRgb(115, 115, 115));
    QCOMPARE(box.pixel(2, 4), qRgb(247, 247, 239));
    QCOMPARE(box.pixel(2, 2), qRgb(123, 123, 123));
}

void TestPictures::corruptJpegThrows_data()
{
    const QByteArray good = resource(Assets::pictureFor(u"Image3"));
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, not what it says");
    QTest::newRow("header only") << good.left(300);
    QByteArray scrambled = good;
    for (qsizetype i = 200; i < 220; ++i)
        scrambled[i] = char(0xFF);
    QTest::newRow("scrambled tables") << scrambled;
}

void TestPictures::corruptJpegThrows()
{
    QFETCH(QByteArray, data);
    try {
        Pictures::decodeJpeg(data);
        // A truncated stream may decode with libjpeg's warning, never as a full picture silently.
        QFAIL("no failure for a corrupt picture");
    } catch (const Exception &failure) {
        QVERIFY(!failure.message().isEmpty());
    }
}

void TestPictures::corruptBitmapThrows_data()
{
    const QByteArray good = resource(Assets::pictureFor(u"Image2"));
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated pixels") << good.left(good.size() - 10);
    QTest::newRow("header only") << good.left(60);
    QByteArray other = good;
    other[28] = 24; // 24 bits per pixel
    QTest::newRow("other bit count") << other;
    QByteArray masks = good;
    masks[55] = 0x7E; // a 5-6-5 red mask
    QTest::newRow("other masks") << masks;
    QByteArray huge = good;
    huge[21] = 0x7F; // a width no close box has
    QTest::newRow("absurd width") << huge;
}

void TestPictures::corruptBitmapThrows()
{
    QFETCH(QByteArray, data);
    QVERIFY_THROWS_EXCEPTION(Exception, Pictures::decodeBmp555(data));
}

void TestPictures::badPictureIsReportedOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(resource(Assets::pictureFor(u"Image3")).left(100));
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
        const int top = 2 * position + 100;
        for (int left : thermometerLefts) {
            for (int y = 54; y < 502; ++y) {
                const bool line = std::find(std::begin(referenceLines), std::end(referenceLines), y) != std::end(referenceLines);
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
                    QVERIFY(isGrey(image.pixel(left + 36, y)));
                    QVERIFY(isGrey(image.pixel(left + 49, y)));
                }
            }
        }
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
