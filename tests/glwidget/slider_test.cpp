/*
 * Drives sliders with simulated pointer events and checks the level they end up with, then checks
 * by pixels that the knob is drawn where the level puts it. A drag adds up steps: the distance
 * between two successive pointer positions, divided by the track's length, is added to the level.
 * Expected values are therefore worked out from pointer positions as snapped by the fixture, not
 * from the raw coordinates. A drag needs the pointer over the slider first and the button pressed
 * after that.
 */
#include "engine/glwidget/slider.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

// The slider's thickness across its track; half of it lies on either side of the track line.
const float k = 0.1f;
const float track = 0.5f;

// A horizontal track from (-0.4, 0) to (0.1, 0): the pointer counts inside
// -0.45 < x < 0.15, -0.1 < y < 0.1.
class SliderTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Handed to the GUI on the next line and not deleted here; the pointer is kept only so
        // that tests can query it.
        slider = new Slider("s", nullptr, Vector(-0.4f, 0), nullptr, Vector(track, 0));
        GLWidget::AddWidget(slider);
    }

    // Level after a drag step between two pointer positions on the track.
    static float Moved(float level, float fromX, float toX)
    {
        // Uses snapped positions because the slider sees those. Before snapping, going from -0.15
        // to -0.05 is 0.1 on a track of 0.5, so the level rises by 0.2.
        return level + (Snapped(toX, 0).x - Snapped(fromX, 0).x) / track;
    }

    // Starts a drag with the pointer on the knob.
    static void Grab()
    {
        // The hover comes before the press, so the button goes down while the pointer is already
        // on the slider. x = -0.15 is the middle of the track, where the knob stands at level 0.5.
        Mouse(-0.15f, 0, false);
        Mouse(-0.15f, 0, true);
    }

    // The GUI's, released after the test.
    Slider* slider = nullptr;
};

TEST_F(SliderTest, NewSliderIsHalfwayWithItsKnobHalfBelowThePosition)
{
    EXPECT_EQ(slider->GetLevel(), 0.5f);
    EXPECT_FALSE(slider->Dragging());
    EXPECT_FLOAT_EQ(slider->GetPos().y, -k / 2);
    EXPECT_FLOAT_EQ(slider->GetSize().x, track);
    EXPECT_FLOAT_EQ(slider->GetSize().y, k);
    // In numbers the box runs from (-0.4, -0.1) to (0.2, 0.1).
    Vector box = slider->Getbbox();
    EXPECT_FLOAT_EQ(box.x, -0.4f);
    EXPECT_FLOAT_EQ(box.y, -k);
    EXPECT_FLOAT_EQ(box.z, -0.4f + track + k);
    EXPECT_FLOAT_EQ(box.w, k);
    EXPECT_EQ(slider->GetType(), "Slider");
}

TEST_F(SliderTest, DragMovesTheLevelAndDropsStepsReachingAnEnd)
{
    Grab();
    ASSERT_TRUE(slider->Dragging());
    Mouse(-0.05f, 0, true);
    float level = Moved(0.5f, -0.15f, -0.05f);
    EXPECT_NEAR(slider->GetLevel(), level, 1e-5);
    // Checks the prediction itself, so that a mistake in Moved cannot hide behind the comparison
    // above.
    EXPECT_NEAR(level, 0.7f, 0.01f);
    // 0.16 further would pass 1: dropped whole, not moved to the end.
    Mouse(0.11f, 0, true);
    EXPECT_NEAR(slider->GetLevel(), level, 1e-5);
    // The next step counts from where the pointer was dropped.
    Mouse(0.01f, 0, true);
    // From 0.11 to 0.01 is -0.1 / 0.5 = -0.2, which brings the level from 0.7 back to about 0.5.
    level = Moved(level, 0.11f, 0.01f);
    EXPECT_NEAR(slider->GetLevel(), level, 1e-5);
    // Down past 0: dropped too.
    Mouse(-0.44f, 0, true);
    EXPECT_NEAR(slider->GetLevel(), level, 1e-5);
    EXPECT_TRUE(slider->Dragging());
}

TEST_F(SliderTest, FirstPointerMovementNeverMovesTheLevel)
{
    slider->Focus();
    // Starts the drag without any pointer position having been reported, so there is nothing yet
    // to measure a step from. The first movement only records where the pointer is; the second one
    // is the first to count.
    GLWidget::MouseClickWidgets(true, false, false);
    ASSERT_TRUE(slider->Dragging());
    Mouse(-0.05f, 0, true);
    EXPECT_EQ(slider->GetLevel(), 0.5f);
    EXPECT_EQ(slider->GetPrevious().x, Snapped(-0.05f, 0).x);
    Mouse(-0.1f, 0, true);
    EXPECT_NEAR(slider->GetLevel(), Moved(0.5f, -0.05f, -0.1f), 1e-5);
}

TEST_F(SliderTest, PressStartedOffTheSliderDoesNotDrag)
{
    // The button goes down away from the slider and stays down, so arriving on the track is not a
    // new press.
    Mouse(0.5f, 0.5f, true);
    Mouse(-0.15f, 0, true);
    Mouse(-0.05f, 0, true);
    EXPECT_FALSE(slider->Dragging());
    EXPECT_EQ(slider->GetLevel(), 0.5f);
}

