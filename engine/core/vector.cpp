/*
 * Component-wise arithmetic and text output for four floats, with += defined through + so that
 * both treat w alike.
 */
#include "engine/core/vector.h"

#include "engine/core/trace.h"

// In each initialiser the outer name is the member and the inner one the parameter.
Vector::Vector(float x, float y, float z, float w)
    : x(x)
    , y(y)
    , z(z)
    , w(w)
{
}

Vector& Vector::operator=(const Vector& other)
{
    TraceScope scope("Vector", "operator=");
    x = other.x;
    y = other.y;
    z = other.z;
    w = other.w;
    return *this;
}

Vector Vector::operator+(const Vector& other) const
{
    TraceScope scope("Vector", "operator+");
    // (1, 2, 3, 1) + (4, 5, 6, 9) gives (5, 7, 9, 1).
    return Vector(x + other.x, y + other.y, z + other.z, w);
}

Vector Vector::operator-(const Vector& other) const
{
    TraceScope scope("Vector", "operator-");
    return Vector(x - other.x, y - other.y, z - other.z, w);
}

Vector& Vector::operator+=(const Vector& other)
{
    TraceScope scope("Vector", "operator+=");
    *this = *this + other;
    return *this;
}

// Takes the stream first, so it cannot be a member; returning it allows chained output.
std::ostream& operator<<(std::ostream& stream, const Vector& vector)
{
    TraceScope scope("Vector", "operator<<");
    stream << "(" << vector.x << ", " << vector.y << ", " << vector.z << ", " << vector.w << ")";
    return stream;
}
