// The theme reader on arbitrary theme files, beside the atlas they may name.
#include "engine/glwidget/theme.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestWindow* window = new TestWindow(800, 600);
    static bool entered = EnterScratchDirectory({{"gui.tga", "data/gui.tga"}});
    if (!window->IsOpen() || !entered || NamesOtherDirectories(data, size))
        return 0;
    WriteInput("fuzz.theme", data, size);
    // Each texture name is read once, then comes from the cache: the run
    // keeps one atlas whatever its inputs.
    Theme theme;
    theme.Read("fuzz.theme");
    Look look;
    theme.AppendLook(look);
    return 0;
}
