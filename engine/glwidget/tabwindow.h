#ifndef QUARN_GLWIDGET_TABWINDOW_H
#define QUARN_GLWIDGET_TABWINDOW_H

#include <list>
#include <string>
#include <vector>

#include "engine/glwidget/glwindow.h"

class Button;

struct TabRecord {
    std::string name;
    // The widgets shown while this tab is current.
    std::list<GLWidget*> members;
    // A part of the tab window; none until the tab is named by AddTab.
    Button* button = nullptr;
    // The button has been moved from its place in the row to the window's top
    // edge; Solidify does that once for each button made.
    bool placed = false;
};

// A window whose content shows the members of one tab, chosen by a row of
// tab buttons above it. The buttons are not children: they sit in the
// parent's coordinates and get input and drawing from the tab window.
class TabWindow : public GLWindow {
public:
    // Tab numbers run from 0 to maxTabs - 1.
    static const int maxTabs = 256;

    TabWindow(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme);

    void RenameTab(int index, const std::string& name) override;
    using GLWidget::MouseMove;
    bool MouseClick(bool left, bool middle, bool right) override;
    bool MouseMove(float x, float y) override;
    bool Update(int ms) override;
    bool Render() override;
    void AppendLook(Look& look) const override;
    void RemoveChild(GLWidget* child) override;
    Vector operator+=(Vector d) override;
    std::string GetType() override;
    bool Solidify() override;
    bool SetFocussed(GLWidget* w) override;
    bool AddTab(int index, const std::string& name) override;
    bool AddToTab(int index, GLWidget* w) override;

    const std::vector<TabRecord>& GetTabs() const { return tabs; }
    int GetCurrentTab() const { return currentTab; }
    // Shows the tab's members, as a click on its button does; any other
    // index is refused.
    void SetCurrentTab(int index);

private:
    void GrowTabs(int index);
    void RebuildButtons();
    // Destroys the tab's button, if it has one.
    void DropButton(TabRecord& tab);
    // Grows the width to hold the row of tab buttons after the bevel.
    void FitButtons();
    // The current tab's button is drawn lit, with its fade at the full.
    void LightCurrentTab();

    std::vector<TabRecord> tabs;
    int currentTab = 0;
};

#endif
