#include "game/app/frameratelabel.h"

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
    SetOptionalText(label, "FPS: " + std::to_string(frameCount * 1000 / msSinceFps));
    frameCount = 0;
    msSinceFps = 0;
}
