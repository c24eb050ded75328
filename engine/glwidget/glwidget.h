#ifndef QUARN_GLWIDGET_GLWIDGET_H
#define QUARN_GLWIDGET_GLWIDGET_H

#include <list>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/glwidget/look.h"
#include "engine/graphics/font.h"

class Theme;

// Base of every widget. Its static members are the widget manager: the tag
// and theme registries, the shared font, the top-level widgets and the GUI
// coordinate space (origin at the window centre, y up, visible height
// -halfHeight..+halfHeight). They forward to the current GuiContext, which
// holds all of that and owns every widget.
class GLWidget {
public:
    GLWidget(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme);
    // Destroys the widget's parts and children, oldest first, each after
    // what goes with it, then leaves its owner, its parent, the context's
    // lists and its tag, unless a later widget has taken the tag over.
    virtual ~GLWidget();
    GLWidget(const GLWidget&) = delete;
    GLWidget& operator=(const GLWidget&) = delete;

    virtual void RenameTab(int index, const std::string& name);
    virtual bool SetText(const std::string& s);
    virtual bool AddText(const std::string& s);
    virtual bool Centre(GLWidget* child, bool x, bool y);
    virtual bool MouseClick(bool left, bool middle, bool right) = 0;
    // Screen position in window pixels (origin top-left, y down).
    virtual bool MouseMove(Vector screen);
    // fired: 512 entries indexed by SDL key code.
    virtual bool TextKeyPress(const bool* fired);
    // Position in the parent's content coordinates.
    virtual bool MouseMove(float x, float y);
    virtual bool Update(int ms);
    virtual bool Render() = 0;
    virtual Vector operator+=(Vector d);
    virtual bool Unique();
    virtual std::string GetType();
    virtual bool AddChild(GLWidget* a);
    virtual Vector Getbbox();
    virtual Vector GetValidArea();
    virtual bool Solidify();
    virtual bool SetFocussed(GLWidget* w) = 0;
    virtual bool AddTab(int index, const std::string& name);
    virtual bool AddToTab(int index, GLWidget* w);
    virtual bool Within();
    // Writes every field the widget is drawn from: a class with fields of
    // its own writes them after its base's. Where the pointer was is left
    // out: no widget draws from it, only from what it changed (focus,
    // fades, a list's hovered item, the help line's text), so a pointer
    // moving over the screen keeps the picture until one of those changes.
    virtual void AppendLook(Look& look) const;
    // Run by a child destroyed before this widget: no list of this widget
    // keeps it. A container with lists of its own (a tab window's tabs)
    // clears them as well.
    virtual void RemoveChild(GLWidget* child);

    // The widget manager.
    static bool StartGUI(const std::string& file);
    static bool Init(const std::string& file);
    // Releases the GUI at shutdown: deletes every widget still existing,
    // oldest first, every theme ever registered, the font and the
    // configuration, and leaves a fresh GuiContext for a GUI started after.
    // So every widget and registered theme must have been made with new.
    static bool Quit();
    static GLWidget* GetByTag(const std::string& Tag, bool check);
    static bool MouseMoveWidgets(Vector screen);
    static bool MouseClickWidgets(bool left, bool middle, bool right);
    static bool TextKeyPressWidgets(const bool* fired);
    static bool UpdateWidgets(int ms);
    static bool RenderWidgets();
    // Everything RenderWidgets draws from: every widget and theme, the
    // drawing order, the coordinate space and the font's scale. While it
    // stays the same, so does the picture RenderWidgets draws.
    static std::string GetLook();
    static bool MessageBox(const std::string& message, int buttons);
    static int MessageBoxResult();

    // Static state.
    static FontRender& GetFont();
    static float GetHalfHeight();
    static float GetFadeSpeed();
    static Vector GetOptionCoords();
    static Vector GetOptionMarkCoords();
    static Vector GetCheckCoords();
    static Vector GetCheckMarkCoords();
    static Vector GetKnobCoords();
    static bool GetRendering();
    static int GetMsgboxResult();
    // Viewport width / height as copied at the last widget construction.
    static float GetAspect();
    // The window's picture changed size: the GUI takes the new viewport.
    static bool FitViewport();
    // Viewport pixels per pixel of the layout's height.
    static float GetPixelScale();
    // The theme registered under name, or none.
    static Theme* FindTheme(const std::string& name);
    // The theme, made with new, belongs to the GUI from now on.
    static bool RegisterTheme(const std::string& name, Theme* theme);
    // Top-level widgets, in input and drawing order.
    static const std::list<GLWidget*>& GetWidgets();
    static bool AddWidget(GLWidget* w);
    static bool RemoveWidget(GLWidget* w);

