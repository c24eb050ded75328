/*
 * Checks texture loading against a live OpenGL context: handles are filled from small TGA files or
 * from images in memory, then sizes, texels and parameters are read back from OpenGL and compared.
 * The fixture needs its window open before any GL call, and it moves to a temporary directory so
 * that tests can use bare file names. The cache tests rewrite a file between two loads, so the
 * colour read back tells whether the file was read again. Captured stderr text tells which path a
 * load took. The cache count is static state, and the tests that check it expect to start from
 * zero.
 */
#include "engine/graphics/texture.h"
#include "engine/graphics/texturecache.h"
#include "engine/graphics/texturedata.h"
#include "tests/support/test_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A zero dimension marks a level that was never defined, which the mipmap test relies on.
struct Level {
    int width;
    int height;
};

// Leaves the texture bound, which ReadTexels depends on. A test that checks the current binding
// must do so before calling this or the helpers built on it.
Level GetLevel(uint32_t name, int level)
{
    glBindTexture(GL_TEXTURE_2D, name);
    // A failed query writes nothing, so the size then stays 0 x 0 instead of being indeterminate.
    Level size{0, 0};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &size.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &size.height);
    return size;
}

// Level 0 of the texture as OpenGL holds it, RGBA bytes.
std::vector<uint8_t> ReadTexels(uint32_t name)
{
    Level size = GetLevel(name, 0);
    // The cast widens the product to size_t before multiplying; each texel takes four bytes.
    std::vector<uint8_t> texels(static_cast<size_t>(size.width) * size.height * 4);
    // Rows must follow each other without padding to fit the buffer: an alignment of 8, for
    // example, would stretch a one-texel row from 4 bytes to 8.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Enough to identify a picture of one colour. If the texture has no texels, resize pads with
// zeros, so a comparison with RED or BLUE fails instead of reading past the end.
std::vector<uint8_t> FirstTexel(uint32_t name)
{
    std::vector<uint8_t> texels = ReadTexels(name);
    texels.resize(4);
    return texels;
}

GLint GetParameter(uint32_t name, GLenum parameter)
{
    glBindTexture(GL_TEXTURE_2D, name);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

bool IsPowerOfTwo(int value)
{
    // Subtracting 1 flips the lowest set bit and those below it, so the AND is zero only when a
    // single bit is set: 4 & 3 is 0, but 6 & 5 is 4. Zero would pass that test, hence the first
    // condition.
    return value > 0 && (value & (value - 1)) == 0;
}

// An image of the given size holding the given float components.
TextureData MakeImage(int width, int height, const std::vector<float>& pixels)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 4, 0);
    TextureData data;
    // Loading zero bytes only sets the size and provides the float storage; the real components
    // follow.
    data.Load(width, height, true, bytes.data());
    // Writing the floats directly allows values no byte could give, such as 1.5 or -0.1. There
    // must be at most width * height * 4 of them, since nothing checks the range here.
    std::copy(pixels.begin(), pixels.end(), data.GetPixels());
    return data;
}

const std::vector<uint8_t> RED = {255, 0, 0, 255};
const std::vector<uint8_t> BLUE = {0, 0, 255, 255};

// Every case runs in a fresh directory of its own, since the file names
// under test are relative to the working directory.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test makes GL calls
        // without a window.
        ASSERT_TRUE(window.IsOpen()) << window.GetError();
        // mkdtemp replaces the X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/quarn-texture-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ASSERT_EQ(chdir(directory.c_str()), 0);
    }

    void TearDown() override
    {
        // Steps out first, so that the process is not left in a directory that no longer exists.
        ASSERT_EQ(chdir("/"), 0);
        ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
    }

    // A run-length encoded TGA of one colour, written by ImageMagick.
    static void WriteTGA(const std::string& filename, const std::string& colour)
    {
        std::string command = "convert -size 2x2 'xc:" + colour + "' -compress RLE '" + filename + "'";
        // A failure here returns from this helper only; the calling test carries on with its next
        // step.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // A fixture member, so it outlives the texture handles local to a test body.
    TestWindow window;
    std::string directory;
};

