/*
 * Gives GUI tests a configured GUI in a real window and the means to act on it and look at the
 * result. SetUp writes a configuration and a theme into a temporary directory and has the GUI read
 * them; TearDown removes the directory. The helpers work in GUI coordinates, and Pixel turns these
 * into window pixels for both the mouse events and the colour reads. Colours come from what is in
 * the framebuffer, so Draw must come first.
 */
#include "tests/glwidget/gui_fixture.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/guicontext.h"
#include "engine/graphics/texturecache.h"
#include "tests/support/state_reset.h"

namespace {

// Initialising this constant is what registers the reset, before main runs; its value is not used.
[[maybe_unused]] const bool registered = ResetAfterEachTest([] {
    GLWidget::Quit();
    TextureCache::Reset();
});

std::string Floats(const Vector& v, int count)
{
    // Holds at most four parts, so count must be from 1 to 4. The font size (0.04, 0.05) with a
    // count of 2 becomes "0.04 0.05".
    std::ostringstream out;
    const float parts[4] = {v.x, v.y, v.z, v.w};
    for (int i = 0; i < count; ++i)
        out << (i ? " " : "") << parts[i];
    return out.str();
}

Vector WholePixel(const Vector& pixel)
{
    return Vector(std::round(pixel.x), std::round(pixel.y));
}

} // namespace

std::string ThemeValues::FileText() const
{
    // The lines carry no names, so a value is known only by its place and the order here must stay
    // that of the file format.
    std::ostringstream out;
    out << Floats(textColour, 3) << "\n"
        << Floats(borderColour, 3) << "\n"
        << Floats(fillColour, 3) << "\n"
        << Floats(spareColour, 3) << "\n"
        << alpha << "\n"
        << listAlpha << "\n"
        << lineWidth << "\n"
        << border << "\n"
        << bevel << "\n"
        << spareValue << "\n"
        << Floats(fontSize, 2) << "\n"
        << dimBrightness << " " << litBrightness << "\n"
        << Floats(pressOffset, 3) << "\n"
        << markSize << "\n"
        << textureName << "\n"
        << (fade ? 1 : 0) << "\n";
    return out.str();
}

void GuiTest::SetUp()
{
    ASSERT_TRUE(window.IsOpen()) << window.GetError();
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/glwidget-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    std::string config = WriteFile("gui.conf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"
                                   "ignored\n"
                                   "0 0 0.25 0.25\n"
                                   "0.25 0 0.5 0.25\n"
                                   "0.5 0 0.75 0.25\n"
                                   "0.75 0 1 0.25\n"
                                   "0 0.25 0.25 0.5\n"
                                   "0.002\n");
    ASSERT_TRUE(GLWidget::Init(config));
    theme = RegisteredTheme("default", ThemeValues());
}

void GuiTest::TearDown()
{
    // TearDown also runs when SetUp has failed, and dir is still empty if that happened before the
    // directory was made.
    if (!dir.empty())
        std::filesystem::remove_all(dir);
}

std::string GuiTest::WriteFile(const std::string& name, const std::string& content)
{
    std::string path = dir + "/" + name;
    // The temporary stream is closed at the end of this statement, so the content is on file
    // before a caller reads the path.
    std::ofstream(path) << content;
    return path;
}

Theme* GuiTest::MakeTheme(const ThemeValues& values)
{
    madeThemes.push_back(std::make_unique<Theme>());
    // The pointer stays valid as madeThemes grows, because the vector moves the unique_ptrs and
    // not the themes. The size after adding numbers the file, so the first is theme1 and none is
    // overwritten.
    Theme* made = madeThemes.back().get();
    EXPECT_TRUE(made->Read(WriteFile("theme" + std::to_string(madeThemes.size()), values.FileText())));
    return made;
}

Theme* GuiTest::RegisteredTheme(const std::string& name, const ThemeValues& values)
{
    Theme* made = new Theme();
    EXPECT_TRUE(made->Read(WriteFile("registered-" + name, values.FileText())));
    GLWidget::RegisterTheme(name, made);
    return made;
}

Vector GuiTest::Pixel(float gx, float gy)
{
    float halfHeight = GLWidget::GetHalfHeight();
    // Without the cast 800 / 600 would be an integer division giving 1. With a half height of 1,
    // (0, 0) becomes pixel (400, 300) and the top edge, gy = 1, becomes row 0.
    float aspect = static_cast<float>(width) / height;
    return Vector((gx / (halfHeight * aspect) + 1) * width / 2, (1 - gy / halfHeight) * height / 2);
}

Vector GuiTest::Snapped(float gx, float gy)
{
    // Rounds to a pixel as Mouse does, then undoes the formula of Pixel. With a half height of 1,
    // gx = 0.001 is pixel 400.3, which rounds to 400 and gives back 0.
    Vector pixel = WholePixel(Pixel(gx, gy));
    float halfHeight = GLWidget::GetHalfHeight();
    return Vector((2 * pixel.x / width - 1) * halfHeight * width / height, (1 - 2 * pixel.y / height) * halfHeight);
}

void GuiTest::Mouse(float gx, float gy, bool left)
{
    GLWidget::MouseMoveWidgets(WholePixel(Pixel(gx, gy)));
    GLWidget::MouseClickWidgets(left, false, false);
}

void GuiTest::Draw()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLWidget::RenderWidgets();
    glFinish();
}

Vector GuiTest::ReadPixel(float gx, float gy)
{
    Vector screen = Pixel(gx, gy);
    float rgb[3] = {0, 0, 0};
    glReadPixels(static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y), 1, 1, GL_RGB, GL_FLOAT, rgb);
    return Vector(rgb[0], rgb[1], rgb[2]);
}

std::vector<float> GuiTest::ColoursIn(Vector box)
{
    Vector low = Pixel(box.x, box.y);
    Vector high = Pixel(box.z, box.w);
    int x0 = static_cast<int>(low.x);
    int x1 = static_cast<int>(high.x);
    // A low GUI y is far down in the window, and the flip to rows counted from the bottom makes it
    // the smaller row. The box must therefore be given low corner first, and the pixels at both
    // ends are included: columns 100 to 102 are 3 wide.
    int y0 = height - 1 - static_cast<int>(low.y);
    int y1 = height - 1 - static_cast<int>(high.y);
    std::vector<float> rgb(static_cast<size_t>((x1 - x0 + 1) * (y1 - y0 + 1) * 3));
    glReadPixels(x0, y0, x1 - x0 + 1, y1 - y0 + 1, GL_RGB, GL_FLOAT, rgb.data());
    return rgb;
}

int GuiTest::InkIn(Vector box)
{
    std::vector<float> rgb = ColoursIn(box);
    int count = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        if (rgb[i] > 0.1f || rgb[i + 1] > 0.1f || rgb[i + 2] > 0.1f)
            ++count;
    }
    return count;
}

void GuiTest::Destroy(std::initializer_list<GLWidget*> widgets)
{
    // The tag is only asked for when the check fails, so a widget that has been destroyed is not
    // touched again.
    for (GLWidget* widget : widgets)
        EXPECT_TRUE(GuiContext::Current().Destroy(widget)) << widget->GetTag();
}
