/*
 * Checks a four-component vector's defaults, arithmetic and printed form, comparing components as
 * floats and text through a string stream.
 */
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

void ExpectVector(const Vector& vector, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(vector.x, x);
    EXPECT_FLOAT_EQ(vector.y, y);
    EXPECT_FLOAT_EQ(vector.z, z);
    EXPECT_FLOAT_EQ(vector.w, w);
}

std::string Printed(const Vector& vector)
{
    std::ostringstream stream;
    stream << vector;
    return stream.str();
}

} // namespace

TEST(Vector, MissingComponentsDefault)
{
    ExpectVector(Vector(), 0, 0, 0, 1);
    ExpectVector(Vector(3, 4), 3, 4, 0, 1);
    ExpectVector(Vector(3, 4, 5), 3, 4, 5, 1);
    ExpectVector(Vector(3, 4, 5, 6), 3, 4, 5, 6);
}

TEST(Vector, ArithmeticKeepsLeftFourthComponent)
{
    ExpectVector(Vector(1, 2, 3, 5) + Vector(1, 1, 1, 1), 2, 3, 4, 5);
    // The fourth component is left out of the subtraction: 5 - 1 would give 4, yet 5 is expected.
    ExpectVector(Vector(1, 2, 3, 5) - Vector(1, 1, 1, 1), 0, 1, 2, 5);
    Vector sum(1, 2, 3, 5);
    Vector& result = (sum += Vector(0.5f, -2, 10, 100));
    // Equal addresses show that += returns its left operand itself and not a copy.
    EXPECT_EQ(&result, &sum);
    ExpectVector(sum, 1.5f, 0, 13, 5);
    Vector copy;
    copy = Vector(7, 8, 9, 0);
    ExpectVector(copy, 7, 8, 9, 0);
}

TEST(Vector, PrintsInStreamFormat)
{
    EXPECT_EQ(Printed(Vector()), "(0, 0, 0, 1)");
    EXPECT_EQ(Printed(Vector(1.5f, -2, 3.14159265f, 1e7f)), "(1.5, -2, 3.14159, 1e+07)");
    std::ostringstream fixed;
    // The manipulators set on the outer stream have to reach all four components, defaults
    // included.
    fixed << std::fixed << std::setprecision(1) << Vector(1, 2);
    EXPECT_EQ(fixed.str(), "(1.0, 2.0, 0.0, 1.0)");
}
