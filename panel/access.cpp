// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access.h"

#include "main.h"
#include "picture.h"
#include "scale.h"
#include "shape.h"
#include "trackbar.h"

#include <QAccessibleWidget>
#include <QLocale>
#include <QVariant>

namespace {

const char *const frameProperty = "teplomeryFrame";

QString spokenNow(const TrackBar *slider)
{
    return Scale::spokenTemperature(Scale::celsiusAt(slider->value()), Scale::decimalSeparatorOf(QLocale()));
}

// The temperature control as assistive technology meets it. Its value is the
// temperature in degrees Celsius, not the slider's position, and its text is
// the temperature on all three scales. It is a spin button rather than a
// slider: that is the role for which Orca speaks the shown text at every step
// (for a slider it says the bare number, and a percentage that it computes
// without the range's lower end), and it takes the same keys.
class TemperatureAccessible : public QAccessibleWidget,
                              public QAccessibleValueInterface,
                              public QAccessibleTextInterface {
public:
    explicit TemperatureAccessible(TrackBar *slider)
        : QAccessibleWidget(slider, QAccessible::SpinBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return spokenNow(slider());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return Scale::celsiusAt(slider()->value()); }
    void setCurrentValue(const QVariant &celsius) override { slider()->setValue(Scale::celsiusAt(celsius.toInt())); }
    QVariant maximumValue() const override { return Scale::celsiusAt(Scale::minPosition); }
    QVariant minimumValue() const override { return Scale::celsiusAt(Scale::maxPosition); }
    QVariant minimumStepSize() const override { return 1; }

    // The text, read only, with no caret or selection of its own.
    QString text(int startOffset, int endOffset) const override
    {
        return spokenNow(slider()).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(spokenNow(slider()).size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    TrackBar *slider() const { return static_cast<TrackBar *>(widget()); }
};

// The panel lists only what a pupil can read or use: the readouts, captions,
// scale numbers, buttons and the temperature control. The background,
// thermometers, title, plate and the coloured shapes are decoration, and
// would otherwise be what pointer review finds first under every point.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(TForm1 *panel)
        : QAccessibleWidget(panel, QAccessible::Client)
    {
    }

    int childCount() const override { return int(elements().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> shown = elements();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(elements().indexOf(child->object())) : -1;
    }

    // The topmost element under the point, as the pointer meets it.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QWidget *> shown = elements();
        for (auto element = shown.crbegin(); element != shown.crend(); ++element) {
            QAccessibleInterface *access = QAccessible::queryAccessibleInterface(*element);
            if (access && (*element)->isVisible() && access->rect().contains(x, y))
                return access;
        }
        return nullptr;
    }

private:
    static bool isDecoration(const QWidget *element)
    {
        if (const auto *picture = qobject_cast<const Picture *>(element))
            return !picture->isButton();
        return qobject_cast<const Shape *>(element) != nullptr;
    }

    QList<QWidget *> elements() const
    {
        QList<QWidget *> shown;
        for (QObject *child : widget()->children()) {
            auto *element = qobject_cast<QWidget *>(child);
            if (element && !element->isWindow() && !isDecoration(element))
                shown.append(element);
        }
        return shown;
    }
};

// A picture that is a button: pressed, it does what a click does.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(Picture *picture)
        : QAccessibleWidget(picture, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<Picture *>(widget())->click();
    }
};

// The program's window: a frame under its own name.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }
};

QAccessibleInterface *accessibleElement(const QString &, QObject *object)
{
    if (auto *slider = qobject_cast<TrackBar *>(object))
        return new TemperatureAccessible(slider);
    if (auto *panel = qobject_cast<TForm1 *>(object))
        return new PanelAccessible(panel);
    if (auto *picture = qobject_cast<Picture *>(object); picture && picture->isButton())
        return new PictureButtonAccessible(picture);
    if (object->isWidgetType() && object->property(frameProperty).toBool())
        return new FrameAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

namespace Access {

QString readoutName(const QString &shown, Scale::Unit unit)
{
    return shown + u' ' + Scale::symbolOf(unit);
}

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleElement);
        return true;
    }();
    Q_UNUSED(installed)
}

void nameFrame(QWidget *window, const QString &name)
{
    install();
    window->setProperty(frameProperty, true);
    window->setAccessibleName(name);
}

} // namespace Access
