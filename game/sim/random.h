#ifndef QUELLMARK_SIM_RANDOM_H
#define QUELLMARK_SIM_RANDOM_H

// One draw of the C library's rand() as a fraction 0 <= r < 1. Kept in
// double precision: the largest rand() values would round up to 1 in float.
double UniformFraction();

// low + r × span truncated towards zero, for one fraction r: at least low and
// below low + span.
int UniformWhole(int low, int span);

#endif
