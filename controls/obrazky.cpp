// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "obrazky.h"

#include <QMouseEvent>

TImage2::TImage2(QWidget *parent)
    : Picture(parent)
{
}

void TImage2::enterEvent(QEnterEvent *event)
{
    setPointerInside(true);
    Picture::enterEvent(event);
}

void TImage2::leaveEvent(QEvent *event)
{
    setPointerInside(false);
    Picture::leaveEvent(event);
}

void TImage2::mouseMoveEvent(QMouseEvent *event)
{
    // Without mouse tracking moves arrive only while a button is held on this
    // control, and then Qt tells no enter or leave until the release.
    setPointerInside(rect().contains(event->position().toPoint()));
    Picture::mouseMoveEvent(event);
}

void TImage2::mouseReleaseEvent(QMouseEvent *event)
{
    Picture::mouseReleaseEvent(event);
    if (event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
        setPointerInside(false);
}

void TImage2::setPointerInside(bool inside)
{
    if (inside == m_pointerInside)
        return;
    m_pointerInside = inside;
    if (inside)
        emit mouseEntered();
    else
        emit mouseLeft();
}