// Two requests made one after the other, and whether the second is expected to get the texture of
// the first.
struct CacheCase {
    const char* name;
    const char* first;
    uint32_t firstFlags;
    const char* second;
    uint32_t secondFlags;
    bool shared;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const CacheCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextureCacheKeyTest : public TextureTest, public ::testing::WithParamInterface<CacheCase> {};

// The file is changed between the two requests: a shared texture keeps the
// first picture, a request that misses the cache reads the file again.
TEST_P(TextureCacheKeyTest, SharesOnlyEqualDetails)
{
    const CacheCase& c = GetParam();
    WriteTGA("gui.tga", "#ff0000");
    Texture first;
    ASSERT_TRUE(first.Load(TextureDetails(c.first, c.firstFlags)));
    ASSERT_NE(first.GetName(), 0u);
    WriteTGA("gui.tga", "#0000ff");

    // Capturing starts after the first load, so the text belongs to the second request alone.
    testing::internal::CaptureStderr();
    Texture second;
    ASSERT_TRUE(second.Load(TextureDetails(c.second, c.secondFlags)));
    std::string messages = testing::internal::GetCapturedStderr();

    // Holds in both branches: even a miss must not upload the new picture into the first texture.
    EXPECT_EQ(FirstTexel(first.GetName()), RED);
    if (c.shared) {
        EXPECT_EQ(messages, "not reloading texture\n");
        EXPECT_EQ(second.GetName(), first.GetName());
        EXPECT_EQ(TextureCache::GetCount(), 1);
    } else {
        EXPECT_EQ(messages, "");
        EXPECT_NE(second.GetName(), first.GetName());
        EXPECT_EQ(FirstTexel(second.GetName()), BLUE);
        EXPECT_EQ(TextureCache::GetCount(), 2);
    }
}

// The key is the exact spelling and the exact flags: 0 against 8, or gui.tga against ./gui.tga for
// the same file, makes a second entry. The case names become test name suffixes, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Keys, TextureCacheKeyTest,
    ::testing::Values(CacheCase{"SameNameAndFlags", "gui.tga", 0, "gui.tga", 0, true},
        CacheCase{"SameGlyphFlags", "gui.tga", 0x26, "gui.tga", 0x26, true},
        CacheCase{"ClampedCopy", "gui.tga", 0, "gui.tga", 2, false},
        CacheCase{"BitWithoutEffect", "gui.tga", 0, "gui.tga", 8, false},
        CacheCase{"OtherSpellingOfPath", "gui.tga", 0, "./gui.tga", 0, false}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

TEST_F(TextureTest, SameDetailsTwiceIntoOneHandleChangesNothing)
{
    WriteTGA("gui.tga", "#ff0000");
    Texture texture;
    ASSERT_TRUE(texture.Load(TextureDetails("gui.tga", 0)));
    uint32_t name = texture.GetName();

    testing::internal::CaptureStderr();
    EXPECT_TRUE(texture.Load(TextureDetails("gui.tga", 0)));
    // This message differs from the one for a hit in another handle: here the handle already holds
    // the texture asked for.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "reassigning this texture\n");
    EXPECT_EQ(texture.GetName(), name);
    EXPECT_EQ(TextureCache::GetCount(), 1);
}

TEST_F(TextureTest, CachedDetailsReplaceAnotherTextureInTheHandle)
{
    WriteTGA("a.tga", "#ff0000");
    WriteTGA("b.tga", "#0000ff");
    Texture shared;
    ASSERT_TRUE(shared.Load(TextureDetails("a.tga", 0)));
    Texture texture;
    ASSERT_TRUE(texture.Load(TextureDetails("b.tga", 0)));

    testing::internal::CaptureStderr();
    // The handle holds b.tga at this point, so the hit has to replace its name, not just fill an
    // empty handle.
    EXPECT_TRUE(texture.Load(TextureDetails("a.tga", 0)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "not reloading texture\n");
    EXPECT_EQ(texture.GetName(), shared.GetName());
}

TEST_F(TextureTest, MissingFileFailsUntilItExists)
{
    WriteTGA("present.tga", "#ff0000");
    Texture texture;
    ASSERT_TRUE(texture.Load(TextureDetails("present.tga", 0)));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(texture.Load(TextureDetails("missing.tga", 0)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error loading texture tga file 'missing.tga'\n");
    // A failed file load empties the handle, unlike a refused image upload, which keeps the old
    // texture.
    EXPECT_EQ(texture.GetName(), 0u);
    // The one entry is present.tga, which stays cached though the handle has let go of it; the
    // failure adds none.
    EXPECT_EQ(TextureCache::GetCount(), 1);

    WriteTGA("missing.tga", "#0000ff");
    // The same details succeed now, which shows that the earlier failure was not remembered.
    EXPECT_TRUE(texture.Load(TextureDetails("missing.tga", 0)));
    EXPECT_NE(texture.GetName(), 0u);
    EXPECT_EQ(FirstTexel(texture.GetName()), BLUE);
    EXPECT_EQ(TextureCache::GetCount(), 2);
}

TEST_F(TextureTest, ResetForgetsTheEntriesButNotTheirTextures)
{
    WriteTGA("gui.tga", "#ff0000");
    Texture first;
    ASSERT_TRUE(first.Load(TextureDetails("gui.tga", 0)));
    WriteTGA("gui.tga", "#0000ff");
    TextureCache::Reset();
    EXPECT_EQ(TextureCache::GetCount(), 0);

    testing::internal::CaptureStderr();
    Texture second;
    ASSERT_TRUE(second.Load(TextureDetails("gui.tga", 0)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file is read again";
    EXPECT_NE(second.GetName(), first.GetName());
    EXPECT_EQ(FirstTexel(second.GetName()), BLUE);
    // The first handle still reaches its own red texels after its entry is gone.
    EXPECT_EQ(FirstTexel(first.GetName()), RED);
    EXPECT_EQ(TextureCache::GetCount(), 1);
}

TEST_F(TextureTest, ImageUploadBypassesTheCache)
{
    Texture uploaded;
    // These are the same details as in the file load below, so an upload that entered the cache
    // would be shared there and show green instead of red.
    ASSERT_TRUE(uploaded.Load(MakeImage(1, 1, {0, 1, 0, 1}), TextureDetails("gui.tga", 0)));
    EXPECT_EQ(TextureCache::GetCount(), 0);

    WriteTGA("gui.tga", "#ff0000");
    testing::internal::CaptureStderr();
    Texture loaded;
    ASSERT_TRUE(loaded.Load(TextureDetails("gui.tga", 0)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(loaded.GetName(), uploaded.GetName());
    EXPECT_EQ(FirstTexel(loaded.GetName()), RED);
    EXPECT_EQ(FirstTexel(uploaded.GetName()), (std::vector<uint8_t>{0, 255, 0, 255}));
}

// Converted components are truncated and wrap; float pixels are left to
// OpenGL, which clamps.
TEST_F(TextureTest, ComponentsBecomeBytesAsTheFlagsSay)
{
    // Times 255 and truncated, 0.5 gives 127 (from 127.5) and 0.999 gives 254. Out of range, 1.5
    // gives 382, which wraps to 126, and -0.1 gives -25, which wraps to 231.
    std::vector<float> components = {1.0f, 0.5f, 0.999f, 0.0f, 1.5f, -0.1f, 0.25f, 0.2f};
    // 2 x 1 is a power of two both ways, so level 0 is expected to match with and without mipmaps.
    struct {
        uint32_t flags;
        std::vector<uint8_t> texels;
    } cases[] = {
        {TEXTURE_SINGLE_LEVEL, {255, 127, 254, 0, 126, 231, 63, 51}},
        {0, {255, 127, 254, 0, 126, 231, 63, 51}},
    };
    for (const auto& c : cases) {
        Texture texture;
        ASSERT_TRUE(texture.Load(MakeImage(2, 1, components), TextureDetails("", c.flags)));
        EXPECT_EQ(ReadTexels(texture.GetName()), c.texels) << "flags " << c.flags;
    }

    Texture floats;
    ASSERT_TRUE(floats.Load(MakeImage(2, 1, components),
        TextureDetails("", TEXTURE_SINGLE_LEVEL | TEXTURE_FLOAT_PIXELS)));
    std::vector<uint8_t> texels = ReadTexels(floats.GetName());
    ASSERT_EQ(texels.size(), 8u);
    // Only components with one exact answer are checked: 1.0 and 0.0, then 1.5 clamped to 255 and
    // -0.1 to 0. The fractions depend on how OpenGL rounds.
    EXPECT_EQ(texels[0], 255);
    EXPECT_EQ(texels[3], 0);
    EXPECT_EQ(texels[4], 255);
    EXPECT_EQ(texels[5], 0);
}

TEST_F(TextureTest, FlagsChooseFiltersAndWrapModes)
{
    // In this table bit 1 selects the filter without mipmaps, bit 2 clamps S and bit 4 clamps T.
    // The higher bits in 0x26 and 0x17 change none of the parameters checked.
    struct {
        uint32_t flags;
        GLint minFilter;
        GLint wrapS;
        GLint wrapT;
    } cases[] = {
        {0, GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT, GL_REPEAT},
        {1, GL_LINEAR, GL_REPEAT, GL_REPEAT},
        {2, GL_LINEAR_MIPMAP_NEAREST, GL_CLAMP_TO_EDGE, GL_REPEAT},
        {4, GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT, GL_CLAMP_TO_EDGE},
        {0x26, GL_LINEAR_MIPMAP_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
        {0x17, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
    };
    for (const auto& c : cases) {
        Texture texture;
        ASSERT_TRUE(texture.Load(MakeImage(2, 2, std::vector<float>(16, 0.5f)), TextureDetails("", c.flags)));
        uint32_t name = texture.GetName();
        EXPECT_EQ(GetParameter(name, GL_TEXTURE_MIN_FILTER), c.minFilter) << "flags " << c.flags;
        EXPECT_EQ(GetParameter(name, GL_TEXTURE_MAG_FILTER), GL_LINEAR) << "flags " << c.flags;
        EXPECT_EQ(GetParameter(name, GL_TEXTURE_WRAP_S), c.wrapS) << "flags " << c.flags;
        EXPECT_EQ(GetParameter(name, GL_TEXTURE_WRAP_T), c.wrapT) << "flags " << c.flags;
    }
}

TEST_F(TextureTest, MipmappedUploadScalesOddSizesSingleLevelKeepsThem)
{
    std::vector<float> pixels(3 * 5 * 4, 1.0f);
    Texture mipmapped;
    ASSERT_TRUE(mipmapped.Load(MakeImage(3, 5, pixels), TextureDetails("", 0)));
    Level base = GetLevel(mipmapped.GetName(), 0);
    // Only the property is checked, not which power of two was chosen for 3 or 5.
    EXPECT_TRUE(IsPowerOfTwo(base.width)) << base.width;
    EXPECT_TRUE(IsPowerOfTwo(base.height)) << base.height;
    EXPECT_GT(GetLevel(mipmapped.GetName(), 1).width, 0);

    Texture single;
    ASSERT_TRUE(single.Load(MakeImage(3, 5, pixels), TextureDetails("", TEXTURE_SINGLE_LEVEL)));
    Level exact = GetLevel(single.GetName(), 0);
    EXPECT_EQ(exact.width, 3);
    EXPECT_EQ(exact.height, 5);
    // Level 1 was never defined, so its width reads as zero.
    EXPECT_EQ(GetLevel(single.GetName(), 1).width, 0);
}

// An image without pixels is refused before anything is made: the handle
// keeps its texture and the bound texture stays bound.
TEST_F(TextureTest, ImageWithoutPixelsIsRefused)
{
    // One zero dimension is enough for a refusal, whichever upload path the flags select.
    struct {
        int width;
        int height;
        uint32_t flags;
    } cases[] = {
        {0, 0, 0},
        {0, 0, TEXTURE_SINGLE_LEVEL | TEXTURE_FLOAT_PIXELS},
        {0, 3, 0},
        {3, 0, TEXTURE_SINGLE_LEVEL},
    };
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size + ", flags " + std::to_string(c.flags));
        Texture texture;
        ASSERT_TRUE(texture.Load(MakeImage(1, 1, {0, 0, 1, 1}), TextureDetails("", TEXTURE_SINGLE_LEVEL)));
        const uint32_t name = texture.GetName();
        // A second texture is bound so that the binding differs from the handle under test; a
        // refused load that bound anything would show.
        Texture bound;
        ASSERT_TRUE(bound.Load(MakeImage(1, 1, {1, 0, 0, 1}), TextureDetails("", TEXTURE_SINGLE_LEVEL)));
        ASSERT_TRUE(bound.Bind());

        TextureData empty;
        ASSERT_TRUE(empty.Blank(c.width, c.height));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(texture.Load(empty, TextureDetails("", c.flags)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "not uploading a texture of " + size + " pixels\n");

        EXPECT_EQ(texture.GetName(), name);
        // Read before FirstTexel below, which changes the binding itself.
        GLint current = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &current);
        EXPECT_EQ(static_cast<uint32_t>(current), bound.GetName());
        EXPECT_EQ(FirstTexel(name), BLUE);
        EXPECT_EQ(TextureCache::GetCount(), 0);
    }
}

// Row 0 of the image is t = 0 of the texture.
TEST_F(TextureTest, FirstPixelIsTextureOrigin)
{
    Texture texture;
    ASSERT_TRUE(texture.Load(MakeImage(1, 2, {1, 0, 0, 1, 0, 0, 1, 1}), TextureDetails("", TEXTURE_SINGLE_LEVEL)));
    EXPECT_EQ(ReadTexels(texture.GetName()), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

TEST_F(TextureTest, BindMakesTheHandleCurrent)
{
    Texture texture;
    ASSERT_TRUE(texture.Load(MakeImage(1, 1, {1, 1, 1, 1}), TextureDetails("", 1)));
    // Clears the binding first, so the check cannot pass on one left over from the load.
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_TRUE(texture.Bind());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), texture.GetName());

    Texture none;
    // An empty handle binds name 0 and still reports success, which unbinds the previous texture.
    EXPECT_TRUE(none.Bind());
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

} // namespace
