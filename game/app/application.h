#ifndef QUARN_APP_APPLICATION_H
#define QUARN_APP_APPLICATION_H

#include "engine/core/event.h"
#include "engine/core/kernel.h"
#include "engine/core/memory.h"

class Country;
class Date;
class Newspaper;

// The game's application object: builds the kernel tree, runs the main loop
// and owns the game world.
class Application : public EventCatcher {
public:
    static const int OTHER_COUNTRIES = 12;

    Application();

    bool GotEvent(Event event) override;
    // True when the main loop ran to its ordinary end, false when it could
    // not start (or could not release what it loaded).
    bool Init();

    Pointer<Kernel> GetKernel() const;

private:
    Pointer<Kernel> kernel;
    // Owned; made by the initial-setup handler, freed by the release handler.
    Country* player;
    Country* countries[OTHER_COUNTRIES];
    Date* date;
    Newspaper* newspaper;
    KeyboardEvent lastKeyboard;
    int frameCount;
    int msSinceStep;
};

#endif
