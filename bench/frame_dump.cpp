// Plays a fixed script through the game screen and prints one digest of the
// whole window per step, so that two builds can be checked to draw the same
// pixels: hover fades, the tabs, the combo box, sliders, the week button, a
// refused purchase's message box, many passes of the clock and every tab.
// Usage: frame_dump [full-dump file]; the optional file receives every
// step's raw RGBA pixels.
#include "tests/support/game_session.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

// The game seeds its random numbers from the clock; a fixed clock makes two
// runs play the same game.
extern "C" time_t time(time_t* result)
{
    const time_t fixed = 1000000000;
    if (result)
        *result = fixed;
    return fixed;
}

namespace {

const int Width = 800;
const int Height = 600;
FILE* fullDump = nullptr;
int step = 0;

uint64_t Digest(const std::vector<unsigned char>& bytes)
{
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// The frame just drawn is still in the back buffer.
void Record(const char* what, bool ok)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(Width) * Height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    printf("%3d %-28s %s %016llx\n", step++, what, ok ? "ok  " : "FAIL", static_cast<unsigned long long>(Digest(pixels)));
    if (fullDump)
        fwrite(pixels.data(), 1, pixels.size(), fullDump);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        fullDump = fopen(argv[1], "wb");
    GameSession session;
    Record("start", session.Start());
    for (int i = 0; i < 70; ++i) {
        bool ok = session.Pass(16);
        if (i % 10 == 0 || i > 60)
            Record("clock pass", ok);
    }
    const char* hovered[] = {"update", "exitbut", "farmers++", "buybut", "NextPage"};
    for (const char* tag : hovered) {
        Record(tag, session.MoveTo(GameSession::At(tag)));
        for (int i = 0; i < 4; ++i)
            Record("fading", session.Pass(40));
    }
    Record("week", session.Click("update"));
    Record("after week", session.Pass(16));
    Record("week again", session.Click("update"));
    Record("next page", session.Click("NextPage"));
    Record("previous page", session.Click("PrevPage"));
    Record("farmers +", session.Click("farmers++"));
    Record("justice drag", session.Drag(GameSession::At("justiceslide", 0.1f), GameSession::At("justiceslide", 0.9f)));
    Record("grain buy drag", session.Drag(GameSession::At("grainbuy", 0.05f), GameSession::At("grainbuy", 0.95f)));
    Record("combo", session.Click("countrysel"));
    for (int i = 0; i < 3; ++i)
        Record("combo open", session.Pass(40));
    Pixel item = GameSession::At("countrysel", 0.5f, -2.5f);
    Record("combo item hover", session.MoveTo(item));
    Record("combo item press", session.Press(item));
    Record("combo item lift", session.Lift(item));
    Record("buy", session.Click("buybut"));
    for (int i = 0; i < 3; ++i)
        Record("message box", session.Pass(40));
    Record("key", session.KeyDown(SDLK_a));
    for (int i = 0; i < 130; ++i) {
        bool ok = session.Pass(16);
        if (i % 13 == 0)
            Record("clock pass", ok);
    }
    // Every tab, so that the labels and graphs drawn only there are seen.
    const struct {
        const char* window;
        int tab;
        const char* what;
    } tabs[] = {{"reports", 1, "debug tab"},   {"reports", 2, "history tab"}, {"span52", -1, "year span"},
                {"reports", 0, "continent tab"}, {"reign", 1, "week tab"},     {"reign", 2, "reign tab"},
                {"reign", 0, "report tab"}};
    for (const auto& tab : tabs)
        Record(tab.what, tab.tab < 0 ? session.Click(tab.window) : session.ClickTab(tab.window, tab.tab));
    session.Release();
    if (fullDump)
        fclose(fullDump);
    return 0;
}
