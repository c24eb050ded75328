/*
 * Tests a PNG loader by writing files to disk, loading them and comparing the pixels and messages
 * with what is expected. Files come from ImageMagick's `convert` command or from libpng. Many are
 * then split into chunks, given altered image data or headers, and joined again with matching
 * lengths and checksums, so that the intended defect is the one the loader meets. The helpers that
 * look inside image data take the size from the first chunk and assume non-interlaced 8-bit RGBA.
 * Several tests also check that their inputs covered the wanted filters or window sizes, since an
 * encoder's choices could otherwise leave a case untested.
 */
#include "engine/graphics/texturedata.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Length and checksum are not kept: BuildPNG derives both from these two fields, so a test can
// edit `data` freely.
struct Chunk {
    std::string type;
    Bytes data;
};

// Needs four readable bytes. The first is widened before the shift because 0x80 or more shifted by
// 24 would not fit an int; the others fit.
unsigned long BigEndian32(const unsigned char* bytes)
{
    return (static_cast<unsigned long>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}

// Writes the low 32 bits, highest byte first: 128 becomes 00 00 00 80.
void AppendBigEndian32(Bytes& bytes, unsigned long value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

// The chunks of a well-formed file, as written by a real encoder.
std::vector<Chunk> ParseChunks(const Bytes& file)
{
    std::vector<Chunk> chunks;
    // Starts after the 8-byte signature. Twelve bytes are the length, type and checksum around a
    // chunk's data, so fewer than that left over cannot hold another chunk.
    for (size_t at = 8; at + 12 <= file.size();) {
        // The length is not compared with the file size, so callers must pass a complete file.
        const size_t length = BigEndian32(&file[at]);
        chunks.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8),
                          Bytes(file.begin() + at + 8, file.begin() + at + 8 + length)});
        // A 13-byte IHDR at 8 puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return chunks;
}

// Inverse of ParseChunks, with length and checksum computed anew for each chunk. A test that wants
// a wrong length has to patch the finished bytes.
Bytes BuildPNG(const std::vector<Chunk>& chunks)
{
    Bytes file = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    for (const Chunk& chunk : chunks) {
        AppendBigEndian32(file, chunk.data.size());
        Bytes typed(chunk.type.begin(), chunk.type.end());
        typed.insert(typed.end(), chunk.data.begin(), chunk.data.end());
        file.insert(file.end(), typed.begin(), typed.end());
        // The checksum covers type and data but not the length, which is why the two are first
        // joined in one buffer.
        AppendBigEndian32(file, crc32(0, typed.data(), static_cast<uInt>(typed.size())));
    }
    return file;
}

// The IDAT chunks together carry one zlib stream that may be cut anywhere, so they must be joined
// in file order before decompressing. Without such chunks the result is empty.
Bytes ImageDataOf(const std::vector<Chunk>& chunks)
{
    Bytes data;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT")
            data.insert(data.end(), chunk.data.begin(), chunk.data.end());
    }
    return data;
}

// The chunks with all image data replaced by one IDAT holding `data`.
std::vector<Chunk> WithImageData(const std::vector<Chunk>& chunks, const Bytes& data)
{
    std::vector<Chunk> result;
    for (const Chunk& chunk : chunks) {
        if (chunk.type != "IDAT")
            result.push_back(chunk);
        else if (result.back().type != "IDAT")
            result.push_back({"IDAT", data});
    }
    return result;
}

// The default of 15 means a 32 KiB window, the largest that zlib offers.
Bytes ZlibCompress(const Bytes& raw, int windowBits = 15)
{
    return Compress(raw, 9, Z_DEFAULT_STRATEGY, windowBits);
}

