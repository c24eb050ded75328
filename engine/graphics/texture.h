#ifndef QUARN_GRAPHICS_TEXTURE_H
#define QUARN_GRAPHICS_TEXTURE_H

#include <cstdint>
#include <string>

class TextureData;

// Flag bits of a texture request; other bits have no effect on the upload
// but still tell cache entries apart.
enum TextureFlag : uint32_t {
    TEXTURE_SINGLE_LEVEL = 1,
    TEXTURE_CLAMP_S = 2,
    TEXTURE_CLAMP_T = 4,
    TEXTURE_FLOAT_PIXELS = 16,
};

// A texture request: an image file and a flag word. Also the cache's key,
// compared exactly, so "gui.tga" and "./gui.tga" are different requests.
class TextureDetails {
public:
    TextureDetails(const std::string& filename, uint32_t flags);

    bool operator==(const TextureDetails& other) const;

    const std::string& GetFilename() const;
    void SetFilename(const std::string& filename);
    uint32_t GetFlags() const;
    void SetFlags(uint32_t flags);

private:
    std::string filename;
    uint32_t flags;
};

// Handle to one OpenGL 2D texture, copied by value. The OpenGL texture is
// never deleted: it lives until the process ends.
class Texture {
public:
    Texture() = default;

    // Through the cache: reads each (file name, flags) pair's file once.
    bool Load(TextureDetails details);
    // Uploads an image already in memory; only the flags are read, the
    // cache is not touched. An image without pixels is refused.
    bool Load(TextureData data, TextureDetails details);
    bool Bind();

    uint32_t GetName() const;
    void SetName(uint32_t name);

private:
    uint32_t name = 0;
};

#endif
