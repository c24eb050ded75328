/*
 * Passes input, focus changes and drawing on to a group of child widgets, shifting between the
 * parent's coordinates and its own content. MouseMove and Render apply the same offset, which
 * keeps what is seen and what reacts together. The free functions at the end hold the drawing
 * order and the drag limits that containers share.
 */
#include "engine/glwidget/frame.h"

#include <GL/gl.h>

#include "engine/core/trace.h"
#include "engine/glwidget/plate.h"
#include "engine/glwidget/theme.h"

Frame::Frame(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, bool bordered)
    : GLWidget(tag, parent, pos, theme), bordered(bordered)
{
    TraceScope scope("Frame", "Frame");
    SetFocus(false);
    SetHoverFade(0);
}

bool Frame::MouseClick(bool left, bool middle, bool right)
{
    TraceScope scope("Frame", "MouseClick");
    // The result is dropped: a frame is not unique itself, so a choice among its children stays
    // within the frame.
    ClickChildren(left, middle, right);
    return true;
}

bool Frame::MouseMove(float x, float y)
{
    TraceScope scope("Frame", "MouseMove");
    SetMouse(Vector(x, y));
    Vector origin = GetPos();
    if (bordered) {
        // With a border of 2 the inset is 6, so for a frame at x 10 a pointer at 30 reaches the
        // children as 14.
        float inset = 3 * GetTheme()->GetBorder();
        origin += Vector(inset, inset);
    }
    for (GLWidget* child : GetChildren())
        child->MouseMove(x - origin.x, y - origin.y);
    return true;
}

bool Frame::Render()
{
    TraceScope scope("Frame", "Render");
    Theme* theme = GetTheme();
    Vector pos = GetPos();
    Vector size = GetSize();

    glPushMatrix();
    glTranslatef(pos.x + size.x / 2, pos.y + size.y / 2, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    if (bordered) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        Plate plate{Vector(-size.x / 2, -size.y / 2, size.x / 2, size.y / 2), theme->GetBevel()};
        plate.Outline(Shade(theme->GetBorderColour(), theme->GetDimBrightness(), theme->GetAlpha()),
                      theme->GetLineWidth());
    }
    glPopMatrix();

    // A second matrix is needed because the outline is drawn from the centre and the children from
    // the lower left content corner.
    glPushMatrix();
    float inset = bordered ? 3 * theme->GetBorder() : 0;
    glTranslatef(pos.x + inset, pos.y + inset, 0);
    RenderChildrenByDepth(GetChildren());
    glPopMatrix();
    return true;
}

std::string Frame::GetType()
{
    TraceScope scope("Frame", "GetType");
    return "Frame";
}

Vector Frame::Getbbox()
{
    TraceScope scope("Frame", "Getbbox");
    return GLWidget::Getbbox();
}

Vector Frame::GetValidArea()
{
    TraceScope scope("Frame", "GetValidArea");
    return ContainerValidArea(*this);
}

bool Frame::SetFocussed(GLWidget* w)
{
    TraceScope scope("Frame", "SetFocussed");
    // Passed down so that widgets nested in the frame also learn what was selected outside it.
    for (GLWidget* child : GetChildren())
        child->SetFocussed(w);
    return true;
}

void RenderChildrenByDepth(const std::list<GLWidget*>& children)
{
    for (GLWidget* child : children) {
        if (child->GetDepth() > -0.5f) {
            glPushMatrix();
            child->Render();
            glPopMatrix();
        }
    }
    // With depth testing off, as Frame::Render leaves it, drawing later is what puts these on top.
    for (GLWidget* child : children) {
        if (child->GetDepth() < -0.5f) {
            glPushMatrix();
            child->Render();
            glPopMatrix();
        }
    }
}

Vector ContainerValidArea(const GLWidget& w)
{
    Vector pos = w.GetPos();
    Vector size = w.GetSize();
    float margin = 0.01f * size.x;
    // The top edge gives up a further line width and one and a half font heights. A container at y
    // 0, 200 wide and 100 high, with line width 1 and font height 10, ends at 100 - 2 - 1 - 15 =
    // 82.
    float top = pos.y + size.y - margin - w.GetTheme()->GetLineWidth() - 1.5f * w.GetTheme()->GetFontSize().y;
    return Vector(pos.x + margin, pos.y + margin, pos.x + 0.99f * size.x, top);
}

void Frame::AppendLook(Look& look) const
{
    GLWidget::AppendLook(look);
    look.Add(bordered);
}
