#include "engine/glwidget/glwidget.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "engine/glwidget/box.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/theme.h"

namespace {

GuiContext& Context()
{
    return GuiContext::Current();
}

const GuiConfig& Config()
{
    return GuiContext::Current().GetConfig();
}

} // namespace

GLWidget::GLWidget(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme)
    : parent(parent), pos(pos), theme(theme), tag(tag)
{
    TraceScope scope("GLWidget", "GLWidget");
    if (this->theme == nullptr)
        this->theme = FindTheme("default");
    ASSERT(this->theme != 0);
    liveEntry = Context().Adopt(this);
    if (parent != nullptr)
        parent->dependents.push_back(this);
}

GLWidget::~GLWidget()
{
    // What goes with this widget goes first: no widget is left pointing at it.
    Context().DestroyDependents(this);
    // Destroyed on its own: a child before its parent, or a part that a
    // release finds older than its owner.
    Leave();
    Context().Forget(this, liveEntry);
}

void GLWidget::RenameTab(int, const std::string&)
{
    TraceScope scope("GLWidget", "RenameTab");
}

bool GLWidget::SetText(const std::string& s)
{
    TraceScope scope("GLWidget", "SetText");
    text = s;
    return true;
}

bool GLWidget::AddText(const std::string& s)
{
    TraceScope scope("GLWidget", "AddText");
    items.push_back(s);
    return true;
}

bool GLWidget::Centre(GLWidget* child, bool x, bool y)
{
    TraceScope scope("GLWidget", "Centre");
    ASSERT(child != 0);
    Vector box = Getbbox();
    Vector childBox = child->Getbbox();
    float width = box.z - box.x;
    float height = box.w - box.y;
    float childWidth = childBox.z - childBox.x;
    float childHeight = childBox.w - childBox.y;
    float b = theme->GetBorder();
    float fh = theme->GetFontSize().y;
    // This shifts the child by an offset rather than placing it, so it centres a child that starts
    // at 0, and a second call shifts it again. A width of 100, a border of 2 and a child 20 wide
    // give (100 - 12) / 2 - 10 = 34.
    if (x)
        *child += Vector((width - 6 * b) / 2 - childWidth / 2, 0);
    // Two font heights are also taken off vertically: height 100, font height 10, border 2 and a
    // child 20 high give (100 - 20 - 12) / 2 - 10 = 24.
    if (y)
        *child += Vector(0, (height - 2 * fh - 6 * b) / 2 - childHeight / 2);
    return true;
}

bool GLWidget::MouseMove(Vector screen)
{
    TraceScope scope("GLWidget", "MouseMove");
    const GuiConfig& config = Config();
    float vw = static_cast<float>(config.viewport[2]);
    float vh = static_cast<float>(config.viewport[3]);
    float halfHeight = config.halfHeight;
    // Maps pixels to GUI units, with y turned to point up. In an 800 by 600 viewport with a half
    // height of 30, pixel (600, 150) becomes (20, 15).
    float gx = ((2 * screen.x / vw) - 1) * halfHeight * vw / vh;
    float gy = (1 - 2 * screen.y / vh) * halfHeight;
    mouse = Vector(gx, gy);
    // This call is virtual, so containers get the converted position through their own MouseMove.
    return MouseMove(gx, gy);
}

bool GLWidget::TextKeyPress(const bool* fired)
{
    TraceScope scope("GLWidget", "TextKeyPress");
    for (GLWidget* child : children)
        child->TextKeyPress(fired);
    return true;
}

bool GLWidget::MouseMove(float x, float y)
{
    TraceScope scope("GLWidget", "MouseMove");
    mouse = Vector(x, y);
    focus = Within();
    // The children get the same coordinates; a class whose content has its own origin overrides
    // this to subtract it, as Frame does.
    for (GLWidget* child : children)
        child->MouseMove(x, y);
    return true;
}

