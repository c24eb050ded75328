// The PNG reader on arbitrary files.
#include "tests/fuzz/fuzz_imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return LoadImageFile(data, size, ".png", [](TextureData& image, const std::string& name) {
        return image.LoadPNG(name);
    });
}
