// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build in Debian's headless Chromium, driven by driver.mjs: it
// looks as the Linux build does, follows the keys, keeps crisp and centred at
// other pixel ratios and window sizes, lights its buttons, plays the
// recording through Web Audio (to a sound server of the test's own, which
// hears one playing at a time after a reload, a suspension or frantic
// clicking), reads to screen readers, works offline, updates, installs, and
// its close box leaves a line that starts it again. Runs only where the web toolchain has been made
// (tools/web/build-toolchain.sh); the test stages the site from these sources
// itself, unless TEPLOMERY_WEB_SITE names one staged already. With
// TEPLOMERY_BROWSER=firefox or webkit the same rows run in Firefox or WebKit,
// but for those that need what only Chromium gives, which skip saying so.

#include "assets.h"
#include "desktop.h"
#include "expected.h"
#include "pixels.h"
#include "rendering.h"
#include "scale.h"
#include "screenreader.h"
#include "sound.h"
#include "toolchains.h"
#include "wave.h"
#include "zoom.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

using namespace Sound;

namespace {

// The page is as large as the desktop tests' screen, so that the panel lies
// where it does there.
constexpr QSize page = Expected::defaultScreen;
constexpr QPoint origin = Expected::centred;
constexpr QRect closeBox = Expected::element("Image2");
constexpr QRect commentaryButton = Expected::element("Image21");
constexpr QRect stopButton = Expected::element("Image22");
// On the commentary button, far enough from its centre that a click here after
// one there is a click of its own, not the second of a double click.
constexpr QPoint besideCommentaryCentre(commentaryButton.left() + 15 + origin.x(),
                                        commentaryButton.center().y() + origin.y());
// A phone's page, where the panel is zoomed down to 50 % as on Lighthouse's
// phone of 412 × 823; a little wider, since MiniBrowser's window is never
// narrower than 447.
constexpr QSize phone(450, 823);
constexpr int recordingFrames = 527360;
constexpr int recordingRate = 44100;
// Loading the .wasm and compiling it takes some seconds, more under load;
// anything else comes within the end-to-end tests' waitLimit.
constexpr int loadLimit = 120000;
// What a browser plays may be heard this late after the click: on a loaded
// machine its output falls seconds behind (franticClicking says why).
constexpr int soundLimit = loadLimit;

// The browser that the test drives: Chromium, unless TEPLOMERY_BROWSER says
// firefox or webkit. One browser to a test process, so that the three run
// side by side, each on its own display and sound server.
enum class Engine { Chromium, Firefox, WebKit };

const struct {
    Engine engine;
    const char *name;
    const char *shown;
} engines[] = {{Engine::Chromium, "chromium", "Chromium"},
               {Engine::Firefox, "firefox", "Firefox"},
               {Engine::WebKit, "webkit", "WebKit"}};

// The browser as the driver finds it: its module decides (chromium.mjs for
// the browser benchmark too). Empty when there is none.
QString browserPath(const char *name)
{
    QProcess node;
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start(QStringLiteral("node"),
               {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tests/web/%1.mjs").arg(QLatin1String(name))});
    if (!node.waitForFinished(30000) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(node.readAllStandardOutput()).trimmed();
}

// The centre of a panel element, in the page's pixels.
constexpr QPoint centreOf(QRect element)
{
    return element.translated(origin).center();
}

QJsonObject pointer(const char *action, QPoint at)
{
    return {{"mouse", QLatin1String(action)}, {"x", at.x()}, {"y", at.y()}};
}

QJsonObject pointer(const char *action, QRect element)
{
    return pointer(action, centreOf(element));
}

// The smallest rectangle holding every pixel that is not black.
QRect notBlack(const QImage &screen)
{
    QRect bounds;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if ((screen.pixel(x, y) & 0xffffff) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The page's start-again line and canvas, as the pupil sees them.
const char endedState[] = R"((() => {
    const shown = element => !!element && element.getClientRects().length > 0
        && getComputedStyle(element).visibility !== "hidden";
    const link = document.querySelector("#ended a");
    const box = link ? link.getBoundingClientRect() : { x: 0, y: 0, width: 0, height: 0 };
    return { ended: shown(document.getElementById("ended")), canvas: shown(document.getElementById("screen")),
             text: link ? link.textContent : "", x: box.x + box.width / 2, y: box.y + box.height / 2 };
})())";

// The layer's temperature range, which the program puts on the page.
const QString temperatureRange = QStringLiteral("document.querySelector('#access input')");
// The names of the layer's controls, the range and the buttons, in their
// tab order.
const QString layerControls = QStringLiteral("[...document.querySelectorAll('#access > input, #access > button')]"
                                             ".map(e => e.getAttribute('aria-label') || e.textContent)");
// The program is up once its temperature is on the page, whatever the
// language it speaks.
const QString programIsUp = QStringLiteral("!!") + temperatureRange;
// The page's still of the panel has gone, or there is none.
const QString stillGone = QStringLiteral("(still => !still || still.hidden)(document.getElementById('still'))");
// The program is up and its canvas shows.
const QString programShows = programIsUp + QStringLiteral(" && ") + stillGone;
// What a page that did not come up shows, for the failure's message.
const QString pageState = QStringLiteral(R"(JSON.stringify({
    readyState: document.readyState, layer: %1,
    ...Object.fromEntries(["still", "loading", "screen", "failure", "ended"].map(id => [id, (element =>
        element ? (element.hidden ? "hidden" : "shown") : "none")(document.getElementById(id))])),
    failureText: document.getElementById('failure').textContent,
    loaded: performance.getEntriesByType("resource").map(entry => `${entry.name.split("/").pop()} ${Math.round(entry.responseEnd)} ms`) }))")
                              .arg(programIsUp);

// A copy of the site marked in its page, stamped as a version of its own.
const QString isMarked = QStringLiteral("!!document.querySelector('meta[name=teplomery-test]')");

bool markAndStamp(const QString &site)
{
    QFile page(site + QStringLiteral("/index.html"));
    if (!page.open(QIODevice::ReadWrite))
        return false;
    // Longer than before, so it overwrites the whole page.
    const QByteArray text = page.readAll().replace("</head>",
                                                   "<meta name=\"teplomery-test\" content=\"changed\">\n</head>");
    if (!page.seek(0) || page.write(text) != text.size())
        return false;
    page.close();
    return QProcess::execute(QStringLiteral("bash"),
                             {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/web/stamp-worker.sh"), site})
        == 0;
}

} // namespace

// The Node script that drives Chromium, one JSON line each way.
class Driver {
public:
    ~Driver()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        run({{"close", true}});
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

    // With an environment that has TEPLOMERY_HEADED=1 and a DISPLAY, the
    // browser opens windows there.
    QString start(const QString &site,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("node"), {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tests/web/driver.mjs"), site});
        const QJsonObject ready = answer(60000);
        return ready.value("ready").toBool() ? QString() : ready.value("error").toString();
    }

    // Empty when the command was carried out, else why not.
    QString run(const QJsonObject &command, QJsonValue *value = nullptr, int milliseconds = 60000)
    {
        m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        const QJsonObject reply = answer(milliseconds);
        if (value)
            *value = reply.value("value");
        return reply.value("error").toString();
    }

    // Waits, with a deadline, until the expression is true in the page.
    bool waitUntil(const QString &condition, int milliseconds = waitLimit)
    {
        return QTest::qWaitFor([&] { return evaluate(condition).toBool(); }, milliseconds);
    }

    // Waits, with the load's deadline, until the program is up in the page
    // (or the condition holds); empty when it is, else the failure, with what
    // the page showed and a screenshot of it kept.
    QString waitUntilUp(const QString &failure, const QString &condition = programIsUp)
    {
        if (waitUntil(condition, loadLimit))
            return {};
        const QString kept = QDir::temp().filePath(QStringLiteral("tst_web-not-up.png"));
        screenshot().save(kept);
        return QStringLiteral("%1: %2 (the page is in %3)").arg(failure, evaluate(pageState).toString(), kept);
    }

    QJsonValue evaluate(const QString &expression)
    {
        QJsonValue value;
        const QString failure = run({{"evaluate", expression}}, &value);
        return failure.isEmpty() ? value : QJsonValue(failure);
    }

    // The viewport in device pixels; null when none could be taken.
    QImage screenshot()
    {
        const QString file = m_folder.filePath(QStringLiteral("screen.png"));
        if (!run({{"screenshot", file}}).isEmpty())
            return {};
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

private:
    QJsonObject answer(int milliseconds)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning)
                return {{"error", QStringLiteral("the driver ended: %1").arg(m_process.errorString())}};
            if (deadline.hasExpired())
                return {{"error", QStringLiteral("the driver gave no answer in %1 ms").arg(milliseconds)}};
            m_process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
        }
        const QJsonDocument reply = QJsonDocument::fromJson(m_process.readLine());
        return reply.isObject() ? reply.object() : QJsonObject {{"error", QStringLiteral("the driver wrote no JSON")}};
    }

    QProcess m_process;
    QTemporaryDir m_folder;
};

// Fails the test where the program did not come up in the driver's page,
// saying so and what the page showed.
#define VERIFY_UP(driver, failure)                                                                                     \
    do {                                                                                                               \
        const QString up = (driver).waitUntilUp(QStringLiteral(failure));                                              \
        QVERIFY2(up.isEmpty(), qPrintable(up));                                                                        \
    } while (false)

class TestWeb : public QObject {
    Q_OBJECT

public:
    // Qt 6.4's watchdog keeps an earlier test function's deadline when the
    // next starts and ends before it wakes, as a row that skips at once does,
    // and so may stop the run five minutes after that earlier start. CTest's
    // limit of an hour holds instead.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(3600 * 1000));
    }

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void panelLooksAsOnLinux();
    void keysMoveTheColumns();
    void crispAndCentred_data();
    void crispAndCentred();
    void hoverLightsTheCommentaryButton();
    void touchLikeAFinger();
    void mouseThroughTheLayer();
    void commentaryPlaysTheRecording();
    void oneSoundAfter_data();
    void oneSoundAfter();
    void franticClicking();
    void screenReaderLayer();
    void tabWalksTheControls();
    void focusRingOnlyFromTheKeyboard();
    void layerLiesOverThePanel_data();
    void layerLiesOverThePanel();
    void layerFollowsAChangedList();
    void pageSpeaksTheProgramsLanguage_data();
    void pageSpeaksTheProgramsLanguage();
    void progressAsTheBytesArrive();
    void memoryWithinItsMaximum();
    void failureIsNeverABlackPage_data();
    void failureIsNeverABlackPage();
    void axeFindsNoViolation_data();
    void axeFindsNoViolation();
    void lighthouseScoresFull_data();
    void lighthouseScoresFull();
    void stillBecomesTheProgram_data();
    void stillBecomesTheProgram();
    void screenReaderSpeaksInChromium();
    void fingerFindsEachControl();
    void recordingHeardWhole_data();
    void recordingHeardWhole();
    void firstVisitDownloadsOnce_data();
    void firstVisitDownloadsOnce();
    void worksOffline_data();
    void worksOffline();
    void unkeptSiteSaysWhy();
    void updatesAtTheNextVisit();
    void twoCopiesOnOneHost();
    void installsAsAnApplication();
    void cleanConsole();
    void closeBoxLeavesStartAgain_data();
    void closeBoxLeavesStartAgain();

private:
    // The panel rendered here as a page shows it in a browser of that locale
    // (its decimal separator) speaking that language (its pictures with words).
    static void renderAs(const QString &locale, const QString &language);
    // Opens the page afresh; empty when the panel came at its start position.
    QString open(const QString &locale = QStringLiteral("cs-CZ"), int deviceScaleFactor = 1, bool hideable = false);
    // Waits, with a deadline, for the panel as rendered; empty when it came,
    // else what the screen showed, kept as a picture named after what.
    QString waitForPanel(const Rendering::Panel &expected, const QString &what, int milliseconds = waitLimit);
    // Opens the page, in a window of that size, with a fault that keeps the
    // program from running; empty when it opened so.
    QString openWithFault(const QString &fault, const QString &locale, QSize window, const QString &copy);
    // The site served whole again, after a fault.
    void serveWhole();
    QJsonArray sources();
    int playing();
    // Why a playing was not heard, as far as the page and the sound server
    // tell, and how much sound came after from: for a failure message.
    QString unheard(const char *what, Sound::Recorder &recorder, qsizetype from);

    // The sound server that the browser plays to, on a display of its own.
    std::unique_ptr<Desktop> m_desktop;
    std::unique_ptr<Driver> m_driver;
    QString m_site;
    Sound::Samples m_recording;
    qsizetype m_speech = 0;
    Engine m_engine = Engine::Chromium;
    QString m_browser;
};

