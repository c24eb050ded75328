#ifndef QUARN_TESTS_GRAPHICS_IMAGE_FILES_H
#define QUARN_TESTS_GRAPHICS_IMAGE_FILES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TextureData;

using Bytes = std::vector<unsigned char>;

// The whole file, or nothing when it cannot be read.
Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);

// zlib's own compression of `data`: a zlib stream for windowBits 8..15, a
// raw DEFLATE stream for -8..-15, as deflateInit2 takes them.
Bytes Compress(const Bytes& data, int level, int strategy, int windowBits);

// How many of the image's channels differ from the 8-bit reference bytes
// (R, G, B, A per pixel) taken as byte / 255.
size_t CountMismatches(const TextureData& image, const Bytes& reference);

// Image reader tests: each case gets a fresh directory for the files it
// writes, removed afterwards.
class ImageFileTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const;

    // ImageMagick's own decoding of `path`: 8-bit RGBA, rows in file order.
    Bytes ReferencePixels(const std::string& path) const;

    // Loads through TextureData::Load; returns what it printed.
    static std::string LoadCapturing(TextureData& image, const std::string& path, bool& loaded);
    // The file at `path` is refused with exactly these lines on stderr.
    static void ExpectRefused(const std::string& path, const std::string& messages);

private:
    std::string directory;
};

#endif
