#include "winetest.h"

#include "desktop.h"
#include "main.h"
#include "trackbar.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace WineTest {

namespace {

bool differ(QRgb a, QRgb b, int by)
{
    return std::abs(qRed(a) - qRed(b)) > by || std::abs(qGreen(a) - qGreen(b)) > by || std::abs(qBlue(a) - qBlue(b)) > by;
}

// Text pixels of a box: those that differ from the panel without its text.
QRect ink(const QImage &image, QPoint at, const QImage &bare, QRect box, int *count)
{
    QRect bounds;
    *count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (differ(image.pixel(at + QPoint(x, y)), bare.pixel(x, y), 40)) {
                ++*count;
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

} // namespace

Rendering render(int position)
{
    TForm1 form;
    form.element<TrackBar>("TrackBar1")->setValue(position);
    Rendering rendering;
    rendering.panel = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QLabel *label : form.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&form))
            continue;
        rendering.text.push_back(QRect(label->mapTo(&form, QPoint()), label->size()));
        label->hide();
    }
    rendering.bare = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return rendering;
}

// Wine draws text with its own rasteriser, so text is compared by its ink:
// its extent within 2 px of the Linux rendering's on every side, and its
// amount within 25 %. Every other pixel but the slider's (whose focus frame is
// the platform's) must match exactly, as the pictures and columns are the
// program's own. Empty when the screen shows the panel so.
QString mismatch(const QImage &screen, const Rendering &expected)
{
    if (!screen.rect().contains(QRect(origin, expected.panel.size())))
        return QStringLiteral("no screenshot");
    int differing = 0;
    for (int y = 0; y < expected.panel.height(); ++y) {
        for (int x = 0; x < expected.panel.width(); ++x) {
            const QPoint p(x, y);
            if (slider.contains(p) || std::any_of(expected.text.begin(), expected.text.end(), [p](QRect r) { return r.contains(p); }))
                continue;
            differing += differ(screen.pixel(origin + p), expected.panel.pixel(p), 8);
        }
    }
    if (differing > 0)
        return QStringLiteral("%1 pixels outside the text and slider differ").arg(differing);
    for (const QRect &box : expected.text) {
        int wanted = 0;
        int got = 0;
        const QRect want = ink(expected.panel, {}, expected.bare, box, &wanted);
        const QRect have = ink(screen, origin, expected.bare, box, &got);
        const bool near = std::abs(want.left() - have.left()) <= 2 && std::abs(want.right() - have.right()) <= 2
            && std::abs(want.top() - have.top()) <= 2 && std::abs(want.bottom() - have.bottom()) <= 2;
        if (!near || std::abs(got - wanted) > wanted / 4)
            return QStringLiteral("text in (%1,%2 %3×%4): ink %5 px over (%6,%7)-(%8,%9), expected %10 px over (%11,%12)-(%13,%14)")
                .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                .arg(got).arg(have.left()).arg(have.top()).arg(have.right()).arg(have.bottom())
                .arg(wanted).arg(want.left()).arg(want.top()).arg(want.right()).arg(want.bottom());
    }
    return {};
}

QString windowsPrefix()
{
    const QString set = qEnvironmentVariable("TEPLOMERY_MINGW_PREFIX");
    return set.isEmpty() ? QDir::home().filePath(QStringLiteral(".cache/teplomery/mingw")) : set;
}

QString untestable(const QString &consequence)
{
    // CI must give the same result on a fresh machine, where there is no toolchain.
    if (!qEnvironmentVariableIsEmpty("CI"))
        return QStringLiteral("On CI the Windows toolchain is not made (it is made by hand, once): %1.").arg(consequence);
    const QString prefix = windowsPrefix();
    if (!QFileInfo::exists(prefix + QStringLiteral("/lib/cmake/Qt6Multimedia/Qt6MultimediaConfig.cmake")))
        return QStringLiteral("No Windows toolchain in %1 (made by bash tools/windows/build-toolchain.sh, never on CI): %2.")
            .arg(prefix, consequence);
    return {};
}

void stopWine(const QString &prefix)
{
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), prefix);
    server.setProcessEnvironment(env);
    server.start(QStringLiteral("wineserver"), {QStringLiteral("--kill")});
    server.waitForFinished(30000);
    server.start(QStringLiteral("wineserver"), {QStringLiteral("--wait")});
    server.waitForFinished(30000);
}

void xdotool(const Desktop &desktop, const QString &arguments)
{
    desktop.run(QStringLiteral("xdotool"), arguments.split(u' '));
}

QString centreOf(QRect area)
{
    const QPoint centre = area.translated(origin).center();
    return QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y());
}

QString waitForPanel(const Desktop &desktop, const QProcess &program, int position, int milliseconds)
{
    const Rendering expected = render(position);
    QString last;
    const bool shown = QTest::qWaitFor([&] {
        last = mismatch(desktop.screenshot(), expected);
        return last.isEmpty() || program.state() == QProcess::NotRunning;
    }, milliseconds);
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
