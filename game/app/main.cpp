#include "engine/core/trace.h"

int main()
{
    EnableTrace();
    TraceScope scope("", "main");
    return 0;
}
