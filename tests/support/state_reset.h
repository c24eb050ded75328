#ifndef QUARN_TESTS_SUPPORT_STATE_RESET_H
#define QUARN_TESTS_SUPPORT_STATE_RESET_H

// Every test executable ends each case as a new process would begin the
// next, so that it passes run whole as well as one case a process: after
// each case, once its fixture is gone, the resets registered here run,
// newest first, and then the trace is switched off and managed objects can
// be made again. A test directory registers the resets of the layers it
// tests from one of its sources:
//     [[maybe_unused]] const bool registered = ResetAfterEachTest(TextureCache::Reset);
bool ResetAfterEachTest(void (*reset)());
// The same resets within a case, for one that plays as two processes would
// one after the other.
void ResetAsBetweenTests();

#endif