bool GLWidget::Update(int ms)
{
    TraceScope scope("GLWidget", "Update");
    // At a fade speed of 0.005, a 20 ms update moves a fade by 0.1, so a full fade takes about 200
    // ms.
    float step = static_cast<float>(ms) * Config().fadeSpeed;
    // A theme without fading keeps its widgets fully lit whether or not the pointer is over them.
    // Otherwise the value can pass its end by up to a step, and the next update sets it to exactly
    // 1 or 0: 0.95 goes to 1.05, then 1.
    if (!theme->GetFade())
        hoverFade = 1;
    else if (focus && hoverFade < 1)
        hoverFade += step;
    else if (!focus && hoverFade > 0.0001f)
        hoverFade -= step;
    else
        hoverFade = focus ? 1 : 0;
    if (pressFade > 0.0001f)
        pressFade -= step;
    else
        pressFade = 0;
    for (GLWidget* child : children)
        child->Update(ms);
    return true;
}

Vector GLWidget::operator+=(Vector d)
{
    TraceScope scope("GLWidget", "operator+=");
    pos += d;
    return pos;
}

bool GLWidget::Unique()
{
    TraceScope scope("GLWidget", "Unique");
    return false;
}

std::string GLWidget::GetType()
{
    TraceScope scope("GLWidget", "GetType");
    return "GLWidget";
}

bool GLWidget::AddChild(GLWidget* a)
{
    TraceScope scope("GLWidget", "AddChild");
    ASSERT(a != 0);
    children.push_back(a);
    // Each addition selects the first unique child again and tells the other unique ones, so a
    // choice made earlier is lost when another child is added.
    GLWidget* first = nullptr;
    for (GLWidget* child : children) {
        if (child->Unique()) {
            first = child;
            break;
        }
    }
    if (first == nullptr)
        return true;
    first->Enable();
    for (GLWidget* child : children) {
        if (child != first && child->Unique())
            child->SetFocussed(first);
    }
    return true;
}

Vector GLWidget::Getbbox()
{
    TraceScope scope("GLWidget", "Getbbox");
    return Vector(pos.x, pos.y, pos.x + size.x, pos.y + size.y);
}

Vector GLWidget::GetValidArea()
{
    TraceScope scope("GLWidget", "GetValidArea");
    return Vector(0, 0, 0, 1);
}

bool GLWidget::Solidify()
{
    TraceScope scope("GLWidget", "Solidify");
    float b = theme->GetBorder();
    // Children settle their own sizes first, because the loop below measures their bounding boxes.
    for (GLWidget* child : children)
        child->Solidify();
    for (GLWidget* child : children) {
        Vector box = child->Getbbox();
        // Content starts three borders in, so six leave three free on the far side as well: a
        // child ending at 50 with a border of 2 needs a width of 62. The size never shrinks here.
        if (box.z + 6 * b > size.x)
            size.x = box.z + 6 * b;
        if (box.w + 6 * b > size.y)
            size.y = box.w + 6 * b;
    }
    float aspect = GetAspect();
    float halfHeight = Config().halfHeight;
    // Coordinates beyond 90 either way are requests to sit against a window edge, not real
    // positions. With an aspect of 4/3, a half height of 30, a width of 10 and a border of 1, x
    // becomes 40 - 10 - 3 = 27. This comes after the sizing because the right and top edges depend
    // on the final size.
    if (pos.x > 90)
        pos.x = aspect * halfHeight - size.x - 3 * b;
    if (pos.x < -90)
        pos.x = -aspect * halfHeight + 3 * b;
    if (pos.y > 90)
        pos.y = halfHeight - size.y - 3 * b;
    if (pos.y < -90)
        pos.y = -halfHeight + 3 * b;
    return true;
}

bool GLWidget::AddTab(int, const std::string&)
{
    TraceScope scope("GLWidget", "AddTab");
    return true;
}

bool GLWidget::AddToTab(int, GLWidget*)
{
    TraceScope scope("GLWidget", "AddToTab");
    return true;
}

bool GLWidget::Within()
{
    TraceScope scope("GLWidget", "Within");
    return InBox(mouse, Getbbox());
}

void GLWidget::AppendLook(Look& look) const
{
    look.Add(this);
    look.Add(parent);
    look.Add(items);
    look.Add(currentItem);
    for (float value : {depth, hoverFade, pressFade, level})
        look.Add(value);
    for (bool value : {lastLeft, lastMiddle, lastRight, focus, clicked, beenClicked, beenChanged, dragging})
        look.Add(value);
    for (Vector value : {pos, size})
        look.Add(value);
    look.Add(text);
    look.Add(tag);
    look.Add(theme);
    if (theme != nullptr)
        theme->AppendLook(look);
    look.Add(children);
}

