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
    if (m_pixmap.isNull()) {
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
        m_pixmap = QPixmap::fromImage(image);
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
    const QRect area = event->rect() & m_pixmap.rect();
    painter.drawPixmap(area, m_pixmap, area);
}

void Picture::updateOpaque()
{
    // Qt then paints nothing beneath a picture that covers its element.
    const bool covers = !m_picture.isNull() && !m_picture.hasAlphaChannel()
        && (m_stretched || m_picture.size() == size());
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
