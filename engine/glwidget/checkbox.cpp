#include "engine/glwidget/checkbox.h"

#include <GL/gl.h>
#include <algorithm>

#include "engine/core/trace.h"
#include "engine/glwidget/imagedrawing.h"
#include "engine/glwidget/theme.h"

namespace {

// One quad from (x, y) to (x + k, y + k) showing rectangle r of the bound texture.
void TexturedSquare(float x, float y, float k, Vector r)
{
    // r holds two opposite corners: (r.x, r.y) lands on (x, y) and (r.z, r.w) on (x + k, y + k).
    glBegin(GL_QUADS);
    glTexCoord2f(r.x, r.y);
    glVertex3f(x, y, 0);
    glTexCoord2f(r.x, r.w);
    glVertex3f(x, y + k, 0);
    glTexCoord2f(r.z, r.w);
    glVertex3f(x + k, y + k, 0);
    glTexCoord2f(r.z, r.y);
    glVertex3f(x + k, y, 0);
    glEnd();
}

} // namespace

Checkbox::Checkbox(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& caption)
    : GLWidget(tag, parent, pos, theme)
{
    TraceScope scope("Checkbox", "Checkbox");
    float k = GetTheme()->GetMarkSize();
    Vector fontSize = GetTheme()->GetFontSize();
    SetText(caption);
    // Without a caption the square is the whole widget. Otherwise the added space makes room for
    // the one DrawBox prints before the text, and the height is the larger of the mark and two
    // text lines: mark 16 and font height 12 give 24.
    if (caption.empty())
        SetSize(Vector(k, k));
    else
        SetSize(Vector(GetFont().Length(EscapeFormat(caption + " ").c_str()) + k + fontSize.x,
                       std::max(k, 2 * fontSize.y)));
    SetClicked(false);
}

bool Checkbox::MouseClick(bool left, bool middle, bool right)
{
    TraceScope scope("Checkbox", "MouseClick");
    // Asked before StoreButtons replaces the last left state, or a held button could not be told
    // from a new press.
    bool toggled = Pressed(left);
    if (toggled) {
        SetClicked(!Clicked());
        SetPressFade(1.0f);
    }
    StoreButtons(left, middle, right);
    return toggled;
}

void Checkbox::SetTicked(bool value)
{
    TraceScope scope("Checkbox", "SetTicked");
    SetClicked(value);
}

bool Checkbox::Render()
{
    TraceScope scope("Checkbox", "Render");
    bool rendering = GetRendering();
    ASSERT(rendering);
    DrawBox(GetCheckCoords(), GetCheckMarkCoords());
    return true;
}

std::string Checkbox::GetType()
{
    TraceScope scope("Checkbox", "GetType");
    return "Checkbox";
}

bool Checkbox::SetFocussed(GLWidget*)
{
    TraceScope scope("Checkbox", "SetFocussed");
    return true;
}

bool Checkbox::Pressed(bool left)
{
    return left && !GetLastLeft() && HasFocus();
}

void Checkbox::DrawBox(Vector boxCoords, Vector markCoords)
{
    Theme* theme = GetTheme();
    Vector pos = GetPos();
    float k = theme->GetMarkSize();
    float brightness = Brightness();
    Vector fill = theme->GetFillColour();

    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    {
        ImageDrawing drawing(theme->GetTexture());
        glColor3f(fill.x * brightness, fill.y * brightness, fill.z * brightness);
        TexturedSquare(pos.x, pos.y, k, boxCoords);
        if (Clicked() || GetPressFade() > 0.0001f) {
            float f = Clicked() ? 1 - GetPressFade() : GetPressFade();
            float lit = f * theme->GetLitBrightness();
            glColor4f(lit * fill.x, lit * fill.y, lit * fill.z, lit);
            TexturedSquare(pos.x, pos.y, k, markCoords);
        }
    }
    Vector textColour = theme->GetTextColour();
    glColor3f(textColour.x, textColour.y, textColour.z);
    glTranslatef(pos.x + k, pos.y + k / 4, 0);
    GetFont().Print(EscapeFormat(" " + GetText()).c_str());
    glPopMatrix();
}
