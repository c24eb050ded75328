/*
 * Checks the call trace that scopes build up, and what a process prints and returns when a signal
 * or a failed check ends it. Plain recording is tested in this process; whatever may end the
 * process runs in a child, whose exit status and lines are then compared. The trace is state of
 * the whole process, so a child's body enables it and installs the handlers before it opens scopes
 * and crashes. Status 1 stands for a reported crash, 2 for a failed check and CHILD_RETURNED for a
 * body that came to its end.
 */
#include "engine/core/trace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/core/child_process.h"

namespace {

// Copies the entries, outermost first, so that a snapshot can be compared after later scopes have
// changed the trace.
std::vector<std::string> TraceEntries()
{
    std::vector<std::string> entries;
    for (int i = 0; i < GetTraceDepth(); ++i)
        entries.push_back(GetTraceEntry(i));
    return entries;
}

void Throwing()
{
    // Left by the exception and not by a return, so the entry goes only if the destructor takes it
    // off during unwinding.
    TraceScope scope("Inner", "Throwing");
    throw std::runtime_error("thrown");
}

void PassingOn()
{
    TraceScope scope("Middle", "PassingOn");
    Throwing();
}

void CrashBySegfault()
{
    // Not null, so the sanitizers let the access reach the hardware; held
    // in a volatile so the compiler cannot see the address.
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

// Read at every level, so the compiler can prove neither that the recursion
// never ends nor that its frames are unused.
volatile bool keepRecursing = true;

// Each level holds at least the 256 bytes of its frame, so a stack of 8 MiB is used up within
// 32768 levels.
int RecurseWithoutEnd(int depth)
{
    volatile char frame[256];
    frame[depth % sizeof frame] = static_cast<char>(depth);
    if (!keepRecursing)
        return frame[0];
    // Not a tail call: the frame is read after the inner call returns.
    return RecurseWithoutEnd(depth + 1) + frame[depth % sizeof frame];
}

void CrashByStackOverflow()
{
    // A bounded stack, so the overflow comes quickly even where the limit is
    // lifted.
    rlimit limit;
    getrlimit(RLIMIT_STACK, &limit);
    // Only the soft limit is lowered, to 8388608 bytes, and a smaller one is kept. The change
    // stays in the child that runs this.
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > 8u << 20) {
        limit.rlim_cur = 8u << 20;
        setrlimit(RLIMIT_STACK, &limit);
    }
    RecurseWithoutEnd(0);
}

void CrashByQuit()
{
    raise(SIGQUIT);
}

// On Linux SIGABRT and SIGIOT are the same number, which is why the expected report names SIGIOT.
void CrashByAbort()
{
    abort();
}

// A static object whose destructor is traced, as engine objects that live
// until the process ends may be; it runs after a failed check's exit.
struct TracedAtExit {
    // The destructor runs in every process that ends through exit, so it traces only where a test
    // has armed it.
    bool armed = false;
    ~TracedAtExit()
    {
        if (armed) {
            TraceScope scope("TracedAtExit", "~TracedAtExit");
        }
    }
} tracedAtExit;

struct CrashCase {
    const char* label;
    void (*crash)();
    const char* reportLine;
};

// Other tests take their report lines from here by index (0 segfault, 1 quit, 2 abort), so new
// rows belong at the end. The stack overflow can be reported only by a handler with a stack of its
// own, as the normal one has no room left.
const CrashCase crashCases[] = {
    {"segfault", CrashBySegfault, "Caught signal SIGSEGV - Invalid memory segment access (ANSI)"},
    {"quit", CrashByQuit, "Caught signal SIGQUIT - Terminal quit (POSIX)"},
    {"abort", CrashByAbort, "Caught signal SIGIOT - IOT Trap (4.2 BSD)"},
    {"stack overflow", CrashByStackOverflow, "Caught signal SIGSEGV - Invalid memory segment access (ANSI)"},
};

} // namespace

TEST(Trace, StaysEmptyWhileDisabled)
{
    {
        TraceScope outer("A", "Outer");
        TraceScope inner("", "inner");
        EXPECT_FALSE(IsTraceEnabled());
        EXPECT_EQ(GetTraceDepth(), 0);
    }
    // Scopes opened while the trace is off must take nothing off when they close, or the depth
    // would no longer be 0.
    EXPECT_EQ(GetTraceDepth(), 0);
}

TEST(Trace, ResetSwitchesTheTraceOffAndEmptiesIt)
{
    EnableTrace();
    {
        TraceScope open("A", "Open");
        // The scope above is still open: its entry is gone now, and its destructor must later cope
        // with an empty trace.
        ResetTrace();
        EXPECT_FALSE(IsTraceEnabled());
        EXPECT_EQ(GetTraceDepth(), 0);
        TraceScope off("B", "Off");
        EXPECT_EQ(GetTraceDepth(), 0);
    }
    EXPECT_EQ(GetTraceDepth(), 0);
}

