/*
 * Exercises the behaviour that widgets share, using buttons, labels, checkboxes and other concrete
 * types as samples. Much of it lives in static state of GLWidget: the top-level list, the tag
 * table, the registered themes and the rendering flag, which is why tests create widgets first and
 * then drive the static calls. Pointer positions enter in pixels, become GUI coordinates and set
 * focus; UpdateWidgets then turns focus and presses into fades, and drawing reads those. Failed
 * assertions are checked in child processes, and the last test compares the cost of Quit with the
 * cost of building.
 */
#include <GL/gl.h>
#include <sys/wait.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <limits>

#include "engine/glwidget/button.h"
#include "engine/glwidget/checkbox.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/label.h"
#include "engine/glwidget/optionbox.h"
#include "engine/glwidget/slider.h"
#include "engine/glwidget/textbox.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

// Accepts a normal exit with whatever status code, but not death by a signal, so a crash does not
// pass for a failed assertion.
bool ExitedAtAll(int status)
{
    return WIFEXITED(status);
}

// Selects the death test style that starts the test program afresh for the child process, which
// then repeats SetUp and the test body up to the statement under test. The flag is set in SetUp
// because GoogleTest restores its flags after a test.
class GLWidgetTest : public GuiTest {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        GuiTest::SetUp();
    }
};

TEST_F(GLWidgetTest, PixelsMapToGuiCoordinatesThroughTheViewport)
{
    Button* button = new Button("b", nullptr, Vector(0, 0), nullptr, "OK");
    GLWidget::AddWidget(button);
    // Half the visible width in GUI units. At 800 by 600 it is 1.3 * 800 / 600 = 1.733, while the
    // half height stays 1.3.
    const float extent = 1.3f * width / height;
    struct Case {
        float sx, sy, gx, gy;
    } cases[] = {
        {0, 0, -extent, 1.3f},
        {400, 300, 0, 0},
        {800, 600, extent, -1.3f},
        {600, 150, extent / 2, 0.65f},
    };
    for (const Case& c : cases) {
        // Pixel y runs downwards and GUI y upwards, so (600, 150) lands half way to the right and
        // half way up: (0.867, 0.65). The button records the position even when the pointer is not
        // over it.
        GLWidget::MouseMoveWidgets(Vector(c.sx, c.sy));
        EXPECT_NEAR(button->GetMouse().x, c.gx, 1e-5) << c.sx << "," << c.sy;
        EXPECT_NEAR(button->GetMouse().y, c.gy, 1e-5) << c.sx << "," << c.sy;
    }
    EXPECT_FLOAT_EQ(GLWidget::GetHalfHeight(), 1.3f);
}

TEST_F(GLWidgetTest, MouseOnTheEdgeOfTheBoxIsOutside)
{
    // Pixel (400, 300) is GUI (0, 0) exactly: the button's lower-left corner.
    Button* button = new Button("b", nullptr, Vector(0, 0), nullptr, "OK");
    GLWidget::AddWidget(button);
    // One pixel is 2.6 / 600 = 0.0043 GUI units. This point is above the bottom edge but exactly
    // on the left one; the next is the reverse, and the third is one pixel inside both.
    GLWidget::MouseMoveWidgets(Vector(400, 299));
    EXPECT_FALSE(button->HasFocus());
    GLWidget::MouseMoveWidgets(Vector(401, 300));
    EXPECT_FALSE(button->HasFocus());
    GLWidget::MouseMoveWidgets(Vector(401, 299));
    EXPECT_TRUE(button->HasFocus());
}

TEST_F(GLWidgetTest, TagsFindTheLastWidgetRegistered)
{
    Button* first = new Button("same", nullptr, Vector(0, 0), nullptr, "A");
    EXPECT_EQ(GLWidget::GetByTag("same", true), first);
    // The second widget takes over the tag, yet the first one lives on and is still used below
    // through its pointer.
    Button* second = new Button("same", nullptr, Vector(0, 0), nullptr, "B");
    EXPECT_EQ(GLWidget::GetByTag("same", true), second);
    // With false as second argument an unknown tag yields null. With true it ends the program, as
    // a later test shows.
    EXPECT_EQ(GLWidget::GetByTag("missing", false), nullptr);
    EXPECT_EQ(first->GetTheme(), theme) << "no theme given: the default one";
}

