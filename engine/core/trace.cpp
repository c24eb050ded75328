#include "engine/core/trace.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

bool traceEnabled = false;

// Entries keep the two parts as given, so that opening a scope costs no
// formatting, and the crash handler reads them without touching the heap
// structures a signal may have interrupted.
struct TraceEntry {
    const char* classPart;
    const char* functionPart;
};

std::vector<TraceEntry>& Trace()
{
    // Never destroyed: static destructors that run after a failed check's
    // exit may still open scopes. Reserved up front so that a signal rarely
    // meets the vector mid-growth.
    static std::vector<TraceEntry>* trace = [] {
        std::vector<TraceEntry>* entries = new std::vector<TraceEntry>();
        entries->reserve(1024);
        return entries;
    }();
    return *trace;
}

const SignalInfo signalTable[] = {
    {1, "SIGHUP", "Hangup (POSIX)"},
    {2, "SIGINT", "Terminal interrupt (ANSI)"},
    {3, "SIGQUIT", "Terminal quit (POSIX)"},
    {4, "SIGILL", "Illegal instruction (ANSI)"},
    {5, "SIGTRAP", "Trace trap (POSIX)"},
    {6, "SIGIOT", "IOT Trap (4.2 BSD)"},
    {7, "SIGBUS", "BUS error (4.2 BSD)"},
    {8, "SIGFPE", "Floating point exception (ANSI)"},
    {9, "SIGKILL", "Kill(can't be caught or ignored) (POSIX)"},
    {10, "SIGUSR1", "User defined signal 1 (POSIX)"},
    {11, "SIGSEGV", "Invalid memory segment access (ANSI)"},
    {12, "SIGUSR2", "User defined signal 2 (POSIX)"},
    {13, "SIGPIPE", "Write on a pipe with no reader, Broken pipe (POSIX)"},
    {14, "SIGALRM", "Alarm clock (POSIX)"},
    {15, "SIGTERM", "Termination (ANSI)"},
    {16, "SIGSTKFLT", "Stack fault"},
    {17, "SIGCHLD", "Child process has stopped or exited, changed (POSIX)"},
    {18, "SIGCONT", "Continue executing, if stopped (POSIX)"},
    {19, "SIGSTOP", "Stop executing(can't be caught or ignored) (POSIX)"},
    {20, "SIGTSTP", "Terminal stop signal (POSIX)"},
    {21, "SIGTTIN", "Background process trying to read, from TTY (POSIX)"},
    {22, "SIGTTOU", "Background process trying to write, to TTY (POSIX)"},
    {23, "SIGURG", "Urgent condition on socket (4.2 BSD)"},
    {24, "SIGXCPU", "CPU limit exceeded (4.2 BSD)"},
    {25, "SIGXFSZ", "File size limit exceeded (4.2 BSD)"},
    {26, "SIGVTALRM", "Virtual alarm clock (4.2 BSD)"},
    {27, "SIGPROF", "Profiling alarm clock (4.2 BSD)"},
    {28, "SIGWINCH", "Window size change (4.3 BSD, Sun)"},
    {29, "SIGIO", "I/O now possible (4.2 BSD)"},
    {30, "SIGPWR", "Power failure restart (System V)"},
};

