#ifndef QUARN_CORE_TRACE_H
#define QUARN_CORE_TRACE_H

#include <string>

// The call trace: every traced function pushes "Class::Function" while it
// runs, so failed checks and crash reports can show where they happened.
void EnableTrace();
// Switches the trace off and empties it, as in a new process: for tests that
// run many cases in one process.
void ResetTrace();
bool IsTraceEnabled();
int GetTraceDepth();
// Entry `index` of the trace, 0 being the oldest.
std::string GetTraceEntry(int index);
bool PrintStackTrace();

// Both parts are kept by address, not copied: pass texts that outlive the
// scope, such as string literals.
class TraceScope {
public:
    TraceScope(const char* classPart, const char* functionPart);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;
};

struct SignalInfo {
    int number;
    char name[10];
    char description[64];
};

// Crashes (SIGQUIT, SIGILL, SIGABRT, SIGSEGV) get the crash report; SIGINT
// and SIGHUP end the program quietly with status 0, as SIGTERM does.
bool InstallSignalHandlers();
[[noreturn]] void SignalHandler(int signalNumber);

// Plain texts, so that a passing check costs no allocation.
void Assert(const char* file, int line, const char* condition, bool value);

#define ASSERT(condition) Assert(__FILE__, __LINE__, #condition, (condition))

#endif