// The filtered rows inside a file's image data.
Bytes FilteredRows(const std::vector<Chunk>& chunks)
{
    const unsigned long width = BigEndian32(chunks[0].data.data());
    const unsigned long height = BigEndian32(chunks[0].data.data() + 4);
    // A row is one filter byte and four bytes per pixel: 128x96 gives 96 * (1 + 512) = 49248
    // bytes.
    Bytes raw(height * (1 + 4 * width));
    uLongf length = raw.size();
    const Bytes data = ImageDataOf(chunks);
    // `length` goes in as the room available and comes out as the bytes written. Too much data
    // fails here, too little fails in the check below.
    EXPECT_EQ(uncompress(raw.data(), &length, data.data(), data.size()), Z_OK);
    EXPECT_EQ(length, raw.size());
    return raw;
}

// Collects the first byte of each row. At width 128 these are at 0, 513, 1026 and so on.
std::set<int> FilterTypes(const std::vector<Chunk>& chunks)
{
    const unsigned long width = BigEndian32(chunks[0].data.data());
    const Bytes rows = FilteredRows(chunks);
    std::set<int> types;
    for (size_t at = 0; at < rows.size(); at += 1 + 4 * width)
        types.insert(rows[at]);
    return types;
}

// An 8-bit RGBA file written by libpng, which filters each row with one of
// `filters` (PNG_FILTER_* bits; with several it picks per row).
bool WriteWithLibpng(const std::string& path, unsigned width, unsigned height, const Bytes& rgba, int filters)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports errors by jumping back to this setjmp with a nonzero value. Control then
    // skips to the cleanup with `written` still false, as it is set after the last libpng call in
    // the block.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
        png_write_info(png, info);
        for (unsigned row = 0; row < height; ++row)
            png_write_row(png, &rgba[row * width * 4]);
        png_write_end(png, nullptr);
        written = true;
    }
    // Also reached when creating either struct failed; libpng accepts null pointers here.
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return written;
}

class PNGTest : public ImageFileTest {
protected:
    // A file written by ImageMagick from `options` in `format`, into `name`.
    Bytes Convert(const std::string& options, const std::string& format, const std::string& name) const
    {
        // `options` reaches the shell unquoted so that it can hold several arguments; expressions
        // with parentheses must bring their own quotes. The format prefix picks the encoder,
        // whatever the file's extension.
        const std::string command = "convert " + options + " " + format + ":" + Path(name);
        // An ASSERT would not compile in a function that returns a value, so a failed command is
        // recorded and the test carries on.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadBytes(Path(name));
    }

    // Loads `path` and expects no message and ImageMagick's pixels of
    // `referencePath` (by default the same file).
    void ExpectDecodesLikeImageMagick(const std::string& path, std::string referencePath = "")
    {
        const Bytes reference = ReferencePixels(referencePath.empty() ? path : referencePath);
        TextureData image;
        bool loaded = false;
        EXPECT_EQ(LoadCapturing(image, path, loaded), "");
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(loaded);
        // The sizes must agree before comparing pixel by pixel means anything.
        ASSERT_EQ(static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 4, reference.size());
        EXPECT_EQ(CountMismatches(image, reference), 0u);
    }
};

// The fixed seed makes the picture repeatable, and the alpha channel grows with the row, from 0 to
// 95/96. RejectsWhatItCannotRead relies on the size of 128x96.
const char* const plasma = "-seed 4 -size 128x96 plasma:fractal -alpha set -channel A -fx 'j/h' +channel";
// Random pixels hardly compress, so the image data stays near 64 KiB and is large enough for the
// encoder to split it over chunks.
const char* const noise = "-seed 4 -size 128x128 xc: +noise Random -alpha set -channel A -fx 'rand()' +channel";

TEST_F(PNGTest, DecodesImageMagickFilesAsImageMagickDoes)
{
    std::set<int> filterTypes;
    for (const char* picture : {plasma, noise}) {
        SCOPED_TRACE(picture);
        const Bytes file = Convert(picture, "PNG32", "image.png");
        const std::vector<Chunk> chunks = ParseChunks(file);
        // FilterTypes takes the width from the first chunk, so it has to be the header.
        ASSERT_EQ(chunks[0].type, "IHDR");
        const std::set<int> types = FilterTypes(chunks);
        filterTypes.insert(types.begin(), types.end());
        ExpectDecodesLikeImageMagick(Path("image.png"));
    }
    // Checks the input rather than the loader: the two pictures together must have used all five
    // filter types.
    EXPECT_EQ(filterTypes, (std::set<int>{0, 1, 2, 3, 4}));
}

