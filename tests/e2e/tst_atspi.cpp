// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include <QTest>

// Runs a real AT-SPI client, on a session bus of its own, against the program
// on a desktop of its own.
class TestAtspi : public QObject {
    Q_OBJECT

private slots:
    void screenReaderClient();
};

void TestAtspi::screenReaderClient()
{
    Desktop desktop;
    const QString failure = desktop.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QProcess client;
    endsWithTest(client);
    QProcessEnvironment env = desktop.environment();
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral("dbus-run-session"),
                 {QStringLiteral("--"), QStringLiteral("/usr/bin/python3"),
                  QStringLiteral(TEPLOMERY_SOURCE_DIR "/tests/e2e/atspi_client.py"), programPath()});
    QVERIFY(client.waitForFinished(10 * waitLimit));
    const QByteArray output = client.readAll();
    QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("all checks passed"), output.constData());
}

QTEST_MAIN(TestAtspi)
#include "tst_atspi.moc"
