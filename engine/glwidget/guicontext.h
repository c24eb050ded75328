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
    // The themes' line widths are pixels of a picture this high, the height
    // the description files are laid out for.
    static constexpr float LAYOUT_HEIGHT = 600;
    // Copied from the GL viewport at each widget construction and when the
    // window's picture changes size.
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

// The widget manager: it owns every widget made with new and every theme
// registered, and holds the tags, the font, the configuration, whether
// drawing is under way and the open message box. GLWidget's static
// functions forward to the current context. GLWidget::Quit releases it and
// makes a fresh one current, so one process can build a GUI, release it and
// build another (tests do, case after case).
class GuiContext {
public:
    GuiContext() = default;
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    // Made on first use and never destroyed by the exit: a failed check
    // exits from inside a widget's operation, whose widget must not be
    // deleted under it.
    static GuiContext& Current();
    // Releases the current context and puts a fresh one in its place.
    static void Renew();

    // Deletes every widget still existing, oldest first (each taking what
    // goes with it: owners and parents come before what they hold), then
    // every theme,
    // and forgets the message box: what was built on this context is gone,
    // its configuration and font stay for the next GUI. Runs on the current
    // context, whose lists the widgets' destructors leave.
    void Release();

    // Run by the widget's constructor: the widget is live and found by its
    // tag, and the font and viewport are taken as it is built. Returns its
    // place among the live widgets, which it gives back to Forget.
    std::list<GLWidget*>::iterator Adopt(GLWidget* w);
    // Run by the widget's destructor: it leaves every list, and its tag when
    // the tag still names this very widget.
    void Forget(GLWidget* w, std::list<GLWidget*>::iterator entry);
    // Deletes a widget made with new, with its parts and its children,
    // oldest first, each after what goes with it. A part goes only with its owner: asked for one, this
    // writes why and keeps it.
    bool Destroy(GLWidget* w);
    // Run by the widget's destructor: deletes what goes with it, each
    // widget after what goes with that one and without recursion, so that
    // however deep a GUI nests, its release needs no more stack.
    void DestroyDependents(GLWidget* w);

    // The widget manager's operations, as GLWidget's statics describe them.
    bool StartGUI(const std::string& file);
    bool Init(const std::string& file);
    GLWidget* GetByTag(const std::string& Tag, bool check);
    bool MouseMoveWidgets(Vector screen);
    bool MouseClickWidgets(bool left, bool middle, bool right);
    bool TextKeyPressWidgets(const bool* fired);
    bool UpdateWidgets(int ms);
    bool RenderWidgets();
    std::string GetLook();
    bool MessageBox(const std::string& message, int buttons);
    int MessageBoxResult();
    Theme* FindTheme(const std::string& name);
    bool RegisterTheme(const std::string& name, Theme* theme);
    bool AddWidget(GLWidget* w);
    bool RemoveWidget(GLWidget* w);
    // Viewport width / height as copied at the last widget construction.
    float GetAspect() const;
    // Takes the GL viewport again: the window's picture changed size.
    bool FitViewport();
    // Pixels of the viewport per pixel of the layout's height: lines and
    // points are drawn this many times their themes' widths.
    float GetPixelScale() const;

    // Every existing widget, oldest first: owners come before what they own.
    const std::list<GLWidget*>& GetLive() const { return live; }
    // Top-level widgets, in input and drawing order.
    const std::list<GLWidget*>& GetWidgets() const { return widgets; }
    ThemeRegistry& GetThemes() { return themes; }
    FontRender& GetFont() { return font; }
    const GuiConfig& GetConfig() const { return config; }
    bool GetRendering() const { return rendering; }
    // The last StartGUI could open its description and load the
    // configuration and font it names: without them no text and no knob is
    // drawn.
    bool GetLoaded() const { return loaded; }
    int GetMsgboxResult() const { return msgboxResult; }

private:
    static GuiContext* current;

    // Closes an open message box one of whose buttons was clicked; run by
    // UpdateWidgets after the update pass.
    void CloseMessageBox();

    std::list<GLWidget*> live;
    std::list<GLWidget*> widgets;
    std::map<std::string, GLWidget*> tags;
    ThemeRegistry themes;
    FontRender font;
    GuiConfig config;
    bool rendering = false;
    bool loaded = false;
    int msgboxResult = 0;
    // The open message box's window, the owner of its other parts.
    GLWidget* msgbox = nullptr;
    // The left button as the last click event had it.
    bool lastLeft = false;
    // The left button went down over the open message box and is still
    // held: until it is released the button events are the box's alone.
    bool boxPress = false;
};

#endif
