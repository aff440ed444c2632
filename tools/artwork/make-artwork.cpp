// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// make-artwork: draws the panel's nine pictures and writes them into one directory;
// given a second directory, also the application icon in the sizes the desktop asks for,
// and all of them in one teplomery.ico for the Windows program.
//
// Regenerate the committed pictures and icons from the repository root with:
//   cmake --build build --target make-artwork && QT_QPA_PLATFORM=offscreen build/tools/artwork/make-artwork
//   assets/pictures assets/desktop/icons

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace {

const QColor offWhite(247, 247, 239);
const QColor orangeRed(200, 48, 0);
const QColor lightGrey(206, 206, 206);
const QColor mercury(153, 1, 0);
const QColor ink(0, 0, 0);

// The words on the pictures, translated in languages/ with the program's texts.
const char *const titleText = QT_TRANSLATE_NOOP("Artwork", "Teplotní stupnice");
const char *const commentaryText = QT_TRANSLATE_NOOP("Artwork", "Komentář");

// The language the words are drawn in; without one, the Czech of the sources.
QTranslator *language = nullptr;

// Room left on each side of the title, so that no letter touches the banner's
// edge; the button's text box, past the loudspeaker, fills its picture.
constexpr double captionMargin = 3;

QString caption(const char *text)
{
    const QString translated = language ? language->translate("Artwork", text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

// The bold face at its size, or as much smaller as a longer word needs to
// fit the width: it is set smaller, never clipped.
QFont fitted(int pixelSize, const QString &text, double width)
{
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(pixelSize);
    while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// Thermometer row y shows the ramp of panel row y + rampLead; the picture lies at
// panel top 42, so it runs a little ahead and the card shows faintly on the panel.
constexpr int rampLead = 53;

struct RampSample {
    int row;
    double red, green, blue;
};

// The background ramp, sampled every hundred rows.
constexpr std::array<RampSample, 7> rampSamples {{
    {0, 223, 1, 0},
    {100, 196, 6, 32},
    {200, 158, 12, 77},
    {300, 112, 20, 129},
    {400, 65, 29, 181},
    {500, 26, 37, 227},
    {599, 1, 42, 255},
}};

// Monotone cubic (Fritsch-Carlson) through the samples: no overshoot between them,
// and the end tangents come from a three-point estimate so the ramp eases in and out.
double rampChannel(double row, double RampSample::*channel)
{
    constexpr int n = int(rampSamples.size());
    std::array<double, n - 1> secant {};
    for (int k = 0; k < n - 1; ++k)
        secant[k] = (rampSamples[k + 1].*channel - rampSamples[k].*channel)
            / (rampSamples[k + 1].row - rampSamples[k].row);

    std::array<double, n> tangent {};
    for (int k = 1; k < n - 1; ++k)
        tangent[k] = secant[k - 1] * secant[k] <= 0 ? 0 : (secant[k - 1] + secant[k]) / 2;
    const auto endTangent = [](double d, double inner) {
        const double m = (3 * d - inner) / 2;
        return m * d <= 0 ? 0.0 : m;
    };
    tangent[0] = endTangent(secant[0], tangent[1]);
    tangent[n - 1] = endTangent(secant[n - 2], tangent[n - 2]);
    for (int k = 0; k < n - 1; ++k) {
        if (secant[k] == 0) {
            tangent[k] = tangent[k + 1] = 0;
            continue;
        }
        const double a = tangent[k] / secant[k];
        const double b = tangent[k + 1] / secant[k];
        if (a * a + b * b > 9) {
            const double tau = 3 / std::sqrt(a * a + b * b);
            tangent[k] = tau * a * secant[k];
            tangent[k + 1] = tau * b * secant[k];
        }
    }

    row = std::clamp(row, 0.0, double(rampSamples.back().row));
    int k = 0;
    while (k < n - 2 && row > rampSamples[k + 1].row)
        ++k;
    const double h = rampSamples[k + 1].row - rampSamples[k].row;
    const double t = (row - rampSamples[k].row) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * rampSamples[k].*channel + (t3 - 2 * t2 + t) * h * tangent[k]
        + (-2 * t3 + 3 * t2) * rampSamples[k + 1].*channel + (t3 - t2) * h * tangent[k + 1];
}

QColor rampColor(double row)
{
    const auto level = [row](double RampSample::*channel) {
        return std::clamp(int(std::lround(rampChannel(row, channel))), 0, 255);
    };
    return QColor(level(&RampSample::red), level(&RampSample::green), level(&RampSample::blue));
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "make-artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Baseline JFIF; libjpeg's default error handler ends the tool on failure.
QByteArray encodeJpeg(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    // Full-resolution chroma: the 12-pixel tube and the thin red strokes would smear at half.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray data(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}

QImage filled(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage background()
{
    QImage image(1, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        image.setPixelColor(0, y, rampColor(y));
    return image;
}

// Close box as 5-bit levels; written by hand because the 16-bit bit-field
// layout (5-5-5 masks) is what the panel expects and QImage cannot write it.
QByteArray closeBoxBmp()
{
    constexpr int size = 10;
    constexpr quint32 headersSize = 14 + 40 + 12;
    constexpr quint32 imageSize = size * size * 2; // 20-byte rows need no padding

    QByteArray bmp;
    QDataStream out(&bmp, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(headersSize + imageSize) << quint16(0) << quint16(0) << headersSize;
    out << quint32(40) << qint32(size) << qint32(size) << quint16(1) << quint16(16)
        << quint32(3) /* BI_BITFIELDS */ << imageSize << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    out << quint32(0x7C00) << quint32(0x03E0) << quint32(0x001F);

    for (int y = size - 1; y >= 0; --y) { // bottom-up rows
        for (int x = 0; x < size; ++x) {
            const bool frame = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            const bool cross = x >= 2 && x <= 7 && (y == x || y == size - 1 - x);
            const std::array<int, 3> level = frame ? std::array {14, 14, 14}
                : cross                            ? std::array {15, 15, 15}
                                                   : std::array {30, 30, 29};
            out << quint16(level[0] << 10 | level[1] << 5 | level[2]);
        }
    }
    return bmp;
}

// The glossy red ball in the bulb, lit from the focal point.
void drawMercuryBall(QPainter &p, QPointF centre, double radius, QPointF light)
{
    QRadialGradient shine(centre, radius, light);
    shine.setColorAt(0.0, QColor(255, 135, 135));
    shine.setColorAt(0.3, QColor(229, 0, 0));
    shine.setColorAt(0.8, QColor(185, 0, 0));
    shine.setColorAt(1.0, QColor(140, 0, 0));
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius);
}

QImage thermometer()
{
    QImage image(89, 532, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb colour = rampColor(y + rampLead).rgb();
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour);
    }

    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing);

    // Glass: the frame x 29..56 from row 1, running down into the bulb's disc.
    const QPointF bulbCentre(43, 487); // pixel 42.5, 486.5
    p.setBrush(lightGrey);
    p.drawRoundedRect(QRectF(29, 1, 28, 480), 4, 4);
    p.drawEllipse(bulbCentre, 40, 40);

    // Tube interior on whole pixels so the column painted over it fits exactly.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int x = 37; x <= 48; ++x) {
        const int level = 68 + (136 - 68) * (x - 37) / 11;
        p.fillRect(QRect(x, 12, 1, 424 - 12), QColor(level, level, level));
    }

    // The ball, lit from the upper left; its rim darkens to a red close to the stub's.
    p.setRenderHint(QPainter::Antialiasing);
    const double ballRadius = 22.5;
    drawMercuryBall(p, bulbCentre, ballRadius, bulbCentre + QPointF(-8, -9));

    // The stub: the column's flat red from row 424, fading into the ball's top
    // so thread and ball read as one body of mercury.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int fadeStart = 466;
    const int fadeEnd = 476;
    p.fillRect(QRect(37, 424, 12, fadeStart - 424), mercury);
    QLinearGradient fade(0, fadeStart, 0, fadeEnd);
    fade.setColorAt(0, mercury);
    fade.setColorAt(1, QColor(mercury.red(), mercury.green(), mercury.blue(), 0));
    p.fillRect(QRect(37, fadeStart, 12, fadeEnd - fadeStart), fade);
    return image;
}

QImage title()
{
    QImage image(201, 27, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient red(0, 0, 0, image.height());
    red.setColorAt(0, QColor(223, 1, 0));
    red.setColorAt(1, QColor(218, 2, 7));
    p.fillRect(image.rect(), red);

    p.setRenderHint(QPainter::TextAntialiasing);
    const QString text = caption(titleText);
    p.setFont(fitted(20, text, image.width() - 2 * captionMargin));
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

QImage plate()
{
    // Corners in the ramp's last blue so the plate sits on the panel without them showing.
    QImage image = filled(110, 70, QColor(1, 42, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(offWhite);
    p.drawRoundedRect(QRectF(image.rect()), 9, 9);
    return image;
}

// Loudspeaker facing right, centred on c: magnet box and cone, 13 px tall at scale 1.
void drawSpeaker(QPainter &p, QPointF c, double scale = 1)
{
    p.save();
    p.translate(c);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(-6, -2.5, 3.5, 5));
    const std::array cone {QPointF(-3, -2.5), QPointF(2, -6.5), QPointF(2, 6.5), QPointF(-3, 2.5)};
    p.drawPolygon(cone.data(), int(cone.size()));
    p.restore();
}

void drawRing(QPainter &p, QPointF c, const QColor &colour)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 11, 11);
}

QImage commentary(int height, const QColor &accent)
{
    QImage image = filled(94, height, offWhite);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(13, height / 2.0);
    drawRing(p, c, accent);
    drawSpeaker(p, c - QPointF(1, 0));

    // Two sound waves, always black like the speaker.
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const double r : {3.5, 6.5}) {
        const QPointF origin = c + QPointF(1, 0);
        p.drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }

    const QString text = caption(commentaryText);
    const QRectF textBox(27, 0, image.width() - 27, height);
    p.setFont(fitted(14, text, textBox.width()));
    p.setPen(accent == ink ? QColor(32, 32, 32) : accent);
    p.drawText(textBox, Qt::AlignHCenter | Qt::AlignVCenter, text);
    return image;
}

QImage stop(int height, const QColor &accent)
{
    QImage image = filled(25, height, offWhite);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(12.5, height / 2.0);
    drawSpeaker(p, c + QPointF(2, 0), 1.2);
    drawRing(p, c, accent);

    // The bar, with an off-white margin so it stays readable across the black speaker.
    const QPointF reach(11 * M_SQRT1_2, 11 * M_SQRT1_2);
    p.setPen(QPen(offWhite, 3.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c - reach * 0.8, c + reach * 0.8);
    p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c - reach, c + reach);
    return image;
}

// The application icon: one thermometer of the panel, shortened, on a rounded square of
// the background ramp. Drawn afresh at every size, with the tube on whole pixels, since a
// scaled-down big icon turns the thin tube into a grey smear at 16 px.
QImage icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing);

    const int margin = std::max(1, int(std::lround(size * 0.04)));
    const double side = size - 2 * margin;
    const QRectF square(margin, margin, side, side);
    QLinearGradient ramp(square.topLeft(), square.bottomLeft());
    const double lastRow = rampSamples.back().row;
    for (int k = 0; k <= 12; ++k)
        ramp.setColorAt(k / 12.0, rampColor(lastRow * k / 12));
    p.setBrush(ramp);
    p.drawRoundedRect(square, side * 0.19, side * 0.19);

    // Sizes are even, so the tube centres on a pixel boundary and keeps whole-pixel walls.
    const int centre = size / 2;
    const int bore = std::max(1, int(std::lround(side * 0.045))); // half the interior
    const int wall = std::max(1, int(std::lround(side * 0.045)));
    const int top = margin + std::max(1, int(std::lround(side * 0.09)));
    const double bulbRadius = std::max(bore + wall + 1.5, side * 0.19);
    const double ballRadius = std::max(bore + 1.0, bulbRadius * 0.6);
    const QPointF bulbCentre(centre, margin + side * 0.92 - bulbRadius);

    // The panel's white scale lines, behind the glass; too busy below 32 px.
    if (size >= 32) {
        const int thickness = std::max(1, size / 128);
        const int length = int(std::lround(side * 0.58));
        for (const double at : {0.22, 0.36, 0.50})
            p.fillRect(QRect(centre - length / 2, margin + int(std::lround(side * at)), length, thickness), Qt::white);
    }

    p.setBrush(lightGrey);
    p.drawRoundedRect(QRectF(centre - bore - wall, top, 2 * (bore + wall), bulbCentre.y() - top), bore + wall,
                      bore + wall);
    p.drawEllipse(bulbCentre, bulbRadius, bulbRadius);

    p.setRenderHint(QPainter::Antialiasing, false);
    const int boreTop = top + wall;
    const int boreBottom = int(bulbCentre.y());
    const int level = boreTop + int(std::lround((boreBottom - boreTop) * 0.42));
    // Dark to light across the bore, as in the panel's tube.
    QLinearGradient glass(centre - bore, 0, centre + bore, 0);
    glass.setColorAt(0, QColor(68, 68, 68));
    glass.setColorAt(1, QColor(136, 136, 136));
    p.fillRect(QRect(centre - bore, boreTop, 2 * bore, level - boreTop), glass);
    p.fillRect(QRect(centre - bore, level, 2 * bore, boreBottom - level), mercury);

    p.setRenderHint(QPainter::Antialiasing);
    drawMercuryBall(p, bulbCentre, ballRadius, bulbCentre - QPointF(ballRadius, ballRadius) * 0.38);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray encodePng(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        data.clear();
    return data;
}

constexpr std::array iconSizes {16, 22, 24, 32, 48, 64, 128, 256};
// The sizes a browser asks of a page that installs as an application, larger
// than a Windows icon file holds.
constexpr std::array pageIconSizes {192, 512};

// A Windows icon file of PNG images, as Windows reads them since Vista; a
// size of 256 is written as 0.
QByteArray encodeIco(const std::vector<std::pair<int, QByteArray>> &pngs)
{
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(pngs.size());
    quint32 offset = 6 + 16 * pngs.size();
    for (const auto &[size, png] : pngs) {
        out << quint8(size % 256) << quint8(size % 256) << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(png.size()) << offset;
        offset += png.size();
    }
    for (const auto &[size, png] : pngs)
        out.writeRawData(png.constData(), png.size());
    return ico;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // text drawing needs the font database
    // make-artwork --language TRANSLATION.qm DIRECTORY draws only the
    // pictures with words, in that language.
    QTranslator translation;
    const bool worded = argc == 4 && qstrcmp(argv[1], "--language") == 0;
    if (worded) {
        if (!translation.load(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "make-artwork: cannot read the translation %s\n", argv[2]);
            return 1;
        }
        language = &translation;
        argv += 2;
        argc = 2;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr,
                     "usage: make-artwork PICTURE-DIRECTORY [ICON-DIRECTORY]\n"
                     "       make-artwork --language TRANSLATION.qm PICTURE-DIRECTORY\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "make-artwork: cannot create %s\n", argv[1]);
        return 1;
    }
    if (worded) {
        bool ok = writeFile(dir.filePath("title.jpg"), encodeJpeg(title()));
        ok = writeFile(dir.filePath("commentary.jpg"), encodeJpeg(commentary(27, ink))) && ok;
        ok = writeFile(dir.filePath("commentary-lit.jpg"), encodeJpeg(commentary(26, orangeRed))) && ok;
        return ok ? 0 : 1;
    }

    const std::array<std::pair<const char *, std::function<QImage()>>, 8> jpegs {{
        {"background.jpg", background},
        {"thermometer.jpg", thermometer},
        {"title.jpg", title},
        {"plate.jpg", plate},
        {"commentary.jpg", [] { return commentary(27, ink); }},
        {"commentary-lit.jpg", [] { return commentary(26, orangeRed); }},
        {"stop.jpg", [] { return stop(27, ink); }},
        {"stop-lit.jpg", [] { return stop(26, orangeRed); }},
    }};

    bool ok = writeFile(dir.filePath("close.bmp"), closeBoxBmp());
    for (const auto &[name, draw] : jpegs)
        ok = writeFile(dir.filePath(name), encodeJpeg(draw())) && ok;

    // The icon theme's layout: ICON-DIRECTORY/<N>x<N>/teplomery.png.
    if (argc == 3) {
        const QDir icons(QString::fromLocal8Bit(argv[2]));
        std::vector<std::pair<int, QByteArray>> pngs;
        std::vector<int> sizes(iconSizes.begin(), iconSizes.end());
        sizes.insert(sizes.end(), pageIconSizes.begin(), pageIconSizes.end());
        for (const int size : sizes) {
            const QString sub = QStringLiteral("%1x%1").arg(size);
            if (!icons.mkpath(sub)) {
                std::fprintf(stderr, "make-artwork: cannot create %s\n", qPrintable(icons.filePath(sub)));
                ok = false;
                continue;
            }
            const QString path = icons.filePath(sub + QStringLiteral("/teplomery.png"));
            const QByteArray png = encodePng(icon(size));
            if (png.isEmpty()) {
                std::fprintf(stderr, "make-artwork: cannot encode %s\n", qPrintable(path));
                ok = false;
                continue;
            }
            ok = writeFile(path, png) && ok;
            if (std::find(iconSizes.begin(), iconSizes.end(), size) != iconSizes.end())
                pngs.emplace_back(size, png);
        }
        ok = writeFile(icons.filePath(QStringLiteral("teplomery.ico")), encodeIco(pngs)) && ok;
    }
    return ok ? 0 : 1;
}
