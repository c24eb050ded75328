// Draws the game's desktop icon, a golden "Q" crest on a blue shield, and
// writes it as an RGBA PNG: make_icon <size> <output.png>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Averages sixteen calls of Sample for each pixel; Sample stacks flat shapes in unit coordinates,
// so the design does not depend on the size. main gathers the pixels as PNG scanlines, deflates
// them in one piece and wraps the result with PutChunk, which uses PutBig32 for length and
// checksum. The whole image is built in memory before the output is opened, so a failed
// compression leaves an existing file untouched.
struct Colour {
    float r, g, b, a;
};

// Coverage of one point in [0,1]^2 by the crest, front layer last.
Colour Sample(float x, float y)
{
    Colour c{0, 0, 0, 0};
    // Colours are kept unmultiplied by alpha, so the blend is divided by the combined alpha; the
    // early return avoids 0/0 when both layers are fully transparent.
    auto over = [&c](Colour top) {
        float a = top.a + c.a * (1 - top.a);
        if (a <= 0)
            return;
        c.r = (top.r * top.a + c.r * c.a * (1 - top.a)) / a;
        c.g = (top.g * top.a + c.g * c.a * (1 - top.a)) / a;
        c.b = (top.b * top.a + c.b * c.a * (1 - top.a)) / a;
        c.a = a;
    };
    float cx = x - 0.5f, cy = y - 0.5f;
    // A rounded square background that darkens towards the bottom.
    float qx = std::max(std::fabs(cx) - 0.36f, 0.0f), qy = std::max(std::fabs(cy) - 0.36f, 0.0f);
    // Distance to an inner square of half side 0.36: the radius 0.11 rounds the corners and brings
    // the edges to 0.47 from the centre.
    if (std::sqrt(qx * qx + qy * qy) < 0.11f)
        over({0.10f + 0.10f * (1 - y), 0.20f + 0.15f * (1 - y), 0.45f + 0.25f * (1 - y), 1});
    float ring = std::sqrt(cx * cx + (cy + 0.03f) * (cy + 0.03f));
    if (ring > 0.20f && ring < 0.31f)
        over({0.95f, 0.78f, 0.25f, 1});
    // The tail of the Q, a thick stroke towards the lower right.
    float tx = cx - 0.16f, ty = cy - 0.17f;
    // Turns the axes by 45 degrees (0.7071 is 1/sqrt 2); y grows downwards, so "along" points to
    // the lower right.
    float along = (tx + ty) * 0.7071f, across = (tx - ty) * 0.7071f;
    if (std::fabs(along) < 0.13f && std::fabs(across) < 0.05f)
        over({0.95f, 0.78f, 0.25f, 1});
    // A grain of wheat in the middle: the country lives from its harvest.
    float gx = cx / 0.06f, gy = (cy + 0.03f) / 0.12f;
    if (gx * gx + gy * gy < 1)
        over({0.98f, 0.90f, 0.55f, 1});
    return c;
}

void PutBig32(std::vector<unsigned char>& out, unsigned long value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    PutBig32(out, data.size());
    // Taken after the length, because a PNG chunk's CRC covers only type and data.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    unsigned long crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBig32(out, crc);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: make_icon <size> <output.png>\n");
        return 2;
    }
    int size = atoi(argv[1]);
    // Also rejects text that is no number, for which atoi gives 0.
    if (size < 16 || size > 1024) {
        fprintf(stderr, "make_icon: size must be 16 to 1024\n");
        return 2;
    }
    const int samples = 4;
    std::vector<unsigned char> raw;
    for (int y = 0; y < size; ++y) {
        // Each PNG scanline starts with its filter type; 0 means unfiltered.
        raw.push_back(0);
        for (int x = 0; x < size; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    Colour c = Sample((x + (sx + 0.5f) / samples) / size, (y + (sy + 0.5f) / samples) / size);
                    // Weighted by alpha so that transparent samples do not darken the edges. With
                    // 4 of 16 samples opaque at red 0.95, the sum 3.8 / 4 gives red 242, and alpha
                    // becomes 64.
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            float alpha = sum[3];
            for (int k = 0; k < 3; ++k)
                raw.push_back(static_cast<unsigned char>(alpha > 0 ? std::lround(255 * sum[k] / alpha) : 0));
            raw.push_back(static_cast<unsigned char>(std::lround(255 * alpha / (samples * samples))));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    // packedSize goes in as the buffer's capacity and comes back as the length used, hence the
    // resize below.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        fprintf(stderr, "make_icon: compression failed\n");
        return 1;
    }
    packed.resize(packedSize);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBig32(header, static_cast<unsigned long>(size));
    PutBig32(header, static_cast<unsigned long>(size));
    // Bit depth 8, colour type 6 (RGBA), then default compression, filtering and no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});

    FILE* file = fopen(argv[2], "wb");
    if (file == nullptr) {
        fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    bool written = fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first so that it runs even after a short write; it can itself fail while
    // flushing buffered data.
    written = fclose(file) == 0 && written;
    if (!written) {
        fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
