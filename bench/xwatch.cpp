// Watches a program's window on an X display: when it first maps, when its
// painting settles, how often it paints, and what it costs in CPU while it
// idles or is clicked. It sleeps in select() on the X connection; paints are
// the DAMAGE extension's reports, clicks are XTest's.
//
//   xwatch start [QUIET_MS] -- COMMAND [ARG...]
//   xwatch idle PID WINDOW MS
//   xwatch click PID WINDOW X Y COUNT GAP_MS QUIET_MS
//
// Each prints one line of key=value pairs (click also each burst's CPU and
// context switches, comma-separated); start prints it once the window
// has settled and then stays until COMMAND ends, so that COMMAND is its child.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Paints closer together than this count as one burst.
constexpr double BurstGapMs = 100;
// Longest wait for a window to map or to settle.
constexpr double GiveUpMs = 30000;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "xwatch: %s\n", what);
    std::exit(1);
}

// A window may vanish between its event and our request about it.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

struct Usage {
    double cpuMs = 0;                     // every thread's, exited ones included
    long ticks = 0;                       // utime + stime, in clock ticks
    long contextSwitches = 0;             // voluntary + nonvoluntary, summed over the live threads
    std::map<long, long> threadSwitches;  // by thread id
};

// Context switches from one sample to the next. A thread that ended in
// between took its count along; its exit is at least one switch.
long switchesBetween(const Usage& before, const Usage& after)
{
    long switches = 0;
    for (const auto& [thread, count] : after.threadSwitches) {
        const auto earlier = before.threadSwitches.find(thread);
        switches += count - (earlier == before.threadSwitches.end() ? 0 : earlier->second);
    }
    for (const auto& [thread, count] : before.threadSwitches)
        if (!after.threadSwitches.contains(thread))
            ++switches;
    return switches;
}

int threadsEnded(const Usage& before, const Usage& after)
{
    int ended = 0;
    for (const auto& [thread, count] : before.threadSwitches)
        ended += after.threadSwitches.contains(thread) ? 0 : 1;
    return ended;
}

std::string readFile(const std::string& path)
{
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

long statusField(const std::string& status, const char* key)
{
    const std::size_t at = status.find(key);
    return at == std::string::npos ? 0 : std::strtol(status.c_str() + at + std::strlen(key), nullptr, 10);
}

Usage usageOf(pid_t pid)
{
    Usage usage;
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &t) == 0)
        usage.cpuMs = static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;

    const std::string base = "/proc/" + std::to_string(pid);
    const std::string stat = readFile(base + "/stat");
    // Fields after the command name, which may hold spaces: state is the 3rd,
    // utime the 14th and stime the 15th.
    const std::size_t close = stat.rfind(')');
    if (close != std::string::npos) {
        const char* p = stat.c_str() + close + 2;
        for (int field = 3; field < 14 && *p; ++field)
            p = std::strchr(p, ' ') ? std::strchr(p, ' ') + 1 : "";
        char* end;
        const long utime = std::strtol(p, &end, 10);
        const long stime = std::strtol(end, nullptr, 10);
        usage.ticks = utime + stime;
    }

    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (dirent* task = readdir(tasks)) {
            if (task->d_name[0] == '.')
                continue;
            const std::string status = readFile(base + "/task/" + task->d_name + "/status");
            const long switches = statusField(status, "\nvoluntary_ctxt_switches:")
                                  + statusField(status, "\nnonvoluntary_ctxt_switches:");
            usage.contextSwitches += switches;
            usage.threadSwitches[std::strtol(task->d_name, nullptr, 10)] = switches;
        }
        closedir(tasks);
    }
    return usage;
}

