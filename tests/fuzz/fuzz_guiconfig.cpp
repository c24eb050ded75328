// The GUI configuration reader on arbitrary files, beside a small font they
// may name.
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/guicontext.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestWindow* window = new TestWindow(800, 600);
    static bool entered = EnterScratchDirectory({{"font.ttf", "tests/fuzz/corpus/fuzz_font/shapes.ttf"}});
    if (!window->IsOpen() || !entered || NamesOtherDirectories(data, size))
        return 0;
    WriteInput("fuzz.conf", data, size);
    LoadFontWithoutArrays([] { return GLWidget::Init("fuzz.conf"); });
    FreeFontObjects(GuiContext::Current().GetFont());
    GLWidget::Quit();
    return 0;
}
