/*
 * Tests windows with a title bar: dragging, the limits on a child window's movement, sizes, nested
 * coordinates and the drawn picture. Most tests fill a window, call Solidify to fix its size, add
 * it to the top-level widgets and then send pointer positions or draw. A drag starts with a press
 * on the title bar, adds up the steps between successive pointer positions and ends on release.
 * Since positions pass through whole pixels, results of pointer input are compared within one
 * pixel, while sizes are compared as floats. Colours are derived from the theme's fill and border
 * at dim brightness.
 */
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "engine/glwidget/button.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/glwindow.h"
#include "engine/glwidget/textbox.h"
#include "tests/glwidget/released_fixture.h"

namespace {

// Gives the tests short names for theme measures, a way to find the title bar and a count of
// bright pixels. The measures are read from the theme at the time of the call, so the theme must
// exist by then.
class GLWindowTest : public ReleasedGuiTest {
protected:
    // Mouse positions arrive in whole pixels.
    static constexpr float onePixel = 2 * 1.3f / height;

    float fw() const { return theme->GetFontSize().x; }
    float fh() const { return theme->GetFontSize().y; }
    float b() const { return theme->GetBorder(); }

    // A point on the title bar of a top-level window.
    Vector TitleBar(GLWindow* w)
    {
        // One text height below the top edge is inside the title bar, whose separator lies 1.5
        // text heights down. For a top-level window the box is already in GUI coordinates.
        Vector box = w->Getbbox();
        return Vector(box.x + 0.1f, box.w - fh());
    }

