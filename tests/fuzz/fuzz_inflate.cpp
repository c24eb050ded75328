// The DEFLATE decoder on arbitrary streams. The first two bytes choose the
// output capacity, so the bound on writes is exercised as well as reads.
#include "engine/graphics/inflate.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    unsigned long capacity = static_cast<unsigned long>(data[0]) << 8 | data[1];
    // Exact-size heap copies: any read or write past them is a sanitizer report.
    std::vector<unsigned char> source(data + 2, data + size);
    std::vector<unsigned char> dest(capacity);
    unsigned long written = capacity;
    Inflate(dest.data(), &written, source.data(), static_cast<unsigned long>(source.size()));
    if (written > capacity)
        __builtin_trap();
    return 0;
}
