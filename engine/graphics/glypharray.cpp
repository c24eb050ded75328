#include "engine/graphics/glypharray.h"

#include "engine/core/trace.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

namespace {

// The fixed pipeline's modulate of one 2D texture, on an array layer. A
// glyph texel is (v, v, v, v) at every level, so the layers hold v alone.
const char* const GLYPH_PROGRAM =
    "#version 130\n"
    "uniform sampler2DArray glyphs;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = texture(glyphs, gl_TexCoord[0].stp).rrrr * gl_Color;\n"
    "}\n";

// The same modulate of the bound 2D texture. It also reads the layer
// coordinate, which is never negative, so that it takes exactly the glyph
// program's inputs: llvmpipe then builds one triangle set-up for both, where
// the fixed pipeline's textured drawing needed one more of its own, and it
// compiles each set-up anew in every run (its shader cache keeps only the
// programs).
const char* const IMAGE_PROGRAM =
    "#version 130\n"
    "uniform sampler2D image;\n"
    "void main()\n"
    "{\n"
    "    if (gl_TexCoord[0].p < 0.0)\n"
    "        discard;\n"
    "    gl_FragColor = texture(image, gl_TexCoord[0].st) * gl_Color;\n"
    "}\n";

// A side of a power-of-two size at mipmap level `level`: sides stop halving
// at 1.
int LevelSide(int side, int level)
{
    return std::max(side >> level, 1);
}

int LevelCount(int width, int height)
{
    int levels = 1;
    while (LevelSide(width, levels - 1) > 1 || LevelSide(height, levels - 1) > 1)
        ++levels;
    return levels;
}

// Copies a w x h image into the top-left corner of a layer of layerWidth x
// layerHeight texels and repeats its last column and row once beyond it,
// where the layer has room: that is what clamping to the edge would read.
void PlaceInLayer(const std::vector<uint8_t>& image, int w, int h, uint8_t* layer, int layerWidth,
    int layerHeight)
{
    int copyWidth = std::min(w + 1, layerWidth);
    int copyHeight = std::min(h + 1, layerHeight);
    for (int y = 0; y < copyHeight; ++y) {
        const uint8_t* row = &image[static_cast<size_t>(std::min(y, h - 1)) * w];
        uint8_t* out = layer + static_cast<size_t>(y) * layerWidth;
        memcpy(out, row, static_cast<size_t>(w));
        if (copyWidth > w)
            out[w] = row[w - 1];
    }
}

bool Compiled(GLuint shader, const char* name)
{
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::cerr << "The " << name << " program did not compile: " << log << std::endl;
    return false;
}

bool Linked(GLuint program, const char* name)
{
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    std::cerr << "The " << name << " program did not link: " << log << std::endl;
    return false;
}

// A fragment program from its source; 0, reported, where it does not build.
GLuint BuildProgram(const char* source, const char* name)
{
    GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (!Compiled(shader, name)) {
        glDeleteShader(shader);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteShader(shader);
    if (!Linked(program, name)) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

bool GlyphArray::Build(const std::vector<Glyph>& glyphs)
{
    TraceScope scope("GlyphArray", "Build");
    // Array textures and GLSL 1.30 both came with OpenGL 3.0.
    if (!GLEW_VERSION_3_0 || glyphs.empty())
        return false;
    if (!BuildPrograms())
        return false;
    layerWidth = 1;
    layerHeight = 1;
    for (const Glyph& glyph : glyphs) {
        layerWidth = std::max(layerWidth, glyph.width);
        layerHeight = std::max(layerHeight, glyph.height);
    }
    levelCount = LevelCount(layerWidth, layerHeight);
    std::vector<size_t> sources = AssignLayers(glyphs);
    GLsizei count = static_cast<GLsizei>(sources.size()) + 1;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLint boundArray = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &boundArray);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_LOD_BIAS, lodBias);
    for (int level = 0; level < levelCount; ++level) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_R8, LevelSide(layerWidth, level), LevelSide(layerHeight, level),
            count, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    }
    // The glyph textures' mipmaps are made by the GLU builder; each glyph
    // is built in turn into this one texture and read back from it.
    GLuint scratch = 0;
    glGenTextures(1, &scratch);
    glBindTexture(GL_TEXTURE_2D, scratch);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (GLenum parameter : {GL_PACK_ALIGNMENT, GL_UNPACK_ALIGNMENT})
        glPixelStorei(parameter, 1);
    for (GLenum parameter : {GL_PACK_ROW_LENGTH, GL_UNPACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_UNPACK_SKIP_ROWS,
             GL_PACK_SKIP_PIXELS, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_IMAGE_HEIGHT, GL_UNPACK_SKIP_IMAGES})
        glPixelStorei(parameter, 0);
    Glyph white;
    white.width = layerWidth;
    white.height = layerHeight;
    white.coverage.assign(static_cast<size_t>(layerWidth) * layerHeight, 255);
    UploadLayer(white, WHITE_LAYER);
    for (GLsizei layer = 1; layer < count; ++layer)
        UploadLayer(glyphs[sources[layer - 1]], layer);
    glPopClientAttrib();
    glDeleteTextures(1, &scratch);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glBindTexture(GL_TEXTURE_2D_ARRAY, static_cast<GLuint>(boundArray));
    return true;
}

