/*
 * Checks the font renderer against independent references: FreeType's own bitmaps, pixels read
 * back from the frame, and a second font made without array textures. The fixture opens a window,
 * loads the font and sets a projection in pixels; its helpers then clear, print and read the
 * frame, and Ink reduces that frame to a bounding box tests can compare. InitWithoutArrays
 * supplies the second font, whose separate glyph textures serve as the model for the array's
 * layers and for what it draws. Everything acts on the one current OpenGL context, so bindings,
 * colour and matrices carry over from one call to the next, and tests set what they depend on
 * before drawing.
 */
#include "engine/graphics/font.h"
#include "tests/support/test_window.h"

#include <GL/glew.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Both the renderer and RenderReference load this file, which is what makes their glyphs and
// advances comparable.
const char* const FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The projection in SetUp spans the same numbers that ReadFrame reads, so one drawing unit is one
// pixel in a viewport of this size.
const int WIDTH = 800;
const int HEIGHT = 600;

// Where ink lies in the frame: the bounding box of the lit pixels.
struct Ink {
    // The starting box is inside out, so the first lit pixel replaces all four bounds through min
    // and max. A region without ink keeps count 0, left 800 and right -1.
    int count = 0;
    int left = WIDTH;
    int bottom = HEIGHT;
    int right = -1;
    int top = -1;
};

// Three bytes per pixel without row padding, the bottom row first, as glReadPixels delivers them.
struct Frame {
    std::vector<uint8_t> rgb;

    // There is no range check, so x and y must lie within the frame. At(10, 2) points at byte (2 *
    // 800 + 10) * 3 = 4830.
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * WIDTH + x) * 3]; }

    // Ink within rows bottom..top (inclusive), window coordinates.
    Ink InkBetween(int bottom, int top) const
    {
        Ink ink;
        // The rows are clamped to the frame, so callers may pass bounds computed from a baseline
        // that reach past its edges.
        for (int y = std::max(bottom, 0); y <= std::min(top, HEIGHT - 1); ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Only red is looked at, so text must be drawn with enough red to count. Faint
                // blended edges below 64 are left out, which can make the box slightly tighter
                // than the glyph.
                if (At(x, y)[0] < 64)
                    continue;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
            }
        }
        return ink;
    }

    Ink AllInk() const { return InkBetween(0, HEIGHT - 1); }
};

Frame ReadFrame()
{
    glFinish();
    Frame frame;
    frame.rgb.resize(static_cast<size_t>(WIDTH) * HEIGHT * 3);
    // The index in At assumes rows without padding. At 800 pixels a row takes 2400 bytes, a
    // multiple of 4 in any case, but another width might not.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    return frame;
}

// The glyph FreeType itself renders for a code at the renderer's fixed size,
// as the reference the glyph textures and advances are checked against.
struct ReferenceGlyph {
    int width;
    int rows;
    // Bytes from one row of coverage to the next, which may be more than the width; rows must be
    // stepped by this.
    int pitch;
    std::vector<uint8_t> coverage;
    int advancePixels;
};

// The checks are EXPECT because gtest's ASSERT macros return without a value and cannot be used in
// a function that returns one.
ReferenceGlyph RenderReference(int code)
{
    FT_Library library;
    FT_Face face;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, FONT_FILE, 0, &face), 0);
    // Sizes are in 64ths of a point: 64 points at 96 dots per inch, or 64 * 96 / 72 = 85.3 pixels
    // per em. It has to match the size the renderer uses, or every comparison with a reference
    // glyph fails.
    EXPECT_EQ(FT_Set_Char_Size(face, 64 * 64, 64 * 64, 96, 96), 0);
    EXPECT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER), 0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The advance comes in 64ths of a pixel and the shift drops the fraction: 640 becomes 10, and
    // so does 700.
    ReferenceGlyph glyph{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.pitch, {},
        static_cast<int>(face->glyph->advance.x >> 6)};
    // The bitmap belongs to the face's glyph slot, so its bytes are copied out before the face is
    // released. With no rows, as for a space, the copy is empty.
    glyph.coverage.assign(bitmap.buffer, bitmap.buffer + glyph.rows * glyph.pitch);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyph;
}

