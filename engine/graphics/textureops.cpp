/*
 * Makes and alters float RGBA images in place. Each method works on what the previous one left in
 * the pixels, so their order matters: Perlin adds to the R already there and can leave it outside
 * 0..1, which Clamp or ScaleClamp then brings back. Blend limits its own result. Blur, Translate
 * and Blend keep the source pixels apart from the ones being written.
 */
#include "engine/graphics/texturedata.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

#include "engine/core/trace.h"
#include "engine/core/vector.h"

namespace {

const float Pi = 3.14159265f;
const int Channels = 4;
const int Alpha = 3;

// Pseudo-random value in (-1, 1] for a lattice point; the arithmetic wraps
// at 32 bits, which unsigned integers do without undefined behaviour.
float LatticeValue(int x, int y)
{
    // Points with the same x + 57y share a value: (57, 0) and (0, 1) both give 57 here.
    uint32_t n = static_cast<uint32_t>(x) + 57u * static_cast<uint32_t>(y);
    n = (n << 13) ^ n;
    // The mask leaves 31 bits, so the quotient below runs from 0 to just under 2: bits of 0 give
    // 1, bits of 1073741824 give 0.
    const uint32_t bits = (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
    return static_cast<float>(1.0 - bits / 1073741824.0);
}

// Mixes a lattice point with its eight neighbours. The weights, 1/4 + 4 x 1/8 + 4 x 1/16, add up
// to 1, so the result keeps the range of LatticeValue.
float SmoothedValue(int x, int y)
{
    const float centre = LatticeValue(x, y);
    const float sides = LatticeValue(x + 1, y) + LatticeValue(x - 1, y) + LatticeValue(x, y + 1)
        + LatticeValue(x, y - 1);
    const float corners = LatticeValue(x + 1, y + 1) + LatticeValue(x + 1, y - 1) + LatticeValue(x - 1, y + 1)
        + LatticeValue(x - 1, y - 1);
    return centre / 4 + sides / 8 + corners / 16;
}

// Eases from a at t = 0 to b at t = 1. The curve is flat at both ends, so adjoining cells meet
// without a crease; t = 0.25 gives f = 0.146.
float CosineInterpolate(float a, float b, float t)
{
    const float f = (1 - std::cos(t * Pi)) * 0.5f;
    return a * (1 - f) + b * f;
}

// Splits the position into a lattice cell and an offset inside it, then interpolates along x on
// two edges and along y between them. (2.25, 3.5) uses columns 2 and 3, rows 3 and 4, and offsets
// 0.25 and 0.5.
float Noise(float x, float y)
{
    const int xi = static_cast<int>(x);
    const int yi = static_cast<int>(y);
    const float fx = x - xi;
    const float fy = y - yi;
    const float lower = CosineInterpolate(SmoothedValue(xi, yi), SmoothedValue(xi + 1, yi), fx);
    const float upper = CosineInterpolate(SmoothedValue(xi, yi + 1), SmoothedValue(xi + 1, yi + 1), fx);
    return CosineInterpolate(lower, upper, fy);
}

bool IsBlendFactor(int code)
{
    return code >= 0 && code <= 9;
}

float Luminance(const float* pixel)
{
    return (pixel[0] + pixel[1] + pixel[2]) / 3;
}

float BlendFactor(int code, const float* a, const float* b)
{
    switch (code) {
    case 0: return 0.0f;
    case 1: return 1.0f;
    case 2: return a[Alpha];
    case 3: return b[Alpha];
    case 4: return 1 - a[Alpha];
    case 5: return 1 - b[Alpha];
    case 6: return Luminance(a);
    case 7: return Luminance(b);
    case 8: return 1 - Luminance(a);
    // Stands for code 9; Blend tests both codes with IsBlendFactor beforehand.
    default: return 1 - Luminance(b);
    }
}

// The other image's index for index `at` of `size`: otherSize x (at / size)
// truncated, in integers, since in floats the quotient can round down and
// land one pixel short (7 of 12 against 108 gives 62, not 63).
int SampledIndex(int at, int size, int otherSize)
{
    // The product is formed in 64 bits, as two large sizes can exceed an int. With at below size,
    // the index stays below otherSize.
    return static_cast<int>(static_cast<int64_t>(otherSize) * at / size);
}

// Gives 2 x radius + 1 weights, symmetric about the middle one. Radius 2 has s = 2 and weights in
// the ratio 0.78, 0.88, 1, 0.88, 0.78. Their common divisor does not affect the blur, because
// BlurLine divides by the sum of the weights it used.
std::vector<float> BlurWeights(int radius)
{
    if (radius == 0)
        return {1.0f};
    const float s = radius / 2.0f + 1;
    std::vector<float> weights;
    for (int k = -radius; k <= radius; ++k)
        weights.push_back(std::exp(std::abs(k) / (-2 * s * s)) / (2 * Pi * s));
    return weights;
}

// One blur pass along a line of `length` pixels, `stride` floats apart;
// `skipClear` leaves fully transparent neighbours out of the colour sums.
void BlurLine(const float* source, float* target, int length, size_t stride, const std::vector<float>& weights,
              bool skipClear)
{
    const int radius = static_cast<int>(weights.size() / 2);
    for (int at = 0; at < length; ++at) {
        const int from = std::max(0, at - radius);
        const int to = std::min(length - 1, at + radius);
        for (int c = 0; c < Channels; ++c) {
            float sum = 0;
            float weightSum = 0;
            bool summed = false;
            for (int n = from; n <= to; ++n) {
                const float* neighbour = source + n * stride;
                // The colour of an invisible pixel would tint the visible ones beside it. Alpha
                // still counts such a pixel.
                if (skipClear && c != Alpha && neighbour[Alpha] == 0.0f)
                    continue;
                const float weight = weights[n - at + radius];
                sum += weight * neighbour[c];
                weightSum += weight;
                summed = true;
            }
            // The window is cut short at the ends of a line; dividing by the weights actually used
            // keeps the ends from darkening. If every neighbour was skipped, that sum is 0 and
            // must not be divided by.
            target[at * stride + c] = summed ? sum / weightSum : 0.0f;
        }
    }
}

} // namespace

bool TextureData::Blank(int width, int height)
{
    TraceScope scope("TextureData", "Blank");
    ASSERT(width >= 0 && height >= 0);
    this->width = width;
    this->height = height;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * Channels, 0.0f);
    for (size_t k = Alpha; k < pixels.size(); k += Channels)
        pixels[k] = 1.0f;
    return true;
}