class Watch {
public:
    Watch()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            fail("cannot open the display");
        // The watched program must not inherit the connection.
        fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC);
        XSetErrorHandler(ignoreXError);
        int errorBase;
        if (!XDamageQueryExtension(display_, &damageEvent_, &errorBase))
            fail("the display has no DAMAGE extension");
    }

    Display* display() const { return display_; }

    void watchPaints(Window window)
    {
        XDamageCreate(display_, window, XDamageReportNonEmpty);
        XFlush(display_);
    }

    // A new damage object reports the whole window at once; that is no paint.
    void forgetReportsSoFar()
    {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
        }
        resetCounts();
    }

    void resetCounts()
    {
        paints_ = 0;
        bursts_ = 0;
        lastPaintMs_ = 0;
    }

    // Handles what has arrived, or else waits for events until the deadline.
    void pumpOnce(double deadlineMs)
    {
        if (XPending(display_) == 0) {
            const double left = deadlineMs - nowMs();
            if (left <= 0)
                return;
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(ConnectionNumber(display_), &readable);
            timeval timeout{static_cast<time_t>(left / 1e3), static_cast<suseconds_t>(std::fmod(left, 1e3) * 1e3)};
            if (select(ConnectionNumber(display_) + 1, &readable, nullptr, nullptr, &timeout) < 0 && errno != EINTR)
                fail("select failed");
        }
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
        }
    }

    void pumpUntil(double deadlineMs)
    {
        while (nowMs() < deadlineMs)
            pumpOnce(deadlineMs);
    }

    // Waits until the window has gone quietMs without a paint; false when it
    // never did before the deadline.
    bool waitQuiet(double quietMs, double sinceMs, double deadlineMs)
    {
        for (;;) {
            const double quietAt = (lastPaintMs_ > sinceMs ? lastPaintMs_ : sinceMs) + quietMs;
            if (nowMs() >= quietAt)
                return true;
            if (nowMs() >= deadlineMs)
                return false;
            pumpOnce(quietAt < deadlineMs ? quietAt : deadlineMs);
        }
    }

    // Set when a MapNotify of a top-level of this process arrives.
    void awaitMapOf(pid_t pid) { awaitedPid_ = pid; }
    Window mapped() const { return mapped_; }
    double mappedMs() const { return mappedMs_; }

    int paints() const { return paints_; }
    int bursts() const { return bursts_; }
    double lastPaintMs() const { return lastPaintMs_; }

private:
    void handle(const XEvent& event)
    {
        if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const double t = nowMs();
            if (lastPaintMs_ == 0 || t - lastPaintMs_ > BurstGapMs)
                ++bursts_;
            ++paints_;
            lastPaintMs_ = t;
            // Rearms the report for the next paint.
            XDamageSubtract(display_, damage.damage, None, None);
            return;
        }
        if (event.type == MapNotify && awaitedPid_ != 0 && mapped_ == 0 && !event.xmap.override_redirect
            && ownedByAwaited(event.xmap.window)) {
            mappedMs_ = nowMs();
            mapped_ = event.xmap.window;
            watchPaints(mapped_);
        }
    }

    bool ownedByAwaited(Window window)
    {
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        bool owned = true;  // a window that names no process is taken as ours
        if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data)
                == Success
            && data) {
            if (format == 32 && count == 1)
                owned = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == awaitedPid_;
            XFree(data);
        }
        return owned;
    }

    Display* display_ = nullptr;
    int damageEvent_ = 0;
    pid_t awaitedPid_ = 0;
    Window mapped_ = 0;
    double mappedMs_ = 0;
    int paints_ = 0;
    int bursts_ = 0;
    double lastPaintMs_ = 0;
};

void printUsageChange(const Usage& before, const Usage& after)
{
    std::printf(" cpu_ms=%.3f ticks=%ld ctxsw=%ld threads_ended=%d", after.cpuMs - before.cpuMs,
                after.ticks - before.ticks, switchesBetween(before, after), threadsEnded(before, after));
}

