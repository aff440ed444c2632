// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "expected.h"
#include "screenreader.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Serves both as something to wait for and as something that must be absent. It matches whatever
// mentions °C, so the full wording has to be compared separately.
bool isTemperature(const QString &said)
{
    return said.contains(QStringLiteral("°C"));
}

} // namespace

// What the real Orca screen reader says of the program: started before it,
// stepping the temperature, Where Am I, flat review and pointer review.
class TestOrca : public QObject {
    Q_OBJECT

private slots:
    // The slots run in the order declared here, and up to pointerReview they share one session, so
    // each starts from the temperature and speech the earlier ones left.
    void initTestCase();
    void cleanupTestCase();
    void atStart();
    void stepSaysTemperature_data();
    void stepSaysTemperature();
    void whereAmI();
    void flatReview();
    void pointerReview_data();
    void pointerReview();
    void startedBeforeOrca();

private:
    // Held by pointer so that startedBeforeOrca can end the shared session early. That slot must
    // stay last, because the others dereference this without a check.
    std::unique_ptr<ScreenReaderSession> m_session;
    // Index of the last temperature utterance accounted for, or -1 until atStart has found the
    // first. Speech after it has still to be explained by a later step.
    int m_lastTemperature = -1;
};

void TestOrca::initTestCase()
{
    // A skip or failure here keeps Qt Test from running the other test functions, so they can rely
    // on m_session being set.
    if (const QString reason = ScreenReaderSession::unavailable(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    m_session = std::make_unique<ScreenReaderSession>();
    QString failure = m_session->start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Orca is up before the program here; startedBeforeOrca covers the reverse order.
    failure = m_session->startOrca();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = m_session->startProgram();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestOrca::cleanupTestCase()
{
    // Does nothing when the session is already gone, after startedBeforeOrca or a skipped start.
    m_session.reset();
}

void TestOrca::atStart()
{
    const SpeechRecord &speech = m_session->speech();
    const int frame = speech.waitForText(0, QStringLiteral("Teploměry frame."));
    QVERIFY2(frame >= 0, qPrintable(speech.dump(0)));
    // The control with the focus: its name, the temperature on all three
    // scales and its role, in one utterance.
    const int control = speech.waitFor(frame,
                                       [](const QString &said) { return said.startsWith(QStringLiteral("Teplota ")); });
    QVERIFY2(control >= 0, qPrintable(speech.dump(frame)));
    // The wait matched only the first word, so a wrong reading fails here with both texts shown
    // instead of running into a timeout.
    QCOMPARE(speech.utterances().at(control), QStringLiteral("Teplota 0 °C, 32 °F, 273 K spin button."));
    m_lastTemperature = control;
}

void TestOrca::stepSaysTemperature_data()
{
    // In this order, each from where the row before left the temperature.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("spoken");
    // Fahrenheit is °C × 9 / 5 + 32, written with a decimal comma: -1 gives 30,2. Kelvin is °C +
    // 273, which gives 272.
    QTest::newRow("down") << "Down"
                          << "-1 °C, 30,2 °F, 272 K";
    QTest::newRow("down again") << "Down"
                                << "-2 °C, 28,4 °F, 271 K";
    QTest::newRow("up") << "Up"
                        << "-1 °C, 30,2 °F, 272 K";
    // Next is the X name of the Page Down key; it moves two degrees, from -1 to -3.
    QTest::newRow("page down") << "Next"
                               << "-3 °C, 26,6 °F, 270 K";
    QTest::newRow("home") << "Home"
                          << "105 °C, 221 °F, 378 K";
    QTest::newRow("end") << "End"
                         << "-45 °C, -49 °F, 228 K";
    QTest::newRow("end again, at the end: nothing") << "End"
                                                    << "";
    // Also completes the silent row before it. The -44 °C reached here is what whereAmI,
    // flatReview and pointerReview expect.
    QTest::newRow("up from the end") << "Up"
                                     << "-44 °C, -47,2 °F, 229 K";
}

void TestOrca::stepSaysTemperature()
{
    QFETCH(QString, key);
    QFETCH(QString, spoken);
    QVERIFY2(m_lastTemperature >= 0, "the start was not spoken");
    const SpeechRecord &speech = m_session->speech();
    m_session->key(key);
    // A key that changes nothing is checked by the next row: nothing about a
    // temperature may be said between the two.
    if (spoken.isEmpty())
        return;
    // Starting past the last accounted utterance matters because texts recur: "up" expects the
    // same words as "down", and an older match would pass falsely.
    const int said = speech.waitForText(m_lastTemperature + 1, spoken);
    QVERIFY2(said >= 0, qPrintable(speech.dump(m_lastTemperature + 1)));
    // With the last at 4 and the new one at 7, this takes 5 and 6. After the silent End the index
    // has not moved, so a repeated -45 °C would show up here.
    const QStringList between = speech.utterances().mid(m_lastTemperature + 1, said - m_lastTemperature - 1);
    QVERIFY2(std::none_of(between.begin(), between.end(), isTemperature), qPrintable(between.join(u'|')));
    m_lastTemperature = said;
}

void TestOrca::whereAmI()
{
    const SpeechRecord &speech = m_session->speech();
    // Counted before the key is sent, so that a quick answer is not missed.
    const int from = speech.count();
    m_session->key(QStringLiteral("KP_Enter"));
    const int said = speech.waitFor(from, isTemperature);
    QVERIFY2(said >= 0, qPrintable(speech.dump(from)));
    // The last step is said once only, and Where Am I names the control and
    // says all three scales, with no percentage.
    QCOMPARE(speech.utterances().mid(m_lastTemperature + 1, said - m_lastTemperature - 1).filter(QStringLiteral("°C")),
             QStringList());
    QCOMPARE(speech.utterances().at(said), QStringLiteral("spin button Teplota -44 °C, -47,2 °F, 229 K."));
}

void TestOrca::flatReview()
{
    const SpeechRecord &speech = m_session->speech();
    m_session->key(QStringLiteral("KP_Subtract"));
    int at = speech.waitForText(0, QStringLiteral("Entering flat review."));
    QVERIFY2(at >= 0, qPrintable(speech.dump(0)));
    // Line by line down the panel, to the readouts at its foot.
    QStringList lines;
    // Stops at the first line with a Fahrenheit reading, or after 15 lines, in which case the
    // comparison with the last line fails.
    for (int line = 0; line < 15 && !lines.filter(QStringLiteral("°F")).size(); ++line) {
        m_session->key(QStringLiteral("KP_9"));
        // Whatever is said next counts as the line for this key, so each key press waits for one
        // utterance before the next goes out.
        at = speech.waitFor(at + 1, [](const QString &) { return true; });
        QVERIFY2(at >= 0, qPrintable(lines.join(u'|')));
        lines.append(speech.utterances().at(at));
    }
    // The same key enters and leaves flat review; leaving it keeps the mode from carrying over
    // into pointerReview.
    m_session->key(QStringLiteral("KP_Subtract"));
    QVERIFY2(speech.waitForText(at, QStringLiteral("Leaving flat review.")) >= 0, qPrintable(speech.dump(at)));
    // Compares whole lines, so "Zastavit komentář" cannot stand in for the "Komentář" button.
    QVERIFY2(lines.contains(QStringLiteral("Komentář")), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(QStringLiteral("Zastavit komentář")), qPrintable(lines.join(u'|')));
    QCOMPARE(lines.last(), QStringLiteral("-47,20 °F -44,00 °C 229,00 K"));
}

void TestOrca::pointerReview_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("spoken");
    // Each lies on pictures too: the background and a thermometer or the plate.
    QTest::newRow("Celsius readout") << Expected::middleOf(Expected::element("tC")) << "-44,00 °C label.";
    QTest::newRow("Kelvin readout") << Expected::middleOf(Expected::element("tK")) << "229,00 K label.";
    QTest::newRow("commentary button") << Expected::middleOf(Expected::element("Image21")) << "Komentář push button.";
}

void TestOrca::pointerReview()
{
    QFETCH(QPoint, point);
    QFETCH(QString, spoken);
    const SpeechRecord &speech = m_session->speech();
    const int from = speech.count();
    m_session->pointAt(point);
    QVERIFY2(speech.waitForText(from, spoken) >= 0, qPrintable(speech.dump(from)));
}

void TestOrca::startedBeforeOrca()
{
    // Must come before the second session is built, so that the two do not exist side by side.
    m_session.reset();
    ScreenReaderSession session;
    QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // With no Orca yet, the bus is started explicitly before the program.
    failure = session.startAccessibilityBus();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = session.startProgram();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = session.startOrca();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const SpeechRecord &speech = session.speech();
    const int control = speech.waitForText(0, QStringLiteral("Teplota 0 °C, 32 °F, 273 K spin button."));
    QVERIFY2(control >= 0, qPrintable(speech.dump(0)));
    // A step after the first announcement shows that changes also reach an Orca that came later
    // than the program.
    session.key(QStringLiteral("Down"));
    QVERIFY2(speech.waitForText(control, QStringLiteral("-1 °C, 30,2 °F, 272 K")) >= 0,
             qPrintable(speech.dump(control)));
}

QTEST_MAIN(TestOrca)
#include "tst_orca.moc"
