#ifndef QUARN_GRAPHICS_TEXTURECACHE_H
#define QUARN_GRAPHICS_TEXTURECACHE_H

#include "engine/graphics/texture.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TextureCacheEntry {
    TextureDetails details;
    uint32_t name;
};

// The process-wide record of every texture loaded from a file, in the order
// they were made. Entries are only appended, until Reset.
class TextureCache {
public:
    // OpenGL name of the first entry whose details equal the request.
    static std::optional<uint32_t> Find(const TextureDetails& details);
    static void Add(const TextureDetails& details, uint32_t name);
    static int GetCount();
    // Forgets every entry, as in a new process; the OpenGL textures are not
    // deleted. For tests that run many cases in one process: each case's
    // window takes its textures with it, so the next must not be handed
    // their names.
    static void Reset();

private:
    static std::vector<TextureCacheEntry> entries;
};

#endif
