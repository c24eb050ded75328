/*
 * Checks over a table of window sizes that an 800x600 picture is scaled to the largest 4:3 area
 * that fits, centred in whole pixels.
 */
#include <gtest/gtest.h>

#include "engine/platform/picturearea.h"

namespace {

TEST(PictureArea, FitsTheLargestAreaOfTheShapeCentredBetweenBars)
{
    // In 1000x700 the height limits: 700 * 800 / 600 gives 933, and the 67 left over split into 33
    // and 34. In 1x1 a height of 0.75 must still come out as 1.
    const struct {
        int windowWidth, windowHeight;
        int x, y, width, height;
    } cases[] = {
        {800, 600, 0, 0, 800, 600},
        {1600, 1200, 0, 0, 1600, 1200},
        {1024, 600, 112, 0, 800, 600},
        {800, 700, 0, 50, 800, 600},
        {640, 480, 0, 0, 640, 480},
        // Odd remainders leave the larger bar after the picture.
        {1001, 600, 100, 0, 800, 600},
        {1000, 700, 33, 0, 933, 700},
        {1, 1, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        PictureArea area = PictureArea::Fit(800, 600, c.windowWidth, c.windowHeight);
        EXPECT_EQ(area.x, c.x);
        EXPECT_EQ(area.y, c.y);
        EXPECT_EQ(area.width, c.width);
        EXPECT_EQ(area.height, c.height);
    }
}

} // namespace
