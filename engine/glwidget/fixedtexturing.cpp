/*
 * Suspends the font's glyph array from construction to destruction; paused remembers whether it
 * was begun, so an object made outside a glyph pass resumes nothing.
 */
#include "engine/glwidget/fixedtexturing.h"

#include <GL/gl.h>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"

FixedTexturing::FixedTexturing()
{
    TraceScope scope("FixedTexturing", "FixedTexturing");
    GlyphArray& glyphs = GLWidget::GetFont().GetGlyphArray();
    paused = glyphs.IsBegun();
    if (paused)
        glyphs.Pause();
}

FixedTexturing::~FixedTexturing()
{
    TraceScope scope("FixedTexturing", "~FixedTexturing");
    if (!paused)
        return;
    glDisable(GL_TEXTURE_2D);
    GLWidget::GetFont().GetGlyphArray().Resume();
}
