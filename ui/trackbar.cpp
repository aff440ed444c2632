// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trackbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

struct KeyAction {
    int key;
    QAbstractSlider::SliderAction action;
};

constexpr KeyAction keyActions[] = {
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},   {Qt::Key_Left, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd}, {Qt::Key_Right, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}, {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
    {Qt::Key_Home, QAbstractSlider::SliderToMinimum},     {Qt::Key_End, QAbstractSlider::SliderToMaximum},
};

} // namespace

// The classic track bar look: a sunken channel and a plain rectangular thumb
// that points both ways. Fusion underneath pages towards the pointer on a left
// click in the track on every desktop, where some desktop styles jump instead.
class TrackBarStyle : public QProxyStyle {
public:
    TrackBarStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    TrackBar::Metrics metrics = TrackBar::classic;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_SliderLength:
            return metrics.thumbAlong;
        case PM_SliderThickness:
        case PM_SliderControlThickness:
            return metrics.thumbAcross;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_Slider && part == SC_SliderHandle) {
            rect.setLeft(option->rect.left() + (option->rect.width() - metrics.thumbAcross) / 2);
            rect.setWidth(metrics.thumbAcross);
        }
        return rect;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control != CC_Slider) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect thumb = subControlRect(CC_Slider, option, SC_SliderHandle, widget);
        const int line = metrics.line;
        const int along = metrics.thumbAlong;
        const QRect channel(thumb.center().x() - metrics.channelWidth / 2 + line, option->rect.top() + along / 2,
                            metrics.channelWidth, option->rect.height() - along + line);
        painter->save();
        painter->fillRect(channel, QColor(231, 234, 234));
        drawEdges(painter, channel, line, QColor(160, 160, 160), Qt::white);

        painter->fillRect(thumb, QColor(240, 240, 240));
        drawEdges(painter, thumb, line, Qt::white, QColor(112, 112, 112));

        if (option->state & State_HasFocus)
            drawFocusFrame(painter, option->rect, line);
        painter->restore();
    }

private:
    // One-pixel fills: the slider repaints on every step, and lines and
    // dashed pens cost several times as much to draw.
    static void drawEdges(QPainter *painter, const QRect &rect, int line, const QColor &topLeft,
                          const QColor &bottomRight)
    {
        painter->fillRect(rect.left(), rect.top(), rect.width(), line, topLeft);
        painter->fillRect(rect.left(), rect.top(), line, rect.height(), topLeft);
        painter->fillRect(rect.left(), rect.bottom() + 1 - line, rect.width(), line, bottomRight);
        painter->fillRect(rect.right() + 1 - line, rect.top(), line, rect.height(), bottomRight);
    }

    // The dotted focus frame: every other pixel of the border.
    static void drawFocusFrame(QPainter *painter, const QRect &rect, int line)
    {
        const QBrush dots(Qt::black, Qt::Dense4Pattern);
        painter->fillRect(rect.left(), rect.top(), rect.width(), line, dots);
        painter->fillRect(rect.left(), rect.bottom() + 1 - line, rect.width(), line, dots);
        painter->fillRect(rect.left(), rect.top(), line, rect.height(), dots);
        painter->fillRect(rect.right() + 1 - line, rect.top(), line, rect.height(), dots);
    }
};

TrackBar::TrackBar(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
    , m_style(new TrackBarStyle)
{
    m_style->setParent(this);
    setStyle(m_style);
    setInvertedAppearance(true);
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
}

void TrackBar::setMetrics(const Metrics &metrics)
{
    m_style->metrics = metrics;
    updateGeometry();
    update();
}

QRect TrackBar::thumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void TrackBar::paintEvent(QPaintEvent *event)
{
    m_paintedThumb = thumbRect();
    QSlider::paintEvent(event);
}

void TrackBar::sliderChange(SliderChange change)
{
    // A step moves the thumb alone: only where it was and where it is now
    // is painted again, not the whole track with its focus frame.
    if (change != SliderValueChange || m_paintedThumb.isNull()) {
        QSlider::sliderChange(change);
        return;
    }
    update(m_paintedThumb.united(thumbRect()));
}

void TrackBar::keyPressEvent(QKeyEvent *event)
{
    for (const KeyAction &entry : keyActions) {
        if (entry.key == event->key()) {
            triggerAction(entry.action);
            event->accept();
            return;
        }
    }
    QSlider::keyPressEvent(event);
}

void TrackBar::wheelEvent(QWheelEvent *event)
{
    // Ctrl and the wheel zoom the panel, which lies under the slider.
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    // One notch is one step: up towards the top, like the Up key, whichever
    // way the system scrolls content (the wheel itself is what the pupil turns).
    const int delta = event->inverted() ? -event->angleDelta().y() : event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    const int notches = m_wheel.add(delta);
    for (int i = 0; i < std::abs(notches); ++i)
        triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}
