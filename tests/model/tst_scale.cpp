// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scale.h"

#include <QLocale>
#include <QTest>

// Readout texts computed independently, in integer tenths of a degree.
static QString expectedText(int tenths, QChar separator)
{
    // The sign is written apart from the digits, because -4 / 10 is 0 and would lose it: -4 gives
    // "-", "0", the separator, "4" and "0", so "-0.40". The last digit is always 0, as the values
    // are whole tenths.
    const int magnitude = std::abs(tenths);
    return (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10) + separator
        + QString::number(magnitude % 10) + u'0';
}

// Two kinds of test support each other: rows with values written out by hand pin known points of
// the scale, and everyPosition sweeps the whole range against simple rules and expectedText. A
// mistake shared by the rules and Scale would still be caught by the rows.
class TestScale : public QObject {
    Q_OBJECT

private slots:
    void tellingPositions_data();
    void tellingPositions();
    void heightsGivePositions_data();
    void heightsGivePositions();
    void everyPosition_data();
    void everyPosition();
    void spokenTemperature_data();
    void spokenTemperature();
    void separatorOfLocale_data();
    void separatorOfLocale();
};

void TestScale::tellingPositions_data()
{
    // Position 0 is the hot end. Each step down is one degree Celsius colder and two pixels lower,
    // so a row follows from its position: 55 gives 105 - 55 = 50 degrees, a top of 100 + 110 = 210
    // and a height of 480 - 210 = 270.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("fahrenheit");
    QTest::addColumn<QString>("celsius");
    QTest::addColumn<QString>("kelvin");
    QTest::newRow("top end") << 0 << 100 << 380 << "221.00"
                             << "105.00"
                             << "378.00";
    QTest::newRow("boiling") << 5 << 110 << 370 << "212.00"
                             << "100.00"
                             << "373.00";
    QTest::newRow("fifty") << 55 << 210 << 270 << "122.00"
                           << "50.00"
                           << "323.00";
    QTest::newRow("freezing") << 105 << 310 << 170 << "32.00"
                              << "0.00"
                              << "273.00";
    // The one row with a Fahrenheit value between 0 and -1: -18 x 1.8 + 32 = -0.4, where the minus
    // stands before a zero.
    QTest::newRow("zero fahrenheit line") << 123 << 346 << 134 << "-0.40"
                                          << "-18.00"
                                          << "255.00";
    QTest::newRow("minus forty") << 145 << 390 << 90 << "-40.00"
                                 << "-40.00"
                                 << "233.00";
    QTest::newRow("bottom end") << 150 << 400 << 80 << "-49.00"
                                << "-45.00"
                                << "228.00";
}

void TestScale::tellingPositions()
{
    QFETCH(int, position);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(QString, fahrenheit);
    QFETCH(QString, celsius);
    QFETCH(QString, kelvin);
    const Scale::Column column = Scale::columnAt(position);
    QCOMPARE(column.top, top);
    QCOMPARE(column.height, height);
    // All three readouts start from the same whole Celsius degrees, so an error in celsiusAt shows
    // in each of them.
    const int degrees = Scale::celsiusAt(position);
    QCOMPARE(Scale::formatReadout(Scale::valueOn(Scale::Unit::Fahrenheit, degrees), u'.'), fahrenheit);
    QCOMPARE(Scale::formatReadout(Scale::valueOn(Scale::Unit::Celsius, degrees), u'.'), celsius);
    QCOMPARE(Scale::formatReadout(Scale::valueOn(Scale::Unit::Kelvin, degrees), u'.'), kelvin);
}

void TestScale::heightsGivePositions_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("position");
    // Heights outside the scale are held to its ends and not refused, since a drag may leave the
    // thermometer while the button is down.
    QTest::newRow("above the panel") << -30 << 0;
    QTest::newRow("above the top end") << 40 << 0;
    QTest::newRow("a row above the top end") << 99 << 0;
    QTest::newRow("top end") << 100 << 0;
    // A position covers two pixel rows, and the lower one belongs to it as well: 100 and 101 both
    // give 0.
    QTest::newRow("a row below the top end") << 101 << 0;
    QTest::newRow("boiling") << 110 << 5;
    QTest::newRow("freezing") << 310 << 105;
    QTest::newRow("a row below freezing") << 311 << 105;
    QTest::newRow("zero fahrenheit line") << 346 << 123;
    QTest::newRow("bottom end") << 400 << 150;
    // By the two-pixel rule 402 would be position 151, one past the end, so it must come back as
    // 150.
    QTest::newRow("below the bottom end") << 402 << 150;
    QTest::newRow("the columns' foot") << 480 << 150;
    QTest::newRow("below the panel") << 700 << 150;
}

