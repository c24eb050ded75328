#ifndef QUARN_GLWIDGET_GLWINDOW_H
#define QUARN_GLWIDGET_GLWINDOW_H

#include <string>

#include "engine/glwidget/glwidget.h"

// A panel with a caption in a title bar 2 x font height tall; a draggable
// window follows the pointer while the left button, pressed on its title
// bar, stays down.
class GLWindow : public GLWidget {
public:
    GLWindow(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& caption,
             bool draggable);

    using GLWidget::MouseMove;
    bool MouseClick(bool left, bool middle, bool right) override;
    bool MouseMove(float x, float y) override;
    bool Render() override;
    void AppendLook(Look& look) const override;
    std::string GetType() override;
    bool AddChild(GLWidget* a) override;
    Vector Getbbox() override;
    Vector GetValidArea() override;
    bool Solidify() override;
    bool SetFocussed(GLWidget* w) override;
    // Only the title bar of a draggable window counts.
    bool Within() override;

    Vector GetLastMouse() const { return lastMouse; }
    bool GetDraggable() const { return draggable; }

protected:
    bool AnyChildFocussed() const;
    // The window's plate: filled, then outlined, both lit by the fade.
    void DrawPlate();
    // A line across the whole plate at height y, in the faded border colour.
    void DrawRule(float y);
    // Children at the content origin, pos + 3 x border, in depth order.
    void RenderContent();
    // Grows the width to hold the caption beside a margin of 2 x font width.
    void FitCaption();

private:
    Vector lastMouse;
    bool draggable;
};

#endif
