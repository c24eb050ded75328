/*
 * Turns a checkbox into a radio button: a press can only switch it on, and it goes off when
 * SetFocussed is called on it.
 */
#include "engine/glwidget/optionbox.h"

#include "engine/core/trace.h"

Optionbox::Optionbox(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& caption)
    : Checkbox(tag, parent, pos, theme, caption)
{
    TraceScope scope("Optionbox", "Optionbox");
}

bool Optionbox::MouseClick(bool left, bool middle, bool right)
{
    TraceScope scope("Optionbox", "MouseClick");
    // An option that is already on ignores further presses, so it returns false and its fade does
    // not restart.
    bool selected = Pressed(left) && !Clicked();
    if (selected) {
        SetClicked(true);
        SetPressFade(1.0f);
    }
    StoreButtons(left, middle, right);
    return selected;
}

bool Optionbox::Render()
{
    TraceScope scope("Optionbox", "Render");
    bool rendering = GetRendering();
    ASSERT(rendering);
    DrawBox(GetOptionCoords(), GetOptionMarkCoords());
    return true;
}

bool Optionbox::Unique()
{
    TraceScope scope("Optionbox", "Unique");
    return true;
}

std::string Optionbox::GetType()
{
    TraceScope scope("Optionbox", "GetType");
    return "Optionbox";
}

bool Optionbox::SetFocussed(GLWidget*)
{
    TraceScope scope("Optionbox", "SetFocussed");
    // Tested before the state is cleared, so that only an option that was on starts a fade.
    if (Clicked())
        SetPressFade(1.0f);
    SetClicked(false);
    return true;
}
