#include "engine/graphics/texturedata.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>
#include <zlib.h>

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/graphics/inflate.h"

namespace {

const unsigned char Signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
const size_t ChunkOverhead = 12;
const size_t HeaderChunkSize = 13;
const unsigned char RGBAColourType = 6;
const size_t PixelBytes = 4;
const unsigned char MaxFilterType = 4;

// A zlib header of the method PNG uses, DEFLATE, with any window from 256
// bytes (small images get small ones) to 32 KiB, and a valid check value.
bool IsDeflateHeader(const unsigned char* header, size_t length)
{
    return length >= 2 && (header[0] & 0x0F) == 8 && (header[0] >> 4) <= 7
        && ((header[0] << 8) | header[1]) % 31 == 0;
}

unsigned long ReadBigEndian32(const unsigned char* bytes)
{
    return (static_cast<unsigned long>(bytes[0]) << 24) | (static_cast<unsigned long>(bytes[1]) << 16)
        | (static_cast<unsigned long>(bytes[2]) << 8) | bytes[3];
}

// Both choices are computed before either is taken, which the compiler
// turns into conditional moves: image data makes the branches unpredictable.
int Paeth(int left, int above, int aboveLeft)
{
    const int toLeft = std::abs(above - aboveLeft);
    const int toAbove = std::abs(left - aboveLeft);
    const int toAboveLeft = std::abs(left + above - 2 * aboveLeft);
    const int notLeft = toAbove <= toAboveLeft ? above : aboveLeft;
    return toLeft <= toAbove && toLeft <= toAboveLeft ? left : notLeft;
}

// Undoes one row's filter from `predict(left, above, aboveLeft)`; `above` is
// the previous row, already unfiltered, or zeros for the first. The
// neighbours stay in registers: read back from the row just written, each
// byte would wait for the store before it.
template <typename Predictor>
void UnfilterRow(unsigned char* row, const unsigned char* filtered, const unsigned char* above, size_t rowBytes,
                 Predictor predict)
{
    unsigned char left[PixelBytes] = {};
    unsigned char aboveLeft[PixelBytes] = {};
    for (size_t k = 0; k < rowBytes; k += PixelBytes) {
        for (size_t c = 0; c < PixelBytes; ++c) {
            const unsigned char up = above[k + c];
            left[c] = static_cast<unsigned char>(filtered[k + c] + predict(left[c], up, aboveLeft[c]));
            row[k + c] = left[c];
            aboveLeft[c] = up;
        }
    }
}

// The Sub and Average filters on whole pixels: one 32-bit word holds the
// four channels, one byte lane each, so the chain from pixel to pixel is a
// few word operations instead of four byte chains.
uint32_t LaneMean(uint32_t a, uint32_t b)
{
    return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

uint32_t LaneSum(uint32_t a, uint32_t b)
{
    return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u);
}

template <typename Predictor>
void UnfilterPixels(unsigned char* row, const unsigned char* filtered, const unsigned char* above, size_t rowBytes,
                    Predictor predict)
{
    uint32_t left = 0;
    for (size_t k = 0; k < rowBytes; k += PixelBytes) {
        uint32_t up;
        uint32_t difference;
        std::memcpy(&up, above + k, PixelBytes);
        std::memcpy(&difference, filtered + k, PixelBytes);
        left = LaneSum(difference, predict(left, up));
        std::memcpy(row + k, &left, PixelBytes);
    }
}

// Rows in file order, unfiltered one at a time into a pair of row buffers
// small enough to stay cached, each converted into its place in the image
// as soon as it is whole.
class RowDecoder {
public:
    using Converter = void (*)(const unsigned char* bytes, size_t count, float* channels);

    RowDecoder(size_t rowBytes, float* channels, Converter convert)
        : rowBytes(rowBytes), rows(2 * rowBytes, 0), above(rows.data()), current(rows.data() + rowBytes),
          channels(channels), convert(convert)
    {
    }

    // `filtered` is the filter type, at most 4, and the row's bytes.
    void Decode(const unsigned char* filtered)
    {
        const unsigned char* bytes = filtered + 1;
        switch (filtered[0]) {
        case 0:
            std::memcpy(current, bytes, rowBytes);
            break;
        case 1:
            UnfilterPixels(current, bytes, above, rowBytes, [](uint32_t left, uint32_t) { return left; });
            break;
        case 2:
            for (size_t k = 0; k < rowBytes; ++k)
                current[k] = static_cast<unsigned char>(bytes[k] + above[k]);
            break;
        case 3:
            UnfilterPixels(current, bytes, above, rowBytes, LaneMean);
            break;
        default:
            UnfilterRow(current, bytes, above, rowBytes, Paeth);
            break;
        }
        convert(current, rowBytes, channels);
        channels += rowBytes;
        std::swap(above, current);
    }

private:
    size_t rowBytes;
    std::vector<unsigned char> rows;
    unsigned char* above;
    unsigned char* current;
    float* channels;
    Converter convert;
};

// Decodes each row as soon as the decompressor has written all of it, and
// stops the decompressor at a filter type it does not know.
class RowSink final : public InflateSink {
public:
    RowSink(RowDecoder& rows, size_t stride)
        : rows(rows), stride(stride)
    {
    }

