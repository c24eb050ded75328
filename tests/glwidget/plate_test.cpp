/*
 * Draws a bevelled plate through real OpenGL calls and judges it by the pixels read back. The
 * fixture sets the GUI's projection and a plain GL state over black, so a point given in GUI units
 * can be looked up on screen and compared with the colour passed in. The tests draw, call glFinish
 * and then read; those that draw several times clear in between. They cover the shape and its cut
 * corners, the split between fill and outline, the outline's width in pixels and the way a texture
 * lies on the box.
 */
#include <GL/gl.h>

#include <string>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/plate.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

// The plate of every test: 1.2 x 0.6 around the origin, corners cut by 0.15.
const Vector box(-0.6f, -0.3f, 0.6f, 0.3f);
// A fraction of the box's height: 0.25 x 0.6 = 0.15, so the top-left cut runs from (-0.6, 0.15) to
// (-0.45, 0.3).
const float bevel = 0.25f;
const Vector fill(0, 0, 1, 1);
const Vector border(1, 0, 0, 1);
const Vector background(0, 0, 0);

class PlateTest : public GuiTest {
protected:
    // The GUI's projection, as RenderWidgets sets it for the window, over
    // black.
    void SetUp() override
    {
        // Comes first because the GL calls below need a current context, which this class does not
        // make.
        GuiTest::SetUp();
        double halfHeight = GLWidget::GetHalfHeight();
        // Scaling by the aspect ratio gives a GUI unit the same number of pixels across as up.
        double extent = halfHeight * width / height;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-extent, extent, -halfHeight, halfHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // With depth test, texturing and blending off, a drawn pixel keeps exactly the colour the
        // plate was given.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Compares red, green and blue only; alpha is ignored. The tolerance of 0.02 is about five
    // steps of an 8-bit channel.
    static void ExpectColour(Vector got, Vector want, const std::string& what)
    {
        EXPECT_NEAR(got.x, want.x, 0.02f) << what;
        EXPECT_NEAR(got.y, want.y, 0.02f) << what;
        EXPECT_NEAR(got.z, want.z, 0.02f) << what;
    }

    // Pixels of the row through GUI height y whose red channel is lit.
    static int RedInRow(float y)
    {
        // glReadPixels counts rows from the bottom, so the row from Pixel is flipped: 0 becomes
        // height - 1.
        int row = height - 1 - static_cast<int>(Pixel(0, y).y);
        std::vector<float> red(width);
        glReadPixels(0, row, width, 1, GL_RED, GL_FLOAT, red.data());
        int count = 0;
        for (float r : red)
            count += r > 0.5f ? 1 : 0;
        return count;
    }

    // GUI length of n pixels.
    static float Pixels(float n) { return n * 2 * GLWidget::GetHalfHeight() / height; }
};

TEST_F(PlateTest, FilledInsideOutlinedAlongEveryEdgeAndEmptyBeyondTheCutCorners)
{
    // The outline reaches 2.5 pixels to either side of the edge, so the points 0.02 inside the box
    // must lie farther in than that.
    Plate{box, bevel}.Draw(fill, border, 5);
    glFinish();
    // The top-left cut is the line y = x + 0.75. At x = -0.58 it passes y = 0.17, so (-0.58, 0.28)
    // lies beyond it, while (-0.525, 0.225) is its midpoint.
    const struct {
        float x, y;
        Vector colour;
        const char* what;
    } points[] = {
        {0, 0, fill, "centre"},
        {-0.58f, -0.28f, fill, "bottom-left corner, not cut"},
        {0.58f, 0.28f, fill, "top-right corner, not cut"},
        {-0.58f, 0.28f, background, "top-left corner, cut off"},
        {0.58f, -0.28f, background, "bottom-right corner, cut off"},
        {-0.525f, 0.225f, border, "top-left cut edge"},
        {0.525f, -0.225f, border, "bottom-right cut edge"},
        {-0.6f, 0, border, "left edge"},
        {0.6f, 0, border, "right edge"},
        {0, 0.3f, border, "top edge"},
        {0, -0.3f, border, "bottom edge"},
        {-0.6f, 0.12f, border, "left edge just below the cut"},
        {-0.6f, 0.2f, background, "left of the cut edge"},
        {-0.65f, 0, background, "left of the box"},
    };
    for (const auto& p : points)
        ExpectColour(ReadPixel(p.x, p.y), p.colour, p.what);
}

TEST_F(PlateTest, FillAndOutlineDrawOnlyTheirOwnPartAndLeavePolygonsFilled)
{
    // A 7 pixel outline centred on the edge covers 3.5 pixels each way, so it colours both points;
    // a fill reaches only the inner one.
    const float inside = -0.6f + Pixels(2);
    const float outside = -0.6f - Pixels(2);
    const struct {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing: the plate and
        // colours are constants at namespace scope.
        void (*draw)();
        Vector centre, inside, outside;
    } cases[] = {
        {"fill", [] { Plate{box, bevel}.Fill(fill); }, fill, fill, background},
        {"outline", [] { Plate{box, bevel}.Outline(border, 7); }, background, border, border},
        {"both", [] { Plate{box, bevel}.Draw(fill, border, 7); }, fill, border, border},
    };
    for (const auto& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        c.draw();
        glFinish();
        ExpectColour(ReadPixel(0, 0), c.centre, std::string(c.what) + ": centre");
        ExpectColour(ReadPixel(inside, 0), c.inside, std::string(c.what) + ": inside the left edge");
        ExpectColour(ReadPixel(outside, 0), c.outside, std::string(c.what) + ": outside the left edge");
        // GL reports the front mode and the back mode separately. Starting from 0, which is not
        // GL_FILL, a query that wrote nothing would fail the checks.
        GLint modes[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], GL_FILL) << c.what;
        EXPECT_EQ(modes[1], GL_FILL) << c.what;
    }
}

TEST_F(PlateTest, OutlineIsAsWideAsAsked)
{
    for (float lineWidth : {1.0f, 3.0f, 8.0f}) {
        // Without the clear, the wider outlines would be counted together with what earlier rounds
        // left in the row.
        glClear(GL_COLOR_BUFFER_BIT);
        Plate{box, bevel}.Outline(border, lineWidth);
        glFinish();
        // The row crosses the left and the right edge.
        EXPECT_NEAR(RedInRow(0), 2 * lineWidth, 1) << lineWidth;
    }
}

TEST_F(PlateTest, TextureSpansTheBoxUpright)
{
    // Texels bottom row first: red, green; then blue, white.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter needs mipmaps, and only level 0 is loaded here. Nearest
    // filtering also keeps the four texels from blending into each other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    // White times a texel is the texel's own colour, so the pixels show the texture unchanged.
    Plate{box, bevel}.Fill(Vector(1, 1, 1, 1));
    glDisable(GL_TEXTURE_2D);
    glFinish();
    // The sample points lie at the texel centres: (-0.3 + 0.6) / 1.2 = 0.25 across and (-0.15 +
    // 0.3) / 0.6 = 0.25 up.
    ExpectColour(ReadPixel(-0.3f, -0.15f), Vector(1, 0, 0), "bottom left");
    ExpectColour(ReadPixel(0.3f, -0.15f), Vector(0, 1, 0), "bottom right");
    ExpectColour(ReadPixel(-0.3f, 0.15f), Vector(0, 0, 1), "top left");
    ExpectColour(ReadPixel(0.3f, 0.15f), Vector(1, 1, 1), "top right");
    glDeleteTextures(1, &name);
}

} // namespace