// Every filter type alone and chosen per row, at sizes with odd widths, a
// single pixel, wide and tall images, smooth (Paeth ties) and noisy pixels,
// and images large enough for many blocks, stored ones among them.
TEST_F(PNGTest, DecodesEveryFilterAtEverySizeToThePixelsWritten)
{
    struct Filter {
        const char* name;
        int flags;
        int type; // -1: libpng chooses per row
    };
    const Filter filters[] = {
        {"none", PNG_FILTER_NONE, 0}, {"sub", PNG_FILTER_SUB, 1},     {"up", PNG_FILTER_UP, 2},
        {"average", PNG_FILTER_AVG, 3}, {"paeth", PNG_FILTER_PAETH, 4}, {"all", PNG_ALL_FILTERS, -1},
    };
    const char* const sizes[] = {"1x1", "2x1", "1x5", "3x7", "7x3", "33x9", "500x2", "2x300", "129x65", "600x400"};
    const char* const pictures[] = {"plasma:fractal -alpha set -channel A -fx 'j/h' +channel",
                                    "xc: +noise Random -alpha set -channel A -fx 'rand()' +channel"};
    // One set per entry of `filters`, gathered over all sizes and pictures.
    std::vector<std::set<int>> typesWritten(sizeof(filters) / sizeof(filters[0]));
    for (const char* size : sizes) {
        for (const char* picture : pictures) {
            const std::string source = std::string("-seed 5 -size ") + size + " " + picture;
            SCOPED_TRACE(source);
            // ImageMagick's own writer, filtering as it likes.
            Convert(source, "PNG32", "magick.png");
            ExpectDecodesLikeImageMagick(Path("magick.png"));

            // The unencoded pixels serve twice, as libpng's input and as the expected result, so
            // this comparison does not depend on another PNG decoder.
            const std::string raw = Path("pixels.rgba");
            const std::string command = "convert " + source + " -depth 8 rgba:" + raw;
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            const Bytes pixels = ReadBytes(raw);
            unsigned width = 0;
            unsigned height = 0;
            ASSERT_EQ(std::sscanf(size, "%ux%u", &width, &height), 2);
            // For "7x3" this is 7 * 3 * 4 = 84 bytes. WriteWithLibpng indexes the buffer by these
            // dimensions without checking it.
            ASSERT_EQ(pixels.size(), size_t{width} * height * 4);
            for (size_t f = 0; f < typesWritten.size(); ++f) {
                const Filter& filter = filters[f];
                SCOPED_TRACE(filter.name);
                const std::string path = Path(std::string(filter.name) + ".png");
                ASSERT_TRUE(WriteWithLibpng(path, width, height, pixels, filter.flags));
                // libpng leaves rows too small to gain from a filter unfiltered.
                for (int type : FilterTypes(ParseChunks(ReadBytes(path)))) {
                    if (filter.type >= 0) {
                        EXPECT_TRUE(type == 0 || type == filter.type) << type;
                    }
                    typesWritten[f].insert(type);
                }
                TextureData image;
                bool loaded = false;
                EXPECT_EQ(LoadCapturing(image, path, loaded), "");
                ASSERT_TRUE(loaded);
                ASSERT_EQ(image.GetWidth(), static_cast<int>(width));
                ASSERT_EQ(image.GetHeight(), static_cast<int>(height));
                EXPECT_EQ(CountMismatches(image, pixels), 0u);
            }
        }
    }
    // Judged after all the sizes, because a small image alone may contain nothing but unfiltered
    // rows. A single filter must have turned up at least once, and the free choice must have
    // produced all five.
    for (size_t f = 0; f < typesWritten.size(); ++f) {
        if (filters[f].type >= 0)
            EXPECT_EQ(typesWritten[f].count(filters[f].type), 1u) << filters[f].name;
        else
            EXPECT_EQ(typesWritten[f], (std::set<int>{0, 1, 2, 3, 4}));
    }
}

