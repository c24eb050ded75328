/*
 * Checks that a FixedPipeline object makes OpenGL draw through its fixed-function path for as long
 * as it lives, and gives back the glyph array's shader program when it is destroyed. One test
 * draws the same textured quad with and without the object between Begin and End, and reads the
 * centre pixel to see which path drew it. The other creates the object with no program bound and
 * expects the state to stay as it was. Both depend on global OpenGL state, so the order of the
 * calls matters.
 */
#include "engine/glwidget/fixedpipeline.h"

#include <GL/glew.h>

#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

// The start value of -1 matters: a failed query writes nothing, and must not look like 0, which
// means that no program is bound.
GLint CurrentProgram()
{
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

class FixedPipelineTest : public GuiTest {};

// Within the GUI pass the glyph program would ignore a widget's own texture
// and sample the white layer; while a FixedPipeline lives the texture is
// what is drawn, and the pass gets its program back afterwards.
TEST_F(FixedPipelineTest, DrawsAWidgetsOwnTextureWithinTheGuiPass)
{
    GlyphArray& glyphs = GLWidget::GetFont().GetGlyphArray();
    ASSERT_TRUE(glyphs.IsBuilt());
    std::vector<GLubyte> blue;
    for (int texel = 0; texel < 4 * 4; ++texel)
        blue.insert(blue.end(), {0x20, 0x60, 0xd0, 0xff});
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps. With only level 0 uploaded the texture would be
    // incomplete, and the fixed pipeline would draw the quad untextured, in plain white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue.data());

    struct {
        const char* name;
        bool fixed;
        Vector expected;
    } cases[] = {
        {"own texture", true, Vector(0x20 / 255.0f, 0x60 / 255.0f, 0xd0 / 255.0f)},
        {"through the program", false, Vector(1, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glyphs.Begin();
        GLint program = CurrentProgram();
        ASSERT_NE(program, 0);
        {
            // The optional lets both cases share the drawing code. Its object dies at the closing
            // brace, before the program is compared and before End is called.
            std::optional<FixedPipeline> fixed;
            if (c.fixed) {
                fixed.emplace();
                EXPECT_EQ(CurrentProgram(), 0);
            }
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
            glColor4f(1, 1, 1, 1);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(-0.5f, -0.5f);
            glTexCoord2f(1, 0);
            glVertex2f(0.5f, -0.5f);
            glTexCoord2f(1, 1);
            glVertex2f(0.5f, 0.5f);
            glTexCoord2f(0, 1);
            glVertex2f(-0.5f, 0.5f);
            glEnd();
        }
        EXPECT_EQ(CurrentProgram(), program);
        // Texturing was enabled while the object lived, so its end turns it off again; without the
        // object it stays on until the line after End.
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), c.fixed ? GL_FALSE : GL_TRUE);
        glyphs.End();
        glDisable(GL_TEXTURE_2D);
        glFinish();
        float rgb[3] = {0, 0, 0};
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGB, GL_FLOAT, rgb);
        EXPECT_NEAR(rgb[0], c.expected.x, 1.0f / 255);
        EXPECT_NEAR(rgb[1], c.expected.y, 1.0f / 255);
        EXPECT_NEAR(rgb[2], c.expected.z, 1.0f / 255);
    }
    glDeleteTextures(1, &texture);
}

// Outside the GUI pass there is no program to pause: the fixed pipeline is
// already drawing, and what the caller enabled stays enabled.
TEST_F(FixedPipelineTest, OutsideTheGuiPassChangesNothing)
{
    ASSERT_FALSE(GLWidget::GetFont().GetGlyphArray().IsBegun());
    glUseProgram(0);
    glEnable(GL_TEXTURE_2D);
    {
        FixedPipeline fixed;
        EXPECT_EQ(CurrentProgram(), 0);
    }
    EXPECT_EQ(CurrentProgram(), 0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
}

} // namespace
