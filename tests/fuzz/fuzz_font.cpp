// The font loader on arbitrary font files; a font that loads must measure and
// draw.
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestWindow* window = new TestWindow(800, 600);
    static bool entered = EnterScratchDirectory({});
    if (!window->IsOpen() || !entered)
        return 0;
    WriteInput("fuzz.ttf", data, size);
    FontRender font;
    if (LoadFontWithoutArrays([&font] { return font.Init("fuzz.ttf"); })) {
        font.SetSize(0.04f, 0.05f);
        volatile float length = font.Length("Quellmark\nAa %d", 42);
        (void)length;
        font.Print("Quellmark\nAa %d", 42);
    }
    FreeFontObjects(font);
    return 0;
}
