#ifndef QUARN_GRAPHICS_MATRIX_H
#define QUARN_GRAPHICS_MATRIX_H

// A 4x4 matrix in OpenGL's column-major order, for capturing and
// re-applying the model-view matrix. Needs a current GL context.
class Matrix {
public:
    Matrix();

    void identity();
    Matrix GetModelView();
    Matrix ApplyModelView();

    const float* GetValues() const;
    float GetValue(int index) const;
    void SetValue(int index, float value);

private:
    float values[16];
};

#endif
