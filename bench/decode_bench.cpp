// The own DEFLATE decoder against zlib on a PNG's image data, and the PNG
// loader against libpng on the same 1024 x 1024 RGBA file.
#include "bench/harness.h"
#include "engine/graphics/inflate.h"
#include "engine/graphics/texturedata.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each sample takes tens of milliseconds.
const int Rounds = 9;
const int SamplesPerRound = 5;

// An empty result stands for a file that can't be opened as well as for an empty one; ImageData
// then finds no chunks and main reports it.
std::vector<unsigned char> ReadAll(const char* name)
{
    std::vector<unsigned char> bytes;
    FILE* file = fopen(name, "rb");
    if (file == nullptr)
        return bytes;
    unsigned char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + count);
    fclose(file);
    return bytes;
}

unsigned long Big32(const unsigned char* p)
{
    // The cast widens the first byte before the shift, since 128 or more shifted by 24 would not
    // fit an int. The bytes 0, 0, 4, 0 give 4 << 8 = 1024.
    return static_cast<unsigned long>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The zlib stream of all IDAT chunks, and the size of the filtered rows.
bool ImageData(const std::vector<unsigned char>& png, std::vector<unsigned char>& stream, unsigned long& rawSize)
{
    // The walk starts after the 8-byte PNG signature. A chunk takes 12 bytes besides its data:
    // length, type and checksum.
    for (size_t at = 8; at + 12 <= png.size();) {
        unsigned long length = Big32(&png[at]);
        if (at + 12 + length > png.size())
            return false;
        const unsigned char* type = &png[at + 4];
        // Width and height are the first two fields of the header chunk. A filtered row is one
        // filter byte and 4 bytes per pixel, so 1024 x 1024 gives 1024 * 4097 = 4195328 bytes.
        if (memcmp(type, "IHDR", 4) == 0)
            rawSize = Big32(&png[at + 12]) * (Big32(&png[at + 8]) * 4 + 1);
        if (memcmp(type, "IDAT", 4) == 0)
            stream.insert(stream.end(), &png[at + 8], &png[at + 8 + length]);
        at += 12 + length;
    }
    return !stream.empty();
}

void DecodeWithLibpng(const char* name, std::vector<unsigned char>& rgba)
{
    png_image image;
    // libpng's simplified reader wants the record zeroed and its version set before the first
    // call.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, name))
        return;
    // The format must be set before the size is taken, as PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: decode_bench <1024x1024 RGBA png>\n");
        return 2;
    }
    std::vector<unsigned char> png = ReadAll(argv[1]);
    std::vector<unsigned char> stream;
    unsigned long rawSize = 0;
    if (!ImageData(png, stream, rawSize)) {
        Fail(std::string(argv[1]) + " has no image data");
        return 1;
    }
    std::vector<unsigned char> own(rawSize), reference(rawSize);
    unsigned long ownSize = 0, referenceSize = 0;
    // Inflate reads bare DEFLATE data, so the two bytes of zlib header are skipped; uncompress
    // below takes the whole stream. The size is passed by pointer and so set anew for each call.
    Sample ownInflate = Timed([&] {
        ownSize = rawSize;
        Inflate(own.data(), &ownSize, stream.data() + 2, stream.size() - 2);
    });
    Sample zlibInflate = Timed([&] {
        uLongf size = rawSize;
        uncompress(reference.data(), &size, stream.data(), stream.size());
        referenceSize = size;
    });
    std::vector<double> inflate = CompareRounds(ownInflate, zlibInflate, Rounds, SamplesPerRound);
    // The outputs are compared before the ratio is reported, so a fast but wrong decoder gets no
    // figure.
    if (ownSize != referenceSize || own != reference) {
        Fail("the own decoder's output differs from zlib's");
        return 1;
    }
    ReportRatio("inflate vs zlib", inflate, 0.8);

    std::vector<unsigned char> rgba;
    Sample ownLoad = Timed([&] {
        TextureData data;
        data.Load(argv[1]);
    });
    Sample libpngLoad = Timed([&] { DecodeWithLibpng(argv[1], rgba); });
    std::vector<double> load = CompareRounds(ownLoad, libpngLoad, Rounds, SamplesPerRound);
    TextureData loaded;
    // The size test comes first and keeps std::equal within the loaded pixels. The channels are
    // floats and must match exactly: byte 51 has to load as 51 / 255.0f.
    if (!loaded.Load(argv[1]) || rgba.size() != static_cast<size_t>(loaded.GetWidth()) * loaded.GetHeight() * 4
        || !std::equal(rgba.begin(), rgba.end(), loaded.GetPixels(),
                       [](unsigned char byte, float channel) { return byte / 255.0f == channel; })) {
        Fail("the loaded pixels differ from libpng's");
        return 1;
    }
    ReportRatio("PNG load vs libpng", load, 0.8);
    return 0;
}
