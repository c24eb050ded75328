/*
 * Draws a captioned panel that holds child widgets and can be dragged by its title bar. Pointer
 * moves come first: MouseMove records the pointer, carries a running drag on, passes the position
 * to the children and settles the window's focus, which the next MouseClick reads to decide
 * whether a drag starts. The window's own position and mouse are in its parent's coordinates,
 * while children live in content coordinates that start 3 x border inside the lower left corner.
 * MouseMove and RenderContent must use the same inset, or children would react beside where they
 * are drawn.
 */
#include "engine/glwidget/glwindow.h"

#include <GL/gl.h>
#include <algorithm>

#include "engine/core/trace.h"
#include "engine/glwidget/box.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/plate.h"
#include "engine/glwidget/theme.h"

GLWindow::GLWindow(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& caption,
                   bool draggable)
    : GLWidget(tag, parent, pos, theme), lastMouse(0, 0, 0, 1), draggable(draggable)
{
    // Dragging starts off, so the first MouseMove merely records the pointer instead of moving the
    // window by its distance from the origin.
    TraceScope scope("GLWindow", "GLWindow");
    SetDragging(false);
    SetText(caption);
}

bool GLWindow::MouseClick(bool left, bool middle, bool right)
{
    TraceScope scope("GLWindow", "MouseClick");
    ClickChildren(left, middle, right);
    // A child with focus keeps the click for itself: the window then reports false and leaves its
    // drag state as it was.
    if (AnyChildFocussed())
        return false;
    // Focus here means that the last MouseMove found the pointer on the title bar or a drag
    // running. A click without the left button ends the drag.
    SetDragging(left && HasFocus() && draggable);
    return true;
}

bool GLWindow::MouseMove(float x, float y)
{
    TraceScope scope("GLWindow", "MouseMove");
    Vector mouse(x, y);
    SetMouse(mouse);
    if (Dragging()) {
        Vector d(mouse.x - lastMouse.x, mouse.y - lastMouse.y);
        bool allowed = true;
        if (GetParent() != nullptr) {
            Vector area = GetParent()->GetValidArea();
            Vector box = Getbbox();
            // The step is taken whole or not at all: if one edge would touch or cross the parent's
            // valid area, the other axis stays put too. With area.x 0 and box.x 5, a step of -5 is
            // refused, since 0 < 0 fails.
            allowed = area.x < box.x + d.x && area.y < box.y + d.y && box.z + d.x < area.z && box.w + d.y < area.w;
        }
        if (allowed)
            SetPos(GetPos() + d);
    }
    // Stored even after a refused step, so the next step is measured from the pointer's present
    // place and not from where the window stopped.
    lastMouse = mouse;
    float inset = 3 * GetTheme()->GetBorder();
    Vector pos = GetPos();
    for (GLWidget* child : GetChildren())
        child->MouseMove(x - pos.x - inset, y - pos.y - inset);
    // The children have had the move by now, so their focus is current. While one has it, the
    // window's own focus keeps its earlier value.
    if (!AnyChildFocussed())
        SetFocus(Within() || Dragging());
    return true;
}

