// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One benchmark session of a program on the current X display, watched from
// outside as a person would see it: the screen's pixels, the process's CPU
// time and memory. Prints one line of name=value figures; run.sh runs it for
// the program and the floor in turn.
//
//   bench_session [--startup-only] [PROGRAM]
//   bench_session --callgrind-steps FILE [PROGRAM]
//
// The second form runs the program under callgrind with its instrumentation
// off, switches it on only for single slider steps, each waited for on the
// screen, dumps the counts to FILE.1 and prints the instructions per step.
//
// The display must have a black root (Xvfb -br) and a window manager, and the
// program must put a 680 x 600 panel in the screen's centre, with a Celsius
// column at panel x 296..307 whose top is at 2 * position + 100.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

Display *display = nullptr;
Window root = 0;
int panelX = 0;
int panelY = 0;
pid_t child = 0;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void sleepMs(double ms)
{
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

[[noreturn]] void fail(const char *what)
{
    std::printf("error=%s\n", what);
    std::fflush(stdout);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

// A session stopped from outside takes the program with it.
void onSignal(int)
{
    if (child > 0)
        kill(child, SIGKILL);
    _exit(1);
}

// Polls until the condition holds; false once the time is up.
bool waitUntil(const std::function<bool()> &condition, double timeoutMs, double everyMs = 1)
{
    const auto start = Clock::now();
    while (!condition()) {
        if (msSince(start) > timeoutMs)
            return false;
        sleepMs(everyMs);
    }
    return true;
}

unsigned long pixelAt(int x, int y)
{
    XImage *image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        fail("XGetImage");
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

bool centreLit()
{
    return pixelAt(panelX + 340, panelY + 300) != 0;
}

// The slider position that the Celsius column shows, -1 when none. A scale
// line may cover the column's top row; the next row down then gives the same
// position by integer division.
int shownPosition()
{
    constexpr int rows = 381;
    XImage *image = XGetImage(display, root, panelX + 301, panelY + 100, 1, rows, AllPlanes, ZPixmap);
    if (!image)
        fail("XGetImage");
    int position = -1;
    for (int row = 0; row < rows; ++row) {
        const unsigned long pixel = XGetPixel(image, 0, row);
        const int red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
        if (red >= 145 && red <= 160 && green < 8 && blue < 8) {
            position = row / 2;
            break;
        }
    }
    XDestroyImage(image);
    return position;
}

// Nanoseconds on the CPU, all threads together, those already ended included.
long long cpuNs(pid_t pid)
{
    clockid_t clock;
    timespec time {};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0)
        fail("no CPU clock of the program");
    return time.tv_sec * 1000000000LL + time.tv_nsec;
}

long statusKiB(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    fail("no memory figure");
}

// A tool's output would mix with the figures, so it goes nowhere.
pid_t spawn(const std::vector<std::string> &arguments, bool quiet = false)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        fail("cannot start a process");
    return pid;
}

void runTool(const std::vector<std::string> &arguments)
{
    int status = 0;
    if (waitpid(spawn(arguments, true), &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail((arguments[0] + "-failed").c_str());
}

// A key press and release as the keyboard makes them, straight from here.
void pressKey(KeySym key)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

// Waits until the program has used no more than 1 % of a core for 300 ms.
bool waitIdle(double timeoutMs)
{
    const auto start = Clock::now();
    long long before = cpuNs(child);
    while (msSince(start) < timeoutMs) {
        sleepMs(300);
        const long long now = cpuNs(child);
        if (now - before < 3000000)
            return true;
        before = now;
    }
    return false;
}

// The instruction count of a callgrind dump, -1 until it is written out.
double dumpedInstructions(const std::string &file)
{
    std::ifstream dump(file);
    std::string line;
    while (std::getline(dump, line)) {
        if (line.rfind("summary: ", 0) == 0)
            return std::atof(line.c_str() + 9);
    }
    return -1;
}

Window windowOf(pid_t pid)
{
    const Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, root, clients, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && data) {
        const Window *windows = reinterpret_cast<Window *>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            unsigned char *value = nullptr;
            unsigned long n;
            if (XGetWindowProperty(display, windows[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                                   &value)
                    == Success
                && value) {
                if (n == 1 && *reinterpret_cast<unsigned long *>(value) == static_cast<unsigned long>(pid))
                    found = windows[i];
                XFree(value);
            }
        }
        XFree(data);
    }
    return found;
}

void sendDelete(Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

std::string at(int x, int y)
{
    return std::to_string(panelX + x) + " " + std::to_string(panelY + y);
}

void append(std::vector<std::string> &arguments, const std::string &words)
{
    size_t start = 0;
    while (start < words.size()) {
        const size_t end = std::min(words.find(' ', start), words.size());
        arguments.push_back(words.substr(start, end - start));
        start = end + 1;
    }
}

// Sends the keys as fast as xdotool can and waits until the column shows the
// position they lead to. The time, or a negative one when it never does.
double keysUntilShown(const std::vector<std::string> &keys, int expected)
{
    std::vector<std::string> arguments {"xdotool", "key", "--delay", "0"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    const auto start = Clock::now();
    const pid_t sender = spawn(arguments);
    bool sent = false;
    int last = -2;
    auto lastChange = Clock::now();
    while (msSince(start) < 30000) {
        if (!sent)
            sent = waitpid(sender, nullptr, WNOHANG) == sender;
        const int position = shownPosition();
        if (sent && position == expected)
            return msSince(start);
        if (position != last) {
            last = position;
            lastChange = Clock::now();
        } else if (sent && msSince(lastChange) > 2000) {
            break; // settled elsewhere: a step was lost
        }
        sleepMs(1);
    }
    if (!sent) {
        kill(sender, SIGKILL);
        waitpid(sender, nullptr, 0);
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    bool startupOnly = false;
    std::string callgrindFile;
    const char *program = TEPLOMERY_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--startup-only") == 0)
            startupOnly = true;
        else if (std::strcmp(argv[i], "--callgrind-steps") == 0 && i + 1 < argc)
            callgrindFile = argv[++i];
        else
            program = argv[i];
    }
    const bool underCallgrind = !callgrindFile.empty();

    signal(SIGTERM, onSignal);
    signal(SIGINT, onSignal);
    display = XOpenDisplay(nullptr);
    if (!display)
        fail("no X display");
    root = DefaultRootWindow(display);
    panelX = (DisplayWidth(display, DefaultScreen(display)) - 680) / 2;
    panelY = (DisplayHeight(display, DefaultScreen(display)) - 600) / 2;
    // The previous session's window may still be going away.
    if (!waitUntil([] { return !centreLit(); }, 5000, 10))
        fail("screen centre not black before start");

    std::string figures;
    const auto add = [&figures](const char *name, double value) {
        char text[64];
        std::snprintf(text, sizeof text, " %s=%.3f", name, value);
        figures += text;
    };

    // Start-up: from exec to the first lit pixel in the screen's centre.
    const auto started = Clock::now();
    if (underCallgrind) {
        child = spawn({"valgrind", "--tool=callgrind", "--instr-atstart=no", "--callgrind-out-file=" + callgrindFile,
                       program});
    } else {
        const char *childArgv[] = {program, nullptr};
        if (posix_spawn(&child, program, nullptr, nullptr, const_cast<char **>(childArgv), environ) != 0)
            fail("cannot start the program");
    }
    if (!waitUntil(centreLit, underCallgrind ? 120000 : 20000))
        fail("no frame on screen");
    const double startupMs = msSince(started);
    const double startupCpuMs = cpuNs(child) / 1e6;
    // A key sent the moment the first frame is seen, as a pupil who has been
    // waiting presses it, until the column shows the step.
    const auto keySent = Clock::now();
    pressKey(XK_Down);
    const bool keyShown = waitUntil([] { return shownPosition() == 106; }, underCallgrind ? 60000 : 5000, 0.2);
    const double keyMs = keyShown ? msSince(keySent) : -1;
    Window window = 0;
    if (!waitUntil([&] { return (window = windowOf(child)) != 0; }, 5000))
        fail("no window with the program's _NET_WM_PID");
    // Let what follows the first frame (the sound output opening) finish.
    sleepMs(1000);
    const double settledCpuMs = cpuNs(child) / 1e6;
    const long hwmStartKiB = statusKiB(child, "VmHWM:");

    if (underCallgrind) {
        // Single steps from the top, each shown before the next is sent, so
        // that every one is painted, as under a slow drag.
        pressKey(XK_Home);
        if (!waitUntil([] { return shownPosition() == 0; }, 60000) || !waitIdle(60000))
            fail("the slider does not follow the keys (no focus?)");
        const std::string pid = std::to_string(child);
        runTool({"callgrind_control", "-i", "on", pid});
        constexpr int steps = 40;
        for (int step = 1; step <= steps; ++step) {
            pressKey(XK_Down);
            if (!waitUntil([step] { return shownPosition() == step; }, 60000, 0.5))
                fail("a step was not shown");
        }
        if (!waitIdle(60000))
            fail("the program does not come to rest");
        runTool({"callgrind_control", "-d", pid});
        double instructions = -1;
        waitUntil([&] { return (instructions = dumpedInstructions(callgrindFile + ".1")) >= 0; }, 60000, 10);
        add("step_ir", instructions / steps);
    } else if (!startupOnly) {
        // Slider steps: from the top, (90 down, 90 up) five times, then 100
        // down. Every key moves the slider, and positions 91..100 show only in
        // the last run, so position 100 on screen means the last key is shown.
        runTool({"xdotool", "key", "Home"});
        if (!waitUntil([] { return shownPosition() == 0; }, 5000))
            fail("the slider does not follow the keys (no focus?)");
        sleepMs(200);
        std::vector<std::string> keys;
        for (int run = 0; run < 5; ++run) {
            keys.insert(keys.end(), 90, "Down");
            keys.insert(keys.end(), 90, "Up");
        }
        keys.insert(keys.end(), 100, "Down");
        const long long cpuBefore = cpuNs(child);
        const double stepsMs = keysUntilShown(keys, 100);
        sleepMs(300);
        const bool stepsOk = stepsMs >= 0 && shownPosition() == 100;
        const double stepCpuUs = (cpuNs(child) - cpuBefore) / 1e3 / keys.size();
        add("step_wall_us", stepsOk ? stepsMs * 1e3 / keys.size() : -1);
        add("step_cpu_us", stepCpuUs);
        add("steps_ok", stepsOk);
        if (!stepsOk)
            add("shown_position", shownPosition());

        // Idle with the pointer resting on the commentary button.
        const std::string onButton = at(607, 533);
        std::vector<std::string> rest {"xdotool", "mousemove"};
        append(rest, onButton);
        runTool(rest);
        sleepMs(1000);
        const long long idleBefore = cpuNs(child);
        sleepMs(10000);
        add("idle_cpu_ms", (cpuNs(child) - idleBefore) / 1e6);

        // Hover swaps and commentary clicks: a warm-up batch, then ten. Each
        // batch ends with Home or End, and once the column shows it every
        // event before it has been handled.
        const std::string offButton = at(530, 533);
        const std::string clickSpots[2] = {at(575, 533), at(640, 533)};
        int batchesDone = 0;
        const auto batch = [&] {
            std::vector<std::string> arguments {"xdotool"};
            for (int i = 0; i < 500; ++i)
                append(arguments, "mousemove " + offButton + " mousemove " + onButton);
            // Two spots apart, so that no two clicks make a double click.
            for (int i = 0; i < 20; ++i)
                append(arguments, "mousemove " + clickSpots[i % 2] + " click --delay 0 1");
            const bool toEnd = batchesDone++ % 2 == 0;
            append(arguments, toEnd ? "key End" : "key Home");
            runTool(arguments);
            if (!waitUntil([toEnd] { return shownPosition() == (toEnd ? 150 : 0); }, 20000))
                fail("the events of a batch were not all handled");
        };
        batch();
        sleepMs(500);
        const long rssBefore = statusKiB(child, "VmRSS:");
        for (int i = 0; i < 10; ++i)
            batch();
        sleepMs(500);
        add("rss_growth_kib", statusKiB(child, "VmRSS:") - rssBefore);
    }
    add("startup_cpu_ms", startupCpuMs);
    add("settled_cpu_ms", settledCpuMs);
    add("key_first_frame_ms", keyMs);
    add("hwm_start_kib", hwmStartKiB);
    add("hwm_kib", statusKiB(child, "VmHWM:"));

    // Close: from the request to the end of the process.
    const auto closing = Clock::now();
    sendDelete(window);
    int status = 0;
    if (!waitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, underCallgrind ? 60000 : 10000, 0.2))
        fail("the program did not end on WM_DELETE_WINDOW");
    const double closeMs = msSince(closing);
    child = 0;

    std::printf("startup_ms=%.3f close_ms=%.3f exit=%d%s\n", startupMs, closeMs,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), figures.c_str());
    XCloseDisplay(display);
    return 0;
}
