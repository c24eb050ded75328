/*
 * Ties a slider to its two step buttons and its label: Find looks them up, Nudge turns clicks into
 * steps, and Show writes a value to both slider and label.
 */
#include "game/app/slidercontrol.h"

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"

namespace {

const float sliderStep = 0.01f;

GLWidget* Widget(const std::string& tag, bool required)
{
    return required ? RequiredWidget(tag) : OptionalWidget(tag);
}

}

void SliderControl::Find(const std::string& sliderTag, const std::string& buttons, const std::string& labelTag,
                         bool required)
{
    TraceScope scope("SliderControl", "Find");
    slider = Widget(sliderTag, required);
    down = Widget(buttons + "--", required);
    up = Widget(buttons + "++", required);
    label = Widget(labelTag, required);
}

bool SliderControl::Nudge()
{
    TraceScope scope("SliderControl", "Nudge");
    bool changed = false;
    // Clicks on both buttons in one update step down and then up, and still count as a change.
    if (slider && WasClicked(down)) {
        slider->SetLevel(slider->GetLevel() - sliderStep);
        changed = true;
    }
    if (slider && WasClicked(up)) {
        slider->SetLevel(slider->GetLevel() + sliderStep);
        changed = true;
    }
    return changed;
}

// Needs both label and slider, unlike SetLabelText. A value of 0.25 with scale 100 is shown as 25,
// while the slider stands at 0.25.
void SliderControl::Show(const char* format, float value, float scale)
{
    TraceScope scope("SliderControl", "Show");
    label->SetText(Formatted(format, value * scale));
    slider->SetLevel(value);
}

void SliderControl::SetLabelText(const std::string& text)
{
    SetOptionalText(label, text);
}
