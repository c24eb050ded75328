/*
 * Turns a named file or raw bytes into float RGBA pixels and gives callers access to them. The
 * name picks a file reader; LoadTGA passes its decoded bytes to the in-memory Load, which sizes
 * the pixel array with SetSize and fills it through ToChannels. SetSize leaves new values unset,
 * so whoever calls it must write the whole array.
 */
#include "engine/graphics/texturedata.h"

#include <cstdio>
#include <iostream>

#include "engine/core/trace.h"

namespace {

// 4096 x 4096: beyond this an image is taken to be damaged, not large.
const unsigned long MaxImagePixels = 1ul << 24;
const unsigned long MaxFileBytes = 1ul << 30;

} // namespace

TextureData::TextureData()
    : width(2), height(2), pixels(2 * 2 * 4, 0.0f)
{
}

bool TextureData::Load(std::string filename)
{
    TraceScope scope("TextureData", "Load");
    // The search is case-sensitive and covers the directory part: "tga/a.png" goes to LoadTGA,
    // while "A.TGA" is refused.
    if (filename.find("tga") != std::string::npos)
        return LoadTGA(filename);
    if (filename.find("png") != std::string::npos)
        return LoadPNG(filename);
    std::cerr << filename << ": Unsupported texture format" << std::endl;
    return false;
}

bool TextureData::Load(int width, int height, bool hasAlpha, const unsigned char* bytes)
{
    TraceScope scope("TextureData", "Load");
    ASSERT(width >= 0 && height >= 0);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A null pointer is accepted for an image without pixels, as no byte is then read.
    ASSERT(bytes != nullptr || count == 0);
    SetSize(width, height);
    if (hasAlpha) {
        ToChannels(bytes, count * 4, pixels.data());
        return true;
    }
    float* pixel = pixels.data();
    for (size_t k = 0; k < count; ++k, bytes += 3, pixel += 4) {
        ToChannels(bytes, 3, pixel);
        // Three-byte pixels have no alpha of their own and become opaque.
        pixel[3] = 1.0f;
    }
    return true;
}

int TextureData::GetWidth() const
{
    TraceScope scope("TextureData", "GetWidth");
    return width;
}

int TextureData::GetHeight() const
{
    TraceScope scope("TextureData", "GetHeight");
    return height;
}

float* TextureData::GetPixels()
{
    TraceScope scope("TextureData", "GetPixels");
    return pixels.data();
}

const float* TextureData::GetPixels() const
{
    TraceScope scope("TextureData", "GetPixels");
    return pixels.data();
}

int TextureData::GetBPP() const
{
    TraceScope scope("TextureData", "GetBPP");
    return 32;
}

bool TextureData::ReadFile(const std::string& filename, ByteArray& contents)
{
    FILE* file = std::fopen(filename.c_str(), "rb");
    if (!file)
        return false;
    // Sized exactly, so that nothing can be read past the file's last byte.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    const bool readable = size >= 0 && static_cast<unsigned long>(size) <= MaxFileBytes
        && std::fseek(file, 0, SEEK_SET) == 0;
    if (readable) {
        contents.resize(static_cast<size_t>(size));
        // A short read still counts as success; this second resize cuts off the bytes that were
        // never set, so a reader must judge by the array's size.
        contents.resize(std::fread(contents.data(), 1, contents.size(), file));
    }
    std::fclose(file);
    return readable;
}

bool TextureData::IsSupportedSize(unsigned long width, unsigned long height)
{
    // Each side is limited before multiplying, so the product stays within 2^48. 4096 x 4096 is
    // exactly the limit and passes; 4097 x 4096 does not.
    return width > 0 && height > 0 && width <= MaxImagePixels && height <= MaxImagePixels
        && width * height <= MaxImagePixels;
}

void TextureData::ToChannels(const unsigned char* bytes, size_t count, float* channels)
{
    // A plain loop the compiler turns into vector division; a table of the
    // 256 values would give the same floats, more slowly.
    for (size_t k = 0; k < count; ++k)
        channels[k] = bytes[k] / 255.0f;
}

void TextureData::SetSize(int width, int height)
{
    this->width = width;
    this->height = height;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}
