#ifndef QUARN_GRAPHICS_GLYPHARRAY_H
#define QUARN_GRAPHICS_GLYPHARRAY_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The glyph textures of a font, made as the layers of one array texture and
// drawn through a small fragment program, so that a text costs no texture
// change per character. Each layer holds its glyph's own texels at every
// mipmap level in its top-left corner, with the clamped edge repeated once
// beside them, so that sampling a layer through its share of the layer
// gives what sampling the glyph's own texture gives: unit texture
// coordinates are scaled onto that share by a power of two, which is exact.
// A glyph texel is (v, v, v, v), so a layer holds v alone.
class GlyphArray {
public:
    // The first level of one glyph texture: its power-of-two size and its
    // coverage bytes, row by row.
    struct Glyph {
        int width = 1;
        int height = 1;
        std::vector<uint8_t> coverage;
    };

    // Builds the array from the glyphs' first levels, the other levels
    // made by the GLU mipmap builder as the glyph textures' are; glyphs
    // with the same texels (the codes a font has no glyph for) share a
    // layer. Returns false, having drawn nothing, where the window's OpenGL
    // has no array textures or programs; a program that does not build is
    // reported.
    bool Build(const std::vector<Glyph>& glyphs);
    bool IsBuilt() const;
    uint32_t GetTexture() const;

    // The texture matrix that takes the unit square onto the first width x
    // height texels of glyph `glyph`'s layer (column-major, for
    // glLoadMatrixf); glyphs are numbered in the order Build was given them.
    void GetLayerMatrix(int glyph, int width, int height, float (&matrix)[16]) const;

    // Layer 0 is white at every texel of every level: drawing there through
    // the program keeps the current colour as it is, as untextured drawing
    // does. The glyphs' layers follow it.
    static const int WHITE_LAYER = 0;

    // Between Begin and End, drawing samples the array with the texture
    // coordinates (s, t, layer) and multiplies by the current colour, as
    // the fixed pipeline's modulate does. Begin and End nest; the outermost
    // End restores the program and the array binding that the outermost
    // Begin found. Each leaves the current texture coordinate on the white
    // layer, so that drawing which sends none keeps its colour.
    void Begin();
    void End();
    bool IsBegun() const;
    // Between BeginImage and EndImage, within Begin and End, drawing samples
    // the 2D texture bound to the first unit instead, with the texture
    // coordinates (s, t), and multiplies by the current colour: a 2D
    // texture's modulate in the fixed pipeline.
    void BeginImage();
    void EndImage();

    // The picture's size against the layout's. Below it, glyphs are read
    // from the mipmap level the layout's size reads, made smaller by the
    // filter: the next level down is blurred so far that thin strokes fade
    // (at two thirds of the size most text turns grey). At the layout's
    // size and above nothing changes.
    void SetPixelScale(float scale);

private:
    bool BuildPrograms();
    // Gives each glyph its layer; returns, for each layer after the white
    // one, the glyph it is made from.
    std::vector<size_t> AssignLayers(const std::vector<Glyph>& glyphs);
    void UploadLayer(const Glyph& glyph, int layer);

    uint32_t texture = 0;
    uint32_t program = 0;
    uint32_t imageProgram = 0;
    int layerWidth = 0;
    int layerHeight = 0;
    int levelCount = 0;
    std::vector<int> layers;
    int previousProgram = 0;
    int previousTexture = 0;
    int begun = 0;
    float lodBias = 0;
};

#endif