void GLWidget::RemoveChild(GLWidget* child)
{
    TraceScope scope("GLWidget", "RemoveChild");
    children.remove(child);
}

bool GLWidget::Quit()
{
    TraceScope scope("GLWidget", "Quit");
    GuiContext::Renew();
    return true;
}

bool GLWidget::StartGUI(const std::string& file)
{
    return Context().StartGUI(file);
}

bool GLWidget::Init(const std::string& file)
{
    return Context().Init(file);
}

GLWidget* GLWidget::GetByTag(const std::string& Tag, bool check)
{
    return Context().GetByTag(Tag, check);
}

bool GLWidget::MouseMoveWidgets(Vector screen)
{
    return Context().MouseMoveWidgets(screen);
}

bool GLWidget::MouseClickWidgets(bool left, bool middle, bool right)
{
    return Context().MouseClickWidgets(left, middle, right);
}

bool GLWidget::TextKeyPressWidgets(const bool* fired)
{
    return Context().TextKeyPressWidgets(fired);
}

bool GLWidget::UpdateWidgets(int ms)
{
    return Context().UpdateWidgets(ms);
}

bool GLWidget::RenderWidgets()
{
    return Context().RenderWidgets();
}

std::string GLWidget::GetLook()
{
    return Context().GetLook();
}

bool GLWidget::MessageBox(const std::string& message, int buttons)
{
    return Context().MessageBox(message, buttons);
}

int GLWidget::MessageBoxResult()
{
    return Context().MessageBoxResult();
}

FontRender& GLWidget::GetFont()
{
    return Context().GetFont();
}

float GLWidget::GetHalfHeight()
{
    return Config().halfHeight;
}

float GLWidget::GetFadeSpeed()
{
    return Config().fadeSpeed;
}

Vector GLWidget::GetOptionCoords()
{
    return Config().optionCoords;
}

Vector GLWidget::GetOptionMarkCoords()
{
    return Config().optionMarkCoords;
}

Vector GLWidget::GetCheckCoords()
{
    return Config().checkCoords;
}

Vector GLWidget::GetCheckMarkCoords()
{
    return Config().checkMarkCoords;
}

Vector GLWidget::GetKnobCoords()
{
    return Config().knobCoords;
}

bool GLWidget::GetRendering()
{
    return Context().GetRendering();
}

int GLWidget::GetMsgboxResult()
{
    return Context().GetMsgboxResult();
}

float GLWidget::GetAspect()
{
    return Context().GetAspect();
}

bool GLWidget::FitViewport()
{
    TraceScope scope("GLWidget", "FitViewport");
    return Context().FitViewport();
}

float GLWidget::GetPixelScale()
{
    return Context().GetPixelScale();
}

Theme* GLWidget::FindTheme(const std::string& name)
{
    return Context().FindTheme(name);
}

bool GLWidget::RegisterTheme(const std::string& name, Theme* theme)
{
    return Context().RegisterTheme(name, theme);
}

const std::list<GLWidget*>& GLWidget::GetWidgets()
{
    return Context().GetWidgets();
}

bool GLWidget::AddWidget(GLWidget* w)
{
    return Context().AddWidget(w);
}

bool GLWidget::RemoveWidget(GLWidget* w)
{
    return Context().RemoveWidget(w);
}

void GLWidget::AddPart(GLWidget* part)
{
    TraceScope scope("GLWidget", "AddPart");
    ASSERT(part != 0 && part != this && part->owner == nullptr);
    part->owner = this;
    // A child is on the list already.
    if (part->parent != this)
        dependents.push_back(part);
}

bool GLWidget::BeenClicked()
{
    TraceScope scope("GLWidget", "BeenClicked");
    // Reading clears the flag, so each click is reported to one caller only; Clicked gives the
    // lasting state instead.
    bool value = beenClicked;
    beenClicked = false;
    return value;
}

bool GLWidget::BeenChanged()
{
    TraceScope scope("GLWidget", "BeenChanged");
    bool value = beenChanged;
    // Cleared on reading like the click flag, so a second call returns false until something
    // changes again.
    beenChanged = false;
    return value;
}