    // Makes part, a widget made with new, go with this one: the context
    // destroys it when it destroys this widget, and not on its own. A
    // widget's children go with it as well, parts or not.
    void AddPart(GLWidget* part);

    // Accessors.
    bool BeenClicked();
    bool BeenChanged();
    bool Clicked();
    bool Enable();
    bool Dragging();
    float GetLevel();
    bool SetLevel(float value);
    float GetDepth();
    bool HasFocus();
    bool Focus();
    std::string GetCurrentText();
    bool SetCurrentText(int i);
    void SetItemText(int i, const std::string& s);

    GLWidget* GetParent() const { return parent; }
    // The widget this one is a part of, or none.
    GLWidget* GetOwner() const { return owner; }
    const std::vector<std::string>& GetItems() const { return items; }
    int GetCurrentItem() const { return currentItem; }
    float GetHoverFade() const { return hoverFade; }
    float GetPressFade() const { return pressFade; }
    bool GetLastLeft() const { return lastLeft; }
    bool GetLastMiddle() const { return lastMiddle; }
    bool GetLastRight() const { return lastRight; }
    Vector GetPos() const { return pos; }
    Vector GetSize() const { return size; }
    Vector GetMouse() const { return mouse; }
    const std::string& GetText() const { return text; }
    Theme* GetTheme() const { return theme; }
    const std::string& GetTag() const { return tag; }
    const std::list<GLWidget*>& GetChildren() const { return children; }
    // What goes with this widget: its children and its other parts.
    const std::vector<GLWidget*>& GetDependents() const { return dependents; }

protected:
    void SetDepth(float value) { depth = value; }
    void SetHoverFade(float value) { hoverFade = value; }
    void SetPressFade(float value) { pressFade = value; }
    void SetPos(Vector value) { pos = value; }
    void SetSize(Vector value) { size = value; }
    void SetMouse(Vector value) { mouse = value; }
    void SetFocus(bool value) { focus = value; }
    void SetClicked(bool value) { clicked = value; }
    void SetBeenClicked(bool value) { beenClicked = value; }
    void SetBeenChanged(bool value) { beenChanged = value; }
    void SetDragging(bool value) { dragging = value; }
    void SetChildren(const std::list<GLWidget*>& value) { children = value; }
    // Ends a MouseClick: the states that the next press is detected against.
    void StoreButtons(bool left, bool middle, bool right);
    // The container rule for clicks: every child gets the click; the last
    // unique child that reports true is passed to SetFocussed of the others.
    // Returns that child, or none.
    GLWidget* ClickChildren(bool left, bool middle, bool right);
    // (1 - hoverFade) * dimBrightness + hoverFade * litBrightness.
    float Brightness();
    // Has the context destroy one of this widget's parts now.
    void DestroyPart(GLWidget* part);

private:
    // Leaves the owner's and the parent's lists: this widget goes now.
    void Leave();

    GLWidget* parent;
    GLWidget* owner = nullptr;
    // Its children and its parts that are not its children, in the order
    // they joined it (oldest first), the order they are destroyed in.
    std::vector<GLWidget*> dependents;
    std::vector<std::string> items;
    int currentItem = 0;
    float depth = 0;
    float hoverFade = 0;
    float pressFade = 0;
    float level = 0;
    bool lastLeft = false;
    bool lastMiddle = false;
    bool lastRight = false;
    Vector pos;
    Vector size;
    Vector mouse;
    bool focus = false;
    bool clicked = false;
    bool beenClicked = false;
    bool beenChanged = false;
    std::string text;
    Theme* theme;
    std::string tag;
    bool dragging = false;
    std::list<GLWidget*> children;
    // Where this widget stands in live, so that leaving it takes one step
    // however many widgets exist. GetLook writes live in order already.
    std::list<GLWidget*>::iterator liveEntry;
};

#endif