void TestWeb::initTestCase()
{
    if (!Toolchains::ready(Toolchains::webPrefix()))
        QSKIP("the web toolchain is not built; make it with bash tools/web/build-toolchain.sh");
    for (const char *tool : {"node", "npm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("%1 is not installed: the browser build is not tested.").arg(QLatin1String(tool))));
    const QString chosen = qEnvironmentVariable("TEPLOMERY_BROWSER", QStringLiteral("chromium"));
    const auto engine = std::find_if(std::begin(engines), std::end(engines),
                                     [&](const auto &known) { return chosen == QLatin1String(known.name); });
    QVERIFY2(engine != std::end(engines), qPrintable(QStringLiteral("no browser %1 (TEPLOMERY_BROWSER)").arg(chosen)));
    m_engine = engine->engine;
    m_browser = QLatin1String(engine->shown);
    if (browserPath(engine->name).isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 is not installed (tests/web/%2.mjs says where it looks): the browser "
                                        "build is not tested in it.")
                             .arg(m_browser, QLatin1String(engine->name))));

    // The site, staged from these sources, or already staged where
    // TEPLOMERY_WEB_SITE says (by CTest, once for the three browsers).
    m_site = qEnvironmentVariable("TEPLOMERY_WEB_SITE");
    if (m_site.isEmpty()) {
        const QString build = QStringLiteral(TEPLOMERY_BINARY_DIR "/web");
        QProcess package;
        package.setProcessChannelMode(QProcess::ForwardedChannels);
        // The machine is shared with other builds.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL")))
            env.insert(QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL"), QStringLiteral("4"));
        package.setProcessEnvironment(env);
        package.start(QStringLiteral("nice"),
                      {QStringLiteral("bash"), QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/web/package.sh"), build});
        QVERIFY(package.waitForFinished(40 * 60 * 1000));
        QCOMPARE(package.exitCode(), 0);
        m_site = build + QStringLiteral("/teplomery-web");
    }
    QVERIFY(QFileInfo::exists(m_site + QStringLiteral("/index.html")));

    // The drivers' packages as the lock file pins them, where a run by hand
    // comes before the site's staging has installed them.
    QProcess npm;
    npm.setProcessChannelMode(QProcess::ForwardedChannels);
    npm.start(QStringLiteral("bash"), {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tests/web/install-drivers.sh")});
    QVERIFY(npm.waitForFinished(10 * 60 * 1000));
    QCOMPARE(npm.exitCode(), 0);

    m_recording = Sound::recording();
    QVERIFY(m_recording.size() == size_t(recordingFrames));
    m_speech = Sound::speechStart(m_recording);

    cleanup();
    m_desktop = std::make_unique<Desktop>(Desktop::Options {.windowManager = false, .sound = true});
    QString failure = m_desktop->start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QProcessEnvironment environment = m_desktop->environment();
    environment.insert(QStringLiteral("TEPLOMERY_SOUND"), QStringLiteral("1"));
    m_driver = std::make_unique<Driver>();
    failure = m_driver->start(m_site, environment);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The readouts take the page's locale's decimal separator, and the panel
// rendered here takes the default locale's, and the language's pictures with
// words: Czech, as the page's default, unless a row renders as another
// browser's page.
void TestWeb::cleanup()
{
    renderAs(QStringLiteral("cs-CZ"), QStringLiteral("cs"));
}

void TestWeb::renderAs(const QString &locale, const QString &language)
{
    QLocale::setDefault(QLocale(QString(locale).replace(u'-', u'_')));
    Assets::setLanguage(language);
}

void TestWeb::cleanupTestCase()
{
    m_driver.reset();
    m_desktop.reset();
}

QString TestWeb::open(const QString &locale, int deviceScaleFactor, bool hideable)
{
    const QString failure = m_driver->run({{"open", "index.html"},
                                           {"width", page.width()},
                                           {"height", page.height()},
                                           {"deviceScaleFactor", deviceScaleFactor},
                                           {"locale", locale},
                                           {"hideable", hideable}});
    if (!failure.isEmpty())
        return failure;
    // The page's still of the panel looks as the panel does: the program is
    // known to be up by its temperature on the page and the still gone (and
    // so, in a browser that takes the page's languages from its own
    // settings, without the panel's text).
    if (const QString up = m_driver->waitUntilUp(QStringLiteral("the program did not come up"), programShows);
        !up.isEmpty())
        return up;
    if (deviceScaleFactor != 1 || hideable)
        return {};
    return waitForPanel(Rendering::render(105), QStringLiteral("start"), loadLimit);
}

QString TestWeb::waitForPanel(const Rendering::Panel &expected, const QString &what, int milliseconds)
{
    QString last;
    QImage screen;
    if (QTest::qWaitFor(
            [&] {
                screen = m_driver->screenshot();
                last = m_driver->evaluate(stillGone).toBool() ? Rendering::mismatch(screen, origin, expected)
                                                              : QStringLiteral("the page's still of the panel shows");
                return last.isEmpty();
            },
            milliseconds))
        return {};
    const QString kept = QDir::temp().filePath(QStringLiteral("tst_web-%1.png").arg(what));
    screen.save(kept);
    return QStringLiteral("%1: %2 (the page is in %3)").arg(what, last, kept);
}

// Opens the page with a fault that keeps the program from running:
// WebGL refused, no WebAssembly, the download broken off or damaged (a copy
// of the site, in copy), or the program made to abort once it is up.
QString TestWeb::openWithFault(const QString &fault, const QString &locale, QSize window, const QString &copy)
{
    QJsonObject open {{"open", "index.html"},
                      {"width", window.width()},
                      {"height", window.height()},
                      {"locale", locale}};
    if (fault == u"webgl")
        open["browserArguments"] = QJsonArray {"--disable-webgl", "--disable-3d-apis"};
    else if (fault == u"wasm")
        // As in Safari's Lockdown Mode; Chromium has no option that takes it away.
        open["initScript"] = QStringLiteral("delete globalThis.WebAssembly");
    else if (fault == u"break off")
        if (const QString failed = m_driver->run({{"breakOff", true}}); !failed.isEmpty())
            return failed;
    if (fault == u"damaged") {
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), m_site, copy}) != 0)
            return QStringLiteral("the site was not copied to %1").arg(copy);
        QFile wasm(copy + QStringLiteral("/teplomery.wasm"));
        if (!wasm.resize(wasm.size() / 2))
            return QStringLiteral("the copy's program was not cut short");
        if (const QString failed = m_driver->run({{"server", copy}}); !failed.isEmpty())
            return failed;
    }
    if (fault == u"abort")
        // The program's own way to abort, as a failed assertion in it calls
        // it: the import that the module calls for abort().
        open["initScript"] = QStringLiteral(R"(
            const instantiate = WebAssembly.instantiate;
            WebAssembly.instantiate = (module, imports) => {
                for (const functions of Object.values(imports || {}))
                    for (const imported of Object.values(functions))
                        if (typeof imported === "function" && /^function _abort\(\)/.test(String(imported)))
                            self.abortProgram = imported;
                return instantiate.call(WebAssembly, module, imports);
            };)");
    if (const QString failed = m_driver->run(open); !failed.isEmpty())
        return failed;
    if (fault == u"abort") {
        if (const QString up = m_driver->waitUntilUp(QStringLiteral("the program did not come up")); !up.isEmpty())
            return up;
        if (!m_driver->evaluate(QStringLiteral("typeof self.abortProgram === 'function'")).toBool())
            return QStringLiteral("no abort() among the module's imports");
        m_driver->evaluate(QStringLiteral("setTimeout(() => self.abortProgram()), true"));
    }
    return {};
}

void TestWeb::serveWhole()
{
    m_driver->run({{"breakOff", false}});
    m_driver->run({{"server", m_site}});
}

QJsonArray TestWeb::sources()
{
    return m_driver->evaluate(QStringLiteral("__audio()")).toObject().value("sources").toArray();
}

QString TestWeb::unheard(const char *what, Sound::Recorder &recorder, qsizetype from)
{
    const QJsonValue audio = m_driver->evaluate(QStringLiteral("__audio()"));
    const QByteArray streams = m_desktop->run(QStringLiteral("pactl"),
                                              {QStringLiteral("list"), QStringLiteral("short"),
                                               QStringLiteral("sink-inputs")});
    // Tenths of a second whose level is above the server's own hiss.
    recorder.received();
    const Sound::Samples &heard = recorder.samples();
    const qsizetype tenth = Sound::rate / 10;
    int loud = 0;
    int tenths = 0;
    for (qsizetype at = from; at + tenth <= qsizetype(heard.size()); at += tenth, ++tenths) {
        double sum = 0;
        for (qsizetype i = at; i < at + tenth; ++i)
            sum += double(heard[i]) * heard[i];
        loud += std::sqrt(sum / tenth) > 0.01;
    }
    // What it heard since the click, kept as a WAV file to be listened to.
    const QString kept = QDir::temp().filePath(QStringLiteral("tst_web-unheard-%1.wav").arg(m_browser));
    QFile wav(kept);
    if (wav.open(QIODevice::WriteOnly)) {
        QByteArray pcm;
        for (qsizetype at = from; at < qsizetype(heard.size()); ++at) {
            const auto value = qint16(std::clamp(heard[at], -1.0f, 1.0f) * 32767);
            pcm.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
        }
        const auto word = [](quint32 value, int bytes) {
            QByteArray out;
            for (int i = 0; i < bytes; ++i)
                out.append(char((value >> (8 * i)) & 0xff));
            return out;
        };
        wav.write("RIFF" + word(36 + pcm.size(), 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2)
                  + word(Sound::rate, 4) + word(Sound::rate * 2, 4) + word(2, 2) + word(16, 2) + "data"
                  + word(pcm.size(), 4) + pcm);
    }
    return QStringLiteral("%1; the page's Web Audio: %2; the sound server's streams: %3; it heard sound in %4 s of "
                          "the %5 s since the click (kept in %6)")
        .arg(QLatin1StringView(what), QString::fromUtf8(QJsonDocument(audio.toObject()).toJson(QJsonDocument::Compact)),
             streams.trimmed().isEmpty() ? QStringLiteral("none") : QString::fromUtf8(streams.trimmed()))
        .arg(loud / 10.0)
        .arg(tenths / 10.0)
        .arg(kept);
}

int TestWeb::playing()
{
    const QJsonArray all = sources();
    return int(std::count_if(all.begin(), all.end(),
                             [](const QJsonValue &source) { return source.toObject().value("playing").toBool(); }));
}

void TestWeb::panelLooksAsOnLinux()
{
    QElapsedTimer shown;
    shown.start();
    const QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    qInfo("navigation to panel: %.1f s", shown.elapsed() / 1000.0);
    QVERIFY(Expected::blackOutside(m_driver->screenshot(), QRect(origin, TForm1::layoutSize)));
    // The page loads nothing from anywhere but its own folder.
    QJsonValue outside;
    QCOMPARE(m_driver->run({{"outside", true}}, &outside), QString());
    QCOMPARE(outside.toArray(), QJsonArray());
}

void TestWeb::keysMoveTheColumns()
{
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // No click first: the keys reach the slider as the page has loaded.
    for (const auto &[key, position] : {std::pair {"ArrowDown", 106}, {"End", 150}, {"Home", 0}}) {
        QCOMPARE(m_driver->run({{"key", QLatin1String(key)}}), QString());
        failure = waitForPanel(Rendering::render(position), QLatin1String(key));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

void TestWeb::crispAndCentred_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("800×600, the panel whole") << QSize(800, 600);
    QTest::newRow("640×480, zoomed down") << QSize(640, 480);
}

void TestWeb::crispAndCentred()
{
    QFETCH(QSize, window);
    constexpr int ratio = 2;
    QCOMPARE(open(QStringLiteral("cs-CZ"), ratio), QString());
    const QRect atStart(origin * ratio, TForm1::layoutSize * ratio);
    QRect shown;
    QVERIFY2(QTest::qWaitFor([&] { return (shown = notBlack(m_driver->screenshot())) == atStart; }, loadLimit),
             qPrintable(QStringLiteral("the panel lies at (%1,%2) %3×%4 device pixels")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())));

    // As the desktop program on a smaller screen: 100 % where it fits, else
    // the largest step that does, centred.
    const Zoom zoom = ZoomSteps::fits(Zoom(), TForm1::layoutSize, window)
        ? Zoom()
        : ZoomSteps::largestFitting(TForm1::layoutSize, window);
    const QSize panel = zoom.map(TForm1::layoutSize);
    const QRect centred(QPoint((window.width() - panel.width()) / 2, (window.height() - panel.height()) / 2) * ratio,
                        panel * ratio);
    QCOMPARE(m_driver->run({{"resize", QJsonObject {{"width", window.width()}, {"height", window.height()}}}}),
             QString());
    QVERIFY2(QTest::qWaitFor([&] { return (shown = notBlack(m_driver->screenshot())) == centred; }, waitLimit),
             qPrintable(QStringLiteral("at %1 %: the panel lies at (%2,%3) %4×%5 device pixels, not at (%6,%7) %8×%9")
                            .arg(zoom.percent())
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(centred.x())
                            .arg(centred.y())
                            .arg(centred.width())
                            .arg(centred.height())));
}

void TestWeb::hoverLightsTheCommentaryButton()
{
    if (m_engine == Engine::Firefox)
        QSKIP("In Firefox the pointer that WebDriver BiDi moves does not light the button.");
    const Rendering::Panel plain = Rendering::render(105);
    const Rendering::Panel lit = Rendering::render(105, true);
    QVERIFY(plain.panel.copy(commentaryButton) != lit.panel.copy(commentaryButton));
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QCOMPARE(m_driver->run(pointer("move", commentaryButton)), QString());
    failure = waitForPanel(lit, QStringLiteral("hover"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(m_driver->run(pointer("move", QPoint(30, 30))), QString());
    failure = waitForPanel(plain, QStringLiteral("leave"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// On a touch screen no pointer rests on a button: a tap on Komentář plays
// and leaves the button unlit, a tap on the stop button stops; a tap on a
// thermometer changes nothing, and a drag on it sets the temperature.
void TestWeb::touchLikeAFinger()
{
    if (m_engine != Engine::Chromium)
        QSKIP("The finger is Chromium's touch input, given through its DevTools.");
    const Rendering::Panel plain = Rendering::render(105);
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const auto touch = [&](const char *phase, QPoint at) {
        return m_driver->run({{"touch", QLatin1String(phase)}, {"x", at.x()}, {"y", at.y()}});
    };
    const auto tap = [&](QPoint at) {
        const QString started = touch("start", at);
        return started + touch("end", at);
    };

    QCOMPARE(tap(centreOf(commentaryButton)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 1; }, waitLimit),
             "a tap on Komentář started no Web Audio source");
    failure = waitForPanel(plain, QStringLiteral("tapped"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(tap(centreOf(stopButton)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 0; }, waitLimit),
             "a tap on the stop button left the recording playing");

    const QRect thermometer = Expected::element("Image4");
    const int x = thermometer.center().x() + origin.x();
    QCOMPARE(tap(QPoint(x, 310 + origin.y())), QString());
    failure = waitForPanel(plain, QStringLiteral("tapped-thermometer"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(touch("start", QPoint(x, 200 + origin.y())), QString());
    for (int y = 210; y <= 310; y += 10)
        QCOMPARE(touch("move", QPoint(x, y + origin.y())), QString());
    QCOMPARE(touch("end", QPoint(x, 310 + origin.y())), QString());
    failure = waitForPanel(Rendering::render(Scale::positionAt(310)), QStringLiteral("dragged"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The mouse over the layer's elements works as over the panel: the cursor
// over a button is the program's hand, and the slider's thumb, pressed and
// dragged up, warms the thermometers (the press lands on the layer's range,
// which hands it on, and the program takes the drag from there).
void TestWeb::mouseThroughTheLayer()
{
    const QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QPoint button = centreOf(commentaryButton);
    QCOMPARE(m_driver->run(pointer("move", button)), QString());
    const QString cursor = QStringLiteral("(e => e.closest('#access') && getComputedStyle(e).cursor)"
                                          "(document.elementFromPoint(%1, %2))")
                               .arg(button.x())
                               .arg(button.y());
    // Firefox's pointer over WebDriver BiDi does not light the button
    // (hoverLightsTheCommentaryButton), nor always set the hand: in a loaded
    // run the cursor stayed the default for 30 s. There the drag alone counts.
    if (m_engine == Engine::Firefox)
        qInfo("In Firefox the cursor that WebDriver BiDi's pointer gets is not checked.");
    else
        QVERIFY2(m_driver->waitUntil(cursor + QStringLiteral(" === 'pointer'")),
                 qPrintable(QStringLiteral("the cursor over the button: ") + m_driver->evaluate(cursor).toString()));
    const QRect slider = Expected::element("TrackBar1").translated(origin);
    // The thumb, found where the panel draws it: its face is the one light grey.
    const QImage screen = m_driver->screenshot();
    const int x = slider.center().x();
    QList<int> face;
    for (int y = slider.top(); y <= slider.bottom(); ++y) {
        if (screen.pixelColor(x, y) == QColor(240, 240, 240))
            face.append(y);
    }
    QVERIFY2(!face.isEmpty(), "no thumb on the slider");
    const QPoint thumb(x, (face.first() + face.last()) / 2);
    QVERIFY(m_driver->waitUntil(temperatureRange
                                + QStringLiteral(".getAttribute('aria-valuetext') === '0 °C, 32 °F, 273 K'")));
    QCOMPARE(m_driver
                 ->evaluate(QStringLiteral("document.elementFromPoint(%1, %2) === %3")
                                .arg(thumb.x())
                                .arg(thumb.y())
                                .arg(temperatureRange))
                 .toBool(),
             true);

    QCOMPARE(m_driver->run(pointer("move", thumb)), QString());
    QCOMPARE(m_driver->run(pointer("down", thumb)), QString());
    for (int up = 10; up <= 60; up += 10)
        QCOMPARE(m_driver->run(pointer("move", thumb - QPoint(0, up))), QString());
    QCOMPARE(m_driver->run(pointer("up", thumb - QPoint(0, 60))), QString());
    // Warmer by the thumb's travel, some 23 °C, not by the 10 °C of a press
    // on the channel.
    QVERIFY2(m_driver->waitUntil(temperatureRange
                                 + QStringLiteral(".getAttribute('aria-valuetext').match(/^\\d+/) >= 15")),
             qPrintable(
                 m_driver->evaluate(temperatureRange + QStringLiteral(".getAttribute('aria-valuetext')")).toString()));
}

void TestWeb::commentaryPlaysTheRecording()
{
    const QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(sources().size(), 0);

    QCOMPARE(m_driver->run(pointer("click", commentaryButton)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 1; }, waitLimit), "the click started no Web Audio source");
    QJsonArray all = sources();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].toObject().value("length").toInt(), recordingFrames);
    QCOMPARE(all[0].toObject().value("sampleRate").toInt(), recordingRate);
    QCOMPARE(all[0].toObject().value("offset").toDouble(), 0.0);
    // Made in the click's own handler, so the browser lets it sound (Firefox
    // says so once the sound device has opened).
    QVERIFY2(m_driver->waitUntil(QStringLiteral("__audio().sources[0].contextState === 'running'")),
             "the browser did not let the recording sound");

    QCOMPARE(m_driver->run(pointer("click", besideCommentaryCentre)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return sources().size() == 2; }, waitLimit), "the second click started nothing");
    all = sources();
    QCOMPARE(playing(), 1);
    QVERIFY2(all[1].toObject().value("playing").toBool(), "the second click left the first source playing");
    QCOMPARE(all[1].toObject().value("length").toInt(), recordingFrames);
    QCOMPARE(all[1].toObject().value("offset").toDouble(), 0.0);

    QCOMPARE(m_driver->run(pointer("click", stopButton)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 0; }, waitLimit), "the stop button left the recording playing");
    QCOMPARE(sources().size(), 2);
}

void TestWeb::oneSoundAfter_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a reload during playback") << "reload";
    QTest::newRow("the tab hidden for 5 s and back") << "hide";
    // What a changed audio device, or a browser that saves power in hidden
    // tabs, does to the sound.
    QTest::newRow("the sound suspended by the browser") << "suspend";
}

// Whatever befell the tab during playback, the next click plays the recording
// once, from its start, and nothing else sounds: as the page's Web Audio
// shows it, and as the sound server hears it.
void TestWeb::oneSoundAfter()
{
    QFETCH(QString, what);
    if (what == u"hide" && m_engine == Engine::WebKit)
        QSKIP("In MiniBrowser a tab opened over WebDriver does not hide the page.");
    Recorder recorder(*m_desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    // A tab hides only in a browser that DevTools does not keep visible.
    QString failure = open(QStringLiteral("cs-CZ"), 1, what == QStringLiteral("hide"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // A page that hides speaks the browser's own language, and plays its
    // recording.
    Assets::setLanguage(m_driver->evaluate(QStringLiteral("document.documentElement.lang")).toString());
    const Samples recording = Sound::recording(Assets::localised(Assets::commentary));
    QVERIFY(!recording.empty());
    const qsizetype speech = Sound::speechStart(recording);
    qsizetype sent = recorder.received();
    QCOMPARE(m_driver->run(pointer("click", commentaryButton)), QString());
    const qsizetype first = recorder.waitForStart(recording, speech, sent, soundLimit);
    QVERIFY2(first >= 0, qPrintable(unheard("the click played no recording", recorder, sent)));
    QVERIFY(recorder.waitFor(first + speech + ms(1000)));
    const double level = rms(recorder.samples(), first + speech, ms(1000));
    // Longer than any pause in the speech.
    const auto fellQuiet = [&](qsizetype from) { return recorder.waitForQuiet(from, level / 100, ms(1000)) >= 0; };

    if (what == QStringLiteral("reload")) {
        const qsizetype reloaded = recorder.received();
        QCOMPARE(m_driver->run({{"reload", true}}), QString());
        QVERIFY2(fellQuiet(reloaded), "the old page's sound played on after the reload");
        failure = waitForPanel(Rendering::render(105), QStringLiteral("reloaded"), loadLimit);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(sources().size(), 0);
    } else if (what == QStringLiteral("hide")) {
        QCOMPARE(m_driver->run({{"hide", true}}), QString());
        QVERIFY2(m_driver->waitUntil(QStringLiteral("document.visibilityState === 'hidden'")),
                 "the tab did not become hidden");
        // The tab stays hidden this long; nothing to wait for.
        QTest::qWait(5000);
        QCOMPARE(m_driver->run({{"show", true}}), QString());
        QVERIFY2(m_driver->waitUntil(QStringLiteral("document.visibilityState === 'visible'")),
                 "the tab did not come back");
    } else {
        const qsizetype suspended = recorder.received();
        m_driver->evaluate(QStringLiteral("__suspendAudio()"));
        QVERIFY2(m_driver->waitUntil(QStringLiteral("__audio().contexts.every(state => state === 'suspended')")),
                 "the sound was not suspended");
        QVERIFY2(fellQuiet(suspended), "the suspended sound played on");
    }

    const int before = int(sources().size());
    sent = recorder.received();
    QCOMPARE(m_driver->run(pointer("click", besideCommentaryCentre)), QString());
    const qsizetype start = recorder.waitForStart(recording, speech, sent, soundLimit);
    QVERIFY2(start >= 0, qPrintable(unheard("the click afterwards played no recording", recorder, sent)));
    const double heard = recorder.waitForPlayed(recording, start, speech, ms(1500));
    QVERIFY2(heard >= 0.6, qPrintable(QStringLiteral("%1 of the playing heard alone").arg(heard)));
    QVERIFY(recorder.waitFor(start + speech + ms(1500) + speech + ms(1000)));
    QVERIFY2(!startsAgain(recorder.samples(), recording, speech, start, start + ms(1500)),
             "the recording started again");

    QCOMPARE(sources().size(), before + 1);
    QVERIFY(m_driver->waitUntil(QStringLiteral("__audio().contexts.every(state => state === 'running')")));
    const QJsonObject newest = sources().last().toObject();
    QVERIFY2(newest.value("playing").toBool(), "the click's source is not playing");
    QCOMPARE(newest.value("offset").toDouble(), 0.0);
    QCOMPARE(playing(), 1);
}

// Forty clicks in four seconds on the commentary: never two sources at once,
// each from the start; the next click then plays the recording alone, and the
// stop button stops it.
void TestWeb::franticClicking()
{
    Recorder recorder(*m_desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    const QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    constexpr QPoint centre = centreOf(commentaryButton);
    QJsonValue most;
    QCOMPARE(m_driver->run({{"clicks", 40}, {"x", centre.x()}, {"y", centre.y()}, {"interval", 100}}, &most),
             QString());
    QCOMPARE(most.toInt(), 1);
    QCOMPARE(playing(), 1);
    for (const QJsonValue &source : sources())
        QCOMPARE(source[u"offset"].toDouble(), 0.0);

    // Later than a double click's interval, too.
    QVERIFY(recorder.waitFor(recorder.received() + ms(600)));
    const qsizetype sent = recorder.received();
    QCOMPARE(m_driver->run(pointer("click", besideCommentaryCentre)), QString());
    // The click's own playing is the last to start. A browser's output can
    // still hold the earlier clicks' playings, each cut short by the next:
    // here no RealtimeKit raises the browsers' audio threads as a desktop's
    // does, and under load WebKit renders its sound slower than it plays, so
    // that its output fell 10 s behind, the earlier clicks' playings all
    // heard after this click, longer than they were (stress-ng --cpu 8:
    // 3 runs of 3).
    qsizetype start = recorder.waitForStart(m_recording, m_speech, sent, soundLimit);
    QVERIFY2(start >= 0, qPrintable(unheard("the click after the others played no recording", recorder, sent)));
    double heard = recorder.waitForPlayed(m_recording, start, m_speech, ms(1500));
    for (int earlier = 0; heard < 0.6 && earlier < 40; ++earlier) {
        const qsizetype later = recorder.waitForStart(m_recording, m_speech, start + ms(100), soundLimit);
        if (later < 0)
            break;
        start = later;
        heard = recorder.waitForPlayed(m_recording, start, m_speech, ms(1500));
    }
    QVERIFY2(heard >= 0.6, qPrintable(QStringLiteral("%1 of the playing heard alone").arg(heard)));

    const qsizetype stopped = recorder.received();
    QCOMPARE(m_driver->run(pointer("click", stopButton)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 0; }, waitLimit), "the stop button left the recording playing");
    const double level = rms(recorder.samples(), start + m_speech, ms(1500));
    QVERIFY2(recorder.waitForQuiet(stopped, level / 100, ms(1000)) >= 0, "the stop button left the recording sounding");
}

// The page's own layer for screen readers: the temperature as a range input
// with the slider's range, whose text is what the desktop's interface says,
// the keys on it moving the slider, and the buttons doing what a click does.
void TestWeb::screenReaderLayer()
{
    if (m_engine != Engine::Chromium)
        QSKIP("The tree that a screen reader meets is read through Chromium's DevTools.");
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const auto tree = [&] {
        QJsonValue nodes;
        const QString failed = m_driver->run({{"accessibility", true}}, &nodes);
        return failed.isEmpty() ? nodes.toArray() : QJsonArray();
    };
    const auto named = [](const QJsonArray &nodes, const QString &role, const QString &name) {
        for (const QJsonValue &node : nodes)
            if (node[u"role"].toString() == role && node[u"name"].toString() == name)
                return node.toObject();
        return QJsonObject();
    };
    // Chromium's tree gives the range's number as its value, so the text is
    // read where the layer sets it.
    const auto spoken = [&] {
        return m_driver->evaluate(temperatureRange + QStringLiteral(".getAttribute('aria-valuetext')")).toString();
    };
    // What the desktop's interface for the temperature says at a position.
    const auto desktopSays = [](int position) {
        TForm1 form;
        form.element<TrackBar>("TrackBar1")->setValue(position);
        return QAccessible::queryAccessibleInterface(form.element("TrackBar1"))->text(QAccessible::Value);
    };

    const QJsonObject control = named(tree(), QStringLiteral("slider"), QStringLiteral("Teplota"));
    QVERIFY2(!control.isEmpty(), "no slider named Teplota");
    QVERIFY2(control[u"focused"].toBool(), "the keyboard focus does not start on the temperature");
    QCOMPARE(control[u"min"].toInt(), -45);
    QCOMPARE(control[u"max"].toInt(), 105);
    QCOMPARE(control[u"value"].toInt(), 0);
    QCOMPARE(spoken(), QStringLiteral("0 °C, 32 °F, 273 K"));

    for (const auto &[key, position, celsius] :
         {std::tuple {"ArrowDown", 106, -1}, {"End", 150, -45}, {"Home", 0, 105}}) {
        QCOMPARE(m_driver->run({{"key", QLatin1String(key)}}), QString());
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return named(tree(), QStringLiteral("slider"), QStringLiteral("Teplota"))[u"value"].toInt()
                             == celsius;
                     },
                     waitLimit),
                 key);
        QCOMPARE(spoken(), desktopSays(position));
        failure = waitForPanel(Rendering::render(position), QLatin1String(key));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    QCOMPARE(desktopSays(106), QStringLiteral("-1 °C, 30,2 °F, 272 K"));

    // Each button by its name; Enter on it is a press a browser lets sound.
    const QJsonArray nodes = tree();
    for (const char *name : {"Komentář", "Zastavit komentář", "Zavřít"})
        QVERIFY2(!named(nodes, QStringLiteral("button"), QString::fromUtf8(name)).isEmpty(), name);
    const auto press = [&](const char *name) {
        m_driver->evaluate(
            QStringLiteral("[...document.querySelectorAll('#access button')].find(b => b.textContent === '%1').focus()")
                .arg(QString::fromUtf8(name)));
        return m_driver->run({{"key", "Enter"}});
    };
    QCOMPARE(press("Komentář"), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 1; }, waitLimit), "Komentář started no Web Audio source");
    QCOMPARE(press("Zastavit komentář"), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 0; }, waitLimit),
             "Zastavit komentář left the recording playing");
    QCOMPARE(press("Zavřít"), QString());
    QVERIFY2(m_driver->waitUntil(QStringLiteral("!document.getElementById('ended').hidden")),
             "Zavřít did not end the program");
}

// The real Orca reads the page in a Chromium window on a desktop of its own:
// the temperature has the focus, and a step on it is spoken with all three
// scales.
// The name of the layer's element that has the keyboard focus; empty when
// the focus is outside the layer.
const char *const focusedInLayer
    = "(e => e && e.closest('#access') ? (e.getAttribute('aria-label') || e.textContent) : '')(document.activeElement)";

// Tab walks the temperature and the three buttons in that order and then
// leaves the page's controls for the browser, as on any page; Shift+Tab
// walks back. No key of these moves the slider.
void TestWeb::tabWalksTheControls()
{
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(m_driver->evaluate(QLatin1String(focusedInLayer)).toString(), QStringLiteral("Teplota"));
    const QStringList order {QStringLiteral("Teplota"), QStringLiteral("Komentář"), QStringLiteral("Zastavit komentář"),
                             QStringLiteral("Zavřít")};
    // MiniBrowser has no controls of its own to take the focus after the
    // page's: there Tab goes round the page's controls again.
    const qsizetype walked = m_engine == Engine::WebKit ? order.size() - 1 : order.size();
    for (qsizetype i = 1; i <= walked; ++i) {
        QCOMPARE(m_driver->run({{"key", "Tab"}}), QString());
        QCOMPARE(m_driver->evaluate(QLatin1String(focusedInLayer)).toString(), order.value(i));
    }
    for (qsizetype i = walked - 1; i >= 0; --i) {
        QCOMPARE(m_driver->run({{"key", "Shift+Tab"}}), QString());
        QCOMPARE(m_driver->evaluate(QLatin1String(focusedInLayer)).toString(), order[i]);
    }
    failure = waitForPanel(Rendering::render(105), QStringLiteral("tabbed"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Enter and Space on a button do what its click does.
    if (m_engine == Engine::Firefox)
        QSKIP("In Firefox the keys that WebDriver BiDi presses do not activate a button (no click comes).");
    QCOMPARE(m_driver->run({{"key", "Tab"}}), QString());
    QCOMPARE(m_driver->run({{"key", "Space"}}), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 1; }, waitLimit),
             "Space on Komentář started no Web Audio source");
    QCOMPARE(m_driver->run({{"key", "Tab"}}), QString());
    QCOMPARE(m_driver->run({{"key", "Enter"}}), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 0; }, waitLimit),
             "Enter on Zastavit komentář left the recording playing");
}

// A button with the keyboard's focus shows the browser's focus ring around
// it on the panel; with the mouse the panel's pixels stay the desktop's.
void TestWeb::focusRingOnlyFromTheKeyboard()
{
    if (m_engine == Engine::Firefox)
        QSKIP("In Firefox no focus ring shows around a button reached with the Tab that WebDriver BiDi presses.");
    const Rendering::Panel plain = Rendering::render(105);
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The pixels of a band a few pixels wide around a button that differ
    // from the desktop's rendering, but for those near the other button,
    // whose own ring may reach there.
    const auto ringAround = [&](QRect button, QRect other) {
        const QImage shot = m_driver->screenshot();
        const QRect outer = button.adjusted(-4, -4, 4, 4);
        int changed = 0;
        for (int y = outer.top(); y <= outer.bottom(); ++y)
            for (int x = outer.left(); x <= outer.right(); ++x)
                if (!button.adjusted(1, 1, -1, -1).contains(x, y) && !other.adjusted(-4, -4, 4, 4).contains(x, y)
                    && !Pixels::near(shot.pixel(x + origin.x(), y + origin.y()), plain.panel.pixel(x, y), 48))
                    ++changed;
        return changed;
    };
    QCOMPARE(m_driver->run({{"key", "Tab"}}), QString());
    QVERIFY2(QTest::qWaitFor([&] { return ringAround(commentaryButton, stopButton) > 100; }, waitLimit),
             "no focus ring around Komentář");
    QCOMPARE(ringAround(stopButton, commentaryButton), 0);
    QCOMPARE(m_driver->run({{"key", "Tab"}}), QString());
    QVERIFY2(QTest::qWaitFor([&] { return ringAround(stopButton, commentaryButton) > 50; }, waitLimit),
             "no focus ring around Zastavit komentář");
    QCOMPARE(ringAround(commentaryButton, stopButton), 0);

    // The mouse on the stop button and away again: no ring, no change.
    QCOMPARE(m_driver->run({{"key", "Shift+Tab"}}), QString());
    QCOMPARE(m_driver->run({{"key", "Shift+Tab"}}), QString());
    QCOMPARE(m_driver->run(pointer("click", stopButton)), QString());
    QCOMPARE(m_driver->run(pointer("move", QPoint(30, 30))), QString());
    failure = waitForPanel(plain, QStringLiteral("mouse-no-ring"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestWeb::layerLiesOverThePanel_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("resized");
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << QStringLiteral("index.html") << page << page << 100;
    QTest::newRow("?zoom=150") << QStringLiteral("index.html?zoom=150") << QSize(1280, 1024) << QSize(1280, 1024)
                               << 150;
    QTest::newRow("after a resize") << QStringLiteral("index.html") << page << QSize(900, 640) << 100;
    QTest::newRow("after a resize that zooms down") << QStringLiteral("index.html") << page << QSize(640, 480) << 80;
}

// Each element of the layer lies over its element on the panel, in CSS
// pixels, at every zoom and after the window changes, so that a touch screen
// reader finds under the finger what the panel shows there.
void TestWeb::layerLiesOverThePanel()
{
    QFETCH(QString, address);
    QFETCH(QSize, window);
    QFETCH(QSize, resized);
    QFETCH(int, percent);
    QCOMPARE(m_driver->run({{"open", address}, {"width", window.width()}, {"height", window.height()}}), QString());
    VERIFY_UP(*m_driver, "the layer never came");
    if (resized != window)
        QCOMPARE(m_driver->run({{"resize", QJsonObject {{"width", resized.width()}, {"height", resized.height()}}}}),
                 QString());
    const Zoom zoom(percent);
    const QPoint panelAt = Expected::centredOn(resized, zoom);
    const struct {
        const char *name;
        QRect element;
    } elements[] = {{"Teplota", Expected::element("TrackBar1")},
                    {"Komentář", commentaryButton},
                    {"Zastavit komentář", stopButton},
                    {"Zavřít", closeBox}};
    for (const auto &[name, element] : elements) {
        const QRect expected = zoom.map(element).translated(panelAt);
        QRect shown;
        const auto where = [&] {
            const QJsonArray box
                = m_driver
                      ->evaluate(
                          QStringLiteral(
                              "(e => (b => [b.x, b.y, b.width, "
                              "b.height])(e.getBoundingClientRect()))([...document.querySelectorAll('#access > *')]"
                              ".find(e => (e.getAttribute('aria-label') || e.textContent) === '%1'))")
                              .arg(QString::fromUtf8(name)))
                      .toArray();
            return shown = QRect(qRound(box[0].toDouble()), qRound(box[1].toDouble()), qRound(box[2].toDouble()),
                                 qRound(box[3].toDouble()));
        };
        QVERIFY2(QTest::qWaitFor([&] { return where() == expected; }, waitLimit),
                 qPrintable(QStringLiteral("%1 lies at (%2,%3) %4×%5, not at (%6,%7) %8×%9")
                                .arg(QString::fromUtf8(name))
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(expected.width())
                                .arg(expected.height())));
    }
}

// The layer's elements are the program's elements by their ids, not by their
// places in its list: when the list changes (here as if the close box came
// before the commentary's buttons, and the stop button were gone), the layer
// follows it in that order, and a press goes to the element it names.
void TestWeb::layerFollowsAChangedList()
{
    // The list as the program last sent it, kept by a script of the test's.
    const QString keepList
        = QStringLiteral("document.addEventListener('teplomery-access', event => { self.lastList = event.detail; })");
    QCOMPARE(m_driver->run({{"open", "index.html"},
                            {"width", page.width()},
                            {"height", page.height()},
                            {"initScript", keepList}}),
             QString());
    VERIFY_UP(*m_driver, "the program did not come up");
    QCOMPARE(m_driver->evaluate(layerControls).toArray(),
             QJsonArray({"Teplota", "Komentář", "Zastavit komentář", "Zavřít"}));
    const QString changed = QStringLiteral(R"((() => {
        const list = self.lastList.filter(element => element.id !== "Image22");
        const at = id => list.findIndex(element => element.id === id);
        const [close, commentary] = [at("Image2"), at("Image21")];
        [list[close], list[commentary]] = [list[commentary], list[close]];
        document.dispatchEvent(new CustomEvent("teplomery-access", { detail: list }));
        return close > 0 && commentary > 0;
    })())");
    QVERIFY(m_driver->evaluate(changed).toBool());
    QCOMPARE(m_driver->evaluate(layerControls).toArray(), QJsonArray({"Teplota", "Zavřít", "Komentář"}));
    // A script's click: the close box needs no gesture of the user's, as
    // sound does.
    m_driver->evaluate(QStringLiteral(
        "[...document.querySelectorAll('#access button')].find(b => b.textContent === 'Zavřít').click()"));
    QVERIFY2(m_driver->waitUntil(QStringLiteral("!document.getElementById('ended').hidden")),
             "Zavřít did not end the program");
}

void TestWeb::pageSpeaksTheProgramsLanguage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("lang");
    QTest::newRow("Czech") << "index.html" << QStringLiteral("cs-CZ") << QStringLiteral("cs");
    QTest::newRow("English") << "index.html" << QStringLiteral("en-US") << QStringLiteral("en");
    QTest::newRow("Ukrainian") << "index.html" << QStringLiteral("uk-UA") << QStringLiteral("uk");
    QTest::newRow("German") << "index.html" << QStringLiteral("de-DE") << QStringLiteral("de");
    QTest::newRow("none of them: English") << "index.html" << QStringLiteral("fr-FR") << QStringLiteral("en");
    QTest::newRow("asked for in the address")
        << "index.html?lang=pl" << QStringLiteral("cs-CZ") << QStringLiteral("pl");
    QTest::newRow("an unknown one asked for")
        << "index.html?lang=xx" << QStringLiteral("sk-SK") << QStringLiteral("sk");
}