    // Pixels whose green channel exceeds level inside the GUI rectangle: the
    // caption's white rises above the fill (0.56) and the border (0.5).
    static int BrightIn(Vector box, float level)
    {
        std::vector<float> rgb = ColoursIn(box);
        int count = 0;
        // The colours lie one after another as red, green, blue, so starting at 1 and stepping by
        // 3 visits the green values.
        for (size_t i = 1; i < rgb.size(); i += 3)
            count += rgb[i] > level ? 1 : 0;
        return count;
    }
};

TEST_F(GLWindowTest, DraggedByItsTitleBarWhileTheLeftButtonIsDown)
{
    struct Case {
        bool draggable;
        bool onTitleBar;
        bool moves;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        GLWindow* window = new GLWindow("win", nullptr, Vector(-0.5f, -0.5f), nullptr, "Caption", c.draggable);
        Button* plate = new Button("plate", window, Vector(0, 0), nullptr, Vector(0.5f, 0.3f));
        window->AddChild(plate);
        window->Solidify();
        GLWidget::AddWidget(window);
        Vector start = window->GetPos();
        Vector grip = c.onTitleBar ? TitleBar(window) : Vector(start.x + 0.6f, start.y + 0.02f);

        // Brings the pointer over the window with the button up, so that the press after it is a
        // change of the button alone.
        Mouse(grip.x, grip.y, false);
        Mouse(grip.x, grip.y, true);
        EXPECT_EQ(window->Dragging(), c.moves);
        Mouse(grip.x + 0.2f, grip.y + 0.1f, true);
        Mouse(grip.x + 0.3f, grip.y - 0.1f, true);
        // The steps add up: (0.2, 0.1) and then (0.1, -0.2) make (0.3, -0.1), the pointer's total
        // distance from the grip.
        Vector expected = c.moves ? Vector(start.x + 0.3f, start.y - 0.1f) : start;
        EXPECT_NEAR(window->GetPos().x, expected.x, onePixel) << c.draggable << c.onTitleBar;
        EXPECT_NEAR(window->GetPos().y, expected.y, onePixel) << c.draggable << c.onTitleBar;

        Mouse(grip.x + 0.3f, grip.y - 0.1f, false);
        EXPECT_FALSE(window->Dragging()) << "releasing the button ends the drag";
        // Moves on with the button up; the window must stay where the drag left it.
        Mouse(grip.x + 0.5f, grip.y, false);
        EXPECT_NEAR(window->GetPos().x, expected.x, onePixel);
        // The next case puts a new window at the same place, and this one must not receive its
        // input.
        GLWidget::RemoveWidget(window);
    }
}

TEST_F(GLWindowTest, ChildWindowMovesOnlyInsideItsParentsValidArea)
{
    // The valid area loses the line width at its top, so the parent draws
    // thin lines.
    ThemeValues thin;
    thin.lineWidth = 0.02f;
    GLWindow* outer = new GLWindow("outer", nullptr, Vector(-0.9f, -1.2f), MakeTheme(thin), "Outer", false);
    // Stretches the outer window's content to 1.4 + 0.1 = 1.5 across and 1.9 + 0.1 = 2.0 up, which
    // leaves the inner window room to move.
    Button* corner = new Button("corner", outer, Vector(1.4f, 1.9f), nullptr, Vector(0.1f, 0.1f));
    GLWindow* inner = new GLWindow("inner", outer, Vector(0.1f, 0.1f), nullptr, "Inner", true);
    Button* plate = new Button("plate", inner, Vector(0, 0), nullptr, Vector(0.2f, 0.1f));
    inner->AddChild(plate);
    outer->AddChild(corner);
    outer->AddChild(inner);
    outer->Solidify();
    GLWidget::AddWidget(outer);

    Vector area = outer->GetValidArea();
    Vector box = inner->Getbbox();
    // The inner window has to start within the limits; otherwise the first step would be refused
    // and the rest would test nothing.
    ASSERT_LT(area.x, box.x);
    ASSERT_LT(box.w, area.w);
    // The inner title bar in GUI coordinates.
    Vector content = outer->GetPos() + Vector(3 * b(), 3 * b());
    // The inner box counts from the outer window's content origin, so adding that origin gives the
    // GUI position that Mouse needs.
    Vector grip(content.x + box.x + 0.1f, content.y + box.w - fh());

    Mouse(grip.x, grip.y, true);
    ASSERT_TRUE(inner->Dragging());
    Mouse(grip.x + 0.1f, grip.y + 0.05f, true);
    // Starting from (0.1, 0.1), the step of (0.1, 0.05) gives (0.2, 0.15).
    EXPECT_NEAR(inner->GetPos().x, 0.2f, onePixel);
    EXPECT_NEAR(inner->GetPos().y, 0.15f, onePixel);

    // A step that would cross the right edge of the valid area is dropped...
    float tooFar = area.z - inner->Getbbox().z + 0.05f;
    Mouse(grip.x + 0.1f + tooFar, grip.y + 0.05f, true);
    EXPECT_NEAR(inner->GetPos().x, 0.2f, onePixel);
    // The last pointer position is kept in the outer window's content coordinates, hence the
    // subtraction of content.x.
    EXPECT_NEAR(inner->GetLastMouse().x, grip.x + 0.1f + tooFar - content.x, onePixel);
    // ...but the pointer's new place counts for the next one.
    Mouse(grip.x + tooFar, grip.y + 0.05f, true);
    // The step counts from the refused position: the pointer went back by 0.1, so x goes from 0.2
    // to 0.1. Counted from the last accepted position, the step would have been tooFar - 0.1.
    EXPECT_NEAR(inner->GetPos().x, 0.1f, onePixel);
    EXPECT_NEAR(inner->GetPos().y, 0.15f, onePixel);
    EXPECT_FALSE(outer->Dragging()) << "the parent is not draggable";
}

TEST_F(GLWindowTest, NoDragWhileAChildHasTheKeyboard)
{
    GLWindow* window = new GLWindow("win", nullptr, Vector(-0.5f, -0.5f), nullptr, "Caption", true);
    Textbox* text = new Textbox("text", window, Vector(0, 0), nullptr, 10, 1);
    window->AddChild(text);
    window->Solidify();
    GLWidget::AddWidget(window);
    // The content origin is three borders in from the corner, and the text box starts there; the
    // small extra offset puts the pointer inside it.
    Vector inText = window->GetPos() + Vector(3 * b() + 0.05f, 3 * b() + 0.02f);
    Mouse(inText.x, inText.y, true);
    Mouse(inText.x, inText.y, false);
    ASSERT_TRUE(text->HasFocus());

    Vector grip = TitleBar(window);
    Mouse(grip.x, grip.y, false);
    EXPECT_FALSE(window->HasFocus()) << "the window's focus is left alone while a child has focus";
    // The press falls on the title bar of a draggable window, so only the text box's hold on the
    // keyboard prevents a drag.
    Mouse(grip.x, grip.y, true);
    Mouse(grip.x + 0.2f, grip.y, true);
    EXPECT_FALSE(window->Dragging());
    // Compared without the pixel tolerance, because no step may have been applied at all.
    EXPECT_FLOAT_EQ(window->GetPos().x, -0.5f);
}

TEST_F(GLWindowTest, WindowInsideABorderedFrameSeesNestedContentCoordinates)
{
    Frame* frame = new Frame("frm", nullptr, Vector(0.1f, 0.1f), nullptr, true);
    GLWindow* window = new GLWindow("win", frame, Vector(0.2f, 0.2f), nullptr, "W", false);
    Button* button = new Button("but", window, Vector(0.05f, 0.05f), nullptr, "OK");
    window->AddChild(button);
    frame->AddChild(window);
    GLWidget::AddWidget(frame);
    GLWidget::MouseMoveWidgets(Pixel(0.6f, 0.6f));
    // The window sees the pointer from the frame's content origin: with a border of 0.005 this is
    // 0.6 - 0.1 - 0.015 = 0.485. For the button the window's position and its own inset come off
    // as well, leaving 0.485 - 0.2 - 0.015 = 0.27.
    float inWindow = 0.6f - 0.1f - 3 * b();
    EXPECT_NEAR(window->GetMouse().x, inWindow, onePixel);
    EXPECT_NEAR(window->GetMouse().y, inWindow, onePixel);
    EXPECT_NEAR(button->GetMouse().x, inWindow - 0.2f - 3 * b(), onePixel);
    EXPECT_NEAR(button->GetMouse().y, inWindow - 0.2f - 3 * b(), onePixel);
}

TEST_F(GLWindowTest, SizeHoldsTheCaptionAndTheTitleBar)
{
    const std::string caption = "A caption wider than the child";
    GLWindow* window = new GLWindow("win", nullptr, Vector(0, 0), nullptr, caption, true);
    Button* plate = new Button("plate", window, Vector(0.1f, 0.2f), nullptr, Vector(0.2f, 0.1f));
    // The text's length plus one character width on either side. The \"%s\" keeps percent signs in
    // a caption from being read as a format.
    float captionWidth = 2 * fw() + GLWidget::GetFont().Length("%s", caption.c_str());
    EXPECT_FLOAT_EQ(window->GetSize().x, 0);
    window->AddChild(plate);
    EXPECT_FLOAT_EQ(window->GetSize().x, captionWidth) << "AddChild grows the window to its caption";
    window->Solidify();
    EXPECT_FLOAT_EQ(window->GetSize().x, captionWidth) << "the caption is wider than the child";
    // The plate ends at 0.2 + 0.1 = 0.3; the inset on both sides and two text heights are added to
    // that.
    EXPECT_FLOAT_EQ(window->GetSize().y, 2 * fh() + 6 * b() + 0.3f);

    GLWindow* narrow = new GLWindow("narrow", nullptr, Vector(0, 0), nullptr, "N", true);
    Button* wide = new Button("wide", narrow, Vector(0, 0), nullptr, Vector(1.0f, 0.1f));
    narrow->AddChild(wide);
    narrow->Solidify();
    EXPECT_FLOAT_EQ(narrow->GetSize().x, 1.0f + 6 * b()) << "a child wider than the caption";
}

TEST_F(GLWindowTest, DrawsPlateTitleSeparatorCaptionAndContent)
{
    GLWindow* window = new GLWindow("win", nullptr, Vector(-0.6f, -0.4f), nullptr, "WWWW", true);
    // Placed to the right and above the lower edge, so the body can be read at (0.1, 0.05) without
    // hitting the plate.
    Button* plate = new Button("plate", window, Vector(0.4f, 0.1f), nullptr, Vector(0.3f, 0.2f));
    window->AddChild(plate);
    window->Solidify();
    GLWidget::AddWidget(window);
    Draw();
    Vector box = window->Getbbox();
    const float dim = theme->GetDimBrightness();

    // Body: the fill colour at the dim brightness; outside: nothing.
    Vector body = ReadPixel(box.x + 0.1f, box.y + 0.05f);
    EXPECT_NEAR(body.x, 0.8f * dim, 0.02f);
    EXPECT_NEAR(body.z, 0.8f * dim, 0.02f);
    EXPECT_EQ(InkIn(Vector(box.z + 0.02f, box.y, box.z + 0.1f, box.w)), 0);

    // The caption lies in the title bar only.
    float separator = box.w - 1.5f * fh();
    // Searches the left part of the title bar for white above 0.65. The search below the separator
    // starts 0.03 lower, which keeps the line itself out of it.
    EXPECT_GT(BrightIn(Vector(box.x, separator, box.x + 0.4f, box.w - 0.005f), 0.65f), 20);
    EXPECT_EQ(BrightIn(Vector(box.x + 0.02f, box.y + 0.02f, box.x + 0.3f, separator - 0.03f), 0.65f), 0);

    // The separator in the border colour at the dim brightness.
    Vector line = ReadPixel(box.x + 0.9f * (box.z - box.x), separator);
    // Read at nine tenths of the width, away from the left part where the caption is sought. Much
    // red with little blue tells the border colour from the grey fill.
    EXPECT_NEAR(line.z, 0.16f * dim, 0.03f);
    EXPECT_NEAR(line.x, 1.0f * dim, 0.03f);

    // The child plate at its content position.
    Vector child = ReadPixel(box.x + 3 * b() + 0.55f, box.y + 3 * b() + 0.2f);
    // The centre of the plate: 0.4 + 0.3 / 2 = 0.55 across and 0.1 + 0.2 / 2 = 0.2 up from the
    // content origin.
    EXPECT_NEAR(child.x, 0.8f * dim, 0.02f);
}

// A fresh OpenGL context blends with (one, zero) until someone says
// otherwise; the first frame's first window must blend as it does in every
// later frame, after the widgets have set the usual function.
TEST_F(GLWindowTest, TranslucentWindowBlendsAlikeWhateverFunctionWasLeftBefore)
{
    ThemeValues v;
    // With an opaque theme the two blend functions would give the same colours and the test could
    // not tell them apart.
    v.alpha = 0.5f;
    v.fade = false;
    Theme* translucent = MakeTheme(v);
    GLWindow* window = new GLWindow("win", nullptr, Vector(-0.6f, -0.4f), translucent, "WWWW", true);
    Button* plate = new Button("plate", window, Vector(0.4f, 0.1f), translucent, Vector(0.3f, 0.2f));
    window->AddChild(plate);
    window->Solidify();
    GLWidget::AddWidget(window);
    std::vector<uint8_t> frames[2];
    const GLenum leftBefore[2][2] = {{GL_ONE, GL_ZERO}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}};
    for (int i = 0; i < 2; ++i) {
        // The two rounds differ only in the function left behind: first that of a fresh context,
        // then the usual one.
        glBlendFunc(leftBefore[i][0], leftBefore[i][1]);
        Draw();
        // There is no room for padding between rows. With OpenGL's default pack alignment of four
        // bytes this holds while width * 3 is a multiple of four, as with 800 * 3 = 2400.
        frames[i].resize(static_cast<size_t>(width) * height * 3);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, frames[i].data());
    }
    // Two empty pictures would also be equal, so the window must have left a fair amount of ink.
    EXPECT_GT(InkIn(window->Getbbox()), 1000);
    size_t differing = 0;
    // Compares the whole picture byte by byte with no tolerance. The index b hides the fixture's
    // b() inside this loop.
    for (size_t b = 0; b < frames[0].size(); ++b)
        differing += frames[0][b] != frames[1][b] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

} // namespace
