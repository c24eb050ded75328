#ifndef QUARN_PLATFORM_GLRENDER_H
#define QUARN_PLATFORM_GLRENDER_H

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/kernel.h"
#include "engine/core/memory.h"
#include "engine/platform/driverpreload.h"
#include "engine/platform/framepacer.h"

// The kernel child that owns the window and its OpenGL context. It draws
// nothing: it shows the frame drawn in the previous pass and watches for
// the window being closed. While the main loop runs it paces the loop and
// shows a frame only when one was drawn.
class GLRender : public EventCatcher {
public:
    explicit GLRender(Pointer<Kernel> k);

    bool GotEvent(Event event) override;
    bool OpenWindow(const std::string& caption, int width, int height, int bpp, bool fullscreen);
    bool Update();
    bool Render();
    bool Close();

    Pointer<FramePacer> GetPacer() const;
    // The window's icon, width x height pixels of R, G, B, A bytes, top row
    // first: task switchers and title bars show it. Set before the window
    // opens.
    void SetIcon(int width, int height, const std::vector<unsigned char>& rgba);

private:
    // The icon in the window manager's hints and in _NET_WM_ICON, which
    // today's desktops read.
    void ShowIcon();
    void ShowNetIcon();

    int iconWidth = 0;
    int iconHeight = 0;
    std::vector<unsigned char> icon;
    // From the renderer's making to its window's opening.
    DriverPreload driverPreload;
    Pointer<FramePacer> pacer;
};

#endif
