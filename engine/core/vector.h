#ifndef QUARN_CORE_VECTOR_H
#define QUARN_CORE_VECTOR_H

#include <ostream>

// Position, size, rectangle (x0, y0, x1, y1) or colour. The fourth
// component is never added or subtracted: it stays the left operand's.
class Vector {
public:
    Vector(float x = 0, float y = 0, float z = 0, float w = 1);
    Vector(const Vector& other) = default;

    Vector& operator=(const Vector& other);
    Vector operator+(const Vector& other) const;
    Vector operator-(const Vector& other) const;
    Vector& operator+=(const Vector& other);

    float x;
    float y;
    float z;
    float w;
};

std::ostream& operator<<(std::ostream& stream, const Vector& vector);

#endif
