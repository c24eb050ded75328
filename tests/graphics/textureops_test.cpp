#include "engine/graphics/texturedata.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/vector.h"

namespace {

using Pixels = std::vector<std::vector<float>>;

// An image of the given pixels in array order.
TextureData Image(int width, int height, const Pixels& pixels)
{
    TextureData image;
    image.Blank(width, height);
    for (size_t k = 0; k < pixels.size(); ++k)
        std::copy(pixels[k].begin(), pixels[k].end(), image.GetPixels() + k * 4);
    return image;
}

Pixels PixelsOf(const TextureData& image)
{
    Pixels pixels;
    for (int k = 0; k < image.GetWidth() * image.GetHeight(); ++k)
        pixels.emplace_back(image.GetPixels() + k * 4, image.GetPixels() + k * 4 + 4);
    return pixels;
}

void ExpectPixelsNear(const TextureData& image, const Pixels& expected)
{
    const Pixels actual = PixelsOf(image);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[k][c], expected[k][c], 1e-5) << "pixel " << k << ", channel " << c;
    }
}

TEST(TextureOpsTest, BlankAndInvert)
{
    TextureData image;
    ASSERT_TRUE(image.Blank(4, 4));
    EXPECT_EQ(PixelsOf(image), Pixels(16, {0, 0, 0, 1}));
    ASSERT_TRUE(image.Invert(false));
    EXPECT_EQ(PixelsOf(image), Pixels(16, {1, 1, 1, 1}));

    image.Blank(4, 4);
    image.Invert(true);
    EXPECT_EQ(PixelsOf(image), Pixels(16, {1, 1, 1, 0}));

    TextureData colours = Image(2, 1, {{0.25f, 0.5f, 1.0f, 0.75f}, {0, 0, 0, 0}});
    colours.Invert(false);
    EXPECT_EQ(PixelsOf(colours), (Pixels{{0.75f, 0.5f, 0.0f, 0.75f}, {1, 1, 1, 0}}));
}

// The lattice noise written out independently, in 64-bit arithmetic reduced
// to 32 bits, with its own summing order, for the values the operation must reproduce.
float ReferenceLattice(int64_t x, int64_t y)
{
    const uint64_t mask = 0xFFFFFFFF;
    uint64_t n = static_cast<uint64_t>(x + 57 * y) & mask;
    n = ((n << 13) & mask) ^ n;
    const uint64_t value = (n * ((n * n * 15731 + 789221) & mask) + 1376312589) & 0x7FFFFFFF;
    return static_cast<float>(1.0 - value / 1073741824.0);
}

float ReferenceSmoothed(int x, int y)
{
    float sides = 0;
    float corners = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 && dy != 0)
                corners += ReferenceLattice(x + dx, y + dy);
            else if (dx != 0 || dy != 0)
                sides += ReferenceLattice(x + dx, y + dy);
        }
    }
    return ReferenceLattice(x, y) / 4 + sides / 8 + corners / 16;
}

TEST(TextureOpsTest, PerlinSamplesTheSmoothedLattice)
{
    EXPECT_NEAR(ReferenceLattice(0, 0), -0.2818, 1e-4);
    // With scale 1 on 2 x 2, pixel (i, j) samples the noise at (j / 2, i / 2):
    // lattice points and the cosine midpoints between them.
    TextureData image;
    image.Blank(2, 2);
    ASSERT_TRUE(image.Perlin(1, 1.0f, 2.0f, 0.5f, 0.5f));
    const float s00 = ReferenceSmoothed(0, 0);
    const float s10 = ReferenceSmoothed(1, 0);
    const float s01 = ReferenceSmoothed(0, 1);
    const float s11 = ReferenceSmoothed(1, 1);
    const float values[4] = {2 * s00, 2 * (s00 + s10) / 2, 2 * (s00 + s01) / 2, 2 * (s00 + s10 + s01 + s11) / 4};
    Pixels expected;
    for (float value : values)
        expected.push_back({value, value, value, 1});
    ExpectPixelsNear(image, expected);
}