int PowerOfTwoAtLeast(int size)
{
    // Sizes 0 and 1 both give 1, so a glyph without a bitmap is expected to have a 1 x 1 texture;
    // 64 stays 64 and 65 becomes 128.
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}

// Mipmap levels of a power-of-two texture, down to 1 x 1.
int LevelCount(int width, int height)
{
    // The longer side decides. For 64 x 16 the loop goes on until 64 >> 6 is 1, giving 7 levels,
    // though the height is down to 1 after 5.
    int levels = 1;
    while ((width >> (levels - 1)) > 1 || (height >> (levels - 1)) > 1)
        ++levels;
    return levels;
}

// A font made as where OpenGL has no array textures: each glyph has a
// texture of its own.
bool InitWithoutArrays(FontRender& font)
{
    // The flag is a GLEW global that every later check in the process sees, so it is saved,
    // cleared only around Init and put back whether or not Init succeeds.
    GLboolean hasArrays = __GLEW_VERSION_3_0;
    __GLEW_VERSION_3_0 = GL_FALSE;
    bool made = font.Init(FONT_FILE);
    __GLEW_VERSION_3_0 = hasArrays;
    // Also requiring that no array was built makes the caller's ASSERT fail if clearing the flag
    // had no effect, instead of letting an array font be compared with itself.
    return made && !font.GetGlyphArray().IsBuilt();
}

// The red bytes of a bound texture's level; an array's holds all layers.
std::vector<uint8_t> ReadLevel(GLenum target, int level)
{
    GLint width = 0;
    GLint height = 0;
    GLint depth = 0;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &height);
    // The depth is 1 for a plain 2D texture and the number of layers for an array, so one size
    // formula serves both.
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_DEPTH, &depth);
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * depth);
    // Small mipmap levels have rows of 1 or 2 bytes, which the default alignment of 4 would pad,
    // writing past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, level, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // open window and a loaded font.
        ASSERT_TRUE(window.IsOpen()) << window.GetError();
        ASSERT_TRUE(font.Init(FONT_FILE));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, WIDTH, 0, HEIGHT, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // White text has full red, the channel that InkBetween reads.
        glColor4f(1, 1, 1, 1);
    }

    // Prints at a pixel position, with the modelview holding only that.
    void PrintAt(float x, float y, const std::string& text)
    {
        // Any earlier modelview is replaced, so positions do not add up from one call to the next.
        glLoadIdentity();
        glTranslatef(x, y, 0);
        // The text goes in as an argument and not as the format, so percent signs in it are drawn
        // literally.
        EXPECT_TRUE(font.Print("%s", text.c_str()));
    }

    // Clears the frame first, so the box holds this text alone and whatever was drawn before is
    // lost.
    Ink InkOf(float x, float y, const std::string& text)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        PrintAt(x, y, text);
        return ReadFrame().AllInk();
    }

    // Members are destroyed in reverse order, so the window declared first outlives the font,
    // which holds names from its OpenGL context.
    TestWindow window;
    FontRender font;
};

