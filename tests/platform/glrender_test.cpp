/*
 * Tests the renderer together with the kernel and the SDL input task on a real window: what
 * opening it sets up, how a close request ends the main loop or an update, and which SDL events
 * stay queued for others. Tests either let the kernel's main loop open the window or open it
 * themselves and call a consumer directly. SDL's event queue is the state they share, so window
 * events are drained before a test pushes its own, and the queue is peeked at afterwards to see
 * what was left.
 */
#include "engine/platform/glrender.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/platform/sdlinput.h"
#include "tests/platform/recorder.h"
#include "tests/platform/x_server.h"

namespace {

// Builds the objects but opens no window: the main-loop tests need the kernel to do that itself,
// and the start-up failure test needs an attempt that fails.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel = new Kernel;
        input = new SDLInput(kernel, false);
        renderer = new GLRender(kernel);
    }

    // Runs before the kernel member is destroyed, since gtest destroys the fixture only after
    // TearDown returns.
    void TearDown() override { MMObject::CollectAll(); }

    // A failed ASSERT in here leaves only this helper, not the calling test. Draining comes last
    // because opening the window is what brings the events that would otherwise mix with pushed
    // ones.
    void OpenWindow()
    {
        ASSERT_TRUE(input->Init());
        ASSERT_TRUE(renderer->OpenWindow("Quarn Application", 800, 600, 24, false));
        DropWindowEvents();
    }

    Pointer<Kernel> kernel;
    SDLInput* input = nullptr;
    GLRender* renderer = nullptr;
};

// SDL hands back pointers to its own strings, so the title is copied into the result; a title that
// was never set comes back null and becomes an empty string.
std::string Caption()
{
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    return title ? title : "";
}

// Everything but the type stays zero, which is enough where a test only follows which events are
// taken or kept. The function returns void because gtest's ASSERT macros need that.
void PushOfType(Uint8 type)
{
    SDL_Event event = {};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// Peeks rather than polls, so a test can check the queue and then run the consumer again on the
// same events. The types come in queue order, which the comparisons rely on.
std::vector<int> QueuedTypes()
{
    std::vector<int> types;
    for (const SDL_Event& event : PeekQueue())
        types.push_back(event.type);
    return types;
}

TEST_F(RendererTest, MainLoopOpensTheGameWindowAndAQuitRequestEndsItAfterThatPass)
{
    Recorder* application = new Recorder;
    kernel->AddChild(application, APPLICATION_MASK, 500);
    // A close request and a key press arriving in the same pass.
    application->SetHook([](const Event& event) {
        if (event.type == EVENT_INITIAL_SETUP) {
            // Opening the window has queued events by now; they go first, so that the key and the
            // quit request are all the first pass finds. The input task has to take the key and
            // still leave the request for the renderer.
            DropWindowEvents();
            SDL_Event key = {};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_k;
            key.key.keysym.unicode = 'k';
            SDL_PushEvent(&key);
            PushOfType(SDL_QUIT);
        }
        return true;
    });

    EXPECT_TRUE(kernel->MainLoop());

    SDL_Surface* screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 800);
    EXPECT_EQ(screen->h, 600);
    EXPECT_NE(screen->flags & SDL_OPENGL, 0u);
    EXPECT_EQ(Caption(), "Quarn Application");

    std::vector<Event> keyboards = application->OfType(EVENT_KEYBOARD);
    ASSERT_EQ(keyboards.size(), 1u) << "the input task still reports the keys of that pass";
    EXPECT_TRUE(keyboards[0].keyboard.fired['k']);
    EXPECT_TRUE(application->OfType(EVENT_UPDATE).empty()) << "the pass stops at the renderer";
    EXPECT_TRUE(application->OfType(EVENT_RENDER).empty()) << "no render pass follows";
    EXPECT_EQ(application->OfType(EVENT_RELEASE_RESOURCES).size(), 1u);
    // The early end still goes through resource release, after everything else the application
    // receives.
    EXPECT_EQ(application->GetEvents().back().type, EVENT_RELEASE_RESOURCES);
    EXPECT_TRUE(QueuedTypes().empty()) << "the quit request is taken from the queue";
}