bool GLWidget::Clicked()
{
    TraceScope scope("GLWidget", "Clicked");
    return clicked;
}

bool GLWidget::Enable()
{
    TraceScope scope("GLWidget", "Enable");
    // beenClicked is left alone, so the selection AddChild makes is not reported as a click.
    clicked = true;
    pressFade = 0;
    return true;
}

bool GLWidget::Dragging()
{
    TraceScope scope("GLWidget", "Dragging");
    return dragging;
}

float GLWidget::GetLevel()
{
    TraceScope scope("GLWidget", "GetLevel");
    return level;
}

bool GLWidget::SetLevel(float value)
{
    // Limits the level to 0..1: 1.5 becomes 1 and -0.2 becomes 0. A NaN fails both comparisons and
    // ends as 0 too.
    if (value > 0 && value < 1)
        level = value;
    else if (value >= 1)
        level = 1;
    else
        level = 0;
    return true;
}

float GLWidget::GetDepth()
{
    TraceScope scope("GLWidget", "GetDepth");
    return depth;
}

bool GLWidget::HasFocus()
{
    TraceScope scope("GLWidget", "HasFocus");
    return focus;
}

bool GLWidget::Focus()
{
    TraceScope scope("GLWidget", "Focus");
    focus = true;
    // Skips the fade and lights the widget at once. The base MouseMove works focus out afresh, so
    // this lasts only until the pointer next moves.
    hoverFade = 1;
    return true;
}

std::string GLWidget::GetCurrentText()
{
    TraceScope scope("GLWidget", "GetCurrentText");
    // currentItem starts at 0 even with no items, so an empty list needs this check and gives an
    // empty string.
    if (currentItem >= 0 && currentItem < static_cast<int>(items.size()))
        return items[currentItem];
    return "";
}

bool GLWidget::SetCurrentText(int i)
{
    TraceScope scope("GLWidget", "SetCurrentText");
    // A negative index would later read before the first item.
    if (i >= 0 && i < static_cast<int>(items.size()))
        currentItem = i;
    // True is returned for an ignored index as well, so the result does not tell whether the
    // selection moved.
    return true;
}

void GLWidget::SetItemText(int i, const std::string& s)
{
    TraceScope scope("GLWidget", "SetItemText");
    if (i >= 0 && i < static_cast<int>(items.size()))
        items[i] = s;
}

void GLWidget::StoreButtons(bool left, bool middle, bool right)
{
    lastLeft = left;
    lastMiddle = middle;
    lastRight = right;
}

GLWidget* GLWidget::ClickChildren(bool left, bool middle, bool right)
{
    GLWidget* selected = nullptr;
    for (GLWidget* child : children) {
        // MouseClick stands first in the condition so that it runs for every child; with Unique
        // first, ordinary children would miss the click.
        if (child->MouseClick(left, middle, right) && child->Unique())
            selected = child;
    }
    // The others are told only after all children have handled the click, so the outcome does not
    // depend on where the selected one stands in the list.
    if (selected != nullptr) {
        for (GLWidget* child : children) {
            if (child != selected)
                child->SetFocussed(selected);
        }
    }
    return selected;
}

float GLWidget::Brightness()
{
    // Blends linearly: a dim brightness of 0.6, a lit one of 1 and a fade of 0.25 give 0.45 + 0.25
    // = 0.7.
    return (1 - hoverFade) * theme->GetDimBrightness() + hoverFade * theme->GetLitBrightness();
}

void GLWidget::DestroyPart(GLWidget* part)
{
    TraceScope scope("GLWidget", "DestroyPart");
    ASSERT(part != 0 && part->owner == this);
    // Unlinked first: the context destroys only a widget that is no part.
    part->Leave();
    Context().Destroy(part);
}

void GLWidget::Leave()
{
    for (GLWidget* holder : {owner, parent}) {
        if (holder == nullptr)
            continue;
        auto found = std::find(holder->dependents.begin(), holder->dependents.end(), this);
        if (found != holder->dependents.end())
            holder->dependents.erase(found);
    }
    if (parent != nullptr)
        parent->RemoveChild(this);
    owner = nullptr;
    parent = nullptr;
}

