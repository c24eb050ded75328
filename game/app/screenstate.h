#ifndef QUELLMARK_APP_SCREENSTATE_H
#define QUELLMARK_APP_SCREENSTATE_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/app/historypanel.h"
#include "game/sim/chronicle.h"

class Application;
class SaveReader;
class SaveWriter;

// The game screen's part of a kept reign: the pace of the clock, where
// every control stands and the history graphs' points. Taken from the
// screen, written and read by name beside the reign, and put back only
// once the whole file was read, so that a refused file leaves the screen
// as it was.
class ScreenState {
public:
    // The screen as it is now.
    void Take(Application& application);
    void Write(SaveWriter& writer) const;
    // The file's values, checked against this screen; the screen itself is
    // not changed. False where one is refused.
    bool Read(SaveReader& reader);
    // The screen of the reign just loaded: every control where it stood.
    void Apply(Application& application) const;

private:
    bool paused = false;
    int speed = 1;
    int64_t credit = 0;
    int msSinceStep = 0;
    bool firstUpdate = true;
    // The sliders and tab windows this screen has, by tag.
    std::vector<std::pair<std::string, float>> levels;
    std::vector<std::pair<std::string, int>> tabs;
    // The trading partner's place in the list, -1 for none yet, and the
    // combo box's item.
    int partner = -1;
    int partnerItem = 0;
    uint32_t page = 0;
    std::vector<HistoryPanel::Day> days;
    long day = -1;
    int span = HistoryPanel::Spans - 1;
    // The reign's verdicts so far, the year under way and its end.
    std::vector<YearVerdict> years;
    YearVerdict current;
    double yearSeconds = 0;
    double rebellionSeconds = 0;
    std::string endReason;
};

#endif
