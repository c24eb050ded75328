// The help-text reader on arbitrary files: every text it keeps is found
// again under its tag.
#include <cstdlib>

#include "game/app/helpline.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool entered = EnterScratchDirectory({});
    if (!entered)
        return 0;
    WriteInput("fuzz.txt", data, size);
    HelpLine help;
    help.Read("fuzz.txt");
    for (const auto& entry : help.GetTexts()) {
        if (entry.first.empty() || entry.second.empty() || help.Find(entry.first) != &entry.second)
            abort();
    }
    return 0;
}
