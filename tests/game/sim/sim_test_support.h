#ifndef QUELLMARK_TESTS_SIM_SIM_TEST_SUPPORT_H
#define QUELLMARK_TESTS_SIM_SIM_TEST_SUPPORT_H

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/wait.h>

// Collects what the simulation writes to standard output while it lives.
class CoutCapture {
public:
    CoutCapture() : previous(std::cout.rdbuf(text.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previous); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string Text() const { return text.str(); }

private:
    std::ostringstream text;
    std::streambuf* previous;
};

// Throws away what the simulation writes to standard output while it lives.
class CoutDiscard {
public:
    CoutDiscard() : previous(std::cout.rdbuf(&nothing)) {}
    ~CoutDiscard() { std::cout.rdbuf(previous); }
    CoutDiscard(const CoutDiscard&) = delete;
    CoutDiscard& operator=(const CoutDiscard&) = delete;

private:
    struct Nothing : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
    };
    Nothing nothing;
    std::streambuf* previous;
};

// The same fraction the simulation draws, for replaying a seeded sequence.
inline double ReplayFraction()
{
    return rand() / 2147483648.0;
}

// The same small step of 0.001 to 0.004 the population draws.
inline float ReplayStep()
{
    return (rand() % 4) / 1000.0f + 0.001f;
}

// An exit through exit(), as a failed check ends the process, whatever the
// status.
inline bool ExitedNormally(int status)
{
    return WIFEXITED(status);
}

#endif
