/*
 * Pauses the font's glyph array for an object's lifetime, and resumes it only if the constructor
 * found it begun, so elsewhere it leaves drawing state alone.
 */
#include "engine/glwidget/fixedpipeline.h"

#include <GL/gl.h>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"

FixedPipeline::FixedPipeline()
{
    TraceScope scope("FixedPipeline", "FixedPipeline");
    GlyphArray& glyphs = GLWidget::GetFont().GetGlyphArray();
    paused = glyphs.IsBegun();
    if (paused)
        glyphs.Pause();
}

FixedPipeline::~FixedPipeline()
{
    TraceScope scope("FixedPipeline", "~FixedPipeline");
    if (!paused)
        return;
    glDisable(GL_TEXTURE_2D);
    GLWidget::GetFont().GetGlyphArray().Resume();
}
