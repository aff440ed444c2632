#pragma once

#include "scale.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class Picture;
class Shape;
class SoundPlayer;
class TImage2;
class TrackBar;

// The scale panel: three thermometers whose mercury columns and readouts
// follow one slider, on a 680 × 600 borderless panel.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // An element of the scene by its name.
    template <typename T = QWidget>
    T *element(const char *name) const
    {
        return findChild<T *>(QLatin1StringView(name), Qt::FindDirectChildrenOnly);
    }

    // Raises the panel over everything else and gives the slider the focus.
    void bringToFront();

    // The commentary's player; the panel loads the system's unless given another.
    void setSoundPlayer(std::unique_ptr<SoundPlayer> player);
    // Gets the commentary ready to sound at the first click, off the start-up path.
    void prepareCommentary();

    void FormCreate(QObject *sender);
    void FormCloseQuery(QObject *sender, bool &canClose);
    void TrackBar1Change(QObject *sender);
    void Image2Click(QObject *sender);
    void Image21MouseEnter(QObject *sender);
    void Image21MouseLeave(QObject *sender);
    void Image22MouseEnter(QObject *sender);
    void Image22MouseLeave(QObject *sender);
    void Image7Click(QObject *sender);
    void Image8Click(QObject *sender);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScene();

    struct ScaleView {
        Scale::Unit unit;
        Shape *column;
        QLabel *readout;
    };

    std::array<ScaleView, 3> m_scales {};
    QChar m_decimalSeparator;
    std::optional<int> m_thermometerPressedAt; // the panel's y of a left press on a thermometer
    bool m_draggingOnThermometer = false;
    std::unique_ptr<SoundPlayer> m_player;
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
