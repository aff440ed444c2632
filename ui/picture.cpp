// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture.h"

#include "bands.h"
#include "exception.h"
#include "pictures.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

Picture::Picture(QWidget *parent)
    : QWidget(parent)
{
}

void Picture::setButtonName(const QString &name)
{
    m_button = true;
    setAccessibleName(name);
}

void Picture::setSource(const QString &resourcePath)
{
    m_source = resourcePath;
    m_loaded = false;
    m_pixmap = {};
    updateOpaque();
    update();
}

void Picture::setStretched(bool stretched)
{
    m_stretched = stretched;
    m_pixmap = {};
    updateOpaque();
    update();
}

void Picture::place(const QRect &geometry, ShownSize shownSize, bool wholeScale, const QRect &reach)
{
    m_shownSize = std::move(shownSize);
    m_wholeScale = wholeScale;
    m_pixmap = {};
    const QRect taken = reach.contains(geometry) ? reach : geometry;
    m_shownAt = geometry.topLeft() - taken.topLeft();
    setGeometry(taken);
    updateOpaque();
    update();
}

QImage Picture::picture() const
{
    if (!m_loaded) {
        m_loaded = true;
        if (!m_source.isEmpty())
            m_picture = Pictures::load(m_source);
    }
    return m_picture;
}

void Picture::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_loaded = true;
    m_pixmap = {};
    updateOpaque();
    update();
}

void Picture::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (!isStrip() && (m_pixmap.isNull() || m_pixmap.devicePixelRatio() != ratio)) {
        const QImage image = decoded();
        if (image.isNull())
            return;
        m_pixmap = scaledPixmap(image);
    }
    QPainter painter(this);
    if (isStrip()) {
        paintByBands(painter, event->region(), [&](const QRect &band) { paintStrip(painter, band); });
        return;
    }
    if (m_stretched) {
        // The strip, already scaled along its length, stretched across.
        painter.drawPixmap(rect(), m_pixmap);
        return;
    }
    // A picture smaller than its element leaves the rest to what lies below.
    const QRect shown = target();
    paintByBands(painter, event->region(), [&](const QRect &band) {
        const QRect area = band & shown;
        painter.drawPixmap(QRectF(area), m_pixmap,
                           QRectF(QPointF(area.topLeft() - shown.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    });
}

QRect Picture::target() const
{
    if (m_stretched)
        return rect();
    return QRect(m_shownAt, m_shownSize(m_picture.size()));
}

QPixmap Picture::scaledPixmap(const QImage &image) const
{
    const qreal ratio = devicePixelRatioF();
    const QSize shown = target().size();
    // A stretched strip is scaled along its length only; painting stretches
    // it across.
    const QSize pixels = m_stretched ? QSize(image.width(), qRound(shown.height() * ratio))
                                     : QSize(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
    const bool whole = m_wholeScale && ratio == qreal(int(ratio));
    QPixmap pixmap = QPixmap::fromImage(pixels == image.size()
                                            ? image
                                            : image.scaled(pixels, Qt::IgnoreAspectRatio,
                                                           whole ? Qt::FastTransformation : Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QImage Picture::decoded()
{
    QImage image;
    try {
        image = picture();
    } catch (const Exception &failure) {
        // Painting is no place to unwind through; report it from the event loop.
        QMetaObject::invokeMethod(
            qApp, [message = failure.message()] { throw Exception(message); }, Qt::QueuedConnection);
    }
    updateOpaque();
    return image;
}

bool Picture::isStrip() const
{
    // Rows of one colour at whole scales on plain screens; elsewhere the strip
    // is scaled smoothly like every other picture.
    return m_stretched && m_wholeScale && devicePixelRatioF() == 1 && (!m_loaded || m_picture.width() == 1);
}

void Picture::paintStrip(QPainter &painter, const QRect &area)
{
    // A strip one pixel wide stretched over the element paints rows of solid
    // colour, the same pixels as scaled drawing at a fraction of its cost.
    // Rows of one colour go in one fill.
    const QImage strip = m_loaded ? m_picture : decoded();
    if (strip.isNull()) {
        // Nothing beneath was painted for an element taken as opaque.
        painter.fillRect(area, palette().window());
        update();
        return;
    }
    const qint64 rows = strip.height();
    const qint64 height = this->height();
    const auto colourAt = [&](int y) {
        // The strip's row whose centre is nearest, as nearest-pixel scaling picks it.
        return strip.pixel(0, int(std::min(rows - 1, (2 * y + 1) * rows / (2 * height))));
    };
    int top = area.top();
    QRgb colour = colourAt(top);
    for (int y = top + 1; y <= area.bottom() + 1; ++y) {
        const QRgb next = y <= area.bottom() ? colourAt(y) : ~colour;
        if (next != colour) {
            painter.fillRect(area.left(), top, area.width(), y - top, QColor(colour));
            top = y;
            colour = next;
        }
    }
}

void Picture::updateOpaque()
{
    // Qt then paints nothing beneath a picture that covers its element. The
    // decoders make no alpha channel, so a stretched picture covers it even
    // before it is decoded, and the panel's fill beneath is never painted.
    const bool decodedOpaque = !m_picture.isNull() && !m_picture.hasAlphaChannel();
    const bool covers = m_stretched ? !m_loaded || decodedOpaque : decodedOpaque && target() == rect();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void Picture::mouseDoubleClickEvent(QMouseEvent *)
{
    m_pressed = false;
}
