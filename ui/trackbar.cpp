#include "trackbar.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

struct KeyAction {
    int key;
    QAbstractSlider::SliderAction action;
};

constexpr KeyAction keyActions[] = {
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Left, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_Right, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
    {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
    {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
    {Qt::Key_End, QAbstractSlider::SliderToMaximum},
};

constexpr int thumbAcross = 20;
constexpr int thumbAlong = 11;
constexpr int channelWidth = 4;

// The classic track bar look: a sunken channel and a plain rectangular thumb
// that points both ways. Fusion underneath pages towards the pointer on a left
// click in the track on every desktop, where some desktop styles jump instead.
class TrackBarStyle : public QProxyStyle {
public:
    TrackBarStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_SliderLength:
            return thumbAlong;
        case PM_SliderThickness:
        case PM_SliderControlThickness:
            return thumbAcross;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_Slider && part == SC_SliderHandle) {
            rect.setLeft(option->rect.left() + (option->rect.width() - thumbAcross) / 2);
            rect.setWidth(thumbAcross);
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
        const QRect channel(thumb.center().x() - channelWidth / 2 + 1, option->rect.top() + thumbAlong / 2,
                            channelWidth, option->rect.height() - thumbAlong + 1);
        painter->save();
        painter->fillRect(channel, QColor(231, 234, 234));
        drawEdges(painter, channel, QColor(160, 160, 160), Qt::white);

        painter->fillRect(thumb, QColor(240, 240, 240));
        drawEdges(painter, thumb, Qt::white, QColor(112, 112, 112));

        if (option->state & State_HasFocus)
            drawFocusFrame(painter, option->rect);
        painter->restore();
    }

private:
    // One-pixel fills: the slider repaints on every step, and lines and
    // dashed pens cost several times as much to draw.
    static void drawEdges(QPainter *painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight)
    {
        painter->fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
        painter->fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
        painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
        painter->fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
    }

    // The dotted focus frame: every other pixel of the border.
    static void drawFocusFrame(QPainter *painter, const QRect &rect)
    {
        const QBrush dots(Qt::black, Qt::Dense4Pattern);
        painter->fillRect(rect.left(), rect.top(), rect.width(), 1, dots);
        painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, dots);
        painter->fillRect(rect.left(), rect.top(), 1, rect.height(), dots);
        painter->fillRect(rect.right(), rect.top(), 1, rect.height(), dots);
    }
};

} // namespace

TrackBar::TrackBar(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
{
    auto *style = new TrackBarStyle;
    style->setParent(this);
    setStyle(style);
    setInvertedAppearance(true);
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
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
    // One notch, 120 eighths of a degree, is one step: up towards the top,
    // like the Up key, whichever way the system scrolls content (the wheel
    // itself is what the pupil turns). A touchpad's small deltas add up.
    const int delta = event->inverted() ? -event->angleDelta().y() : event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    m_wheelTurn += delta;
    for (; m_wheelTurn >= 120; m_wheelTurn -= 120)
        triggerAction(QAbstractSlider::SliderSingleStepSub);
    for (; m_wheelTurn <= -120; m_wheelTurn += 120)
        triggerAction(QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}