    unsigned long GotOutput(const unsigned char* dest, unsigned long written) override
    {
        while (decodedEnd + stride <= written) {
            if (dest[decodedEnd] > MaxFilterType)
                return 0;
            rows.Decode(dest + decodedEnd);
            decodedEnd += stride;
        }
        return decodedEnd + stride;
    }

private:
    RowDecoder& rows;
    size_t stride;
    size_t decodedEnd = 0;
};

// zlib first, then the own decoder, each failure told.
bool Decompress(unsigned char* filtered, uLongf& written, const unsigned char* compressed, size_t length)
{
    const uLongf capacity = written;
    const int zlibResult = uncompress(filtered, &written, compressed, length);
    if (zlibResult == Z_OK)
        return true;
    std::cerr << "Could not decompress PNG data using zlib. Error code: " << zlibResult << std::endl;
    const size_t skipped = length < 2 ? length : 2;
    written = capacity;
    const int ownResult = Inflate(filtered, &written, compressed + skipped, length - skipped);
    if (ownResult == 0)
        return true;
    std::cerr << "Could not decompress PNG data using own Inflate. Error code: " << ownResult << std::endl;
    return false;
}

// Image data as zlib takes it, for whatever the one pass refused: zlib, then
// the own decoder, each failure told, and every filter type checked before
// any row is decoded.
bool DecodeAfterZlib(unsigned char* filtered, size_t capacity, size_t stride, const unsigned char* compressed,
                     size_t length, const std::string& name, RowDecoder& rows)
{
    uLongf written = capacity;
    if (!Decompress(filtered, written, compressed, length))
        return false;
    if (written != capacity) {
        std::cerr << name << " has too little image data: " << written << " of " << capacity << " bytes"
                  << std::endl;
        return false;
    }
    for (size_t offset = 0; offset < capacity; offset += stride) {
        if (filtered[offset] > MaxFilterType) {
            std::cerr << "unsupported filter format at byte " << offset << ": " << unsigned(filtered[offset])
                      << std::endl;
            return false;
        }
    }
    for (size_t offset = 0; offset < capacity; offset += stride)
        rows.Decode(filtered + offset);
    return true;
}

} // namespace

bool TextureData::LoadPNG(std::string filename)
{
    TraceScope scope("TextureData", "LoadPNG");
    ByteArray file;
    // Names come from theme files, whose bytes are not to reach the terminal raw.
    const std::string shown = escape_unprintable(filename);
    if (!ReadFile(filename, file)) {
        std::cerr << "Error opening " << shown << std::endl;
        return false;
    }
    if (file.size() < sizeof(Signature) || std::memcmp(file.data(), Signature, sizeof(Signature)) != 0) {
        std::cerr << shown << " is not a valid png file - header invalid" << std::endl;
        return false;
    }
    const std::string name = "PNG file '" + shown + "'";

    unsigned long imageWidth = 1;
    unsigned long imageHeight = 1;
    // The image data is gathered in place: each IDAT's data moves down to
    // follow the previous one's, over headers already read.
    size_t imageDataStart = 0;
    size_t imageDataLength = 0;
    size_t position = sizeof(Signature);
    while (position < file.size()) {
        const size_t left = file.size() - position;
        if (left < ChunkOverhead || ReadBigEndian32(&file[position]) > left - ChunkOverhead) {
            std::cerr << name << " is truncated: a chunk runs past the end of the file" << std::endl;
            return false;
        }
        const size_t length = ReadBigEndian32(&file[position]);
        const unsigned char* type = &file[position + 4];
        unsigned char* data = &file[position + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length < HeaderChunkSize) {
                std::cerr << name << " has a short IHDR chunk" << std::endl;
                return false;
            }
            imageWidth = ReadBigEndian32(data);
            imageHeight = ReadBigEndian32(data + 4);
            if (data[9] != RGBAColourType || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                std::cerr << "Unsupported format of PNG. Make sure it is RGBA, non-interlaced." << std::endl;
                return false;
            }
            if (!IsSupportedSize(imageWidth, imageHeight)) {
                std::cerr << name << " has an unsupported size of " << imageWidth << "x" << imageHeight
                          << std::endl;
                return false;
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (imageDataLength == 0)
                imageDataStart = position + 8;
            else
                std::memmove(&file[imageDataStart + imageDataLength], data, length);
            imageDataLength += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // Whatever follows, such as a line end added by a text-mode copy,
            // is not part of the image.
            break;
        }
        position += length + ChunkOverhead;
    }

    if (imageDataLength == 0) {
        std::cerr << name << " has no image data" << std::endl;
        return false;
    }
    const unsigned char* compressed = &file[imageDataStart];
    if (!IsDeflateHeader(compressed, imageDataLength)) {
        std::cerr << "Invalid compression format." << std::endl;
        return false;
    }
    const size_t rowBytes = imageWidth * PixelBytes;
    const size_t stride = 1 + rowBytes;
    const size_t capacity = imageHeight * stride;
    // Left unfilled: every byte is written by a decompressor before it is read.
    std::unique_ptr<unsigned char[]> filtered(new unsigned char[capacity]);
    PixelArray decoded(imageHeight * rowBytes);
    // Sound image data takes one pass: the own decoder reads it exactly as
    // zlib would, and each row is unfiltered and converted as soon as it is
    // decompressed. Anything else goes the long way, through zlib, the own
    // decoder after it and their messages.
    RowDecoder rows(rowBytes, decoded.data(), ToChannels);
    RowSink sink(rows, stride);
    uLongf written = capacity;
    if (!InflateZlibStream(filtered.get(), &written, compressed, imageDataLength, &sink) || written != capacity) {
        RowDecoder afresh(rowBytes, decoded.data(), ToChannels);
        if (!DecodeAfterZlib(filtered.get(), capacity, stride, compressed, imageDataLength, name, afresh))
            return false;
    }
    // Only a whole image replaces the one held.
    width = static_cast<int>(imageWidth);
    height = static_cast<int>(imageHeight);
    pixels.swap(decoded);
    return true;
}
