/*
 * Keeps a list of widgets for each tab and swaps one list in as the window's children when its
 * button is clicked. AddTab and AddToTab fill the records and widen the window, then Solidify
 * moves the buttons to the top edge. As the buttons are not children, the methods here pass them
 * input, updates, movement and drawing beside the base window's own handling. AddTab remakes the
 * whole row, so Solidify has to follow it.
 */
#include "engine/glwidget/tabwindow.h"

#include <GL/gl.h>
#include <algorithm>

#include "engine/core/trace.h"
#include "engine/glwidget/button.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/theme.h"

TabWindow::TabWindow(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme)
    : GLWindow(tag, parent, pos, theme, "", false)
{
    TraceScope scope("TabWindow", "TabWindow");
}

void TabWindow::RenameTab(int index, const std::string& name)
{
    TraceScope scope("TabWindow", "RenameTab");
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    tabs[index].name = name;
    if (tabs[index].button != nullptr)
        tabs[index].button->SetText(name);
}

bool TabWindow::MouseClick(bool left, bool middle, bool right)
{
    TraceScope scope("TabWindow", "MouseClick");
    GLWindow::MouseClick(left, middle, right);
    for (TabRecord& tab : tabs) {
        if (tab.button != nullptr)
            tab.button->MouseClick(left, middle, right);
    }
    // Asked only after the whole row has had the click. Switching last also keeps the new tab's
    // members from receiving the click that opened it.
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].button != nullptr && tabs[i].button->Clicked())
            SetCurrentTab(static_cast<int>(i));
    }
    return true;
}

bool TabWindow::SetCurrentTab(int index)
{
    TraceScope scope("TabWindow", "SetCurrentTab");
    if (index < 0 || index >= static_cast<int>(tabs.size()) || tabs[index].button == nullptr)
        return false;
    SetChildren(tabs[index].members);
    currentTab = index;
    LightCurrentTab();
    return true;
}

bool TabWindow::MouseMove(float x, float y)
{
    TraceScope scope("TabWindow", "MouseMove");
    for (TabRecord& tab : tabs) {
        if (tab.button != nullptr)
            tab.button->MouseMove(x, y);
    }
    return GLWindow::MouseMove(x, y);
}

bool TabWindow::Update(int ms)
{
    TraceScope scope("TabWindow", "Update");
    GLWindow::Update(ms);
    for (TabRecord& tab : tabs) {
        if (tab.button != nullptr)
            tab.button->Update(ms);
    }
    // Lit already as it will be drawn, so that the pointer's moves, which
    // unlight it, leave the look of the next frame as it was.
    LightCurrentTab();
    return true;
}

bool TabWindow::Render()
{
    TraceScope scope("TabWindow", "Render");
    Theme* theme = GetTheme();
    Vector pos = GetPos();
    Vector size = GetSize();
    float w = size.x;
    float h = size.y;
    float fh = theme->GetFontSize().y;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    glTranslatef(pos.x + w / 2, pos.y + h / 2, 0);
    DrawPlate();
    // The origin is the window's centre here, so the rule lies two text heights below the top
    // edge: height 1 and text height 0.05 give 0.4.
    DrawRule(h / 2 - 2 * fh);
    glPopMatrix();

    glPushMatrix();
    Vector textColour = theme->GetTextColour();
    glColor3f(textColour.x, textColour.y, textColour.z);
    LightCurrentTab();
    for (TabRecord& tab : tabs) {
        if (tab.button != nullptr)
            tab.button->Render();
    }
    glPopMatrix();

    RenderContent();
    return true;
}

void TabWindow::LightCurrentTab()
{
    // currentTab is 0 even while there are no tabs, hence the range check.
    if (currentTab < static_cast<int>(tabs.size()) && tabs[currentTab].button != nullptr)
        tabs[currentTab].button->Focus();
}

Vector TabWindow::operator+=(Vector d)
{
    TraceScope scope("TabWindow", "operator+=");
    Vector moved = GLWindow::operator+=(d);
    for (TabRecord& tab : tabs) {
        if (tab.button != nullptr)
            *tab.button += d;
    }
    return moved;
}

std::string TabWindow::GetType()
{
    TraceScope scope("TabWindow", "GetType");
    return "TabWindow";
}

