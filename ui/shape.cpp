// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shape.h"

#include "bands.h"

#include <QPaintEvent>
#include <QPainter>

Shape::Shape(QColor fill, bool opaque, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
{
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void Shape::paintEvent(QPaintEvent *event)
{
    // Where opaque elements above cut its region, one band at a time.
    QPainter painter(this);
    paintByBands(painter, event->region(), [&](const QRect &band) { painter.fillRect(band, m_fill); });
}