TEST_F(GLWidgetTest, DestroyedWidgetLeavesTheTopLevelWidgets)
{
    Button* kept = new Button("kept", nullptr, Vector(0, 0), nullptr, "OK");
    GLWidget::AddWidget(kept);
    Button* gone = new Button("gone", nullptr, Vector(0, 0), nullptr, "OK");
    GLWidget::AddWidget(gone);
    EXPECT_EQ(GLWidget::GetWidgets().size(), 2u);
    Destroy({gone});
    ASSERT_EQ(GLWidget::GetWidgets().size(), 1u);
    EXPECT_EQ(GLWidget::GetWidgets().front(), kept);
    // Both calls walk the top-level list, so a stale entry for the destroyed button would be used
    // after its release here.
    GLWidget::MouseMoveWidgets(Vector(1, 1));
    GLWidget::UpdateWidgets(1);
}

TEST_F(GLWidgetTest, QuitReleasesEveryWidgetAndRegisteredTheme)
{
    // Quit releases the fixture's default theme too, though replaced here.
    GLWidget::RegisterTheme("default", new Theme());
    Theme* shared = new Theme();
    GLWidget::RegisterTheme("one", shared);
    // The same theme under two names: Quit meets the pointer twice but must delete it once.
    GLWidget::RegisterTheme("two", shared);
    Label* parent = new Label("parent", nullptr, Vector(0, 0), shared, "text");
    Button* child = new Button("child", parent, Vector(0, 0), nullptr, "OK");
    parent->AddChild(child);
    GLWidget::AddWidget(parent);
    // Neither top-level nor a child of another widget, so walking those lists would miss it.
    new Checkbox("loose", nullptr, Vector(0, 0), nullptr, "attached nowhere");
    EXPECT_TRUE(GLWidget::Quit());
    EXPECT_TRUE(GLWidget::GetWidgets().empty());
    for (const char* tag : {"parent", "child", "loose"})
        EXPECT_EQ(GLWidget::GetByTag(tag, false), nullptr) << tag;
    EXPECT_EQ(GLWidget::FindTheme("one"), nullptr);
    EXPECT_EQ(GLWidget::FindTheme("default"), nullptr);
    // The sanitizer build checks that each was deleted once and nothing leaked.
}

TEST_F(GLWidgetTest, RequiredTagThatIsMissingEndsTheProgram)
{
    // The message about the tag must come first and the failed assertion after it. The brackets
    // are escaped because the pattern is a regular expression.
    EXPECT_EXIT(GLWidget::GetByTag("nothing", true), ExitedAtAll,
                "Invalid Tag Widget: 'nothing'\n.*Assert failed.*tags\\[Tag\\] != NULL");
}

TEST_F(GLWidgetTest, HoverFadeFollowsFocusAtTheConfiguredSpeed)
{
    Button* button = new Button("b", nullptr, Vector(0, 0), nullptr, "OK");
    GLWidget::AddWidget(button);
    // Just inside the button, since its corner at (0, 0) would count as outside. The button is not
    // pressed, so only hovering is tested.
    Mouse(0.01f, 0.01f, false);
    ASSERT_TRUE(button->HasFocus());
    // 0.002 per ms: 500 ms from dim to lit, then the overshoot snaps to 1.
    GLWidget::UpdateWidgets(100);
    EXPECT_NEAR(button->GetHoverFade(), 0.2f, 1e-5);
    // 0.2 + 450 * 0.002 = 1.1: an update may carry the fade past its limit, and the following one
    // sets it to exactly 1.
    GLWidget::UpdateWidgets(450);
    EXPECT_NEAR(button->GetHoverFade(), 1.1f, 1e-5);
    GLWidget::UpdateWidgets(10);
    EXPECT_EQ(button->GetHoverFade(), 1.0f);
    Mouse(-0.5f, -0.5f, false);
    GLWidget::UpdateWidgets(250);
    EXPECT_NEAR(button->GetHoverFade(), 0.5f, 1e-5);
    // 300 ms take 0.6 off 0.5, which passes zero; the short update after it brings the value to
    // exactly 0.
    GLWidget::UpdateWidgets(300);
    GLWidget::UpdateWidgets(10);
    EXPECT_EQ(button->GetHoverFade(), 0.0f);
}

