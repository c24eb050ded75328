/*
 * Draws a box whose top left and bottom right corners are cut off, as a filled area, a line around
 * it, or both. Fill and Outline set colour and mode, then send the same corner points through
 * Polygon, so the border follows the filled edge.
 */
#include "engine/glwidget/plate.h"

#include <GL/gl.h>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"

namespace {

void Polygon(const Plate& plate, GLenum mode)
{
    const Vector& b = plate.box;
    float bevel = plate.bevel;
    float height = b.w - b.y;
    // Used for both x and y, so the cuts run at 45 degrees whatever the width: bevel 0.25 and
    // height 0.4 cut 0.1 each way.
    float cut = bevel * height;
    glBegin(mode);
    glTexCoord2f(0, 0);
    glVertex3f(b.x, b.y, 0);
    glTexCoord2f(0, 1 - bevel);
    // Measured from the bottom as the windows' plates always were: from the
    // top, b.w - cut, rounds to other pixels.
    glVertex3f(b.x, b.y + (1 - bevel) * height, 0);
    glTexCoord2f(bevel, 1);
    glVertex3f(b.x + cut, b.w, 0);
    glTexCoord2f(1, 1);
    glVertex3f(b.z, b.w, 0);
    glTexCoord2f(1, bevel);
    glVertex3f(b.z, b.y + cut, 0);
    glTexCoord2f(1, 0);
    glVertex3f(b.z - cut, b.y, 0);
    // Repeats the first corner, without which the line strip would stay open.
    glTexCoord2f(0, 0);
    glVertex3f(b.x, b.y, 0);
    glEnd();
}

} // namespace

void Plate::Fill(Vector colour) const
{
    TraceScope scope("Plate", "Fill");
    glColor4f(colour.x, colour.y, colour.z, colour.w);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    Polygon(*this, GL_POLYGON);
}

void Plate::Outline(Vector colour, float lineWidth) const
{
    TraceScope scope("Plate", "Outline");
    glLineWidth(lineWidth * GLWidget::GetPixelScale());
    glColor4f(colour.x, colour.y, colour.z, colour.w);
    Polygon(*this, GL_LINE_STRIP);
}

void Plate::Draw(Vector fill, Vector border, float lineWidth) const
{
    TraceScope scope("Plate", "Draw");
    Fill(fill);
    Outline(border, lineWidth);
}

// The alpha passed in replaces the colour's own.
Vector Shade(Vector colour, float brightness, float alpha)
{
    TraceScope scope("", "Shade");
    return Vector(colour.x * brightness, colour.y * brightness, colour.z * brightness, alpha);
}