TEST_F(PNGTest, ImageDataSplitOverChunksWithOthersBetween)
{
    const Bytes file = Convert(noise, "PNG32", "split.png");
    const std::vector<Chunk> chunks = ParseChunks(file);
    int imageChunks = 0;
    for (const Chunk& chunk : chunks)
        imageChunks += chunk.type == "IDAT";
    // With a single IDAT the file would not test joining at all.
    ASSERT_GE(imageChunks, 2);
    ExpectDecodesLikeImageMagick(Path("split.png"));

    // Small pieces with an ancillary chunk after each, which the format does
    // not allow but the reader accepts; ImageMagick refuses such a file, so
    // its pixels come from the original.
    const Bytes data = ImageDataOf(chunks);
    std::vector<Chunk> pieces;
    // The whole stream goes in at the first IDAT; the later ones are skipped, as their bytes are
    // already in `data`.
    bool placed = false;
    for (const Chunk& chunk : chunks) {
        if (chunk.type != "IDAT") {
            pieces.push_back(chunk);
        } else if (!placed) {
            for (size_t at = 0; at < data.size(); at += 1000) {
                // The last piece takes what is left: 2500 bytes become 1000, 1000 and 500.
                pieces.push_back({"IDAT", Bytes(data.begin() + at, data.begin() + std::min(data.size(), at + 1000))});
                // A keyword, a zero separator and a text of one character.
                pieces.push_back({"tEXt", {'n', 'o', 't', 'e', 0, 'x'}});
            }
            placed = true;
        }
    }
    WriteBytes(Path("pieces.png"), BuildPNG(pieces));
    ExpectDecodesLikeImageMagick(Path("pieces.png"), Path("split.png"));
}

TEST_F(PNGTest, FirstRowFilteredUpSeesZerosAbove)
{
    // ImageMagick leaves every row unfiltered here; marking the first row Up
    // must not change it.
    const std::vector<Chunk> chunks = ParseChunks(Convert(std::string(plasma) + " -quality 91", "PNG32", "plain.png"));
    // With type 0 throughout, the row bytes are the pixels themselves, so relabelling a row needs
    // no change to its data.
    ASSERT_EQ(FilterTypes(chunks), std::set<int>{0});
    Bytes rows = FilteredRows(chunks);
    // Up adds the byte above, and the row above the first counts as zeros, so the pixels stay the
    // same.
    rows[0] = 2;
    WriteBytes(Path("up.png"), BuildPNG(WithImageData(chunks, ZlibCompress(rows))));
    const Bytes reference = ReferencePixels(Path("plain.png"));
    TextureData image;
    bool loaded = false;
    EXPECT_EQ(LoadCapturing(image, Path("up.png"), loaded), "");
    ASSERT_TRUE(loaded);
    // The loader stores floats from 0 to 1 and must match exactly. ASSERT stops at the first
    // difference instead of reporting thousands.
    for (size_t k = 0; k < reference.size(); ++k)
        ASSERT_EQ(image.GetPixels()[k], reference[k] / 255.0f) << k;
}

TEST_F(PNGTest, FallsBackToItsOwnDecoderWhenZlibFails)
{
    // A wrong checksum stops zlib; the DEFLATE data itself is sound.
    const std::vector<Chunk> chunks = ParseChunks(Convert(plasma, "PNG32", "sound.png"));
    Bytes data = ImageDataOf(chunks);
    // A zlib stream ends in a checksum of the unpacked bytes. XOR with a nonzero value is certain
    // to change it and leaves the compressed data before it alone.
    data.back() ^= 0x5A;
    WriteBytes(Path("checksum.png"), BuildPNG(WithImageData(chunks, data)));
    const Bytes reference = ReferencePixels(Path("sound.png"));
    TextureData image;
    bool loaded = false;
    // The message about zlib is expected even though the load succeeds.
    EXPECT_EQ(LoadCapturing(image, Path("checksum.png"), loaded),
              "Could not decompress PNG data using zlib. Error code: " + std::to_string(Z_DATA_ERROR) + "\n");
    ASSERT_TRUE(loaded);
    for (size_t k = 0; k < reference.size(); ++k)
        ASSERT_EQ(image.GetPixels()[k], reference[k] / 255.0f) << k;
}

