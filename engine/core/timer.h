#ifndef QUARN_CORE_TIMER_H
#define QUARN_CORE_TIMER_H

#include <cstdint>

#include "engine/core/memory.h"

// Milliseconds since construction, from SDL's tick counter.
class Timer : public MMObject {
public:
    Timer();

    int GetTime();
    std::uint32_t GetStart() const;

private:
    std::uint32_t start;
};

#endif
