// Frames of the full game screen against bare clear-and-swap passes in the
// same window, and the week button's step against one bare pass.
#include "bench/harness.h"
#include "tests/game/app/game_session.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>

namespace {

const int PassesPerRound = 60;

void BarePasses(int count)
{
    for (int i = 0; i < count; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
    }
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

    // A click on the week button against the same events over empty
    // background: the difference is the week's step.
    Pixel week = GameSession::At("update");
    Pixel empty = {795, 595};
    Comparison click = Compare([&] { session.MoveTo(week), session.Press(week), session.Lift(week); },
                               [&] { session.MoveTo(empty), session.Press(empty), session.Lift(empty); }, 41);
    Comparison bare = Compare([] { BarePasses(1); }, [] { BarePasses(1); }, 41);
    Comparison step = {click.ownSeconds - click.referenceSeconds, bare.ownSeconds};
    Report("week step vs bare pass", step, 1.0);
    session.Release();
    return 0;
}
