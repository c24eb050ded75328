#ifndef QUELLMARK_SIM_RANDOM_H
#define QUELLMARK_SIM_RANDOM_H

#include <cstdint>

// One draw of the C library's rand() as a fraction 0 <= r < 1. Kept in
// double precision: the largest rand() values would round up to 1 in float.
double UniformFraction();

// low + r × span truncated towards zero, for one fraction r: at least low and
// below low + span.
int UniformWhole(int low, int span);

// The length of one clock step: 300 to 359 game seconds, one draw.
float StepSeconds();

// The whole state of the C library's generator: glibc's rand() draws from
// random()'s table, which srand() seeds and which by default is of its third
// type, 128 bytes. The first word tells where in the table the next draw
// reads and the type; the rest are the table itself.
struct RandomState {
    static const int Words = 32;
    int32_t words[Words];
};

// What the next rand() calls will give, taken without drawing.
RandomState GetRandomState();
// Whether state is one the third type of the table can hold.
bool IsRandomState(const RandomState& state);
// From here rand() gives what it gave after the state was taken. A state
// IsRandomState refuses changes nothing.
bool SetRandomState(const RandomState& state);

#endif
