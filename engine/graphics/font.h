#ifndef QUARN_GRAPHICS_FONT_H
#define QUARN_GRAPHICS_FONT_H

#include "engine/graphics/glypharray.h"
#include "engine/graphics/texture.h"

#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// Draws text from one font file: the character codes 0-127 are rendered once
// into one texture and one display list each. Text is given as a printf
// format and may hold line feeds; it is scaled by the size last set.
// Where the window's OpenGL has array textures, the glyphs are made into
// one array instead, which samples the same texels, so that a text changes
// no texture between its characters; there are then no glyph textures and
// no glyph lists, and each line of text is one draw.
class FontRender {
public:
    static const int GLYPH_COUNT = 128;
    // Each further line of a text is drawn this many times sizeY lower;
    // widgets holding lines of text are as high as their lines.
    static constexpr float LINE_SPACING = 1.3f;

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
    // each further line LINE_SPACING x sizeY lower in eye coordinates. Text
    // of any length is formatted and drawn whole. Where the glyphs have
    // textures, the last one drawn stays bound.
    bool Print(const char* str, ...) __attribute__((format(printf, 2, 3)));

    float GetSizeX() const;
    float GetSizeY() const;
    uint32_t GetListBase() const;
    // Pen advance of a character code (0-127) in font units.
    float GetAdvance(int code) const;
    // The texture of a character code (0-127); none (name 0) where the
    // glyphs are in the array.
    Texture GetGlyphTexture(int code) const;
    const GlyphArray& GetGlyphArray() const;
    GlyphArray& GetGlyphArray();

private:
    // Where a glyph's bitmap lies: its texture or the corner of its quad
    // opposite the origin on its array layer, the texture's and the
    // bitmap's sizes in texels, the offset of its quad and the pen advance
    // in font units.
    struct GlyphShape {
        Texture texture;
        float layerS = 0;
        float layerT = 0;
        float layer = 0;
        int textureWidth = 1;
        int textureHeight = 1;
        int width = 0;
        int rows = 0;
        float left = 0;
        float bottom = 0;
        float pen = 0;
    };

    // Renders the glyph of a code, its index in the face given, into its
    // shape and the first level of its texture; refuses a glyph far larger
    // than any real one, naming the font.
    bool MakeGlyph(int code, uint32_t index, const std::string& fontName, GlyphArray::Glyph& image);
    void ForgetGlyphs();
    void CompileList(int code);
    // The corners of a text's glyph quads, each texture s, t, layer and
    // clip-space position, and their triangles.
    struct GlyphQuads {
        static const int FLOATS = 7;
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
    };
    // Adds the quads of one line, placed by the present model-view matrix
    // and `projection` in the window's `viewport`.
    void PlaceLine(const std::string& codes, const float* projection, const int (&viewport)[4], GlyphQuads& quads) const;
    void DrawQuads(const GlyphQuads& quads) const;
    void CloseFreeType();

    float sizeX;
    float sizeY;
    uint32_t listBase = 0;
    GlyphShape shapes[GLYPH_COUNT];
    GlyphArray glyphArray;
    // Kept between texts so that drawing one allocates nothing.
    GlyphQuads quads;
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
