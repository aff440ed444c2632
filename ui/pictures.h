// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "zoom.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace Pictures {

// No picture of the panel is larger than the panel; a larger one is damaged.
inline constexpr QSize largest = panelLayoutSize;

// Decodes a baseline JPEG into a 32-bit RGB image (Format_RGB32); throws Exception with libjpeg's
// message when the data is not a JPEG it can read, is damaged or cut short
// (libjpeg's warnings count), or holds a picture larger than the panel.
QImage decodeJpeg(QByteArrayView data);

// Decodes a Windows bitmap of 16 bits per pixel with 5-5-5 bit fields into a
// 32-bit RGB image (Format_RGB32); throws Exception for anything else, for a header field out
// of range, and for a picture larger than the panel.
QImage decodeBmp555(QByteArrayView data);

// The picture stored at a resource path, decoded on first use and kept, so a
// picture that several controls show is decoded once. A picture that cannot
// be read throws Exception once and is blank from then on.
QImage load(const QString &resourcePath);

} // namespace Pictures
