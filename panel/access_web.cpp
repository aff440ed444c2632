// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access.h"

#include "main.h"
#include "page.h"
#include "trackbar.h"

#include <QAccessible>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

// Qt 6.4's page platform tells assistive technology nothing, so the page keeps
// a layer of plain elements (a range, buttons, text) that says what the
// panel's accessible interfaces say, as Orca hears them on the desktop. Each
// element goes by its object's name, the scene's, which stays the same
// whatever else the panel lists.

namespace {

QPointer<TForm1> mirrored;

// The layer's order is its tab order: the temperature, the commentary's two
// buttons, and the close box last; the texts follow in the panel's order.
constexpr const char *tabOrder[] = {"TrackBar1", "Image21", "Image22", "Image2"};

// An element's id in the layer: its object's name in the scene.
QString idOf(const QAccessibleInterface *element)
{
    return element->object() ? element->object()->objectName() : QString();
}

int placeInTabOrder(const QAccessibleInterface *element)
{
    const QString name = idOf(element);
    const auto found = std::find_if(std::begin(tabOrder), std::end(tabOrder),
                                    [&name](const char *ordered) { return name == QLatin1String(ordered); });
    return int(found - std::begin(tabOrder));
}

const char *roleOf(QAccessible::Role role)
{
    switch (role) {
    // A spin button to Orca on the desktop, a range input in the page.
    case QAccessible::SpinBox:
        return "range";
    case QAccessible::Button:
        return "button";
    default:
        return "text";
    }
}

void publish()
{
    QAccessibleInterface *panel = mirrored ? QAccessible::queryAccessibleInterface(mirrored) : nullptr;
    if (!panel || !mirrored->screen())
        return;
    // Where each element lies on the page, in CSS pixels from the top left
    // of the program's screen, the page's canvas.
    const QPoint screenOrigin = mirrored->screen()->geometry().topLeft();
    std::vector<std::pair<int, QJsonObject>> ordered;
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface *child = panel->child(i);
        if (!child)
            continue;
        const QRect rect = child->rect().translated(-screenOrigin);
        QJsonObject element {{"id", idOf(child)},
                             {"role", roleOf(child->role())},
                             {"name", child->text(QAccessible::Name)},
                             {"rect", QJsonArray {rect.x(), rect.y(), rect.width(), rect.height()}}};
        if (QAccessibleValueInterface *value = child->valueInterface()) {
            element["now"] = value->currentValue().toInt();
            element["min"] = value->minimumValue().toInt();
            element["max"] = value->maximumValue().toInt();
            element["text"] = child->text(QAccessible::Value);
        }
        ordered.emplace_back(placeInTabOrder(child), element);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray elements;
    for (const auto &[place, element] : ordered)
        elements.append(element);
    Page::showAccessLayer(QJsonDocument(elements).toJson(QJsonDocument::Compact));
}

// The panel moves and changes size with the page's window and the zoom; the
// layer follows.
class GeometryWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            publish();
        return false;
    }
};

// The panel's element of an id, as the layer names it; null when the panel
// lists none of that id.
QAccessibleInterface *element(const QString &id)
{
    QAccessibleInterface *panel = mirrored ? QAccessible::queryAccessibleInterface(mirrored) : nullptr;
    for (int i = 0; panel && i < panel->childCount(); ++i)
        if (QAccessibleInterface *child = panel->child(i); child && idOf(child) == id)
            return child;
    return nullptr;
}

// What a screen reader's activation of a button in the layer asks: what a
// click does. It comes inside the page's own click, the gesture the browser
// asks before it plays sound.
void press(const QString &id)
{
    QAccessibleInterface *child = element(id);
    if (QAccessibleActionInterface *actions = child ? child->actionInterface() : nullptr)
        actions->doAction(QAccessibleActionInterface::pressAction());
}

// A screen reader's adjustment of the temperature (a swipe on a touch
// screen), as the accessible interface takes it on the desktop.
void setValue(const QString &id, int value)
{
    QAccessibleInterface *child = element(id);
    if (QAccessibleValueInterface *adjustable = child ? child->valueInterface() : nullptr)
        adjustable->setCurrentValue(value);
}

} // namespace

void Access::mirrorToPage(TForm1 *panel)
{
    mirrored = panel;
    Page::onAccessPress(press);
    Page::onAccessValue(setValue);
    panel->installEventFilter(new GeometryWatch(panel));
    // After the panel's own handler, so the readouts already show the step.
    QObject::connect(panel->element<TrackBar>("TrackBar1"), &QSlider::valueChanged, panel, publish);
    publish();
}
