/*
 * Gives the image reader tests their files and their yardsticks: a temporary directory for each
 * case, byte-wise file access, ImageMagick's decoding for comparison, zlib's compression, and a
 * capture of what TextureData::Load prints. Failures inside the helpers are reported through gtest
 * expectations.
 */
#include "tests/graphics/image_files.h"

#include "engine/graphics/texturedata.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

Bytes ReadBytes(const std::string& path)
{
    Bytes bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char buffer[65536];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + count);
        std::fclose(file);
    }
    return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // A fatal assertion returns from this function alone; the caller goes on, with the failure
    // recorded.
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size()) << path;
    std::fclose(file);
}

// The comparison is exact, so the image must hold byte / 255 as a float: 255 must give 1. It must
// have at least as many channels as `reference` has bytes.
size_t CountMismatches(const TextureData& image, const Bytes& reference)
{
    size_t mismatches = 0;
    for (size_t k = 0; k < reference.size(); ++k)
        mismatches += image.GetPixels()[k] != reference[k] / 255.0f;
    return mismatches;
}

void ImageFileTest::SetUp()
{
    std::string pattern = testing::TempDir() + "image_files_XXXXXX";
    // mkdtemp replaces the X's in place. `directory` is set after it succeeds, so on failure it
    // stays empty and TearDown removes nothing.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
    directory = pattern;
}

void ImageFileTest::TearDown()
{
    if (!directory.empty())
        std::filesystem::remove_all(directory);
}

std::string ImageFileTest::Path(const std::string& name) const
{
    return directory + "/" + name;
}

Bytes ImageFileTest::ReferencePixels(const std::string& path) const
{
    // Each call in a test overwrites the same raw file, whose bytes are read before returning.
    const std::string raw = Path("reference.rgba");
    const std::string command = "convert " + path + " -depth 8 rgba:" + raw;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadBytes(raw);
}

std::string ImageFileTest::LoadCapturing(TextureData& image, const std::string& path, bool& loaded)
{
    testing::internal::CaptureStderr();
    loaded = image.Load(path);
    return testing::internal::GetCapturedStderr();
}

void ImageFileTest::ExpectRefused(const std::string& path, const std::string& messages)
{
    TextureData image;
    bool loaded = true;
    EXPECT_EQ(LoadCapturing(image, path, loaded), messages);
    EXPECT_FALSE(loaded);
}

Bytes Compress(const Bytes& data, int level, int strategy, int windowBits)
{
    z_stream stream = {};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, strategy), Z_OK);
    // deflateBound gives room for the whole result, which lets a single deflate call with Z_FINISH
    // reach Z_STREAM_END.
    Bytes out(deflateBound(&stream, data.size()));
    stream.next_in = const_cast<unsigned char*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}
