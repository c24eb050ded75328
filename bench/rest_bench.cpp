// The processor share of the whole game process (all its threads, from
// /proc) per second of wall time in each state of a player who is not
// busy, beside the floor: a bare SDL window that waits in SDL_WaitEvent.
// Each figure is a share of one core, measured over the same time in one
// run, on all cores and held to two (taskset -c 0,1, LP_NUM_THREADS=2).
// Usage: rest_bench <paced_game> <wait_floor> <data dir> [seconds]
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::steady_clock;

// A program started with a pipe for its reports and one for its questions.
struct Child {
    // Stays negative when a pipe or the fork fails, which the callers test before they use the
    // rest.
    pid_t pid = -1;
    FILE* reports = nullptr;
    FILE* questions = nullptr;
};

// Forks and runs the program in the given directory, with its standard input fed from one pipe and
// its descriptor 3 writing to the other. The program path has to be absolute, because the
// directory changes before it is run.
Child Start(const std::string& program, const std::string& directory, bool twoCores)
{
    int reports[2], questions[2];
    Child child;
    if (pipe(reports) != 0 || pipe(questions) != 0)
        return child;
    child.pid = fork();
    if (child.pid == 0) {
        dup2(questions[0], 0);
        dup2(reports[1], 3);
        int quiet = dup(1);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        close(quiet);
        if (chdir(directory.c_str()) != 0)
            _exit(127);
        // taskset replaces itself with the program, so the child's process id is the program's own
        // and ProcessSeconds reads the right entry. LP_NUM_THREADS holds Mesa's software renderer
        // to as many threads as there are cores.
        if (twoCores) {
            setenv("LP_NUM_THREADS", "2", 1);
            execlp("taskset", "taskset", "-c", "0,1", program.c_str(), static_cast<char*>(nullptr));
        } else {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    // With the parent's copy of the writing end closed, reading the reports meets the end of the
    // file once the child is gone, instead of waiting for ever.
    close(reports[1]);
    close(questions[0]);
    child.reports = fdopen(reports[0], "r");
    child.questions = fdopen(questions[1], "w");
    return child;
}

// User and system time of every thread of the process, in clock ticks.
double ProcessSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // The first field after the name is number 3, the state; 14 and 15 are the user and system
    // time, and only these two are added up.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::stod(field);
    }
    // Dividing by the ticks per second gives seconds: 250 ticks at 100 a second are 2.5.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Asks the game for its count and waits for the answer. Any line would do as a question, but it
// has to be flushed, as a stream on a pipe holds text back. Gives -1 when no number comes.
long FramesShown(Child& game)
{
    fputs("?\n", game.questions);
    fflush(game.questions);
    long count = -1;
    if (fscanf(game.reports, "%ld", &count) != 1)
        return -1;
    return count;
}

struct Share {
    double cores;
    double frames;
};

// Over the given seconds, doing `meanwhile` every few milliseconds.
Share Measure(Child& child, double seconds, bool counted, const std::function<void(int)>& meanwhile)
{
    // The count is asked before the first processor reading and again after the last one, so that
    // answering stays out of the measured time. A program that answers no questions is measured
    // with counted false and shows 0 frames.
    long framesBefore = counted ? FramesShown(child) : 0;
    double before = ProcessSeconds(child.pid);
    auto start = steady_clock::now();
    auto end = start + std::chrono::duration<double>(seconds);
    for (int tick = 0; steady_clock::now() < end; ++tick) {
        if (meanwhile)
            meanwhile(tick);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The wall time is taken anew because the last pass of the loop can overrun the end. Processor
    // time of 1 s over 20 s of wall time is a share of 0.05; several busy threads can bring it
    // above 1.
    double wall = std::chrono::duration<double>(steady_clock::now() - start).count();
    double used = ProcessSeconds(child.pid) - before;
    long framesAfter = counted ? FramesShown(child) : 0;
    return {used / wall, static_cast<double>(framesAfter - framesBefore) / wall};
}

void Report(const char* state, const char* cores, Share share, double target)
{
    printf("rest %-34s %-9s %6.3f cores  %6.1f frames/s  target <= %.2f  %s\n", state, cores, share.cores, share.frames,
           target, share.cores <= target ? "ok" : "MISSED");
    fflush(stdout);
}

// Gives start-up work and the effects of the last input time to pass, so that they do not count in
// the next measurement.
void Settle()
{
    std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Holds one connection to the X server, closed with the object, and sends made-up input through
// XTest. The leading colons name Xlib's type rather than this one.
struct Display {
    ::Display* x = XOpenDisplay(nullptr);
    ~Display()
    {
        if (x)
            XCloseDisplay(x);
    }
    void MoveTo(Window window, int px, int py)
    {
        XWindowAttributes attributes;
        Window child;
        int rx = 0, ry = 0;
        XGetWindowAttributes(x, window, &attributes);
        // XTest places the pointer in root window coordinates, so the point within the window is
        // translated first, on each call, in case the window has moved.
        XTranslateCoordinates(x, window, DefaultRootWindow(x), px, py, &rx, &ry, &child);
        XTestFakeMotionEvent(x, -1, rx, ry, 0);
        XFlush(x);
    }
    void Click(Window window, int px, int py)
    {
        // A made-up button event carries no position and lands wherever the pointer is, so the
        // move has to come first.
        MoveTo(window, px, py);
        XTestFakeButtonEvent(x, 1, True, 0);
        XTestFakeButtonEvent(x, 1, False, 0);
        XFlush(x);
    }
    void Tap(KeySym symbol)
    {
        KeyCode code = XKeysymToKeycode(x, symbol);
        XTestFakeKeyEvent(x, code, True, 0);
        XTestFakeKeyEvent(x, code, False, 0);
        XFlush(x);
    }
};

// Waits up to about 10 s, 100 checks 100 ms apart, then kills the child and reports failure.
// Either way the child is reaped. True says only that it ended, whatever its exit status.
bool Ended(Child& child)
{
    fclose(child.questions);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child.pid, &status, WNOHANG) == child.pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
    return false;
}

// Takes one game through its states in a fixed order: normal speed, paused, paused with a moving
// pointer, 16x, unmapped. Each state builds on the clicks before it, so moving a step changes what
// the later ones measure. A missed target is only printed; false means the game did not start,
// report its window or end in time.
bool RunGame(const std::string& game, const std::string& data, double seconds, bool twoCores)
{
    const char* cores = twoCores ? "2 cores" : "all cores";
    Display display;
    Child child = Start(game, data, twoCores);
    if (!display.x || child.pid < 0 || !child.reports) {
        fprintf(stderr, "rest_bench: %s did not start\n", game.c_str());
        return false;
    }
    unsigned long id = 0;
    std::map<std::string, std::pair<int, int>> at;
    char name[32];
    int px, py;
    if (fscanf(child.reports, " window %lu", &id) != 1) {
        fprintf(stderr, "rest_bench: %s did not report its window\n", game.c_str());
        return false;
    }
    // The width 31 leaves room for the closing null in the 32 characters of name. Positions are
    // stored by tag, so the order of the three lines does not matter.
    for (int i = 0; i < 3 && fscanf(child.reports, " %31s %d %d", name, &px, &py) == 3; ++i)
        at[name] = {px, py};
    Window window = static_cast<Window>(id);
    // Still, away from every widget, right of the Kept Reigns window.
    const int restX = 785, restY = 300;
    display.MoveTo(window, restX, restY);
    Settle();
    Report("running at normal speed, pointer still", cores, Measure(child, seconds, true, nullptr), 0.05);
    display.Click(window, at["pausebut"].first, at["pausebut"].second);
    // The pointer leaves the button after the click, so that the state is measured with it over
    // empty background.
    display.MoveTo(window, restX, restY);
    Settle();
    Report("paused, pointer still", cores, Measure(child, seconds, true, nullptr), 0.02);
    // Across the middle of the window and back, a pixel every 5 ms.
    Report("pointer crossing the screen", cores, Measure(child, seconds, true, [&](int tick) {
        // Runs 0 to 799 and back to 0: tick 799 and tick 800 both give 799, and tick 1599 gives 0.
        // At 5 ms or more a tick, one trip there and back takes at least 8 s.
        int x = tick % 1600;
        display.MoveTo(window, x < 800 ? x : 1599 - x, 300);
    }), 0.30);
    display.Click(window, at["speed16"].first, at["speed16"].second);
    display.MoveTo(window, restX, restY);
    Settle();
    Report("running at 16x", cores, Measure(child, seconds, true, nullptr), 0.25);
    // The speed is set before the window is unmapped, since a click needs the window on the
    // screen.
    display.Click(window, at["speed1"].first, at["speed1"].second);
    display.MoveTo(window, restX, restY);
    XUnmapWindow(display.x, window);
    XFlush(display.x);
    Settle();
    Report("minimised (unmapped), normal speed", cores, Measure(child, seconds, true, nullptr), 0.01);
    // An unmapped window gets no input, so it is shown again and given a second before the pointer
    // and the Escape key are sent.
    XMapWindow(display.x, window);
    XFlush(display.x);
    Settle();
    display.MoveTo(window, restX, restY);
    display.Tap(XK_Escape);
    return Ended(child);
}

bool RunFloor(const std::string& floor, const std::string& data, double seconds, bool twoCores)
{
    Child child = Start(floor, data, twoCores);
    if (child.pid < 0)
        return false;
    Settle();
    // Measured by the same function and for as long as each of the game's states, without asking
    // for frames.
    Report("floor: SDL_WaitEvent window", twoCores ? "2 cores" : "all cores", Measure(child, seconds, false, nullptr),
           0.01);
    kill(child.pid, SIGTERM);
    return Ended(child);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: rest_bench <paced_game> <wait_floor> <data dir> [seconds]\n");
        return 2;
    }
    // At 20 s a measurement, one floor and five game states on two core settings make 12
    // measurements, 4 minutes besides the pauses.
    double seconds = argc > 4 ? atof(argv[4]) : 20;
    // The programs run in the data directory.
    char game[PATH_MAX], floor[PATH_MAX];
    // Resolved before any child changes directory; a relative path would otherwise be looked up
    // from the data directory.
    if (!realpath(argv[1], game) || !realpath(argv[2], floor)) {
        fprintf(stderr, "rest_bench: no such programs\n");
        return 2;
    }
    bool ok = true;
    for (bool twoCores : {false, true}) {
        // The run stands left of the && so that it takes place even after an earlier failure.
        ok = RunFloor(floor, argv[3], seconds, twoCores) && ok;
        ok = RunGame(game, argv[3], seconds, twoCores) && ok;
    }
    if (!ok)
        fprintf(stderr, "rest_bench: a program did not run to its end\n");
    return ok ? 0 : 1;
}
