/*
 * Saves and loads a reign together with a ScreenState, which travels through the same file by way
 * of a callback given to ReignSave.
 */
#include "game/app/reignkeeper.h"

#include "engine/core/trace.h"
#include "game/app/application.h"
#include "game/app/screenstate.h"
#include "game/sim/reignsave.h"
#include "game/sim/savedirectory.h"
#include "game/sim/savefile.h"

bool ReignKeeper::Keep(Application& application, const std::string& path, std::string& error)
{
    TraceScope scope("ReignKeeper", "Keep");
    std::string directory;
    if (!SaveDirectory::Create(directory, error))
        return false;
    ScreenState screen;
    // Taken before the save starts, since the callback only writes out what screen already holds.
    screen.Take(application);
    return ReignSave::Save(path, application.GetReign(), [&screen](SaveWriter& writer) { screen.Write(writer); },
                           error);
}

bool ReignKeeper::Continue(Application& application, const std::string& path, std::string& error,
                           std::string& aside)
{
    TraceScope scope("ReignKeeper", "Continue");
    aside.clear();
    ScreenState screen;
    if (ReignSave::Load(path, application.GetReign(), [&screen](SaveReader& reader) { return screen.Read(reader); },
                        error)) {
        // The values read go to the application only once the whole load has succeeded.
        screen.Apply(application);
        return true;
    }
    std::string moveError;
    // A failed move is added to the load's error, so neither reason is lost.
    if (SaveFile::Exists(path) && !SaveFile::MoveAside(path, aside, moveError))
        error += "; " + moveError;
    return false;
}
