#ifndef QUARN_GLWIDGET_LABEL_H
#define QUARN_GLWIDGET_LABEL_H

#include <cstdint>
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
    void AppendLook(Look& look) const override;
    std::string GetType() override;
    bool SetFocussed(GLWidget* w) override;

    // Draws the text in this colour instead of the theme's, until cleared.
    void SetTextColour(Vector colour);
    void ClearTextColour();
    // The colour the text is drawn in.
    Vector GetTextColour() const;

    // The text with a line feed put in place of the last space or tab before
    // each character that made its line wider than the label.
    std::string Wrapped();

private:
    // Wrapping measures every prefix of the text, so its result is kept
    // until the text, the width or the font's scale or glyphs change.
    void UpdatePrinted();

    std::string printedSource;
    float printedWidth = 0;
    float printedSizeX = 0;
    uint32_t printedListBase = 0;
    bool printedValid = false;
    // The wrapped text as a font format, and its number of line feeds.
    std::string printed;
    float printedLineFeeds = 0;
    bool ownColour = false;
    Vector textColour;
};

#endif
