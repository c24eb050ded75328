/*
 * Drives FrameImage in a real window: noise is drawn, Keep is told the look it was drawn from, and
 * Show is asked to bring the picture back, which is judged by reading the window's pixels. Show
 * returns whether it drew the picture of the given look. The first Keep on a new image copies
 * nothing, so most tests call it twice before they expect Show to succeed. Each test gets its own
 * window and image from the fixture.
 */
#include "engine/graphics/frameimage.h"
#include "tests/support/test_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

const int WIDTH = 800;
const int HEIGHT = 600;

std::vector<uint8_t> BackBuffer()
{
    return ReadWindowPixels(WIDTH, HEIGHT);
}

// Noise in every pixel, so that any pixel copied wrong or from elsewhere
// shows.
std::vector<uint8_t> DrawNoise()
{
    std::mt19937 random(1358);
    std::vector<uint8_t> noise(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    glWindowPos2i(0, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, noise.data());
    // The pixels are read back instead of returning `noise`, because the window may store a pixel
    // differently from the bytes drawn, for example without alpha.
    return BackBuffer();
}

class FrameImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.IsOpen()) << window.GetError();
        glClearColor(0.2f, 0.4f, 0.6f, 1);
    }

    // Declared before `image` and therefore destroyed after it, so the window still exists when
    // the image's destructor runs.
    TestWindow window{WIDTH, HEIGHT};
    FrameImage image;
};

TEST_F(FrameImageTest, ShowsTheKeptPictureExactlyForItsLookOnly)
{
    std::vector<uint8_t> noise = DrawNoise();
    image.Keep("look");
    image.Keep("look");
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> cleared = BackBuffer();
    // The scissor test limits copies; a test left on must not cut them.
    glEnable(GL_SCISSOR_TEST);
    // A copy cut to this 20 by 20 square would leave the rest of the 800 by 600 window in the
    // clear colour and fail the comparison with `noise`.
    glScissor(10, 10, 20, 20);

    EXPECT_FALSE(image.Show("another look"));
    EXPECT_TRUE(BackBuffer() == cleared) << "a refused picture drew nothing";
    EXPECT_TRUE(image.Show("look"));
    EXPECT_TRUE(BackBuffer() == noise);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glDisable(GL_SCISSOR_TEST);

    image.Forget();
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_FALSE(image.Show("look"));
    EXPECT_TRUE(image.GetLook().empty());
}

TEST_F(FrameImageTest, LeavesTheFramebufferBindingsAsItFoundThem)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    DrawNoise();
    image.Keep("look");
    image.Keep("look");
    // Just the read binding changes, so the two bindings differ and restoring both from one saved
    // value would be noticed.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    EXPECT_TRUE(image.Show("look"));
    GLint read = 0;
    GLint drawn = -1;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    EXPECT_EQ(read, static_cast<GLint>(framebuffer));
    EXPECT_EQ(drawn, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
}

// A picture is copied when the frame before was drawn from the same look or
// shown from a kept picture, not while the look changes every frame.
TEST_F(FrameImageTest, KeepsPicturesOnceTheLookHasSettled)
{
    DrawNoise();
    image.Keep("a");
    EXPECT_FALSE(image.Show("a")) << "the first frame is not kept";
    image.Keep("a");
    EXPECT_TRUE(image.Show("a"));
    EXPECT_TRUE(image.GetShown());
    image.Keep("b");
    EXPECT_FALSE(image.GetShown());
    EXPECT_TRUE(image.Show("b")) << "a change after a shown frame is kept at once";
    // "c" follows the shown "b" and is copied at once; "d" follows the drawn "c", a different
    // look, and is not.
    image.Keep("c");
    image.Keep("d");
    EXPECT_FALSE(image.Show("d")) << "a look that changes every frame is not kept";
    EXPECT_TRUE(image.Show("c")) << "the last picture kept stays the picture of its look";
}

// Without framebuffer objects every frame is drawn.
TEST_F(FrameImageTest, KeepsNothingWithoutFramebufferObjects)
{
    GLboolean hasFramebuffers = __GLEW_VERSION_3_0;
    __GLEW_VERSION_3_0 = GL_FALSE;
    DrawNoise();
    image.Keep("look");
    image.Keep("look");
    bool shown = image.Show("look");
    __GLEW_VERSION_3_0 = hasFramebuffers;
    EXPECT_FALSE(shown);
}

} // namespace
