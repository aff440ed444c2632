#include "obrazky.h"

TImage2::TImage2(QWidget *parent)
    : Picture(parent)
{
}

void TImage2::enterEvent(QEnterEvent *event)
{
    if (OnMouseEnter)
        OnMouseEnter(this);
    Picture::enterEvent(event);
}

void TImage2::leaveEvent(QEvent *event)
{
    if (OnMouseLeave)
        OnMouseLeave(this);
    Picture::leaveEvent(event);
}
