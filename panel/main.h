#pragma once

#include "scale.h"

#include <QWidget>

#include <array>

class QLabel;
class Picture;
class Shape;
class TImage2;
class TrackBar;

// The scale panel: three thermometers whose mercury columns and readouts
// follow one slider, on a 680 × 600 borderless panel.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // An element of the scene by its name.
    template <typename T = QWidget>
    T *element(const char *name) const
    {
        return findChild<T *>(QLatin1StringView(name), Qt::FindDirectChildrenOnly);
    }

    // Raises the panel over everything else and gives the slider the focus.
    void bringToFront();

    void FormCreate(QObject *sender);
    void FormCloseQuery(QObject *sender, bool &canClose);
    void TrackBar1Change(QObject *sender);
    void Image2Click(QObject *sender);

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildScene();

    struct ScaleView {
        Scale::Unit unit;
        Shape *column;
        QLabel *readout;
    };

    std::array<ScaleView, 3> m_scales {};
    QChar m_decimalSeparator;
    TrackBar *TrackBar1 = nullptr;
    Picture *Image2 = nullptr;
};

// The panel, for code that reaches it from outside, as the backdrop does.
extern TForm1 *Form1;