int start(double quietMs, char** command)
{
    Watch watch;
    Display* display = watch.display();
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double execMs = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // our standard output is for results only
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    watch.awaitMapOf(pid);

    const double giveUp = execMs + GiveUpMs;
    while (watch.mapped() == 0 && nowMs() < giveUp)
        watch.pumpOnce(giveUp);
    if (watch.mapped() == 0)
        fail("the window never mapped");
    if (!watch.waitQuiet(quietMs, watch.mappedMs(), watch.mappedMs() + GiveUpMs))
        fail("the window never settled");
    const Usage usage = usageOf(pid);

    XWindowAttributes attributes{};
    XGetWindowAttributes(display, watch.mapped(), &attributes);
    const double settled = watch.lastPaintMs() > 0 ? watch.lastPaintMs() : watch.mappedMs();
    std::printf("pid=%d window=0x%lx width=%d height=%d map_ms=%.1f settled_ms=%.1f paints=%d cpu_ms=%.3f "
                "ticks=%ld ctxsw=%ld\n",
                static_cast<int>(pid), watch.mapped(), attributes.width, attributes.height, watch.mappedMs() - execMs,
                settled - execMs, watch.paints(), usage.cpuMs, usage.ticks, usage.contextSwitches);
    std::fflush(stdout);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::printf("exit=%d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}

int idle(pid_t pid, Window window, double ms)
{
    Watch watch;
    watch.watchPaints(window);
    watch.forgetReportsSoFar();
    const Usage before = usageOf(pid);
    watch.pumpUntil(nowMs() + ms);
    const Usage after = usageOf(pid);
    std::printf("ms=%.0f", ms);
    printUsageChange(before, after);
    std::printf(" paints=%d bursts=%d\n", watch.paints(), watch.bursts());
    return 0;
}

int click(pid_t pid, Window window, int x, int y, int count, double gapMs, double quietMs)
{
    Watch watch;
    Display* display = watch.display();
    watch.watchPaints(window);
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        fail("the display has no XTEST extension");

    // The pointer's arrival repaints the button under it; that is no click.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XFlush(display);
    watch.waitQuiet(quietMs, nowMs(), nowMs() + GiveUpMs);
    watch.resetCounts();

    const Usage before = usageOf(pid);
    const double firstClick = nowMs();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            watch.pumpUntil(firstClick + i * gapMs);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
    }
    const double lastClick = nowMs();
    // A sample between bursts, once each has gone BurstGapMs without a paint,
    // splits the cost among them: a timer's ticks each paint one burst.
    std::vector<Usage> afterBurst;
    bool settled = false;
    for (;;) {
        const double quietAt = (watch.lastPaintMs() > lastClick ? watch.lastPaintMs() : lastClick) + quietMs;
        const double burstEndAt = watch.lastPaintMs() + BurstGapMs;
        const bool burstOpen = watch.bursts() > static_cast<int>(afterBurst.size());
        if (burstOpen && nowMs() >= burstEndAt) {
            afterBurst.push_back(usageOf(pid));
            continue;
        }
        if (nowMs() >= quietAt) {
            settled = true;
            break;
        }
        if (nowMs() >= lastClick + GiveUpMs)
            break;
        const double wakeAt = burstOpen && burstEndAt < quietAt ? burstEndAt : quietAt;
        watch.pumpOnce(wakeAt < lastClick + GiveUpMs ? wakeAt : lastClick + GiveUpMs);
    }
    const Usage after = usageOf(pid);

    std::printf("clicks=%d", count);
    printUsageChange(before, after);
    std::printf(" per_click_ms=%.3f paints=%d bursts=%d busy_ms=%.1f settled=%d",
                count > 0 ? (after.cpuMs - before.cpuMs) / count : 0.0, watch.paints(), watch.bursts(),
                watch.paints() > 0 ? watch.lastPaintMs() - firstClick : 0.0, settled ? 1 : 0);
    std::string cpu, switches;
    const Usage* previous = &before;
    for (const Usage& u : afterBurst) {
        const char* comma = cpu.empty() ? "" : ",";
        char text[64];
        std::snprintf(text, sizeof text, "%s%.3f", comma, u.cpuMs - previous->cpuMs);
        cpu += text;
        std::snprintf(text, sizeof text, "%s%ld", comma, switchesBetween(*previous, u));
        switches += text;
        previous = &u;
    }
    std::printf(" burst_cpu_ms=%s burst_ctxsw=%s\n", cpu.empty() ? "-" : cpu.c_str(),
                switches.empty() ? "-" : switches.c_str());
    return 0;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: xwatch start [QUIET_MS] -- COMMAND [ARG...]\n"
                         "       xwatch idle PID WINDOW MS\n"
                         "       xwatch click PID WINDOW X Y COUNT GAP_MS QUIET_MS\n");
    std::exit(2);
}

long number(const char* text)
{
    char* end;
    const long value = std::strtol(text, &end, 0);
    if (*text == '\0' || *end != '\0')
        usage();
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        usage();
    const std::string mode = argv[1];
    if (mode == "start") {
        int at = 2;
        double quietMs = 300;
        if (at < argc && std::strcmp(argv[at], "--") != 0)
            quietMs = static_cast<double>(number(argv[at++]));
        if (at >= argc || std::strcmp(argv[at], "--") != 0 || at + 1 >= argc)
            usage();
        return start(quietMs, argv + at + 1);
    }
    if (mode == "idle" && argc == 5)
        return idle(static_cast<pid_t>(number(argv[2])), static_cast<Window>(number(argv[3])),
                    static_cast<double>(number(argv[4])));
    if (mode == "click" && argc == 9)
        return click(static_cast<pid_t>(number(argv[2])), static_cast<Window>(number(argv[3])),
                     static_cast<int>(number(argv[4])), static_cast<int>(number(argv[5])),
                     static_cast<int>(number(argv[6])), static_cast<double>(number(argv[7])),
                     static_cast<double>(number(argv[8])));
    usage();
}
