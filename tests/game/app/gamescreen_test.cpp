#include <GL/gl.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/theme.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "tests/game/app/program_run.h"
#include "tests/game/app/program_window.h"
#include "tests/support/game_session.h"
#include "tests/support/test_window.h"

namespace {

class GameScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    Application& App() { return game.GetApplication(); }
    GLWidget* Widget(const char* tag) { return GLWidget::GetByTag(tag, true); }

    // Opens the country list and presses on item i.
    bool Choose(int i)
    {
        GLWidget* combo = Widget("countrysel");
        float fy = combo->GetTheme()->GetFontSize().y;
        float height = combo->GetSize().y;
        Pixel item = GameSession::At(combo, 0.5f, -(2 * i + 1) * fy / height);
        return game.Click("countrysel") && game.MoveTo(item) && game.Press(item) && game.Lift(item);
    }

    GameSession game;
};

TEST_F(GameScreen, NewGameMakesTheWorldAndFillsTheScreen)
{
    Country& player = *App().GetPlayer();
    EXPECT_EQ(player.GetName(), "Quellmark");
    EXPECT_EQ(player.GetPopulation(), 38685.0f);
    GLWidget* combo = Widget("countrysel");
    for (int i = 0; i < Application::OTHER_COUNTRIES; ++i) {
        Country& c = *App().GetCountry(i);
        SCOPED_TRACE(c.GetName());
        EXPECT_GE(c.GetPopulation(), 20000.0f);
        EXPECT_LT(c.GetPopulation(), 70000.0f);
        ASSERT_FALSE(c.GetName().empty());
        EXPECT_TRUE(isupper(static_cast<unsigned char>(c.GetName()[0])));
        EXPECT_EQ(combo->GetItems()[i], c.GetName());
        EXPECT_EQ(player.IsFineTrader(&c), i == 0 || i == 2 || i == 5);
    }
    EXPECT_EQ(Widget("newspaper")->GetText(), "Quellmark Newspaper");
    EXPECT_EQ(App().GetSelected(), App().GetCountry(0));
    EXPECT_FLOAT_EQ(Widget("lration")->GetLevel(), 0.5f);
    EXPECT_FLOAT_EQ(Widget("gration")->GetLevel(), 0.5f);
    EXPECT_EQ(Widget("stockbuy")->GetLevel(), 0.0f);
    std::ostringstream line;
    Country& third = *App().GetCountry(2);
    line << "\nCountry 3: " << third.GetName() << " - " << third.GetLivestockPrice() << " " << third.GetGrainPrice()
         << " " << third.GetLivestockSellPrice() << " " << third.GetGrainSellPrice() << "\n";
    EXPECT_NE(Widget("continentinfo")->GetText().find(line.str()), std::string::npos);
}

TEST_F(GameScreen, FramesAreClearedToBlueAfterTheFirst)
{
    float clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[2], 0.8f);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);
    ASSERT_TRUE(game.Pass());
    unsigned char pixel[4];
    glReadBuffer(GL_BACK);
    glReadPixels(400, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 204) << "an empty part of the screen shows the background";
}

// The pointer crossing the empty gap right of the Kept Reigns window
// changes nothing drawn, so after the first frames the kept picture is
// shown, and it is the frame that drawing everything gives.
TEST_F(GameScreen, PointerMovingOverTheBackgroundShowsTheKeptPicture)
{
    FrameImage& image = App().GetFrameImage();
    for (int y = 250; y < 255; ++y)
        ASSERT_TRUE(game.MoveTo({785, y}, 16));
    EXPECT_TRUE(image.GetShown());
    std::vector<uint8_t> shown = ReadWindowPixels(800, 600);
    image.Forget();
    ASSERT_TRUE(App().Render());
    EXPECT_FALSE(image.GetShown());
    EXPECT_TRUE(ReadWindowPixels(800, 600) == shown);
}

TEST_F(GameScreen, PointerReachesTheWidgetsInGuiCoordinates)
{
    ASSERT_TRUE(game.MoveTo({10, 20}));
    Vector mouse = Widget("statewin")->GetMouse();
    EXPECT_NEAR(mouse.x, (2 * 10 / 800.0f - 1) * 1.3f * 800 / 600, 1e-5);
    EXPECT_NEAR(mouse.y, (1 - 2 * 20 / 600.0f) * 1.3f, 1e-5);
}

