/*
 * Turns pointer movement and left-button reports into a level along a straight track, and draws
 * the knob at that level. MouseClick starts a drag only while the slider has focus, which
 * MouseMove decides, so a movement report has to come before the press. Both depend on previous,
 * the last pointer position: LevelStep measures from it, and TrackPress reads it to learn whether
 * the pointer has been seen.
 */
#include "engine/glwidget/slider.h"

#include <GL/gl.h>
#include <cmath>

#include "engine/core/trace.h"
#include "engine/glwidget/box.h"
#include "engine/glwidget/imagedrawing.h"
#include "engine/glwidget/theme.h"

namespace {

// The knob's side; the base constructor needs it before the theme is stored.
float MarkSize(Theme* theme)
{
    Theme* used = theme != nullptr ? theme : GLWidget::FindTheme("default");
    ASSERT(used != 0);
    return used->GetMarkSize();
}

} // namespace

// The position is lowered by half a knob because Render draws a horizontal track at y + k / 2,
// which lands back on the caller's y. The body may call Vertical() because track is already set by
// then.
Slider::Slider(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, Vector track)
    : GLWidget(tag, parent, pos - Vector(0, MarkSize(theme) / 2, 0), theme), track(track), previous(-5, -5)
{
    TraceScope scope("Slider", "Slider");
    float k = GetTheme()->GetMarkSize();
    SetLevel(0.5f);
    SetSize(Vertical() ? Vector(k, track.y) : Vector(track.x, k));
    SetDragging(false);
}

// Widened by half a knob on each side, since a knob near an end hangs over it: with x = 0, track 1
// and knob 0.1, a level near 1 puts the knob at about 0.95 to 1.05.
bool Slider::Within()
{
    TraceScope scope("Slider", "Within");
    float k = GetTheme()->GetMarkSize();
    Vector pos = GetPos();
    Vector size = GetSize();
    return InBox(GetMouse(), Vector(pos.x - k / 2, pos.y - k / 2, pos.x + size.x + k / 2, pos.y + size.y + k / 2));
}

Vector Slider::Getbbox()
{
    TraceScope scope("Slider", "Getbbox");
    float k = GetTheme()->GetMarkSize();
    Vector pos = GetPos();
    Vector size = GetSize();
    if (Vertical())
        return Vector(pos.x - k / 2, pos.y, pos.x + size.x + k / 2, pos.y + size.y + k);
    return Vector(pos.x, pos.y - k / 2, pos.x + size.x + k, pos.y + size.y + k / 2);
}

// Gives the pointer step as a share of the track: 0.05 along a track of 0.5 is 0.1. A track with
// both x and y non-zero yields 0.
float Slider::LevelStep(float px, float py) const
{
    // A zero-length track has no scale; it never moves.
    if (Vertical())
        return track.y != 0 ? (py - previous.y) / track.y : 0;
    if (track.y == 0)
        return (px - previous.x) / track.x;
    return 0;
}

std::optional<float> Slider::TrackPress()
{
    if (previous.x <= -5 || previous.y <= -5)
        return std::nullopt;
    float k = GetTheme()->GetMarkSize();
    Vector mouse = GetMouse();
    Vector pos = GetPos();
    float along = 0;
    float length = 0;
    if (Vertical()) {
        along = mouse.y - pos.y;
        length = track.y;
    } else if (track.y == 0) {
        along = mouse.x - pos.x;
        length = track.x;
    }
    // Within half a knob of its centre the press gives nothing, so a drag starts without a jump.
    // With level 0.5, track 1 and knob 0.1, a press at 0.53 gives none and one at 0.8 gives 0.8.
    if (length == 0 || std::fabs(along - GetLevel() * length) < k / 2)
        return std::nullopt;
    return along / length;
}

