#include "engine/glwidget/button.h"

#include <GL/gl.h>
#include <optional>

#include "engine/core/trace.h"
#include "engine/glwidget/imagedrawing.h"
#include "engine/glwidget/plate.h"
#include "engine/glwidget/theme.h"

Button::Button(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& caption)
    : GLWidget(tag, parent, pos, theme)
{
    TraceScope scope("Button", "Button");
    Vector fontSize = GetTheme()->GetFontSize();
    SetText(caption);
    // The extra character width leaves half a character on either side of the text: a caption 80
    // long in a 10 by 16 font gives 90 by 24.
    SetSize(Vector(GetFont().Length(EscapeFormat(caption).c_str()) + fontSize.x, 1.5f * fontSize.y));
}

Button::Button(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, Vector size)
    : GLWidget(tag, parent, pos, theme)
{
    TraceScope scope("Button", "Button");
    SetSize(size);
    image = GetTheme()->GetTexture();
}

bool Button::MouseClick(bool left, bool middle, bool right)
{
    TraceScope scope("Button", "MouseClick");
    if (HasFocus() && !GetLastLeft()) {
        SetClicked(left);
        // A latch: only reading it clears it.
        if (left)
            SetBeenClicked(true);
    } else {
        // Holding the left button keeps a pressed widget clicked and focused; letting go clears
        // both. A press that began elsewhere cannot click it, because Clicked() is still false.
        bool held = Clicked() && left;
        SetClicked(held);
        SetFocus(held);
    }
    // Stored last, since the test above needs the previous left state.
    StoreButtons(left, middle, right);
    return false;
}

bool Button::MouseMove(float x, float y)
{
    TraceScope scope("Button", "MouseMove");
    return GLWidget::MouseMove(x, y);
}

bool Button::Render()
{
    TraceScope scope("Button", "Render");
    bool rendering = GetRendering();
    ASSERT(rendering);
    Theme* theme = GetTheme();
    Vector pos = GetPos();
    Vector size = GetSize();
    Vector fontSize = theme->GetFontSize();
    float w = size.x;
    float h = size.y;
    float bevel = 3 * theme->GetBevel();
    float brightness = Brightness();
    bool textured = GetText().empty();

    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    if (Clicked()) {
        Vector offset = theme->GetPressOffset();
        glTranslatef(offset.x, offset.y, 0);
    }
    glTranslatef(pos.x + w / 2, pos.y + h / 2, 0);
    Plate plate{Vector(-w / 2, -h / 2, w / 2, h / 2), bevel};
    {
        // The image fills the plate; the outline is plain.
        std::optional<ImageDrawing> drawing;
        if (textured)
            drawing.emplace(image);
        plate.Fill(Shade(theme->GetFillColour(), brightness, 1));
    }
    plate.Outline(Shade(theme->GetBorderColour(), brightness, 1), theme->GetLineWidth());
    Vector textColour = theme->GetTextColour();
    glColor3f(textColour.x, textColour.y, textColour.z);
    glTranslatef(fontSize.x / 2 - w / 2, fontSize.y / 3 - h / 2, 0);
    GetFont().Print(EscapeFormat(GetText()).c_str());
    glPopMatrix();
    return true;
}

std::string Button::GetType()
{
    TraceScope scope("Button", "GetType");
    return "Button";
}

bool Button::SetFocussed(GLWidget*)
{
    TraceScope scope("Button", "SetFocussed");
    return true;
}

void Button::AppendLook(Look& look) const
{
    GLWidget::AppendLook(look);
    look.Add(image.GetName());
}
