// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access.h"
#include "countingplayer.h"
#include "language.h"
#include "main.h"
#include "pozadi.h"
#include "trackbar.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>

namespace {

// Run with this option alone, the test program prints what assistive
// technology is told of the window and the panel, in the system's language,
// one a line.
const char namesOption[] = "--names";

// The lines come out in the fixed order that the name lists of namesInSystemLanguage_data()
// follow, so an entry added or moved here must be added or moved in each of those lists. It runs
// without the Czech default locale that initTestCase() sets, since this path never reaches the
// test object.
int printNames(int &argc, char **argv)
{
    QApplication application(argc, argv);
    // Runs before the two windows are constructed, so that the language is already chosen when
    // they are.
    Language::install();
    TForm2 window;
    TForm1 panel;
    const auto name = [](QObject *object, QAccessible::Text text = QAccessible::Name) {
        return QAccessible::queryAccessibleInterface(object)->text(text);
    };
    const QStringList said {
        name(&window),
        name(panel.element("TrackBar1")),
        name(panel.element("TrackBar1"), QAccessible::Value),
        name(panel.element("Image2")),
        name(panel.element("Image21")),
        name(panel.element("Image22")),
        name(panel.element("tF"), QAccessible::Description),
        name(panel.element("tC"), QAccessible::Description),
        name(panel.element("tK"), QAccessible::Description),
    };
    // Written as UTF-8, which the parent test decodes, and with no newline after the last entry:
    // split() there would turn one into a tenth, empty name and fail the comparison.
    std::fputs(said.join(u'\n').toUtf8().constData(), stdout);
    return 0;
}

} // namespace

// What assistive technology and a touch board get of the panel.
class TestAccess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void sliderSpeaksTemperature();
    void sliderValueSetsTemperature();
    void readoutsNameTheirScale();
    void readoutsSayTheirUnit_data();
    void readoutsSayTheirUnit();
    void elementUnderPoint_data();
    void elementUnderPoint();
    void panelListsNoDecoration();
    void windowIsNamedFrame();
    void namesInSystemLanguage_data();
    void namesInSystemLanguage();
    void buttonsPressLikeClicks_data();
    void buttonsPressLikeClicks();
    void dragOnThermometer_data();
    void dragOnThermometer();
    void clickOnThermometerChangesNothing_data();
    void clickOnThermometerChangesNothing();
    void wheelStepsLikeTheKeys_data();
    void wheelStepsLikeTheKeys();
    void pressBesideThermometersDoesNothing();

private:
    // Mouse events go to the native window rather than to a chosen widget, so Qt itself finds the
    // widget under the point, as it does for a real pointer. The handle exists once init() has
    // shown the panel.
    QWindow *window() const { return m_panel->windowHandle(); }
    TrackBar *slider() const { return m_panel->element<TrackBar>("TrackBar1"); }

    // Rebuilt for each test function and data row, so every one starts from the initial slider
    // position, 105, which is 0 °C.
    std::unique_ptr<TForm1> m_panel;
    // Not owned: it points into the player handed to the panel, and is valid from init() until
    // cleanup() destroys the panel.
    CountingPlayer *m_player = nullptr;
};

// Runs once, before the first init(), so every panel is built under the Czech locale. The expected
// readouts depend on it for their decimal comma, as in "32,00". This run never calls
// Language::install(), so the Czech names expected below are the ones the panel has without it.
void TestAccess::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

void TestAccess::cleanupTestCase()
{
    QLocale::setDefault(QLocale::system());
}

void TestAccess::init()
{
    m_panel = std::make_unique<TForm1>();
    auto player = std::make_unique<CountingPlayer>();
    // The raw pointer has to be taken before the move below, which gives the player up to the
    // panel.
    m_player = player.get();
    m_panel->setSoundPlayer(std::move(player));
    m_panel->show();
    m_panel->bringToFront();
    // Key events and QApplication::focusWidget() depend on an active window; without this wait the
    // focus checks could run too early and see no focus widget.
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
}

void TestAccess::cleanup()
{
    m_panel.reset();
}