// Uses a window of its own instead of the fixture, whose SetUp already loads a valid font.
TEST(FontInit, ReportsFilesItCannotUse)
{
    TestWindow window;
    ASSERT_TRUE(window.IsOpen()) << window.GetError();
    // mkstemp writes the chosen name over the X characters, so this has to be a writable array;
    // the cases below read the final name from it.
    char textFile[] = "/tmp/quarn-font-XXXXXX";
    int descriptor = mkstemp(textFile);
    ASSERT_GE(descriptor, 0);
    const char text[] = "this is plain text, not a font\n";
    ASSERT_EQ(write(descriptor, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    close(descriptor);

    struct {
        std::string path;
        const char* message;
    } cases[] = {
        {"/nonexistent/DejaVuSans.ttf", "Error loading the font\n"},
        {textFile, "The font file format is not recgonised\n"},
    };
    for (const auto& c : cases) {
        FontRender font;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(font.Init(c.path)) << c.path;
        // The whole of stderr is compared letter for letter, so extra output fails the case just
        // as a changed message does.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.path;
    }
    unlink(textFile);
}

// Each glyph has a power-of-two texture holding FreeType's coverage
// in its top-left corner, transparent elsewhere; the space has no bitmap.
TEST_F(FontTest, GlyphTexturesHoldTheRenderedBitmaps)
{
    // The fixture's font may keep its glyphs in the array and have no separate textures, so a
    // second font supplies them.
    FontRender own;
    ASSERT_TRUE(InitWithoutArrays(own));
    for (int code : {'A', 'g', 'W', '.', '|', ' '}) {
        SCOPED_TRACE(std::string("code ") + static_cast<char>(code));
        ReferenceGlyph reference = RenderReference(code);
        Texture texture = own.GetGlyphTexture(code);
        ASSERT_NE(texture.GetName(), 0u);
        texture.Bind();

        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, PowerOfTwoAtLeast(reference.width));
        EXPECT_EQ(height, PowerOfTwoAtLeast(reference.rows));

        std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Reading back all four channels shows that coverage serves as colour and alpha alike, and
        // that texels outside the glyph are zero in each.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        int mismatches = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bool inside = x < reference.width && y < reference.rows;
                uint8_t expected = inside ? reference.coverage[y * reference.pitch + x] : 0;
                const uint8_t* texel = &texels[(static_cast<size_t>(y) * width + x) * 4];
                if (texel[0] != expected || texel[1] != expected || texel[2] != expected || texel[3] != expected)
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Advances are kept in units of 64 pixels, to be scaled by the font size: 32 pixels is
        // 0.5, which at a width of 40 moves 20 units.
        EXPECT_FLOAT_EQ(own.GetAdvance(code), reference.advancePixels / 64.0f);
        EXPECT_FLOAT_EQ(font.GetAdvance(code), reference.advancePixels / 64.0f);
    }
}

// Every layer of the array holds, at every level, its glyph texture's texels
// of that level (its last where the glyph has fewer levels), each followed by
// its clamped edge: all that sampling through the layer can read. The glyph
// textures are then not kept as well.
TEST_F(FontTest, ArrayLayersHoldTheGlyphTexturesAtEveryLevel)
{
    FontRender own;
    ASSERT_TRUE(InitWithoutArrays(own));
    const GlyphArray& array = font.GetGlyphArray();
    ASSERT_TRUE(array.IsBuilt());
    glBindTexture(GL_TEXTURE_2D_ARRAY, array.GetTexture());
    GLint layerWidth = 0;
    GLint layerHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_WIDTH, &layerWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_HEIGHT, &layerHeight);
    int levels = LevelCount(layerWidth, layerHeight);
    std::vector<std::vector<uint8_t>> arrayLevels;
    // One read returns a level for all layers, so the levels are fetched once here and not again
    // for each character code.
    for (int level = 0; level < levels; ++level)
        arrayLevels.push_back(ReadLevel(GL_TEXTURE_2D_ARRAY, level));
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

    size_t compared = 0;
    for (int code = 0; code < FontRender::GLYPH_COUNT; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        EXPECT_EQ(font.GetGlyphTexture(code).GetName(), 0u);
        float matrix[16];
        array.GetLayerMatrix(code, 1, 1, matrix);
        // Element 14 of a column-major matrix is the translation of the third texture coordinate,
        // which selects the layer in an array texture.
        size_t layer = static_cast<size_t>(matrix[14]);
        own.GetGlyphTexture(code).Bind();
        GLint glyphWidth = 0;
        GLint glyphHeight = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &glyphWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &glyphHeight);
        int mismatches = 0;
        for (int level = 0; level < levels; ++level) {
            // A 16 x 32 glyph has 6 levels; in a 128 x 128 layer with 8, levels 6 and 7 are
            // compared with the glyph's level 5.
            int glyphLevel = std::min(level, LevelCount(glyphWidth, glyphHeight) - 1);
            // The shorter side reaches 1 before the longer one does: 16 >> 5 is 0, but the level
            // is still one texel wide.
            int width = std::max(glyphWidth >> glyphLevel, 1);
            int height = std::max(glyphHeight >> glyphLevel, 1);
            std::vector<uint8_t> glyph = ReadLevel(GL_TEXTURE_2D, glyphLevel);
            int lw = std::max(layerWidth >> level, 1);
            int lh = std::max(layerHeight >> level, 1);
            const uint8_t* texels = &arrayLevels[level][layer * lw * lh];
            // The bounds run one texel past the glyph where the layer has room, as linear
            // filtering at the glyph's edge reads that neighbour too.
            for (int y = 0; y <= std::min(height, lh - 1); ++y) {
                for (int x = 0; x <= std::min(width, lw - 1); ++x) {
                    // Clamping repeats the last row and column: for a width of 4, x = 4 is
                    // expected to equal x = 3.
                    uint8_t expected = glyph[std::min(y, height - 1) * width + std::min(x, width - 1)];
                    if (texels[y * lw + x] != expected)
                        ++mismatches;
                    ++compared;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    // Guards against sizes read back as nearly nothing, with which the loops would compare few
    // texels and pass.
    EXPECT_GT(compared, 100000u);
}

TEST_F(FontTest, LengthIsTheWidestLineOfAdvances)
{
    font.SetSize(0.04f, 0.05f);
    ReferenceGlyph w = RenderReference('W');
    EXPECT_FLOAT_EQ(font.Length("W"), w.advancePixels / 64.0f * 0.04f);
    EXPECT_GT(font.Length(" "), 0.0f);

    float abc = font.Length("abc");
    float de = font.Length("de");
    // The expectations below only show that the widest line wins if these two lengths really
    // differ.
    ASSERT_GT(abc, de);
    EXPECT_EQ(font.Length("ab"), font.Length("a") + font.Length("b"));
    EXPECT_EQ(font.Length("abc\nde"), abc);
    EXPECT_EQ(font.Length("de\nabc"), abc);
    // The empty line after a final newline has length 0 and cannot be the widest.
    EXPECT_EQ(font.Length("abc\n"), abc);
    EXPECT_EQ(font.Length("abcdef\nab\nabcd"), font.Length("abcdef"));
}

TEST_F(FontTest, LengthFormatsItsArguments)
{
    font.SetSize(0.04f, 0.05f);
    EXPECT_EQ(font.Length("%s", ""), 0.0f);
    EXPECT_EQ(font.Length("%d doubloons", 42), font.Length("42 doubloons"));
    EXPECT_EQ(font.Length("100%%"), font.Length("%s", "100%"));
    // These bytes add nothing to the length, and the characters around them are still measured.
    EXPECT_EQ(font.Length("a\xC8"), font.Length("a"));
    EXPECT_EQ(font.Length("\xC8\xFF"), 0.0f);
}

// Far past any fixed buffer: the text is measured whole.
TEST_F(FontTest, LongTextIsMeasuredWhole)
{
    std::string text(10000, 'W');
    float one = font.Length("W");
    // The tolerance is relative, one part in ten thousand, since rounding errors build up over ten
    // thousand float additions.
    EXPECT_NEAR(font.Length("%s", text.c_str()), 10000 * one, 10000 * one * 1e-4);
    // The widest line starts only after 9001 characters, so a text cut short there would give the
    // length of the narrow line.
    std::string twoLines = std::string(9000, 'i') + "\n" + text;
    EXPECT_NEAR(font.Length("%s", twoLines.c_str()), 10000 * one, 10000 * one * 1e-4);
}

TEST_F(FontTest, PrintDrawsTextInTheCurrentColour)
{
    font.SetSize(40, 40);
    glColor4f(1, 0, 0, 1);
    PrintAt(100, 300, "W");
    Frame frame = ReadFrame();
    Ink ink = frame.AllInk();
    ASSERT_GT(ink.count, 50);
    float width = font.Length("W");
    EXPECT_GE(ink.left, 98);
    // The two spare pixels on the sides and below allow for blended glyph edges.
    EXPECT_LE(ink.right, 100 + width + 2);
    EXPECT_GE(ink.bottom, 298);
    EXPECT_LE(ink.top, 300 + 40 * 1.34f);
    for (int y = ink.bottom; y <= ink.top; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) {
            const uint8_t* pixel = frame.At(x, y);
            // A fatal check stops at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(pixel[1], 0);
            ASSERT_EQ(pixel[2], 0);
        }
    }
}

TEST_F(FontTest, PrintDrawsNothingForTextWithoutInk)
{
    font.SetSize(40, 40);
    for (const char* text : {"", " ", "\n", "\xC8\xFF"}) {
        EXPECT_EQ(InkOf(100, 300, text).count, 0) << "text of " << std::string(text).size() << " bytes";
    }
}

// The line offset is applied in eye coordinates, outside the modelview: a
// modelview that halves everything halves the glyphs but not the spacing.
TEST_F(FontTest, LinesStepDownInEyeCoordinates)
{
    font.SetSize(60, 60);
    float step = 1.3f * 60;
    auto printScaled = [this](float x, float y, const char* text) {
        glLoadIdentity();
        glTranslatef(x, y, 0);
        glScalef(0.5f, 0.5f, 1);
        EXPECT_TRUE(font.Print("%s", text));
    };
    // The step is 78, so this is row 261, halfway between the baselines at 300 and 222. Were the
    // step halved with the glyphs, the second line would sit at 261 and leave the lower half
    // without its ink.
    int split = static_cast<int>(300 - step / 2);

    glClear(GL_COLOR_BUFFER_BIT);
    printScaled(100, 300, "a\nb");
    Frame both = ReadFrame();

    glClear(GL_COLOR_BUFFER_BIT);
    printScaled(100, 300, "a");
    // The reference places the second letter by hand, a full unscaled step lower, while the scale
    // inside printScaled still halves the glyph.
    printScaled(100, 300 - step, "b");
    Frame apart = ReadFrame();

    Ink firstLine = both.InkBetween(split, HEIGHT - 1);
    Ink secondLine = both.InkBetween(0, split - 1);
    Ink a = apart.InkBetween(split, HEIGHT - 1);
    Ink b = apart.InkBetween(0, split - 1);
    ASSERT_GT(firstLine.count, 20);
    ASSERT_GT(secondLine.count, 20);
    for (auto pair : {std::make_pair(firstLine, a), std::make_pair(secondLine, b)}) {
        EXPECT_NEAR(pair.first.left, pair.second.left, 1);
        EXPECT_NEAR(pair.first.right, pair.second.right, 1);
        EXPECT_NEAR(pair.first.bottom, pair.second.bottom, 1);
        EXPECT_NEAR(pair.first.top, pair.second.top, 1);
        EXPECT_NEAR(pair.first.count, pair.second.count, pair.second.count / 20);
    }
}

TEST_F(FontTest, EachLineDrawsOnlyItsOwnCharacters)
{
    font.SetSize(40, 40);
    float step = 1.3f * 40;
    Ink single = InkOf(100, 300, "W");

    glClear(GL_COLOR_BUFFER_BIT);
    PrintAt(100, 300, "WWWW\nW\nWWWW");
    Frame frame = ReadFrame();
    int baseline = static_cast<int>(300 - step);
    // The baseline is 248, so rows 244 to 294 hold the middle line only: the first stands on 300
    // and the third reaches up from 196.
    Ink middle = frame.InkBetween(baseline - 4, baseline + 46);
    EXPECT_EQ(middle.left, single.left);
    EXPECT_EQ(middle.right, single.right);
    // The last line must reach well past a single letter, which shows that the short line before
    // it did not cut it down.
    EXPECT_GT(frame.InkBetween(0, baseline - 6).right, single.right + 40);
}

// Ink appears where the end of a text longer than any fixed buffer lands.
TEST_F(FontTest, LongTextIsDrawnWhole)
{
    font.SetSize(40, 40);
    Ink reference = InkOf(100, 300, "W");
    std::string text = std::string(10000, ' ') + "W";
    float lead = font.Length("%s", text.c_str()) - font.Length("W");
    // Starting further left by the width of the spaces should bring the final letter to x = 100,
    // where the reference was drawn. The 3 pixels allowed below cover rounding over that distance.
    Ink ink = InkOf(100 - lead, 300, text);
    ASSERT_GT(ink.count, reference.count / 2);
    EXPECT_NEAR(ink.left, reference.left, 3);
    EXPECT_NEAR(ink.right, reference.right, 3);
}

// A font made where OpenGL has no array textures draws through each glyph's
// own texture; the array must draw the very same pixels at any size,
// position and turn, where pixels are magnified or minified and blended.
TEST_F(FontTest, ArrayDrawsTheSamePixelsAsTheGlyphTextures)
{
    ASSERT_TRUE(font.GetGlyphArray().IsBuilt());
    FontRender own;
    ASSERT_TRUE(InitWithoutArrays(own));

    struct {
        float sizeX;
        float sizeY;
        float angle;
        int lineLength;
    } cases[] = {
        {21.6f, 27.0f, 0, 32}, // the game's text in its window
        {7, 9, 0, 48},
        {40, 40, 0, 16},
        {60, 45, 0, 12},
        {150, 150, 0, 5},
        {30, 30, 17, 16},
    };
    glClearColor(0.3f, 0.5f, 0.2f, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.sizeX) + " x " + std::to_string(c.sizeY));
        // Codes the font has no glyph for share one layer.
        std::string text = "\x01\x1f\x7f";
        for (int code = 32; code < 127; ++code) {
            text += static_cast<char>(code);
            // A break follows every lineLength characters counted from the space: with 32, the
            // first comes after code 63, as 63 - 31 = 32. The three codes put in front make the
            // first line longer by that many.
            if ((code - 31) % c.lineLength == 0)
                text += '\n';
        }
        std::vector<uint8_t> frames[2];
        FontRender* fonts[2] = {&own, &font};
        for (int i = 0; i < 2; ++i) {
            glClear(GL_COLOR_BUFFER_BIT);
            fonts[i]->SetSize(c.sizeX, c.sizeY);
            glLoadIdentity();
            // The fractional position puts glyph edges between pixels, so filtering and blending
            // take part in the comparison.
            glTranslatef(20.37f, 560.61f, 0);
            glRotatef(c.angle, 0, 0, 1);
            glColor4f(0.9f, 0.7f, 0.4f, 0.8f);
            EXPECT_TRUE(fonts[i]->Print("%s", text.c_str()));
            frames[i] = ReadFrame().rgb;
        }
        size_t inked = 0;
        size_t differing = 0;
        for (size_t b = 0; b < frames[0].size(); b += 3) {
            if (frames[0][b] != frames[0][b + 2])
                ++inked;
            // All three channels must agree exactly; a difference of one step in one channel
            // counts.
            if (!std::equal(&frames[0][b], &frames[0][b + 3], &frames[1][b]))
                ++differing;
        }
        EXPECT_GT(inked, 1000u);
        EXPECT_EQ(differing, 0u);
    }
}

