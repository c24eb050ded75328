#ifndef QUARN_TESTS_PLATFORM_RECORDER_H
#define QUARN_TESTS_PLATFORM_RECORDER_H

#include <SDL/SDL.h>
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/kernel.h"

// A kernel child that keeps a copy of every event it receives. An optional
// hook runs first and decides the answer; without one every event succeeds.
class Recorder : public EventCatcher {
public:
    bool GotEvent(Event event) override
    {
        events.push_back(event);
        return hook ? hook(event) : true;
    }

    void SetHook(std::function<bool(const Event&)> hook) { this->hook = hook; }
    const std::vector<Event>& GetEvents() const { return events; }

    std::vector<Event> OfType(int type) const
    {
        std::vector<Event> found;
        for (const Event& event : events)
            if (event.type == type)
                found.push_back(event);
        return found;
    }

private:
    std::vector<Event> events;
    std::function<bool(const Event&)> hook;
};

// Waits until the new window's own X events (expose, focus, pointer entry)
// have arrived and throws them away, so tests see only what they push.
inline void DropWindowEvents()
{
    Uint32 quietSince = SDL_GetTicks();
    while (SDL_GetTicks() - quietSince < 250) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            quietSince = SDL_GetTicks();
        SDL_Delay(10);
    }
}

// Every event now in SDL's queue, left in place.
inline std::vector<SDL_Event> PeekQueue()
{
    const int capacity = 128; // SDL 1.2's queue is no longer
    std::vector<SDL_Event> queued(capacity);
    int count = SDL_PeepEvents(queued.data(), capacity, SDL_PEEKEVENT, SDL_ALLEVENTS);
    queued.resize(count < 0 ? 0 : static_cast<size_t>(count));
    return queued;
}

#endif
