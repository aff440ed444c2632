#include "picture.h"

#include "exception.h"
#include "pictures.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace {

class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(Picture *picture)
        : QAccessibleWidget(picture, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<Picture *>(widget())->click();
    }
};

QAccessibleInterface *accessibleButton(const QString &, QObject *object)
{
    auto *picture = qobject_cast<Picture *>(object);
    return picture && picture->isButton() ? new PictureButtonAccessible(picture) : nullptr;
}

} // namespace

Picture::Picture(QWidget *parent)
    : QWidget(parent)
{
}

void Picture::setButtonName(const QString &name)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleButton);
        return true;
    }();
    Q_UNUSED(installed)
    m_button = true;
    setAccessibleName(name);
}

void Picture::setSource(const QString &resourcePath)
{
    m_source = resourcePath;
    m_loaded = false;
    m_pixmap = {};
    update();
}

void Picture::setStretched(bool stretched)
{
    m_stretched = stretched;
    m_pixmap = {};
    update();
}

void Picture::place(const QRect &layout, Zoom zoom)
{
    m_layoutOrigin = layout.topLeft();
    m_zoom = zoom;
    m_pixmap = {};
    setGeometry(zoom.map(layout));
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
    if (m_pixmap.isNull() || m_pixmap.devicePixelRatio() != ratio) {
        QImage image;
        try {
            image = picture();
        } catch (const Exception &failure) {
            // Painting is no place to unwind through; report it from the event loop.
            QMetaObject::invokeMethod(
                qApp, [message = failure.message()] { throw Exception(message); },
                Qt::QueuedConnection);
        }
        if (image.isNull())
            return;
        m_pixmap = scaledPixmap(image);
        updateOpaque();
    }
    QPainter painter(this);
    if (m_stretched) {
        // Nearest-pixel scaling at paint time: every row of the strip fills a
        // row of the element, with no large scaled copy kept.
        painter.drawPixmap(rect(), m_pixmap);
        return;
    }
    // A picture smaller than its element leaves the rest to what lies below.
    const QRect shown = target();
    const QRect area = event->rect() & shown;
    painter.drawPixmap(QRectF(area), m_pixmap,
                       QRectF(QPointF(area.topLeft() - shown.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

QRect Picture::target() const
{
    if (m_stretched)
        return rect();
    // Mapped from the element's layout place, so that a picture as large as
    // its element covers it at every zoom.
    const QPoint end = m_zoom.map(m_layoutOrigin + QPoint(m_picture.width(), m_picture.height()));
    return QRect(QPoint(0, 0), QPoint(end - m_zoom.map(m_layoutOrigin) - QPoint(1, 1)));
}

QPixmap Picture::scaledPixmap(const QImage &image) const
{
    const qreal ratio = devicePixelRatioF();
    const QSize shown = target().size();
    // A stretched strip is scaled along its length only; painting stretches
    // it across.
    const QSize pixels = m_stretched ? QSize(image.width(), qRound(shown.height() * ratio))
                                     : QSize(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
    const bool whole = m_zoom.isWhole() && ratio == qreal(int(ratio));
    QPixmap pixmap = QPixmap::fromImage(pixels == image.size() ? image
                                            : image.scaled(pixels, Qt::IgnoreAspectRatio,
                                                           whole ? Qt::FastTransformation : Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void Picture::updateOpaque()
{
    // Qt then paints nothing beneath a picture that covers its element.
    const bool covers = !m_picture.isNull() && !m_picture.hasAlphaChannel() && (m_stretched || target() == rect());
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
