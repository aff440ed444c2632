#include "main.h"
#include "countingplayer.h"
#include "trackbar.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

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
    void buttonsPressLikeClicks_data();
    void buttonsPressLikeClicks();
    void dragOnThermometer_data();
    void dragOnThermometer();
    void pressBesideThermometersDoesNothing();

private:
    QWindow *window() const { return m_panel->windowHandle(); }
    TrackBar *slider() const { return m_panel->element<TrackBar>("TrackBar1"); }

    std::unique_ptr<TForm1> m_panel;
    CountingPlayer *m_player = nullptr;
};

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
    m_player = player.get();
    m_panel->setSoundPlayer(std::move(player));
    m_panel->show();
    m_panel->bringToFront();
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
}

void TestAccess::cleanup()
{
    m_panel.reset();
}

void TestAccess::sliderSpeaksTemperature()
{
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(slider());
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::Slider);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Teplota"));
    QCOMPARE(access->text(QAccessible::Value), QStringLiteral("0 °C, 32 °F, 273 K"));
    QTest::keyClick(slider(), Qt::Key_End);
    QCOMPARE(access->text(QAccessible::Description), QStringLiteral("-45 °C, -49 °F, 228 K"));
    QCOMPARE(access->valueInterface()->currentValue().toInt(), -45);
}

void TestAccess::sliderValueSetsTemperature()
{
    QAccessibleValueInterface *value = QAccessible::queryAccessibleInterface(slider())->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), -45);
    QCOMPARE(value->maximumValue().toInt(), 105);
    value->setCurrentValue(-40);
    QCOMPARE(slider()->value(), 145);
    QCOMPARE(m_panel->element<QLabel>("tF")->text(), QStringLiteral("-40,00"));
    QCOMPARE(m_panel->element<QLabel>("tK")->text(), QStringLiteral("233,00"));
    QCOMPARE(QApplication::focusWidget(), slider());
}

void TestAccess::readoutsNameTheirScale()
{
    const struct {
        const char *name;
        const char *scale;
        const char *shown; // at the start, 0 °C
    } readouts[] = {{"tF", "Fahrenheit", "32,00"}, {"tC", "Celsius", "0,00"}, {"tK", "Kelvin", "273,00"}};
    for (const auto &readout : readouts) {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(m_panel->element(readout.name));
        QCOMPARE(access->text(QAccessible::Name), QString::fromLatin1(readout.shown));
        QCOMPARE(access->text(QAccessible::Description), QString::fromLatin1(readout.scale));
    }
    // Captions and scale numbers stay plain labels.
    QCOMPARE(QAccessible::queryAccessibleInterface(m_panel->element("Label7"))->text(QAccessible::Description), QString());
}

void TestAccess::buttonsPressLikeClicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("plays");
    QTest::addColumn<int>("stops");
    QTest::newRow("commentary") << "Image21" << "Komentář" << 1 << 0;
    QTest::newRow("stop") << "Image22" << "Zastavit komentář" << 0 << 1;
}

void TestAccess::buttonsPressLikeClicks()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(int, plays);
    QFETCH(int, stops);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(m_panel->element(button.toLatin1().constData()));
    QCOMPARE(access->role(), QAccessible::Button);
    QCOMPARE(access->text(QAccessible::Name), name);
    QCOMPARE(access->actionInterface()->actionNames(), QStringList {QAccessibleActionInterface::pressAction()});
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_player->plays.size(), plays);
    QCOMPARE(m_player->stops, stops);
    QCOMPARE(QApplication::focusWidget(), slider());

    QAccessibleInterface *close = QAccessible::queryAccessibleInterface(m_panel->element("Image2"));
    QCOMPARE(close->role(), QAccessible::Button);
    QCOMPARE(close->text(QAccessible::Name), QStringLiteral("Zavřít"));
}

void TestAccess::dragOnThermometer_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("pressed"); // the position the press alone sets
    QTest::addColumn<int>("dragTo");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("top"); // of the column at the end
    QTest::newRow("click on the Celsius tube") << QPoint(300, 310) << 105 << 310 << 105 << 310;
    QTest::newRow("drag up the Fahrenheit thermometer") << QPoint(100, 400) << 150 << 200 << 50 << 200;
    QTest::newRow("drag on the Kelvin column") << QPoint(499, 450) << 150 << 300 << 100 << 300;
    QTest::newRow("press on a scale number") << QPoint(70, 190) << 45 << 190 << 45 << 190;
    QTest::newRow("past the top clamps") << QPoint(300, 300) << 100 << 2 << 0 << 100;
    QTest::newRow("past the bottom clamps") << QPoint(300, 300) << 100 << 599 << 150 << 400;
}

void TestAccess::dragOnThermometer()
{
    QFETCH(QPoint, press);
    QFETCH(int, pressed);
    QFETCH(int, dragTo);
    QFETCH(int, position);
    QFETCH(int, top);
    slider()->setValue(20);
    QTest::mouseMove(window(), press);
    QTest::mousePress(window(), Qt::LeftButton, {}, press);
    QCOMPARE(slider()->value(), pressed);
    for (int y = press.y(); y != dragTo; y += dragTo > y ? 1 : -1)
        QTest::mouseMove(window(), QPoint(press.x(), y));
    QTest::mouseMove(window(), QPoint(press.x(), dragTo));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(press.x(), dragTo));
    QCOMPARE(slider()->value(), position);
    // The column top follows the pointer, through the slider's own handler.
    QCOMPARE(m_panel->element("Rtut2")->y(), top);
    QCOMPARE(QApplication::focusWidget(), slider());
}

void TestAccess::pressBesideThermometersDoesNothing()
{
    for (const QPoint at : {QPoint(20, 300), QPoint(200, 300), QPoint(600, 300), QPoint(600, 530)}) {
        QTest::mouseMove(window(), at);
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QTest::mouseMove(window(), at + QPoint(0, 100));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at + QPoint(0, 100));
        QCOMPARE(slider()->value(), 105);
    }
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
