#ifndef QUARN_TESTS_GLWIDGET_GUI_FIXTURE_H
#define QUARN_TESTS_GLWIDGET_GUI_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/glwidget/theme.h"
#include "tests/support/test_window.h"

class GLWidget;

// The values of a theme file, one field per line in file order. Starts at
// the built-in defaults except for the texture, which is "NULL" so that
// drawing shows plain colours.
struct ThemeValues {
    Vector textColour{1, 1, 1};
    Vector borderColour{1.0f, 0.71f, 0.16f};
    Vector fillColour{0.8f, 0.8f, 0.8f};
    Vector spareColour{0.3f, 0.3f, 0.3f};
    float alpha = 1.0f;
    float listAlpha = 0.8f;
    float lineWidth = 2.0f;
    float border = 0.005f;
    float bevel = 0.1f;
    float spareValue = 0.003f;
    Vector fontSize{0.04f, 0.05f};
    float dimBrightness = 0.7f;
    float litBrightness = 1.0f;
    Vector pressOffset{0.005f, -0.005f, 0};
    float markSize = 0.1f;
    std::string textureName = "NULL";
    bool fade = true;

    std::string FileText() const;
};

// A real 800 x 600 window, a temporary directory for the files the test
// writes, the GUI configuration read from one of them (DejaVu Sans, fade
// speed 0.002 per ms) and a "default" theme read from another. After each
// case the GUI is released (GLWidget::Quit) and the texture cache emptied,
// so widgets made with new need no deleting.
class GuiTest : public ::testing::Test {
protected:
    static constexpr int width = 800;
    static constexpr int height = 600;
    static constexpr float fadeSpeed = 0.002f;

    void SetUp() override;
    void TearDown() override;

    // Writes a file into the temporary directory and returns its path.
    std::string WriteFile(const std::string& name, const std::string& content);
    // A theme read from a file written with these values; it lives as long
    // as the test.
    Theme* MakeTheme(const ThemeValues& values);
    // A theme read from a file with these values, registered under name: the
    // GUI owns it.
    Theme* RegisteredTheme(const std::string& name, const ThemeValues& values);

    // Window pixel (origin top-left, y down) of a GUI position.
    static Vector Pixel(float gx, float gy);
    // The GUI position of the whole pixel nearest to a GUI position: where
    // the pointer of Mouse really is.
    static Vector Snapped(float gx, float gy);
    // One mouse event as the application forwards it: the move to the
    // nearest whole pixel, then the button states.
    static void Mouse(float gx, float gy, bool left);
    // Has the GUI destroy widgets made with new before the case ends, where
    // one step of a case must not see those of the step before.
    static void Destroy(std::initializer_list<GLWidget*> widgets);
    // Clears to black and draws every top-level widget.
    static void Draw();
    // Colour of the drawn pixel at a GUI position.
    static Vector ReadPixel(float gx, float gy);
    // Red, green and blue of each drawn pixel inside the GUI rectangle
    // (x0, y0, x1, y1), row by row.
    static std::vector<float> ColoursIn(Vector box);
    // Number of drawn pixels brighter than 0.1 in some channel inside the
    // GUI rectangle (x0, y0, x1, y1).
    static int InkIn(Vector box);

    TestWindow window{width, height};
    std::string dir;
    Theme* theme = nullptr;

private:
    std::vector<std::unique_ptr<Theme>> madeThemes;
};

#endif
