// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main.h"

#include "access.h"
#include "assets.h"
#include "fonts.h"
#include "obrazky.h"
#include "picture.h"
#include "programend.h"
#include "reach.h"
#include "scene.h"
#include "shape.h"
#include "soundplayer.h"
#include "trackbar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <vector>

TForm1 *Form1 = nullptr;

namespace {

constexpr QColor panelColour(206, 206, 206);
constexpr QColor mercuryColour(153, 0, 0);

// The text's size in layout pixels.
int textPixelsOf(Scene::Kind kind)
{
    return kind == Scene::Kind::Number ? 21 : 27;
}

QFont fontFor(Scene::Kind kind, int pixelSize)
{
    // The classic faces or their twins, as ui/fonts chooses.
    QFont font(familyOf(kind == Scene::Kind::Readout ? ClassicFace::ArialNarrow : ClassicFace::Arial));
    font.setPixelSize(pixelSize);
    font.setBold(kind == Scene::Kind::Readout);
    return font;
}

// With the classic face or its metric twin every readout fits its box; a
// wider stand-in is narrowed until the widest readouts fit.
int widestReadout(const QFont &font)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const int position : {Scale::minPosition, Scale::maxPosition}) {
        for (const Scene::ScaleElements &scale : Scene::scales) {
            const QString text = Scale::formatReadout(Scale::valueOn(scale.unit, Scale::celsiusAt(position)), u',');
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
    }
    return widest;
}

QFont fittingReadoutFont(QFont font, int width)
{
    // The font engine may pick a condensed face near the asked stretch, so
    // measure again after each step.
    for (int stretch = 100; stretch > 50 && widestReadout(font) > width; stretch -= 2)
        font.setStretch(stretch - 2);
    return font;
}

