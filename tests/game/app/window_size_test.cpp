#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/tabwindow.h"
#include "engine/platform/glrender.h"
#include "tests/game/app/x_user.h"
#include "tests/support/game_session.h"

namespace {

struct Size {
    int width;
    int height;
};

const int LayoutWidth = 800;
const int LayoutHeight = 600;
// The clear colour, (0, 0, 0.8), as the X server gives it: blue, green, red.
const unsigned char Bar[3] = {204, 0, 0};

// A config directory of the test's own, so that no size the test gives the
// window reaches the player's.
class ScratchConfig {
public:
    ScratchConfig()
    {
        char pattern[] = "/tmp/quellmark-config.XXXXXX";
        path = mkdtemp(pattern) ? pattern : "";
        const char* old = getenv("XDG_CONFIG_HOME");
        hadOld = old != nullptr;
        if (hadOld)
            previous = old;
        setenv("XDG_CONFIG_HOME", path.c_str(), 1);
    }
    ~ScratchConfig()
    {
        if (hadOld)
            setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (system(("rm -rf '" + path + "'").c_str()) != 0)
            ADD_FAILURE() << "could not remove " << path;
    }
    std::string File() const { return path + "/quellmark/window"; }

private:
    std::string path;
    std::string previous;
    bool hadOld = false;
};

// Where a pixel of the 800 by 600 layout is drawn in the window now.
Pixel DrawnAt(const GLRender& renderer, Pixel p)
{
    PictureArea area = renderer.GetArea();
    return {area.x + static_cast<int>((p.x + 0.5) * area.width / LayoutWidth),
        area.y + static_cast<int>((p.y + 0.5) * area.height / LayoutHeight)};
}

// Passes until the condition holds, for up to the seconds given (the
// sanitizers' renderer is slow).
bool PassesUntil(GameSession& game, const std::function<bool()>& condition, int seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (!game.Pass(16))
            return false;
        if (condition())
            return true;
        usleep(5000);
    }
    return false;
}

// The game in this process, its window resized and clicked through the X
// server as a window manager and a user would.
class WindowSize : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        user.reset(new XUser(SDLWindow()));
        ASSERT_TRUE(user->IsOpen());
        // Only Next-Week moves the date.
        game.GetApplication().GetClock().SetPaused(true);
    }

    GLRender& Renderer() { return *game.GetApplication().GetRenderer(); }

    bool PassUntil(const std::function<bool()>& condition) { return PassesUntil(game, condition, 20); }

    // Resized, and the picture of the new size shown.
    bool ResizeTo(Size size)
    {
        user->Resize(size.width, size.height);
        return PassUntil([&] {
            return Renderer().GetWindowWidth() == size.width && Renderer().GetWindowHeight() == size.height;
        }) && Settle();
    }

    // Passes until a frame comes out as the one before (so it is shown from
    // the kept picture), then one more, whose swap puts it on the screen.
    bool Settle()
    {
        FrameImage& image = game.GetApplication().GetFrameImage();
        return PassUntil([&] { return image.GetShown(); }) && game.Pass(16);
    }

    Pixel OnScreen(Pixel p) { return DrawnAt(Renderer(), p); }

    void ClickAt(Pixel layout)
    {
        Pixel p = OnScreen(layout);
        user->MoveTo(p.x, p.y);
        ASSERT_TRUE(game.Pass(16));
        user->Click();
    }

    // The window's picture of a widget's box, as it is drawn now.
    std::vector<char> PictureOf(const char* tag)
    {
        Pixel low = OnScreen(GameSession::At(tag, 0, 0)), high = OnScreen(GameSession::At(tag, 1, 1));
        return user->Picture(low.x, high.y, high.x - low.x, low.y - high.y);
    }

    // Pixels of a picture that are not the bar's colour nor the window's
    // dark fill: the text's.
    static int Ink(const std::vector<char>& picture)
    {
        int ink = 0;
        for (size_t i = 0; i + 3 < picture.size(); i += 4)
            ink += static_cast<unsigned char>(picture[i + 2]) > 128;
        return ink;
    }

    ScratchConfig config;
    GameSession game;
    std::unique_ptr<XUser> user;
};