// Checks the same reading by three routes: as the accessible value, as text, and as a number.
void TestAccess::sliderSpeaksTemperature()
{
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(slider());
    QVERIFY(access);
    // A spin button, the role for which Orca speaks its text at every step.
    QCOMPARE(access->role(), QAccessible::SpinBox);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Teplota"));
    QCOMPARE(access->text(QAccessible::Value), QStringLiteral("0 °C, 32 °F, 273 K"));
    // The interface is fetched once and read again after the key press, so it must give the
    // current text and not a copy from the time of the query.
    QAccessibleTextInterface *text = access->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("0 °C, 32 °F, 273 K"));
    // End takes the slider to its highest position, 150, which is the coldest reading: 105 - 150 =
    // -45 °C, and -45 × 1.8 + 32 = -49 °F.
    QTest::keyClick(slider(), Qt::Key_End);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("-45 °C, -49 °F, 228 K"));
    // The number given out is degrees Celsius, not the slider's own position, which is 150 here.
    QCOMPARE(access->valueInterface()->currentValue().toInt(), -45);
    // The text is said once: no description repeats it.
    QCOMPARE(access->text(QAccessible::Description), QString());
}

// The accessible value runs the opposite way to the slider: Celsius is 105 minus the position. The
// minimum of -45 therefore belongs to position 150 and the maximum of 105 to position 0.
void TestAccess::sliderValueSetsTemperature()
{
    QAccessibleValueInterface *value = QAccessible::queryAccessibleInterface(slider())->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), -45);
    QCOMPARE(value->maximumValue().toInt(), 105);
    // -40 °C has to be turned back into a position: 105 - (-40) = 145. The readouts are checked
    // too, to show that the change went through to the labels: -40 is the same in Fahrenheit, and
    // 233 in Kelvin.
    value->setCurrentValue(-40);
    QCOMPARE(slider()->value(), 145);
    QCOMPARE(m_panel->element<QLabel>("tF")->text(), QStringLiteral("-40,00"));
    QCOMPARE(m_panel->element<QLabel>("tK")->text(), QStringLiteral("233,00"));
    // Setting the value from outside must leave the keyboard focus on the slider.
    QCOMPARE(QApplication::focusWidget(), slider());
}

// The scale is expected as the description because the accessible name already holds the reading
// with its unit, which readoutsSayTheirUnit() checks.
void TestAccess::readoutsNameTheirScale()
{
    const struct {
        const char *name;
        const char *scale;
        const char *shown; // at the start, 0 °C
    } readouts[] = {{"tF", "Fahrenheit", "32,00"}, {"tC", "Celsius", "0,00"}, {"tK", "Kelvin", "273,00"}};
    for (const auto &readout : readouts) {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(m_panel->element(readout.name));
        QCOMPARE(access->text(QAccessible::Description), QString::fromLatin1(readout.scale));
    }
    // Captions and scale numbers stay plain labels.
    QCOMPARE(QAccessible::queryAccessibleInterface(m_panel->element("Label7"))->text(QAccessible::Description),
             QString());
}

void TestAccess::readoutsSayTheirUnit_data()
{
    // A slider position, not a temperature: 105 - 5 = 100 °C for the boiling row. Both lists are
    // in the order Fahrenheit, Celsius, Kelvin.
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("freezing") << 105 << QStringList {"32,00", "0,00", "273,00"}
                              << QStringList {"32,00 °F", "0,00 °C", "273,00 K"};
    QTest::newRow("boiling") << 5 << QStringList {"212,00", "100,00", "373,00"}
                             << QStringList {"212,00 °F", "100,00 °C", "373,00 K"};
    QTest::newRow("bottom end") << 150 << QStringList {"-49,00", "-45,00", "228,00"}
                                << QStringList {"-49,00 °F", "-45,00 °C", "228,00 K"};
}

void TestAccess::readoutsSayTheirUnit()
{
    QFETCH(int, position);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, names);
    slider()->setValue(position);
    // Must stay in the order of the lists in the data rows, as the index below picks from all
    // three.
    const char *readouts[] = {"tF", "tC", "tK"};
    for (int i = 0; i < 3; ++i) {
        QLabel *readout = m_panel->element<QLabel>(readouts[i]);
        // The label on screen shows the bare number; the unit is added in the accessible name
        // alone.
        QCOMPARE(readout->text(), shown.at(i));
        QCOMPARE(QAccessible::queryAccessibleInterface(readout)->text(QAccessible::Name), names.at(i));
    }
}