bool TextureData::Invert(bool alphaToo)
{
    TraceScope scope("TextureData", "Invert");
    const int inverted = alphaToo ? Channels : Alpha;
    for (size_t k = 0; k < pixels.size(); k += Channels) {
        for (int c = 0; c < inverted; ++c)
            pixels[k + c] = 1 - pixels[k + c];
    }
    return true;
}

bool TextureData::Perlin(int octaves, float scale, float amplitude, float scaleFactor, float amplitudeFactor)
{
    TraceScope scope("TextureData", "Perlin");
    float s = scale;
    float a = amplitude;
    for (int octave = 0; octave < octaves; ++octave) {
        for (int i = 0; i < width; ++i) {
            for (int j = 0; j < height; ++j) {
                const size_t k = (static_cast<size_t>(i) * height + j) * Channels;
                // Adds to the R already there, so plain noise needs Blank first. A smaller s
                // spreads the image over more lattice cells, giving finer detail.
                pixels[k] += a * Noise(j / (width * s), i / (height * s));
            }
        }
        s *= scaleFactor;
        a *= amplitudeFactor;
    }
    for (size_t k = 0; k < pixels.size(); k += Channels)
        pixels[k + 1] = pixels[k + 2] = pixels[k];
    return true;
}

bool TextureData::Clamp()
{
    TraceScope scope("TextureData", "Clamp");
    for (size_t k = 0; k < pixels.size(); k += Channels) {
        for (int c = 0; c < Alpha; ++c)
            pixels[k + c] = std::min(1.0f, std::max(0.0f, pixels[k + c]));
    }
    return true;
}

