#ifndef QUARN_PLATFORM_GLRENDER_H
#define QUARN_PLATFORM_GLRENDER_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/kernel.h"
#include "engine/core/memory.h"
#include "engine/platform/driverpreload.h"
#include "engine/platform/framepacer.h"
#include "engine/platform/picturearea.h"

// The kernel child that owns the window and its OpenGL context. It draws
// nothing: it shows the frame drawn in the previous pass and watches for
// the window being closed. While the main loop runs it paces the loop and
// shows a frame only when one was drawn.
// The size the window is opened at is the shape of its picture: the window
// may be resized or go full screen, and the picture then fills the largest
// area of that shape, centred between bars of the clear colour.
class GLRender : public EventCatcher {
public:
    explicit GLRender(Pointer<Kernel> k);

    bool GotEvent(Event event) override;
    // Opens at the size chosen before (SetChosenSize), else at width by
    // height, made smaller to the same shape where the screen is smaller.
    bool OpenWindow(const std::string& caption, int width, int height, int bpp, bool fullscreen);
    // Follows the window manager's resizes as well.
    bool Update();
    bool Render();
    bool Close();

    // A window size the player chose in an earlier game; 0 by 0 for none.
    void SetChosenSize(int width, int height);
    // A new size for the open window, as the window manager gives it; in
    // full screen the window stays the screen's size.
    bool Resize(int width, int height);
    // Full screen at the screen's size, or back to the window's last size.
    bool SetFullscreen(bool on);
    bool GetFullscreen() const { return fullscreen; }
    // Where the picture lies in the window, which is windowWidth by
    // windowHeight now.
    PictureArea GetArea() const { return area; }
    int GetWindowWidth() const { return windowWidth; }
    int GetWindowHeight() const { return windowHeight; }
    // The size the window has, or returns to, out of full screen.
    int GetWindowedWidth() const { return windowedWidth; }
    int GetWindowedHeight() const { return windowedHeight; }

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
    // Sets the video mode and fits the picture into it.
    bool SetMode(int width, int height, bool full);

    int iconWidth = 0;
    int iconHeight = 0;
    std::vector<unsigned char> icon;
    // From the renderer's making to its window's opening.
    DriverPreload driverPreload;
    Pointer<FramePacer> pacer;
    int shapeWidth = 0;
    int shapeHeight = 0;
    int bpp = 0;
    // The mode flags of a window, without full screen.
    uint32_t windowFlags = 0;
    int chosenWidth = 0;
    int chosenHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    PictureArea area;
};

#endif