void TestAccess::elementUnderPoint_data()
{
    // In panel coordinates; the test converts them to screen coordinates.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("element");
    // Every point lies on the background, most on a thermometer or the plate as well.
    QTest::newRow("Celsius readout") << QPoint(300, 584) << "tC";
    QTest::newRow("Fahrenheit readout") << QPoint(104, 584) << "tF";
    QTest::newRow("commentary button") << QPoint(607, 533) << "Image21";
    QTest::newRow("stop button") << QPoint(572, 565) << "Image22";
    QTest::newRow("close box") << QPoint(660, 12) << "Image2";
    QTest::newRow("slider") << QPoint(636, 300) << "TrackBar1";
    QTest::newRow("scale number") << QPoint(60, 98) << "Label7";
    // The last three rows have something drawn at the point, or just the background, yet nothing
    // that assistive technology should be offered. The expected name is then empty.
    QTest::newRow("mercury column: nothing") << QPoint(105, 400) << "";
    QTest::newRow("thermometer glass: nothing") << QPoint(140, 500) << "";
    QTest::newRow("bare background: nothing") << QPoint(20, 300) << "";
}

void TestAccess::elementUnderPoint()
{
    QFETCH(QPoint, point);
    QFETCH(QString, element);
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(m_panel.get());
    // childAt() takes screen coordinates, so the result must not depend on where the window was
    // placed.
    const QPoint onScreen = m_panel->mapToGlobal(point);
    QAccessibleInterface *found = panel->childAt(onScreen.x(), onScreen.y());
    // Finding no child is a valid answer here, and is compared as an empty name.
    QCOMPARE(found ? found->object()->objectName() : QString(), element);
}

// Walks the panel's children as a screen reader would, then checks the list both ways: decoration
// must be absent and working elements present.
void TestAccess::panelListsNoDecoration()
{
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(m_panel.get());
    QStringList listed;
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface *child = panel->child(i);
        // child() and indexOfChild() must agree. If the decoration were left out of one and not
        // the other, the indexes would drift apart.
        QCOMPARE(panel->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), m_panel.get());
        listed.append(child->object()->objectName());
    }
    // The list holds plain C strings because QVERIFY2 takes one as its message, so a failure names
    // the element at fault.
    for (const char *decoration : {"Image1", "Image3", "Image4", "Image5", "Image6", "Image9", "Kom", "KomCer", "Rtut1",
                                   "Rtut2", "Rtut3", "Shape1", "Shape5"})
        QVERIFY2(!listed.contains(QLatin1StringView(decoration)), decoration);
    for (const char *element : {"tF", "tC", "tK", "Label1", "Label18", "Image2", "Image21", "Image22", "TrackBar1"})
        QVERIFY2(listed.contains(QLatin1StringView(element)), element);
    // Asked directly about a decoration, the panel must disown it, and not give the index it would
    // have among all the child widgets.
    QCOMPARE(panel->indexOfChild(QAccessible::queryAccessibleInterface(m_panel->element("Image1"))), -1);
}

// Uses a plain widget to show that the accessible name is set apart from the window title, which
// has to stay as it was.
void TestAccess::windowIsNamedFrame()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form2"));
    Access::nameFrame(&window, QStringLiteral("Teploměry"));
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(access->role(), QAccessible::Window);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Teploměry"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form2"));
}