bool TabWindow::Solidify()
{
    TraceScope scope("TabWindow", "Solidify");
    GLWindow::Solidify();
    // Replaces the children that AddToTab gathered from the different tabs.
    SetChildren(tabs.empty() ? std::list<GLWidget*>() : tabs[0].members);
    Vector size = GetSize();
    // The row starts past the cut corner, 1.75 text heights below the top: height 1, bevel 0.1 and
    // text height 0.05 give (0.1, 0.9125). It is added to each button's place in the row, so
    // adding it twice would push the button off; placed prevents that.
    Vector offset = GetPos() + Vector(size.y * GetTheme()->GetBevel(), size.y - 1.75f * GetTheme()->GetFontSize().y);
    for (TabRecord& tab : tabs) {
        if (tab.button == nullptr || tab.placed)
            continue;
        *tab.button += offset;
        tab.placed = true;
    }
    FitButtons();
    return true;
}

bool TabWindow::SetFocussed(GLWidget* w)
{
    TraceScope scope("TabWindow", "SetFocussed");
    return GLWindow::SetFocussed(w);
}

// Starts the tab afresh: a tab already at this index loses its list of members, though the widgets
// are not destroyed here.
bool TabWindow::AddTab(int index, const std::string& name)
{
    TraceScope scope("TabWindow", "AddTab");
    GrowTabs(index);
    // Taken after GrowTabs, since resizing may move the records.
    TabRecord& tab = tabs[index];
    tab.name = name;
    DropButton(tab);
    tab.members.clear();
    RebuildButtons();
    return true;
}

bool TabWindow::AddToTab(int index, GLWidget* w)
{
    TraceScope scope("TabWindow", "AddToTab");
    GrowTabs(index);
    TabRecord& tab = tabs[index];
    if (tab.name.empty())
        tab.name = "unnamed";
    tab.members.push_back(w);
    // The widget becomes a child at once, whichever tab is current, until SetChildren narrows the
    // children to one tab.
    AddChild(w);
    FitButtons();
    return true;
}

// Indices may come in any order: 3 on an empty window makes records 0 to 3, the gaps unnamed.
void TabWindow::GrowTabs(int index)
{
    ASSERT(index >= 0 && index < maxTabs);
    if (static_cast<int>(tabs.size()) < index + 1)
        tabs.resize(index + 1);
}

// Remakes the row from the left, gaps included, because a new name changes a button's width and
// shifts those after it. With border 0.005, buttons 0.2 wide stand at x = 0, 0.21 and 0.42.
void TabWindow::RebuildButtons()
{
    Theme* buttonTheme = ThemeFromFile(GuiContext::Current().GetThemes(), "tabwin_button.theme");
    float b = GetTheme()->GetBorder();
    float x = 0;
    for (size_t i = 0; i < tabs.size(); ++i) {
        TabRecord& tab = tabs[i];
        DropButton(tab);
        std::string tag = "__" + GetTag() + "tab" + std::to_string(i);
        tab.button = new Button(tag, this, Vector(x, 0), buttonTheme, tab.name);
        AddPart(tab.button);
        tab.placed = false;
        Vector box = tab.button->Getbbox();
        x += 2 * b + (box.z - box.x);
    }
}

void TabWindow::DropButton(TabRecord& tab)
{
    if (tab.button != nullptr)
        DestroyPart(tab.button);
    tab.button = nullptr;
}

// Uses the buttons' widths, not their positions, so it works before and after placing. Height 1,
// bevel 0.1, border 0.005 and two buttons 0.2 wide need 0.1 + 2 x 0.21 = 0.52; a wider window
// keeps its width.
void TabWindow::FitButtons()
{
    Vector size = GetSize();
    float row = size.y * GetTheme()->GetBevel();
    float b = GetTheme()->GetBorder();
    for (TabRecord& tab : tabs) {
        if (tab.button == nullptr)
            continue;
        Vector box = tab.button->Getbbox();
        row += 2 * b + (box.z - box.x);
    }
    size.x = std::max(size.x, row);
    SetSize(size);
}

void TabWindow::AppendLook(Look& look) const
{
    GLWindow::AppendLook(look);
    look.Add(currentTab);
    look.Add(static_cast<uint32_t>(tabs.size()));
    for (const TabRecord& tab : tabs) {
        look.Add(tab.name);
        look.Add(tab.button);
        look.Add(tab.placed);
        look.Add(tab.members);
    }
}

void TabWindow::RemoveChild(GLWidget* child)
{
    TraceScope scope("TabWindow", "RemoveChild");
    GLWindow::RemoveChild(child);
    // Without this, SetCurrentTab would bring the removed widget back as a child.
    for (TabRecord& tab : tabs)
        tab.members.remove(child);
}
