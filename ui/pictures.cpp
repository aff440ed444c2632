#include "pictures.h"

#include "exception.h"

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

void onJpegMessage(j_common_ptr, int) { }

// Qt widens a 5-bit level v to v << 3; a true-colour screen shows it as
// (v << 3) | (v >> 2), so that level 31 is full white.
void expandFiveBitLevels(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar *channel = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x)
            channel[x] = uchar(channel[x] | (channel[x] >> 5));
    }
}

} // namespace

namespace Pictures {

QImage decodeJpeg(QByteArrayView data)
{
    jpeg_decompress_struct info {};
    ErrorManager errors {};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.emit_message = onJpegMessage;

    // Only plain data lives across the jump: the image is created after the
    // last point from which libjpeg can jump back here before it is filled.
    QImage *volatile image = nullptr;
    if (setjmp(errors.jump)) {
        delete image;
        jpeg_destroy_decompress(&info);
        throw Exception(QString::fromLocal8Bit(errors.message));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = new QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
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
        throw Exception(QStringLiteral("Cannot open picture %1").arg(resourcePath));
    const QByteArray bytes = file.readAll();
    if (resourcePath.endsWith(u".jpg")) {
        image = decodeJpeg(bytes);
    } else {
        image = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB888);
        if (image.isNull())
            throw Exception(QStringLiteral("Cannot read picture %1").arg(resourcePath));
        expandFiveBitLevels(image);
    }
    return image;
}

} // namespace Pictures