// Drawn from the glyph textures, a text leaves the last glyph's bound; drawn
// from the array, which no one else draws from, the binding it found.
TEST_F(FontTest, PrintRestoresTheStateItChanges)
{
    FontRender own;
    ASSERT_TRUE(InitWithoutArrays(own));
    GLuint before = 0;
    glGenTextures(1, &before);
    struct {
        const char* name;
        FontRender* font;
        GLuint boundAfter;
    } cases[] = {
        {"array", &font, before},
        {"glyph textures", &own, own.GetGlyphTexture('e').GetName()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        glBindTexture(GL_TEXTURE_2D, before);
        // These settings are the opposite of what drawing blended, textured text calls for, so a
        // print that changes them without putting them back shows up below.
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        EXPECT_TRUE(c.font->Print("state"));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLboolean depthMask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        EXPECT_EQ(depthMask, GL_FALSE);
        GLint listBase = 0;
        glGetIntegerv(GL_LIST_BASE, &listBase);
        // The list base is expected to be the font's own after a print, not whatever was set
        // before it.
        EXPECT_EQ(static_cast<uint32_t>(listBase), c.font->GetListBase());
        GLint matrixDepth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrixDepth);
        // A depth of 1 means only the base matrix is left, so each push has been matched by a pop.
        EXPECT_EQ(matrixDepth, 1);
        glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &matrixDepth);
        EXPECT_EQ(matrixDepth, 1);
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        EXPECT_EQ(static_cast<GLuint>(texture), c.boundAfter);
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(program, 0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &texture);
        EXPECT_EQ(texture, 0);
    }
}

