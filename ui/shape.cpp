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
    // Rectangle by rectangle, as Qt fills a background: a column crossed by
    // the lines above it has a clip of several bands, and one fill of their
    // bounding box takes Qt's clipped path row by row, where the largest
    // band alone is a plain fill.
    QPainter painter(this);
    for (const QRect &band : event->region())
        painter.fillRect(band, m_fill);
}
