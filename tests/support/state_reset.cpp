/*
 * Keeps a list of reset functions that test sources can fill before main runs, and a GoogleTest
 * listener that runs them as each test ends.
 */
#include "tests/support/state_reset.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/memory.h"
#include "engine/core/trace.h"

namespace {

std::vector<void (*)()>& Resets()
{
    // Built on the first call, so a registration from another source's static initialiser never
    // finds the list unconstructed.
    static std::vector<void (*)()> resets;
    return resets;
}

// After the fixture's destructor: widgets and textures a fixture holds are
// gone by then.
class StateReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ResetAsBetweenTests(); }
};

} // namespace

void ResetAsBetweenTests()
{
    for (auto reset = Resets().rbegin(); reset != Resets().rend(); ++reset)
        (*reset)();
    ResetTrace();
    MMObject::Reset();
}

bool ResetAfterEachTest(void (*reset)())
{
    Resets().push_back(reset);
    return true;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateReset);
    return RUN_ALL_TESTS();
}
