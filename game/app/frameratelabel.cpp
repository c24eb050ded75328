#include "game/app/frameratelabel.h"

#include <algorithm>
#include <string>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"

namespace {

const int fpsMs = 1000;

}

void FrameRateLabel::Find()
{
    TraceScope scope("FrameRateLabel", "Find");
    label = OptionalWidget("fps");
}

void FrameRateLabel::Start()
{
    TraceScope scope("FrameRateLabel", "Start");
    SetOptionalText(label, "FPS: ");
}

void FrameRateLabel::Update(int ms)
{
    TraceScope scope("FrameRateLabel", "Update");
    msSinceFps += ms;
    if (msSinceFps < fpsMs)
        return;
    // A second in which nothing was drawn leaves the last rate shown: a new
    // figure would itself be drawn, and a still screen would show 0 and 1 by
    // turns.
    if (frameCount > 0)
        SetOptionalText(label, "FPS: " + std::to_string(frameCount * 1000 / msSinceFps));
    frameCount = 0;
    msSinceFps = 0;
}

int FrameRateLabel::MsUntilUpdate() const
{
    TraceScope scope("FrameRateLabel", "MsUntilUpdate");
    return std::max(fpsMs - msSinceFps, 0);
}
