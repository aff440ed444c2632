#include "shape.h"

#include "bands.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

Shape::Shape(QColor fill, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
{
}

void Shape::setBounds(const QRect &bounds)
{
    m_bounds = bounds;
    // Qt paints nothing beneath an opaque element, and so cuts the regions
    // of all beneath into bands around it: for a line across the
    // thermometers that costs far more than painting its few pixels twice.
    setAttribute(Qt::WA_OpaquePaintEvent, bounds.width() > 2 && bounds.height() > 2);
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
    // Where opaque elements above cut its region, one band at a time.
    QPainter painter(this);
    paintByBands(painter, event->region(), [&](const QRect &band) { painter.fillRect(band, m_fill); });
}
