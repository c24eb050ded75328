#include "engine/graphics/texturedata.h"

#include <algorithm>
#include <iostream>

#include "engine/core/strings.h"
#include "engine/core/trace.h"

namespace {

const size_t HeaderSize = 18;
const unsigned char RunLengthTrueColour = 10;

unsigned ReadLittleEndian16(const unsigned char* bytes)
{
    // Low byte first: the bytes 44, 1 give 300.
    return bytes[0] | (bytes[1] << 8);
}

// Writes `count` pixels as R, G, B, A from the file's B, G, R (, A).
void StorePixels(unsigned char* target, const unsigned char* source, unsigned count, unsigned pixelBytes,
                 bool repeat)
{
    for (unsigned k = 0; k < count; ++k, target += 4) {
        target[0] = source[2];
        target[1] = source[1];
        target[2] = source[0];
        // A 24-bit file has no alpha byte, so its pixels become opaque.
        target[3] = pixelBytes == 4 ? source[3] : 255;
        // A run stores its pixel once, so the source stays on it.
        if (!repeat)
            source += pixelBytes;
    }
}

} // namespace

bool TextureData::LoadTGA(std::string filename)
{
    TraceScope scope("TextureData", "LoadTGA");
    // Names come from theme files, whose bytes are not to reach the terminal raw.
    const std::string shown = escape_unprintable(filename);
    ByteArray file;
    if (!ReadFile(filename, file)) {
        std::cerr << "Error loading texture tga file '" << shown << "'" << std::endl;
        return false;
    }
    const std::string name = "TGA file '" + shown + "'";
    if (file.size() >= 3 && file[2] != RunLengthTrueColour) {
        std::cerr << name << ": Please use compressed TGAs" << std::endl;
        return false;
    }
    if (file.size() < HeaderSize) {
        std::cerr << name << " ends early" << std::endl;
        return false;
    }
    if (file[1] != 0) {
        std::cerr << name << " is colour-mapped: use true-colour TGAs" << std::endl;
        return false;
    }
    const unsigned imageWidth = ReadLittleEndian16(&file[12]);
    const unsigned imageHeight = ReadLittleEndian16(&file[14]);
    const unsigned depth = file[16];
    if (depth != 24 && depth != 32) {
        std::cerr << name << " has " << depth << " bits per pixel: use 24 or 32" << std::endl;
        return false;
    }
    if (!IsSupportedSize(imageWidth, imageHeight)) {
        std::cerr << name << " has an unsupported size of " << imageWidth << "x" << imageHeight << std::endl;
        return false;
    }

    const unsigned pixelBytes = depth / 8;
    const unsigned total = imageWidth * imageHeight;
    // The image-ID field sits between the header and the pixels.
    size_t position = HeaderSize + file[0];
    // Every packet takes at least a header and one value and gives at most
    // 128 pixels, so a short file claiming a large size gets only the room
    // its packets could fill; the pixels are written before they are read.
    const size_t packetRoom = position < file.size() ? (file.size() - position) / (1 + pixelBytes) : 0;
    const size_t room = std::min<size_t>(total, packetRoom * 128);
    ByteArray rgba(room * 4);
    unsigned filled = 0;
    while (filled < total) {
        if (position >= file.size()) {
            std::cerr << name << " ends early" << std::endl;
            return false;
        }
        const unsigned header = file[position++];
        const bool run = header >= 128;
        const unsigned count = run ? header - 127 : header + 1;
        if (count > total - filled) {
            std::cerr << name << " has a packet past the last pixel" << std::endl;
            return false;
        }
        const size_t valueBytes = run ? pixelBytes : static_cast<size_t>(count) * pixelBytes;
        if (file.size() - position < valueBytes) {
            std::cerr << name << " ends early" << std::endl;
            return false;
        }
        ASSERT(filled + count <= room);
        StorePixels(&rgba[static_cast<size_t>(filled) * 4], &file[position], count, pixelBytes, run);
        position += valueBytes;
        filled += count;
    }
    return Load(static_cast<int>(imageWidth), static_cast<int>(imageHeight), true, rgba.data());
}
