/*
 * Connects the time controls to the game clock and the alert setting. Find looks up the widgets,
 * Start puts the setting into the checkbox, and Update then carries clicks the other way. ShowPace
 * only reads the clock.
 */
#include "game/app/timepanel.h"

#include <string>

#include "engine/core/trace.h"
#include "engine/glwidget/checkbox.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/settings.h"
#include "game/app/screentext.h"

void TimePanel::Find()
{
    TraceScope scope("TimePanel", "Find");
    week = RequiredWidget("update");
    pause = OptionalWidget("pausebut");
    // The tags are built from the speeds, so speed 1 belongs to the widget "speed1".
    for (size_t i = 0; i < std::size(GameClock::Speeds); ++i)
        speeds[i] = OptionalWidget("speed" + std::to_string(GameClock::Speeds[i]));
    pace = OptionalWidget("speedlab");
    alertPause = dynamic_cast<Checkbox*>(OptionalWidget("alertpause"));
}

void TimePanel::Start(const Settings& settings)
{
    TraceScope scope("TimePanel", "Start");
    if (alertPause)
        alertPause->SetTicked(settings.GetAlertPause());
}

void TimePanel::Update(GameClock& clock, Settings& settings)
{
    TraceScope scope("TimePanel", "Update");
    // The setting is saved only when the tick differs from it, not at each update. Without Start,
    // the checkbox's own first state would replace the setting.
    if (alertPause && alertPause->Clicked() != settings.GetAlertPause()) {
        settings.SetAlertPause(alertPause->Clicked());
        settings.Save();
    }
    if (WasClicked(pause))
        clock.SetPaused(!clock.GetPaused());
    for (size_t i = 0; i < std::size(GameClock::Speeds); ++i) {
        // Choosing a speed also ends a pause, even one set by the pause button in this same
        // update.
        if (WasClicked(speeds[i])) {
            clock.SetSpeed(GameClock::Speeds[i]);
            clock.SetPaused(false);
        }
    }
}

void TimePanel::ShowPace(const GameClock& clock)
{
    TraceScope scope("TimePanel", "ShowPace");
    // A pause hides the speed; otherwise a speed of 2 reads "Speed: 2 times".
    std::string text = "Speed: normal";
    if (clock.GetPaused())
        text = clock.GetHaltReason().empty() ? "Paused" : "Paused: " + clock.GetHaltReason();
    else if (clock.GetSpeed() != 1)
        text = "Speed: " + std::to_string(clock.GetSpeed()) + " times";
    SetOptionalText(pace, text);
}

bool TimePanel::WeekClicked()
{
    TraceScope scope("TimePanel", "WeekClicked");
    return week->BeenClicked();
}