QLabel *makeLabel(const Scene::Element &element, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(element.text), parent);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setMargin(0);
    label->setIndent(0);
    label->setAlignment(element.kind == Scene::Kind::Readout ? Qt::AlignHCenter | Qt::AlignTop
                                                             : Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void placeLabel(QLabel *label, const Scene::Element &element, Zoom zoom)
{
    const int pixels = textPixelsOf(element.kind);
    QRect layout(element.left, element.top, element.width, element.height);
    if (element.width == 0) {
        // A label sized to its text takes the zoomed box of its text at
        // 100 %, so that the pointer finds it where the other elements expect it.
        label->setFont(fontFor(element.kind, pixels));
        layout.setSize(label->sizeHint());
    }
    // A zoomed panel draws its text at the zoomed size, crisp.
    const QFont font = fontFor(element.kind, zoom.map(pixels));
    label->setFont(element.kind == Scene::Kind::Readout ? fittingReadoutFont(font, zoom.map(element.width)) : font);
    label->setGeometry(zoom.map(layout));
}

// Like the classic GDI rectangle a shape covers its bounds less their last
// column and last row; zoomed, it covers the zoomed pixels of those.
QRect shapeGeometry(const QRect &bounds, Zoom zoom)
{
    QRect painted = zoom.map(bounds.adjusted(0, 0, -1, -1));
    // Below 100 % a one-pixel line would round away; it stays a pixel thick.
    if (bounds.width() > 1)
        painted.setWidth(std::max(1, painted.width()));
    if (bounds.height() > 1)
        painted.setHeight(std::max(1, painted.height()));
    return painted;
}

TrackBar::Metrics sliderMetrics(Zoom zoom)
{
    const TrackBar::Metrics &classic = TrackBar::classic;
    return {zoom.map(classic.thumbAcross), zoom.map(classic.thumbAlong), zoom.map(classic.channelWidth),
            std::max(1, zoom.map(classic.line))};
}

bool isButton(const Scene::Element &element)
{
    return element.kind == Scene::Kind::Button || element.kind == Scene::Kind::HandPicture;
}

// Where a button takes presses at a zoom (reach.h); nothing for anything else.
QRect reachOf(const Scene::Element &element, Zoom zoom)
{
    if (!isButton(element))
        return {};
    std::vector<QRect> buttons;
    std::vector<QRect> others;
    std::size_t mine = 0;
    for (const Scene::Element &each : Scene::elements) {
        const QRect zoomed = zoom.map(QRect(each.left, each.top, each.width, each.height));
        if (&each == &element)
            mine = buttons.size();
        if (isButton(each))
            buttons.push_back(zoomed);
        else if (each.kind == Scene::Kind::Slider)
            others.push_back(zoomed);
    }
    return Reach::of(buttons, others)[mine];
}

Picture *makePicture(const Scene::Element &element, QWidget *parent)
{
    using Scene::Kind;
    Picture *picture = element.kind == Kind::Button ? new TImage2(parent) : new Picture(parent);
    picture->setSource(Assets::localised(element.picture));
    picture->setStretched(element.kind == Kind::Background);
    if (isButton(element)) {
        picture->setCursor(Qt::PointingHandCursor);
        picture->setButtonName(TForm1::tr(element.text));
    }
    if (element.kind == Kind::Holder)
        picture->hide();
    return picture;
}

TrackBar *makeSlider(QWidget *parent)
{
    auto *slider = new TrackBar(parent);
    slider->setRange(Scale::minPosition, Scale::maxPosition);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    slider->setValue(Scale::startPosition);
    slider->setAutoFillBackground(true);
    QPalette palette = slider->palette();
    palette.setColor(QPalette::Window, panelColour);
    slider->setPalette(palette);
    return slider;
}

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Clang 14, emscripten's, does not deduce an aggregate's arguments itself.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::size_t indexOf(const char *name)
{
    std::size_t i = 0;
    while (i < std::size(Scene::elements) && qstrcmp(Scene::elements[i].name, name) != 0)
        ++i;
    return i;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , m_player(systemSoundPlayer())
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(m_zoom.map(layoutSize));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, panelColour);
    setPalette(palette);

    Access::install();

    buildScene();
    FormCreate(this);
    Access::mirrorToPage(this);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

TForm1::Made TForm1::makeWidget(const Scene::Element &element, QWidget *parent)
{
    using Scene::Kind;
    switch (element.kind) {
    case Kind::Picture:
    case Kind::HandPicture:
    case Kind::Background:
    case Kind::Button:
    case Kind::Holder:
        return makePicture(element, parent);
    case Kind::Mercury:
        return new Shape(mercuryColour, true, parent);
    case Kind::Line:
        return new Shape(Qt::white, false, parent);
    case Kind::Readout:
    case Kind::Unit:
    case Kind::Number:
        return makeLabel(element, parent);
    case Kind::Slider:
        return makeSlider(parent);
    }
    Q_UNREACHABLE();
}

void TForm1::buildScene()
{
    for (std::size_t i = 0; i < std::size(Scene::elements); ++i) {
        const Scene::Element &element = Scene::elements[i];
        m_made[i] = makeWidget(element, this);
        QWidget *widget = std::visit([](auto *made) -> QWidget * { return made; }, m_made[i]);
        widget->setObjectName(QLatin1StringView(element.name));
        // Text and filled shapes only draw: the pointer passes through them to
        // the picture beneath, so that a press anywhere on a thermometer, even
        // on a column, a line or a number, reaches the thermometer's picture,
        // and the thermometer drag has to watch those three pictures alone.
        // None of them has a cursor of its own or lies on a button, so the
        // cursor and the buttons' enter and leave stay as they were.
        if (std::holds_alternative<Shape *>(m_made[i]) || std::holds_alternative<QLabel *>(m_made[i]))
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        layOut(m_made[i], element);
    }

    for (std::size_t i = 0; i < std::size(Scene::scales); ++i) {
        const Scene::ScaleElements &scale = Scene::scales[i];
        m_scales[i] = {scale.unit, &Scene::elements[indexOf(scale.column)], made<Shape>(scale.column),
                       made<QLabel>(scale.readout)};
        // A readout is read as shown, and tells which scale it belongs to.
        m_scales[i].readout->setAccessibleDescription(tr(scale.description));
        // The thermometer drag watches the thermometers alone.
        made<Picture>(scale.thermometer)->installEventFilter(this);
    }
    TrackBar1 = made<TrackBar>("TrackBar1");
    TrackBar1->setAccessibleName(tr("Teplota"));
    Image2 = made<Picture>("Image2");
    Image21 = static_cast<TImage2 *>(made<Picture>("Image21"));
    Image22 = static_cast<TImage2 *>(made<Picture>("Image22"));
    Kom = made<Picture>("Kom");
    KomCer = made<Picture>("KomCer");
    KomNop = made<Picture>("KomNop");
    KomCerNop = made<Picture>("KomCerNop");

    // Connected only now, so that building the scene notifies nothing.
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(TrackBar1); });
    connect(Image2, &Picture::clicked, this, [this] { Image2Click(Image2); });
    connect(Image21, &TImage2::mouseEntered, this, [this] { Image21MouseEnter(Image21); });
    connect(Image21, &TImage2::mouseLeft, this, [this] { Image21MouseLeave(Image21); });
    connect(Image22, &TImage2::mouseEntered, this, [this] { Image22MouseEnter(Image22); });
    connect(Image22, &TImage2::mouseLeft, this, [this] { Image22MouseLeave(Image22); });
    // The buttons' click handlers keep the names of earlier elements.
    connect(Image21, &Picture::clicked, this, [this] { Image7Click(Image21); });
    connect(Image22, &Picture::clicked, this, [this] { Image8Click(Image22); });
}