void TestAccess::namesInSystemLanguage_data()
{
    // Each entry is a NAME=value setting, put into the environment of the child process.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("names");
    // Window, slider, its value, close box, the two buttons, the three scales.
    const QStringList czech {"Teploměry",  "Teplota",  "0 °C, 32 °F, 273 K",
                             "Zavřít",     "Komentář", "Zastavit komentář",
                             "Fahrenheit", "Celsius",  "Kelvin"};
    const QStringList slovak {"Teplomery",  "Teplota",  "0 °C, 32 °F, 273 K",
                              "Zavrieť",    "Komentár", "Zastaviť komentár",
                              "Fahrenheit", "Celzius",  "Kelvin"};
    const QStringList ukrainian {"Термометри", "Температура", "0 °C, 32 °F, 273 K",
                                 "Закрити",    "Коментар",    "Зупинити коментар",
                                 "Фаренгейт",  "Цельсій",     "Кельвін"};
    const QStringList english {"Thermometers", "Temperature", "0 °C, 32 °F, 273 K",
                               "Close",        "Commentary",  "Stop commentary",
                               "Fahrenheit",   "Celsius",     "Kelvin"};
    const QStringList german {"Thermometer", "Temperatur", "0 °C, 32 °F, 273 K",
                              "Schließen",   "Kommentar",  "Kommentar stoppen",
                              "Fahrenheit",  "Celsius",    "Kelvin"};
    const QStringList polish {"Termometry",          "Temperatura", "0 °C, 32 °F, 273 K", "Zamknij", "Komentarz",
                              "Zatrzymaj komentarz", "Fahrenheit",  "Celsjusz",           "Kelvin"};
    QTest::newRow("Czech system") << QStringList {"LANG=cs_CZ.UTF-8"} << czech;
    QTest::newRow("Slovak system") << QStringList {"LANG=sk_SK.UTF-8"} << slovak;
    QTest::newRow("Ukrainian system") << QStringList {"LANG=uk_UA.UTF-8"} << ukrainian;
    QTest::newRow("English system") << QStringList {"LANG=en_US.UTF-8"} << english;
    QTest::newRow("German system") << QStringList {"LANG=de_DE.UTF-8"} << german;
    QTest::newRow("Polish system") << QStringList {"LANG=pl_PL.UTF-8"} << polish;
    // LANGUAGE is a list of languages separated by colons, in order of preference, and goes before
    // LANG. In the next row French has no translation, so the second entry, Ukrainian, is taken.
    QTest::newRow("English asked for first") << QStringList {"LANGUAGE=en", "LANG=cs_CZ.UTF-8"} << english;
    QTest::newRow("Ukrainian after one it lacks") << QStringList {"LANGUAGE=fr:uk", "LANG=fr_FR.UTF-8"} << ukrainian;
    QTest::newRow("Czech before English") << QStringList {"LANGUAGE=cs:en", "LANG=en_US.UTF-8"} << czech;
    // With no LANGUAGE list to fall back on, a language without a translation gives English, not
    // the Czech that the panel shows in this process.
    QTest::newRow("none of them: English") << QStringList {"LANG=fr_FR.UTF-8"} << english;
    QTest::newRow("C locale: English") << QStringList {"LANG=C.UTF-8"} << english;
    // LANGUAGE counts even though LANG names the C locale, which by itself gives English in the
    // row above.
    QTest::newRow("the C locale asked for Czech") << QStringList {"LANGUAGE=cs", "LANG=C.UTF-8"} << czech;
}

// The language is read from the environment once per process, so each
// system is a run of this program of its own.
void TestAccess::namesInSystemLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, names);
    // Starts from the full environment so that the child keeps what it needs to run, such as the
    // choice of Qt platform plugin; just the language settings are replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All four have to go: an LC_ALL or LC_MESSAGES inherited from the machine would override the
    // LANG of the row, and a LANGUAGE would go before it.
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QLatin1StringView(variable));
    // Splits at the first equals sign: "LANG=cs_CZ.UTF-8" becomes "LANG" and "cs_CZ.UTF-8".
    for (const QString &setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess child;
    child.setProcessEnvironment(env);
    // The option must be the sole argument, as main() looks for exactly that before it turns to
    // printNames().
    child.start(QCoreApplication::applicationFilePath(), {QLatin1StringView(namesOption)});
    // Also false when the program could not be started. The limit, in milliseconds, keeps a hung
    // child from blocking the test for good.
    QVERIFY(child.waitForFinished(60000));
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n'), names);
}

void TestAccess::buttonsPressLikeClicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    // Expected calls on the counting player. Both counts are compared in both rows, so a button
    // that also set off the other's action would fail.
    QTest::addColumn<int>("plays");
    QTest::addColumn<int>("stops");
    QTest::newRow("commentary") << "Image21"
                                << "Komentář" << 1 << 0;
    QTest::newRow("stop") << "Image22"
                          << "Zastavit komentář" << 0 << 1;
}

