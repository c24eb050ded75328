// The whole game in this process for <passes> update and render passes of
// 16 ms: its start-up, then the frames, then the release. With 2 passes the
// first frame of the game screen has reached the window.
#include "tests/game/app/game_session.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    int passes = argc > 1 ? atoi(argv[1]) : 2;
    GameSession session;
    if (!session.Start()) {
        fprintf(stderr, "game_run: the game did not start\n");
        return 1;
    }
    for (int i = 0; i < passes; ++i)
        session.Pass(16);
    session.Release();
    return 0;
}
