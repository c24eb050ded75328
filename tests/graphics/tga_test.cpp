/*
 * Checks the run-length TGA reader from three sides: files written by ImageMagick are compared
 * with a reference decoding, files built byte by byte are compared with exact pixels, and damaged
 * or unsupported files must give a set message. TGAFile builds the crafted files, which are
 * written to disk and loaded through LoadCapturing or ExpectRefused, so the reader is always
 * reached by a path, as a real texture is. The tests with real pictures run the convert command
 * and fail if it does not succeed.
 */
#include "engine/graphics/texturedata.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class TGATest : public ImageFileTest {};

// The header as the reader sees it, then `body`.
Bytes TGAFile(unsigned char type, unsigned depth, unsigned width, unsigned height, const Bytes& body,
              const Bytes& imageID = {}, unsigned char colourMapType = 0)
{
    // The header is 18 bytes, and what is not set below stays 0. Width and height are stored low
    // byte first: 4096 is 0x1000, so its bytes are 0x00 and 0x10. The image ID comes between
    // header and body, and its length has to fit the single byte 0, so at most 255 bytes.
    Bytes file(18, 0);
    file[0] = static_cast<unsigned char>(imageID.size());
    file[1] = colourMapType;
    file[2] = type;
    file[12] = static_cast<unsigned char>(width & 0xFF);
    file[13] = static_cast<unsigned char>(width >> 8);
    file[14] = static_cast<unsigned char>(height & 0xFF);
    file[15] = static_cast<unsigned char>(height >> 8);
    file[16] = static_cast<unsigned char>(depth);
    file.insert(file.end(), imageID.begin(), imageID.end());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The comparison is exact, without a tolerance, so expected values must be written as the byte
// divided by 255.0f, in the order red, green, blue, alpha.
void ExpectPixel(const TextureData& image, int index, const float (&expected)[4])
{
    const float* pixel = image.GetPixels() + index * 4;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(pixel[c], expected[c]) << "pixel " << index << ", channel " << c;
}

TEST_F(TGATest, ReadsImageMagickRunLengthFilesAsImageMagickDecodesThem)
{
    // Flat bands give long runs, the plasma raw packets.
    const std::string picture = "-seed 4 -size 150x40 plasma:fractal -fill '#3080c0' -draw 'rectangle 0,0 149,12' ";
    struct Case {
        const char* name;
        std::string options;
        unsigned depth;
        bool hasID;
    };
    // The alpha of the 32-bit picture is i/w, a ramp across the columns, so a wrong or constant
    // alpha cannot match by chance. The last row makes ImageMagick store the comment as an image
    // ID, which the reader has to step over.
    const Case cases[] = {
        {"24 bits", picture + "-alpha off", 24, false},
        {"32 bits", picture + "-alpha set -channel A -fx 'i/w' +channel", 32, false},
        {"with an image ID", picture + "-alpha off -set comment 'made for the reader'", 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("image.tga");
        ASSERT_EQ(std::system(("convert " + c.options + " -compress RLE " + path).c_str()), 0);
        const Bytes file = ReadBytes(path);
        // These checks make sure that convert wrote the kind of file the row is about: type 10 is
        // run-length true-colour, byte 16 is the depth and byte 0 the length of the image ID.
        // Without them a row could pass on some other kind of file.
        ASSERT_GE(file.size(), 18u);
        ASSERT_EQ(file[2], 10);
        ASSERT_EQ(file[16], c.depth);
        ASSERT_EQ(file[0] != 0, c.hasID);
        const Bytes reference = ReferencePixels(path);
        ASSERT_EQ(reference.size(), 150u * 40u * 4u);

        TextureData image;
        bool loaded = false;
        EXPECT_EQ(LoadCapturing(image, path, loaded), "");
        ASSERT_TRUE(loaded);
        ASSERT_EQ(image.GetWidth(), 150);
        ASSERT_EQ(image.GetHeight(), 40);
        // The loaded image has 32 bits per pixel even when the file has 24, since an alpha channel
        // is added.
        EXPECT_EQ(image.GetBPP(), 32);
        // Rows come in file order, as ImageMagick also gives them: it keeps
        // the origin bit as a note and does not flip the rows either.
        EXPECT_EQ(CountMismatches(image, reference), 0u);
    }
}

TEST_F(TGATest, DecodesRunAndRawPacketsExactly)
{
    // Five bytes, a zero among them, so the ID must be skipped by its length and not as a string.
    // Read as a packet, its first byte 'i' (0x69) would announce 106 raw pixels, far more than the
    // four in the image.
    const Bytes id = {'i', 'd', 0, 9, 9};
    struct Case {
        const char* name;
        Bytes file;
        int width;
        int height;
        std::vector<std::vector<float>> pixels; // expected, in order; the last repeats to the end
    };
    // In a packet's first byte the top bit marks a run and the low seven bits hold the count less
    // one: 0xFF is a run of 128, just filling 16 x 8, 0x01 is two raw pixels and 0x81 a run of
    // two. Colours are stored blue first, so 0x33, 0x66, 0x99 must come out with 0x99 as red.
    const Case cases[] = {
        {"one 24-bit pixel", TGAFile(10, 24, 1, 1, {0x00, 0x33, 0x66, 0x99}), 1, 1,
         {{0x99 / 255.0f, 0x66 / 255.0f, 0x33 / 255.0f, 1.0f}}},
        {"a run of 128 filling the image", TGAFile(10, 32, 16, 8, {0xFF, 10, 20, 30, 40}), 16, 8,
         {{30 / 255.0f, 20 / 255.0f, 10 / 255.0f, 40 / 255.0f}}},
        {"raw then run after an image ID",
         TGAFile(10, 24, 2, 2, {0x01, 1, 2, 3, 4, 5, 6, 0x81, 7, 8, 9}, id), 2, 2,
         {{3 / 255.0f, 2 / 255.0f, 1 / 255.0f, 1.0f},
          {6 / 255.0f, 5 / 255.0f, 4 / 255.0f, 1.0f},
          {9 / 255.0f, 8 / 255.0f, 7 / 255.0f, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("crafted.tga");
        WriteBytes(path, c.file);
        TextureData image;
        bool loaded = false;
        EXPECT_EQ(LoadCapturing(image, path, loaded), "");
        ASSERT_TRUE(loaded);
        ASSERT_EQ(image.GetWidth(), c.width);
        ASSERT_EQ(image.GetHeight(), c.height);
        for (int k = 0; k < c.width * c.height; ++k) {
            // In the 2 x 2 case pixel 3 has no entry of its own and takes index 2, the colour of
            // the run; in the 16 x 8 case one entry serves all 128 pixels.
            const std::vector<float>& p = c.pixels[std::min<size_t>(k, c.pixels.size() - 1)];
            ExpectPixel(image, k, {p[0], p[1], p[2], p[3]});
        }
    }
}

TEST_F(TGATest, PicksTheReaderByTheName)
{
    const Bytes tga = TGAFile(10, 24, 1, 1, {0x00, 1, 2, 3});
    std::filesystem::create_directory(Path("art.tga.d"));
    // Both files hold TGA bytes and both must load. The second name ends in .png and has .tga only
    // in its directory, so the choice does not rest on the final extension.
    for (const std::string name : {"sprites.png.tga", "art.tga.d/picture.png"}) {
        SCOPED_TRACE(name);
        WriteBytes(Path(name), tga);
        TextureData image;
        bool loaded = false;
        EXPECT_EQ(LoadCapturing(image, Path(name), loaded), "");
        EXPECT_TRUE(loaded);
        ExpectPixel(image, 0, {3 / 255.0f, 2 / 255.0f, 1 / 255.0f, 1.0f});
    }
}

TEST_F(TGATest, RejectsWhatItCannotRead)
{
    const std::string path = Path("bad.tga");
    const std::string name = "TGA file '" + path + "'";
    struct Case {
        const char* what;
        Bytes file;
        std::string message;
    };
    // Each row breaks one rule and leaves the rest valid, so that the intended check answers. 0x82
    // announces three pixels where two fit. 4096 x 4096 passes as a size, but its single packet
    // covers 128 of 16777216 pixels, so the data runs out; 65535 x 65535 must be refused for the
    // size itself.
    const Case cases[] = {
        {"uncompressed", TGAFile(2, 24, 1, 1, {1, 2, 3}), name + ": Please use compressed TGAs"},
        {"colour-mapped run-length", TGAFile(9, 8, 1, 1, {0x00, 0}), name + ": Please use compressed TGAs"},
        {"true-colour with a colour map", TGAFile(10, 24, 1, 1, {0x00, 1, 2, 3}, {}, 1),
         name + " is colour-mapped: use true-colour TGAs"},
        {"16 bits", TGAFile(10, 16, 1, 1, {0x00, 1, 2}), name + " has 16 bits per pixel: use 24 or 32"},
        {"width 0", TGAFile(10, 24, 0, 4, {}), name + " has an unsupported size of 0x4"},
        {"too large", TGAFile(10, 24, 65535, 65535, {0xFF, 1, 2, 3}),
         name + " has an unsupported size of 65535x65535"},
        {"run past the last pixel", TGAFile(10, 24, 2, 1, {0x82, 1, 2, 3}), name + " has a packet past the last pixel"},
        {"raw packet past the last pixel", TGAFile(10, 24, 1, 1, {0x01, 1, 2, 3, 4, 5, 6}),
         name + " has a packet past the last pixel"},
        {"header cut short", Bytes{0, 0, 10, 0, 0}, name + " ends early"},
        {"no packets", TGAFile(10, 24, 2, 2, {}), name + " ends early"},
        {"one packet for a large size", TGAFile(10, 32, 4096, 4096, {0xFF, 1, 2, 3, 4}), name + " ends early"},
        {"raw packet cut short", TGAFile(10, 32, 2, 1, {0x01, 1, 2, 3, 4, 5}), name + " ends early"},
        {"image ID longer than the file", Bytes{200, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0},
         name + " ends early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.file);
        ExpectRefused(path, c.message + "\n");
    }
    ExpectRefused(Path("missing.tga"), "Error loading texture tga file '" + Path("missing.tga") + "'\n");
}

TEST_F(TGATest, EveryTruncationOfARealFileEndsEarly)
{
    const std::string source = Path("whole.tga");
    ASSERT_EQ(std::system(("convert -seed 2 -size 24x16 plasma:fractal -alpha set -compress RLE " + source).c_str()),
              0);
    const Bytes file = ReadBytes(source);
    ASSERT_EQ(file[2], 10);
    TextureData whole;
    bool loaded = false;
    LoadCapturing(whole, source, loaded);
    ASSERT_TRUE(loaded);
    // Whatever follows the last packet (ImageMagick may add a footer) is not
    // needed: once a cut holds every packet, every longer one loads too.
    const std::string path = Path("cut.tga");
    // Starting at the full length means that no cut has loaded yet, so a failing cut passes the
    // check below until the first success lowers this value.
    size_t firstLoaded = file.size();
    // The shortest cut still holds byte 2, the image type, so a file that stops within the header
    // is refused as ending early and not as the wrong type.
    for (size_t cut = 3; cut < file.size(); ++cut) {
        WriteBytes(path, Bytes(file.begin(), file.begin() + cut));
        // A new image for each cut keeps pixels from an earlier load from passing as the result of
        // this one.
        TextureData image;
        const std::string messages = LoadCapturing(image, path, loaded);
        if (loaded) {
            firstLoaded = std::min(firstLoaded, cut);
            EXPECT_EQ(messages, "");
            EXPECT_TRUE(std::equal(image.GetPixels(), image.GetPixels() + 24 * 16 * 4, whole.GetPixels()));
        } else {
            EXPECT_LT(cut, firstLoaded) << "a longer cut failed after a shorter one loaded";
            EXPECT_EQ(messages, "TGA file '" + path + "' ends early\n") << "cut at " << cut;
        }
    }
    // Guards against a reader that accepts too little: no cut of 42 bytes or fewer, the header and
    // 24 more, may load.
    EXPECT_GT(firstLoaded, 18u + 24u);
}

} // namespace