// Async-signal-safe output: write(2) only, no streams and no allocation.
void WriteRaw(const char* text)
{
    size_t left = strlen(text);
    while (left > 0) {
        ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

void WriteNumber(int number)
{
    char digits[16];
    int count = 0;
    unsigned value = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    char text[18];
    int length = 0;
    if (number < 0)
        text[length++] = '-';
    while (count > 0)
        text[length++] = digits[--count];
    text[length] = '\0';
    WriteRaw(text);
}

void WriteTrace()
{
    const std::vector<TraceEntry>& trace = Trace();
    for (size_t i = trace.size(); i > 0; --i) {
        WriteRaw("#");
        WriteNumber(static_cast<int>(i));
        WriteRaw(": ");
        WriteRaw(trace[i - 1].classPart);
        WriteRaw("::");
        WriteRaw(trace[i - 1].functionPart);
        WriteRaw("\n");
    }
}

// The crash report of a stack overflow has to run somewhere else: the
// overflowing stack has no room left for the handler's frame.
char alternateStack[64 * 1024];

bool UseAlternateStack()
{
    TraceScope scope("", "UseAlternateStack");
    stack_t current;
    // A sanitizer's runtime brings an alternate stack of its own; keep it.
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return true;
    stack_t own = {};
    own.ss_sp = alternateStack;
    own.ss_size = sizeof alternateStack;
    if (sigaltstack(&own, nullptr) != 0) {
        std::cerr << "sigaltstack() failed: " << strerror(errno) << std::endl;
        return false;
    }
    return true;
}

// Ctrl-C and a closed terminal are a user's way of stopping the game, not a
// crash: they end it as SIGTERM does. While SDL runs it turns SIGTERM into a
// close request, so the game shuts down as from its window; with nothing
// handling SIGTERM there is nothing to shut down, and the game ends at once.
void StopQuietly(int)
{
    struct sigaction terminate;
    if (sigaction(SIGTERM, nullptr, &terminate) != 0)
        _exit(0);
    const bool handled = (terminate.sa_flags & SA_SIGINFO) != 0
        || (terminate.sa_handler != SIG_DFL && terminate.sa_handler != SIG_IGN);
    if (!handled)
        _exit(0);
    raise(SIGTERM);
}

} // namespace

void EnableTrace()
{
    // Built here, not first in the crash handler.
    Trace();
    traceEnabled = true;
}

void ResetTrace()
{
    traceEnabled = false;
    Trace().clear();
}

bool IsTraceEnabled()
{
    return traceEnabled;
}

int GetTraceDepth()
{
    return static_cast<int>(Trace().size());
}

std::string GetTraceEntry(int index)
{
    const TraceEntry& entry = Trace().at(static_cast<size_t>(index));
    return std::string(entry.classPart) + "::" + entry.functionPart;
}

TraceScope::TraceScope(const char* classPart, const char* functionPart)
{
    if (!traceEnabled)
        return;
    Trace().push_back(TraceEntry{classPart, functionPart});
}

TraceScope::~TraceScope()
{
    if (traceEnabled && !Trace().empty())
        Trace().pop_back();
}

bool PrintStackTrace()
{
    std::cerr.flush();
    WriteTrace();
    return true;
}

bool InstallSignalHandlers()
{
    TraceScope scope("", "InstallSignalHandlers");
    UseAlternateStack();
    // As signal() would install it, but on the alternate stack.
    struct sigaction action = {};
    action.sa_handler = SignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESTART;
    const int crashes[] = {SIGQUIT, SIGILL, SIGABRT, SIGSEGV};
    for (int number : crashes)
        sigaction(number, &action, nullptr);
    action.sa_handler = StopQuietly;
    for (int number : {SIGHUP, SIGINT}) {
        // Ignored from the start (nohup, a background job): the user asked
        // for the game to outlive them.
        struct sigaction before;
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(number, &action, nullptr);
    }
    return true;
}

void SignalHandler(int signalNumber)
{
    for (const SignalInfo& row : signalTable) {
        if (row.number != signalNumber)
            continue;
        WriteRaw("Caught signal ");
        WriteRaw(row.name);
        WriteRaw(" - ");
        WriteRaw(row.description);
        WriteRaw("\n");
    }
    if (traceEnabled) {
        WriteRaw("Stack Trace:\n");
        WriteTrace();
    }
    _exit(1);
}

void Assert(const char* file, int line, const char* condition, bool value)
{
    if (value)
        return;
    std::cerr << "Assert failed on " << file << ":" << line << " - \"" << condition << "\"" << std::endl;
    PrintStackTrace();
    // A failed check must not look like success to whatever started the program.
    exit(2);
}
