#ifndef QUELLMARK_APP_TIMEPANEL_H
#define QUELLMARK_APP_TIMEPANEL_H

#include <iterator>

#include "game/sim/gameclock.h"

class Checkbox;
class GLWidget;
class Settings;

// The controls of game time: Next-Week, which the screen must have, and
// Pause, the speeds, the box that lets alerts pause the clock and the line
// that shows the pace, which it may leave out.
class TimePanel {
public:
    void Find();
    // The box shows the settings' choice.
    void Start(const Settings& settings);
    // Pause and the speeds change the clock, the box the settings, which are
    // saved when it changes.
    void Update(GameClock& clock, Settings& settings);
    // After the steps: the line shows the pace, or why the clock halted.
    void ShowPace(const GameClock& clock);
    // Next-Week was clicked in this update.
    bool WeekClicked();

private:
    GLWidget* week = nullptr;
    GLWidget* pause = nullptr;
    GLWidget* speeds[std::size(GameClock::Speeds)] = {};
    GLWidget* pace = nullptr;
    Checkbox* alertPause = nullptr;
};

#endif
