/*
 * Sends each draw to the stream in use on the calling thread, or to rand() when there is none. Use
 * objects set and restore that pointer, so they must end in the reverse order of their making.
 */
#include "game/sim/randomstream.h"

#include "engine/core/trace.h"

namespace {

thread_local RandomStream* current = nullptr;

}

RandomStream::RandomStream(unsigned seed)
{
    TraceScope scope("RandomStream", "RandomStream");
    // glibc's rand() is random() on a state of this size.
    initstate_r(seed, state, sizeof state, &data);
}

int RandomStream::Draw()
{
    if (!current)
        return rand();
    int32_t value = 0;
    random_r(&current->data, &value);
    return value;
}

bool RandomStream::InUse()
{
    return current != nullptr;
}

RandomStream::Use::Use(RandomStream& stream)
    : previous(current)
{
    current = &stream;
}

RandomStream::Use::~Use()
{
    current = previous;
}
