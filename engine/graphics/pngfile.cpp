#include "engine/graphics/texturedata.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <zlib.h>

#include "engine/core/trace.h"
#include "engine/graphics/inflate.h"

namespace {

const unsigned char Signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
const size_t ChunkOverhead = 12;
const size_t HeaderChunkSize = 13;
const unsigned char RGBAColourType = 6;

unsigned long ReadBigEndian32(const unsigned char* bytes)
{
    return (static_cast<unsigned long>(bytes[0]) << 24) | (static_cast<unsigned long>(bytes[1]) << 16)
        | (static_cast<unsigned long>(bytes[2]) << 8) | bytes[3];
}

unsigned char Paeth(int left, int above, int aboveLeft)
{
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft)
        return static_cast<unsigned char>(left);
    if (toAbove <= toAboveLeft)
        return static_cast<unsigned char>(above);
    return static_cast<unsigned char>(aboveLeft);
}

// Undoes one row's filter into `row`; `above` is the previous output row,
// or zeros for the first. The first pixel's left neighbours are 0.
void Unfilter(unsigned filter, const unsigned char* filtered, const unsigned char* above, unsigned char* row,
              size_t rowBytes)
{
    const size_t pixelBytes = 4;
    const size_t head = rowBytes < pixelBytes ? rowBytes : pixelBytes;
    switch (filter) {
    case 0:
        std::memcpy(row, filtered, rowBytes);
        break;
    case 1:
        std::memcpy(row, filtered, head);
        for (size_t k = pixelBytes; k < rowBytes; ++k)
            row[k] = static_cast<unsigned char>(filtered[k] + row[k - pixelBytes]);
        break;
    case 2:
        for (size_t k = 0; k < rowBytes; ++k)
            row[k] = static_cast<unsigned char>(filtered[k] + above[k]);
        break;
    case 3:
        for (size_t k = 0; k < head; ++k)
            row[k] = static_cast<unsigned char>(filtered[k] + above[k] / 2);
        for (size_t k = pixelBytes; k < rowBytes; ++k)
            row[k] = static_cast<unsigned char>(filtered[k] + (row[k - pixelBytes] + above[k]) / 2);
        break;
    default:
        for (size_t k = 0; k < head; ++k)
            row[k] = static_cast<unsigned char>(filtered[k] + Paeth(0, above[k], 0));
        for (size_t k = pixelBytes; k < rowBytes; ++k)
            row[k] = static_cast<unsigned char>(
                filtered[k] + Paeth(row[k - pixelBytes], above[k], above[k - pixelBytes]));
        break;
    }
}

} // namespace

bool TextureData::LoadPNG(std::string filename)
{
    TraceScope scope("TextureData", "LoadPNG");
    std::vector<unsigned char> file;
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
    std::vector<unsigned char> compressed;
    size_t position = sizeof(Signature);
    while (position < file.size()) {
        const size_t left = file.size() - position;
        if (left < ChunkOverhead || ReadBigEndian32(&file[position]) > left - ChunkOverhead) {
            std::cerr << name << " is truncated: a chunk runs past the end of the file" << std::endl;
            return false;
        }
        const size_t length = ReadBigEndian32(&file[position]);
        const unsigned char* type = &file[position + 4];
        const unsigned char* data = &file[position + 8];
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
            compressed.insert(compressed.end(), data, data + length);
        }
        position += length + ChunkOverhead;
    }

    if (compressed.empty()) {
        std::cerr << name << " has no image data" << std::endl;
        return false;
    }
    if ((compressed[0] & 1) != 0 || (compressed[0] >> 4) != 7) {
        std::cerr << "Invalid compression format." << std::endl;
        return false;
    }
    const size_t rowBytes = imageWidth * 4;
    const size_t capacity = imageHeight * (1 + rowBytes);
    std::vector<unsigned char> filtered(capacity);
    uLongf written = capacity;
    const int zlibResult = uncompress(filtered.data(), &written, compressed.data(), compressed.size());
    if (zlibResult != Z_OK) {
        std::cerr << "Could not decompress PNG data using zlib. Error code: " << zlibResult << std::endl;
        const size_t skipped = compressed.size() < 2 ? compressed.size() : 2;
        written = capacity;
        const int ownResult =
            Inflate(filtered.data(), &written, compressed.data() + skipped, compressed.size() - skipped);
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

    std::vector<unsigned char> rgba(imageHeight * rowBytes);
    const std::vector<unsigned char> zeros(rowBytes, 0);
    for (size_t row = 0; row < imageHeight; ++row) {
        const size_t offset = row * (1 + rowBytes);
        const unsigned filter = filtered[offset];
        if (filter > 4) {
            std::cerr << "unsupported filter format at byte " << offset << ": " << filter << std::endl;
            return false;
        }
        const unsigned char* above = row == 0 ? zeros.data() : &rgba[(row - 1) * rowBytes];
        Unfilter(filter, &filtered[offset + 1], above, &rgba[row * rowBytes], rowBytes);
    }
    return Load(static_cast<int>(imageWidth), static_cast<int>(imageHeight), true, rgba.data());
}
