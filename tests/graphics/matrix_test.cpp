/*
 * Checks Matrix against OpenGL's own modelview matrix: a new one is the identity, a capture copies
 * the current state, and applying multiplies onto it. The fixture opens a window first, because GL
 * calls need a current context, then resets the modelview so that each test starts from known
 * values. Expected arrays are in OpenGL's column order, with a translation in elements 12 to 14.
 */
#include "engine/graphics/matrix.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "tests/support/test_window.h"

namespace {

Matrix CurrentModelView()
{
    Matrix current;
    return current.GetModelView();
}

void ExpectValues(const Matrix& matrix, const float (&expected)[16])
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(matrix.GetValue(i), expected[i]) << "element " << i;
}

const float identityValues[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class MatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test makes its GL
        // calls without a window.
        ASSERT_TRUE(window.IsOpen()) << window.GetError();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    TestWindow window;
};

} // namespace

TEST_F(MatrixTest, NewMatrixIsIdentityAndApplyingItChangesNothing)
{
    Matrix matrix;
    ExpectValues(matrix, identityValues);
    // A modelview other than the identity is needed here: if applying replaced the current matrix
    // instead of multiplying, this move and turn would be lost and the last comparison would fail.
    glTranslatef(1, 2, 3);
    glRotatef(30, 0, 0, 1);
    Matrix before = CurrentModelView();
    Matrix returned = matrix.ApplyModelView();
    ExpectValues(returned, identityValues);
    ExpectValues(CurrentModelView(), {before.GetValue(0), before.GetValue(1), before.GetValue(2), before.GetValue(3),
        before.GetValue(4), before.GetValue(5), before.GetValue(6), before.GetValue(7),
        before.GetValue(8), before.GetValue(9), before.GetValue(10), before.GetValue(11),
        before.GetValue(12), before.GetValue(13), before.GetValue(14), before.GetValue(15)});
}

TEST_F(MatrixTest, CapturesAndReappliesModelView)
{
    glTranslatef(1, 2, 3);
    Matrix captured;
    Matrix returned = captured.GetModelView();
    const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    ExpectValues(captured, translation);
    ExpectValues(returned, translation);

    glLoadIdentity();
    // The order shows in the last column: scaling by 2 and then translating by (1, 2, 3) gives 2,
    // 4, 6, while the opposite order would leave 1, 2, 3.
    glScalef(2, 2, 2);
    captured.ApplyModelView();
    // Applying multiplies onto the current matrix: scale, then translation.
    ExpectValues(CurrentModelView(), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    captured.identity();
    ExpectValues(captured, identityValues);
}
