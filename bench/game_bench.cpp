// Frames of the full game screen against bare clear-and-swap passes in the
// same window, and the week button's step against one bare pass.
#include "bench/harness.h"
#include "engine/glwidget/glwidget.h"
#include "tests/game/app/game_session.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

const int PassesPerRound = 60;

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
// render, which draws what the update changed. No game time passes, so no
// clock step of the simulation falls into either side of the comparison.
double TimedButtonPass(GameSession& session, Pixel p, bool down)
{
    SDL_Event button = {};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.x = static_cast<Uint16>(p.x);
    button.button.y = static_cast<Uint16>(p.y);
    SDL_PushEvent(&button);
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

} // namespace

int main()
{
    GameSession session;
    if (!session.Start()) {
        fprintf(stderr, "game_bench: the game did not start\n");
        return 1;
    }
    // 60 passes of 16 ms: one second of play, so one simulation step among them.
    Comparison frame = Compare(
        [&] {
            for (int i = 0; i < PassesPerRound; ++i)
                session.Pass(16);
        },
        [] { BarePasses(PassesPerRound); }, 15);
    Report("frame vs bare pass", frame, 1.5);
    // The same passes with the kept picture dropped before each, so that
    // every frame is drawn in full, as while the screen changes all the time.
    FrameImage& image = session.GetApplication().GetFrameImage();
    Comparison drawn = Compare(
        [&] {
            for (int i = 0; i < PassesPerRound; ++i) {
                image.Forget();
                session.Pass(16);
            }
        },
        [] { BarePasses(PassesPerRound); }, 15);
    Report("frame drawn in full vs bare pass", drawn, 1.5);

    // The passes of a click on the week button against those of the same
    // click over empty background: the difference is the week's step, with
    // its simulation, newspaper, date and labels.
    Pixel week = GameSession::At("update");
    Pixel empty = {795, 595};
    // A step that did not happen would measure nothing.
    std::string before = GLWidget::GetByTag("date", true)->GetText();
    ClickPasses(session, week);
    if (GLWidget::GetByTag("date", true)->GetText() == before) {
        fprintf(stderr, "game_bench: the week button did not advance the date\n");
        return 1;
    }
    // The step is small beside the frames around it, so each round pairs
    // the two clicks, in alternating order against drift, and the median of
    // the differences is taken.
    std::vector<double> steps;
    for (int round = 0; round < 101; ++round) {
        double first = ClickPasses(session, round % 2 ? empty : week);
        double second = ClickPasses(session, round % 2 ? week : empty);
        steps.push_back(round % 2 ? second - first : first - second);
    }
    Comparison bare = Compare([] { BarePasses(1); }, [] { BarePasses(1); }, 41);
    Report("week step vs bare pass", {Median(steps), bare.ownSeconds}, 1.0);
    session.Release();
    return 0;
}
