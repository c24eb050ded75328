#ifndef QUARN_GLWIDGET_PLATE_H
#define QUARN_GLWIDGET_PLATE_H

#include "engine/core/vector.h"

// The shape of buttons, boxes and windows: the rectangle box (x0, y0, x1, y1)
// with its top-left and bottom-right corners cut off, each along both of its
// sides by bevel x the box's height. It is one polygon from the bottom-left
// corner, clockwise, closed by that corner again; each vertex carries its
// place in the box as texture coordinates, the cut counted as bevel on both
// axes. Colours are red, green, blue and alpha; blending, texturing and the
// matrix are the caller's.
struct Plate {
    Vector box;
    float bevel;

    // Filled polygon; it samples the bound texture where texturing is on.
    void Fill(Vector colour) const;
    // Lines lineWidth pixels wide along the edge, as one strip: the same
    // pixels as the polygon drawn in line mode, without two mode changes.
    void Outline(Vector colour, float lineWidth) const;
    // Fill, then outline.
    void Draw(Vector fill, Vector border, float lineWidth) const;
};

// A theme colour at a brightness, with an alpha: how widgets light their
// plates as the pointer comes and goes.
Vector Shade(Vector colour, float brightness, float alpha);

#endif
