/*
 * Puts drawing into textured mode for the length of a scope: the constructor sets it up and the
 * destructor undoes it, with switched remembering whether the glyph array's image program has to
 * be left again.
 */
#include "engine/glwidget/imagedrawing.h"

#include <GL/gl.h>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"

ImageDrawing::ImageDrawing(Texture texture)
{
    TraceScope scope("ImageDrawing", "ImageDrawing");
    texture.Bind();
    glEnable(GL_TEXTURE_2D);
    GlyphArray& glyphs = GLWidget::GetFont().GetGlyphArray();
    // Without a texture the glyph program stays, on its white layer.
    switched = glyphs.IsBegun() && texture.GetName() != 0;
    if (switched)
        glyphs.BeginImage();
}

ImageDrawing::~ImageDrawing()
{
    TraceScope scope("ImageDrawing", "~ImageDrawing");
    glDisable(GL_TEXTURE_2D);
    if (switched)
        GLWidget::GetFont().GetGlyphArray().EndImage();
}
