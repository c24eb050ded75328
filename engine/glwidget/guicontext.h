#ifndef QUARN_GLWIDGET_GUICONTEXT_H
#define QUARN_GLWIDGET_GUICONTEXT_H

#include <list>
#include <map>
#include <string>

#include "engine/core/vector.h"
#include "engine/glwidget/theme.h"
#include "engine/graphics/font.h"

class GLWidget;

// What the GUI configuration file and the GL viewport give the widget
// manager.
struct GuiConfig {
    // Copied from the GL viewport at each widget construction.
    int viewport[4] = {0, 0, 0, 0};
    float halfHeight = 0;
    // Fade change per millisecond.
    float fadeSpeed = 0;
    // Rectangles (u0, v0, u1, v1) of a theme's atlas.
    Vector optionCoords{0, 0, 0, 1};
    Vector optionMarkCoords{0, 0, 0, 1};
    Vector checkCoords{0, 0, 0, 1};
    Vector checkMarkCoords{0, 0, 0, 1};
    Vector knobCoords{0, 0, 0, 1};
};

// Everything the widget manager owns: the widgets and their tags, the
// themes, the font, the configuration, whether drawing is under way and the
// message box's parts and result. GLWidget's static functions work on the
// current context. GLWidget::Quit releases it and makes a fresh one current,
// so one process can build a GUI, release it and build another (tests do,
// case after case).
class GuiContext {
public:
    GuiContext() = default;
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    // Made on first use and never destroyed by the exit: a failed check
    // exits while widgets may still stand on the stack.
    static GuiContext& Current();
    // Releases the current context and puts a fresh one in its place.
    static void Renew();

    // Deletes every widget still existing, oldest first, then every theme,
    // and forgets the message box: what was built on this context is gone,
    // its configuration and font stay for the next GUI. Runs on the current
    // context, whose lists the widgets' destructors leave.
    void Release();

    // Every existing widget, oldest first: owners come before what they own.
    std::list<GLWidget*>& GetLive() { return live; }
    // Top-level widgets, in input and drawing order.
    std::list<GLWidget*>& GetWidgets() { return widgets; }
    std::map<std::string, GLWidget*>& GetTags() { return tags; }
    ThemeRegistry& GetThemes() { return themes; }
    FontRender& GetFont() { return font; }
    GuiConfig& GetConfig() { return config; }
    bool GetRendering() const { return rendering; }
    void SetRendering(bool value) { rendering = value; }
    int GetMsgboxResult() const { return msgboxResult; }
    void SetMsgboxResult(int value) { msgboxResult = value; }
    // The widgets the open message box made, its window first: closing
    // destroys these and no other widget that shares one of their tags.
    std::list<GLWidget*>& GetMsgboxParts() { return msgboxParts; }

private:
    static GuiContext* current;

    std::list<GLWidget*> live;
    std::list<GLWidget*> widgets;
    std::map<std::string, GLWidget*> tags;
    ThemeRegistry themes;
    FontRender font;
    GuiConfig config;
    bool rendering = false;
    int msgboxResult = 0;
    std::list<GLWidget*> msgboxParts;
};

#endif