// The GUI draws its plates, rules and marks through the glyph program on the
// white layer, so that nothing in the renderer's state changes between them
// and a text: every kind of drawing there must give the pixels untextured
// drawing gives, blended or not, over what was drawn before.
TEST_F(FontTest, WhiteLayerDrawsWhatUntexturedDrawingDraws)
{
    GlyphArray& glyphs = font.GetGlyphArray();
    ASSERT_TRUE(glyphs.IsBuilt());
    struct {
        const char* name;
        GLenum mode;
        float width;
        bool blend;
        bool texCoords;
    } cases[] = {
        {"plate", GL_POLYGON, 1, false, true},
        {"blended plate", GL_POLYGON, 1, true, true},
        {"outline", GL_LINE_STRIP, 2, true, true},
        {"thin outline", GL_LINE_STRIP, 1, true, false},
        {"wide rules", GL_LINES, 3, true, false},
        {"marks", GL_POINTS, 4, true, false},
        {"opaque quads", GL_QUADS, 1, false, false},
    };
    // A rectangle with two corners cut off, at fractional positions. The modes use the six points
    // differently: GL_LINES makes three segments, while GL_QUADS takes the first four and ignores
    // the last two.
    const float corners[][2] = {{101.3f, 97.6f}, {101.3f, 402.2f}, {133.7f, 431.9f}, {655.1f, 431.9f},
        {655.1f, 131.4f}, {621.8f, 97.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frames[2];
        // Pass 0 draws untextured as the reference; pass 1 draws the same between Begin and End.
        for (int white = 0; white < 2; ++white) {
            glClear(GL_COLOR_BUFFER_BIT);
            glLoadIdentity();
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_BLEND);
            glColor4f(0.2f, 0.45f, 0.3f, 1);
            // The shape only partly covers this rectangle, so blending is compared over its colour
            // and over the cleared background.
            glRectf(80, 300, 700, 500);
            if (white == 1)
                glyphs.Begin();
            if (c.blend)
                glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glLineWidth(c.width);
            glPointSize(c.width);
            glColor4f(0.93f, 0.61f, 0.17f, 0.55f);
            glBegin(c.mode);
            for (const auto& corner : corners) {
                // glTexCoord2f also sets the third coordinate, the layer, to 0. These cases check
                // that such vertices come out white as well, whatever their first two coordinates
                // are.
                if (c.texCoords)
                    glTexCoord2f(corner[0] / WIDTH, corner[1] / HEIGHT);
                glVertex2f(corner[0], corner[1]);
            }
            glEnd();
            if (white == 1)
                glyphs.End();
            frames[white] = ReadFrame();
        }
        // Restored for the next case, whose opening rectangle and comparison start from the same
        // state.
        glDisable(GL_BLEND);
        glLineWidth(1);
        glPointSize(1);
        size_t lit = 0;
        size_t differing = 0;
        for (size_t b = 0; b < frames[0].rgb.size(); b += 3) {
            // The rectangle's red is 0.2, about 51, and stays below 100. The shape's is about 237
            // opaque and 0.93 * 0.55, about 130, blended over black, so only the shape counts as
            // lit.
            if (frames[0].rgb[b] > 100)
                ++lit;
            if (!std::equal(&frames[0].rgb[b], &frames[0].rgb[b + 3], &frames[1].rgb[b]))
                ++differing;
        }
        EXPECT_GT(lit, 20u);
        EXPECT_EQ(differing, 0u);
    }
}

