#include "engine/graphics/font.h"

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texturedata.h"

#include <GL/glew.h>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iostream>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Mipmapped and clamped on both axes; bit 5 marks a glyph texture.
const uint32_t GLYPH_TEXTURE_FLAGS = 0x26;
// Glyphs are rasterised once at 64 points (26.6 fixed point) and 96 dpi;
// one font unit is 64 pixels of that rendering.
const FT_F26Dot6 GLYPH_POINTS = 64 * 64;
const FT_UInt GLYPH_DPI = 96;
const float PIXELS_PER_UNIT = 64.0f;
// A real glyph at that size is about 85 pixels an em and stays well below
// two ems; a damaged font (its units per em far too small) renders glyphs
// thousands of pixels wide, each a mipmapped texture of its own.
const unsigned int MAX_GLYPH_PIXELS = 512;

// Room for the texts of this system; longer ones are measured first, so that
// no length is ever cut.
const size_t FORMAT_BUFFER = 8196;

// The formatted text up to its first zero byte, in `buffer` when it fits,
// else in `overflow`.
std::string_view FormatText(const char* format, va_list args, char (&buffer)[FORMAT_BUFFER],
    std::vector<char>& overflow)
{
    va_list again;
    va_copy(again, args);
    int length = vsnprintf(buffer, sizeof buffer, format, args);
    if (length <= 0) {
        va_end(again);
        return std::string_view();
    }
    if (static_cast<size_t>(length) < sizeof buffer) {
        va_end(again);
        return std::string_view(buffer);
    }
    overflow.resize(static_cast<size_t>(length) + 1);
    vsnprintf(overflow.data(), overflow.size(), format, again);
    va_end(again);
    return std::string_view(overflow.data());
}

// The characters between line feeds; a text ending in a line feed has an
// empty last line, and every text has at least one line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (;;) {
        size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}

bool HasGlyph(unsigned char code)
{
    return code < FontRender::GLYPH_COUNT;
}

// Codes without a glyph draw nothing; leaving them out keeps them from
// calling display lists that belong to someone else.
void KeepDrawableCodes(std::string_view line, std::string& codes)
{
    codes.clear();
    for (char c : line) {
        if (HasGlyph(static_cast<unsigned char>(c)))
            codes.push_back(c);
    }
}

int PowerOfTwoAtLeast(int size)
{
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}

// The glyph's coverage in the top-left corner of its power-of-two first
// level; the rest is transparent.
void PlaceCoverage(const FT_Bitmap& bitmap, GlyphArray::Glyph& image)
{
    image.width = PowerOfTwoAtLeast(static_cast<int>(bitmap.width));
    image.height = PowerOfTwoAtLeast(static_cast<int>(bitmap.rows));
    image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (unsigned int y = 0; y < bitmap.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + bitmap.width, &image.coverage[static_cast<size_t>(y) * image.width]);
    }
}

// White texels whose alpha (and colour) is the coverage.
Texture MakeGlyphTexture(const GlyphArray::Glyph& image)
{
    std::vector<unsigned char> bytes(image.coverage.size() * 4);
    for (size_t i = 0; i < image.coverage.size(); ++i)
        std::fill_n(&bytes[i * 4], 4, image.coverage[i]);
    TextureData data;
    data.Load(image.width, image.height, true, bytes.data());
    Texture texture;
    texture.Load(std::move(data), TextureDetails("", GLYPH_TEXTURE_FLAGS));
    return texture;
}

} // namespace

FontRender::FontRender()
    : sizeX(1.0f)
    , sizeY(1.0f)
{
    TraceScope scope("FontRender", "FontRender");
}

FontRender::~FontRender()
{
    CloseFreeType();
}

bool FontRender::SetSize(float x, float y)
{
    TraceScope scope("FontRender", "SetSize");
    sizeX = x;
    sizeY = y;
    return true;
}