// What a screen reader finds on the page's layer in each language: the
// temperature's range and the buttons, by their names, in their tab order.
const QHash<QString, QStringList> layerNames {
    {QStringLiteral("cs"), {"Teplota", "Komentář", "Zastavit komentář", "Zavřít"}},
    {QStringLiteral("sk"), {"Teplota", "Komentár", "Zastaviť komentár", "Zavrieť"}},
    {QStringLiteral("uk"), {"Температура", "Коментар", "Зупинити коментар", "Закрити"}},
    {QStringLiteral("en"), {"Temperature", "Commentary", "Stop commentary", "Close"}},
    {QStringLiteral("de"), {"Temperatur", "Kommentar", "Kommentar stoppen", "Schließen"}},
    {QStringLiteral("pl"), {"Temperatura", "Komentarz", "Zatrzymaj komentarz", "Zamknij"}},
};

void TestWeb::pageSpeaksTheProgramsLanguage()
{
    QFETCH(QString, address);
    QFETCH(QString, locale);
    QFETCH(QString, lang);
    m_driver->run({{"console", true}});
    QCOMPARE(m_driver->run({{"open", address}, {"width", page.width()}, {"height", page.height()}, {"locale", locale}}),
             QString());
    VERIFY_UP(*m_driver, "the program did not come up");
    QCOMPARE(m_driver->evaluate(QStringLiteral("document.documentElement.lang")).toString(), lang);
    // An address's code that the program lacks is named on the console.
    QJsonValue said;
    QCOMPARE(m_driver->run({{"console", true}}, &said), QString());
    const QString console = QJsonDocument(said.toArray()).toJson();
    const QString asked = QUrlQuery(QUrl(address).query()).queryItemValue(QStringLiteral("lang"));
    QCOMPARE(console.contains(QStringLiteral("?lang=%1 ").arg(asked)), !asked.isEmpty() && asked != lang);
    QCOMPARE(m_driver->evaluate(layerControls).toVariant().toStringList(), layerNames.value(lang));

    // The panel's words and the commentary are the language's own, from its
    // bundle: its pictures, and a recording of its own recording's length.
    // The readouts' separator is the browser's locale's.
    renderAs(locale, lang);
    const QString shown = waitForPanel(Rendering::render(105), QStringLiteral("in-") + lang, loadLimit);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    const std::optional<Wave> recording = readWave(Assets::localised(Assets::commentary));
    QVERIFY(recording);
    QCOMPARE(m_driver->run(pointer("click", commentaryButton)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 1; }, waitLimit), "the click started no Web Audio source");
    const QJsonObject source = sources()[0].toObject();
    const double seconds = source.value("length").toDouble() / source.value("sampleRate").toDouble();
    const double expected = double(recording->frames()) / recording->rate;
    // LAME encodes an ADPCM recording's filled-up last block too, 23 ms.
    QVERIFY2(
        std::abs(seconds - expected) < 0.05,
        qPrintable(QStringLiteral("a recording of %1 s plays, not the language's of %2 s").arg(seconds).arg(expected)));
}