TEST_F(GLWidgetTest, NoFadeThemeHoldsFullBrightness)
{
    ThemeValues values;
    values.fade = false;
    Button* button = new Button("b", nullptr, Vector(0, 0), MakeTheme(values), "OK");
    GLWidget::AddWidget(button);
    Mouse(-0.5f, -0.5f, false);
    ASSERT_FALSE(button->HasFocus());
    // Without focus a fading theme would stay dim here; with fade off a single update gives full
    // brightness.
    GLWidget::UpdateWidgets(10);
    EXPECT_EQ(button->GetHoverFade(), 1.0f);
}

TEST_F(GLWidgetTest, PressFadeRunsDownAndChildrenAreUpdated)
{
    Checkbox* box = new Checkbox("box", nullptr, Vector(-0.5f, -0.5f), nullptr, "");
    Label* parent = new Label("parent", nullptr, Vector(0, 0), nullptr, "parent");
    Button* child = new Button("child", parent, Vector(0.5f, 0.5f), nullptr, "OK");
    // The child is not added to the top-level list, so it gets positions and updates only through
    // its parent.
    parent->AddChild(child);
    GLWidget::AddWidget(box);
    GLWidget::AddWidget(parent);
    Mouse(-0.45f, -0.45f, true);
    ASSERT_TRUE(box->Clicked());
    EXPECT_EQ(box->GetPressFade(), 1.0f);
    GLWidget::UpdateWidgets(250);
    EXPECT_NEAR(box->GetPressFade(), 0.5f, 1e-5);
    // Two steps of 250 ms use up the whole fade at 0.002 per ms. The extra millisecond lets the
    // value settle on exactly 0 whatever the rounding.
    GLWidget::UpdateWidgets(250);
    GLWidget::UpdateWidgets(1);
    EXPECT_EQ(box->GetPressFade(), 0.0f);

    // The parent passes positions on unchanged; its child fades in.
    Mouse(0.51f, 0.51f, false);
    ASSERT_TRUE(child->HasFocus());
    GLWidget::UpdateWidgets(100);
    EXPECT_NEAR(child->GetHoverFade(), 0.2f, 1e-5);
}

TEST_F(GLWidgetTest, FirstUniqueChildIsSelectedOnEveryAddition)
{
    Label* container = new Label("c", nullptr, Vector(0, 0), nullptr, "container");
    Optionbox* first = new Optionbox("o1", container, Vector(0, 0), nullptr, "one");
    Optionbox* second = new Optionbox("o2", container, Vector(0, 0.2f), nullptr, "two");
    Optionbox* third = new Optionbox("o3", container, Vector(0, 0.4f), nullptr, "three");
    Button* plain = new Button("b", container, Vector(0, 0.6f), nullptr, "plain");
    // The plain button is the first child but not one of the exclusive kind, so it is passed over
    // when the selection is made.
    container->AddChild(plain);
    EXPECT_FALSE(plain->Clicked());
    container->AddChild(first);
    EXPECT_TRUE(first->Clicked());
    // Selected before it joins the container, so that AddChild has a competing selection to clear.
    // The first option box must still win.
    second->Enable();
    container->AddChild(second);
    container->AddChild(third);
    EXPECT_TRUE(first->Clicked());
    EXPECT_FALSE(second->Clicked());
    EXPECT_EQ(second->GetPressFade(), 1.0f) << "a selected option that is cleared fades out";
    EXPECT_FALSE(third->Clicked());
    EXPECT_EQ(container->GetChildren().size(), 4u);
}

