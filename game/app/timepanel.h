#ifndef QUELLMARK_APP_TIMEPANEL_H
#define QUELLMARK_APP_TIMEPANEL_H

#include <iterator>

#include "game/sim/gameclock.h"

class GLWidget;

// The controls of game time: Next-Week, which the screen must have, and
// Pause, the speeds and the line that shows the pace, which it may leave
// out.
class TimePanel {
public:
    void Find();
    // Pause and the speeds change the clock; the line shows its pace.
    void Update(GameClock& clock);
    // Next-Week was clicked in this update.
    bool WeekClicked();

private:
    GLWidget* week = nullptr;
    GLWidget* pause = nullptr;
    GLWidget* speeds[std::size(GameClock::Speeds)] = {};
    GLWidget* pace = nullptr;
};

#endif