TEST(TextureOpsTest, PerlinAddsOctavesToWhatIsThere)
{
    TextureData fromBlank;
    fromBlank.Blank(16, 16);
    fromBlank.Perlin(3, 0.25f, 0.5f, 0.5f, 0.5f);

    // Base R 0.5 (alpha 0.3 stays); the same octaves one call at a time.
    TextureData stepwise = Image(16, 16, Pixels(256, {0.5f, 0.9f, 0.1f, 0.3f}));
    stepwise.Perlin(1, 0.25f, 0.5f, 1, 1);
    stepwise.Perlin(1, 0.25f * 0.5f, 0.5f * 0.5f, 1, 1);
    stepwise.Perlin(1, 0.25f * 0.5f * 0.5f, 0.5f * 0.5f * 0.5f, 1, 1);

    const Pixels blank = PixelsOf(fromBlank);
    const Pixels stepped = PixelsOf(stepwise);
    bool varies = false;
    for (size_t k = 0; k < blank.size(); ++k) {
        EXPECT_NEAR(stepped[k][0], 0.5f + blank[k][0], 1e-6) << k;
        EXPECT_EQ(stepped[k][1], stepped[k][0]);
        EXPECT_EQ(stepped[k][2], stepped[k][0]);
        EXPECT_EQ(stepped[k][3], 0.3f);
        EXPECT_LE(std::fabs(blank[k][0]), 0.5f + 0.25f + 0.125f);
        varies = varies || blank[k][0] != blank[0][0];
    }
    EXPECT_TRUE(varies);

    TextureData none = Image(2, 1, {{0.2f, 0.7f, 0.9f, 0.4f}, {0.6f, 0.1f, 0.3f, 1.0f}});
    none.Perlin(0, 1, 1, 1, 1);
    EXPECT_EQ(PixelsOf(none), (Pixels{{0.2f, 0.2f, 0.2f, 0.4f}, {0.6f, 0.6f, 0.6f, 1.0f}}));
}

TEST(TextureOpsTest, ClampAndScaleClamp)
{
    TextureData image = Image(2, 2, {{-0.5f, 0.3f, 1.7f, 2.0f}, {1.0f, 0.0f, 0.5f, -1.0f}, {0.6f, 0, 0, 1}, {0.4f, 0, 0, 1}});
    ASSERT_TRUE(image.Clamp());
    EXPECT_EQ(PixelsOf(image),
              (Pixels{{0.0f, 0.3f, 1.0f, 2.0f}, {1.0f, 0.0f, 0.5f, -1.0f}, {0.6f, 0, 0, 1}, {0.4f, 0, 0, 1}}));

    TextureData spread = Image(2, 2, {{0.2f, 9, 9, 0.5f}, {0.6f, 9, 9, 1}, {1.0f, 9, 9, 1}, {0.4f, 9, 9, 0}});
    ASSERT_TRUE(spread.ScaleClamp());
    ExpectPixelsNear(spread, {{0, 0, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {0.25f, 0.25f, 0.25f, 0}});

    // No span to stretch: the minimum's place, 0, everywhere.
    TextureData flat = Image(2, 1, {{0.7f, 0.1f, 0.2f, 0.5f}, {0.7f, 0.3f, 0.4f, 1}});
    ASSERT_TRUE(flat.ScaleClamp());
    EXPECT_EQ(PixelsOf(flat), (Pixels{{0, 0, 0, 0.5f}, {0, 0, 0, 1}}));
}

TEST(TextureOpsTest, BlurRadiusZeroDropsOnlyTransparentColour)
{
    TextureData image = Image(2, 2, {{0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 0}, {0.7f, 0.8f, 0.9f, 0.5f}, {1, 1, 1, 1}});
    ASSERT_TRUE(image.Blur(0));
    EXPECT_EQ(PixelsOf(image), (Pixels{{0.1f, 0.2f, 0.3f, 1}, {0, 0, 0, 0}, {0.7f, 0.8f, 0.9f, 0.5f}, {1, 1, 1, 1}}));
}

TEST(TextureOpsTest, BlurLeavesTransparentNeighboursOutOfTheFirstPassOnly)
{
    // Radius 1: s = 1.5, the side weight relative to the centre is
    // exp(1 / (-2 * 1.5 * 1.5)).
    const float side = std::exp(1 / (-2 * 1.5f * 1.5f));
    const Pixels line = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 1}};

    // Along i (width 3): the clear middle lends nothing and loses its own
    // colour; alpha is blurred with every neighbour.
    TextureData across = Image(3, 1, line);
    ASSERT_TRUE(across.Blur(1));
    const float edgeAlpha = 1 / (1 + side);
    ExpectPixelsNear(across, {{1, 0, 0, edgeAlpha},
                              {0.5f, 0, 0.5f, 2 * side / (1 + 2 * side)},
                              {0, 0, 1, edgeAlpha}});

    // Along j (height 3): the first pass has already cleared the middle's
    // colour, and the second pass mixes that black in.
    TextureData down = Image(1, 3, line);
    ASSERT_TRUE(down.Blur(1));
    ExpectPixelsNear(down, {{1 / (1 + side), 0, 0, edgeAlpha},
                            {side / (1 + 2 * side), 0, side / (1 + 2 * side), 2 * side / (1 + 2 * side)},
                            {0, 0, 1 / (1 + side), edgeAlpha}});
}

