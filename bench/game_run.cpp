// The whole game in this process: its start-up, which draws the first frame
// of the game screen, <passes> update and render passes of 16 ms, and then
// one more update with only the renderer's part of the render pass, whose
// swap shows the last frame drawn. With 0 passes the run ends as soon as
// the first frame is in the window, as the bare window program's does after
// its only swap.
#include "tests/support/game_session.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Children in registration order: the input task, the renderer, the game.
const size_t RendererChild = 1;

bool ShowLastFrame(GameSession& session)
{
    if (!session.Update(16))
        return false;
    Event event;
    event.type = EVENT_RENDER;
    return session.GetKernel().SendEventTo(session.GetKernel().GetChildren().at(RendererChild).GetCatcher(), event);
}

} // namespace

int main(int argc, char** argv)
{
    int passes = argc > 1 ? atoi(argv[1]) : 0;
    GameSession session;
    if (!session.Start()) {
        fprintf(stderr, "game_run: the game did not start\n");
        return 1;
    }
    for (int i = 0; i < passes; ++i)
        session.Pass(16);
    if (!ShowLastFrame(session)) {
        fprintf(stderr, "game_run: the frame was not shown\n");
        return 1;
    }
    session.Release();
    return 0;
}
