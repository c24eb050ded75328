#include "engine/glwidget/guicontext.h"

#include <GL/gl.h>
#include <iostream>
#include <vector>

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/glwidget/box.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/look.h"

GuiContext* GuiContext::current = nullptr;

GuiContext::~GuiContext()
{
    Release();
}

GuiContext& GuiContext::Current()
{
    if (current == nullptr)
        current = new GuiContext();
    return *current;
}

void GuiContext::Renew()
{
    TraceScope scope("GuiContext", "Renew");
    // The destructor runs Release while current still points at the old context, so widget
    // destructors that ask for Current() find the lists they have to leave.
    delete current;
    current = new GuiContext();
}

void GuiContext::Release()
{
    TraceScope scope("GuiContext", "Release");
    // Emptied first: no destructor below then searches the top-level list.
    widgets.clear();
    msgbox = nullptr;
    while (!live.empty())
        delete live.front();
    tags.clear();
    themes.Clear();
    rendering = false;
    loaded = false;
    msgboxResult = 0;
    lastLeft = false;
    boxPress = false;
}

std::list<GLWidget*>::iterator GuiContext::Adopt(GLWidget* w)
{
    TraceScope scope("GuiContext", "Adopt");
    ASSERT(w != 0);
    tags[w->GetTag()] = w;
    Vector fontSize = w->GetTheme()->GetFontSize();
    font.SetSize(fontSize.x, fontSize.y);
    msgboxResult = 0;
    glGetIntegerv(GL_VIEWPORT, config.viewport);
    return live.insert(live.end(), w);
}

void GuiContext::Forget(GLWidget* w, std::list<GLWidget*>::iterator entry)
{
    live.erase(entry);
    widgets.remove(w);
    auto found = tags.find(w->GetTag());
    if (found != tags.end() && found->second == w)
        tags.erase(found);
    if (msgbox == w)
        msgbox = nullptr;
}

bool GuiContext::Destroy(GLWidget* w)
{
    TraceScope scope("GuiContext", "Destroy");
    ASSERT(w != 0);
    if (w->GetOwner() != nullptr) {
        std::cerr << "Widget '" << escape_unprintable(w->GetTag()) << "' is a part of '"
                  << escape_unprintable(w->GetOwner()->GetTag()) << "' and goes only with it" << std::endl;
        return false;
    }
    delete w;
    return true;
}

void GuiContext::DestroyDependents(GLWidget* w)
{
    TraceScope scope("GuiContext", "DestroyDependents");
    // The widgets from w down to the one in hand, each holding the next.
    std::vector<GLWidget*> path;
    GLWidget* widget = w;
    while (true) {
        if (!widget->GetDependents().empty()) {
            path.push_back(widget);
            widget = widget->GetDependents().front();
        } else if (widget == w) {
            return;
        } else {
            // With nothing of its own left, it leaves the one before it.
            delete widget;
            widget = path.back();
            path.pop_back();
        }
    }
}

GLWidget* GuiContext::GetByTag(const std::string& Tag, bool check)
{
    TraceScope scope("GuiContext", "GetByTag");
    auto found = tags.find(Tag);
    GLWidget* widget = found == tags.end() ? nullptr : found->second;
    if (check && widget == nullptr) {
        std::cerr << "Invalid Tag Widget: '" << escape_unprintable(Tag) << "'" << std::endl;
        ASSERT(tags[Tag] != NULL);
    }
    return widget;
}

bool GuiContext::MouseMoveWidgets(Vector screen)
{
    TraceScope scope("GuiContext", "MouseMoveWidgets");
    for (GLWidget* widget : widgets)
        widget->MouseMove(screen);
    return true;
}

bool GuiContext::MouseClickWidgets(bool left, bool middle, bool right)
{
    TraceScope scope("GuiContext", "MouseClickWidgets");
    // A press on the box is withheld from the widgets under it with all that
    // follows it while held, its release included: they never see it begin,
    // so they act neither on it nor when it is dragged out of the box, even
    // once the box has closed.
    if (left && !lastLeft)
        boxPress = msgbox != nullptr && InBox(msgbox->GetMouse(), msgbox->Getbbox());
    lastLeft = left;
    if (boxPress) {
        if (msgbox != nullptr)
            msgbox->MouseClick(left, middle, right);
        boxPress = left;
        return true;
    }
    for (GLWidget* widget : widgets)
        widget->MouseClick(left, middle, right);
    return true;
}

bool GuiContext::TextKeyPressWidgets(const bool* fired)
{
    TraceScope scope("GuiContext", "TextKeyPressWidgets");
    for (GLWidget* widget : widgets)
        widget->TextKeyPress(fired);
    return true;
}

bool GuiContext::UpdateWidgets(int ms)
{
    TraceScope scope("GuiContext", "UpdateWidgets");
    for (GLWidget* widget : widgets)
        widget->Update(ms);
    CloseMessageBox();
    return true;
}

bool GuiContext::RenderWidgets()
{
    TraceScope scope("GuiContext", "RenderWidgets");
    float halfHeight = config.halfHeight;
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
    GlyphArray& glyphs = font.GetGlyphArray();
    bool layered = glyphs.IsBuilt();
    if (layered)
        glyphs.Begin();
    rendering = true;
    // llvmpipe rasterizes what it was given only at a flush, with every
    // thread while this one waits: flushed once halfway, its threads draw
    // the first half of the widgets while the second is issued.
    size_t half = widgets.size() / 2;
    size_t drawn = 0;
    for (GLWidget* widget : widgets) {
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
    rendering = false;
    return true;
}

std::string GuiContext::GetLook()
{
    TraceScope scope("GuiContext", "GetLook");
    Look look;
    for (int value : config.viewport)
        look.Add(value);
    for (float value : {config.halfHeight, config.fadeSpeed, font.GetSizeX(), font.GetSizeY()})
        look.Add(value);
    for (Vector coords : {config.optionCoords, config.optionMarkCoords, config.checkCoords, config.checkMarkCoords,
                          config.knobCoords})
        look.Add(coords);
    look.Add(msgboxResult);
    look.Add(font.GetListBase());
    look.Add(widgets);
    look.Add(static_cast<uint32_t>(live.size()));
    for (const GLWidget* widget : live)
        widget->AppendLook(look);
    return look.GetBytes();
}

Theme* GuiContext::FindTheme(const std::string& name)
{
    return themes.Find(name);
}

bool GuiContext::RegisterTheme(const std::string& name, Theme* theme)
{
    return themes.Register(name, theme);
}

bool GuiContext::AddWidget(GLWidget* w)
{
    ASSERT(w != 0);
    widgets.push_back(w);
    return true;
}

bool GuiContext::RemoveWidget(GLWidget* w)
{
    widgets.remove(w);
    return true;
}

float GuiContext::GetAspect() const
{
    return static_cast<float>(config.viewport[2]) / static_cast<float>(config.viewport[3]);
}

bool GuiContext::FitViewport()
{
    TraceScope scope("GuiContext", "FitViewport");
    glGetIntegerv(GL_VIEWPORT, config.viewport);
    font.GetGlyphArray().SetPixelScale(GetPixelScale());
    return true;
}

float GuiContext::GetPixelScale() const
{
    return config.viewport[3] > 0 ? static_cast<float>(config.viewport[3]) / GuiConfig::LAYOUT_HEIGHT : 1.0f;
}
