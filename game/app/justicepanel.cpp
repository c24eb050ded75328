/*
 * Copies the justice slider's level into the player's country at each update and shows it.
 */
#include "game/app/justicepanel.h"

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"

void JusticePanel::Find()
{
    TraceScope scope("JusticePanel", "Find");
    justice.Find("justiceslide", "justice", "justicelab", false);
}

void JusticePanel::Update(Country& player)
{
    TraceScope scope("JusticePanel", "Update");
    GLWidget* slider = justice.GetSlider();
    if (!slider)
        return;
    // Runs before the level is read, so a change it makes counts in this same update.
    justice.Nudge();
    player.GetJustice().SetJustice(slider->GetLevel());
    justice.SetLabelText(Formatted("Justice: %.2f", slider->GetLevel()));
}
