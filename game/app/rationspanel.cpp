/*
 * Turns two sliders into the food stores' rations and moves the sliders back to what the stores
 * hold. HandleButtons changes the slider levels and Apply reads them, so a click counts at the
 * next Apply.
 */
#include "game/app/rationspanel.h"

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/sim/country.h"

namespace {

const float normalRation = 0.5f;

// The ration a slider stands for, and the slider and label put back to the
// ration the food store holds.
void ApplyRation(SliderControl& control, FoodStore& store, const char* format)
{
    // Level 0.5 gives the base ration, and level 1 gives twice that.
    store.SetRation(store.GetBaseRation() * control.GetSlider()->GetLevel() * 2);
    // Reads the ration back from the store instead of reusing the level, so the slider follows
    // whatever the store accepted.
    control.Show(format, store.GetRation() / (2 * store.GetBaseRation()), 2 * store.GetBaseRation());
}

}

void RationsPanel::Find()
{
    TraceScope scope("RationsPanel", "Find");
    livestock.Find("lration", "lration", "lrationlab", true);
    grain.Find("gration", "gration", "grationlab", true);
}

void RationsPanel::Start()
{
    TraceScope scope("RationsPanel", "Start");
    livestock.GetSlider()->SetLevel(normalRation);
    grain.GetSlider()->SetLevel(normalRation);
}

void RationsPanel::HandleButtons()
{
    TraceScope scope("RationsPanel", "HandleButtons");
    livestock.Nudge();
    grain.Nudge();
}

void RationsPanel::Apply(Country& player)
{
    TraceScope scope("RationsPanel", "Apply");
    ApplyRation(livestock, player.GetLivestock(), "Livestock Ration: %.3f");
    ApplyRation(grain, player.GetGrain(), "Grain Ration: %.3f");
}