TEST_F(GameScreen, ChoosingACountryMakesItTheTradingPartner)
{
    ASSERT_TRUE(Choose(4));
    EXPECT_EQ(Widget("countrysel")->GetCurrentText(), App().GetCountry(4)->GetName());
    EXPECT_EQ(App().GetSelected(), App().GetCountry(4));
    Widget("stockbuy")->SetLevel(0.5f);
    ASSERT_TRUE(game.Pass());
    // What half the funds buy from this partner, then half the herd.
    const Country& player = *App().GetPlayer();
    char expected[64];
    snprintf(expected, sizeof expected, "Livestock to Buy/Sell: %.0f / %.0f",
             static_cast<double>(player.PurchaseOffer(0.5f, 0, 0, App().GetCountry(4)).livestock),
             static_cast<double>(player.GetLivestock().GetAmount() * 0.5f));
    EXPECT_EQ(Widget("stockbuylab")->GetText(), expected);
    // The numbered form of an item still names its country.
    Widget("countrysel")->SetItemText(7, "Country 10");
    ASSERT_TRUE(Choose(7));
    EXPECT_EQ(App().GetSelected(), App().GetCountry(9));
    EXPECT_EQ(Widget("stockbuy")->GetLevel(), 0.0f) << "a new partner clears the trade sliders";
}

TEST_F(GameScreen, ExitButtonEndsTheRunBeforeTheGameMoves)
{
    struct QuitCounter : EventCatcher {
        int quits = 0;
        bool GotEvent(Event event) override
        {
            quits += event.type == EVENT_QUIT;
            return true;
        }
    };
    QuitCounter* counter = new QuitCounter;
    game.GetKernel().AddChild(counter, WINDOW_MASK, 500);
    // The press comes with the millisecond after which a step would be due.
    Pixel exit = GameSession::At("exitbut");
    ASSERT_TRUE(game.MoveTo(exit));
    ASSERT_TRUE(game.Pass(985));
    std::string date = Widget("date")->GetText();
    EXPECT_FALSE(game.Press(exit)) << "the pass that sees the click fails";
    EXPECT_EQ(counter->quits, 1);
    EXPECT_EQ(Widget("date")->GetText(), date) << "no step and no label update after the click";
    EXPECT_TRUE(game.Release());
    EXPECT_EQ(App().GetPlayer(), nullptr);
}

TEST_F(GameScreen, EscapeEndsTheRunAndTheReleaseFreesTheWorld)
{
    EXPECT_FALSE(game.KeyDown(SDLK_ESCAPE));
    ASSERT_NE(App().GetPlayer(), nullptr) << "the world lives until the release event";
    EXPECT_TRUE(game.Release());
    EXPECT_EQ(App().GetPlayer(), nullptr);
    EXPECT_EQ(App().GetDate(), nullptr);
    EXPECT_EQ(App().GetNewspaper(), nullptr);
    for (int i = 0; i < Application::OTHER_COUNTRIES; ++i)
        EXPECT_EQ(App().GetCountry(i), nullptr);
}

}