void TestAccess::buttonsPressLikeClicks()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(int, plays);
    QFETCH(int, stops);
    QAccessibleInterface *access
        = QAccessible::queryAccessibleInterface(m_panel->element(button.toLatin1().constData()));
    QCOMPARE(access->role(), QAccessible::Button);
    QCOMPARE(access->text(QAccessible::Name), name);
    // Press must be the one action on offer, so a button with an extra action fails as well.
    QCOMPARE(access->actionInterface()->actionNames(), QStringList {QAccessibleActionInterface::pressAction()});
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_player->plays.size(), plays);
    QCOMPARE(m_player->stops, stops);
    // Pressing a button must not take the focus from the slider, or the arrow keys would stop
    // changing the temperature.
    QCOMPARE(QApplication::focusWidget(), slider());

    // The close box is checked for its role and name; its press is not tried here.
    QAccessibleInterface *close = QAccessible::queryAccessibleInterface(m_panel->element("Image2"));
    QCOMPARE(close->role(), QAccessible::Button);
    QCOMPARE(close->text(QAccessible::Name), QStringLiteral("Zavřít"));
}

void TestAccess::dragOnThermometer_data()
{
    // The pointer is pressed at the first point and moved in one-pixel steps
    // through the heights that follow, then released.
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<int>>("through");
    // The column's top lies at y = 100 + 2 × position, so a pointer at y = 200 gives (200 - 100) /
    // 2 = 50. The pointer's height counts, not the distance dragged.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("top"); // of the column at the end
    QTest::newRow("up the Fahrenheit thermometer") << QPoint(100, 400) << QList<int> {200} << 50 << 200;
    QTest::newRow("down the Kelvin column") << QPoint(499, 300) << QList<int> {380} << 140 << 380;
    QTest::newRow("from a scale number over it") << QPoint(70, 190) << QList<int> {290} << 95 << 290;
    QTest::newRow("from the Celsius bulb") << QPoint(303, 525) << QList<int> {330} << 115 << 330;
    // Ends where it was pressed, yet sets the value: once a drag has begun, coming back does not
    // turn it into a click.
    QTest::newRow("down and back to the press") << QPoint(300, 300) << QList<int> {400, 300} << 100 << 300;
    // The pointer may leave the scale at either end: y = 2 stays at position 0 with the top at
    // 100, and y = 599 at position 150 with the top at 400.
    QTest::newRow("past the top clamps") << QPoint(300, 300) << QList<int> {2} << 0 << 100;
    QTest::newRow("past the bottom clamps") << QPoint(300, 300) << QList<int> {599} << 150 << 400;
}

void TestAccess::dragOnThermometer()
{
    QFETCH(QPoint, press);
    QFETCH(QList<int>, through);
    QFETCH(int, position);
    QFETCH(int, top);
    // No row ends at 20, so a drag that had no effect cannot pass.
    slider()->setValue(20);
    QTest::mouseMove(window(), press);
    QTest::mousePress(window(), Qt::LeftButton, {}, press);
    // The press alone must not move the column; the value follows once the pointer is dragged.
    QCOMPARE(slider()->value(), 20);
    int y = press.y();
    for (const int to : through) {
        // Steps towards the next height from either side, and does nothing if it is there already.
        // The release below uses the y reached.
        while (y != to) {
            y += to > y ? 1 : -1;
            QTest::mouseMove(window(), QPoint(press.x(), y));
        }
    }
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(press.x(), y));
    QCOMPARE(slider()->value(), position);
    // The column top follows the pointer, through the slider's own handler.
    QCOMPARE(m_panel->element("Rtut2")->y(), top);
    QCOMPARE(QApplication::focusWidget(), slider());
}

void TestAccess::clickOnThermometerChangesNothing_data()
{
    // A press, a move by the offset with the button held, and the release.
    const int short_ = QApplication::startDragDistance() - 1;
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("move");
    QTest::newRow("click on the Fahrenheit tube") << QPoint(105, 300) << QPoint();
    QTest::newRow("click on the Celsius bulb") << QPoint(303, 525) << QPoint();
    QTest::newRow("click on the Kelvin column") << QPoint(499, 450) << QPoint();
    QTest::newRow("click on the °F caption") << QPoint(140, 55) << QPoint();
    QTest::newRow("click on a scale number") << QPoint(70, 190) << QPoint();
    QTest::newRow("click on a reference line") << QPoint(300, 310) << QPoint();
    QTest::newRow("click on a readout") << QPoint(300, 571) << QPoint();
    QTest::newRow("tap that slips short of a drag, down") << QPoint(300, 300) << QPoint(0, short_);
    QTest::newRow("tap that slips short of a drag, up") << QPoint(300, 300) << QPoint(0, -short_);
    // Goes 40 px sideways but stays short of the drag distance vertically: movement across the
    // tube must not start a drag.
    QTest::newRow("sideways across the tube") << QPoint(290, 300) << QPoint(40, short_);
}

