#include "engine/platform/framepacer.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/glrender.h"
#include "engine/platform/sdlinput.h"
#include "tests/platform/recorder.h"
#include "tests/platform/x_server.h"

namespace {

using Clock = FramePacer::Clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ThreadCpuMs()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Pumps SDL's events, as the input task does each pass, until the condition
// holds; false after 5 s.
bool PumpUntil(const std::function<bool()>& condition)
{
    Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < 5000) {
        SDL_PumpEvents();
        if (condition())
            return true;
        SDL_Delay(5);
    }
    return false;
}

void DrainEvents()
{
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

bool Shown()
{
    return (SDL_GetAppState() & SDL_APPACTIVE) != 0;
}

class PacerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel = new Kernel;
        input = new SDLInput(kernel, false);
        renderer = new GLRender(kernel);
        pacer = renderer->GetPacer();
    }

    void TearDown() override
    {
        pacer = nullptr;
        MMObject::CollectAll();
    }

    void OpenWindow()
    {
        ASSERT_TRUE(input->Init());
        ASSERT_TRUE(renderer->OpenWindow("Quarn Application", 800, 600, 24, false));
        DropWindowEvents();
        pacer->SetPacing(true);
    }

    Pointer<Kernel> kernel;
    SDLInput* input = nullptr;
    GLRender* renderer = nullptr;
    Pointer<FramePacer> pacer;
};

// The picture stays while its look does; a new look, an expose or the
// window shown again after being hidden wants a frame; while hidden none.
TEST_F(PacerTest, TheWindowKeepsItsPictureUntilTheLookChangesOrItIsLost)
{
    OpenWindow();
    EXPECT_TRUE(pacer->WantsFrame("a")) << "nothing drawn yet";
    EXPECT_FALSE(pacer->GetPending());
    pacer->FrameDrawn("a");
    EXPECT_TRUE(pacer->GetPending()) << "the frame drawn waits for its swap";
    EXPECT_FALSE(pacer->WantsFrame("a"));
    EXPECT_TRUE(pacer->WantsFrame("b"));

    ASSERT_TRUE(ExposeWindow());
    ASSERT_TRUE(AwaitQueued(SDL_VIDEOEXPOSEMASK, 1));
    EXPECT_TRUE(pacer->WantsFrame("a")) << "the expose lost the picture";
    pacer->FrameDrawn("a");
    EXPECT_FALSE(pacer->WantsFrame("a"));

    ASSERT_TRUE(SetWindowMapped(false));
    ASSERT_TRUE(PumpUntil([] { return !Shown(); }));
    EXPECT_FALSE(pacer->WantsFrame("a"));
    EXPECT_FALSE(pacer->WantsFrame("b")) << "hidden, nothing is drawn";
    ASSERT_TRUE(SetWindowMapped(true));
    ASSERT_TRUE(PumpUntil(Shown));
    EXPECT_TRUE(pacer->WantsFrame("a")) << "shown again, the picture is drawn anew";
}

// Where the swap does not wait for the display (Xvfb's), frames are shown a
// refresh period apart, at the display's rate.
TEST_F(PacerTest, FramesAreShownNoSoonerThanARefreshApart)
{
    OpenWindow();
    EXPECT_GE(pacer->GetRefreshHz(), 1);
    EXPECT_LE(pacer->GetRefreshHz(), 1000);
    double periodMs = std::chrono::duration<double, std::milli>(pacer->GetPeriod()).count();
    EXPECT_NEAR(periodMs * pacer->GetRefreshHz(), 1000, 0.01);
    const int frames = 12;
    Clock::time_point first;
    for (int i = 0; i < frames; ++i) {
        pacer->FrameDrawn(std::to_string(i));
        pacer->Wait(-1);
        if (i == 0)
            first = Clock::now();
        SDL_GL_SwapBuffers();
        pacer->Swapped();
    }
    double spanMs = MsSince(first);
    EXPECT_EQ(pacer->GetSwaps(), frames);
    EXPECT_FALSE(pacer->GetPending());
    // The last frame is handed over a little before its refresh.
    EXPECT_GE(spanMs, (frames - 1) * periodMs - 3.5);
    EXPECT_LT(spanMs, 2 * (frames - 1) * periodMs) << "paced, not slowed";
}

// With no frame waiting, a wait sleeps until its time or the window's next
// input, using no processor meanwhile; input that follows within a refresh
// waits for the rest of that refresh.
TEST_F(PacerTest, AnIdleWaitSleepsUntilItsTimeOrInput)
{
    OpenWindow();
    double cpu = ThreadCpuMs();
    Clock::time_point start = Clock::now();
    pacer->Wait(100);
    double sleptMs = MsSince(start);
    EXPECT_GE(sleptMs, 100);
    EXPECT_LT(sleptMs, 1000);
    EXPECT_LT(ThreadCpuMs() - cpu, 5) << "a sleep, not a spin";

    ASSERT_TRUE(MovePointerTo(10, 10));
    start = Clock::now();
    pacer->Wait(5000);
    EXPECT_LT(MsSince(start), 1000) << "the pointer's move woke it";
    Clock::time_point woken = Clock::now();
    DrainEvents();

    ASSERT_TRUE(MovePointerTo(20, 20));
    pacer->Wait(5000);
    double periodMs = std::chrono::duration<double, std::milli>(pacer->GetPeriod()).count();
    EXPECT_GE(MsSince(woken), periodMs - 0.5) << "no sooner than a refresh after the last pass";
    EXPECT_LT(MsSince(woken), 1000);
}

// In the main loop a window at rest runs a pass for its one frame, one to
// show it and one at the time asked for, and no other.
TEST_F(PacerTest, AMainLoopAtRestRunsOnlyThePassesItNeeds)
{
    Recorder* application = new Recorder;
    kernel->AddChild(application, UPDATE_MASK | RENDER_MASK | SETUP_MASK, 500);
    int total = 0;
    application->SetHook([&](const Event& event) {
        if (event.type == EVENT_INITIAL_SETUP)
            DropWindowEvents();
        if (event.type == EVENT_UPDATE) {
            total += event.update.elapsed;
            if (total >= 600)
                return false;
            kernel->WakeWithin(600 - total);
        }
        if (event.type == EVENT_RENDER && kernel->WantsFrame("still"))
            kernel->FrameDrawn("still");
        return true;
    });
    EXPECT_TRUE(kernel->MainLoop());
    EXPECT_GE(total, 600);
    EXPECT_LE(application->OfType(EVENT_UPDATE).size(), 4u);
    EXPECT_EQ(pacer->GetSwaps(), 1);
    EXPECT_FALSE(pacer->GetPacing()) << "only while the loop runs";
}

} // namespace