bool Slider::MouseMove(float x, float y)
{
    TraceScope scope("Slider", "MouseMove");
    SetMouse(Vector(x, y));
    if (Dragging() && Within() && previous.x > -5 && previous.y > -5) {
        float moved = GetLevel() + LevelStep(x, y);
        // A step reaching an end is dropped whole.
        if (moved > 0 && moved < 1)
            SetLevel(moved);
    }
    // Stored even when no step was taken, so the knob does not leap when the pointer comes back.
    // LevelStep needs the old position, so this has to follow it.
    previous = Vector(x, y);
    for (GLWidget* child : GetChildren())
        child->MouseMove(x, y);
    if (AnyChildFocussed())
        return true;
    SetFocus(Within() || Dragging());
    return true;
}

bool Slider::MouseClick(bool left, bool middle, bool right)
{
    TraceScope scope("Slider", "MouseClick");
    ClickChildren(left, middle, right);
    if (AnyChildFocussed())
        return false;
    if (HasFocus() && !GetLastLeft()) {
        // One press takes the knob across a long track, where dragging it
        // there moves the level by large steps per pixel.
        std::optional<float> pressed = TrackPress();
        if (left && pressed)
            SetLevel(*pressed);
        SetDragging(left);
    } else {
        // A running drag lasts while left is held, but a button already down when the pointer
        // arrives cannot start one.
        bool held = Dragging() && left;
        SetDragging(held);
        SetFocus(held);
    }
    // Stored last, because GetLastLeft above must still answer for the previous report.
    StoreButtons(left, middle, right);
    return true;
}

bool Slider::Render()
{
    TraceScope scope("Slider", "Render");
    bool rendering = GetRendering();
    ASSERT(rendering);
    Theme* theme = GetTheme();
    float k = theme->GetMarkSize();
    Vector pos = GetPos();
    float x = pos.x;
    float y = pos.y;
    float brightness = Brightness();
    Vector fill = theme->GetFillColour();
    Vector r = GetKnobCoords();

    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor4f(fill.x * brightness, fill.y * brightness, fill.z * brightness, 0.5f);
    glLineWidth(theme->GetLineWidth() * GetPixelScale());
    // Texture coordinates as the plates send them, as the window's rule does.
    glBegin(GL_LINES);
    glTexCoord2f(0, 0);
    if (Vertical()) {
        glVertex3f(x + k / 2, y, 0);
        glVertex3f(x + k / 2, y + track.y, 0);
    } else {
        glVertex3f(x, y + k / 2, 0);
        glVertex3f(x + track.x, y + k / 2, 0);
    }
    glEnd();
    ImageDrawing drawing(theme->GetTexture());
    glBegin(GL_QUADS);
    if (Vertical()) {
        // Centred on the level: level 0.5, track 1 and knob 0.1 give y + 0.45. The texture corners
        // are shifted by one vertex against the horizontal case, which turns the image a quarter
        // turn.
        float b = y + GetLevel() * track.y - k / 2;
        glTexCoord2f(r.x, r.y);
        glVertex3f(x + k, b, 0);
        glTexCoord2f(r.x, r.w);
        glVertex3f(x, b, 0);
        glTexCoord2f(r.z, r.w);
        glVertex3f(x, b + k, 0);
        glTexCoord2f(r.z, r.y);
        glVertex3f(x + k, b + k, 0);
    } else {
        float a = x + GetLevel() * track.x - k / 2;
        glTexCoord2f(r.x, r.y);
        glVertex3f(a, y, 0);
        glTexCoord2f(r.x, r.w);
        glVertex3f(a, y + k, 0);
        glTexCoord2f(r.z, r.w);
        glVertex3f(a + k, y + k, 0);
        glTexCoord2f(r.z, r.y);
        glVertex3f(a + k, y, 0);
    }
    glEnd();
    glPopMatrix();
    return true;
}

bool Slider::SetFocussed(GLWidget*)
{
    TraceScope scope("Slider", "SetFocussed");
    return true;
}

std::string Slider::GetType()
{
    TraceScope scope("Slider", "GetType");
    return "Slider";
}

bool Slider::AnyChildFocussed() const
{
    for (GLWidget* child : GetChildren()) {
        if (child->HasFocus())
            return true;
    }
    return false;
}

void Slider::AppendLook(Look& look) const
{
    GLWidget::AppendLook(look);
    look.Add(track);
}