TEST_F(SliderTest, DragOutsideKeepsItLitAndReleaseAnywhereEndsIt)
{
    Grab();
    Mouse(0.6f, 0.6f, true);
    EXPECT_TRUE(slider->Dragging());
    EXPECT_TRUE(slider->HasFocus());
    EXPECT_EQ(slider->GetLevel(), 0.5f) << "movement outside the slider does not count";
    Mouse(0.6f, 0.6f, false);
    EXPECT_FALSE(slider->Dragging());
    EXPECT_FALSE(slider->HasFocus());
}

TEST_F(SliderTest, OnReentryOnlyTheLatestMovementCounts)
{
    Grab();
    // x = 0.3 is past the slider's end at 0.15. The level stays put, but the position is
    // remembered, so the next step is (0.1 - 0.3) / 0.5 = -0.4 and gives 0.1. Measured from the
    // grab it would have been +0.5.
    Mouse(0.3f, 0, true);
    Mouse(0.1f, 0, true);
    EXPECT_NEAR(slider->GetLevel(), Moved(0.5f, 0.3f, 0.1f), 1e-5);
    EXPECT_NEAR(slider->GetLevel(), 0.1f, 0.01f);
}

TEST_F(SliderTest, VerticalSliderRisesWithThePointer)
{
    Slider* vertical = new Slider("v", nullptr, Vector(0.5f, -0.3f), nullptr, Vector(0, track));
    GLWidget::AddWidget(vertical);
    EXPECT_FLOAT_EQ(vertical->GetSize().x, k);
    EXPECT_FLOAT_EQ(vertical->GetSize().y, track);
    // The middle of the knob's width. The track's lower end is half a knob below the given -0.3,
    // at -0.35, so y = -0.1 is halfway up.
    float x = 0.5f + k / 2;
    Mouse(x, -0.1f, false);
    Mouse(x, -0.1f, true);
    ASSERT_TRUE(vertical->Dragging());
    Mouse(x, 0, true);
    float expected = 0.5f + (Snapped(x, 0).y - Snapped(x, -0.1f).y) / track;
    EXPECT_NEAR(vertical->GetLevel(), expected, 1e-5);
    EXPECT_GT(vertical->GetLevel(), 0.6f);
}

TEST_F(SliderTest, TrackWithBothLengthsIsHorizontalAndNeverMoves)
{
    Slider* odd = new Slider("odd", nullptr, Vector(-0.4f, 0.5f), nullptr, Vector(track, 0.3f));
    GLWidget::AddWidget(odd);
    EXPECT_FLOAT_EQ(odd->GetSize().x, track);
    EXPECT_FLOAT_EQ(odd->GetSize().y, k);
    Mouse(-0.15f, 0.5f, false);
    Mouse(-0.15f, 0.5f, true);
    ASSERT_TRUE(odd->Dragging());
    // Moves in both directions at once, so a step along either axis would show in the level.
    Mouse(-0.05f, 0.52f, true);
    EXPECT_EQ(odd->GetLevel(), 0.5f);

    // A step divided by a length of 0 would give infinity or NaN; the exact comparison with 0.5
    // catches both.
    Slider* flat = new Slider("flat", nullptr, Vector(-0.4f, -0.5f), nullptr, Vector(0, 0));
    GLWidget::AddWidget(flat);
    Mouse(-0.4f, -0.5f, false);
    Mouse(-0.4f, -0.5f, true);
    Mouse(-0.39f, -0.48f, true);
    EXPECT_EQ(flat->GetLevel(), 0.5f) << "a track of no length does not move";
}

// Kept apart from SliderTest, whose set-up adds a slider of its own that would appear in these
// pictures.
class SliderDrawTest : public GuiTest {};

TEST_F(SliderDrawTest, KnobIsDrawnAtThePositionOfTheLevel)
{
    ThemeValues v;
    v.fillColour = Vector(1, 1, 1);
    v.fade = false;
    Theme* plain = MakeTheme(v);
    // The sampled points lie 0.03 to the side of the track line, within the knob's half width of
    // 0.05, so the line itself cannot be mistaken for the knob.
    struct Case {
        Vector track;
        // A point of the knob at level l, off the track line.
        Vector (*knob)(float l);
    } cases[] = {
        // The track runs from (-0.2, -0.2); the knob's centre is on it.
        {Vector(track, 0), [](float l) { return Vector(-0.2f + l * track, -0.17f); }},
        // Vertical: the track is at x + k / 2 of a slider placed half a knob lower.
        {Vector(0, track), [](float l) { return Vector(-0.12f, -0.25f + l * track); }},
    };
    for (const Case& c : cases) {
        Slider* slider = new Slider("s", nullptr, Vector(-0.2f, -0.2f), plain, c.track);
        GLWidget::AddWidget(slider);
        GLWidget::UpdateWidgets(1);
        struct Step {
            // A level where the knob must not be. In the second and third step it is the level
            // just left, which would reveal a knob that stayed behind.
            float level, elsewhere;
        } steps[] = {{0.5f, 0.9f}, {0.9f, 0.5f}, {0.2f, 0.9f}};
        for (const Step& step : steps) {
            slider->SetLevel(step.level);
            Draw();
            Vector at = c.knob(step.level);
            Vector away = c.knob(step.elsewhere);
            // Colour 1 at alpha 0.5 over black.
            EXPECT_NEAR(ReadPixel(at.x, at.y).x, 0.5f, 0.02f) << step.level;
            EXPECT_NEAR(ReadPixel(away.x, away.y).x, 0.0f, 0.02f) << step.level;
        }
        // Both cases place their slider at the same spot, so the first must go before the second
        // is drawn.
        GLWidget::RemoveWidget(slider);
    }
}

} // namespace
