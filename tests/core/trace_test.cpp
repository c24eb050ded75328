#include "engine/core/trace.h"

#include <gtest/gtest.h>

TEST(Trace, ScopesPushAndPop)
{
    EnableTrace();
    int before = GetTraceDepth();
    {
        TraceScope scope("A", "B");
        EXPECT_EQ(GetTraceEntry(before), "A::B");
    }
    EXPECT_EQ(GetTraceDepth(), before);
}