// On a slow line the progress bar fills as the program's bytes arrive: its
// value, as a screen reader reads it, climbs from the start to 100 in many
// steps and never goes back.
void TestWeb::progressAsTheBytesArrive()
{
    if (m_engine != Engine::Chromium)
        QSKIP("The slow line is Chromium's network emulation, through its DevTools.");
    // Each value the bar takes, from the page's first moment on.
    const char *const recordValues = R"(
        addEventListener("DOMContentLoaded", () => {
            const bar = document.getElementById("loading");
            self.progressValues = [bar.getAttribute("aria-valuenow")];
            new MutationObserver(() => self.progressValues.push(bar.getAttribute("aria-valuenow")))
                .observe(bar, { attributes: true, attributeFilter: ["aria-valuenow"] });
        });)";
    // 40 Mbit/s, so that the download takes a few seconds.
    QCOMPARE(m_driver->run({{"open", "index.html"},
                            {"width", page.width()},
                            {"height", page.height()},
                            {"initScript", QLatin1String(recordValues)},
                            {"throttle", QJsonObject {{"bytesPerSecond", 5000000}, {"latency", 40}}}}),
             QString());
    VERIFY_UP(*m_driver, "the program did not come up");
    const QJsonArray values = m_driver->evaluate(QStringLiteral("self.progressValues")).toArray();
    QVERIFY2(values.size() >= 10, qPrintable(QStringLiteral("the bar took %1 values").arg(values.size())));
    int last = -1;
    for (const QJsonValue &value : values) {
        const int percent = value.toString().toInt();
        QVERIFY2(percent >= last, qPrintable(QStringLiteral("the bar went back from %1 to %2").arg(last).arg(percent)));
        last = percent;
    }
    QCOMPARE(values.first().toString(), QStringLiteral("0"));
    QCOMPARE(last, 100);
}

