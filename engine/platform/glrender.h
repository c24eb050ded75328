#ifndef QUARN_PLATFORM_GLRENDER_H
#define QUARN_PLATFORM_GLRENDER_H

#include <string>

#include "engine/core/event.h"
#include "engine/core/kernel.h"
#include "engine/core/memory.h"
#include "engine/platform/driverpreload.h"

// The kernel child that owns the window and its OpenGL context. It draws
// nothing: it shows the frame drawn in the previous pass and watches for
// the window being closed.
class GLRender : public EventCatcher {
public:
    explicit GLRender(Pointer<Kernel> k);

    bool GotEvent(Event event) override;
    bool OpenWindow(const std::string& caption, int width, int height, int bpp, bool fullscreen);
    bool Update();
    bool Render();
    bool Close();

private:
    // From the renderer's making to its window's opening.
    DriverPreload driverPreload;
};

#endif