// The image data with its header's first byte replaced and the check bits
// of the second made valid again.
Bytes WithHeaderByte(Bytes data, unsigned char cmf)
{
    data[0] = cmf;
    // Clears the five check bits and keeps the preset dictionary flag and the level.
    data[1] &= 0xE0;
    // Header bytes read as one 16-bit number must divide by 31. For 0x77 and a second byte of
    // 0xDA, masked to 0xC0, 30656 leaves 28, so 3 is added and 30659 = 31 * 989. The outer
    // remainder turns 31 into 0 when nothing is missing.
    data[1] += static_cast<unsigned char>((31 - (cmf * 256 + data[1]) % 31) % 31);
    return data;
}

// The window size a zlib header names: 256 bytes << CINFO.
int WindowBitsOf(const Bytes& data)
{
    // 0x78 gives 7 + 8 = 15, a window of 32 KiB.
    return (data[0] >> 4) + 8;
}

TEST_F(PNGTest, ReadsImageDataCompressedWithEveryWindowSize)
{
    struct Case {
        std::string what;
        std::string file;
    };
    // All files are written before the first is loaded, so each case needs its own name.
    std::vector<Case> cases;
    // libpng shrinks the window to fit small images, down to 256 bytes.
    for (const char* size : {"1x1", "3x7", "33x9", "40x30"}) {
        const std::string file = std::string("magick-") + size + ".png";
        Convert(std::string("-seed 4 -size ") + size + " plasma:fractal -alpha set -channel A -fx 'i/w' +channel",
                "PNG32", file);
        cases.push_back({std::string("ImageMagick ") + size, file});
    }
    const std::vector<Chunk> chunks = ParseChunks(Convert(plasma, "PNG32", "plasma.png"));
    const Bytes rows = FilteredRows(chunks);
    // zlib raises a requested 8 to 9, so the small images above are what supplies the 256-byte
    // window.
    for (int windowBits = 8; windowBits <= 15; ++windowBits) {
        const std::string file = "zlib-" + std::to_string(windowBits) + ".png";
        WriteBytes(Path(file), BuildPNG(WithImageData(chunks, ZlibCompress(rows, windowBits))));
        cases.push_back({"zlib windowBits " + std::to_string(windowBits), file});
    }

    std::set<int> windows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.insert(WindowBitsOf(ImageDataOf(ParseChunks(ReadBytes(Path(c.file))))));
        ExpectDecodesLikeImageMagick(Path(c.file));
    }
    // Shows that the files really covered all eight sizes, whatever the encoders chose.
    EXPECT_EQ(windows, (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(PNGTest, RefusesImageDataWithoutAValidDeflateHeader)
{
    // Every other part of these streams is sound: zlib or the own decoder
    // would read most of them if the header were not checked.
    const std::vector<Chunk> chunks = ParseChunks(Convert(plasma, "PNG32", "sound.png"));
    const Bytes data = ImageDataOf(chunks);
    Bytes badCheck = data;
    // Changes the 16-bit header value by one, so it no longer divides by 31.
    badCheck[1] ^= 1;
    // The low half of the first byte names the method, which must be 8 for DEFLATE, and the high
    // half the window, at most 7. So 0x77 fails by its method alone and 0x88 by its window alone,
    // 256 << 8 being 64 KiB. WithHeaderByte keeps the check bits valid, so they cannot be the
    // reason for refusal.
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"method 7", WithHeaderByte(data, 0x77)},
        {"method 9", WithHeaderByte(data, 0x79)},
        {"method 10", WithHeaderByte(data, 0x7A)},
        {"method 15", WithHeaderByte(data, 0x7F)},
        {"64 KiB window", WithHeaderByte(data, 0x88)},
        {"largest window field", WithHeaderByte(data, 0xF8)},
        {"check off by one", badCheck},
        {"one byte of header", Bytes{0x78}},
    };
    const std::string path = Path("refused.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, BuildPNG(WithImageData(chunks, c.data)));
        ExpectRefused(path, "Invalid compression format.\n");
    }
}

