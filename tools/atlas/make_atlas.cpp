// Draws the GUI atlas that the themes name, the marks of check and option
// boxes and the slider knob, and writes it as a run-length encoded 32-bit TGA
// (the only TGA form the game reads): make_atlas [output.tga]
//
// The shapes are white with soft edges, because the widgets tint the atlas
// with their theme colours. Cells are 64 pixels square with room around each
// shape, so that the smaller mipmap levels do not bleed between neighbours.
// Row 0 of the file is the bottom of the image, as the game maps it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int atlasSize = 256;
const int cellSize = 64;
const int samples = 4;

struct Pixel {
    float grey;
    float alpha;
};

// A shape gives the colour of a point of its cell, in cell units (0..1, y up).
using Shape = std::function<Pixel(float x, float y)>;

float Box(float x, float y, float half, float radius)
{
    float qx = std::fabs(x - 0.5f) - half + radius;
    float qy = std::fabs(y - 0.5f) - half + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(float x, float y, float radius)
{
    return std::hypot(x - 0.5f, y - 0.5f) - radius;
}

// Distance to the segment from (ax, ay) to (bx, by).
float Segment(float x, float y, float ax, float ay, float bx, float by)
{
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// A framed plate: bright rim, translucent face.
Pixel Plate(float distance, float rim)
{
    if (distance > 0)
        return {0, 0};
    if (distance > -rim)
        return {1.0f, 1.0f};
    return {0.85f, 0.35f};
}

Pixel CheckBox(float x, float y)
{
    return Plate(Box(x, y, 0.42f, 0.08f), 0.07f);
}

Pixel CheckMark(float x, float y)
{
    float d = std::min(Segment(x, y, 0.2f, 0.52f, 0.42f, 0.26f), Segment(x, y, 0.42f, 0.26f, 0.82f, 0.78f));
    return d < 0.085f ? Pixel{1, 1} : Pixel{0, 0};
}

Pixel OptionBox(float x, float y)
{
    return Plate(Circle(x, y, 0.42f), 0.07f);
}

Pixel OptionMark(float x, float y)
{
    return Circle(x, y, 0.22f) < 0 ? Pixel{1, 1} : Pixel{0, 0};
}

// A round knob lit from the upper left, with a rim a little darker than its
// face. The slider draws it half transparent, so it is bright throughout.
Pixel Knob(float x, float y)
{
    float d = Circle(x, y, 0.46f);
    if (d > 0)
        return {0, 0};
    if (d > -0.08f)
        return {0.7f, 1};
    float light = 1.0f - 0.35f * std::hypot(x - 0.38f, y - 0.62f);
    return {std::clamp(light, 0.8f, 1.0f), 1};
}

struct Image {
    std::vector<float> rgba = std::vector<float>(atlasSize * atlasSize * 4, 0.0f);

    // Draws shape into the cell at column cx, row cy (row 0 at the bottom).
    void Draw(int cx, int cy, const Shape& shape)
    {
        for (int py = 0; py < cellSize; ++py)
            for (int px = 0; px < cellSize; ++px) {
                float grey = 0, alpha = 0;
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx) {
                        Pixel p = shape((px + (sx + 0.5f) / samples) / cellSize,
                                        (py + (sy + 0.5f) / samples) / cellSize);
                        grey += p.grey * p.alpha;
                        alpha += p.alpha;
                    }
                float* out = &rgba[((cy * cellSize + py) * atlasSize + cx * cellSize + px) * 4];
                float g = alpha > 0 ? grey / alpha : 0;
                out[0] = out[1] = out[2] = g;
                out[3] = alpha / (samples * samples);
            }
    }
};

uint8_t Byte(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Run-length encoded true colour, 32 bits, stored blue, green, red, alpha.
bool WriteTGA(const Image& image, const char* path)
{
    std::vector<uint8_t> out = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                atlasSize & 255, atlasSize >> 8, atlasSize & 255, atlasSize >> 8, 32, 8};
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        pixels.push_back(Byte(image.rgba[i + 2]) | Byte(image.rgba[i + 1]) << 8 | Byte(image.rgba[i]) << 16 |
                         static_cast<uint32_t>(Byte(image.rgba[i + 3])) << 24);
    auto put = [&out](uint32_t p) {
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<uint8_t>(p >> (8 * k)));
    };
    size_t i = 0;
    while (i < pixels.size()) {
        size_t run = 1;
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i])
            ++run;
        if (run > 1) {
            out.push_back(static_cast<uint8_t>(127 + run));
            put(pixels[i]);
            i += run;
            continue;
        }
        size_t raw = 1;
        while (i + raw < pixels.size() && raw < 128 &&
               (i + raw + 1 >= pixels.size() || pixels[i + raw] != pixels[i + raw + 1]))
            ++raw;
        out.push_back(static_cast<uint8_t>(raw - 1));
        for (size_t k = 0; k < raw; ++k)
            put(pixels[i + k]);
        i += raw;
    }
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "Cannot write %s\n", path);
        return false;
    }
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

}

int main(int argc, char** argv)
{
    // Cells in the order the GUI configuration file lists their rectangles.
    Image image;
    image.Draw(0, 0, OptionBox);
    image.Draw(1, 0, OptionMark);
    image.Draw(2, 0, CheckBox);
    image.Draw(3, 0, CheckMark);
    image.Draw(0, 1, Knob);
    return WriteTGA(image, argc > 1 ? argv[1] : "gui.tga") ? 0 : 1;
}