// The panel is laid out in its own layout pixels, and a zoom places and
// sizes each element from those, so Qt's widgets keep doing the hit testing,
// hover, cursors and painting of a panel that is simply larger or smaller.
void TForm1::layOut(const Made &widget, const Scene::Element &element)
{
    const QRect layout(element.left, element.top, element.width, element.height);
    const Zoom zoom = m_zoom;
    std::visit(Overloaded {
                   [&](Picture *picture) {
                       // Each edge of a picture smaller than its element is
                       // mapped from the element's place, as the element's own.
                       const auto shownSize = [zoom, origin = layout.topLeft()](QSize size) {
                           return zoom.map(QRect(origin, size)).size();
                       };
                       picture->place(zoom.map(layout), shownSize, zoom.isWhole(), reachOf(element, zoom));
                   },
                   [&](Shape *shape) {
                       // A column keeps the top the slider has given it.
                       const bool column = element.kind == Scene::Kind::Mercury;
                       shape->setGeometry(shapeGeometry(column ? columnBounds(element) : layout, zoom));
                   },
                   [&](QLabel *label) { placeLabel(label, element, zoom); },
                   [&](TrackBar *slider) {
                       slider->setMetrics(sliderMetrics(zoom));
                       slider->setGeometry(zoom.map(layout));
                   },
               },
               widget);
}

QRect TForm1::columnBounds(const Scene::Element &column) const
{
    // The table's placeholder top until the slider is made; from then on the
    // top the slider gives it.
    if (!TrackBar1)
        return QRect(column.left, column.top, column.width, column.height);
    const Scale::Column at = Scale::columnAt(TrackBar1->value());
    return QRect(column.left, at.top, column.width, at.height);
}

template <typename T>
T *TForm1::made(const char *name) const
{
    return std::get<T *>(m_made.at(indexOf(name)));
}