bool FontRender::Init(std::string filename)
{
    TraceScope scope("FontRender", "Init");
    CloseFreeType();
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        std::cerr << "Error loading freetype library" << std::endl;
        return false;
    }
    FT_Error error = FT_New_Face(library, filename.c_str(), 0, &face);
    if (error != 0) {
        face = nullptr;
        if (error == FT_Err_Unknown_File_Format)
            std::cerr << "The font file format is not recgonised" << std::endl;
        else
            std::cerr << "Error loading the font" << std::endl;
        return false;
    }
    if (FT_Set_Char_Size(face, GLYPH_POINTS, GLYPH_POINTS, GLYPH_DPI, GLYPH_DPI) != 0) {
        std::cerr << "Error setting the font size" << std::endl;
        return false;
    }
    listBase = glGenLists(GLYPH_COUNT);
    ASSERT(listBase != 0);
    // Where the array can be built the glyph textures would never be drawn,
    // so they are made only where it cannot, and each list is compiled once
    // for the one that is drawn.
    std::vector<GlyphArray::Glyph> images(GLYPH_COUNT);
    // The codes a font has no glyph for all show its missing-glyph box:
    // each glyph is rendered once, for the first code that shows it.
    std::map<FT_UInt, int> firstCodes;
    const std::string fontName = escape_unprintable(filename);
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        auto first = firstCodes.emplace(FT_Get_Char_Index(face, code), code);
        if (!first.second) {
            shapes[code] = shapes[first.first->second];
            images[code] = images[first.first->second];
        } else if (!MakeGlyph(code, first.first->first, fontName, images[code])) {
            ForgetGlyphs();
            return false;
        }
    }
    bool layered = glyphArray.Build(images);
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        GlyphShape& shape = shapes[code];
        if (layered) {
            float matrix[16];
            glyphArray.GetLayerMatrix(code, shape.width, shape.rows, matrix);
            shape.layerS = matrix[0];
            shape.layerT = matrix[5];
            shape.layer = matrix[14];
        } else {
            shape.texture = MakeGlyphTexture(images[code]);
            CompileList(code);
        }
    }
    return true;
}

// A font that fails part way leaves nothing behind: no lists, no shapes and
// no face, as if it had never been opened.
void FontRender::ForgetGlyphs()
{
    TraceScope scope("FontRender", "ForgetGlyphs");
    glDeleteLists(listBase, GLYPH_COUNT);
    listBase = 0;
    for (GlyphShape& shape : shapes)
        shape = GlyphShape();
    CloseFreeType();
}

bool FontRender::MakeGlyph(int code, uint32_t index, const std::string& fontName, GlyphArray::Glyph& image)
{
    TraceScope scope("FontRender", "MakeGlyph");
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0
        || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        std::cerr << "errors!" << std::endl;
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.width > MAX_GLYPH_PIXELS || slot->bitmap.rows > MAX_GLYPH_PIXELS) {
        std::cerr << "Font '" << fontName << "' is damaged: the glyph of character code " << code << " is "
                  << slot->bitmap.width << "x" << slot->bitmap.rows << " pixels, more than " << MAX_GLYPH_PIXELS
                  << std::endl;
        return false;
    }
    PlaceCoverage(slot->bitmap, image);
    GlyphShape& shape = shapes[code];
    shape.width = static_cast<int>(slot->bitmap.width);
    shape.rows = static_cast<int>(slot->bitmap.rows);
    shape.textureWidth = image.width;
    shape.textureHeight = image.height;
    shape.left = slot->bitmap_left / PIXELS_PER_UNIT;
    shape.bottom = (slot->bitmap_top - static_cast<float>(shape.rows)) / PIXELS_PER_UNIT;
    shape.pen = static_cast<float>(slot->advance.x >> 6) / PIXELS_PER_UNIT;
    return true;
}

// Without the array, each glyph is a list that binds its own texture.
void FontRender::CompileList(int code)
{
    TraceScope scope("FontRender", "CompileList");
    GlyphShape& shape = shapes[code];
    float width = static_cast<float>(shape.width);
    float rows = static_cast<float>(shape.rows);
    float s = width / static_cast<float>(shape.textureWidth);
    float t = rows / static_cast<float>(shape.textureHeight);
    glNewList(listBase + code, GL_COMPILE);
    shape.texture.Bind();
    glPushMatrix();
    glTranslatef(shape.left, shape.bottom, 0);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, rows / PIXELS_PER_UNIT);
    glTexCoord2f(0, t);
    glVertex2f(0, 0);
    glTexCoord2f(s, t);
    glVertex2f(width / PIXELS_PER_UNIT, 0);
    glTexCoord2f(s, 0);
    glVertex2f(width / PIXELS_PER_UNIT, rows / PIXELS_PER_UNIT);
    glEnd();
    glPopMatrix();
    glTranslatef(shape.pen, 0, 0);
    glEndList();
}

