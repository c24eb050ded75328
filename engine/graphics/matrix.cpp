/*
 * Holds sixteen floats that OpenGL fills from its model-view matrix and later multiplies back in.
 */
#include "engine/graphics/matrix.h"

#include <GL/gl.h>

#include "engine/core/trace.h"

Matrix::Matrix()
{
    TraceScope scope("Matrix", "Matrix");
    identity();
}

void Matrix::identity()
{
    TraceScope scope("Matrix", "identity");
    // Multiples of 5 (0, 5, 10, 15) are the diagonal.
    for (int index = 0; index < 16; ++index)
        values[index] = (index % 5 == 0) ? 1.0f : 0.0f;
}

Matrix Matrix::GetModelView()
{
    TraceScope scope("Matrix", "GetModelView");
    glGetFloatv(GL_MODELVIEW_MATRIX, values);
    return *this;
}

Matrix Matrix::ApplyModelView()
{
    TraceScope scope("Matrix", "ApplyModelView");
    // Multiplies onto the current matrix of the selected mode, so GL_MODELVIEW must be active to
    // affect the model-view.
    glMultMatrixf(values);
    return *this;
}

const float* Matrix::GetValues() const
{
    return values;
}

float Matrix::GetValue(int index) const
{
    ASSERT(index >= 0 && index < 16);
    return values[index];
}

void Matrix::SetValue(int index, float value)
{
    ASSERT(index >= 0 && index < 16);
    values[index] = value;
}