void TForm1::setZoom(Zoom zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    setFixedSize(m_zoom.map(layoutSize));
    for (std::size_t i = 0; i < std::size(Scene::elements); ++i)
        layOut(m_made[i], Scene::elements[i]);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // The slider has the focus and passes on the keys it does not take.
    struct ZoomKey {
        int key;
        int direction;
    };
    static constexpr ZoomKey zoomKeys[] = {
        {Qt::Key_Plus, 1},
        {Qt::Key_Equal, 1},
        {Qt::Key_Minus, -1},
        {Qt::Key_0, 0},
    };
    if (event->modifiers() & Qt::ControlModifier) {
        for (const ZoomKey &entry : zoomKeys) {
            if (entry.key == event->key()) {
                emit zoomRequested(entry.direction);
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void TForm1::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    const int notches = m_wheel.add(event->angleDelta().y());
    for (int i = 0; i < std::abs(notches); ++i)
        emit zoomRequested(notches > 0 ? 1 : -1);
    event->accept();
}

void TForm1::bringToFront()
{
    // Asking the window manager for the focus here would take it back from
    // the Alt+Tab switcher, whose keyboard grab reads as a new activation.
    raise();
    TrackBar1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::FormCreate(QObject *)
{
    // Columns and readouts at the slider's starting position, in the
    // locale's decimal separator. Painting needs nothing here: Qt composes
    // every widget off screen in its backing store and shows it in one piece.
    m_decimalSeparator = Scale::decimalSeparatorOf(QLocale());
    TrackBar1Change(this);
}

void TForm1::TrackBar1Change(QObject *)
{
    const int celsius = Scale::celsiusAt(TrackBar1->value());
    for (const ScaleView &scale : m_scales) {
        scale.column->setGeometry(shapeGeometry(columnBounds(*scale.element), m_zoom));
        const QString shown = Scale::formatReadout(Scale::valueOn(scale.unit, celsius), m_decimalSeparator);
        scale.readout->setText(shown);
        scale.readout->setAccessibleName(Access::readoutName(shown, scale.unit));
    }
}

void TForm1::FormCloseQuery(QObject *, bool &)
{
    // The request is never answered: the program ends instead.
    endProgram();
}

void TForm1::Image2Click(QObject *)
{
    endProgram();
}

void TForm1::endProgram()
{
    ProgramEnd::leaveEventLoop();
}

void TForm1::setSoundPlayer(std::unique_ptr<SoundPlayer> player)
{
    m_player = std::move(player);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The sound's set-up keeps out of the pupil's way. The sound module and
    // its twenty-odd libraries load on a thread of their own at idle
    // priority, and the output opens on the sound library's thread; still,
    // mapping the libraries holds up the panel's own start and a key pressed
    // meanwhile (begun at once at the first showing, the start took 7 % more
    // instructions and a key sent at the first frame showed 1.29 times as late
    // as the floor program's), so it begins only once the start-up burst is
    // over and no input has come for a quarter of a second: most often well
    // before the first click, which otherwise loads it itself. The panel's
    // own paint cannot mark that moment: its opaque background covers it, so
    // Qt never paints the panel itself.
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    m_inputWatched = windowHandle();
    if (m_inputWatched)
        m_inputWatched->installEventFilter(this);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietBeforeSound);
    m_quiet.callOnTimeout(this, [this] {
        if (m_inputWatched)
            m_inputWatched->removeEventFilter(this);
        // Ready to sound at the first click: the player loads in the
        // background and opens the output once it is loaded.
        m_player->prepare(Assets::localised(Assets::commentary));
    });
    m_quiet.start();
}

// A highlighted picture is one row shorter; the button keeps the size of its
// normal picture, so the plate shows in the freed row and a pointer resting on
// the lowest row does not make the button flicker.
void TForm1::Image21MouseEnter(QObject *)
{
    Image21->setPicture(KomCer->picture());
}

void TForm1::Image21MouseLeave(QObject *)
{
    Image21->setPicture(Kom->picture());
}

void TForm1::Image22MouseEnter(QObject *)
{
    Image22->setPicture(KomCerNop->picture());
}

void TForm1::Image22MouseLeave(QObject *)
{
    Image22->setPicture(KomNop->picture());
}

void TForm1::Image7Click(QObject *)
{
    m_player->play(Assets::localised(Assets::commentary));
}

void TForm1::Image8Click(QObject *)
{
    m_player->stop();
}

// On a touch board the pupils set the temperature on a thermometer itself.
// A press, or a tap, changes nothing, so that a teacher can point at a mark;
// once the pointer has moved up or down by Qt's start-drag distance with the
// button held, the slider follows the pointer's height until the release.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_inputWatched) {
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseMove
            || type == QEvent::Wheel || type == QEvent::TouchBegin || type == QEvent::TouchUpdate)
            m_quiet.start();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const int y = static_cast<QWidget *>(watched)->mapTo(this, mouse->position().toPoint()).y();
    if (type == QEvent::MouseMove) {
        if (!m_thermometerPressedAt || !(mouse->buttons() & Qt::LeftButton))
            return false;
        m_draggingOnThermometer = m_draggingOnThermometer
            || std::abs(y - *m_thermometerPressedAt) >= QApplication::startDragDistance();
        if (m_draggingOnThermometer)
            TrackBar1->setValue(Scale::positionAt(m_zoom.unmap(y)));
    } else if (mouse->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonRelease)
            m_thermometerPressedAt.reset();
        else
            m_thermometerPressedAt = y;
        m_draggingOnThermometer = false;
    }
    return false;
}

void TForm1::changeEvent(QEvent *event)
{
    // Readouts already shown keep their text until the slider next moves.
    if (event->type() == QEvent::LocaleChange)
        m_decimalSeparator = Scale::decimalSeparatorOf(QLocale());
    QWidget::changeEvent(event);
}
