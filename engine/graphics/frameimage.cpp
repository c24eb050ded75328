#include "engine/graphics/frameimage.h"

#include "engine/core/trace.h"

#include <GL/glew.h>
#include <SDL/SDL.h>

void FrameImage::Keep(const std::string& drawnLook)
{
    TraceScope scope("FrameImage", "Keep");
    // With looks A, A, B drawn in turn, only the second A is copied: the first finds `drawn` empty
    // and B finds A.
    bool worthKeeping = shown || drawnLook == drawn;
    shown = false;
    drawn = drawnLook;
    // Leaves `kept` and `look` alone, so an older copy can still be shown for its own look.
    if (!worthKeeping)
        return;
    SDL_Surface* window = SDL_GetVideoSurface();
    kept = window != nullptr && Fit(window->w, window->h);
    if (!kept)
        return;
    Copy(true);
    look = drawnLook;
}

bool FrameImage::Show(const std::string& shownLook)
{
    TraceScope scope("FrameImage", "Show");
    SDL_Surface* window = SDL_GetVideoSurface();
    if (!kept || window == nullptr || window->w != width || window->h != height || shownLook != look)
        return false;
    Copy(false);
    shown = true;
    return true;
}

void FrameImage::Forget()
{
    TraceScope scope("FrameImage", "Forget");
    kept = false;
    shown = false;
    look.clear();
    drawn.clear();
}

bool FrameImage::Fit(int w, int h)
{
    TraceScope scope("FrameImage", "Fit");
    if (!GLEW_VERSION_3_0)
        return false;
    if (framebuffer != 0 && w == width && h == height)
        return true;
    GLint drawn = 0;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &texture);
    }
    // Given as BGRA bytes, Mesa stores the picture in the window's own
    // byte order, so that showing it can be a plain copy of memory.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    width = complete ? w : 0;
    height = complete ? h : 0;
    return complete;
}

void FrameImage::Copy(bool keeping)
{
    TraceScope scope("FrameImage", "Copy");
    GLint read = 0;
    GLint drawn = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    // The scissor test is the one per-fragment test that limits a blit.
    glPushAttrib(GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keeping ? 0 : framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keeping ? framebuffer : 0);
    // The picture is kept upside down: Mesa keeps the window's rows in the
    // other order from a framebuffer object's, and only a copy that turns
    // them over is a copy of memory there instead of a drawing (at 1600 by
    // 1200 about a fifth of its time).
    glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glPopAttrib();
}