TEST(Trace, ScopesRecordClassAndFunctionParts)
{
    EnableTrace();
    TraceScope outer("", "main");
    {
        TraceScope inner("Kernel", "MainLoop");
        // An empty class name still leaves the "::" before the function.
        EXPECT_EQ(TraceEntries(), (std::vector<std::string>{"::main", "Kernel::MainLoop"}));
    }
    EXPECT_EQ(TraceEntries(), (std::vector<std::string>{"::main"}));
}

TEST(Trace, ExceptionThroughTwoLevelsRestoresTrace)
{
    EnableTrace();
    TraceScope outer("", "main");
    TraceScope catching("Test", "Catching");
    std::vector<std::string> before = TraceEntries();
    EXPECT_THROW(PassingOn(), std::runtime_error);
    // Two entries again, "::main" and "Test::Catching"; a scope that missed the unwinding would
    // leave a third.
    EXPECT_EQ(TraceEntries(), before);
}

TEST(Trace, CrashReportsWithTrace)
{
    for (const CrashCase& crash : crashCases) {
        SCOPED_TRACE(crash.label);
        ChildResult result = RunInChild([&crash] {
            EnableTrace();
            InstallSignalHandlers();
            TraceScope outer("", "main");
            TraceScope inner("App", "Init");
            crash.crash();
        });
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_TRUE(result.lastLineEnded);
        // The report runs from the innermost scope outwards, numbered by depth: with two scopes
        // open, App::Init is #2 and ::main #1.
        EXPECT_EQ(result.lines, (std::vector<std::string>{crash.reportLine, "Stack Trace:", "#2: App::Init", "#1: ::main"}));
    }
}

TEST(Trace, CrashWithEmptyTraceWritesHeaderOnly)
{
    ChildResult result = RunInChild([] {
        EnableTrace();
        InstallSignalHandlers();
        CrashByAbort();
    });
    EXPECT_EQ(result.exitStatus, 1);
    // With the trace on, the header is printed even when no scope is open; with it off, the header
    // is missing too, as the next test shows.
    EXPECT_EQ(result.lines, (std::vector<std::string>{crashCases[2].reportLine, "Stack Trace:"}));
}

TEST(Trace, CrashWithTraceOffWritesSignalLineOnly)
{
    ChildResult result = RunInChild([] {
        InstallSignalHandlers();
        TraceScope scope("App", "Init");
        CrashBySegfault();
    });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.lines, (std::vector<std::string>{crashCases[0].reportLine}));
}

TEST(Trace, UnhookedSignalKeepsDefaultEffect)
{
    ChildResult result = RunInChild([] {
        EnableTrace();
        InstallSignalHandlers();
        raise(SIGTERM);
    });
    // Ended by SIGTERM itself and not through exit, so there is no exit status to compare.
    EXPECT_TRUE(result.signalled);
    EXPECT_TRUE(result.lines.empty());
}

namespace {

// The signal comes from another process, as from a terminal or a desktop.
void SignalFromOutside(int signalNumber)
{
    pid_t sender = fork();
    if (sender == 0) {
        kill(getppid(), signalNumber);
        // Not exit, which would run the static destructors and flush the output buffers copied
        // from the parent.
        _exit(0);
    }
    waitpid(sender, nullptr, 0);
}

void WaitForSignal(int signalNumber)
{
    SignalFromOutside(signalNumber);
    // pause returns after a handled signal, so the loop leaves the signal's own effect as the only
    // way out.
    for (;;)
        pause();
}

// As the game runs: SDL's video turns SIGTERM into a close request, which
// the main loop takes as the window's close.
void WaitForCloseRequest(int signalNumber)
{
    // The signal handling is the same whatever the driver; this one needs no
    // X server, which the core tests do without.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Without the parachute SDL leaves fatal signals such as SIGQUIT to the handlers installed
    // before.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) {
        fprintf(stderr, "no video: %s\n", SDL_GetError());
        return;
    }
    SignalFromOutside(signalNumber);
    SDL_Event event;
    // Waits at most 500 times 10 ms, about five seconds. Success and failure both return normally,
    // so only the printed line tells them apart.
    for (int wait = 0; wait < 500; ++wait) {
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                fprintf(stderr, "close requested\n");
                SDL_Quit();
                return;
            }
        }
        SDL_Delay(10);
    }
    fprintf(stderr, "no close request\n");
}

