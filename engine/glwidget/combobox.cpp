#include "engine/glwidget/combobox.h"

#include <GL/gl.h>

#include "engine/core/trace.h"
#include "engine/glwidget/box.h"
#include "engine/glwidget/button.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/plate.h"
#include "engine/glwidget/theme.h"

namespace {

// Measures the escaped text because Print is given the escaped text too; measuring the raw string
// could give a width that differs from what is drawn.
float TextWidth(const std::string& text)
{
    return GLWidget::GetFont().Length(EscapeFormat(text).c_str());
}

} // namespace

Combobox::Combobox(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme)
    : GLWidget(tag, parent, pos, theme)
{
    TraceScope scope("Combobox", "Combobox");
    Theme* buttonTheme = ThemeFromFile(GuiContext::Current().GetThemes(), "combo_button.theme");
    dropButton = new Button("__" + tag + "dropbox", this, Vector(0, 0), buttonTheme, " ");
    AddPart(dropButton);
    GLWidget::AddChild(dropButton);
    float b = GetTheme()->GetBorder();
    Vector box = dropButton->Getbbox();
    SetSize(Vector(box.z + 6 * b, box.w + 6 * b));
    listOpen = false;
    hoverItem = -1;
}

bool Combobox::AddText(const std::string& s)
{
    TraceScope scope("Combobox", "AddText");
    GLWidget::AddText(s);
    Vector size = GetSize();
    // Room beside the text for two font widths, the button and the insets: font width 8, button
    // edge 20 and border 2 give 16 + 20 + 12 = 48, so a text 100 wide needs a box 148 wide.
    float margin = 2 * GetTheme()->GetFontSize().x + ButtonRight() + 6 * GetTheme()->GetBorder();
    for (const std::string& item : GetItems()) {
        float needed = TextWidth(item) + margin;
        // The width only grows, so a short item never narrows a box that already fits a longer
        // one.
        if (size.x < needed)
            size.x = needed;
    }
    SetSize(size);
    return true;
}

bool Combobox::MouseMove(float x, float y)
{
    TraceScope scope("Combobox", "MouseMove");
    SetMouse(Vector(x, y));
    // Must match the offset Render applies before drawing the children, or the button would react
    // beside where it is seen.
    float inset = 3 * GetTheme()->GetBorder();
    Vector pos = GetPos();
    for (GLWidget* child : GetChildren())
        child->MouseMove(x - pos.x - inset, y - pos.y - inset);
    return true;
}

bool Combobox::MouseClick(bool left, bool middle, bool right)
{
    TraceScope scope("Combobox", "MouseClick");
    // The children go first so that the button's Clicked below already reflects this call.
    ClickChildren(left, middle, right);
    bool inside = PointerInBox();
    bool toggled = false;
    if (!toggleHeld && !GetLastLeft() && (dropButton->Clicked() || (left && inside))) {
        toggleHeld = true;
        listOpen = !listOpen;
        // Hiding the press keeps the same call from also choosing an item. It is stored as
        // released too, so toggleHeld, not the last left state, is what stops a held button from
        // toggling the list again on the next call.
        left = false;
        toggled = true;
    }
    // The latch is released once the drop button is no longer clicked and either the left button
    // is up or the pointer has left the box.
    if (!toggled && !dropButton->Clicked() && (!left || !inside))
        toggleHeld = false;

    if (listOpen && PointerInList()) {
        float fy = GetTheme()->GetFontSize().y;
        // Rows count downwards from the box's bottom edge. With that edge at y 100, a font height
        // of 10 and the pointer at 65, 35 / 20 truncates to item 1.
        int item = static_cast<int>((GetPos().y - GetMouse().y) / (2 * fy));
        // A change in either direction chooses, which covers both a fresh press and the release
        // that ends a drag. With the button unchanged only the highlight moves, so hovering
        // depends on MouseClick being called while nothing is pressed.
        if (left != GetLastLeft()) {
            // Choosing the item that is already current closes the list without reporting a
            // change.
            if (item != GetCurrentItem())
                SetBeenChanged(true);
            SetCurrentText(item);
            listOpen = false;
        } else {
            hoverItem = item;
        }
    } else {
        hoverItem = -1;
    }
    // A depth below -0.5 makes RenderChildrenByDepth draw the open box after its siblings, so the
    // list covers them.
    SetDepth(listOpen ? -1.0f : 0);
    StoreButtons(left, middle, right);
    return true;
}