bool GlyphArray::IsBuilt() const
{
    return texture != 0;
}

uint32_t GlyphArray::GetTexture() const
{
    return texture;
}

bool GlyphArray::BuildPrograms()
{
    TraceScope scope("GlyphArray", "BuildPrograms");
    program = BuildProgram(GLYPH_PROGRAM, "glyph");
    if (program == 0)
        return false;
    imageProgram = BuildProgram(IMAGE_PROGRAM, "image");
    if (imageProgram != 0)
        return true;
    glDeleteProgram(program);
    program = 0;
    return false;
}

// Equal first levels of equal sizes make equal textures: the other levels
// are made from the first.
std::vector<size_t> GlyphArray::AssignLayers(const std::vector<Glyph>& glyphs)
{
    TraceScope scope("GlyphArray", "AssignLayers");
    std::vector<size_t> sources;
    layers.clear();
    for (const Glyph& glyph : glyphs) {
        auto same = std::find_if(sources.begin(), sources.end(), [&](size_t source) {
            const Glyph& other = glyphs[source];
            return other.width == glyph.width && other.height == glyph.height && other.coverage == glyph.coverage;
        });
        if (same == sources.end()) {
            sources.push_back(static_cast<size_t>(&glyph - glyphs.data()));
            same = sources.end() - 1;
        }
        layers.push_back(WHITE_LAYER + 1 + static_cast<int>(same - sources.begin()));
    }
    return sources;
}

// A layer at a time, so that no copy of the whole array is ever held; the
// glyph's levels are built into the bound 2D texture. Past the glyph's own
// last level the layer repeats that level: sampling the glyph's own texture
// stops there too.
void GlyphArray::UploadLayer(const Glyph& glyph, int layer)
{
    TraceScope scope("GlyphArray", "UploadLayer");
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_R8, glyph.width, glyph.height, GL_LUMINANCE, GL_UNSIGNED_BYTE,
        glyph.coverage.data());
    int ownLevels = LevelCount(glyph.width, glyph.height);
    std::vector<uint8_t> image;
    std::vector<uint8_t> placed;
    for (int level = 0; level < levelCount; ++level) {
        int own = std::min(level, ownLevels - 1);
        int w = LevelSide(glyph.width, own);
        int h = LevelSide(glyph.height, own);
        if (own == level) {
            image.resize(static_cast<size_t>(w) * h);
            glGetTexImage(GL_TEXTURE_2D, own, GL_RED, GL_UNSIGNED_BYTE, image.data());
        }
        int lw = LevelSide(layerWidth, level);
        int lh = LevelSide(layerHeight, level);
        placed.assign(static_cast<size_t>(lw) * lh, 0);
        PlaceInLayer(image, w, h, placed.data(), lw, lh);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, lw, lh, 1, GL_RED, GL_UNSIGNED_BYTE, placed.data());
    }
}

void GlyphArray::GetLayerMatrix(int glyph, int width, int height, float (&matrix)[16]) const
{
    TraceScope scope("GlyphArray", "GetLayerMatrix");
    ASSERT(IsBuilt() && glyph >= 0 && static_cast<size_t>(glyph) < layers.size());
    std::fill(std::begin(matrix), std::end(matrix), 0.0f);
    matrix[0] = static_cast<float>(width) / static_cast<float>(layerWidth);
    matrix[5] = static_cast<float>(height) / static_cast<float>(layerHeight);
    matrix[10] = 1.0f;
    matrix[14] = static_cast<float>(layers[glyph]);
    matrix[15] = 1.0f;
}

void GlyphArray::Begin()
{
    TraceScope scope("GlyphArray", "Begin");
    ASSERT(IsBuilt());
    if (begun++ > 0)
        return;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &previousTexture);
    glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexCoord4f(0, 0, WHITE_LAYER, 1);
}

void GlyphArray::End()
{
    TraceScope scope("GlyphArray", "End");
    ASSERT(begun > 0);
    glTexCoord4f(0, 0, WHITE_LAYER, 1);
    if (--begun > 0)
        return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, static_cast<GLuint>(previousTexture));
    glUseProgram(static_cast<GLuint>(previousProgram));
}

bool GlyphArray::IsBegun() const
{
    return begun > 0;
}

void GlyphArray::BeginImage()
{
    TraceScope scope("GlyphArray", "BeginImage");
    ASSERT(IsBegun());
    glUseProgram(imageProgram);
}

void GlyphArray::SetPixelScale(float scale)
{
    TraceScope scope("GlyphArray", "SetPixelScale");
    lodBias = scale > 0 && scale < 1 ? std::log2(scale) : 0.0f;
    if (!IsBuilt())
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &bound);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_LOD_BIAS, lodBias);
    glBindTexture(GL_TEXTURE_2D_ARRAY, static_cast<GLuint>(bound));
}

void GlyphArray::EndImage()
{
    TraceScope scope("GlyphArray", "EndImage");
    ASSERT(IsBegun());
    glUseProgram(program);
}
