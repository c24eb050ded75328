#ifndef QUELLMARK_APP_GAMEKEYS_H
#define QUELLMARK_APP_GAMEKEYS_H

#include "engine/core/event.h"

class GameClock;
class TabWindow;

// The keys of the game screen: space pauses and goes on, 1 to 4 choose the
// speeds, N asks for Next-Week, F11 for full screen or the window back, Tab
// turns the reign report's tabs and Shift+Tab those of the continent's
// reports. Only a press counts: a held key's repeats do nothing more.
class GameKeys {
public:
    // The tab windows, which the screen may leave out.
    void Find();
    // The presses in keyboard, against the keys held before: the clock and
    // the tabs change at once.
    void Read(const KeyboardEvent& keyboard, GameClock& clock);
    // N was pressed since the last call.
    bool TakeWeek();
    // F11 was pressed since the last call.
    bool TakeFullscreen();

private:
    bool Pressed(const KeyboardEvent& keyboard, int key) const;

    KeyboardEvent last;
    bool week = false;
    bool fullscreen = false;
    TabWindow* reign = nullptr;
    TabWindow* reports = nullptr;
};

#endif