bool Combobox::Render()
{
    TraceScope scope("Combobox", "Render");
    Theme* theme = GetTheme();
    Vector pos = GetPos();
    Vector size = GetSize();
    float w = size.x;
    float h = size.y;
    float c = theme->GetBevel() * h;
    float b = theme->GetBorder();
    float fy = theme->GetFontSize().y;
    float brightness = Brightness();
    float space = TextWidth(" ");
    float bx = ButtonRight();

    glPushMatrix();
    // The origin moves to the centre of the box, so the plate and the list are laid out from -w/2
    // to w/2 and -h/2 to h/2.
    glTranslatef(pos.x + w / 2, pos.y + h / 2, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Plate plate{Vector(-w / 2, -h / 2, w / 2, h / 2), theme->GetBevel()};
    plate.Draw(Shade(theme->GetFillColour(), brightness, theme->GetAlpha()),
               Shade(theme->GetBorderColour(), brightness, theme->GetAlpha()), theme->GetLineWidth());
    if (listOpen) {
        DrawList(w, h, c, brightness);
        const std::vector<std::string>& items = GetItems();
        Vector border = theme->GetBorderColour();
        float dim = theme->GetDimBrightness();
        Vector textColour = theme->GetTextColour();
        for (size_t i = 0; i < items.size(); ++i) {
            glPushMatrix();
            // The x offset puts items directly under the current text drawn further down. With a
            // font height of 10, item 0 has its baseline 15 below the box's bottom edge and each
            // further item 20 lower, inside the rows MouseClick computes.
            glTranslatef(-w / 2 + bx + space + 3 * b, -h / 2 + fy / 2 - 2 * static_cast<float>(i + 1) * fy, 0);
            if (static_cast<int>(i) == hoverItem) {
                float itemWidth = TextWidth(items[i]);
                glColor4f(border.x * dim, border.y * dim, border.z * dim, theme->GetListAlpha());
                glBegin(GL_QUADS);
                glVertex3f(0, -fy / 3, 0);
                glVertex3f(0, fy, 0);
                glVertex3f(itemWidth, fy, 0);
                glVertex3f(itemWidth, -fy / 3, 0);
                glEnd();
            }
            // Set again for each item, because the highlight may just have changed the current
            // colour.
            glColor4f(textColour.x, textColour.y, textColour.z, 1);
            GetFont().Print(EscapeFormat(items[i]).c_str());
            glPopMatrix();
        }
    }
    glPopMatrix();

    glPushMatrix();
    glTranslatef(pos.x + 3 * b, pos.y + 3 * b, 0);
    for (GLWidget* child : GetChildren()) {
        glPushMatrix();
        child->Render();
        glPopMatrix();
    }
    glTranslatef(bx + space, fy / 3, 0);
    GetFont().Print(EscapeFormat(GetCurrentText()).c_str());
    glPopMatrix();
    return true;
}

bool Combobox::SetFocussed(GLWidget*)
{
    TraceScope scope("Combobox", "SetFocussed");
    return true;
}

std::string Combobox::GetType()
{
    TraceScope scope("Combobox", "GetType");
    return "Combobox";
}

float Combobox::ListHeight() const
{
    return 2 * static_cast<float>(GetItems().size()) * GetTheme()->GetFontSize().y;
}

float Combobox::ButtonRight() const
{
    return dropButton->Getbbox().z;
}

bool Combobox::PointerInBox() const
{
    Vector pos = GetPos();
    Vector size = GetSize();
    return InBox(GetMouse(), Vector(pos.x, pos.y, pos.x + size.x, pos.y + size.y));
}

bool Combobox::PointerInList() const
{
    Vector pos = GetPos();
    return InBox(GetMouse(), Vector(pos.x, pos.y - ListHeight(), pos.x + GetSize().x, pos.y));
}

// Outlined in the line width the box's own outline has just set.
void Combobox::DrawList(float w, float h, float c, float brightness)
{
    Theme* theme = GetTheme();
    float listHeight = ListHeight();
    for (int pass = 0; pass < 2; ++pass) {
        Vector colour = pass == 0 ? theme->GetFillColour() : theme->GetBorderColour();
        glColor4f(colour.x * brightness, colour.y * brightness, colour.z * brightness, theme->GetListAlpha());
        glPolygonMode(GL_FRONT_AND_BACK, pass == 0 ? GL_FILL : GL_LINE);
        glBegin(GL_POLYGON);
        glVertex3f(w / 2, -h / 2, 0);
        glVertex3f(w / 2, -h / 2 - listHeight, 0);
        glVertex3f(-w / 2, -h / 2 - listHeight, 0);
        glVertex3f(-w / 2, -h / 2, 0);
        // These last two vertices take the shape up the right side by c, the bevel times the box
        // height, to meet the box's corner.
        glVertex3f(w / 2 - c, -h / 2, 0);
        glVertex3f(w / 2, -h / 2 + c, 0);
        glEnd();
    }
    // The polygon mode is global GL state; left at GL_LINE, later quads and polygons would come
    // out as outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void Combobox::AppendLook(Look& look) const
{
    GLWidget::AppendLook(look);
    look.Add(listOpen);
    look.Add(toggleHeld);
    look.Add(hoverItem);
    look.Add(dropButton);
}