TEST_F(RendererTest, CloseRequestFollowedByAnExposeEndsTheFirstPass)
{
    Recorder* application = new Recorder;
    kernel->AddChild(application, APPLICATION_MASK, 500);
    // Set inside the hook and checked after the loop, so a run in which the X server's events came
    // in another order fails instead of passing without having tested the case.
    bool exposeLast = false;
    application->SetHook([&exposeLast](const Event& event) {
        if (event.type == EVENT_INITIAL_SETUP) {
            DropWindowEvents();
            // Through the X server, as a window being closed while it is
            // uncovered gets them.
            exposeLast = CloseThenExpose() && AwaitQueued(SDL_QUITMASK | SDL_VIDEOEXPOSEMASK, 2) &&
                         PeekQueue().back().type == SDL_VIDEOEXPOSE;
        }
        // The application's update is reached only if the request was lost;
        // ending the loop there keeps the test from running on.
        return event.type != EVENT_UPDATE;
    });

    EXPECT_TRUE(kernel->MainLoop());
    EXPECT_TRUE(exposeLast);
    EXPECT_TRUE(application->OfType(EVENT_UPDATE).empty()) << "the renderer ends the first pass";
    EXPECT_EQ(application->OfType(EVENT_RELEASE_RESOURCES).size(), 1u);
}

TEST_F(RendererTest, OpenWindowSetsViewportProjectionAndClearColour)
{
    OpenWindow();

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 800, 600}));

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    // 45 degrees vertically, aspect 4:3, near 1, far 10000.
    const float f = 1.0f / std::tan(22.5f * static_cast<float>(M_PI) / 180.0f);
    // OpenGL returns matrices column by column, so each row here is a column. With f = 1 /
    // tan(22.5 degrees) = 2.4142 the first element is 1.8107. The depth terms are -(far + near) /
    // (far - near) = -1.0002 at index 10 and -2 * far * near / (far - near) = -2.0002 at index 14.
    const float expected[16] = {
        f * 3.0f / 4.0f, 0, 0, 0,
        0, f, 0, 0,
        0, 0, -10001.0f / 9999.0f, -1,
        0, 0, -20000.0f / 9999.0f, 0,
    };
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(projection[i], expected[i], 1e-5) << "element " << i;

    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{0, 0, 1, 0}));

    int doubleBuffer = 0;
    // Reads what the context really got, which may differ from what was asked for.
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_EQ(doubleBuffer, 1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 1) << "the cursor shows in a window";
}

TEST_F(RendererTest, FullScreenHidesTheCursor)
{
    // Calls the renderer directly because the fixture's helper opens a window, not a full screen.
    ASSERT_TRUE(renderer->OpenWindow("Quarn Application", 800, 600, 24, true));
    SDL_Surface* screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->flags & SDL_FULLSCREEN, 0u);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 0);
}

TEST_F(RendererTest, QuitEventStopsTheVideoSubsystem)
{
    OpenWindow();
    Event quit;
    quit.type = EVENT_QUIT;
    // The event goes straight to the renderer, with no kernel pass, so stopping video is shown to
    // be its own doing.
    EXPECT_TRUE(renderer->GotEvent(quit));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(RendererTest, UnhandledEventsArePutBackUnlessTheLastOneTakenIsAnExpose)
{
    struct Case {
        std::vector<Uint8> pushed;
        std::vector<int> kept;
    };
    // Position is what counts: an expose at the front stays queued with the event behind it, but
    // an expose at the end empties the queue, taking the two events ahead of it along.
    const Case cases[] = {
        {{SDL_ACTIVEEVENT, SDL_VIDEORESIZE, SDL_USEREVENT}, {SDL_ACTIVEEVENT, SDL_VIDEORESIZE, SDL_USEREVENT}},
        {{SDL_VIDEOEXPOSE, SDL_ACTIVEEVENT}, {SDL_VIDEOEXPOSE, SDL_ACTIVEEVENT}},
        {{SDL_ACTIVEEVENT, SDL_USEREVENT, SDL_VIDEOEXPOSE}, {}},
    };
    OpenWindow();
    // Each consumer on its own, then a whole update pass through the kernel.
    Event update;
    update.type = EVENT_UPDATE;
    const std::vector<std::function<bool()>> consumers = {
        [&] { return input->Update(16); },
        [&] { return renderer->Update(); },
        [&] { return kernel->SendEvent(Pointer<EventCatcher>(), update); },
    };
    for (size_t consumer = 0; consumer < consumers.size(); ++consumer) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "consumer " << consumer << ", " << c.pushed.size() << " events");
            for (Uint8 type : c.pushed)
                PushOfType(type);
            EXPECT_TRUE(consumers[consumer]());
            EXPECT_EQ(QueuedTypes(), c.kept);
            // A second run works on what the first left, which would show events doubled,
            // reordered or lost by being put back.
            EXPECT_TRUE(consumers[consumer]()) << "and again in the next pass";
            EXPECT_EQ(QueuedTypes(), c.kept);
            SDL_Event drop;
            // Empties the queue so that one case's kept events don't join the next case's.
            while (SDL_PollEvent(&drop)) {
            }
        }
    }
}

