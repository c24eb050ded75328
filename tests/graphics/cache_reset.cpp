// Each case's window takes its textures with it: the cache must not hand
// their names to the next case run in the same process.
#include "engine/graphics/texturecache.h"
#include "tests/support/state_reset.h"

namespace {

[[maybe_unused]] const bool registered = ResetAfterEachTest(TextureCache::Reset);

} // namespace
