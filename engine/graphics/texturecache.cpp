/*
 * Keeps one process-wide list, searched from the front, that ties the details of a request to an
 * OpenGL name.
 */
#include "engine/graphics/texturecache.h"

#include "engine/core/trace.h"

std::vector<TextureCacheEntry> TextureCache::entries;

std::optional<uint32_t> TextureCache::Find(const TextureDetails& details)
{
    TraceScope scope("TextureCache", "Find");
    for (const TextureCacheEntry& entry : entries) {
        if (entry.details == details)
            return entry.name;
    }
    return std::nullopt;
}

void TextureCache::Add(const TextureDetails& details, uint32_t name)
{
    TraceScope scope("TextureCache", "Add");
    // Find returns the first match, so a second entry with equal details would never be handed
    // out.
    ASSERT(!Find(details));
    entries.push_back(TextureCacheEntry{details, name});
}

void TextureCache::Reset()
{
    TraceScope scope("TextureCache", "Reset");
    entries.clear();
}

int TextureCache::GetCount()
{
    return static_cast<int>(entries.size());
}