// The thermometer drag sets the position whose column top is under the pointer.
void TestScale::heightsGivePositions()
{
    QFETCH(int, y);
    QFETCH(int, position);
    QCOMPARE(Scale::positionAt(y), position);
}

void TestScale::everyPosition_data()
{
    QTest::addColumn<QChar>("separator");
    // QChar is spelled out because the value's type must be exactly that of the column; the bare
    // literal is a char16_t.
    QTest::newRow("point") << QChar(u'.');
    QTest::newRow("comma") << QChar(u',');
}

void TestScale::everyPosition()
{
    QFETCH(QChar, separator);
    const Scale::Column topEnd = Scale::columnAt(Scale::minPosition);
    for (int position = Scale::minPosition; position <= Scale::maxPosition; ++position) {
        const int celsius = 105 - position;
        // The geometry is pinned by the rows of tellingPositions; between them
        // each step lowers the top by two pixels over a bottom that stays, and
        // both rows of a step's top lead back to it.
        const Scale::Column column = Scale::columnAt(position);
        QCOMPARE(column.top + column.height, topEnd.top + topEnd.height);
        // The first position has none before it to compare with.
        if (position > Scale::minPosition)
            QCOMPARE(column.top - Scale::columnAt(position - 1).top, 2);
        QCOMPARE(Scale::positionAt(column.top), position);
        // For position 105 the rows 310 and 311 must both lead back to 105.
        QCOMPARE(Scale::positionAt(column.top + 1), position);

        QCOMPARE(Scale::celsiusAt(position), celsius);
        // The order of the texts is the order in which they are compared below.
        const QString texts[] = {
            Scale::formatReadout(Scale::valueOn(Scale::Unit::Fahrenheit, celsius), separator),
            Scale::formatReadout(Scale::valueOn(Scale::Unit::Celsius, celsius), separator),
            Scale::formatReadout(Scale::valueOn(Scale::Unit::Kelvin, celsius), separator),
        };
        // Fahrenheit in tenths is celsius x 18 + 320, all in whole numbers, so no rounding can
        // blur the expected text: -18 gives -324 + 320 = -4, which is "-0.40".
        QCOMPARE(texts[0], expectedText(celsius * 18 + 320, separator));
        QCOMPARE(texts[1], expectedText(celsius * 10, separator));
        QCOMPARE(texts[2], expectedText((celsius + 273) * 10, separator));
        for (const QString &text : texts) {
            // Freezing must not read as minus zero, which a negative zero in floating point could
            // print.
            QVERIFY2(!text.startsWith(QStringLiteral("-0") + separator + QStringLiteral("00")), qPrintable(text));
            // Six characters are the longest readout there is, as in "221.00" or "-49.00".
            QVERIFY(text.size() <= 6);
        }
    }
}

void TestScale::spokenTemperature_data()
{
    QTest::addColumn<int>("celsius");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("spoken");
    // Whole values are spoken without decimals, unlike the readouts, which always show two.
    QTest::newRow("freezing") << 0 << QChar(u'.') << "0 °C, 32 °F, 273 K";
    QTest::newRow("boiling") << 100 << QChar(u',') << "100 °C, 212 °F, 373 K";
    // Only a value that is not whole gets a decimal, a single one, and with the separator asked
    // for: -0,4 here and 33.8 for one degree.
    QTest::newRow("zero fahrenheit line") << -18 << QChar(u',') << "-18 °C, -0,4 °F, 255 K";
    QTest::newRow("minus forty") << -40 << QChar(u'.') << "-40 °C, -40 °F, 233 K";
    QTest::newRow("bottom end") << -45 << QChar(u'.') << "-45 °C, -49 °F, 228 K";
    QTest::newRow("one degree") << 1 << QChar(u'.') << "1 °C, 33.8 °F, 274 K";
}

void TestScale::spokenTemperature()
{
    QFETCH(int, celsius);
    QFETCH(QChar, separator);
    QFETCH(QString, spoken);
    QCOMPARE(Scale::spokenTemperature(celsius, separator), spoken);
}

void TestScale::separatorOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("Czech") << "cs_CZ" << QChar(u',');
    QTest::newRow("German") << "de_DE" << QChar(u',');
    QTest::newRow("English") << "en_US" << QChar(u'.');
    QTest::newRow("C") << "C" << QChar(u'.');
}

void TestScale::separatorOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(QChar, separator);
    // The locale is built from its name, so the result does not hang on the settings of the
    // machine that runs the test.
    QCOMPARE(Scale::decimalSeparatorOf(QLocale(locale)), separator);
}

// Scale is tested without widgets, so this program needs no display.
QTEST_GUILESS_MAIN(TestScale)
#include "tst_scale.moc"