float FontRender::Length(const char* str, ...)
{
    TraceScope scope("FontRender", "Length");
    ASSERT(str != 0);
    char buffer[FORMAT_BUFFER];
    std::vector<char> overflow;
    va_list args;
    va_start(args, str);
    std::string_view text = FormatText(str, args, buffer, overflow);
    va_end(args);

    float widest = 0;
    bool first = true;
    for (std::string_view line : SplitLines(text)) {
        float width = 0;
        for (char c : line) {
            unsigned char code = static_cast<unsigned char>(c);
            if (HasGlyph(code))
                width += shapes[code].pen * sizeX;
        }
        if (first || width > widest)
            widest = width;
        first = false;
    }
    return widest;
}

namespace {

// Column-major 4 x 4 products summed in the driver's order, so that the
// figures come out as the driver's own to the last bit.
void MultiplyColumn(const float* a, const float* b, int column, float* product)
{
    for (int row = 0; row < 4; ++row)
        product[column * 4 + row] = a[row] * b[column * 4] + a[4 + row] * b[column * 4 + 1]
            + a[8 + row] * b[column * 4 + 2] + a[12 + row] * b[column * 4 + 3];
}

void Multiply(const float* a, const float* b, float* product)
{
    for (int column = 0; column < 4; ++column)
        MultiplyColumn(a, b, column, product);
}

// A glyph's quad (corners top left, bottom left, bottom right, top right,
// in clip space) narrower or lower than a pixel may hold no pixel's centre
// and draw nothing: a thin glyph ("l", ".", "-") in a picture smaller than
// the layout would vanish from its word. Such a quad is widened to a pixel
// about its middle, so that one pixel samples the glyph. At the layout's
// size and above every glyph of the game's font is a pixel or more, and
// nothing moves.
void WidenToAPixel(float (&clip)[4][4], const GLint (&viewport)[4])
{
    // Axis 0 is x (left corners 0 and 1), axis 1 is y (lower corners 1 and 2).
    const int low[2][2] = {{0, 1}, {1, 2}};
    const int high[2][2] = {{2, 3}, {0, 3}};
    for (int axis = 0; axis < 2; ++axis) {
        const float pixels = static_cast<float>(viewport[2 + axis]) / 2;
        const float* a = clip[low[axis][0]];
        const float* b = clip[high[axis][0]];
        if (a[3] <= 0 || b[3] <= 0)
            return;
        const float extent = (b[axis] / b[3] - a[axis] / a[3]) * pixels;
        if (extent <= 0 || extent >= 1)
            continue;
        const float grow = (1 - extent) / 2 / pixels;
        for (int corner : low[axis])
            clip[corner][axis] -= grow * clip[corner][3];
        for (int corner : high[axis])
            clip[corner][axis] += grow * clip[corner][3];
    }
}

// What glTranslatef(x, y, 0) does to the matrix.
void Translate(float* m, float x, float y)
{
    for (int row = 0; row < 4; ++row)
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * 0.0f + m[12 + row];
}

} // namespace

