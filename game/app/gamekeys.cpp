/*
 * Compares each keyboard state with the one before it, so that a key acts when it goes down.
 * Pausing, speeds and tabs take effect within Read, while a week or full-screen request waits as a
 * flag until its Take call collects and clears it.
 */
#include "game/app/gamekeys.h"

#include <SDL/SDL.h>
#include <iterator>

#include "engine/core/trace.h"
#include "engine/glwidget/tabwindow.h"
#include "game/app/screentext.h"
#include "game/sim/gameclock.h"

namespace {

// One key a speed, in the order of the clock's speeds.
const int speedKeys[] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4};
static_assert(std::size(speedKeys) == std::size(GameClock::Speeds), "a key for each speed");

void NextTab(TabWindow* window)
{
    // Wraps round: with three tabs, 2 is followed by 0. Without the empty test the remainder would
    // divide by zero.
    if (window && !window->GetTabs().empty())
        window->SetCurrentTab((window->GetCurrentTab() + 1) % static_cast<int>(window->GetTabs().size()));
}

}

void GameKeys::Find()
{
    TraceScope scope("GameKeys", "Find");
    reign = dynamic_cast<TabWindow*>(OptionalWidget("reign"));
    reports = dynamic_cast<TabWindow*>(OptionalWidget("reports"));
}

bool GameKeys::Pressed(const KeyboardEvent& keyboard, int key) const
{
    return keyboard.down[key] && !last.down[key];
}

void GameKeys::Read(const KeyboardEvent& keyboard, GameClock& clock)
{
    TraceScope scope("GameKeys", "Read");
    if (Pressed(keyboard, SDLK_SPACE))
        clock.SetPaused(!clock.GetPaused());
    for (size_t i = 0; i < std::size(speedKeys); ++i) {
        // Choosing a speed also ends a pause.
        if (Pressed(keyboard, speedKeys[i])) {
            clock.SetSpeed(GameClock::Speeds[i]);
            clock.SetPaused(false);
        }
    }
    if (Pressed(keyboard, SDLK_n))
        week = true;
    if (Pressed(keyboard, SDLK_F11))
        fullscreen = true;
    if (Pressed(keyboard, SDLK_TAB))
        NextTab(keyboard.modifiers & KMOD_SHIFT ? reports : reign);
    // Stored after the checks: any sooner and no key would count as newly pressed.
    last = keyboard;
}

bool GameKeys::TakeWeek()
{
    TraceScope scope("GameKeys", "TakeWeek");
    const bool asked = week;
    week = false;
    return asked;
}

bool GameKeys::TakeFullscreen()
{
    TraceScope scope("GameKeys", "TakeFullscreen");
    const bool asked = fullscreen;
    fullscreen = false;
    return asked;
}