TEST_F(GLWidgetTest, NullChildOrCentreTargetEndsTheProgram)
{
    Label* container = new Label("c", nullptr, Vector(0, 0), nullptr, "container");
    // The assertion ends a child process, so the test goes on to the next line. The patterns
    // contain the text of the asserted conditions and have to follow when that text changes.
    EXPECT_EXIT(container->AddChild(nullptr), ExitedAtAll, "Assert failed.*a != 0");
    EXPECT_EXIT(container->Centre(nullptr, true, true), ExitedAtAll, "Assert failed.*child != 0");
}

TEST_F(GLWidgetTest, SolidifyGrowsAroundChildrenAndNeverShrinks)
{
    const float b = 0.005f;
    Label* container = new Label("c", nullptr, Vector(0, 0), nullptr, "x");
    Button* child = new Button("b", container, Vector(0.3f, 0.2f), nullptr, "OK");
    container->AddChild(child);
    Vector before = container->GetSize();
    container->Solidify();
    Vector box = child->Getbbox();
    // The child's far edge measured from the content origin, plus three borders on either side.
    EXPECT_FLOAT_EQ(container->GetSize().x, box.z + 6 * b);
    EXPECT_FLOAT_EQ(container->GetSize().y, box.w + 6 * b);
    // Makes sure that the child really forced the label to grow; otherwise the sizes above would
    // prove nothing about growth.
    ASSERT_LT(before.x, container->GetSize().x);

    Label* wide = new Label("w", nullptr, Vector(0, 0), nullptr, "a rather long label text");
    Button* small = new Button("s", wide, Vector(0, 0), nullptr, "x");
    wide->AddChild(small);
    // The long text already makes the label wider than its small child needs, so Solidify has to
    // keep this width.
    float width = wide->GetSize().x;
    wide->Solidify();
    EXPECT_FLOAT_EQ(wide->GetSize().x, width);
}

TEST_F(GLWidgetTest, SolidifyAnchorsBeyondNinetyToTheScreenEdges)
{
    const float b = 0.005f;
    const float extent = 1.3f * width / height;
    struct Case {
        Vector pos;
        bool right, top;
    } cases[] = {
        {Vector(100, -100), true, false},
        {Vector(-100, 100), false, true},
        {Vector(95, 95), true, true},
    };
    for (const Case& c : cases) {
        Button* button = new Button("b", nullptr, c.pos, nullptr, "OK");
        button->Solidify();
        Vector size = button->GetSize();
        // A position names the lower-left corner, so anchoring to the right or top also takes off
        // the widget's own size. The gap to the edge is 3 * 0.005 = 0.015.
        float x = c.right ? extent - size.x - 3 * b : -extent + 3 * b;
        float y = c.top ? 1.3f - size.y - 3 * b : -1.3f + 3 * b;
        EXPECT_NEAR(button->GetPos().x, x, 1e-5);
        EXPECT_NEAR(button->GetPos().y, y, 1e-5);
    }
    // 89 is below the limit in both directions, so the coordinates are kept although they lie far
    // off the screen.
    Button* inside = new Button("i", nullptr, Vector(89, -89), nullptr, "OK");
    inside->Solidify();
    EXPECT_EQ(inside->GetPos().x, 89);
    EXPECT_EQ(inside->GetPos().y, -89);
}

