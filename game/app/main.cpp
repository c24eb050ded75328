/*
 * Runs the game from Init and turns its result into the exit code.
 */
#include <cstdlib>
#include <ctime>

#include "engine/core/memory.h"
#include "engine/core/trace.h"
#include "game/app/application.h"
#include "game/app/datadirectory.h"

int main()
{
    EnableTrace();
    srand(static_cast<unsigned>(time(nullptr)));
    TraceScope scope("", "main");
    if (!DataDirectory::Enter())
        return 1;
    // The block ends the application pointer's life before the two collections run.
    bool ran;
    {
        Pointer<Application> application(new Application);
        ran = application->Init();
    }
    MMObject::CollectGarbage();
    MMObject::CollectAll();
    // A game that could not start must not report success.
    return ran ? 0 : 1;
}
