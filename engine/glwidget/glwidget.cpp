#include "engine/glwidget/glwidget.h"

#include <GL/gl.h>
#include <iostream>

#include "engine/core/trace.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/theme.h"

namespace {

GuiContext& Context()
{
    return GuiContext::Current();
}

GuiConfig& Config()
{
    return GuiContext::Current().GetConfig();
}

} // namespace

GLWidget::GLWidget(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme)
    : parent(parent), pos(pos), theme(theme), tag(tag)
{
    TraceScope scope("GLWidget", "GLWidget");
    GuiContext& context = Context();
    liveEntry = context.GetLive().insert(context.GetLive().end(), this);
    context.GetTags()[tag] = this;
    if (this->theme == nullptr)
        this->theme = FindTheme("default");
    ASSERT(this->theme != 0);
    Vector fontSize = this->theme->GetFontSize();
    context.GetFont().SetSize(fontSize.x, fontSize.y);
    context.SetMsgboxResult(0);
    glGetIntegerv(GL_VIEWPORT, context.GetConfig().viewport);
}

GLWidget::~GLWidget()
{
    GuiContext& context = Context();
    context.GetLive().erase(liveEntry);
    context.GetWidgets().remove(this);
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
    if (x)
        *child += Vector((width - 6 * b) / 2 - childWidth / 2, 0);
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
    float gx = ((2 * screen.x / vw) - 1) * halfHeight * vw / vh;
    float gy = (1 - 2 * screen.y / vh) * halfHeight;
    mouse = Vector(gx, gy);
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
    for (GLWidget* child : children)
        child->MouseMove(x, y);
    return true;
}

bool GLWidget::Update(int ms)
{
    TraceScope scope("GLWidget", "Update");
    float step = static_cast<float>(ms) * Config().fadeSpeed;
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
    for (GLWidget* child : children)
        child->Solidify();
    for (GLWidget* child : children) {
        Vector box = child->Getbbox();
        if (box.z + 6 * b > size.x)
            size.x = box.z + 6 * b;
        if (box.w + 6 * b > size.y)
            size.y = box.w + 6 * b;
    }
    float aspect = GetAspect();
    float halfHeight = Config().halfHeight;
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
    Vector box = Getbbox();
    return box.x < mouse.x && mouse.x < box.z && box.y < mouse.y && mouse.y < box.w;
}

bool GLWidget::Quit()
{
    TraceScope scope("GLWidget", "Quit");
    GuiContext::Renew();
    return true;
}

GLWidget* GLWidget::GetByTag(const std::string& Tag, bool check)
{
    TraceScope scope("GLWidget", "GetByTag");
    std::map<std::string, GLWidget*>& tags = Context().GetTags();
    auto found = tags.find(Tag);
    GLWidget* widget = found == tags.end() ? nullptr : found->second;
    if (check && widget == nullptr) {
        std::cerr << "Invalid Tag Widget: '" << Tag << "'" << std::endl;
        ASSERT(tags[Tag] != NULL);
    }
    return widget;
}

bool GLWidget::MouseMoveWidgets(Vector screen)
{
    TraceScope scope("GLWidget", "MouseMoveWidgets");
    for (GLWidget* widget : Context().GetWidgets())
        widget->MouseMove(screen);
    return true;
}

bool GLWidget::MouseClickWidgets(bool left, bool middle, bool right)
{
    TraceScope scope("GLWidget", "MouseClickWidgets");
    for (GLWidget* widget : Context().GetWidgets())
        widget->MouseClick(left, middle, right);
    return true;
}

bool GLWidget::TextKeyPressWidgets(const bool* fired)
{
    TraceScope scope("GLWidget", "TextKeyPressWidgets");
    for (GLWidget* widget : Context().GetWidgets())
        widget->TextKeyPress(fired);
    return true;
}

bool GLWidget::UpdateWidgets(int ms)
{
    TraceScope scope("GLWidget", "UpdateWidgets");
    for (GLWidget* widget : Context().GetWidgets())
        widget->Update(ms);
    CloseMessageBox();
    return true;
}

bool GLWidget::RenderWidgets()
{
    TraceScope scope("GLWidget", "RenderWidgets");
    GuiContext& context = Context();
    float halfHeight = context.GetConfig().halfHeight;
    double extent = static_cast<double>(GetAspect() * halfHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -halfHeight, halfHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // llvmpipe stores its whole fragment state again at the first draw after
    // any change to it, which costs more than the draw: with the glyph
    // program bound throughout, plates and rules sampling its white layer,
    // nothing changes between a plate and a text.
    GlyphArray& glyphs = context.GetFont().GetGlyphArray();
    bool layered = glyphs.IsBuilt();
    if (layered)
        glyphs.Begin();
    context.SetRendering(true);
    // llvmpipe rasterizes what it was given only at a flush, with every
    // thread while this one waits: flushed once halfway, its threads draw
    // the first half of the widgets while the second is issued.
    size_t half = context.GetWidgets().size() / 2;
    size_t drawn = 0;
    for (GLWidget* widget : context.GetWidgets()) {
        widget->Render();
        if (++drawn == half)
            glFlush();
    }
    if (layered)
        glyphs.End();
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    context.SetRendering(false);
    return true;
}

std::string GLWidget::GetLook()
{
    TraceScope scope("GLWidget", "GetLook");
    GuiContext& context = Context();
    const GuiConfig& config = context.GetConfig();
    const FontRender& font = context.GetFont();
    Look look;
    for (int value : config.viewport)
        look.Add(value);
    for (float value : {config.halfHeight, config.fadeSpeed, font.GetSizeX(), font.GetSizeY()})
        look.Add(value);
    for (Vector coords : {config.optionCoords, config.optionMarkCoords, config.checkCoords, config.checkMarkCoords,
                          config.knobCoords})
        look.Add(coords);
    look.Add(context.GetMsgboxResult());
    look.Add(font.GetListBase());
    look.Add(context.GetWidgets());
    look.Add(static_cast<uint32_t>(context.GetLive().size()));
    for (const GLWidget* widget : context.GetLive())
        widget->AppendLook(look);
    return look.GetBytes();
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
    const int* viewport = Config().viewport;
    return static_cast<float>(viewport[2]) / static_cast<float>(viewport[3]);
}

Theme* GLWidget::FindTheme(const std::string& name)
{
    return Context().GetThemes().Find(name);
}

bool GLWidget::RegisterTheme(const std::string& name, Theme* theme)
{
    return Context().GetThemes().Register(name, theme);
}

const std::list<GLWidget*>& GLWidget::GetWidgets()
{
    return Context().GetWidgets();
}

bool GLWidget::AddWidget(GLWidget* w)
{
    ASSERT(w != 0);
    Context().GetWidgets().push_back(w);
    return true;
}

bool GLWidget::RemoveWidget(GLWidget* w)
{
    Context().GetWidgets().remove(w);
    return true;
}

bool GLWidget::BeenClicked()
{
    TraceScope scope("GLWidget", "BeenClicked");
    bool value = beenClicked;
    beenClicked = false;
    return value;
}

bool GLWidget::BeenChanged()
{
    TraceScope scope("GLWidget", "BeenChanged");
    bool value = beenChanged;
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
    hoverFade = 1;
    return true;
}

std::string GLWidget::GetCurrentText()
{
    TraceScope scope("GLWidget", "GetCurrentText");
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
        if (child->MouseClick(left, middle, right) && child->Unique())
            selected = child;
    }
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
    return (1 - hoverFade) * theme->GetDimBrightness() + hoverFade * theme->GetLitBrightness();
}