TEST_F(GLWidgetTest, CentreMovesAChildByHalfTheFreeRoom)
{
    const float b = 0.005f;
    const float fh = 0.05f;
    Label* container = new Label("c", nullptr, Vector(0.1f, 0.1f), nullptr, "a rather long label text\nwith two\nlines");
    Button* child = new Button("b", container, Vector(0, 0), nullptr, "OK");
    Vector outer = container->GetSize();
    Vector inner = child->GetSize();
    // The two flags choose the axes separately: this call may change x only, which the check of y
    // against 0 confirms. The label's own position does not enter, because the child's counts from
    // the content origin.
    container->Centre(child, true, false);
    EXPECT_FLOAT_EQ(child->GetPos().x, (outer.x - 6 * b) / 2 - inner.x / 2);
    EXPECT_EQ(child->GetPos().y, 0);
    container->Centre(child, false, true);
    // Vertically two text heights, 2 * 0.05 = 0.1, come off the room before it is halved.
    EXPECT_FLOAT_EQ(child->GetPos().y, (outer.y - 2 * fh - 6 * b) / 2 - inner.y / 2);
}

TEST_F(GLWidgetTest, SetLevelKeepsLevelsBetweenZeroAndOne)
{
    Button* button = new Button("b", nullptr, Vector(0, 0), nullptr, "OK");
    struct Case {
        float value, level;
    } cases[] = {
        {0.25f, 0.25f}, {1.0f, 1.0f}, {7.0f, 1.0f}, {0.0f, 0.0f}, {-3.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        // Out-of-range values are accepted and clamped, so the call still returns true. NaN
        // compares false with everything and needs a defined outcome of its own, which is 0.
        EXPECT_TRUE(button->SetLevel(c.value));
        EXPECT_EQ(button->GetLevel(), c.level) << c.value;
    }
}

TEST_F(GLWidgetTest, CurrentTextFollowsValidIndicesOnly)
{
    Button* button = new Button("b", nullptr, Vector(0, 0), nullptr, "OK");
    EXPECT_EQ(button->GetCurrentText(), "");
    button->AddText("first");
    button->AddText("second");
    // The first item added becomes the current one without a call to SetCurrentText.
    EXPECT_EQ(button->GetCurrentText(), "first");
    button->SetCurrentText(1);
    EXPECT_EQ(button->GetCurrentText(), "second");
    // With two items the valid indices are 0 and 1. Both calls are ignored and the second item
    // stays current.
    button->SetCurrentText(2);
    button->SetCurrentText(-1);
    EXPECT_EQ(button->GetCurrentText(), "second");
    button->SetItemText(1, "renamed");
    // An index past the end neither changes an item nor extends the list, hence the size of 2
    // below.
    button->SetItemText(5, "ignored");
    EXPECT_EQ(button->GetCurrentText(), "renamed");
    EXPECT_EQ(button->GetItems().size(), 2u);
}

TEST_F(GLWidgetTest, RenderWidgetsRestoresProjectionAndEnables)
{
    Button* button = new Button("b", nullptr, Vector(0, 0), nullptr, "OK");
    GLWidget::AddWidget(button);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Marks the projection matrix: in OpenGL's column order element 12 is the x translation, so
    // 0.25 there after drawing shows that this matrix came back.
    glTranslatef(0.25f, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    // Lighting and blending are off in a fresh context. Turning them on tells a true restore from
    // a reset to the defaults.
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    EXPECT_FALSE(GLWidget::GetRendering());
    Draw();
    EXPECT_FALSE(GLWidget::GetRendering());
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[12], 0.25f);
    EXPECT_EQ(projection[0], 1.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // Also catches errors that leave the picture intact, such as an unbalanced matrix stack.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLWidgetTest, LaterWidgetsAreDrawnOverEarlierOnes)
{
    ThemeValues red;
    red.fillColour = Vector(1, 0, 0);
    red.fade = false;
    ThemeValues blue = red;
    blue.fillColour = Vector(0, 0, 1);
    Button* under = new Button("under", nullptr, Vector(-0.2f, -0.2f), MakeTheme(red), Vector(0.4f, 0.4f));
    Button* over = new Button("over", nullptr, Vector(-0.1f, -0.1f), MakeTheme(blue), Vector(0.4f, 0.4f));
    GLWidget::AddWidget(under);
    GLWidget::AddWidget(over);
    // With fade off, one update brings both buttons to full brightness, so the colours can be
    // compared with 1.0 and not with a dimmed value.
    GLWidget::UpdateWidgets(1);
    Draw();
    // The squares overlap from -0.1 to 0.2 on both axes. This point lies in the overlap; the one
    // read last, at -0.15, belongs to the red button alone.
    Vector shared = ReadPixel(0.05f, 0.05f);
    EXPECT_NEAR(shared.z, 1.0f, 0.01f);
    EXPECT_NEAR(shared.x, 0.0f, 0.01f);
    EXPECT_NEAR(ReadPixel(-0.15f, -0.15f).x, 1.0f, 0.01f);
}

TEST_F(GLWidgetTest, DrawingOutsideRenderWidgetsEndsTheProgram)
{
    // One maker for each way of building a widget, including both forms of button. The common
    // return type lets the loop treat them alike.
    std::function<GLWidget*()> makers[] = {
        [] { return new Button("b", nullptr, Vector(0, 0), nullptr, "OK"); },
        [] { return new Button("t", nullptr, Vector(0, 0), nullptr, Vector(0.1f, 0.1f)); },
        [] { return new Checkbox("c", nullptr, Vector(0, 0), nullptr, "tick"); },
        [] { return new Optionbox("o", nullptr, Vector(0, 0), nullptr, "pick"); },
        [] { return new Label("l", nullptr, Vector(0, 0), nullptr, "text"); },
        [] { return new Slider("s", nullptr, Vector(0, 0), nullptr, Vector(0.5f, 0)); },
        [] { return new Textbox("x", nullptr, Vector(0, 0), nullptr, 5, 1); },
    };
    for (auto& make : makers) {
        GLWidget* widget = make();
        // Calls Render directly, without RenderWidgets around it, so the rendering flag is false
        // and the widget's own assertion has to stop it.
        EXPECT_EXIT(widget->Render(), ExitedAtAll, "Assert failed.*rendering") << widget->GetType();
    }
}

} // namespace

namespace {

// Processor time used by this process, which leaves out time spent waiting while others run.
double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

TEST_F(GLWidgetTest, QuitReleasesManyWidgetsInLinearTime)
{
    // A description nested this deep took half a minute to release.
    const int count = 40000;
    for (bool nested : {true, false}) {
        SCOPED_TRACE(nested ? "each inside the one before" : "all top-level");
        // The first Quit has released the default theme.
        GLWidget::RegisterTheme("default", new Theme());
        double start = CpuSeconds();
        // The one top-level widget in the nested round. In the flat round it is simply the first
        // of 40000.
        GLWidget* outer = new Frame("widget", nullptr, Vector(0, 0), nullptr, false);
        GLWidget::AddWidget(outer);
        for (int i = 1; i < count; ++i) {
            // The widgets share one tag, so a lookup by tag finds just the last of them, yet Quit
            // has to release them all.
            GLWidget* next = new Frame("widget", nested ? outer : nullptr, Vector(0, 0), nullptr, false);
            if (nested) {
                outer->AddChild(next);
                // Moves one level down, which makes a chain 40000 deep. Afterwards outer is the
                // innermost frame.
                outer = next;
            } else {
                GLWidget::AddWidget(next);
            }
        }
        double built = CpuSeconds() - start;
        start = CpuSeconds();
        // Searching a list of 40000 anew for each widget could take up to 1.6 billion steps. The
        // limit below is tied to the build time so that such growth shows on fast and slow
        // machines alike.
        GLWidget::Quit();
        double released = CpuSeconds() - start;
        EXPECT_TRUE(GLWidget::GetWidgets().empty());
        // Both are one pass over the widgets; CPU time, so a loaded machine slows both alike.
        EXPECT_LT(released, 5 * built + 0.05) << "built in " << built << " s";
    }
}

} // namespace