// The program's memory at the largest panel a page shows, 400 % with two
// device pixels to a CSS pixel, stays within two thirds of the maximum the
// module asks for, which iOS Safari needs to be far below its 2 GB default.
void TestWeb::memoryWithinItsMaximum()
{
    // The program's memory as the page hands it over or the module exports it.
    const char *const keepMemory = R"(
        const instantiate = WebAssembly.instantiate;
        WebAssembly.instantiate = (module, imports) => instantiate.call(WebAssembly, module, imports).then(made => {
            const memories = [...Object.values(imports || {}).flatMap(Object.values),
                              ...Object.values((made.instance || made).exports)];
            self.programMemory = memories.find(value => value instanceof WebAssembly.Memory);
            return made;
        });)";
    QCOMPARE(m_driver->run({{"open", "index.html?zoom=400"},
                            {"width", 2800},
                            {"height", 2500},
                            {"deviceScaleFactor", 2},
                            {"initScript", QLatin1String(keepMemory)}}),
             QString());
    VERIFY_UP(*m_driver, "the program did not come up");
    // The panel at 400 % has been painted: the layer's range lies at its place.
    QVERIFY(m_driver->waitUntil(
        temperatureRange
        + QStringLiteral(".getBoundingClientRect().height === 4 * %1").arg(Expected::element("TrackBar1").height())));
    QCOMPARE(m_driver->run({{"key", "End"}}), QString());
    QCOMPARE(m_driver->run({{"key", "Home"}}), QString());
    const double bytes = m_driver->evaluate(QStringLiteral("self.programMemory.buffer.byteLength")).toDouble();
    const double maximum = TEPLOMERY_WASM_MAXIMUM_MEMORY_MB * 1024.0 * 1024.0;
    qInfo("memory at 400 %% and two device pixels to one: %.0f MB of at most %.0f MB", bytes / 1e6, maximum / 1e6);
    QVERIFY2(bytes > 0 && bytes <= maximum * 2 / 3, qPrintable(QStringLiteral("%1 bytes").arg(bytes)));
}

void TestWeb::failureIsNeverABlackPage_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("says");
    // A browser of its own takes its languages from its own settings: its
    // messages are known by a word that both languages share.
    QTest::newRow("WebGL refused") << QStringLiteral("webgl") << QString() << QStringLiteral("WebGL");
    QTest::newRow("no WebAssembly") << QStringLiteral("wasm") << QStringLiteral("en-US")
                                    << QStringLiteral("This browser cannot run the program (it has no WebAssembly).");
    QTest::newRow("download broken off") << QStringLiteral("break off") << QStringLiteral("en-US")
                                         << QStringLiteral("The program could not be downloaded whole.");
    QTest::newRow("the program aborts") << QStringLiteral("abort") << QStringLiteral("cs-CZ")
                                        << QStringLiteral("Program nečekaně skončil.");
    QTest::newRow("download damaged") << QStringLiteral("damaged") << QStringLiteral("cs-CZ")
                                      << QStringLiteral("Program se nepodařilo stáhnout celý.");
    // In the words of the language's .ts file, which staging puts in the page.
    QTest::newRow("download broken off, in Ukrainian") << QStringLiteral("break off") << QStringLiteral("uk-UA")
                                                       << QStringLiteral("Не вдалося завантажити програму повністю.");
}

// When the program cannot run, the page says so in text a screen reader
// reads, and what to try, instead of staying black.
void TestWeb::failureIsNeverABlackPage()
{
    QFETCH(QString, fault);
    QFETCH(QString, locale);
    QFETCH(QString, says);
    if (fault == u"webgl" && m_engine != Engine::Chromium)
        QSKIP("WebGL is refused with Chromium's options.");
    QTemporaryDir copy;
    const auto servedAgain = qScopeGuard([this] { serveWhole(); });
    const QString failure = openWithFault(fault, locale, page, copy.filePath(QStringLiteral("site")));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString shown = QStringLiteral("(e => !e.hidden && e.getAttribute('role') === 'alert' && "
                                         "e.textContent.includes('%1'))(document.getElementById('failure'))")
                              .arg(says);
    QVERIFY2(m_driver->waitUntil(shown, loadLimit),
             qPrintable(QStringLiteral("the page says: %1")
                            .arg(m_driver->evaluate(QStringLiteral("document.getElementById('failure').textContent"))
                                     .toString())));
}

void TestWeb::axeFindsNoViolation_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the program up") << QString() << page << programShows;
    QTest::newRow("the program up on a phone") << QString() << phone << programShows;
    // The pages of failureIsNeverABlackPage, once they say what happened.
    const QString failed = QStringLiteral("!document.getElementById('failure').hidden");
    QTest::newRow("WebGL refused") << QStringLiteral("webgl") << page << failed;
    QTest::newRow("download broken off") << QStringLiteral("break off") << page << failed;
    QTest::newRow("no WebAssembly") << QStringLiteral("wasm") << page << failed;
    QTest::newRow("the program stopped") << QStringLiteral("abort") << page << failed;
}

