#ifndef QUARN_GRAPHICS_TEXTUREDATA_H
#define QUARN_GRAPHICS_TEXTUREDATA_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Vector;

// Leaves new elements of a default-sized container unset. Pixel arrays are
// always filled whole by whoever sized them, and clearing 16 bytes per pixel
// first would cost a large image a whole extra pass through memory.
template <typename T>
class UnsetAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };

    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }

    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// Four floats per pixel: R, G, B, A.
using PixelArray = std::vector<float, UnsetAllocator<float>>;
using ByteArray = std::vector<unsigned char, UnsetAllocator<unsigned char>>;

// An image of float RGBA pixels, four floats per pixel, rows in the order the
// source stored them. Filled from TGA or PNG files or from bytes in memory,
// and changed in place by the procedural operations.
class TextureData {
public:
    // 2 x 2 pixels of unspecified colour until something is loaded.
    TextureData();

    // Picks the reader by the name: "tga" anywhere, else "png" anywhere.
    bool Load(std::string filename);
    // `bytes` holds width x height pixels, R G B (A when hasAlpha) each.
    bool Load(int width, int height, bool hasAlpha, const unsigned char* bytes);
    // Run-length encoded true-colour TGA, 24 or 32 bits.
    bool LoadTGA(std::string filename);
    // 8-bit RGBA non-interlaced PNG.
    bool LoadPNG(std::string filename);

    int GetWidth() const;
    int GetHeight() const;
    // width x height pixels of four floats: R, G, B, A.
    float* GetPixels();
    const float* GetPixels() const;
    // Always 32: the upload sees four 8-bit channels.
    int GetBPP() const;

    // Procedural operations. Pixel (i, j) lies at i * height + j, except in
    // Translate, where (x, y) lies at y * width + x.
    bool Blank(int width, int height);
    bool Invert(bool alphaToo);
    // Adds value noise to R over `octaves` octaves, then copies R to G and B.
    bool Perlin(int octaves, float scale, float amplitude, float scaleFactor, float amplitudeFactor);
    // Limits R, G and B to 0..1.
    bool Clamp();
    // Stretches R to span 0..1, then copies R to G and B. An image whose R is
    // the same everywhere has no span to stretch: its R becomes 0.
    bool ScaleClamp();
    bool Blur(int radius);
    // Shifts by (dx, dy) pixels; the uncovered pixels take `fill` (x, y, z, w
    // as R, G, B, A).
    bool Translate(int dx, int dy, const Vector& fill);
    // This = clamp(this * factor(thisFactor) + other * factor(otherFactor)),
    // the other image sampled at this image's size. Factor codes 0..9:
    // 0, 1, A.alpha, B.alpha, 1 - A.alpha, 1 - B.alpha, lum(A), lum(B),
    // 1 - lum(A), 1 - lum(B), with A this image's pixel and B the other's.
    bool Blend(int thisFactor, int otherFactor, const TextureData& other);

private:
    // Shared by the file readers: the whole file, and the size limits that
    // keep the pixel buffers within reason.
    static bool ReadFile(const std::string& filename, ByteArray& contents);
    static bool IsSupportedSize(unsigned long width, unsigned long height);
    // Each byte b becomes the channel value b / 255.
    static void ToChannels(const unsigned char* bytes, size_t count, float* channels);
    // Makes room for width x height pixels, their values unspecified.
    void SetSize(int width, int height);

    int width;
    int height;
    PixelArray pixels;
};

#endif
