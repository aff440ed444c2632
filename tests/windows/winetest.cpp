// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "winetest.h"

#include "desktop.h"
#include "rendering.h"
#include "toolchains.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace WineTest {

// The CI check comes first, so a non-empty CI variable rules the tests out even where a toolchain
// is ready.
QString untestable(const QString &consequence)
{
    // CI must give the same result on a fresh machine, where there is no toolchain.
    if (!qEnvironmentVariableIsEmpty("CI"))
        return QStringLiteral("On CI the Windows toolchain is not made (it is made by hand, once): %1.")
            .arg(consequence);
    const QString prefix = Toolchains::windowsPrefix();
    if (!Toolchains::ready(prefix))
        return QStringLiteral(
                   "No Windows toolchain in %1 (made by bash tools/windows/build-toolchain.sh, never on CI): %2.")
            .arg(prefix, consequence);
    return {};
}

void stopWine(const QString &prefix)
{
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // wineserver picks the server to act on by WINEPREFIX, so Wine processes of other prefixes
    // keep running.
    env.insert(QStringLiteral("WINEPREFIX"), prefix);
    server.setProcessEnvironment(env);
    server.start(QStringLiteral("wineserver"), {QStringLiteral("--kill")});
    server.waitForFinished(30000);
    // The kill only asks for the end; this second call blocks until the server has gone, for at
    // most 30 seconds.
    server.start(QStringLiteral("wineserver"), {QStringLiteral("--wait")});
    server.waitForFinished(30000);
}

void xdotool(const Desktop &desktop, const QString &arguments)
{
    // Split at every space, without quoting: "key Down" becomes two arguments, and no argument can
    // itself hold a space.
    desktop.run(QStringLiteral("xdotool"), arguments.split(u' '));
}

QString centreOf(QRect area)
{
    // From panel to screen coordinates; whole pixels, so a span of 0 to 9 gives 4.
    const QPoint centre = area.translated(origin).center();
    return QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y());
}

QString waitForPanel(const Desktop &desktop, const QProcess &program, int position, int milliseconds)
{
    const Rendering::Panel expected = Rendering::render(position);
    QString last;
    const bool shown = QTest::qWaitFor(
        [&] {
            last = Rendering::mismatch(desktop.screenshot(), origin, expected);
            // An ended program also stops the wait, so a crash does not use up the whole deadline.
            return last.isEmpty() || program.state() == QProcess::NotRunning;
        },
        milliseconds);
    // Tested before the result, since the wait succeeds for an ended program too.
    if (program.state() == QProcess::NotRunning)
        return QStringLiteral("the program ended with status %1").arg(program.exitCode());
    if (!shown) {
        const QString name = QStringLiteral("%1-%2.png").arg(QCoreApplication::applicationName()).arg(position);
        desktop.screenshot().save(QDir::temp().filePath(name));
        return QStringLiteral("the panel at %1 did not come: %2").arg(position).arg(last);
    }
    return {};
}

} // namespace WineTest
