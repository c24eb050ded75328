#ifndef QUARN_GLWIDGET_BOX_H
#define QUARN_GLWIDGET_BOX_H

#include "engine/core/vector.h"

// Whether a point lies strictly inside the rectangle (x0, y0, x1, y1): on
// its edge is outside, so that two boxes side by side never both hold the
// pointer.
inline bool InBox(Vector point, Vector box)
{
    return box.x < point.x && point.x < box.z && box.y < point.y && point.y < box.w;
}

#endif
