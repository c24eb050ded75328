#include "engine/graphics/texturedata.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <zlib.h>

#include "engine/core/trace.h"
#include "engine/graphics/inflate.h"

namespace {

const unsigned char Signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
const size_t ChunkOverhead = 12;
const size_t HeaderChunkSize = 13;
const unsigned char RGBAColourType = 6;
const size_t PixelBytes = 4;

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

// Undoes one row's filter in place from `predict(left, above, aboveLeft)`;
// `above` is the previous row, already unfiltered, or zeros for the first.
// The neighbours stay in registers: read back from the row just written,
// each byte would wait for the store before it.
template <typename Predictor>
void UnfilterRow(unsigned char* row, const unsigned char* above, size_t rowBytes, Predictor predict)
{
    unsigned char left[PixelBytes] = {};
    unsigned char aboveLeft[PixelBytes] = {};
    for (size_t k = 0; k < rowBytes; k += PixelBytes) {
        for (size_t c = 0; c < PixelBytes; ++c) {
            const unsigned char up = above[k + c];
            left[c] = static_cast<unsigned char>(row[k + c] + predict(left[c], up, aboveLeft[c]));
            row[k + c] = left[c];
            aboveLeft[c] = up;
        }
    }
}

// The Average filter on whole pixels: one 32-bit word holds the four
// channels, one byte lane each, so the chain from pixel to pixel is a few
// word operations instead of four byte chains.
uint32_t LaneMean(uint32_t a, uint32_t b)
{
    return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

uint32_t LaneSum(uint32_t a, uint32_t b)
{
    return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u);
}

void AverageRow(unsigned char* row, const unsigned char* above, size_t rowBytes)
{
    uint32_t left = 0;
    for (size_t k = 0; k < rowBytes; k += PixelBytes) {
        uint32_t up;
        uint32_t filtered;
        std::memcpy(&up, above + k, PixelBytes);
        std::memcpy(&filtered, row + k, PixelBytes);
        left = LaneSum(filtered, LaneMean(left, up));
        std::memcpy(row + k, &left, PixelBytes);
    }
}

void Unfilter(unsigned filter, unsigned char* row, const unsigned char* above, size_t rowBytes)
{
    switch (filter) {
    case 0:
        break;
    case 1:
        UnfilterRow(row, above, rowBytes, [](int left, int, int) { return left; });
        break;
    case 2:
        for (size_t k = 0; k < rowBytes; ++k)
            row[k] = static_cast<unsigned char>(row[k] + above[k]);
        break;
    case 3:
        AverageRow(row, above, rowBytes);
        break;
    default:
        UnfilterRow(row, above, rowBytes, Paeth);
        break;
    }
}

} // namespace

bool TextureData::LoadPNG(std::string filename)
{
    TraceScope scope("TextureData", "LoadPNG");
    ByteArray file;
    if (!ReadFile(filename, file)) {
        std::cerr << "Error opening " << filename << std::endl;
        return false;
    }
    if (file.size() < sizeof(Signature) || std::memcmp(file.data(), Signature, sizeof(Signature)) != 0) {
        std::cerr << filename << " is not a valid png file - header invalid" << std::endl;
        return false;
    }
    const std::string name = "PNG file '" + filename + "'";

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
    const size_t capacity = imageHeight * (1 + rowBytes);
    // Left unfilled: every byte is written by a decompressor before it is read.
    std::unique_ptr<unsigned char[]> filtered(new unsigned char[capacity]);
    uLongf written = capacity;
    const int zlibResult = uncompress(filtered.get(), &written, compressed, imageDataLength);
    if (zlibResult != Z_OK) {
        std::cerr << "Could not decompress PNG data using zlib. Error code: " << zlibResult << std::endl;
        const size_t skipped = imageDataLength < 2 ? imageDataLength : 2;
        written = capacity;
        const int ownResult = Inflate(filtered.get(), &written, compressed + skipped, imageDataLength - skipped);
        if (ownResult != 0) {
            std::cerr << "Could not decompress PNG data using own Inflate. Error code: " << ownResult
                      << std::endl;
            return false;
        }
    }
    if (written != capacity) {
        std::cerr << name << " has too little image data: " << written << " of " << capacity << " bytes"
                  << std::endl;
        return false;
    }

    // Every filter type is checked before the pixels are replaced, so a
    // failed load leaves no half-filled image behind.
    for (size_t offset = 0; offset < capacity; offset += 1 + rowBytes) {
        if (filtered[offset] > 4) {
            std::cerr << "unsupported filter format at byte " << offset << ": " << unsigned(filtered[offset])
                      << std::endl;
            return false;
        }
    }
    // Each row is converted while it is still in the cache from unfiltering.
    SetSize(static_cast<int>(imageWidth), static_cast<int>(imageHeight));
    const std::vector<unsigned char> zeros(rowBytes, 0);
    const unsigned char* above = zeros.data();
    for (size_t row = 0; row < imageHeight; ++row) {
        unsigned char* bytes = &filtered[row * (1 + rowBytes) + 1];
        Unfilter(bytes[-1], bytes, above, rowBytes);
        ToChannels(bytes, rowBytes, &pixels[row * rowBytes]);
        above = bytes;
    }
    return true;
}