TEST_P(WindowSize, EveryControlActsWhereItIsDrawn)
{
    Size size = GetParam();
    ASSERT_TRUE(ResizeTo(size));
    // The game session keeps its settings in a config directory of its own.
    std::ifstream kept(std::string(getenv("XDG_CONFIG_HOME")) + "/quellmark/window");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "quellmark-window 1\nwidth " + std::to_string(size.width) + "\nheight " + std::to_string(size.height) + "\n")
        << "the size the player gave the window is kept for the next game";
    PictureArea area = Renderer().GetArea();
    EXPECT_EQ(area.width * LayoutHeight, area.height * LayoutWidth) << "the picture keeps its shape";
    EXPECT_TRUE(area.width == size.width || area.height == size.height) << "and fills the window one way";

    struct Case {
        const char* what;
        std::function<Pixel()> where;
        std::function<bool()> acted;
    };
    GLWidget* date = GLWidget::GetByTag("date", true);
    const std::string startDate = date->GetText();
    const float farmers = GLWidget::GetByTag("farmers", true)->GetLevel();
    TabWindow* reports = dynamic_cast<TabWindow*>(GLWidget::GetByTag("reports", true));
    ASSERT_NE(reports, nullptr);
    const std::vector<char> dateBefore = PictureOf("date"), fundsBefore = PictureOf("funds");
    const std::vector<char> still = PictureOf("storehead");
    const Case cases[] = {
        {"Next-Week", [] { return GameSession::At("update"); }, [&] { return date->GetText() != startDate; }},
        {"farmers +", [] { return GameSession::At("farmers++"); },
            [&] { return GLWidget::GetByTag("farmers", true)->GetLevel() > farmers; }},
        {"justice track", [] { return GameSession::At("justiceslide", 0.9f); },
            [&] { return GLWidget::GetByTag("justiceslide", true)->GetLevel() > 0.7f; }},
        {"Debug tab", [] { return GameSession::AtTab("reports", 1); }, [&] { return reports->GetCurrentTab() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.acted());
        ClickAt(c.where());
        EXPECT_TRUE(PassUntil(c.acted));
    }

    // The date and the funds are read where they are drawn: their pictures
    // change with the week, hold text of the new size, and the label beside
    // them that says the same stays as it was.
    ASSERT_TRUE(Settle());
    EXPECT_NE(PictureOf("date"), dateBefore);
    EXPECT_NE(PictureOf("funds"), fundsBefore);
    EXPECT_EQ(PictureOf("storehead"), still);
    int scale2 = area.height * area.height;
    EXPECT_GT(Ink(PictureOf("date")) * LayoutHeight * LayoutHeight, 30 * scale2) << "the date's text is drawn";
    EXPECT_GT(Ink(PictureOf("funds")) * LayoutHeight * LayoutHeight, 30 * scale2) << "the funds' text is drawn";

    // Bars of the clear colour beside or below the picture.
    if (area.x > 0 || area.y > 0) {
        std::vector<char> bar = area.x > 0 ? user->Picture(0, size.height / 2, 1, 1) : user->Picture(size.width / 2, 0, 1, 1);
        ASSERT_EQ(bar.size(), 4u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<unsigned char>(bar[i]), Bar[i]) << "bar channel " << i;
    }

    ClickAt(GameSession::At("exitbut"));
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = !game.Pass(16);
        usleep(5000);
    }
    EXPECT_TRUE(ended) << "Exit ends the game";
}

// Below the layout's size a thin glyph is narrower than a pixel: each must
// still be drawn, and words as ink, not as a grey smear. The label is read
// where it is drawn: every "l" is a run of inked columns, and a word's
// strokes reach the text's full brightness somewhere.
// The red channel of the picture's pixel at (x, y), of width columns.
int Red(const std::vector<char>& picture, int width, int x, int y)
{
    return static_cast<int>(static_cast<unsigned char>(picture[(y * width + x) * 4 + 2]));
}

void ExpectThinGlyphsAndWordsInk(GameSession& game, XUser& user, const std::function<Pixel(Pixel)>& onScreen,
    const std::function<bool()>& settle)
{
    const int letters = 8;
    GLWidget* label = GLWidget::GetByTag("storehead", true);
    Pixel low = onScreen(GameSession::At(label, 0, 0)), high = onScreen(GameSession::At(label, 1, 1));
    const int width = high.x - low.x, height = low.y - high.y;
    auto picture = [&](const std::string& text) {
        label->SetText(text);
        return game.Pass(16) && settle() ? user.Picture(low.x, high.y, width, height) : std::vector<char>();
    };
    std::vector<char> ells = picture(std::string(letters, 'l'));
    ASSERT_EQ(ells.size(), static_cast<size_t>(width) * height * 4);
    int runs = 0;
    bool inked = false;
    for (int x = 0; x < width; ++x) {
        int column = 0;
        for (int y = 0; y < height; ++y)
            column = std::max(column, Red(ells, width, x, y));
        runs += column > 96 && !inked;
        inked = column > 96;
    }
    EXPECT_EQ(runs, letters) << "every l is drawn";
    std::vector<char> word = picture("Government");
    ASSERT_EQ(word.size(), ells.size());
    int bright = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bright += Red(word, width, x, y) > 160;
    EXPECT_GT(bright, 0) << "the word's strokes are ink";
}