TEST(TextureOpsTest, TranslateShiftsAndFills)
{
    const Pixels row = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const Vector fill(0.5f, 0.25f, 0.125f, 0);
    const std::vector<float> f = {0.5f, 0.25f, 0.125f, 0};
    struct Case {
        const char* name;
        int width;
        int height;
        int dx;
        int dy;
        Pixels expected;
    };
    const Case cases[] = {
        {"right by 1", 3, 1, 1, 0, {f, row[0], row[1]}},
        {"left by 1", 3, 1, -1, 0, {row[1], row[2], f}},
        {"down by 1", 1, 3, 0, 1, {f, row[0], row[1]}},
        {"up by 2", 1, 3, 0, -2, {row[2], f, f}},
        {"right by the width", 3, 1, 3, 0, {f, f, f}},
        {"left past the width", 3, 1, -50, 0, {f, f, f}},
        {"not at all", 3, 1, 0, 0, row},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureData image = Image(c.width, c.height, row);
        ASSERT_TRUE(image.Translate(c.dx, c.dy, fill));
        EXPECT_EQ(PixelsOf(image), c.expected);
    }

    // Both axes on 2 x 2, (x, y) at y * width + x.
    TextureData square = Image(2, 2, {row[0], row[1], row[2], {1, 1, 1, 1}});
    square.Translate(1, 1, fill);
    EXPECT_EQ(PixelsOf(square), (Pixels{f, f, f, row[0]}));
}

TEST(TextureOpsTest, BlendCombinesWithTheFactors)
{
    const Pixels mine = {{0.8f, 0.4f, 0.2f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.3f, 0.6f, 0.25f}, {0.9f, 0.6f, 0.3f, 0}};
    const Pixels theirs = {{0.1f, 0.2f, 0.3f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.5f}};

    // Factors 1 and 0: a clamped copy of this image.
    TextureData bright = Image(2, 1, {{1.5f, -0.5f, 0.5f, 2.0f}, {0.25f, 0.5f, 0.75f, 1}});
    ASSERT_TRUE(bright.Blend(1, 0, Image(1, 1, {theirs[0]})));
    EXPECT_EQ(PixelsOf(bright), (Pixels{{1, 0, 0.5f, 1}, {0.25f, 0.5f, 0.75f, 1}}));

    // Factors 0 and 1: the other image at this size, nearest sample. 4 x 1
    // from 2 x 1: pixels 0, 1 take the other's 0 and pixels 2, 3 its 1.
    TextureData scaled = Image(4, 1, mine);
    scaled.Blend(0, 1, Image(2, 1, theirs));
    EXPECT_EQ(PixelsOf(scaled), (Pixels{theirs[0], theirs[0], theirs[1], theirs[1]}));

    // Alpha and one minus alpha against itself: c * a + c * (1 - a) = c.
    TextureData same = Image(4, 1, mine);
    same.Blend(2, 4, Image(4, 1, mine));
    ExpectPixelsNear(same, mine);

    // Luminance of the other (7) and one minus alpha of the other (5).
    TextureData weighted = Image(1, 1, {mine[0]});
    weighted.Blend(7, 5, Image(1, 1, {theirs[1]}));
    const float lum = 0.5f;
    ExpectPixelsNear(weighted, {{0.8f * lum + 0.25f, 0.4f * lum + 0.25f, 0.2f * lum + 0.25f, 0.5f * lum + 0.25f}});
}

// Every pair of sizes up to 128 along each axis: pixel k of this image
// takes the other's pixel otherSize x k / size, truncated, exactly. The
// other's pixel n carries n / 128 in R, so R tells which one was taken.
TEST(TextureOpsTest, BlendSamplesTheOtherImageAtTheExactlyScaledIndex)
{
    const int largest = 128;
    struct Axis {
        const char* name;
        bool alongWidth;
    } axes[] = {{"along i", true}, {"along j", false}};
    for (const Axis& axis : axes) {
        for (int otherSize = 1; otherSize <= largest; ++otherSize) {
            TextureData other;
            axis.alongWidth ? other.Blank(otherSize, 1) : other.Blank(1, otherSize);
            for (int n = 0; n < otherSize; ++n)
                other.GetPixels()[n * 4] = n / static_cast<float>(largest);
            for (int size = 1; size <= largest; ++size) {
                TextureData image;
                axis.alongWidth ? image.Blank(size, 1) : image.Blank(1, size);
                ASSERT_TRUE(image.Blend(0, 1, other));
                for (int k = 0; k < size; ++k) {
                    const int expected = otherSize * k / size;
                    ASSERT_EQ(image.GetPixels()[k * 4] * largest, expected)
                        << axis.name << ": pixel " << k << " of " << size << " from " << otherSize;
                }
            }
        }
    }
}

TEST(TextureOpsTest, BlendWithAnUnknownFactorEndsTheProgram)
{
    TextureData image = Image(1, 1, {{0, 0, 0, 1}});
    const TextureData other = image;
    EXPECT_EXIT(image.Blend(10, 1, other), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; },
                "Unknown texture operation\nAssert failed on .*textureops.cpp:[0-9]+ - \"0\"");
}

} // namespace
