#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "engine/platform/glrender.h"
#include "engine/platform/sdlinput.h"
#include "tests/game/app/x_user.h"
#include "tests/support/game_session.h"
#include "tests/support/test_window.h"

// The game seeds its random numbers from the wall clock at set-up; while
// a test fixes it, every game played starts from the same second and so
// plays the same game. Other tests of this program see the real clock.
std::atomic<bool> fixedClock(false);

extern "C" time_t time(time_t* result)
{
    timespec now = {};
    if (fixedClock)
        now.tv_sec = 1000000000;
    else
        clock_gettime(CLOCK_REALTIME, &now);
    if (result)
        *result = now.tv_sec;
    return now.tv_sec;
}

namespace {

using std::chrono::steady_clock;

// A sanitizer build draws a frame in full several times slower than a
// refresh: there the click's frame is allowed that much longer.
#if defined(__SANITIZE_ADDRESS__)
const double DrawingMs = 500;
#else
const double DrawingMs = 0;
#endif

const char* const NumberLabels[] = {"funds", "date", "debuginfo", "paperlab", "notices", "foodstate", "continentinfo"};

// Runs hooks of a test inside the game's own main loop, after the game's
// own handlers: at the end of set-up and after each update.
class Hooks : public EventCatcher {
public:
    bool GotEvent(Event event) override
    {
        if (event.type == EVENT_INITIAL_SETUP && setUp)
            setUp();
        if (event.type == EVENT_UPDATE && updated)
            return updated(event.update.elapsed);
        return true;
    }

    std::function<void()> setUp;
    std::function<bool(int)> updated;
};

// The game as its program builds it, run in its real main loop with the
// pacing; in data/, where it finds its files. A test that runs one ends
// with MMObject::CollectAll.
class PacedGame {
public:
    PacedGame()
    {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd))
            oldDirectory = cwd;
        inData = chdir(SourcePath("data").c_str()) == 0;
        kernel = new Kernel;
        new SDLInput(kernel, false);
        renderer = new GLRender(kernel);
        application = new Application;
        held = application;
        application->SetKernel(kernel);
        kernel->AddChild(application, APPLICATION_MASK, APPLICATION_PRIORITY);
        hooks = new Hooks;
        kernel->AddChild(hooks, SETUP_MASK | UPDATE_MASK, APPLICATION_PRIORITY - 100);
    }

    ~PacedGame()
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        held = nullptr;
        kernel = nullptr;
        // What the run made goes; the test's end collects the rest.
        MMObject::CollectGarbage();
        if (!oldDirectory.empty() && chdir(oldDirectory.c_str()) != 0)
            oldDirectory.clear();
    }

    bool Run() { return inData && kernel->MainLoop(); }

    std::string oldDirectory;
    bool inData = false;
    Pointer<Kernel> kernel;
    GLRender* renderer = nullptr;
    Application* application = nullptr;
    Pointer<Application> held;
    Hooks* hooks = nullptr;
};

std::vector<std::string> Numbers()
{
    std::vector<std::string> texts;
    for (const char* tag : NumberLabels)
        texts.push_back(GLWidget::GetByTag(tag, true)->GetText());
    return texts;
}

// Steps at 16 times and gorging people, whose verdict is printed each step.
void Hurry(Application& application)
{
    application.GetClock().SetSpeed(16);
    GLWidget::GetByTag("lration", true)->SetLevel(1);
}

