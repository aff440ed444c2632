#include "access.h"

#include "main.h"
#include "page.h"
#include "trackbar.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

// Qt 6.4's page platform tells assistive technology nothing, so the page keeps
// a layer of plain elements (a spin button, buttons, text) that says what the
// panel's accessible interfaces say, as Orca hears them on the desktop.

namespace {

QPointer<TForm1> mirrored;

const char *roleOf(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::SpinBox:
        return "spinbutton";
    case QAccessible::Button:
        return "button";
    default:
        return "text";
    }
}

void publish()
{
    QAccessibleInterface *panel = mirrored ? QAccessible::queryAccessibleInterface(mirrored) : nullptr;
    if (!panel)
        return;
    QJsonArray elements;
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface *child = panel->child(i);
        if (!child)
            continue;
        QJsonObject element {{"index", i}, {"role", roleOf(child->role())}, {"name", child->text(QAccessible::Name)}};
        if (QAccessibleValueInterface *value = child->valueInterface()) {
            element["now"] = value->currentValue().toInt();
            element["min"] = value->minimumValue().toInt();
            element["max"] = value->maximumValue().toInt();
            element["text"] = child->text(QAccessible::Value);
        }
        elements.append(element);
    }
    Page::showAccessLayer(QJsonDocument(elements).toJson(QJsonDocument::Compact));
}

// What a screen reader's activation of a button in the layer asks: what a
// click does. It comes inside the page's own click, the gesture the browser
// asks before it plays sound.
void press(int index)
{
    QAccessibleInterface *panel = mirrored ? QAccessible::queryAccessibleInterface(mirrored) : nullptr;
    QAccessibleInterface *child = panel ? panel->child(index) : nullptr;
    if (QAccessibleActionInterface *actions = child ? child->actionInterface() : nullptr)
        actions->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

void Access::mirrorToPage(TForm1 *panel)
{
    mirrored = panel;
    Page::onAccessPress(press);
    // After the panel's own handler, so the readouts already show the step.
    QObject::connect(panel->element<TrackBar>("TrackBar1"), &QSlider::valueChanged, panel, publish);
    publish();
}