TEST_F(PNGTest, IgnoresWhatFollowsTheEndChunk)
{
    const Bytes file = Convert(plasma, "PNG32", "plain.png");
    struct Case {
        const char* what;
        // A std::string built with a count can hold zero bytes, where a plain literal would end at
        // the first.
        std::string trailer;
    } cases[] = {
        {"line end", "\n"},
        {"CRLF line end", "\r\n"},
        {"zero bytes", std::string(3, '\0')},
        {"text longer than a chunk header", "copied in text mode, then annotated\n"},
    };
    const std::string path = Path("trailer.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes trailed = file;
        trailed.insert(trailed.end(), c.trailer.begin(), c.trailer.end());
        WriteBytes(path, trailed);
        // ImageMagick reads the same trailed file for the reference, so it has to accept the
        // trailer too.
        ExpectDecodesLikeImageMagick(path);
    }
}

TEST_F(PNGTest, RejectsWhatItCannotRead)
{
    const std::vector<Chunk> sound = ParseChunks(Convert(plasma, "PNG32", "sound.png"));
    // Must match the width of `plasma`, as the row offsets below are computed from it.
    const unsigned long width = 128;
    const std::string path = Path("bad.png");
    const std::string name = "PNG file '" + path + "'";
    const std::string ihdrMessage = "Unsupported format of PNG. Make sure it is RGBA, non-interlaced.";

    // Replaces width and height and keeps the five bytes after them. `length` then cuts the
    // header: 13 keeps it whole, 9 ends it after the bit depth.
    auto withHeader = [&](unsigned long w, unsigned long h, size_t length) {
        std::vector<Chunk> chunks = sound;
        Bytes header;
        AppendBigEndian32(header, w);
        AppendBigEndian32(header, h);
        header.insert(header.end(), chunks[0].data.begin() + 8, chunks[0].data.end());
        header.resize(length);
        chunks[0].data = header;
        return BuildPNG(chunks);
    };
    auto withoutImageData = [&]() {
        std::vector<Chunk> chunks;
        for (const Chunk& chunk : sound) {
            if (chunk.type != "IDAT")
                chunks.push_back(chunk);
        }
        return BuildPNG(chunks);
    };
    Bytes rows = FilteredRows(sound);
    // Offset 513 is the filter byte of the second row; valid types end at 4.
    rows[1 + 4 * width] = 5;
    const Bytes badFilter = BuildPNG(WithImageData(sound, ZlibCompress(rows)));
    // These rows still contain the filter type 5, so the message expected for them also requires
    // the length to be checked before the filters are undone.
    const Bytes shortRows = BuildPNG(WithImageData(sound, ZlibCompress(Bytes(rows.begin(), rows.end() - 100))));
    Bytes pastEnd = BuildPNG(sound);
    // Offset 33 is where the second chunk starts. Its length becomes at least 0x7F000000, far more
    // than the file holds.
    pastEnd[8 + 12 + 13] = 0x7F; // the second chunk's length, high byte

    const std::string ownFails = "Error decompressing block\nCould not decompress PNG data using own Inflate. Error code: 1";
    struct Case {
        const char* what;
        Bytes file;
        std::string messages;
    };
    // 16-bit rows unpack to 96 * (1 + 8 * 128) = 98400 bytes against 49248 for 8-bit ones, hence
    // zlib's error for lack of room. The overflowing size needs 2^31 * 2^31 * 4 = 2^64 bytes,
    // which wraps to 0 in 64 bits; 100000x100000 does not wrap and must be refused for its size
    // alone.
    const Case cases[] = {
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, path + " is not a valid png file - header invalid"},
        {"shorter than a signature", Bytes{0x89, 0x50, 0x4E}, path + " is not a valid png file - header invalid"},
        {"palette", Convert(plasma, "PNG8", "palette.png"), ihdrMessage},
        {"greyscale", Convert(std::string(plasma) + " -alpha off -type Grayscale", "PNG", "grey.png"), ihdrMessage},
        {"interlaced", Convert(std::string(plasma) + " -interlace PNG", "PNG32", "interlaced.png"), ihdrMessage},
        {"16-bit RGBA", Convert(plasma, "PNG64", "deep.png"),
         "Could not decompress PNG data using zlib. Error code: " + std::to_string(Z_BUF_ERROR) + "\n" + ownFails},
        {"filter type 5", badFilter, "unsupported filter format at byte " + std::to_string(1 + 4 * width) + ": 5"},
        {"too little image data", shortRows,
         name + " has too little image data: " + std::to_string(rows.size() - 100) + " of "
             + std::to_string(rows.size()) + " bytes"},
        {"no image data", withoutImageData(), name + " has no image data"},
        {"chunk past the end", pastEnd, name + " is truncated: a chunk runs past the end of the file"},
        {"width 0", withHeader(0, 96, 13), name + " has an unsupported size of 0x96"},
        {"height 0", withHeader(128, 0, 13), name + " has an unsupported size of 128x0"},
        {"overflowing size", withHeader(0x80000000ul, 0x80000000ul, 13),
         name + " has an unsupported size of 2147483648x2147483648"},
        {"insane size", withHeader(100000, 100000, 13), name + " has an unsupported size of 100000x100000"},
        {"short header chunk", withHeader(128, 96, 9), name + " has a short IHDR chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.file);
        // The table leaves out the final newline, which ends each expected output.
        ExpectRefused(path, c.messages + "\n");
    }
    ExpectRefused(Path("missing.png"), "Error opening " + Path("missing.png") + "\n");
}

