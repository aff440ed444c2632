// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include "exception.h"
#include "littleendian.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// libjpeg's default error handler calls exit(); this one jumps back to the
// decoder with the library's message instead.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning means corrupt or missing data that libjpeg would paint over in
// grey: the picture is as damaged as after an error. Trace messages are not
// warnings and pass.
void onJpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        onJpegError(info);
}

// No picture of the panel is larger than the panel.
bool fitsPanel(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= Pictures::largest.width() && height <= Pictures::largest.height();
}

// A 5-bit level as a true-colour screen shows it: (v << 3) | (v >> 2), so that
// level 31 is full white.
uchar widened(quint32 level)
{
    return uchar(level << 3 | level >> 2);
}

} // namespace

namespace Pictures {

QImage decodeBmp555(QByteArrayView data)
{
    // The one form the close box is stored in: BITMAPINFOHEADER, 16 bits per
    // pixel, bit fields 0x7C00/0x03E0/0x001F, rows bottom-up. Decoding it here
    // keeps Qt from loading its image plugins during start-up.
    const auto fail = [] {
        return Exception(QCoreApplication::translate("Pictures", "Není to 16bitová bitmapa 5-5-5"));
    };
    constexpr qsizetype headersEnd = 66; // file header, BITMAPINFOHEADER and the three masks
    if (data.size() < headersEnd || data[0] != 'B' || data[1] != 'M')
        throw fail();
    // Every field in 64 bits and checked before it is used, whatever a
    // damaged file holds.
    const auto field = [data](qsizetype at, int bytes) { return qint64(littleEndian(data, at, bytes)); };
    const auto signedField = [data](qsizetype at) { return qint64(qint32(littleEndian(data, at, 4))); };
    const qint64 fileSize = field(2, 4);
    const qint64 pixels = field(10, 4);
    const qint64 width = signedField(18);
    const qint64 rawHeight = signedField(22);
    const qint64 height = rawHeight < 0 ? -rawHeight : rawHeight;
    const qint64 imageSize = field(34, 4);
    if (field(14, 4) != 40 || field(26, 2) != 1 || field(28, 2) != 16 || field(30, 4) != 3 || field(46, 4) != 0
        || field(54, 4) != 0x7C00 || field(58, 4) != 0x03E0 || field(62, 4) != 0x001F || !fitsPanel(width, height))
        throw fail();
    const qint64 stride = (width * 2 + 3) / 4 * 4;
    const qint64 end = pixels + stride * height;
    if (pixels < headersEnd || end > data.size() || fileSize < end || fileSize > data.size()
        || (imageSize != 0 && imageSize < stride * height) || pixels + imageSize > data.size())
        throw fail();
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        throw Exception(QCoreApplication::translate("Pictures", "Na obrázek není dost paměti"));
    for (int row = 0; row < int(height); ++row) {
        const qsizetype from = pixels + stride * (rawHeight > 0 ? height - 1 - row : row);
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = littleEndian(data, from + 2 * x, 2);
            to[x] = qRgb(widened(pixel >> 10 & 31), widened(pixel >> 5 & 31), widened(pixel & 31));
        }
    }
    return image;
}

QImage decodeJpeg(QByteArrayView data)
{
    jpeg_decompress_struct info {};
    ErrorManager errors {};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.emit_message = onJpegMessage;

    // Only plain data lives across the jump; the image, which a warning in
    // the scan can interrupt, is freed through the volatile pointer.
    QImage *volatile image = nullptr;
    if (setjmp(errors.jump)) {
        delete image;
        jpeg_destroy_decompress(&info);
        throw Exception(QString::fromLocal8Bit(errors.message));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Straight into the layout Qt paints from, 0xffRRGGBB words, so that no
    // conversion follows; libjpeg-turbo sets the padding byte to 0xff.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    // Checked before libjpeg or the image allocate anything for it.
    const bool fits = fitsPanel(info.image_width, info.image_height);
    if (fits)
        jpeg_start_decompress(&info);
    if (fits && info.output_components == 4)
        image = new QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (!image || image->isNull()) {
        const QString message = !fits
            ? QCoreApplication::translate("Pictures", "Obrázek %1 × %2 pixelů, větší než panel")
                  .arg(info.image_width)
                  .arg(info.image_height)
            : image ? QCoreApplication::translate("Pictures", "Na obrázek není dost paměti")
                    : QCoreApplication::translate("Pictures", "Obrázek v barvách, které panel neumí ukázat");
        delete image;
        jpeg_destroy_decompress(&info);
        throw Exception(message);
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage decoded = std::move(*image);
    delete image;
    return decoded;
}

QImage load(const QString &resourcePath)
{
    static QHash<QString, QImage> decoded;
    if (const auto found = decoded.constFind(resourcePath); found != decoded.cend())
        return *found;

    // Remember the path before decoding, so that a bad picture is reported once.
    QImage &image = decoded[resourcePath];
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("Pictures", "Obrázek %1 nelze otevřít").arg(resourcePath));
    const QByteArray bytes = file.readAll();
    if (resourcePath.endsWith(u".jpg")) {
        image = decodeJpeg(bytes);
    } else {
        image = decodeBmp555(bytes);
    }
    return image;
}

} // namespace Pictures