// The GUI holds the array across all its drawing; a text within takes it as
// it is, and a widget's own texture goes through the image program between.
TEST_F(FontTest, ArrayBeginsNestAndImagesSwitchProgramsWithin)
{
    GlyphArray& glyphs = font.GetGlyphArray();
    ASSERT_TRUE(glyphs.IsBuilt());
    auto program = [] {
        GLint current = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        return current;
    };
    auto boundArray = [] {
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &bound);
        return static_cast<GLuint>(bound);
    };
    // Starts from no program and no array bound, the state that the last checks expect End to
    // bring back.
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    EXPECT_FALSE(glyphs.IsBegun());
    glyphs.Begin();
    GLint held = program();
    EXPECT_NE(held, 0);
    EXPECT_EQ(boundArray(), glyphs.GetTexture());
    EXPECT_TRUE(font.Print("within"));
    EXPECT_EQ(program(), held);
    // What is drawn next without texture coordinates samples white again.
    GLfloat coords[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coords);
    // The third coordinate is the layer that vertices without coordinates of their own will
    // sample.
    EXPECT_EQ(coords[2], static_cast<float>(GlyphArray::WHITE_LAYER));
    EXPECT_EQ(boundArray(), glyphs.GetTexture());
    glyphs.BeginImage();
    EXPECT_NE(program(), 0);
    EXPECT_NE(program(), held);
    glyphs.EndImage();
    // Ending the image has to return to the array's program, not to none, because the outer Begin
    // is still in force.
    EXPECT_EQ(program(), held);
    glyphs.End();
    EXPECT_FALSE(glyphs.IsBegun());
    EXPECT_EQ(program(), 0);
    EXPECT_EQ(boundArray(), 0u);
}

TEST(EscapeFormat, KeepsEveryPercentSignLiteral)
{
    // A sign that already stands in a pair is kept, and a lone one is doubled: in three signs the
    // first two form a pair and the third becomes two, giving four.
    struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"no signs", "no signs"},
        {"%", "%%"},
        {"100%", "100%%"},
        {"100%%", "100%%"},
        {"%%%", "%%%%"},
        {"%s and %d%n", "%%s and %%d%%n"},
        {"a%%%%b", "a%%%%b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeFormat(c.text), c.escaped) << c.text;
}

// Conversions in escaped text draw as the characters they are made of.
TEST_F(FontTest, EscapedTextIsMeasuredAsWritten)
{
    std::string text = "%s%s%n %d%% of 100%";
    std::string escaped = EscapeFormat(text);
    // The escaped text is passed as the format itself with no arguments, so any conversion left in
    // it would read arguments that do not exist. The pair after the d prints as one sign.
    EXPECT_EQ(font.Length(escaped.c_str()), font.Length("%s", "%s%s%n %d% of 100%"));
}

} // namespace
