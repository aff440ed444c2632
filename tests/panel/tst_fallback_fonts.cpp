// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main.h"
#include "trackbar.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>

// Runs with a font set-up that lacks the classic faces and their metric twins.
class TestFallbackFonts : public QObject {
    Q_OBJECT

private slots:
    void readoutsStillFitTheirBoxes();
};

void TestFallbackFonts::readoutsStillFitTheirBoxes()
{
    TForm1 panel;
    const QFontInfo resolved(panel.element<QLabel>("tF")->font());
    QVERIFY2(!resolved.family().startsWith(QStringLiteral("Liberation")), qPrintable(resolved.family()));
    QCOMPARE(resolved.pixelSize(), 27);

    auto *slider = panel.element<TrackBar>("TrackBar1");
    for (int position = 0; position <= 150; ++position) {
        slider->setValue(position);
        for (const char *name : {"tF", "tC", "tK"}) {
            const QLabel *readout = panel.element<QLabel>(name);
            QVERIFY2(readout->fontMetrics().horizontalAdvance(readout->text()) <= readout->width(),
                     qPrintable(readout->text()));
        }
    }
    // The scale numbers keep their left edges whatever their width.
    QCOMPARE(panel.element("Label7")->pos(), QPoint(48, 86));
    QCOMPARE(panel.element("Label18")->pos(), QPoint(524, 321));
}

QTEST_MAIN(TestFallbackFonts)
#include "tst_fallback_fonts.moc"
