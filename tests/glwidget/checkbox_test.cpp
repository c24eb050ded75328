/*
 * Checks how check widgets toggle, how large they are and how their mark fades. The first fixture
 * presses over a single checkbox and reads its state. The second makes an image of plain grey
 * columns and uses it as the texture of a checkbox and then of an option box, so one pixel's grey
 * tells how much of the mark covers the box. Time passes only through UpdateWidgets, which lets
 * the checks stop a fade at its start, middle and end.
 */
#include <cstdlib>
#include <functional>

#include "engine/glwidget/checkbox.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/optionbox.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

class CheckboxTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        box = new Checkbox("c", nullptr, Vector(-0.2f, -0.2f), nullptr, "tick");
        GLWidget::AddWidget(box);
    }

    // A point 0.05 in from the corner at (-0.2, -0.2), inside the square of side 0.1 that holds
    // the mark.
    void Over(bool left) { Mouse(-0.15f, -0.15f, left); }

    // The GUI's, released after the test.
    Checkbox* box = nullptr;
};

// Clicked is the ticked state here: a new press flips it, and further events with the button held
// leave it alone until a release.
TEST_F(CheckboxTest, EachPressOverTheBoxToggles)
{
    EXPECT_FALSE(box->Clicked());
    Over(false);
    Over(true);
    EXPECT_TRUE(box->Clicked());
    EXPECT_EQ(box->GetPressFade(), 1.0f);
    Over(true);
    Over(true);
    EXPECT_TRUE(box->Clicked()) << "holding does not toggle again";
    Over(false);
    Over(true);
    EXPECT_FALSE(box->Clicked());
    EXPECT_EQ(box->GetType(), "Checkbox");
}

// The press began at (0.5, 0.5), so sliding onto the box with it held neither ticks the box nor
// starts the press fade.
TEST_F(CheckboxTest, PressStartedOffTheBoxDoesNotToggle)
{
    Mouse(0.5f, 0.5f, true);
    Over(true);
    EXPECT_FALSE(box->Clicked());
    EXPECT_EQ(box->GetPressFade(), 0.0f);
}

TEST_F(CheckboxTest, SizeHoldsTheMarkAndTheCaption)
{
    // Twice the font height of 0.05. The same rule gives the taller font its 0.16 from 0.08.
    const float k = 0.1f;
    GLWidget::GetFont().SetSize(0.04f, 0.05f);
    EXPECT_FLOAT_EQ(box->GetSize().x, GLWidget::GetFont().Length("tick ") + k + 0.04f);
    EXPECT_FLOAT_EQ(box->GetSize().y, k);
    Checkbox* empty = new Checkbox("e", nullptr, Vector(0, 0), nullptr, "");
    EXPECT_FLOAT_EQ(empty->GetSize().x, k);
    EXPECT_FLOAT_EQ(empty->GetSize().y, k);
    ThemeValues tall;
    tall.fontSize = Vector(0.04f, 0.08f);
    Checkbox* high = new Checkbox("h", nullptr, Vector(0, 0), MakeTheme(tall), "x");
    EXPECT_FLOAT_EQ(high->GetSize().y, 0.16f);
}

// Box and mark rectangles of the configuration are columns of one atlas,
// each of its own grey, so the drawn grey tells which rectangle was used.
class CheckMarkDrawTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        std::string atlas = dir + "/atlas.tga";
        // The +append option joins the squares side by side, so the columns from the left are
        // 0x20, 0xc0, 0x40 and 0xff. Their order decides which grey each rectangle shows.
        std::string command = "convert -size 4x4 xc:'#202020' -size 4x4 xc:'#c0c0c0' -size 4x4 xc:'#404040' "
                              "-size 4x4 xc:'#ffffff' +append -type TrueColor -compress RLE " +
                              atlas;
        ASSERT_EQ(system(command.c_str()), 0);
        ThemeValues v;
        // A white fill without fading leaves the greys of the image unscaled.
        v.fillColour = Vector(1, 1, 1);
        v.textureName = atlas;
        v.fade = false;
        marked = MakeTheme(v);
    }

    Theme* marked = nullptr;
};

TEST_F(CheckMarkDrawTest, MarkFadesInAfterTickingAndOutAfterUnticking)
{
    struct Case {
        const char* type;
        // Builds the widget only when its case runs. Both cases use the same spot, so the first
        // widget is destroyed before the second is made.
        std::function<GLWidget*()> make;
        float boxGrey, markGrey;
    } cases[] = {
        {"Checkbox", [&] { return new Checkbox("c", nullptr, Vector(-0.05f, -0.05f), marked, ""); },
         0x40 / 255.0f, 1.0f},
        {"Optionbox", [&] { return new Optionbox("o", nullptr, Vector(-0.05f, -0.05f), marked, ""); },
         0x20 / 255.0f, 0xc0 / 255.0f},
    };
    const float tolerance = 3.0f / 255;
    for (const Case& c : cases) {
        GLWidget* widget = c.make();
        GLWidget::AddWidget(widget);
        GLWidget::UpdateWidgets(0);
        // Draws anew on each call, so each check sees the present state. One channel is enough, as
        // the image is grey.
        auto drawn = [] {
            Draw();
            return ReadPixel(0, 0).x;
        };
        EXPECT_NEAR(drawn(), c.boxGrey, tolerance) << c.type << " unticked";
        Mouse(0, 0, true);
        ASSERT_TRUE(widget->Clicked()) << c.type;
        EXPECT_NEAR(drawn(), c.boxGrey, tolerance) << c.type << " just ticked";
        GLWidget::UpdateWidgets(250);
        // Mark colour f times its grey, with alpha f, over the box.
        float half = 0.5f * 0.5f * c.markGrey + 0.5f * c.boxGrey;
        // For the checkbox 0.25 * 1 + 0.5 * 0.251, about 0.376; for the option box 0.25 * 0.753 +
        // 0.5 * 0.125, about 0.251.
        EXPECT_NEAR(drawn(), half, tolerance) << c.type << " fading in";
        GLWidget::UpdateWidgets(250);
        GLWidget::UpdateWidgets(1);
        EXPECT_NEAR(drawn(), c.markGrey, tolerance) << c.type << " ticked";
        // Taking the focus away clears the option box. The checkbox needs a release and a second
        // press, since holding does not toggle.
        if (c.type == std::string("Optionbox"))
            widget->SetFocussed(nullptr);
        else {
            Mouse(0, 0, false);
            Mouse(0, 0, true);
        }
        ASSERT_FALSE(widget->Clicked()) << c.type;
        // The state changes at once, but the mark still shows in full because no time has passed.
        EXPECT_NEAR(drawn(), c.markGrey, tolerance) << c.type << " just cleared";
        GLWidget::UpdateWidgets(250);
        EXPECT_NEAR(drawn(), half, tolerance) << c.type << " fading out";
        GLWidget::UpdateWidgets(250);
        GLWidget::UpdateWidgets(1);
        EXPECT_NEAR(drawn(), c.boxGrey, tolerance) << c.type << " cleared";
        EXPECT_TRUE(GuiContext::Current().Destroy(widget));
    }
}

} // namespace