namespace {

std::string Shell(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

// A directory of its own for a test's shots and logs: the plain and the
// sanitizer build may run it at the same time. Empty when it cannot be made.
std::string ScratchDirectory()
{
    std::string dir = ::testing::TempDir() + "quellmark-XXXXXX";
    return mkdtemp(&dir[0]) ? dir + "/" : "";
}

// The window of the game started as pid, waited for; empty when none appears.
std::string GameWindow(pid_t pid)
{
    unsigned long window = FindProgramWindow(pid, "Quarn Application", 20000);
    return window ? std::to_string(window) : "";
}

// Where the player finds the controls: the screen built from the same files
// in a window of the game's size.
struct ScreenMap {
    Pixel week, knob, knobEnd, pause, speed1, speed16, ration, help;
    // The line the help is written on, and the food state's line.
    std::string helpCrop, foodCrop;
    // The day of the month in the date label.
    int dayX, dayY, dayWidth, dayHeight;
};

// An ImageMagick geometry of a widget's box on the screen.
std::string Crop(const char* tag)
{
    Pixel low = GameSession::At(tag, 0, 0), high = GameSession::At(tag, 1, 1);
    std::ostringstream crop;
    crop << high.x - low.x << "x" << low.y - high.y << "+" << low.x << "+" << high.y;
    return crop.str();
}

ScreenMap MapTheScreen()
{
    ScreenMap map{};
    TestWindow window;
    if (!window.IsOpen() || chdir(SourcePath("data").c_str()) != 0)
        return map;
    GLWidget::StartGUI("my.gui.debug");
    map.week = GameSession::At("update");
    GLWidget* slider = GLWidget::GetByTag("lration", true);
    float k = slider->GetTheme()->GetMarkSize(), track = slider->GetSize().x;
    map.knob = GameSession::At(slider, 0.5f * track / (track + k), 0.5f);
    map.knobEnd = GameSession::At(slider, 0.97f * track / (track + k), 0.5f);
    map.pause = GameSession::At("pausebut");
    map.speed1 = GameSession::At("speed1");
    map.speed16 = GameSession::At("speed16");
    map.ration = GameSession::At("lrationlab");
    map.help = GameSession::At("helpframe", 0.99f, 0.5f);
    map.helpCrop = Crop("helpline");
    map.foodCrop = Crop("foodstate");
    GLWidget* date = GLWidget::GetByTag("date", true);
    Vector font = date->GetTheme()->GetFontSize();
    GLWidget::GetFont().SetSize(font.x, font.y);
    float before = GLWidget::GetFont().Length("The date is 1358/05/");
    float day = GLWidget::GetFont().Length("16");
    float width = date->GetSize().x;
    Pixel left = GameSession::At(date, (font.x / 2 + before) / width, 0.0f);
    Pixel right = GameSession::At(date, (font.x / 2 + before + day) / width, 1.0f);
    map.dayX = left.x;
    map.dayY = right.y;
    map.dayWidth = right.x - left.x;
    map.dayHeight = left.y - right.y;
    GLWidget::Quit();
    return map;
}

std::string Shot(const std::string& window, const std::string& file)
{
    Shell("import -window " + window + " " + file + " 2>&1");
    return file;
}

// ImageMagick's digest of the shot's pixels, or of the part of them that
// crop names.
std::string Signature(const std::string& shot, const std::string& crop = "")
{
    std::string part = crop.empty() ? "" : " -crop " + crop + " +repage";
    return Shell("convert " + shot + part + " -format %# info:");
}

std::string DaySignature(const std::string& shot, const ScreenMap& map)
{
    std::ostringstream crop;
    crop << map.dayWidth << "x" << map.dayHeight << "+" << map.dayX << "+" << map.dayY;
    return Signature(shot, crop.str());
}

TEST(GameProgram, PlaysAsAPlayerRunsIt)
{
    ScreenMap map = MapTheScreen();
    ASSERT_GT(map.dayWidth, 0);
    std::string dir = ScratchDirectory();
    ASSERT_FALSE(dir.empty());
    std::string out = dir + "quellmark.out", err = dir + "quellmark.err";
    pid_t pid = StartProgram(out, err);
    ASSERT_GE(pid, 0);
    std::string window = GameWindow(pid);
    ASSERT_FALSE(window.empty()) << "no game window appeared";
    // The screen is drawn once the GUI is built, which a sanitizer build on a
    // busy machine takes its time for.
    std::string first = dir + "quellmark-1.png";
    int colours = 0;
    for (int tries = 0; tries < 60 && colours <= 100; ++tries) {
        usleep(500000);
        colours = atoi(Shell("convert " + Shot(window, first) + " -format %k info:").c_str());
    }
    EXPECT_GT(colours, 100) << "the screenshot shows no game screen";
    std::string dayBefore = DaySignature(first, map);

    // xdotool steps for the game's window.
    auto move = [&window](Pixel p) {
        return " mousemove --window " + window + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " sleep 0.1";
    };
    // A sanitizer build on a busy machine draws a few frames a second: what
    // a step changes is waited for, up to half a minute, rather than slept on.
    auto waitFor = [](const std::function<bool()>& happened) {
        for (int tries = 0; tries < 60; ++tries) {
            if (happened())
                return true;
            usleep(500000);
        }
        return happened();
    };
    // The game takes whatever came since its last update as one state, and
    // the first pointer position it sees as its reference: a press that
    // shares an update with that first position or with the release before
    // it is lost, and the moves that share one with it are lost to a drag.
    // Keys and buttons are held until what they do is seen, and after moves
    // and releases the test waits until the game has shown two new pictures
    // (its clock redraws the date every second): by then it has taken them.
    std::string picture = dir + "quellmark-3.png";
    auto taken = [&] {
        std::string shown = Signature(Shot(window, picture));
        int newPictures = 0;
        return waitFor([&] {
            std::string now = Signature(Shot(window, picture));
            newPictures += now != shown;
            shown = now;
            return newPictures >= 2;
        });
    };
    Shell("xdotool" + move({400, 300}) + move(map.week));
    EXPECT_TRUE(taken()) << "the game stopped drawing";
    // Held until the date moves on, however long an update takes.
    Shell("xdotool mousedown 1");
    EXPECT_TRUE(waitFor([&] { return DaySignature(Shot(window, dir + "quellmark-2.png"), map) != dayBefore; }))
        << "the week button did not move the date on";
    Shell("xdotool mouseup 1");
    EXPECT_TRUE(taken()) << "the game stopped drawing";

    // More livestock for everyone: the people are well fed.
    Shell("xdotool" + move(map.knob) + " mousedown 1");
    EXPECT_TRUE(taken()) << "the game stopped drawing";
    std::string drag = "xdotool";
    for (int x = map.knob.x; x <= map.knobEnd.x; x += 4)
        drag += move({x, map.knob.y});
    Shell(drag);
    bool fed = waitFor([&] { return FileText(out).find("the people are well fed!\n") != std::string::npos; });
    Shell("xdotool mouseup 1");
    Shell("xdotool" + move({400, 300}) + " keydown Escape");
    int status = FinishProgram(pid, 30000);
    Shell("xdotool keyup Escape");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fed) << FileText(out);
    std::istringstream lines(FileText(err));
    for (std::string line; std::getline(lines, line);)
        for (const char* bad : {"rror", "ailed", "Invalid", "Could not", "Unsupported", "recgonised", "Caught signal",
                                "runtime error", "Sanitizer", "not a "})
            EXPECT_EQ(line.find(bad), std::string::npos) << line;
    // The shots and logs of a failed run stay for a look.
    if (!::testing::Test::HasFailure())
        Shell("rm -rf " + dir);
}

}

