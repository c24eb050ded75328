#ifndef QUARN_GLWIDGET_BUTTON_H
#define QUARN_GLWIDGET_BUTTON_H

#include <string>

#include "engine/glwidget/glwidget.h"
#include "engine/graphics/texture.h"

// A bevelled plate with a caption, or showing its theme's texture. A click
// is registered when the left button goes down over it.
class Button : public GLWidget {
public:
    Button(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& caption);
    // Textured: the theme's texture across a plate of the given size.
    Button(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, Vector size);

    using GLWidget::MouseMove;
    bool MouseClick(bool left, bool middle, bool right) override;
    bool MouseMove(float x, float y) override;
    bool Render() override;
    void AppendLook(Look& look) const override;
    std::string GetType() override;
    bool SetFocussed(GLWidget* w) override;

    Texture GetImage() const { return image; }

private:
    Texture image;
};

#endif
