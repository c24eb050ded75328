#ifndef QUARN_PLATFORM_FRAMEPACER_H
#define QUARN_PLATFORM_FRAMEPACER_H

#include <chrono>
#include <string>

#include "engine/core/kernel.h"

// The main loop's pace on an SDL window: a frame drawn is shown at the next
// refresh and no sooner, where the swap itself does not wait for it; with
// nothing to show the loop sleeps until input comes or a child's time is up,
// and input wakes it at most once a refresh. The picture on screen stays
// until its look changes or the window is exposed; while the window is
// hidden nothing is drawn.
class FramePacer : public Pacer {
public:
    using Clock = std::chrono::steady_clock;

    // The refresh rate where the display does not tell its own.
    static const int DEFAULT_REFRESH_HZ = 60;

    FramePacer();

    bool WantsFrame(const std::string& look) override;
    void FrameDrawn(const std::string& look) override;
    void Wait(int dueMs) override;

    // Starts watching the window's exposes and resizes and reads the display's refresh
    // rate; called once the window is open.
    void Watch();
    // The size the window manager last gave the window, once: false when
    // it gave none since the last call.
    bool TakeResize(int& width, int& height);
    // Whether a frame was drawn since the last swap; the renderer swaps then.
    bool GetPending() const;
    // After the renderer's swap: when the swap came back sooner than a
    // refresh after the last one, it did not wait for the display, and the
    // frame counts as shown at that refresh, so the next comes a refresh
    // after it.
    void Swapped();
    Clock::duration GetPeriod() const;
    // The display's refresh rate as read by Watch, or the default.
    int GetRefreshHz() const;
    // The frames shown so far.
    long GetSwaps() const;

private:
    // Sleeps until the given time, or until input comes when wakeOnInput;
    // true when input came.
    bool SleepUntil(Clock::time_point until, bool wakeOnInput);

    int refreshHz;
    Clock::duration period;
    Clock::time_point shown;
    // When the last wait ended: input wakes no pass sooner than a refresh
    // after it.
    Clock::time_point woken;
    bool pending;
    long swaps;
    // The look of the picture on screen; empty when none is, or it was lost.
    std::string screenLook;
};

#endif
