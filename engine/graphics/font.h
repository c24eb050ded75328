#ifndef QUARN_GRAPHICS_FONT_H
#define QUARN_GRAPHICS_FONT_H

#include <cstdint>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// Draws text from one font file: the character codes 0-127 are rendered once
// into one texture and one display list each. Text is given as a printf
// format and may hold line feeds; it is scaled by the size last set.
class FontRender {
public:
    static const int GLYPH_COUNT = 128;

    FontRender();
    ~FontRender();
    FontRender(const FontRender&) = delete;
    FontRender& operator=(const FontRender&) = delete;

    bool SetSize(float x, float y);
    bool Init(std::string filename);

    // Width of the widest line in drawing units (font units x sizeX). Text of
    // any length is formatted and measured whole.
    float Length(const char* str, ...) __attribute__((format(printf, 2, 3)));
    // Draws the text with its first baseline at the current modelview origin,
    // each further line 1.3 x sizeY lower in eye coordinates. Text of any
    // length is formatted and drawn whole.
    bool Print(const char* str, ...) __attribute__((format(printf, 2, 3)));

    float GetSizeX() const;
    float GetSizeY() const;
    uint32_t GetListBase() const;
    // Pen advance of a character code (0-127) in font units.
    float GetAdvance(int code) const;

private:
    bool MakeGlyph(int code);
    void CloseFreeType();

    float sizeX;
    float sizeY;
    uint32_t listBase = 0;
    float advance[GLYPH_COUNT] = {};
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
};

// Makes a literal text safe to pass as a FontRender format, so text read from
// files or typed by players never runs a conversion: each "%" that does not
// begin a "%%" becomes "%%", and an existing "%%" is kept. Either way the text
// then draws with the percent signs it was meant to show: "100%" and "100%%"
// both draw as one percent sign after "100".
std::string EscapeFormat(const std::string& text);

#endif