TEST_F(WindowSize, ThinGlyphsAndWordsStayInkBelowTheLayoutsSize)
{
    for (Size size : {Size{640, 480}, Size{533, 400}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ASSERT_TRUE(ResizeTo(size));
        ExpectThinGlyphsAndWordsInk(game, *user, [this](Pixel p) { return OnScreen(p); }, [this] { return Settle(); });
    }
}

// As the window opens at a size the player chose before, smaller than the
// layout, with no resize after.
TEST(SmallWindow, ThinGlyphsAndWordsStayInkFromTheFirstFrame)
{
    GameSession game;
    GLRender* renderer = nullptr;
    for (const Child& child : game.GetKernel().GetChildren())
        if (GLRender* found = dynamic_cast<GLRender*>(static_cast<EventCatcher*>(child.GetCatcher())))
            renderer = found;
    ASSERT_NE(renderer, nullptr);
    renderer->SetChosenSize(533, 400);
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(renderer->GetWindowHeight(), 400);
    XUser user(SDLWindow());
    ASSERT_TRUE(user.IsOpen());
    game.GetApplication().GetClock().SetPaused(true);
    auto onScreen = [renderer](Pixel p) { return DrawnAt(*renderer, p); };
    FrameImage& image = game.GetApplication().GetFrameImage();
    auto settle = [&] { return PassesUntil(game, [&] { return image.GetShown(); }, 20) && game.Pass(16); };
    ExpectThinGlyphsAndWordsInk(game, user, onScreen, settle);
}

// Openbox, a small window manager that honours _NET_WM_STATE_FULLSCREEN,
// for the length of a test.
class WindowManager {
public:
    WindowManager()
    {
        pid = fork();
        if (pid == 0) {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManager()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

private:
    pid_t pid;
};

TEST(FullScreen, F11AndTheBoxFillTheScreenUnderAWindowManagerAndGiveTheWindowBack)
{
    ScratchConfig config;
    WindowManager manager;
    ASSERT_TRUE(AwaitWindowManager(10000)) << "openbox did not start";
    GameSession game;
    ASSERT_TRUE(game.Start());
    GLRender& renderer = *game.GetApplication().GetRenderer();
    XUser user(SDLWindow());
    ASSERT_TRUE(user.IsOpen());
    GLWidget* box = GLWidget::GetByTag("fullbox", true);
    ScreenPlace screen = ScreenSize();
    auto passUntil = [&](const std::function<bool()>& condition) { return PassesUntil(game, condition, 5); };
    auto placed = [](int width, int height) {
        ScreenPlace place;
        return PlaceOnScreen(SDLDrawingWindow(), place) && place.width == width && place.height == height;
    };
    // The box is clicked where the picture of the moment draws it.
    auto clickBox = [&] {
        PictureArea area = renderer.GetArea();
        Pixel at = GameSession::At("fullbox", 0.2f, 0.5f);
        user.MoveTo(area.x + at.x * area.width / LayoutWidth, area.y + at.y * area.height / LayoutHeight);
        ASSERT_TRUE(game.Pass(16));
        user.Click();
    };
    auto tapF11 = [&] {
        user.MoveTo(10, 10);
        user.Tap("F11");
    };
    const struct {
        const char* what;
        std::function<void()> ask;
        bool full;
        int width, height;
    } steps[] = {
        {"F11: full screen", tapF11, true, screen.width, screen.height},
        {"the box: a window again", clickBox, false, LayoutWidth, LayoutHeight},
        {"the box: full screen again", clickBox, true, screen.width, screen.height},
        {"F11: a window again", tapF11, false, LayoutWidth, LayoutHeight},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.ask();
        ASSERT_TRUE(passUntil([&] { return renderer.GetFullscreen() == step.full; }));
        EXPECT_TRUE(passUntil([&] { return placed(step.width, step.height); }));
        ASSERT_TRUE(game.Pass(16));
        EXPECT_EQ(box->Clicked(), step.full) << "the box shows the window as it is";
        ScreenPlace place;
        ASSERT_TRUE(PlaceOnScreen(SDLDrawingWindow(), place));
        if (step.full) {
            EXPECT_EQ(place.x, 0);
            EXPECT_EQ(place.y, 0);
        }
        PictureArea area = renderer.GetArea();
        EXPECT_EQ(area.height, std::min(step.height, step.width * LayoutHeight / LayoutWidth));
        // Taken in the window's pixels: the GUI draws into the whole picture.
        EXPECT_FLOAT_EQ(GLWidget::GetPixelScale(), static_cast<float>(area.height) / LayoutHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSize, ::testing::Values(Size{1600, 1200}, Size{1024, 600}, Size{640, 480}),
    [](const ::testing::TestParamInfo<Size>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