TEST_F(RendererTest, AnExposeTakenLastDropsOnlyEventsThatNobodyHandles)
{
    OpenWindow();
    Event update;
    update.type = EVENT_UPDATE;
    struct Case {
        const char* consumer;
        std::function<bool()> run;
        std::vector<Uint8> pushed;
        bool result;
        std::vector<int> kept;
    };
    // The same expose rule, now with events that someone does handle. The input task leaves the
    // quit request, and the renderer leaves the five key and mouse events, while the active event
    // among them goes. In the full pass the request survives the input task's drain and fails the
    // renderer's update, so the result is false and nothing stays queued.
    const Case cases[] = {
        {"input task", [&] { return input->Update(16); }, {SDL_QUIT, SDL_ACTIVEEVENT, SDL_VIDEOEXPOSE}, true,
            {SDL_QUIT}},
        // Input that arrives after the input task's drain waits for its next.
        {"renderer", [&] { return renderer->Update(); },
            {SDL_KEYDOWN, SDL_MOUSEMOTION, SDL_ACTIVEEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_KEYUP,
                SDL_VIDEOEXPOSE},
            true, {SDL_KEYDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_KEYUP}},
        {"update pass", [&] { return kernel->SendEvent(Pointer<EventCatcher>(), update); },
            {SDL_QUIT, SDL_VIDEORESIZE, SDL_VIDEOEXPOSE}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consumer);
        for (Uint8 type : c.pushed)
            PushOfType(type);
        EXPECT_EQ(c.run(), c.result);
        EXPECT_EQ(QueuedTypes(), c.kept);
        SDL_Event drop;
        while (SDL_PollEvent(&drop)) {
        }
    }
}

TEST_F(RendererTest, QuitRequestFailsTheUpdateAndDropsWhatWasTakenBeforeIt)
{
    OpenWindow();
    // Each position has its own fate: the active event ahead of the request is gone, the request
    // is consumed, and the resize behind it stays queued.
    PushOfType(SDL_ACTIVEEVENT);
    PushOfType(SDL_QUIT);
    PushOfType(SDL_VIDEORESIZE);
    EXPECT_FALSE(renderer->Update());
    EXPECT_EQ(QueuedTypes(), std::vector<int>{SDL_VIDEORESIZE});
}

TEST_F(RendererTest, StartUpFailuresAreReportedInSDLsWordsAndLeaveVideoDown)
{
    struct Case {
        const char* driver; // null: the user chose none
        std::string message;
    };
    // The two cases fail at different depths. Without a driver or a display SDL_Init itself fails;
    // the dummy driver starts but has no OpenGL, so setting the video mode fails and a subsystem
    // that is already running has to be shut down.
    const Case cases[] = {
        {nullptr, "SDL_Init() failed. SDL Error: No available video device\n"
                  "There is no X display: start the game from the desktop, or set DISPLAY to a running X server.\n"},
        {"dummy", "SDL_SetVideoMode() Failed. SDL_Error: OpenGL not available\n"},
    };
    unsetenv("DISPLAY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "no driver chosen");
        // SDL picks its video driver while initialising, so the variable has to be in place before
        // each attempt.
        if (c.driver)
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(renderer->OpenWindow("Quarn Application", 800, 600, 24, false));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

} // namespace