// axe-core, injected into the page, finds nothing against the page's rules
// (WCAG 2.2 AA and its own best practices, the size of what a finger presses
// among them), with the program up and on each page that says it cannot run.
void TestWeb::axeFindsNoViolation()
{
    QFETCH(QString, fault);
    QFETCH(QSize, window);
    QFETCH(QString, shown);
    if (fault == u"webgl" && m_engine != Engine::Chromium)
        QSKIP("WebGL is refused with Chromium's options.");
    QTemporaryDir copy;
    const auto servedAgain = qScopeGuard([this] { serveWhole(); });
    const QString failure = fault.isEmpty()
        ? m_driver->run({{"open", "index.html"}, {"width", window.width()}, {"height", window.height()}})
        : openWithFault(fault, QStringLiteral("cs-CZ"), window, copy.filePath(QStringLiteral("site")));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(m_driver->waitUntil(shown, loadLimit), qPrintable(shown));
    QJsonValue violations;
    QCOMPARE(m_driver->run({{"axe", true}}, &violations), QString());
    QStringList found;
    for (const QJsonValue &rule : violations.toArray())
        for (const QJsonValue &node : rule[u"nodes"].toArray())
            found << QStringLiteral("%1 (%2, %3): %4 %5: %6")
                         .arg(rule[u"id"].toString(), rule[u"impact"].toString(), rule[u"help"].toString(),
                              node[u"target"].toString(), node[u"html"].toString(),
                              node[u"summary"].toString().simplified());
    QVERIFY2(violations.isArray(), "axe-core gave no answer");
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TestWeb::lighthouseScoresFull_data()
{
    QTest::addColumn<QString>("preset");
    QTest::newRow("mobile preset") << QStringLiteral("mobile");
    QTest::newRow("desktop preset") << QStringLiteral("desktop");
}

// Lighthouse, as the lock file pins it, gives the page full marks for
// accessibility, best practices and search engines on its phone and its
// desktop, served as nginx serves the brotli copies.
void TestWeb::lighthouseScoresFull()
{
    if (m_engine != Engine::Chromium)
        QSKIP("Lighthouse audits a page in Chromium alone.");
    QFETCH(QString, preset);
    QJsonValue value;
    QCOMPARE(m_driver->run({{"lighthouse", preset}}, &value, 300000), QString());
    const QJsonObject result = value.toObject();
    const QJsonObject scores = result[u"scores"].toObject();
    QStringList failed;
    for (const QJsonValue &audit : result[u"failed"].toArray()) {
        QStringList items;
        for (const QJsonValue &item : audit[u"items"].toArray())
            items << item.toString().simplified();
        failed << QStringLiteral("%1: %2 (%3) %4: %5")
                      .arg(audit[u"category"].toString(), audit[u"audit"].toString(), audit[u"title"].toString(),
                           audit[u"display"].toString(), items.join(QStringLiteral("; ")));
    }
    for (const char *category : {"accessibility", "best-practices", "seo"}) {
        const QJsonValue score = scores[QLatin1String(category)];
        QVERIFY2(score.isDouble() && score.toDouble() == 1.0,
                 qPrintable(QStringLiteral("%1 %2: %3")
                                .arg(QLatin1String(category),
                                     score.isDouble() ? QString::number(score.toDouble())
                                                      : QStringLiteral("not scored"))
                                .arg(failed.join(u'\n'))));
    }
    // Its performance is scored, the largest contentful paint being the
    // panel's still.
    const QJsonValue performance = scores[u"performance"];
    QVERIFY2(performance.isDouble(),
             qPrintable(QStringLiteral("performance not scored: %1")
                            .arg(QString::fromUtf8(QJsonDocument(result[u"warnings"].toArray()).toJson()))));
    const QString element = result[u"lcpElement"].toString();
    QVERIFY2(element.contains(QLatin1String("id=\"still\"")),
             qPrintable(QStringLiteral("the largest contentful paint is %1").arg(element)));
    qInfo("Lighthouse, %s preset: performance %.0f, first contentful paint %.0f ms, the still painted at %.0f ms",
          qPrintable(preset), performance.toDouble() * 100, result[u"fcp"].toDouble(), result[u"lcp"].toDouble());
}

void TestWeb::stillBecomesTheProgram_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("locale");
    QTest::newRow("100 %") << page << QStringLiteral("cs-CZ");
    QTest::newRow("zoomed down to 80 %") << QSize(640, 480) << QStringLiteral("cs-CZ");
    QTest::newRow("a phone, zoomed down to 50 %") << phone << QStringLiteral("cs-CZ");
    // Its words are the program's from the first paint.
    QTest::newRow("100 %, in Ukrainian") << page << QStringLiteral("uk-UA");
    QTest::newRow("100 %, in English") << page << QStringLiteral("en-US");
}

// From the first paint the page shows the panel's still in the program's
// language where the program puts the panel, and as large: at 100 % it is
// the desktop build's rendering. In the frame in which it goes, the
// program's canvas shows the panel, in the same place.
void TestWeb::stillBecomesTheProgram()
{
    QFETCH(QSize, window);
    QFETCH(QString, locale);
    renderAs(locale, locale.section(u'-', 0, 0));
    const Zoom zoom = ZoomSteps::fitted(Zoom(), TForm1::layoutSize, window);
    const QPoint at = Expected::centredOn(window, zoom);
    const QRect panel(at, zoom.map(TForm1::layoutSize));
    // The program held back until the test starts it; the canvas as the
    // program last drew it (it shows that until it draws again), kept as it
    // was when the still went.
    const char *const hold = R"(
        const held = new Promise(start => { self.startProgram = start; });
        for (const name of ["compile", "compileStreaming", "instantiate", "instantiateStreaming"]) {
            const original = WebAssembly[name];
            if (original)
                WebAssembly[name] = (...options) => held.then(() => original.apply(WebAssembly, options));
        }
        const frame = window.requestAnimationFrame.bind(window);
        const copy = document.createElement("canvas");
        window.requestAnimationFrame = callback => frame(time => {
            callback(time);
            const canvas = document.getElementById("screen");
            if (self.firstFrame || !canvas || canvas.hidden || !canvas.width)
                return;
            copy.width = canvas.width;
            copy.height = canvas.height;
            const context = copy.getContext("2d", { willReadFrequently: true });
            context.drawImage(canvas, 0, 0);
            if (context.getImageData(0, 0, copy.width, copy.height).data.some((value, i) => i % 4 !== 3 && value))
                self.lastDrawn = copy.toDataURL();
        });
        addEventListener("DOMContentLoaded", () => {
            const still = document.getElementById("still");
            new MutationObserver(() => {
                if (still.hidden && !self.firstFrame)
                    self.firstFrame = self.lastDrawn || "none";
            }).observe(still, { attributes: true, attributeFilter: ["hidden"] });
        });)";
    QCOMPARE(m_driver->run({{"open", "index.html"},
                            {"width", window.width()},
                            {"height", window.height()},
                            {"locale", locale},
                            {"initScript", QLatin1String(hold)}}),
             QString());
    QVERIFY2(
        m_driver->waitUntil(
            QStringLiteral("(s => s.complete && s.naturalWidth > 0 && !s.hidden)(document.getElementById('still'))"),
            loadLimit),
        "the still did not show");
    const QJsonArray box = m_driver
                               ->evaluate(QStringLiteral("(b => [b.x, b.y, b.width, b.height])(document."
                                                         "getElementById('still').getBoundingClientRect())"))
                               .toArray();
    const QRectF still(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    QVERIFY2(still == QRectF(panel),
             qPrintable(QStringLiteral("the still lies at (%1,%2) %3×%4")
                            .arg(still.x())
                            .arg(still.y())
                            .arg(still.width())
                            .arg(still.height())));
    const Rendering::Panel start = Rendering::render(105);
    if (zoom == Zoom()) {
        // Loaded is not yet painted: a busy WebKit paints it a frame or more later.
        QString failure;
        const bool painted = QTest::qWaitFor(
            [&] {
                failure = Rendering::mismatch(m_driver->screenshot(), at, start);
                return failure.isEmpty();
            },
            waitLimit);
        QVERIFY2(painted, qPrintable(QStringLiteral("the still: ") + failure));
    }

    m_driver->evaluate(QStringLiteral("self.startProgram(), true"));
    QVERIFY2(m_driver->waitUntil(QStringLiteral("!!self.firstFrame"), loadLimit), "the still never went");
    const QString frame = m_driver->evaluate(QStringLiteral("self.firstFrame")).toString();
    const QImage first = QImage::fromData(QByteArray::fromBase64(frame.section(u',', 1).toLatin1()), "PNG")
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(notBlack(first), panel);
    if (zoom == Zoom()) {
        const QString failure = Rendering::mismatch(first, at, start);
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the first frame without the still: ") + failure));
    }
}

// The page opened headed, on the session's display with its buses, where
// assistive technology reads it; empty when it opened.
QString openHeaded(const ScreenReaderSession &session, Driver &headed, const QString &site)
{
    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("TEPLOMERY_HEADED"), QStringLiteral("1"));
    // Firefox reads this as a desktop's switch for assistive technology.
    environment.insert(QStringLiteral("GNOME_ACCESSIBILITY"), QStringLiteral("1"));
    if (const QString failure = headed.start(site, environment); !failure.isEmpty())
        return failure;
    return headed.run(
        {{"open", "index.html"}, {"width", page.width()}, {"height", page.height()}, {"locale", "cs-CZ"}});
}

