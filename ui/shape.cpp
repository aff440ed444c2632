#include "shape.h"

#include <QPaintEvent>
#include <QPainter>

Shape::Shape(QColor fill, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Shape::setBounds(const QRect &bounds)
{
    m_bounds = bounds;
    setGeometry(m_zoom.map(bounds.adjusted(0, 0, -1, -1)));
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
