#ifndef QUARN_GLWIDGET_FRAME_H
#define QUARN_GLWIDGET_FRAME_H

#include <list>
#include <string>

#include "engine/glwidget/glwidget.h"

// Groups widgets inside a window. A bordered frame draws its outline and
// insets its content by 3 x border; a plain one draws nothing of its own.
class Frame : public GLWidget {
public:
    Frame(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, bool bordered);

    using GLWidget::MouseMove;
    bool MouseClick(bool left, bool middle, bool right) override;
    bool MouseMove(float x, float y) override;
    bool Render() override;
    void AppendLook(Look& look) const override;
    std::string GetType() override;
    Vector Getbbox() override;
    Vector GetValidArea() override;
    bool SetFocussed(GLWidget* w) override;

    bool GetBordered() const { return bordered; }

private:
    bool bordered;
};

// Drawing and layout shared by the containers (frame, window, tab window).

// Children with depth above -0.5 first, then those below it (an open combo
// box), each inside its own matrix push and pop.
void RenderChildrenByDepth(const std::list<GLWidget*>& children);

// Where a child window of w may be dragged to.
Vector ContainerValidArea(const GLWidget& w);

#endif