bool TextureData::ScaleClamp()
{
    TraceScope scope("TextureData", "ScaleClamp");
    if (pixels.empty())
        return true;
    float low = pixels[0];
    float high = pixels[0];
    for (size_t k = 0; k < pixels.size(); k += Channels) {
        low = std::min(low, pixels[k]);
        high = std::max(high, pixels[k]);
    }
    const float span = high - low;
    for (size_t k = 0; k < pixels.size(); k += Channels) {
        // With R between 2 and 6, a value of 3 becomes 0.25.
        const float value = span > 0 ? (pixels[k] - low) / span : 0.0f;
        pixels[k] = pixels[k + 1] = pixels[k + 2] = value;
    }
    return true;
}

// Blurs along i, then along j, which takes at most 22 samples a pixel for radius 5 where a square
// window would take 121. BlurLine reads neighbours while it writes, so source and target must be
// different buffers; each swap makes the finished pass the current image.
bool TextureData::Blur(int radius)
{
    TraceScope scope("TextureData", "Blur");
    ASSERT(radius >= 0);
    const std::vector<float> weights = BlurWeights(radius);
    PixelArray blurred(pixels.size());
    // Along i, pixels are `height` apart; along j they are neighbours.
    const size_t iStride = static_cast<size_t>(height) * Channels;
    for (int j = 0; j < height; ++j)
        BlurLine(&pixels[j * Channels], &blurred[j * Channels], width, iStride, weights, true);
    pixels.swap(blurred);
    for (int i = 0; i < width; ++i)
        BlurLine(&pixels[i * iStride], &blurred[i * iStride], height, Channels, weights, false);
    pixels.swap(blurred);
    return true;
}

bool TextureData::Translate(int dx, int dy, const Vector& fill)
{
    TraceScope scope("TextureData", "Translate");
    const float fillColour[Channels] = {fill.x, fill.y, fill.z, fill.w};
    // Without the copy, a shift by dx = 1 would read pixels it had just overwritten and smear the
    // first column along the row.
    const PixelArray source = pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Looks back from target to source: with dx = 3, x = 3 takes column 0 and x = 0..2
            // take the fill. The wider type keeps extreme shifts from overflowing.
            const long long fromX = static_cast<long long>(x) - dx;
            const long long fromY = static_cast<long long>(y) - dy;
            const bool inside = fromX >= 0 && fromX < width && fromY >= 0 && fromY < height;
            const float* from = inside ? &source[(fromY * width + fromX) * Channels] : fillColour;
            std::copy(from, from + Channels, &pixels[(static_cast<size_t>(y) * width + x) * Channels]);
        }
    }
    return true;
}

bool TextureData::Blend(int thisFactor, int otherFactor, const TextureData& other)
{
    TraceScope scope("TextureData", "Blend");
    if (!IsBlendFactor(thisFactor) || !IsBlendFactor(otherFactor)) {
        std::cerr << "Unknown texture operation" << std::endl;
        ASSERT(0);
    }
    ASSERT(other.width > 0 && other.height > 0);
    PixelArray result(pixels.size(), 0.0f);
    for (int i = 0; i < width; ++i) {
        const int bi = SampledIndex(i, width, other.width);
        for (int j = 0; j < height; ++j) {
            const int bj = SampledIndex(j, height, other.height);
            const size_t k = (static_cast<size_t>(i) * height + j) * Channels;
            const float* a = &pixels[k];
            const float* b = &other.pixels[(static_cast<size_t>(bi) * other.height + bj) * Channels];
            // Codes 2 and 4 lay this image over the other by its alpha: a = (1, 0, 0, 0.25) and b
            // = (0, 0, 1, 1) give (0.25, 0, 0.75, 0.8125).
            const float factorA = BlendFactor(thisFactor, a, b);
            const float factorB = BlendFactor(otherFactor, a, b);
            for (int c = 0; c < Channels; ++c) {
                result[k + c] += a[c] * factorA;
                result[k + c] += b[c] * factorB;
            }
        }
    }
    // Limited only after both terms are added, alpha included: 0.8 + 0.7 ends as 1.
    for (float& value : result)
        value = std::min(1.0f, std::max(0.0f, value));
    pixels.swap(result);
    return true;
}