TEST_F(PNGTest, TruncatedFilesFailUnlessOnlyTrailingChunksAreMissing)
{
    const Bytes file = Convert(plasma, "PNG32", "whole.png");
    const std::vector<Chunk> chunks = ParseChunks(file);
    // Offsets at which a cut leaves whole chunks; 8 is the bare signature.
    std::set<size_t> boundaries = {8};
    size_t imageDataEnd = 0;
    size_t at = 8;
    for (const Chunk& chunk : chunks) {
        at += 12 + chunk.data.size();
        boundaries.insert(at);
        if (chunk.type == "IDAT")
            imageDataEnd = at;
    }
    const std::string path = Path("cut.png");
    // Coarse steps through the image data, then single bytes from shortly before its end, so no
    // later chunk boundary is missed. The subtraction is unsigned, so the image data must end
    // beyond byte 64. The complete file is not among the cuts.
    for (size_t cut = 8; cut < file.size(); cut += (cut > imageDataEnd - 64 ? 1 : 97)) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        WriteBytes(path, Bytes(file.begin(), file.begin() + cut));
        TextureData image;
        bool loaded = false;
        const std::string messages = LoadCapturing(image, path, loaded);
        const bool atBoundary = boundaries.count(cut) != 0;
        // A file without its end chunk still loads, provided all the image data is there and the
        // last chunk is whole.
        EXPECT_EQ(loaded, atBoundary && cut >= imageDataEnd);
        if (!atBoundary) {
            EXPECT_EQ(messages, "PNG file '" + path + "' is truncated: a chunk runs past the end of the file\n");
        } else if (!loaded) {
            // The wording depends on which chunks survived the cut, so any message will do, but a
            // silent failure will not.
            EXPECT_NE(messages, "");
        }
    }
}

} // namespace
