#ifndef QUARN_GLWIDGET_LABEL_H
#define QUARN_GLWIDGET_LABEL_H

#include <string>

#include "engine/glwidget/glwidget.h"

// Static text, wrapped at spaces to the width fixed at construction.
class Label : public GLWidget {
public:
    // text is a font format: a percent sign is written "%%".
    Label(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& text);

    // s is literal: its percent signs are shown as passed.
    bool SetText(const std::string& s) override;
    bool MouseClick(bool left, bool middle, bool right) override;
    bool Render() override;
    std::string GetType() override;
    bool SetFocussed(GLWidget* w) override;

    // The text with a line feed put in place of the last space or tab before
    // each character that made its line wider than the label.
    std::string Wrapped();
};

#endif