// With the array, a text's characters are one draw: llvmpipe stores its
// whole fragment state again for every draw after a change, and each glyph
// as a draw of its own cost more than all the widgets' plates. Each corner
// is placed in clip space where the driver would have put it through a list
// per glyph (the pen's and the glyph's translations, then the projection,
// in the driver's order of sums), with the texture coordinates the layer's
// matrix would have given, and each quad is split as the driver splits a
// list's quads: the pixels are those of one draw per glyph. A glyph without
// a bitmap (the space) would draw no pixel and is left out.
void FontRender::PlaceLine(const std::string& codes, const float* projection, const GLint (&viewport)[4],
    GlyphQuads& quads) const
{
    TraceScope scope("FontRender", "PlaceLine");
    float modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    // Translations change the last column alone, so the product's first
    // three stay those of the line's matrix.
    float placed[16];
    std::copy(std::begin(modelView), std::end(modelView), placed);
    float mvp[16];
    Multiply(projection, placed, mvp);
    for (char c : codes) {
        const GlyphShape& shape = shapes[static_cast<unsigned char>(c)];
        if (shape.width > 0 && shape.rows > 0) {
            float width = static_cast<float>(shape.width) / PIXELS_PER_UNIT;
            float rows = static_cast<float>(shape.rows) / PIXELS_PER_UNIT;
            std::copy(modelView + 12, modelView + 16, placed + 12);
            Translate(placed, shape.left, shape.bottom);
            MultiplyColumn(projection, placed, 3, mvp);
            // Texture s, t; position x, y.
            const float corners[4][4] = {{0, 0, 0, rows}, {0, shape.layerT, 0, 0},
                {shape.layerS, shape.layerT, width, 0}, {shape.layerS, 0, width, rows}};
            auto first = static_cast<uint32_t>(quads.vertices.size() / GlyphQuads::FLOATS);
            float clip[4][4];
            for (int corner = 0; corner < 4; ++corner) {
                const float* v = corners[corner];
                for (int row = 0; row < 4; ++row)
                    clip[corner][row] = v[2] * mvp[row] + v[3] * mvp[4 + row] + 0.0f * mvp[8 + row]
                        + 1.0f * mvp[12 + row];
            }
            WidenToAPixel(clip, viewport);
            for (int corner = 0; corner < 4; ++corner) {
                quads.vertices.insert(quads.vertices.end(), {corners[corner][0], corners[corner][1], shape.layer});
                quads.vertices.insert(quads.vertices.end(), std::begin(clip[corner]), std::end(clip[corner]));
            }
            for (uint32_t corner : {0u, 1u, 3u, 1u, 2u, 3u})
                quads.indices.push_back(first + corner);
        }
        Translate(modelView, shape.pen, 0);
    }
}

void FontRender::DrawQuads(const GlyphQuads& quads) const
{
    TraceScope scope("FontRender", "DrawQuads");
    if (quads.indices.empty())
        return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    const GLsizei stride = GlyphQuads::FLOATS * sizeof(float);
    glTexCoordPointer(3, GL_FLOAT, stride, quads.vertices.data());
    glVertexPointer(4, GL_FLOAT, stride, quads.vertices.data() + 3);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.indices.size()), GL_UNSIGNED_INT, quads.indices.data());
    glPopClientAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

bool FontRender::Print(const char* str, ...)
{
    TraceScope scope("FontRender", "Print");
    ASSERT(str != 0);
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    char buffer[FORMAT_BUFFER];
    std::vector<char> overflow;
    va_list args;
    va_start(args, str);
    std::string_view text = FormatText(str, args, buffer, overflow);
    va_end(args);
    std::vector<std::string_view> lines = SplitLines(text);

    bool layered = glyphArray.IsBuilt();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // The array's program samples without it; left alone, the renderer's
    // fragment state stays as the drawing around the text has it.
    if (!layered)
        glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(listBase);

    Matrix modelView;
    modelView.GetModelView();
    ASSERT(lines.size());
    std::string codes;
    quads.vertices.clear();
    quads.indices.clear();
    // The lines of a text differ in their model-view matrix alone.
    float projection[16];
    GLint viewport[4];
    if (layered) {
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        KeepDrawableCodes(lines[i], codes);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(0, static_cast<float>(i) * -LINE_SPACING * sizeY, 0);
        modelView.ApplyModelView();
        glScalef(sizeX, sizeY, 0);
        if (layered)
            PlaceLine(codes, projection, viewport, quads);
        else
            glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
        glPopMatrix();
    }
    if (layered) {
        glyphArray.Begin();
        DrawQuads(quads);
        glyphArray.End();
    }
    glPopAttrib();
    return true;
}

float FontRender::GetSizeX() const
{
    return sizeX;
}

float FontRender::GetSizeY() const
{
    return sizeY;
}

uint32_t FontRender::GetListBase() const
{
    return listBase;
}

float FontRender::GetAdvance(int code) const
{
    ASSERT(code >= 0 && code < GLYPH_COUNT);
    return shapes[code].pen;
}

Texture FontRender::GetGlyphTexture(int code) const
{
    ASSERT(code >= 0 && code < GLYPH_COUNT);
    return shapes[code].texture;
}

const GlyphArray& FontRender::GetGlyphArray() const
{
    return glyphArray;
}

GlyphArray& FontRender::GetGlyphArray()
{
    return glyphArray;
}

void FontRender::CloseFreeType()
{
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
    face = nullptr;
    library = nullptr;
}

std::string EscapeFormat(const std::string& text)
{
    TraceScope scope("", "EscapeFormat");
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 4);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            escaped.push_back(text[i]);
            continue;
        }
        escaped += "%%";
        if (i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    return escaped;
}
