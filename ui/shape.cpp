#include "shape.h"

#include <QPainter>

Shape::Shape(QColor fill, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
{
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(0, 0, width() - 1, height() - 1, m_fill);
}
