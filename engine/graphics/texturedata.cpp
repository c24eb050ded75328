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
    ASSERT(bytes != nullptr || count == 0);
    this->width = width;
    this->height = height;
    pixels.resize(count * 4);
    const int channels = hasAlpha ? 4 : 3;
    float* pixel = pixels.data();
    for (size_t k = 0; k < count; ++k, bytes += channels, pixel += 4) {
        pixel[0] = bytes[0] / 255.0f;
        pixel[1] = bytes[1] / 255.0f;
        pixel[2] = bytes[2] / 255.0f;
        pixel[3] = hasAlpha ? bytes[3] / 255.0f : 1.0f;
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

bool TextureData::ReadFile(const std::string& filename, std::vector<unsigned char>& contents)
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
        contents.assign(static_cast<size_t>(size), 0);
        contents.resize(std::fread(contents.data(), 1, contents.size(), file));
    }
    std::fclose(file);
    return readable;
}

bool TextureData::IsSupportedSize(unsigned long width, unsigned long height)
{
    return width > 0 && height > 0 && width <= MaxImagePixels && height <= MaxImagePixels
        && width * height <= MaxImagePixels;
}
