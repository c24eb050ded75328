#ifndef QUARN_GLWIDGET_IMAGEDRAWING_H
#define QUARN_GLWIDGET_IMAGEDRAWING_H

#include "engine/graphics/texture.h"

// While the GUI is drawn, everything goes through the font's glyph program
// (see GLWidget::RenderWidgets). What samples a 2D texture of its own (a
// theme's marks or knob, a button's image) is drawn while one of these
// lives: it binds the texture and turns 2D texturing on, and within the GUI
// pass it switches to the glyph array's image program, which modulates the
// texture as the fixed pipeline does. A texture that was never made draws
// the plain colour, as the fixed pipeline draws with an incomplete texture.
// Leaving, it turns 2D texturing off again, as the drawing around it has
// it, and gives the pass its glyph program back.
class ImageDrawing {
public:
    explicit ImageDrawing(Texture texture);
    ~ImageDrawing();
    ImageDrawing(const ImageDrawing&) = delete;
    ImageDrawing& operator=(const ImageDrawing&) = delete;

private:
    bool switched = false;
};

#endif