// Runs one of the tests' AT-SPI scripts (tests/web/atspi_*.py) on the
// session's buses, with Debian's Python, which has pyatspi: what it printed,
// or nothing when it failed (it says why on standard error).
std::optional<QByteArray> atspi(const ScreenReaderSession &session, const char *script, const QStringList &arguments)
{
    QProcess client;
    client.setProcessEnvironment(session.environment());
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral("/usr/bin/python3"),
                 QStringList {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tests/web/") + QLatin1String(script)} + arguments);
    if (!client.waitForFinished(60000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return std::nullopt;
    return client.readAllStandardOutput();
}

void TestWeb::screenReaderSpeaksInChromium()
{
    if (m_engine != Engine::Chromium)
        QSKIP("Orca reads a Chromium window here.");
    if (const QString reason = ScreenReaderSession::unavailable(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    ScreenReaderSession session;
    QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = session.startOrca();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    Driver headed;
    QCOMPARE(openHeaded(session, headed, m_site), QString());

    const SpeechRecord &speech = session.speech();
    const auto says = [](const char *text) {
        return [text = QString::fromUtf8(text)](const QString &said) { return said.contains(text); };
    };
    // Opened by the driver, the page leaves the keyboard in the address bar;
    // opened from there with Enter, as a pupil opens it, the page has it.
    // The driver's page is up first, and known apart from the one opened so:
    // on a busy machine Orca may read out the driver's late, and a key sent
    // while the other still loads is lost.
    VERIFY_UP(headed, "the program did not come up");
    headed.evaluate(QStringLiteral("window.openedByTheDriver = true"));
    const int from = speech.count();
    session.key(QStringLiteral("ctrl+l"));
    session.key(QStringLiteral("Return"));
    QVERIFY2(headed.waitUntil(
                 QStringLiteral("!window.openedByTheDriver && document.activeElement === %1").arg(temperatureRange),
                 loadLimit),
             "the page opened from the address bar did not give its range the keyboard");
    // A slider, named and with its text.
    const int control = speech.waitFor(
        from,
        [](const QString &said) {
            return said.contains(u"Teplota") && said.contains(u"slider") && said.contains(u"0 °C, 32 °F, 273 K");
        },
        loadLimit);
    QVERIFY2(control >= 0, qPrintable(speech.dump(0)));
    // Through the X server, as a pupil's key reaches the focused window.
    session.key(QStringLiteral("Down"));
    QVERIFY2(headed.waitUntil(
                 QStringLiteral("%1.getAttribute('aria-valuetext') === '-1 °C, 30,2 °F, 272 K'").arg(temperatureRange)),
             "the key did not move the page's range");
    QVERIFY2(speech.waitFor(control + 1, says("-1 °C, 30,2 °F, 272 K")) >= 0, qPrintable(speech.dump(control)));

    // A screen reader's adjustment through the accessibility interface, as a
    // touch screen reader's swipe makes it, moves the program's slider.
    QVERIFY(atspi(session, "atspi_act.py",
                  {QStringLiteral("slider"), QStringLiteral("Teplota"), QStringLiteral("-40")}));
    QVERIFY2(headed.waitUntil(
                 QStringLiteral("%1.getAttribute('aria-valuetext') === '-40 °C, -40 °F, 233 K'").arg(temperatureRange)),
             "the value set through AT-SPI did not reach the program");
    QVERIFY2(speech.waitFor(control + 2, says("-40 °C, -40 °F, 233 K")) >= 0, qPrintable(speech.dump(control)));
}

// A touch screen reader asks the browser what lies under the finger: at the
// centre and at two corners of each element of the layer, that element, with
// its role and name or text; on the panel beside them, nothing that is read
// as a nameless thing. Its activation of a button then does the button's
// work, once.
void TestWeb::fingerFindsEachControl()
{
    // The accessibility bus alone, without Orca: another browser's Orca
    // row may run at the same time.
    if (const QString reason = ScreenReaderSession::unavailable(false); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    // No window manager: it would make MiniBrowser's window the screen's,
    // less its frame, whatever size the page asks for.
    ScreenReaderSession session(Desktop::Options {.windowManager = false});
    QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = session.startAccessibilityBus();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    Driver headed;
    QCOMPARE(openHeaded(session, headed, m_site), QString());
    QVERIFY2(headed.waitUntil(QStringLiteral("document.querySelectorAll('#access > *').length > 3"), loadLimit),
             "the layer did not come");
    const QJsonArray elements
        = headed
              .evaluate(QStringLiteral("[...document.querySelectorAll('#access > *')].map(e => (r => ({tag: e.tagName, "
                                       "name: e.getAttribute('aria-label') || e.textContent, "
                                       "rect: [r.x, r.y, r.width, r.height]}))(e.getBoundingClientRect()))"))
              .toArray();
    QStringList arguments {QStringLiteral("Teploměry"), QStringLiteral("Teplota")};
    struct Probe {
        QString tag;
        QString name;
        QPoint at;
    };
    QList<Probe> probes;
    for (const QJsonValue &element : elements) {
        const QJsonArray r = element["rect"].toArray();
        const QRect box(qRound(r[0].toDouble()), qRound(r[1].toDouble()), qRound(r[2].toDouble()),
                        qRound(r[3].toDouble()));
        for (const QPoint at : {box.center(), box.topLeft() + QPoint(1, 1), box.bottomRight() - QPoint(1, 1)})
            probes.append({element["tag"].toString(), element["name"].toString(), at});
    }
    // Beside the thermometers, where the panel has nothing to read or press.
    probes.append({QString(), QString(), origin + QPoint(10, 300)});
    for (const Probe &probe : probes)
        arguments << QString::number(probe.at.x()) << QString::number(probe.at.y());
    const std::optional<QByteArray> answer = atspi(session, "atspi_at_point.py", arguments);
    QVERIFY(answer);
    const QJsonArray found = QJsonDocument::fromJson(*answer)["points"].toArray();
    QCOMPARE(found.size(), probes.size());

    const QHash<QString, QStringList> roles {
        {QStringLiteral("INPUT"), {QStringLiteral("slider")}},
        {QStringLiteral("BUTTON"), {QStringLiteral("push button")}},
        {QStringLiteral("P"), {QStringLiteral("paragraph"), QStringLiteral("static"), QStringLiteral("section")}}};
    QStringList wrong;
    for (qsizetype i = 0; i < probes.size(); ++i) {
        const Probe &probe = probes[i];
        const QJsonObject hit = found[i].toObject();
        const QString role = hit["role"].toString();
        const QString said = hit["name"].toString().isEmpty() ? hit["text"].toString() : hit["name"].toString();
        const QString where = QStringLiteral("(%1,%2)").arg(probe.at.x()).arg(probe.at.y());
        if (probe.tag.isEmpty()) {
            // Nothing, or what holds the page and says nothing of its own.
            if (!hit.isEmpty() && said.isEmpty() && role != u"landmark" && role != u"section" && role != u"panel")
                wrong << QStringLiteral("beside the controls %1 a nameless %2").arg(where, role);
            else if (!said.isEmpty())
                wrong << QStringLiteral("beside the controls %1 %2 \"%3\"").arg(where, role, said);
        } else if (!roles[probe.tag].contains(role) || said != probe.name) {
            wrong << QStringLiteral("%1 \"%2\" at %3: %4 \"%5\"")
                         .arg(probe.tag, probe.name, where, hit.isEmpty() ? QStringLiteral("nothing") : role, said);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    // A screen reader's activation of a button found so, a click with no
    // press of the pointer's before it: the commentary plays and stops, and
    // the close box ends the program.
    // Firefox ESR 153 takes AT-SPI's press of these buttons (its doAction
    // says so) and gives the page no event at all, nor did it with the layer
    // that let the pointer through.
    if (m_engine == Engine::Firefox) {
        qInfo("a screen reader's press is not checked in Firefox: AT-SPI's press gives the page no event there");
        return;
    }
    const auto press = [&](const char *name) {
        return atspi(session, "atspi_act.py", {QStringLiteral("button"), QString::fromUtf8(name)}).has_value();
    };
    QVERIFY(press("Komentář"));
    QVERIFY2(headed.waitUntil(QStringLiteral("__audio().sources.filter(source => source.playing).length === 1")),
             qPrintable(QStringLiteral("the screen reader's press of Komentář played nothing: ")
                        + QString::fromUtf8(QJsonDocument(headed.evaluate(QStringLiteral("__audio()")).toObject())
                                                .toJson(QJsonDocument::Compact))));
    QVERIFY(press("Zastavit komentář"));
    QVERIFY2(headed.waitUntil(QStringLiteral("__audio().sources.every(source => !source.playing)")),
             "the screen reader's press of Zastavit komentář left the recording playing");
    QCOMPARE(headed.evaluate(QStringLiteral("__audio().sources.length")).toInt(), 1);
    QVERIFY(press("Zavřít"));
    QVERIFY2(headed.waitUntil(QStringLiteral("!document.getElementById('ended').hidden")),
             "the screen reader's press of Zavřít left the program running");
}

void TestWeb::recordingHeardWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("Czech") << QStringLiteral("cs-CZ");
    // Its own recording, which the same ears hear as English words.
    QTest::newRow("English") << QStringLiteral("en-US");
}

// The page plays the MP3 that the build makes from the WAV, at 64 kbit/s:
// each 100 ms piece of its speech, decoded, correlates with the WAV's at
// 0.95 or more (0.953 the least, measured with LAME's own decoder), above
// the 0.9 by which played() finds a piece. A wrong rate, a lost channel or
// another sound finds next to none; the 5 % spare are for pieces that a
// loaded machine's sound server drops.
void TestWeb::recordingHeardWhole()
{
    QFETCH(QString, locale);
    const QString language = locale.section(u'-', 0, 0);
    renderAs(locale, language);
    const Samples recording = Sound::recording(Assets::localised(Assets::commentary));
    QVERIFY(!recording.empty());
    const qsizetype leadIn = speechStart(recording);
    Recorder recorder(*m_desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    const QString failure = open(locale);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qsizetype sent = recorder.received();
    QCOMPARE(m_driver->run(pointer("click", commentaryButton)), QString());
    const qsizetype start = recorder.waitForStart(recording, leadIn, sent, soundLimit);
    QVERIFY2(start >= 0, qPrintable(unheard("the click played no recording", recorder, sent)));
    const qsizetype speech = qsizetype(recording.size()) - leadIn;
    const double heard = recorder.waitForPlayed(recording, start, leadIn, speech, loadLimit);
    qInfo("%.3f of the speech heard as the WAV has it", heard);
    QVERIFY2(heard >= 0.95, qPrintable(QStringLiteral("%1 of the speech heard as the WAV has it").arg(heard)));
    if (language != QStringLiteral("en"))
        return;
    const Samples &samples = recorder.samples();
    const qsizetype end = std::min(qsizetype(samples.size()), start + leadIn + speech);
    const QStringList words = heardInEnglish(Samples(samples.begin() + start, samples.begin() + end));
    qInfo("pocketsphinx heard: %s", qPrintable(words.join(u' ')));
    QVERIFY2(englishWordsIn(words) >= englishWordsHeard, qPrintable(words.join(u' ')));
}

void TestWeb::firstVisitDownloadsOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("encodings");
    QTest::addColumn<qint64>("budget");
    // A class of thirty shares one school line; schools link the site's
    // folder, and some with the zoom that their boards want.
    QTest::newRow("the folder, brotli and gzip copies")
        << QStringLiteral("./") << QStringList {"br", "gzip"} << qint64(3000000);
    QTest::newRow("the folder with a zoom, gzip copies only")
        << QStringLiteral("./?zoom=fit") << QStringList {"gzip"} << qint64(3600000);
    // The longest recording: its bundle comes in place of the others.
    QTest::newRow("the folder in Polish, brotli and gzip copies")
        << QStringLiteral("./?lang=pl") << QStringList {"br", "gzip"} << qint64(3000000);
}

// A first visit from a fresh profile, to a server that sends the compressed
// copies as nginx does, downloads each file of the site once, the service
// worker's keeping of them included, within the budget; the next visit is
// the worker's alone.
void TestWeb::firstVisitDownloadsOnce()
{
    QFETCH(QString, address);
    QFETCH(QStringList, encodings);
    QFETCH(qint64, budget);
    // The best copy that the browser takes. WebKitGTK takes brotli over HTTPS
    // alone: libsoup asks for "gzip, deflate" over HTTP (measured).
    const QStringList takes = m_engine == Engine::WebKit ? QStringList {"gzip"} : QStringList {"br", "gzip"};
    const auto best = std::find_first_of(encodings.cbegin(), encodings.cend(), takes.cbegin(), takes.cend());
    QVERIFY(best != encodings.cend());
    // MiniBrowser under WebDriver runs an ephemeral session, for which WebKit
    // keeps no HTTP cache: the worker finds none of the page's files there and
    // fetches each once more (measured: each of the page's files twice, 5.6 MB).
    const int copies = m_engine == Engine::WebKit ? 2 : 1;
    const auto served = [this] {
        QJsonValue value;
        m_driver->run({{"served", true}}, &value);
        return value.toArray();
    };
    QCOMPARE(m_driver->run({{"open", address},
                            {"width", page.width()},
                            {"height", page.height()},
                            {"nginx", QJsonArray::fromStringList(encodings)}}),
             QString());
    // That browser speaks its own languages: the program is known to be up
    // by its temperature on the page.
    VERIFY_UP(*m_driver, "the program did not come up");
    QVERIFY2(m_driver->waitUntil(QStringLiteral("navigator.serviceWorker.controller !== null"), loadLimit),
             "no service worker took the page");

    QHash<QString, int> sent;
    qint64 bytes = 0;
    QStringList compressed;
    for (const QJsonValue &each : served()) {
        const QJsonObject response = each.toObject();
        const QString file = response.value("file").toString();
        sent[file] += response.value("status").toInt() == 200;
        bytes += response.value("bytes").toInteger();
        if (file.endsWith(QLatin1String(".wasm")))
            compressed << response.value("encoding").toString();
    }
    for (auto file = sent.cbegin(); file != sent.cend(); ++file)
        QVERIFY2(file.value() <= copies,
                 qPrintable(QStringLiteral("%1 was sent %2 times").arg(file.key()).arg(file.value())));
    QVERIFY2(sent.contains(QStringLiteral("teplomery.wasm")), "the program was not downloaded");
    QCOMPARE(compressed, QStringList(copies, *best));
    QVERIFY2(!sent.contains(QStringLiteral("licences/index.html")), "the licences were part of the first visit");
    // Of the languages' bundles and stills, the page's own language's alone.
    const QString own = m_driver->evaluate(QStringLiteral("document.documentElement.lang")).toString();
    QStringList languageFiles;
    for (auto file = sent.cbegin(); file != sent.cend(); ++file)
        if (file.key().startsWith(QLatin1String("languages/")) && file.value() > 0)
            languageFiles << file.key();
    languageFiles.sort();
    QCOMPARE(languageFiles,
             QStringList({QStringLiteral("languages/%1.png").arg(own), QStringLiteral("languages/%1.rcc").arg(own)}));
    QVERIFY2(bytes <= copies * budget, qPrintable(QStringLiteral("the first visit took %1 bytes").arg(bytes)));

    QCOMPARE(m_driver->run({{"reload", true}}), QString());
    VERIFY_UP(*m_driver, "the program did not come up at the next visit");
    // A look for a newer worker, as each visit makes, counted too.
    QVERIFY(m_driver->waitUntil(
        QStringLiteral("navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => true)"), loadLimit));
    qint64 next = 0;
    for (const QJsonValue &each : served())
        next += each.toObject().value("bytes").toInteger();
    qInfo("first visit %lld bytes, the next %lld bytes", bytes, next);
    QVERIFY2(next < 50000, qPrintable(QStringLiteral("the next visit took %1 bytes").arg(next)));
    QJsonValue outside;
    QCOMPARE(m_driver->run({{"outside", true}}, &outside), QString());
    QCOMPARE(outside.toArray(), QJsonArray());
}

void TestWeb::worksOffline_data()
{
    QTest::addColumn<QString>("later");
    QTest::newRow("in the browser's language") << "";
    // Opened once the site is kept: its bundle is kept on the page's word.
    QTest::newRow("in a language asked for later") << "de";
}

// Once opened, the page comes back and works with the server gone, from the
// service worker alone: the new tab has the HTTP cache off.
void TestWeb::worksOffline()
{
    QFETCH(QString, later);
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(m_driver->waitUntil(QStringLiteral("navigator.serviceWorker.controller !== null"), loadLimit),
             "no service worker took the page");
    QString address = QStringLiteral("index.html");
    if (!later.isEmpty()) {
        address += QStringLiteral("?lang=") + later;
        QCOMPARE(m_driver->run({{"tab", address}}), QString());
        VERIFY_UP(*m_driver, "the program did not come up in the language asked for");
        // Its bundle and its still.
        const QString kept
            = QStringLiteral("caches.keys().then(names => Promise.all(names.filter(name => name.includes(' version '))"
                             ".map(name => caches.open(name).then(kept => Promise.all(['rcc', 'png'].map(type => "
                             "kept.match(`languages/%1.${type}`))))))).then(found => found.some(files => "
                             "files.every(Boolean)))")
                  .arg(later);
        QVERIFY2(m_driver->waitUntil(kept, loadLimit), "the language asked for was not kept");
        Assets::setLanguage(later);
    }

    QCOMPARE(m_driver->run({{"server", "stop"}}), QString());
    // The other tests find the site as it was, whatever happens here.
    const auto served = qScopeGuard([this] { m_driver->run({{"server", m_site}}); });
    QCOMPARE(m_driver->run({{"tab", address}}), QString());
    failure = waitForPanel(Rendering::render(105), QStringLiteral("offline"), loadLimit);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(m_driver->run({{"key", "ArrowDown"}}), QString());
    failure = waitForPanel(Rendering::render(106), QStringLiteral("offline-key"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(m_driver->run(pointer("click", commentaryButton)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 1; }, waitLimit),
             "offline, the click started no Web Audio source");
}

// A file that something on the way (a school's proxy) changes leaves the site
// not kept for use offline, and the page says on its console which file and
// why, while the program runs as ever.
void TestWeb::unkeptSiteSaysWhy()
{
    m_driver->run({{"console", true}});
    // One the page itself never asks for: only the worker meets it.
    const QString file = QStringLiteral("icon-512.png");
    QCOMPARE(m_driver->run({{"alter", file}}), QString());
    const auto asSent = qScopeGuard([this] { m_driver->run({{"alter", ""}}); });
    const QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QStringList said;
    const auto warned = [&] {
        QJsonValue value;
        m_driver->run({{"console", true}}, &value);
        for (const QJsonValue &line : value.toArray())
            said << line.toString();
        return std::any_of(said.cbegin(), said.cend(), [&](const QString &line) {
            return line.startsWith(QLatin1String("warning: ")) && line.contains(file)
                && line.contains(QLatin1String("SHA-256")) && line.contains(QLatin1String("not kept"));
        });
    };
    QVERIFY2(QTest::qWaitFor(warned, loadLimit), qPrintable(QStringLiteral("the console said: ") + said.join(u'\n')));
    QCOMPARE(m_driver->evaluate(QStringLiteral("navigator.serviceWorker.controller === null")).toBool(), true);
}

// A changed site, served where the kept one came from, replaces it at the
// next visit but one: the next visit runs the kept version and keeps the new
// one whole beside it; the visit after runs the new one, every file of it,
// even though the new one's worker keeps it by a clock a day behind the old
// one's, as a school computer's may be.
void TestWeb::updatesAtTheNextVisit()
{
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(m_driver->waitUntil(QStringLiteral("navigator.serviceWorker.controller !== null"), loadLimit),
             "no service worker took the page");

    // The same site with a mark in the page, the loader, the program's script
    // and its module (a custom section, which the module's code ignores).
    QTemporaryDir changed;
    const QString site = changed.filePath(QStringLiteral("site"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), m_site, site}), 0);
    const auto append = [&](const QString &file, const QByteArray &bytes) {
        QFile opened(site + u'/' + file);
        return opened.open(QIODevice::Append) && opened.write(bytes) == bytes.size();
    };
    const QByteArray mark = "changed";
    const QByteArray name = "teplomery-test";
    QVERIFY(append(QStringLiteral("teplomery.wasm"),
                   QByteArray(1, 0) + char(1 + name.size() + mark.size()) + char(name.size()) + name + mark));
    for (const char *script : {"qtloader.js", "page.js", "teplomery.js"})
        QVERIFY(append(QLatin1String(script),
                       QByteArray("\n;(self.teplomeryMarks = self.teplomeryMarks || []).push(\"") + script + "\");\n"));
    QVERIFY(markAndStamp(site));

    // The page has looked for a newer version of the kept site, and found none.
    QVERIFY(m_driver->waitUntil(
        QStringLiteral("navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => true)"), loadLimit));
    QCOMPARE(m_driver->run({{"workerClock", -24 * 3600 * 1000}}), QString());
    QCOMPARE(m_driver->run({{"server", site}}), QString());
    const auto served = qScopeGuard([this] {
        m_driver->run({{"workerClock", 0}});
        m_driver->run({{"server", m_site}});
    });
    // The first visit after the change still runs the kept version whole,
    // while the browser fetches the new one beside it.
    QCOMPARE(m_driver->run({{"reload", true}}), QString());
    failure = waitForPanel(Rendering::render(105), QStringLiteral("update-first"), loadLimit);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(m_driver->evaluate(isMarked).toBool(), false);
    // Versions kept whole: the worker marks each when it has filled it.
    const QString versionsKept
        = QStringLiteral("caches.keys().then(names => Promise.all(names.filter(name => name.includes(' version '))"
                         ".map(name => caches.open(name).then(kept => kept.match('teplomery-filled')))))"
                         ".then(marks => marks.filter(Boolean).length)");
    QVERIFY2(QTest::qWaitFor([&] { return m_driver->evaluate(versionsKept).toInt() == 2; }, loadLimit),
             "the changed site was not kept beside the old one");
    // Its worker takes over once it has kept it; the next visit is its.
    QVERIFY2(m_driver->waitUntil(QStringLiteral("navigator.serviceWorker.getRegistration().then(r => !r.installing "
                                                "&& !r.waiting && r.active.state === 'activated')"),
                                 loadLimit),
             "the changed site's worker did not take over");

    QCOMPARE(m_driver->run({{"reload", true}}), QString());
    QVERIFY2(m_driver->waitUntil(isMarked, loadLimit), "the second visit did not bring the changed page");
    failure = waitForPanel(Rendering::render(105), QStringLiteral("update-second"), loadLimit);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(m_driver->evaluate(QStringLiteral("self.teplomeryMarks")).toArray(),
             QJsonArray({"qtloader.js", "page.js", "teplomery.js"}));
    QCOMPARE(m_driver->evaluate(QStringLiteral("__wasmMarks")).toArray(), QJsonArray({"changed"}));
    // The version before stays kept, for pages still open.
    QCOMPARE(m_driver->evaluate(versionsKept).toInt(), 2);
    QCOMPARE(m_driver->run({{"key", "ArrowDown"}}), QString());
    failure = waitForPanel(Rendering::render(106), QStringLiteral("update-key"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Two copies of the site on one host, a school's staging and live folders,
// each keep their own versions: a visit to one never runs the other's files,
// and each still opens from its own kept files with the server gone.
void TestWeb::twoCopiesOnOneHost()
{
    QTemporaryDir host;
    const QString staging = host.filePath(QStringLiteral("staging"));
    const QString live = host.filePath(QStringLiteral("live"));
    for (const QString &copy : {staging, live})
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), m_site, copy}), 0);
    QVERIFY(markAndStamp(live));
    QCOMPARE(m_driver->run({{"server", host.path()}}), QString());
    const auto served = qScopeGuard([this] { m_driver->run({{"server", m_site}}); });
    const QString controlled = QStringLiteral("navigator.serviceWorker.controller !== null");

    QCOMPARE(m_driver->run({{"open", "staging/index.html"}, {"width", 1024}, {"height", 768}}), QString());
    QVERIFY2(m_driver->waitUntil(controlled, loadLimit), "no service worker took the staging page");
    QCOMPARE(m_driver->run({{"tab", "live/index.html"}}), QString());
    QVERIFY2(m_driver->waitUntil(controlled, loadLimit), "no service worker took the live page");
    QVERIFY(m_driver->evaluate(isMarked).toBool());

    const struct {
        const char *page;
        bool marked;
    } visits[] = {{"staging/index.html", false}, {"live/index.html", true}};
    QCOMPARE(m_driver->run({{"server", "stop"}}), QString());
    for (const auto &visit : visits) {
        QCOMPARE(m_driver->run({{"tab", visit.page}}), QString());
        const QString failure = waitForPanel(Rendering::render(105), QStringLiteral("copies"), loadLimit);
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(visit.page), failure)));
        QCOMPARE(m_driver->evaluate(isMarked).toBool(), visit.marked);
    }
}

// Chromium would install the page as an application (ChromeOS too), black,
// standalone, under the program's name.
void TestWeb::installsAsAnApplication()
{
    if (m_engine != Engine::Chromium)
        QSKIP("The installability check is Chromium's, through its DevTools.");
    QJsonValue errors;
    QCOMPARE(m_driver->run({{"installability", true}}, &errors), QString());
    QCOMPARE(errors.toArray(), QJsonArray());
    QFile file(m_site + QStringLiteral("/manifest.webmanifest"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(manifest[u"name"].toString(), QStringLiteral("Teploměry"));
    QCOMPARE(manifest[u"display"].toString(), QStringLiteral("standalone"));
    QCOMPARE(manifest[u"background_color"].toString(), QStringLiteral("#000000"));
    QCOMPARE(manifest[u"theme_color"].toString(), QStringLiteral("#000000"));
    for (const QJsonValue &icon : manifest[u"icons"].toArray()) {
        const QImage image(m_site + u'/' + icon[u"src"].toString());
        const int size = icon[u"sizes"].toString().section(u'x', 0, 0).toInt();
        QCOMPARE(image.size(), QSize(size, size));
    }
}

// The page and the program say nothing on the console, no error, no warning
// and no unhandled rejection, from the start through use to the close box;
// nor does the security policy that the README gives schools refuse anything.
void TestWeb::cleanConsole()
{
    m_driver->run({{"console", true}});
    QString failure = open();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    for (const char *key : {"ArrowDown", "End", "Tab", "Tab"})
        QCOMPARE(m_driver->run({{"key", QLatin1String(key)}}), QString());
    QCOMPARE(m_driver->run(pointer("click", commentaryButton)), QString());
    QVERIFY2(QTest::qWaitFor([&] { return playing() == 1; }, waitLimit), "the click started no Web Audio source");
    QCOMPARE(m_driver->run(pointer("click", stopButton)), QString());
    QCOMPARE(m_driver->run(pointer("click", closeBox)), QString());
    QVERIFY2(m_driver->waitUntil(QStringLiteral("!document.getElementById('ended').hidden")),
             "the close box did not end the program");
    QJsonValue said;
    QCOMPARE(m_driver->run({{"console", true}}, &said), QString());
    QVERIFY2(said.toArray().isEmpty(), qPrintable(QJsonDocument(said.toArray()).toJson()));
    // All of it under the README's security headers, which refused nothing.
    QVERIFY(!m_driver
                 ->evaluate(QStringLiteral("fetch(location.href).then(r => r.headers.get('Content-Security-Policy'))"))
                 .toString()
                 .isEmpty());
    const QJsonArray refused = m_driver->evaluate(QStringLiteral("__violations")).toArray();
    QVERIFY2(refused.isEmpty(), qPrintable(QJsonDocument(refused).toJson()));
}

void TestWeb::closeBoxLeavesStartAgain_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Czech, Enter on the line") << QStringLiteral("cs-CZ") << QStringLiteral("Spustit znovu") << true;
    QTest::newRow("English, a click on the line") << QStringLiteral("en-US") << QStringLiteral("Start again") << false;
}

void TestWeb::closeBoxLeavesStartAgain()
{
    QFETCH(QString, locale);
    QFETCH(QString, line);
    // The panel rendered here has the page's language's pictures with words.
    renderAs(locale, locale.section(u'-', 0, 0));
    QString failure = open(locale);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QCOMPARE(m_driver->run(pointer("click", closeBox)), QString());
    QJsonObject state;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     state = m_driver->evaluate(QLatin1String(endedState)).toObject();
                     return state.value("ended").toBool();
                 },
                 waitLimit),
             "the close box left no start-again line");
    QCOMPARE(state.value("text").toString(), line);
    QVERIFY2(!state.value("canvas").toBool(), "the panel's canvas stayed on the page");
    QVERIFY2(
        m_driver->evaluate(QStringLiteral("document.activeElement === document.querySelector('#ended a')")).toBool(),
        "the keyboard focus is not on the start-again line");

    QFETCH(bool, byKey);
    const QPoint link(qRound(state.value("x").toDouble()), qRound(state.value("y").toDouble()));
    QCOMPARE(m_driver->run(byKey ? QJsonObject {{"key", "Enter"}} : pointer("click", link)), QString());
    failure = waitForPanel(Rendering::render(105), QStringLiteral("again-") + locale, loadLimit);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TestWeb)
#include "tst_web.moc"