// The outcome expected of one signal: video chooses between waiting in SDL's event loop and plain
// waiting, and exitStatus is -1 where the signal itself ends the child.
struct StopCase {
    const char* label;
    int signalNumber;
    bool video;
    bool exited;
    int exitStatus;
    std::vector<std::string> lines;
};

} // namespace

TEST(Trace, UsersWaysOfStoppingEndQuietlyAndCrashesReport)
{
    const std::vector<std::string> closed = {"close requested"};
    const StopCase cases[] = {
        {"interrupt", SIGINT, false, true, 0, {}},
        {"hangup", SIGHUP, false, true, 0, {}},
        {"interrupt while SDL runs", SIGINT, true, true, CHILD_RETURNED, closed},
        {"hangup while SDL runs", SIGHUP, true, true, CHILD_RETURNED, closed},
        {"termination while SDL runs", SIGTERM, true, true, CHILD_RETURNED, closed},
        {"termination", SIGTERM, false, false, -1, {}},
        {"quit", SIGQUIT, false, true, 1, {crashCases[1].reportLine, "Stack Trace:", "#1: ::main"}},
        {"quit while SDL runs", SIGQUIT, true, true, 1, {crashCases[1].reportLine, "Stack Trace:", "#1: ::main"}},
    };
    for (const StopCase& stop : cases) {
        SCOPED_TRACE(stop.label);
        ChildResult result = RunInChild([&stop] {
            EnableTrace();
            InstallSignalHandlers();
            TraceScope scope("", "main");
            if (stop.video)
                WaitForCloseRequest(stop.signalNumber);
            else
                WaitForSignal(stop.signalNumber);
        });
        EXPECT_EQ(result.exited, stop.exited);
        EXPECT_EQ(result.exitStatus, stop.exitStatus);
        EXPECT_EQ(result.lines, stop.lines);
    }
}

TEST(Trace, SignalsIgnoredFromTheStartStayIgnored)
{
    for (int signalNumber : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        ChildResult result = RunInChild([signalNumber] {
            // Must come before the handlers are installed, as with a program started under nohup:
            // installing them has to find the signal ignored and leave it so.
            signal(signalNumber, SIG_IGN);
            InstallSignalHandlers();
            SignalFromOutside(signalNumber);
            fprintf(stderr, "still running\n");
        });
        EXPECT_EQ(result.exitStatus, CHILD_RETURNED);
        EXPECT_EQ(result.lines, (std::vector<std::string>{"still running"}));
    }
}

TEST(Trace, FailedCheckWithTraceOnPrintsTraceAndExitsWithTwo)
{
    ChildResult result = RunInChild([] {
        EnableTrace();
        TraceScope outer("", "main");
        TraceScope middle("App", "Init");
        TraceScope inner("Kernel", "MainLoop");
        std::string name = "a";
        ASSERT(name == "b");
    });
    // Counts back from here to the ASSERT, past the line that closes the lambda; a line added
    // between them makes the number wrong.
    int line = __LINE__ - 2;
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(result.lastLineEnded);
    // The check's expression is printed as written, so the quotes around b stand unescaped inside
    // the outer ones.
    std::string first = std::string("Assert failed on ") + __FILE__ + ":" + std::to_string(line) + " - \"name == \"b\"\"";
    EXPECT_EQ(result.lines, (std::vector<std::string>{first, "#3: Kernel::MainLoop", "#2: App::Init", "#1: ::main"}));
}

TEST(Trace, FailedCheckWithTraceOffPrintsOnlyItsLine)
{
    ChildResult result = RunInChild([] {
        TraceScope scope("App", "Init");
        ASSERT(1 > 2);
    });
    int line = __LINE__ - 2;
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.lines, (std::vector<std::string>{std::string("Assert failed on ") + __FILE__ + ":" + std::to_string(line) + " - \"1 > 2\""}));
}

TEST(Trace, PassingCheckGoesOn)
{
    ChildResult result = RunInChild([] { ASSERT(2 > 1); });
    EXPECT_EQ(result.exitStatus, CHILD_RETURNED);
    EXPECT_TRUE(result.lines.empty());
}

TEST(Trace, StaticDestructorsMayTraceAfterFailedCheck)
{
    ChildResult result = RunInChild([] {
        EnableTrace();
        InstallSignalHandlers();
        // Set in the child's copy only; the test process keeps its own object unarmed.
        tracedAtExit.armed = true;
        TraceScope scope("App", "Init");
        ASSERT(false);
    });
    EXPECT_TRUE(result.exited);
    // The exit runs the armed destructor, which opens a scope after the trace was printed; a crash
    // there would be reported with status 1 instead of 2.
    EXPECT_EQ(result.exitStatus, 2);
    // Ends the test before lines[1] is read if the report is shorter.
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[1], "#1: App::Init");
}
