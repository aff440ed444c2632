// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"
#include "main.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

// Run twice by CTest: with the system's fonts, and with a font set-up that
// has neither the classic faces nor their twins (each function skips in the
// other). In the second the functions run in order: first without the twins,
// then with them registered.
class TestClassicFaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installedTwinsLoadNothing();
    // Qt Test runs the slots in the order they are declared, so this one has to stay ahead of
    // carriedTwinsStandIn(). Once the twins are registered, no function after it can see the
    // set-up without them.
    void missingFolderLeavesTheStandIn();
    void carriedTwinsStandIn_data();
    void carriedTwinsStandIn();
    void panelIsSetInTheTwins();

private:
    bool m_twinsInstalled = false; // before any test registered them
};

namespace {

// The build has to define the macro as a string literal, since QStringLiteral accepts nothing
// else.
const QString liberation = QStringLiteral(TEPLOMERY_TWINS_DIR);

// QFontInfo names the face the font system really picked, while QFont::family() would only repeat
// the request. Asked for "Arial" where only the twin is present, this returns "Liberation Sans".
// The weight takes part in the match, hence the flag.
QString resolved(const QString &family, bool bold = false)
{
    QFont font(family);
    font.setBold(bold);
    return QFontInfo(font).family();
}

} // namespace

// Asked once, before any provideClassicFaces(). Asked later, twins registered by this process
// would look installed and the wrong functions would skip.
void TestClassicFaces::initTestCase()
{
    m_twinsInstalled = resolved(QStringLiteral("Liberation Sans")) == QStringLiteral("Liberation Sans");
}

void TestClassicFaces::installedTwinsLoadNothing()
{
    if (!m_twinsInstalled)
        QSKIP("The Liberation fonts are not installed in this font set-up.");
    QCOMPARE(resolved(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    // The family list shows whether a font was added, and the substitution table below shows
    // whether a name was redirected. Either could change without the other.
    const QStringList before = QFontDatabase::families();

    provideClassicFaces(liberation);

    QCOMPARE(QFontDatabase::families(), before);
    QVERIFY(QFont::substitutes(QStringLiteral("Arial")).isEmpty());
    QVERIFY(QFont::substitutes(QStringLiteral("Arial Narrow")).isEmpty());
}

void TestClassicFaces::missingFolderLeavesTheStandIn()
{
    if (m_twinsInstalled)
        QSKIP("Runs only in a font set-up without the Liberation fonts.");
    const QString standIn = resolved(QStringLiteral("Arial"));
    const QString narrowStandIn = resolved(QStringLiteral("Arial Narrow"), true);
    QVERIFY2(!standIn.startsWith(QStringLiteral("Liberation")), qPrintable(standIn));
    QVERIFY2(!narrowStandIn.startsWith(QStringLiteral("Liberation")), qPrintable(narrowStandIn));

    provideClassicFaces(QDir::temp().filePath(QStringLiteral("no-such-fonts-folder")));

    QCOMPARE(resolved(QStringLiteral("Arial")), standIn);
    QCOMPARE(resolved(QStringLiteral("Arial Narrow"), true), narrowStandIn);
    QVERIFY(QFont::substitutes(QStringLiteral("Arial")).isEmpty());
    QVERIFY(QFont::substitutes(QStringLiteral("Arial Narrow")).isEmpty());
}

void TestClassicFaces::carriedTwinsStandIn_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("twin");
    // The weights are those the panel uses: plain for the labels, bold for the narrow readouts.
    QTest::newRow("labels and numbers") << QStringLiteral("Arial") << false << QStringLiteral("Liberation Sans");
    QTest::newRow("readouts") << QStringLiteral("Arial Narrow") << true << QStringLiteral("Liberation Sans Narrow");
}

void TestClassicFaces::carriedTwinsStandIn()
{
    QFETCH(QString, named);
    QFETCH(bool, bold);
    QFETCH(QString, twin);
    if (m_twinsInstalled)
        QSKIP("Runs only in a font set-up without the Liberation fonts.");
    if (!QFileInfo::exists(liberation))
        QSKIP("The Liberation font files (fonts-liberation) are not on this machine.");
    // Runs once for each data row and again in panelIsSetInTheTwins(), all in one process, so a
    // repeated call has to leave the same result.
    provideClassicFaces(liberation);

    QFont font(named);
    font.setBold(bold);
    font.setPixelSize(27);
    const QFontInfo info(font);
    QCOMPARE(info.family(), twin);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.pixelSize(), 27);
}

void TestClassicFaces::panelIsSetInTheTwins()
{
    if (m_twinsInstalled)
        QSKIP("Runs only in a font set-up without the Liberation fonts.");
    if (!QFileInfo::exists(liberation))
        QSKIP("The Liberation font files (fonts-liberation) are not on this machine.");
    provideClassicFaces(liberation);

    // Built only after the twins are provided, so the fonts its elements carry are chosen with the
    // twins at hand.
    TForm1 panel;
    const QFont readout = panel.element<QLabel>("tF")->font();
    QCOMPARE(QFontInfo(readout).family(), QStringLiteral("Liberation Sans Narrow"));
    // The twin fits the readout boxes as the classic face does: not narrowed.
    QVERIFY2(readout.stretch() == QFont::AnyStretch || readout.stretch() == QFont::Unstretched,
             qPrintable(QString::number(readout.stretch())));
    QCOMPARE(QFontInfo(panel.element<QLabel>("Label7")->font()).family(), QStringLiteral("Liberation Sans"));
}

QTEST_MAIN(TestClassicFaces)
#include "tst_classic_faces.moc"
