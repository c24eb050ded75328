// Frames of the full game screen against bare clear-and-swap passes in the
// same window, and the week button's step against one bare pass.
#include "bench/harness.h"
#include "engine/glwidget/glwidget.h"
#include "engine/platform/glrender.h"
#include "tests/support/game_session.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// A frame sample is 60 passes of 16 ms: one second of play, so one
// simulation step among them. A week step sample is one pair of clicks.
const int PassesPerSample = 60;
const int Rounds = 7;
const int FrameSamplesPerRound = 3;
const int StepSamplesPerRound = 25;
// The gap right of the Kept Reigns window: empty background, with 50
// pixels of it above.
const Pixel EmptyGap = {785, 300};

void BarePasses(int count)
{
    for (int i = 0; i < count; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
    }
}

// Processor time of this thread: the week's step is work of the game's one
// thread, and on a shared machine its small share of a click's wall-clock
// time drowns in the noise of the frames around it.
double ThreadSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The pass that handles a left-button change at p: its update, and its
// render, drawn in full. No game time passes, so no clock step of the
// simulation falls into either side of the comparison. A press on the
// background changes nothing drawn and would show the kept picture, which
// one on the button cannot: dropped, both sides draw alike.
double TimedButtonPass(GameSession& session, Pixel p, bool down)
{
    GameSession::QueueButton(p, down);
    session.GetApplication().GetFrameImage().Forget();
    double start = ThreadSeconds();
    session.Pass(0);
    return ThreadSeconds() - start;
}

// One click at p: the pointer goes there untimed, then the passes of the
// button's press and release.
double ClickPasses(GameSession& session, Pixel p)
{
    session.MoveTo(p);
    session.Pass(0);
    return TimedButtonPass(session, p, true) + TimedButtonPass(session, p, false);
}

// The passes of a click on the week button against those of the same click
// over empty background: the difference is the week's step, with its
// simulation, newspaper, date and labels. The order of the two clicks
// alternates from pair to pair, against drift.
Sample WeekStep(GameSession& session)
{
    Pixel week = GameSession::At("update");
    Pixel empty = EmptyGap;
    return [&session, week, empty, pairs = 0]() mutable {
        bool weekFirst = pairs++ % 2 == 0;
        double first = ClickPasses(session, weekFirst ? week : empty);
        double second = ClickPasses(session, weekFirst ? empty : week);
        return weekFirst ? first - second : second - first;
    };
}

} // namespace

int main()
{
    GameOutput output;
    GameSession session;
    if (!session.Start()) {
        Fail("the game did not start");
        return 1;
    }
    Sample bare = Timed([] { BarePasses(PassesPerSample); });
    Sample frame = Timed([&] {
        for (int i = 0; i < PassesPerSample; ++i)
            session.Pass(16);
    });
    ReportRatio("frame vs bare pass", CompareRounds(frame, bare, Rounds, FrameSamplesPerRound), 1.5);
    // The same passes with the kept picture dropped before each, so that
    // every frame is drawn in full, as while the screen changes all the time.
    FrameImage& image = session.GetApplication().GetFrameImage();
    Sample drawn = Timed([&] {
        for (int i = 0; i < PassesPerSample; ++i) {
            image.Forget();
            session.Pass(16);
        }
    });
    ReportRatio("frame drawn in full vs bare pass", CompareRounds(drawn, bare, Rounds, FrameSamplesPerRound), 2.0);
    // The pointer crossing the empty gap, a pixel a pass: nothing drawn
    // changes, so these frames should cost what kept ones do.
    Sample moving = Timed([&] {
        for (int i = 0; i < PassesPerSample; ++i)
            session.MoveTo({EmptyGap.x, EmptyGap.y - 50 + i % 50}, 16);
    });
    ReportRatio("frame while the pointer moves vs bare pass", CompareRounds(moving, bare, Rounds, FrameSamplesPerRound),
                1.5);

    // The kept picture at twice the size, against bare passes of that size:
    // the window as a window manager resizes it.
    GLRender& renderer = *session.GetApplication().GetRenderer();
    if (!renderer.Resize(1600, 1200) || !session.Pass(16) || GLWidget::GetPixelScale() != 2.0f) {
        Fail("the window did not take 1600 x 1200");
        return 1;
    }
    ReportRatio("frame at 1600 x 1200 vs bare pass of that size", CompareRounds(frame, bare, Rounds, FrameSamplesPerRound),
                1.5);
    if (!renderer.Resize(800, 600) || !session.Pass(16)) {
        Fail("the window did not go back to 800 x 600");
        return 1;
    }

    // A step that did not happen would measure nothing.
    std::string before = GLWidget::GetByTag("date", true)->GetText();
    ClickPasses(session, GameSession::At("update"));
    if (GLWidget::GetByTag("date", true)->GetText() == before) {
        Fail("the week button did not advance the date");
        return 1;
    }
    // The step is small beside the frames around it, so a round takes the
    // median of many pairs.
    Sample barePass = Timed([] { BarePasses(1); });
    ReportRatio("week step vs bare pass", CompareRounds(WeekStep(session), barePass, Rounds, StepSamplesPerRound),
                1.0);
    session.Release();
    return 0;
}