void TestAccess::clickOnThermometerChangesNothing()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, move);
    // Position 20 belongs to y = 140, where no row presses or releases, so a thermometer that
    // jumped to the pointer would show. At y = 300 it would go to 100.
    slider()->setValue(20);
    QTest::mouseMove(window(), press);
    QTest::mousePress(window(), Qt::LeftButton, {}, press);
    // Four equal parts, the last landing exactly on press + move. For a plain click the offset is
    // zero and the pointer stays put.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window(), press + move * step / 4);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, press + move);
    QCOMPARE(slider()->value(), 20);
    // A double click is two clicks, and no drag either.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, press);
    QCOMPARE(slider()->value(), 20);
}

void TestAccess::wheelStepsLikeTheKeys_data()
{
    // Angle deltas in eighths of a degree: 120 is one notch of a mouse wheel.
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("position");
    QTest::newRow("a notch up is one step warmer") << 105 << QList<int> {120} << false << 104;
    QTest::newRow("a notch down is one step colder") << 105 << QList<int> {-120} << false << 106;
    QTest::newRow("three notches up") << 105 << QList<int> {120, 120, 120} << false << 102;
    // The first three deltas make 119, one short of a notch, so the last 1 must complete it.
    // Remainders have to be carried from one event to the next, not dropped.
    QTest::newRow("touchpad deltas add up to a notch") << 105 << QList<int> {40, 40, 39, 1} << false << 104;
    QTest::newRow("half a notch does nothing") << 105 << QList<int> {60} << false << 105;
    // With inverted set, the delta's sign is the reverse of the way the wheel was turned, so -120
    // must still count as a turn up, to a warmer reading.
    QTest::newRow("natural scrolling, wheel turned up") << 105 << QList<int> {-120} << true << 104;
    // The first notch reaches the end and the second has nowhere to go; the position must neither
    // wrap nor go below 0.
    QTest::newRow("up at the top stays there") << 1 << QList<int> {120, 120} << false << 0;
    QTest::newRow("down at the bottom stays there") << 149 << QList<int> {-120, -120} << false << 150;
}

void TestAccess::wheelStepsLikeTheKeys()
{
    QFETCH(int, from);
    QFETCH(QList<int>, turns);
    QFETCH(bool, inverted);
    QFETCH(int, position);
    slider()->setValue(from);
    const QPoint at = slider()->rect().center();
    for (const int turn : turns) {
        // The pixel delta is left empty, so the slider has the angle delta alone to work from.
        QWheelEvent wheel(at, slider()->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, inverted);
        // sendEvent() delivers at once and does not take ownership, which suits an event on the
        // stack and lets the value be checked straight after the loop.
        QApplication::sendEvent(slider(), &wheel);
    }
    QCOMPARE(slider()->value(), position);
    // The readout has to follow the wheel as well: position 104 shows 105 - 104 = "1,00".
    QCOMPARE(m_panel->element<QLabel>("tC")->text(), QStringLiteral("%1,00").arg(105 - position));
}

void TestAccess::pressBesideThermometersDoesNothing()
{
    // The same panel serves all four points, so a change made at one would still show at the next.
    for (const QPoint at : {QPoint(20, 300), QPoint(200, 300), QPoint(600, 300), QPoint(600, 530)}) {
        QTest::mouseMove(window(), at);
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        // Far enough to be a drag if it had begun on a thermometer. From y = 300 to 400 it would
        // have set position 150, not the 105 expected.
        QTest::mouseMove(window(), at + QPoint(0, 100));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at + QPoint(0, 100));
        QCOMPARE(slider()->value(), 105);
    }
}

int main(int argc, char *argv[])
{
    // Decided before any application object is made, as a process can have one at a time and
    // printNames() makes its own. Any other arguments are left to Qt Test.
    if (argc == 2 && qstrcmp(argv[1], namesOption) == 0)
        return printNames(argc, argv);
    QApplication application(argc, argv);
    // This main() stands where QTEST_MAIN would, because of the branch above, so it repeats that
    // macro's steps. The fixed 96 dpi keeps font sizes independent of the screen.
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestAccess test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_access.moc"
