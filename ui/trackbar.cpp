#include "trackbar.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleFactory>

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

} // namespace

TrackBar::TrackBar(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
{
    // Fusion pages towards the pointer on a left click in the track on every
    // desktop; some desktop styles jump to the pointer instead.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    fusion->setParent(this);
    setStyle(fusion);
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
