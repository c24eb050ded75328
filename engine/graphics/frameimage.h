#ifndef QUARN_GRAPHICS_FRAMEIMAGE_H
#define QUARN_GRAPHICS_FRAMEIMAGE_H

#include <cstdint>
#include <string>

// A copy of the window's picture kept with the look it was drawn from, so
// that a frame drawn from the same look can show the copy instead of
// drawing it all again. Copies are exact: pixels go back as they came.
// Where the window's OpenGL has no framebuffer objects nothing is kept and
// every frame is drawn.
class FrameImage {
public:
    // Tells that the back buffer was drawn from `look`, and copies it to be
    // kept when the frame before was shown from a kept picture or drawn
    // from the same look: while the look changes every frame, as while
    // something fades or is dragged, copies are not worth making (nor is
    // one of the first frame, which would add the compilation of the
    // renderer's copying program to the start-up).
    void Keep(const std::string& look);
    // Copies the kept picture into the back buffer when it was kept for
    // this look at the window's present size; false, drawing nothing,
    // otherwise.
    bool Show(const std::string& look);
    // Drops the kept picture and what the last frames were: the next two
    // frames are drawn.
    void Forget();

    const std::string& GetLook() const { return look; }
    // Whether the last frame was shown from the kept picture.
    bool GetShown() const { return shown; }

private:
    // Makes the copy's framebuffer the window's size; false without
    // framebuffer objects.
    bool Fit(int width, int height);
    // Copies the whole picture between the window's and the copy's buffers.
    void Copy(bool keeping);

    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    int width = 0;
    int height = 0;
    bool kept = false;
    bool shown = false;
    std::string look;
    std::string drawn;
};

#endif
