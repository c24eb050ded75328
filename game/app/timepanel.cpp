#include "game/app/timepanel.h"

#include <string>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"

void TimePanel::Find()
{
    TraceScope scope("TimePanel", "Find");
    week = RequiredWidget("update");
    pause = OptionalWidget("pausebut");
    for (size_t i = 0; i < std::size(GameClock::Speeds); ++i)
        speeds[i] = OptionalWidget("speed" + std::to_string(GameClock::Speeds[i]));
    pace = OptionalWidget("speedlab");
}

void TimePanel::Update(GameClock& clock)
{
    TraceScope scope("TimePanel", "Update");
    if (WasClicked(pause))
        clock.SetPaused(!clock.GetPaused());
    for (size_t i = 0; i < std::size(GameClock::Speeds); ++i) {
        if (WasClicked(speeds[i])) {
            clock.SetSpeed(GameClock::Speeds[i]);
            clock.SetPaused(false);
        }
    }
    std::string text = "Speed: normal";
    if (clock.GetPaused())
        text = "Paused";
    else if (clock.GetSpeed() != 1)
        text = "Speed: " + std::to_string(clock.GetSpeed()) + " times";
    SetOptionalText(pace, text);
}

bool TimePanel::WeekClicked()
{
    TraceScope scope("TimePanel", "WeekClicked");
    return week->BeenClicked();
}
