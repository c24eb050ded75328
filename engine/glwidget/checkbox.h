#ifndef QUARN_GLWIDGET_CHECKBOX_H
#define QUARN_GLWIDGET_CHECKBOX_H

#include <string>

#include "engine/glwidget/glwidget.h"

// A box with a caption that toggles on each press over it; Clicked is the
// ticked state.
class Checkbox : public GLWidget {
public:
    Checkbox(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& caption);

    bool MouseClick(bool left, bool middle, bool right) override;
    bool Render() override;
    std::string GetType() override;
    bool SetFocussed(GLWidget* w) override;
    // Ticks or clears the box as a press would, without the press's fade.
    void SetTicked(bool value);

protected:
    // The box and its fading mark from two rectangles of the theme texture,
    // then the caption.
    void DrawBox(Vector boxCoords, Vector markCoords);
    // A left press over the box.
    bool Pressed(bool left);
};

#endif
