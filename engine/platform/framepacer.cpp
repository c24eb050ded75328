#include "engine/platform/framepacer.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace {

// Set by SDL's event filter when the window was exposed: SDL has one
// window, and the filter no pointer of its own. The input task drops an
// expose that nobody else takes, so the filter sees it first.
std::atomic<bool> exposed(false);

int NoteExpose(const SDL_Event* event)
{
    if (event->type == SDL_VIDEOEXPOSE)
        exposed = true;
    return 1;
}

// A swap that comes back this much before the refresh is one that did not
// wait for it: the wait before it is late by less than this.
const auto earlySwap = std::chrono::microseconds(500);
// A frame waiting for a swap that waits for the display is handed over this
// long before the refresh, so that the update pass before it cannot make it
// miss the refresh.
const auto swapLead = std::chrono::milliseconds(3);

// What SDL 1.2's event queue holds.
const int queueSize = 128;

Display* WindowDisplay()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

} // namespace

FramePacer::FramePacer()
    : period(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / REFRESH_HZ)
    , shown()
    , pending(false)
    , swaps(0)
{
    TraceScope scope("FramePacer", "FramePacer");
}

void FramePacer::Watch()
{
    TraceScope scope("FramePacer", "Watch");
    // Setting a filter empties SDL's queue; what waits there goes back after.
    std::vector<SDL_Event> queued(queueSize);
    int count = SDL_PeepEvents(queued.data(), queueSize, SDL_GETEVENT, SDL_ALLEVENTS);
    SDL_SetEventFilter(NoteExpose);
    if (count > 0)
        SDL_PeepEvents(queued.data(), count, SDL_ADDEVENT, 0);
    exposed = false;
}

bool FramePacer::WantsFrame(const std::string& look)
{
    TraceScope scope("FramePacer", "WantsFrame");
    if (exposed.exchange(false))
        screenLook.clear();
    // Hidden, the window keeps no picture: the one shown on restore is drawn
    // then, and its expose asks for it.
    if (!(SDL_GetAppState() & SDL_APPACTIVE)) {
        screenLook.clear();
        return false;
    }
    if (!screenLook.empty() && look == screenLook)
        return false;
    screenLook = look;
    pending = true;
    return true;
}

void FramePacer::Wait(int dueMs)
{
    TraceScope scope("FramePacer", "Wait");
    Clock::time_point now = Clock::now();
    // A frame waits: it is shown at the next refresh, whatever comes before.
    if (pending) {
        SleepUntil(shown + period - swapLead, false);
        return;
    }
    Clock::time_point until = dueMs < 0 ? Clock::time_point::max() : now + std::chrono::milliseconds(dueMs);
    SleepUntil(until, true);
}

bool FramePacer::GetPending() const
{
    return pending;
}

void FramePacer::Swapped()
{
    TraceScope scope("FramePacer", "Swapped");
    pending = false;
    ++swaps;
    Clock::time_point now = Clock::now();
    Clock::time_point refresh = shown + period;
    shown = now + earlySwap < refresh ? refresh : now;
}

FramePacer::Clock::duration FramePacer::GetPeriod() const
{
    return period;
}

long FramePacer::GetSwaps() const
{
    return swaps;
}

void FramePacer::SleepUntil(Clock::time_point until, bool wakeOnInput)
{
    TraceScope scope("FramePacer", "SleepUntil");
    Display* display = wakeOnInput ? WindowDisplay() : nullptr;
    // Events Xlib has read already would not wake the poll.
    if (display && XEventsQueued(display, QueuedAfterFlush) > 0)
        return;
    struct pollfd connection = {display ? ConnectionNumber(display) : -1, POLLIN, 0};
    for (;;) {
        Clock::time_point now = Clock::now();
        if (now >= until)
            return;
        timespec* limit = nullptr;
        timespec left = {};
        if (until != Clock::time_point::max()) {
            auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now).count();
            left.tv_sec = static_cast<time_t>(ns / 1000000000);
            left.tv_nsec = static_cast<long>(ns % 1000000000);
            limit = &left;
        }
        int ready = ppoll(&connection, display ? 1 : 0, limit, nullptr);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return;
    }
}
