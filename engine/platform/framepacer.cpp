#include "engine/platform/framepacer.h"

#include "engine/platform/sdlinput.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

namespace {

// Set by SDL's event filter when the window was exposed: SDL has one
// window, and the filter no pointer of its own. The input task drops an
// expose that nobody else takes, so the filter sees it first.
std::atomic<bool> exposed(false);
// The size the window was last given by its manager, 0 by 0 once taken.
// The input task drops a resize with an expose after it, so the filter
// notes it as it comes.
std::atomic<int> resizedWidth(0);
std::atomic<int> resizedHeight(0);

int NoteWindowChange(const SDL_Event* event)
{
    if (event->type == SDL_VIDEOEXPOSE)
        exposed = true;
    if (event->type == SDL_VIDEORESIZE) {
        resizedWidth = event->resize.w;
        resizedHeight = event->resize.h;
    }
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

const int maxRefreshHz = 1000;

using Clock = FramePacer::Clock;

Display* WindowDisplay()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

// The rate of the screen's present mode, where the server has RandR and
// tells one; 0 otherwise.
int DisplayRefreshHz(Display* display)
{
    int eventBase = 0, errorBase = 0;
    if (!display || !XRRQueryExtension(display, &eventBase, &errorBase))
        return 0;
    XRRScreenConfiguration* config = XRRGetScreenInfo(display, DefaultRootWindow(display));
    if (!config)
        return 0;
    int rate = XRRConfigCurrentRate(config);
    XRRFreeScreenConfigInfo(config);
    return rate;
}

// Input or a close request that SDL has read from the connection already
// would not wake a wait on it.
bool InputQueued()
{
    const Uint32 mask = InputEventMask() | SDL_EVENTMASK(SDL_QUIT);
    SDL_Event event;
    return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, mask) > 0;
}

Clock::duration PeriodOf(int hz)
{
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) / hz;
}

} // namespace

FramePacer::FramePacer()
    : refreshHz(DEFAULT_REFRESH_HZ)
    , period(PeriodOf(DEFAULT_REFRESH_HZ))
    , shown()
    , woken()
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
    SDL_SetEventFilter(NoteWindowChange);
    if (count > 0)
        SDL_PeepEvents(queued.data(), count, SDL_ADDEVENT, 0);
    exposed = false;
    resizedWidth = 0;
    resizedHeight = 0;
    // Rates beyond any display's are a server's placeholder.
    int hz = DisplayRefreshHz(WindowDisplay());
    refreshHz = hz > 0 && hz <= maxRefreshHz ? hz : DEFAULT_REFRESH_HZ;
    period = PeriodOf(refreshHz);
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
    return screenLook.empty() || look != screenLook;
}

void FramePacer::FrameDrawn(const std::string& look)
{
    TraceScope scope("FramePacer", "FrameDrawn");
    screenLook = look;
    pending = true;
}

void FramePacer::Wait(int dueMs)
{
    TraceScope scope("FramePacer", "Wait");
    Clock::time_point now = Clock::now();
    Clock::time_point due = dueMs < 0 ? Clock::time_point::max() : now + std::chrono::milliseconds(dueMs);
    // A frame waits: it is shown at the next refresh, whatever comes before.
    if (pending) {
        SleepUntil(shown + period - swapLead, false);
    } else if (SleepUntil(due, true)) {
        // Input that comes faster than the display shows it (a pointer
        // crossing the window) is taken a refresh at a time, all of it.
        SleepUntil(std::min(due, woken + period), false);
    }
    woken = Clock::now();
}

bool FramePacer::TakeResize(int& width, int& height)
{
    TraceScope scope("FramePacer", "TakeResize");
    width = resizedWidth.exchange(0);
    height = resizedHeight.exchange(0);
    return width > 0 && height > 0;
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

int FramePacer::GetRefreshHz() const
{
    return refreshHz;
}

long FramePacer::GetSwaps() const
{
    return swaps;
}

bool FramePacer::SleepUntil(Clock::time_point until, bool wakeOnInput)
{
    TraceScope scope("FramePacer", "SleepUntil");
    Display* display = wakeOnInput ? WindowDisplay() : nullptr;
    // Events Xlib or SDL have read already would not wake the poll.
    if (wakeOnInput && (InputQueued() || (display && XEventsQueued(display, QueuedAfterFlush) > 0)))
        return true;
    struct pollfd connection = {display ? ConnectionNumber(display) : -1, POLLIN, 0};
    for (;;) {
        Clock::time_point now = Clock::now();
        if (now >= until)
            return false;
        timespec* limit = nullptr;
        timespec left = {};
        if (until != Clock::time_point::max()) {
            auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now).count();
            left.tv_sec = static_cast<time_t>(ns / 1000000000);
            left.tv_nsec = static_cast<long>(ns % 1000000000);
            limit = &left;
        }
        int ready = ppoll(&connection, display ? 1 : 0, limit, nullptr);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}
