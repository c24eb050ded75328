#include "game/sim/random.h"

#include "engine/core/trace.h"
#include "game/sim/randomstream.h"

#include <cstdlib>
#include <cstring>

namespace {

// glibc's third type: a table of 31 words read 3 apart, which initstate
// makes from a buffer of 128 bytes.
const int TableType = 3;
const int TableDegree = 31;
const int TypeCount = 5;
const size_t StateBytes = RandomState::Words * sizeof(int32_t);

// Word buffers, so that the table is aligned as the library reads it: one
// stands in while the current table is read or replaced (the library writes
// the position of the table it leaves into that table's first word), the
// other holds a restored table.
int32_t standIn[RandomState::Words];
int32_t restored[RandomState::Words];

// Switches to the stand-in and returns the table left, whose first word now
// tells its position.
char* LeaveCurrent()
{
    return initstate(1, reinterpret_cast<char*>(standIn), StateBytes);
}

} // namespace

double UniformFraction()
{
    return RandomStream::Draw() / 2147483648.0;
}

float StepSeconds()
{
    return static_cast<float>(300 + RandomStream::Draw() % 60);
}

int UniformWhole(int low, int span)
{
    return static_cast<int>(UniformFraction() * span + low);
}

RandomState GetRandomState()
{
    TraceScope scope("", "GetRandomState");
    char* current = LeaveCurrent();
    ASSERT(current != nullptr);
    RandomState state;
    memcpy(state.words, current, StateBytes);
    setstate(current);
    ASSERT(IsRandomState(state));
    return state;
}

bool IsRandomState(const RandomState& state)
{
    const int32_t first = state.words[0];
    return first >= 0 && first % TypeCount == TableType && first / TypeCount < TableDegree;
}

bool SetRandomState(const RandomState& state)
{
    TraceScope scope("", "SetRandomState");
    if (!IsRandomState(state))
        return false;
    LeaveCurrent();
    memcpy(restored, state.words, StateBytes);
    setstate(reinterpret_cast<char*>(restored));
    return true;
}