bool GLWindow::Render()
{
    TraceScope scope("GLWindow", "Render");
    Theme* theme = GetTheme();
    Vector pos = GetPos();
    Vector size = GetSize();
    float w = size.x;
    float h = size.y;
    float fh = theme->GetFontSize().y;
    float c = theme->GetBevel();

    glPushMatrix();
    glTranslatef(pos.x + w / 2, pos.y + h / 2, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    DrawPlate();
    // Measured from the plate's centre, the rule takes the lower of two heights: 1.5 font heights
    // below the top, or the height where the bevel ends. With h 100, fh 10 and c 0.1 these are 35
    // and 40, so it lies at 35.
    DrawRule(std::min(h / 2 - 1.5f * fh, (1 - c) * h - h / 2));
    Vector textColour = theme->GetTextColour();
    glColor3f(textColour.x, textColour.y, textColour.z);
    glTranslatef(c * h - w / 2, h / 2 - 1.5f * fh + fh / 3, 0);
    // Print takes a format, so the caption is escaped before it is passed as one.
    GetFont().Print(EscapeFormat(GetText()).c_str());
    glPopMatrix();

    RenderContent();
    return true;
}

std::string GLWindow::GetType()
{
    TraceScope scope("GLWindow", "GetType");
    return "GLWindow";
}

bool GLWindow::AddChild(GLWidget* a)
{
    TraceScope scope("GLWindow", "AddChild");
    GLWidget::AddChild(a);
    FitCaption();
    return true;
}

Vector GLWindow::Getbbox()
{
    TraceScope scope("GLWindow", "Getbbox");
    return GLWidget::Getbbox();
}

Vector GLWindow::GetValidArea()
{
    TraceScope scope("GLWindow", "GetValidArea");
    return ContainerValidArea(*this);
}

bool GLWindow::Solidify()
{
    TraceScope scope("GLWindow", "Solidify");
    GLWidget::Solidify();
    FitCaption();
    Vector size = GetSize();
    Theme* theme = GetTheme();
    // Content starts 3 x border above the bottom, and as much is kept free between it and the
    // title bar. With font height 10, border 2 and a child reaching up to 50, the window becomes
    // at least 20 + 12 + 50 = 82 high.
    float room = 2 * theme->GetFontSize().y + 6 * theme->GetBorder();
    for (GLWidget* child : GetChildren())
        size.y = std::max(size.y, room + child->Getbbox().w);
    SetSize(size);
    return true;
}

bool GLWindow::SetFocussed(GLWidget* w)
{
    TraceScope scope("GLWindow", "SetFocussed");
    for (GLWidget* child : GetChildren())
        child->SetFocussed(w);
    return true;
}

bool GLWindow::Within()
{
    TraceScope scope("GLWindow", "Within");
    Vector pos = GetPos();
    Vector size = GetSize();
    // Tested against the position SetMouse stored, so MouseMove must store it before asking.
    float titleBar = 2 * GetTheme()->GetFontSize().y;
    return InBox(GetMouse(), Vector(pos.x, pos.y + size.y - titleBar, pos.x + size.x, pos.y + size.y)) && draggable;
}

bool GLWindow::AnyChildFocussed() const
{
    for (GLWidget* child : GetChildren()) {
        if (child->HasFocus())
            return true;
    }
    return false;
}

// Draws around the origin, so the caller must have moved the matrix to the window's centre.
// Blending is left enabled afterwards.
void GLWindow::DrawPlate()
{
    Theme* theme = GetTheme();
    Vector size = GetSize();
    float k = Brightness();
    Plate plate{Vector(-size.x / 2, -size.y / 2, size.x / 2, size.y / 2), theme->GetBevel()};
    // A window's fill covers much of the screen; an opaque one draws the
    // same pixels unblended, with one drawing state for all windows.
    Vector fill = Shade(theme->GetFillColour(), k, theme->GetAlpha());
    if (fill.w == 1)
        glDisable(GL_BLEND);
    plate.Fill(fill);
    // Only the outline is sure to blend: a translucent fill blends as the
    // widget drawn before left it. The function is the one every widget
    // sets; before the first of them the first frame's first window would
    // have blended otherwise than every later frame.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    plate.Outline(Shade(theme->GetBorderColour(), k, theme->GetAlpha()), theme->GetLineWidth());
}

void GLWindow::DrawRule(float y)
{
    Theme* theme = GetTheme();
    float k = Brightness();
    float w = GetSize().x;
    Vector border = theme->GetBorderColour();
    glColor4f(k * border.x, k * border.y, k * border.z, theme->GetAlpha());
    // Texture coordinates as the plates send them, on the white layer: the
    // renderer then needs no vertex program of its own for rules.
    glBegin(GL_LINES);
    glTexCoord2f(0, 0);
    glVertex3f(-w / 2, y, 0);
    glVertex3f(w / 2, y, 0);
    glEnd();
}

void GLWindow::RenderContent()
{
    Vector pos = GetPos();
    float inset = 3 * GetTheme()->GetBorder();
    glPushMatrix();
    glTranslatef(pos.x + inset, pos.y + inset, 0);
    RenderChildrenByDepth(GetChildren());
    glPopMatrix();
}

void GLWindow::FitCaption()
{
    // Only ever widens: a caption 100 long at font width 8 needs 116, and a window already wider
    // keeps its width.
    Vector size = GetSize();
    float captionWidth = 2 * GetTheme()->GetFontSize().x + GetFont().Length(EscapeFormat(GetText()).c_str());
    size.x = std::max(size.x, captionWidth);
    SetSize(size);
}

void GLWindow::AppendLook(Look& look) const
{
    GLWidget::AppendLook(look);
    // lastMouse stays out, as it serves only to measure the next drag step.
    look.Add(draggable);
}
