/*
 * Keeps a checkbox and the window's full-screen state in step, with the window having the last
 * word.
 */
#include "game/app/fullscreenpanel.h"

#include "engine/core/trace.h"
#include "engine/glwidget/checkbox.h"
#include "engine/platform/glrender.h"
#include "game/app/screentext.h"

void FullscreenPanel::Find()
{
    TraceScope scope("FullscreenPanel", "Find");
    box = dynamic_cast<Checkbox*>(OptionalWidget("fullbox"));
    shown = false;
}

void FullscreenPanel::Update(GLRender* renderer)
{
    TraceScope scope("FullscreenPanel", "Update");
    if (!box)
        return;
    if (renderer && box->Clicked() != shown)
        renderer->SetFullscreen(box->Clicked());
    // Read back after the request, so a change the window did not make unticks the box.
    shown = renderer && renderer->GetFullscreen();
    box->SetTicked(shown);
}