// At 16 times, so that steps, stories and the verdicts on the terminal come
// many a second, the game in its paced main loop gives the same numbers and
// output as passes of the same lengths driven by hand, every frame drawn;
// and its passes' time adds up to the time that passed, so each speed keeps
// its pace.
TEST(Pacing, TheSameSeededGameGivesTheSameNumbersAndOutputAsUnpacedPasses)
{
    fixedClock = true;
    const int runMs = 3000;
    std::vector<int> elapsed;
    std::vector<std::string> paced;
    std::string pacedOutput;
    long swaps = 0;
    double wallMs = 0;
    {
        PacedGame game;
        steady_clock::time_point start;
        int total = 0;
        game.hooks->setUp = [&] {
            Hurry(*game.application);
            start = steady_clock::now();
            testing::internal::CaptureStdout();
        };
        game.hooks->updated = [&](int ms) {
            elapsed.push_back(ms);
            total += ms;
            if (total < runMs)
                return true;
            wallMs = std::chrono::duration<double, std::milli>(steady_clock::now() - start).count();
            paced = Numbers();
            return false;
        };
        ASSERT_TRUE(game.Run());
        pacedOutput = testing::internal::GetCapturedStdout();
        swaps = game.renderer->GetPacer()->GetSwaps();
        ASSERT_FALSE(elapsed.empty());
        int sum = 0;
        for (int ms : elapsed)
            sum += ms;
        EXPECT_NEAR(sum, wallMs, 20) << "the passes' time is the time that passed";
    }
    // 48 steps, a new picture each, and nothing drawn in between: far fewer
    // passes than an unpaced loop's hundreds a second.
    EXPECT_LT(elapsed.size(), 600u);
    EXPECT_GE(swaps, 1);
    EXPECT_LE(swaps, 3 * 60 + 5) << "no more than one frame a refresh";

    GameSession replay;
    ASSERT_TRUE(replay.Start());
    Hurry(replay.GetApplication());
    testing::internal::CaptureStdout();
    for (int ms : elapsed)
        ASSERT_TRUE(replay.Pass(ms));
    std::string replayOutput = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Numbers(), paced);
    EXPECT_EQ(replayOutput, pacedOutput);
    EXPECT_NE(pacedOutput, "") << "the verdicts came";
}

// A click through the X server on a button of a screen at rest (paused,
// the pointer resting on the button, nothing changing) changes the window's
// pixels within two refresh periods, as it did while the loop spun.
TEST(Pacing, AClickShowsItsEffectWithinTwoRefreshes)
{
    std::atomic<bool> ran(false);
    std::atomic<double> shownMs(-1);
    double periodMs = 0;
    int speed = 0;
    bool paused = true;
    {
        PacedGame game;
        std::thread user;
        int total = 0;
        game.hooks->setUp = [&] {
            game.application->GetClock().SetPaused(true);
            unsigned long window = SDLWindow();
            ASSERT_NE(window, 0u);
            Pixel button = GameSession::At("speed4");
            user = std::thread([&ran, &shownMs, window, button] {
                XUser screen(window);
                if (!screen.IsOpen())
                    return;
                screen.MoveTo(button.x, button.y);
                // At rest: the same picture for longer than the frame rate's second.
                std::vector<char> before = screen.Picture();
                for (auto still = steady_clock::now(); steady_clock::now() - still < std::chrono::milliseconds(1300);) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    std::vector<char> now = screen.Picture();
                    if (now != before) {
                        before = now;
                        still = steady_clock::now();
                    }
                }
                screen.Click();
                auto clicked = steady_clock::now();
                while (steady_clock::now() - clicked < std::chrono::seconds(2)) {
                    if (screen.Picture() != before) {
                        shownMs = std::chrono::duration<double, std::milli>(steady_clock::now() - clicked).count();
                        break;
                    }
                }
                ran = true;
                screen.TapEscape();
            });
        };
        // Should the user never come, the game ends by itself.
        game.hooks->updated = [&](int ms) {
            total += ms;
            speed = game.application->GetClock().GetSpeed();
            paused = game.application->GetClock().GetPaused();
            return total < 20000;
        };
        EXPECT_TRUE(game.Run());
        if (user.joinable())
            user.join();
        periodMs = std::chrono::duration<double, std::milli>(game.renderer->GetPacer()->GetPeriod()).count();
    }
    MMObject::CollectAll();
    ASSERT_TRUE(ran);
    EXPECT_GE(shownMs, 0) << "the click changed nothing on screen";
    EXPECT_LE(shownMs, 2 * periodMs + DrawingMs);
    EXPECT_EQ(speed, 4);
    EXPECT_FALSE(paused);
}

} // namespace
