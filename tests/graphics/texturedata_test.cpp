/*
 * Checks the float image on its own, without OpenGL: its initial state, the conversion of bytes to
 * floats, and the refusal of file names by their format.
 */
#include "engine/graphics/texturedata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextureDataTest, StartsAsTwoByTwoOf32Bits)
{
    const TextureData image;
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_NE(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetBPP(), 32);
}

TEST(TextureDataTest, LoadsBytesFromMemory)
{
    struct Case {
        const char* name;
        bool hasAlpha;
        std::vector<unsigned char> bytes;
        std::vector<float> pixels;
    };
    // Each byte n becomes n / 255. Without alpha a pixel takes three bytes and gets alpha 1, and
    // rows are not padded: the second row starts at byte 3.
    const Case cases[] = {
        {"RGB", false, {0, 127, 255, 1, 2, 3}, {0.0f, 127 / 255.0f, 1.0f, 1.0f, 1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 1.0f}},
        {"RGBA", true, {0, 127, 255, 0, 10, 20, 30, 255},
         {0.0f, 127 / 255.0f, 1.0f, 0.0f, 10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureData image;
        ASSERT_TRUE(image.Load(1, 2, c.hasAlpha, c.bytes.data()));
        EXPECT_EQ(image.GetWidth(), 1);
        EXPECT_EQ(image.GetHeight(), 2);
        // Eight floats are 1 x 2 pixels of four components, compared exactly.
        EXPECT_EQ(std::vector<float>(image.GetPixels(), image.GetPixels() + 8), c.pixels);
    }
}

TEST(TextureDataTest, RefusesNamesWithoutAKnownFormat)
{
    // The search is case-sensitive and covers the whole name.
    for (const std::string name : {"picture.bmp", "PICTURE.TGA", "atlas.PNG"}) {
        // The test creates none of these files; the expected message concerns the name, not a
        // failure to open.
        TextureData image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(image.Load(name));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), name + ": Unsupported texture format\n");
    }
}

} // namespace
