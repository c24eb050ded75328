#ifndef QUARN_TESTS_SUPPORT_TEST_WINDOW_H
#define QUARN_TESTS_SUPPORT_TEST_WINDOW_H

#include <cstdint>
#include <string>
#include <vector>

// A real SDL 1.2 window with an OpenGL context for tests that draw or read
// GL state. Opened by the constructor, closed (video subsystem quit) by the
// destructor; IsOpen tells whether it worked, GetError why not.
class TestWindow {
public:
    explicit TestWindow(int width = 800, int height = 600);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    bool IsOpen() const { return open; }
    const std::string& GetError() const { return error; }

private:
    bool open = false;
    std::string error;
};

// The RGBA bytes of the window's back buffer, bottom row first.
std::vector<uint8_t> ReadWindowPixels(int width, int height);

// Path of a file below the source tree, for fixtures and data files.
std::string SourcePath(const std::string& relative);

#endif