namespace {

int Count(const std::string& text, const std::string& line)
{
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

// A player who pauses, speeds the game up, rests the pointer on controls and
// reads the report, through the X server: the well-fed verdict the program
// prints at every step is the clock that is read.
TEST(GameProgram, PausesSpeedsUpExplainsAndReports)
{
    ScreenMap map = MapTheScreen();
    ASSERT_GT(map.dayWidth, 0);
    std::string dir = ScratchDirectory();
    ASSERT_FALSE(dir.empty());
    std::string out = dir + "quellmark-pace.out";
    pid_t pid = StartProgram(out, "/dev/null");
    ASSERT_GE(pid, 0);
    std::string window = GameWindow(pid);
    ASSERT_FALSE(window.empty()) << "no game window appeared";
    auto move = [&window](Pixel p) {
        return " mousemove --window " + window + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " sleep 0.2";
    };
    // Quick taps, as a touchpad gives them.
    auto tap = [&](Pixel p) { Shell("xdotool" + move(p) + " click 1 sleep 0.5"); };
    auto fed = [&] { return Count(FileText(out), "the people are well fed!\n"); };
    auto waitFor = [](const std::function<bool()>& happened) {
        for (int tries = 0; tries < 120 && !happened(); ++tries)
            usleep(250000);
        return happened();
    };
    // Steps printed over a few seconds of real time.
    auto stepsIn = [&](int ms) {
        int before = fed();
        usleep(static_cast<useconds_t>(ms) * 1000);
        return fed() - before;
    };
    std::string food = dir + "quellmark-food.png";
    auto greenOverRed = [&] {
        std::string shot = Shot(window, food);
        return atof(Shell("convert " + shot + " -crop " + map.foodCrop + " +repage -format '%[fx:maxima.g-maxima.r]' info:")
                        .c_str());
    };
    ASSERT_TRUE(waitFor([&] { return atoi(Shell("convert " + Shot(window, food) + " -format %k info:").c_str()) > 100; }));
    EXPECT_LT(greenOverRed(), 0) << "fed as normal: the parchment text";

    std::string drag = "xdotool" + move(map.knob) + " mousedown 1";
    for (int x = map.knob.x; x <= map.knobEnd.x; x += 4)
        drag += move({x, map.knob.y});
    Shell(drag + " mouseup 1");
    EXPECT_TRUE(waitFor([&] { return fed() >= 2; })) << "no step with the people well fed";
    EXPECT_TRUE(waitFor([&] { return greenOverRed() > 0.2; })) << "the report shows the well-fed state in green";

    // A loaded machine's sanitizer build may take a while over the update
    // that takes a tap: each pace is measured once it has set in.
    tap(map.pause);
    bool paused = false;
    for (int tries = 0; tries < 20 && !paused; ++tries)
        paused = stepsIn(1500) == 0;
    EXPECT_TRUE(paused) << "paused, no step runs";
    EXPECT_EQ(stepsIn(3000), 0) << "and none later";
    tap(map.speed16);
    usleep(1000000);
    int fast = stepsIn(3000);
    tap(map.speed1);
    usleep(1500000);
    int normal = stepsIn(3000);
    EXPECT_GE(fast, 16) << "16 times: sixteen steps a second";
    EXPECT_LE(normal, 5) << "back at one step a second";
    EXPECT_GT(fast, 3 * normal);

    std::string help = dir + "quellmark-help.png";
    auto helpAt = [&](Pixel p) {
        Shell("xdotool" + move(p) + " sleep 1");
        return Signature(Shot(window, help), map.helpCrop);
    };
    std::string ration = helpAt(map.ration), pause = helpAt(map.pause), idle = helpAt({799, 320});
    EXPECT_NE(ration, pause) << "each control has its own line";
    EXPECT_NE(ration, idle);
    EXPECT_EQ(helpAt(map.ration), ration) << "the same control, the same line";

    Shell("xdotool" + move({400, 300}) + " key Escape");
    int status = FinishProgram(pid, 10000);
    EXPECT_EQ(status, 0);
    if (!::testing::Test::HasFailure())
        Shell("rm -rf " + dir);
}

}
