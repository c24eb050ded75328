#include "engine/glwidget/imagedrawing.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <gtest/gtest.h>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

GLint CurrentProgram()
{
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

// An 8 x 8 texture whose texels all differ, alpha included, with the GLU
// builder's mipmaps and the engine's sampling, as a theme's image has them.
Texture GradientTexture()
{
    std::vector<GLubyte> texels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            texels.insert(texels.end(), {GLubyte(x * 32), GLubyte(y * 32), GLubyte(255 - x * 16 - y * 8), GLubyte(64 + x * 20)});
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    Texture texture;
    texture.SetName(name);
    return texture;
}

class ImageDrawingTest : public GuiTest {
protected:
    // Clears, then draws a blended quad over pixels 100 to 163 by 100 to
    // 141, texture coordinates 0 to 1 and beyond: magnified on one axis,
    // filtered between texels on both. Returns the drawing program and
    // leaves the pixels to Pixels.
    GLint DrawQuad(Texture texture, bool inPass)
    {
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        GlyphArray& glyphs = GLWidget::GetFont().GetGlyphArray();
        if (inPass)
            glyphs.Begin();
        GLint passProgram = CurrentProgram();
        GLint program = -1;
        {
            ImageDrawing drawing(texture);
            program = CurrentProgram();
            glColor4f(0.9f, 0.7f, 0.5f, 0.8f);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(100.3f, 100.6f);
            glTexCoord2f(1.25f, 0);
            glVertex2f(163.7f, 100.6f);
            glTexCoord2f(1.25f, 1);
            glVertex2f(163.7f, 141.2f);
            glTexCoord2f(0, 1);
            glVertex2f(100.3f, 141.2f);
            glEnd();
        }
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(CurrentProgram(), passProgram) << "the pass gets its program back";
        if (inPass)
            glyphs.End();
        glDisable(GL_BLEND);
        EXPECT_EQ(CurrentProgram(), 0);
        return program;
    }

    std::vector<GLubyte> Pixels()
    {
        std::vector<GLubyte> pixels(80 * 60 * 4);
        glReadPixels(90, 90, 80, 60, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

// Within the GUI pass a widget's own texture goes through the image program;
// every pixel comes out as the fixed pipeline's modulate gives it, so the
// screen looks as it did when such drawing left the pass's program.
TEST_F(ImageDrawingTest, ModulatesTheTextureAsTheFixedPipelineDoes)
{
    ASSERT_TRUE(GLWidget::GetFont().GetGlyphArray().IsBuilt());
    Texture texture = GradientTexture();
    EXPECT_EQ(DrawQuad(texture, false), 0);
    std::vector<GLubyte> fixed = Pixels();
    GlyphArray& glyphs = GLWidget::GetFont().GetGlyphArray();
    glyphs.Begin();
    GLint passProgram = CurrentProgram();
    glyphs.End();
    GLint program = DrawQuad(texture, true);
    EXPECT_NE(program, 0);
    EXPECT_NE(program, passProgram);
    std::vector<GLubyte> drawn = Pixels();
    EXPECT_EQ(drawn, fixed);
    // The texture shows: the quad's pixels are not all alike.
    size_t centre = (20 * 80 + 30) * 4;
    size_t corner = (40 * 80 + 65) * 4;
    EXPECT_NE(std::vector<GLubyte>(fixed.begin() + centre, fixed.begin() + centre + 4),
              std::vector<GLubyte>(fixed.begin() + corner, fixed.begin() + corner + 4));
    GLuint name = texture.GetName();
    glDeleteTextures(1, &name);
}

// A texture that was never made draws the plain colour in the pass too,
// through the pass's own program, as the fixed pipeline draws with the
// default texture bound.
TEST_F(ImageDrawingTest, ATextureNeverMadeDrawsThePlainColour)
{
    GlyphArray& glyphs = GLWidget::GetFont().GetGlyphArray();
    ASSERT_TRUE(glyphs.IsBuilt());
    DrawQuad(Texture(), false);
    std::vector<GLubyte> fixed = Pixels();
    glyphs.Begin();
    GLint passProgram = CurrentProgram();
    glyphs.End();
    EXPECT_EQ(DrawQuad(Texture(), true), passProgram);
    EXPECT_EQ(Pixels(), fixed);
    // Blended plain colour, not black: 0.9 * 0.8 + 0.1 * 0.2 of full red.
    size_t centre = (20 * 80 + 30) * 4;
    EXPECT_NEAR(fixed[centre], (0.9 * 0.8 + 0.1 * 0.2) * 255, 1.5);
}

} // namespace
