#ifndef QUARN_TESTS_FUZZ_IMAGEFILE_H
#define QUARN_TESTS_FUZZ_IMAGEFILE_H

#include "engine/graphics/texturedata.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// The image readers take file names, so each input goes through a file.
template <typename Reader>
int LoadImageFile(const uint8_t* data, size_t size, const char* suffix, Reader read)
{
    std::string name = "/tmp/quarn-fuzz-" + std::to_string(getpid()) + suffix;
    FILE* file = fopen(name.c_str(), "wb");
    if (file == nullptr)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    TextureData image;
    if (read(image, name)) {
        // A successful load must describe a buffer that is really there.
        const float* pixels = image.GetPixels();
        volatile float sum = 0;
        long count = static_cast<long>(image.GetWidth()) * image.GetHeight() * 4;
        for (long i = 0; i < count; i += 97)
            sum = sum + pixels[i];
    }
    unlink(name.c_str());
    return 0;
}

#endif
