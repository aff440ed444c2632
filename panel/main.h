// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scale.h"
#include "scene.h"
#include "wheel.h"
#include "zoom.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <variant>

class QLabel;
class QWindow;
class Picture;
class Shape;
class SoundPlayer;
class TImage2;
class TrackBar;

// The scale panel: three thermometers whose mercury columns and readouts
// follow one slider, on a borderless panel of 680 × 600 layout pixels.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The panel's size in layout pixels, at 100 %.
    static constexpr QSize layoutSize = panelLayoutSize;

    // An element of the scene by its name.
    template <typename T = QWidget>
    T *element(const char *name) const
    {
        return findChild<T *>(QLatin1StringView(name), Qt::FindDirectChildrenOnly);
    }

    // Raises the panel over the backdrop and gives the slider the focus
    // within the window, without activating the window.
    void bringToFront();

    // Shows the whole panel larger or smaller: every element's place and size,
    // its fonts and pictures, and with them where the pointer finds it.
    void setZoom(Zoom zoom);
    Zoom zoom() const { return m_zoom; }

    // The commentary's player; the panel loads the system's unless given
    // another, and gets it ready after it is first shown, once input pauses.
    void setSoundPlayer(std::unique_ptr<SoundPlayer> player);

    // Ends the program at once with status 0, as the close box and every
    // request to close do; for a request that has no answer to take, such as
    // the session's end or a signal.
    void endProgram();

public:
    // The panel's handlers, named after their element and event, each called
    // with the element that sent it.
    void FormCreate(QObject *sender);
    // A request to close the panel: ends the program, and never sets the flag.
    void FormCloseQuery(QObject *sender, bool &canClose);
    void TrackBar1Change(QObject *sender);
    // The close box's click: ends the program.
    void Image2Click(QObject *sender);
    void Image21MouseEnter(QObject *sender);
    void Image21MouseLeave(QObject *sender);
    void Image22MouseEnter(QObject *sender);
    void Image22MouseLeave(QObject *sender);
    // The commentary button Image21's click, under the name of an earlier
    // element: starts the commentary.
    void Image7Click(QObject *sender);
    // The stop button Image22's click, under the name of an earlier element:
    // stops the commentary.
    void Image8Click(QObject *sender);

signals:
    // Ctrl+Plus or Ctrl and the wheel up (1), Ctrl+Minus or the wheel down
    // (-1), Ctrl+0 (0): whoever knows the screen decides which zoom fits.
    void zoomRequested(int direction);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The widget each element of the scene was made as, in the scene's order.
    using Made = std::variant<Picture *, Shape *, QLabel *, TrackBar *>;

    // The one place where an element's kind tells which widget shows it.
    static Made makeWidget(const Scene::Element &element, QWidget *parent);
    void buildScene();
    // The element's widget, of the kind the scene gives it.
    template <typename T>
    T *made(const char *name) const;
    void layOut(const Made &widget, const Scene::Element &element);
    // A mercury column's bounds in layout pixels.
    QRect columnBounds(const Scene::Element &column) const;

    struct ScaleView {
        Scale::Unit unit;
        const Scene::Element *element; // the column's
        Shape *column;
        QLabel *readout;
    };

    std::array<Made, std::size(Scene::elements)> m_made {};
    std::array<ScaleView, std::size(Scene::scales)> m_scales {};
    QChar m_decimalSeparator;
    std::optional<int> m_thermometerPressedAt; // the panel's y of a left press on a thermometer
    bool m_draggingOnThermometer = false;
    Zoom m_zoom;
    WheelNotches m_wheel;
    std::unique_ptr<SoundPlayer> m_player;
    // Input to the panel's window keeps the commentary's preparation waiting
    // until this long a quiet, from the first showing on.
    static constexpr int quietBeforeSound = 250; // ms
    QTimer m_quiet;
    QPointer<QWindow> m_inputWatched;
    bool m_shownBefore = false;
    TrackBar *TrackBar1 = nullptr;
    Picture *Image2 = nullptr;
    TImage2 *Image21 = nullptr;
    TImage2 *Image22 = nullptr;
    Picture *Kom = nullptr;
    Picture *KomCer = nullptr;
    Picture *KomNop = nullptr;
    Picture *KomCerNop = nullptr;
};

// The panel, for code that reaches it from outside, as the backdrop does.
extern TForm1 *Form1;
