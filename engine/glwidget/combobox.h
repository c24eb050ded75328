#ifndef QUARN_GLWIDGET_COMBOBOX_H
#define QUARN_GLWIDGET_COMBOBOX_H

#include <string>

#include "engine/glwidget/glwidget.h"

class Button;

// Shows the current item beside a small drop button; a press on the box
// opens the item list below it, and a press on an item, or a release over one
// after dragging down from the box, chooses it.
class Combobox : public GLWidget {
public:
    // The drop button is a part of the box.
    Combobox(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme);

    bool AddText(const std::string& s) override;
    using GLWidget::MouseMove;
    bool MouseMove(float x, float y) override;
    bool MouseClick(bool left, bool middle, bool right) override;
    bool Render() override;
    void AppendLook(Look& look) const override;
    bool SetFocussed(GLWidget* w) override;
    std::string GetType() override;

    bool GetListOpen() const { return listOpen; }
    bool GetToggleHeld() const { return toggleHeld; }
    int GetHoverItem() const { return hoverItem; }
    Button* GetDropButton() const { return dropButton; }

private:
    // Height of the list: two font heights per item.
    float ListHeight() const;
    // Right edge of the drop button, in the box's content coordinates.
    float ButtonRight() const;
    bool PointerInBox() const;
    bool PointerInList() const;
    void DrawList(float w, float h, float c, float brightness);

    bool listOpen = false;
    bool toggleHeld = false;
    int hoverItem = -1;
    Button* dropButton;
};

#endif
