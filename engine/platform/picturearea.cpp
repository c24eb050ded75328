#include "engine/platform/picturearea.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdint>

#include "engine/core/trace.h"

PictureArea PictureArea::Fit(int shapeWidth, int shapeHeight, int windowWidth, int windowHeight)
{
    TraceScope scope("PictureArea", "Fit");
    ASSERT(shapeWidth > 0 && shapeHeight > 0);
    PictureArea area;
    // Products in 64 bits: the comparison of shapes is exact at any size.
    int64_t wide = static_cast<int64_t>(windowWidth) * shapeHeight;
    int64_t tall = static_cast<int64_t>(windowHeight) * shapeWidth;
    if (wide >= tall) {
        area.height = windowHeight;
        area.width = static_cast<int>(tall / shapeHeight);
    } else {
        area.width = windowWidth;
        area.height = static_cast<int>(wide / shapeWidth);
    }
    // However small the window, the picture keeps a pixel, so that its
    // shape stays a number.
    area.width = std::max(area.width, 1);
    area.height = std::max(area.height, 1);
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}

void PictureArea::ApplyViewport(int windowHeight) const
{
    TraceScope scope("PictureArea", "ApplyViewport");
    glViewport(x, windowHeight - y - height, width, height);
}
