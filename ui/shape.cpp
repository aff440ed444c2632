#include "shape.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

Shape::Shape(QColor fill, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Shape::setBounds(const QRect &bounds)
{
    m_bounds = bounds;
    QRect painted = m_zoom.map(bounds.adjusted(0, 0, -1, -1));
    // Below 100 % a one-pixel line would round away; it stays a pixel thick.
    if (bounds.width() > 1)
        painted.setWidth(std::max(1, painted.width()));
    if (bounds.height() > 1)
        painted.setHeight(std::max(1, painted.height()));
    setGeometry(painted);
}

void Shape::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    if (!m_bounds.isNull())
        setBounds(m_bounds);
}

void Shape::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_fill);
}
