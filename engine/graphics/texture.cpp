#include "engine/graphics/texture.h"

#include "engine/core/trace.h"
#include "engine/graphics/texturecache.h"
#include "engine/graphics/texturedata.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

namespace {

// f x 255 truncated toward zero, keeping the low 8 bits of the integer, so
// values outside 0..1 wrap instead of saturating. Non-finite values have no
// integer to wrap and become 0.
uint8_t TextureByte(float component)
{
    // Nearly every component is already in 0..1, where nothing wraps.
    if (component >= 0.0f && component <= 1.0f)
        return static_cast<uint8_t>(component * 255.0f);
    float scaled = std::trunc(component * 255.0f);
    if (!std::isfinite(scaled))
        return 0;
    float wrapped = std::fmod(scaled, 256.0f);
    if (wrapped < 0)
        wrapped += 256.0f;
    return static_cast<uint8_t>(wrapped);
}

std::vector<uint8_t> TextureBytes(const float* pixels, int count)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[i] = TextureByte(pixels[i]);
    return bytes;
}

void SetSampling(uint32_t flags)
{
    bool singleLevel = (flags & TEXTURE_SINGLE_LEVEL) != 0;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
        singleLevel ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (flags & TEXTURE_CLAMP_S)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    if (flags & TEXTURE_CLAMP_T)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UploadLevels(uint32_t flags, GLint internalFormat, int width, int height, GLenum type,
    const void* pixels)
{
    if (flags & TEXTURE_SINGLE_LEVEL)
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, type, pixels);
    else
        gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, GL_RGBA, type, pixels);
}

} // namespace

TextureDetails::TextureDetails(const std::string& filename, uint32_t flags)
    : filename(filename)
    , flags(flags)
{
}

bool TextureDetails::operator==(const TextureDetails& other) const
{
    TraceScope scope("TextureDetails", "operator==");
    return filename == other.filename && flags == other.flags;
}

const std::string& TextureDetails::GetFilename() const
{
    return filename;
}

void TextureDetails::SetFilename(const std::string& value)
{
    filename = value;
}

uint32_t TextureDetails::GetFlags() const
{
    return flags;
}

void TextureDetails::SetFlags(uint32_t value)
{
    flags = value;
}

bool Texture::Load(TextureDetails details)
{
    TraceScope scope("Texture", "Load");
    std::optional<uint32_t> cached = TextureCache::Find(details);
    if (cached) {
        if (*cached == name) {
            std::cerr << "reassigning this texture" << std::endl;
            return true;
        }
        name = *cached;
        std::cerr << "not reloading texture" << std::endl;
        return true;
    }
    name = 0;
    TextureData data;
    if (!data.Load(details.GetFilename()))
        return false;
    // Handed over, not copied: the image is not needed afterwards.
    if (!Load(std::move(data), details))
        return false;
    TextureCache::Add(details, name);
    return true;
}

bool Texture::Load(TextureData data, TextureDetails details)
{
    TraceScope scope("Texture", "Load");
    int width = data.GetWidth();
    int height = data.GetHeight();
    // An image without texels makes no texture. Checked before anything is
    // made, so the handle and the bound texture stay as they were.
    if (width <= 0 || height <= 0) {
        std::cerr << "not uploading a texture of " << width << "x" << height << " pixels" << std::endl;
        return false;
    }
    GLuint generated = 0;
    glGenTextures(1, &generated);
    name = generated;
    glBindTexture(GL_TEXTURE_2D, name);
    uint32_t flags = details.GetFlags();
    SetSampling(flags);

    GLint internalFormat = data.GetBPP() == 32 ? GL_RGBA : GL_RGB;
    if (flags & TEXTURE_FLOAT_PIXELS) {
        UploadLevels(flags, internalFormat, width, height, GL_FLOAT, data.GetPixels());
        return true;
    }
    std::vector<uint8_t> bytes = TextureBytes(data.GetPixels(), width * height * 4);
    UploadLevels(flags, internalFormat, width, height, GL_UNSIGNED_BYTE, bytes.data());
    return true;
}

bool Texture::Bind()
{
    TraceScope scope("Texture", "Bind");
    // The check names the object itself; the compiler knows `this` is never
    // null in valid code and would otherwise refuse the comparison.
#pragma GCC diagnostic push
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wundefined-bool-conversion"
#else
#pragma GCC diagnostic ignored "-Wnonnull-compare"
#endif
    ASSERT(this);
#pragma GCC diagnostic pop
    glBindTexture(GL_TEXTURE_2D, name);
    return true;
}

uint32_t Texture::GetName() const
{
    return name;
}

void Texture::SetName(uint32_t value)
{
    name = value;
}
