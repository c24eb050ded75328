#ifndef QUARN_GLWIDGET_OPTIONBOX_H
#define QUARN_GLWIDGET_OPTIONBOX_H

#include <string>

#include "engine/glwidget/checkbox.h"

// A radio button: a press selects it, and its container then clears the
// other unique widgets beside it.
class Optionbox : public Checkbox {
public:
    Optionbox(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& caption);

    bool MouseClick(bool left, bool middle, bool right) override;
    bool Render() override;
    bool Unique() override;
    std::string GetType() override;
    bool SetFocussed(GLWidget* w) override;
};

#endif
