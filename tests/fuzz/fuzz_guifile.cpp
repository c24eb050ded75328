// The GUI description reader on arbitrary files, in a directory that also
// holds a configuration file and theme files the inputs can name.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/guicontext.h"
#include "tests/support/test_window.h"

namespace {

const char* themeFile = "1 1 1\n1 0.71 0.16\n0.8 0.8 0.8\n0.3 0.3 0.3\n1\n0.8\n2\n0.005\n0.1\n0.003\n"
                        "0.04 0.05\n0.7 1\n0.005 -0.005 0\n0.1\nNULL\n1\n";

// One window and one working directory for the whole run.
bool Prepare()
{
    static TestWindow* window = new TestWindow(800, 600);
    static bool prepared = false;
    if (prepared)
        return window->IsOpen();
    prepared = true;
    char pattern[] = "/tmp/quarn-fuzz-gui-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0)
        return false;
    std::ofstream("gui.conf") << "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nignored\n"
                                 "0 0 0.25 0.25\n0.25 0 0.5 0.25\n0.5 0 0.75 0.25\n0.75 0 1 0.25\n"
                                 "0 0.25 0.25 0.5\n0.002\n";
    for (const char* name : {"default.theme", "a.theme", "combo_button.theme", "tabwin_button.theme",
                             "messagebox.theme"})
        std::ofstream(name) << themeFile;
    GLWidget::Init("gui.conf");
    // The reader's messages would only slow the run; sanitizer reports use the descriptor itself.
    std::cerr.rdbuf(nullptr);
    return window->IsOpen();
}

// Inputs left out: a THEM line whose second token is not "NULL" ends the
// program through its check by design; THEM lines naming files outside the
// working directory (devices among them) would read whatever is there; and
// CONF lines would load the font again for every input, which only the
// configuration reader's own tests need (the font is loaded once above).
bool Excluded(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::string keyword, file, additional;
        tokens >> keyword >> file >> additional;
        if (keyword == "THEM" && additional != "NULL")
            return true;
        if (keyword == "THEM" && file.find('/') != std::string::npos)
            return true;
        if (keyword == "CONF")
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!Prepare())
        return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (Excluded(text))
        return 0;
    std::ofstream("fuzz.gui", std::ios::binary) << text;
    GLWidget::StartGUI("fuzz.gui");
    // What was built must take input, updates and drawing, and then go.
    GLWidget::MouseMoveWidgets(Vector(400, 300));
    GLWidget::MouseClickWidgets(true, false, false);
    GLWidget::MouseMoveWidgets(Vector(300, 350));
    GLWidget::MouseClickWidgets(false, false, false);
    GLWidget::UpdateWidgets(16);
    GLWidget::RenderWidgets();
    // Not Quit, which releases the font too: loading it again for every input
    // would leave its textures behind each time.
    GuiContext::Current().Release();
    return 0;
}
