/*
 * Feeds pointer events to buttons and checks their state, then draws them and checks pixels read
 * back from the screen. The first fixture owns one captioned button and two helpers that put the
 * pointer over it or away from it with the left button up or down; the order of those calls is the
 * scenario. The second supplies a theme whose parts differ in colour, and its tests build their
 * own button and compare pixels with a theme colour times a brightness. Fades advance only when a
 * test calls UpdateWidgets.
 */
#include <cstdlib>

#include "engine/glwidget/button.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

class ButtonTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        button = new Button("b", nullptr, Vector(-0.2f, -0.1f), nullptr, "OK");
        GLWidget::AddWidget(button);
        // The bounding box holds one corner in x and y and the opposite one in z and w, so the
        // averages give the centre, which is inside whatever size the caption leads to.
        Vector box = button->Getbbox();
        insideX = (box.x + box.z) / 2;
        insideY = (box.y + box.w) / 2;
    }

    void Over(bool left) { Mouse(insideX, insideY, left); }
    static void Away(bool left) { Mouse(0.7f, 0.7f, left); }

    // The GUI's, released after the test.
    Button* button = nullptr;
    float insideX = 0;
    float insideY = 0;
};

// Clicked tells whether the button is down now and can be read repeatedly. BeenClicked reports a
// press once and clears it by being read.
TEST_F(ButtonTest, PressOverTheButtonClicksItOnce)
{
    Over(false);
    EXPECT_FALSE(button->Clicked());
    Over(true);
    EXPECT_TRUE(button->Clicked());
    EXPECT_TRUE(button->BeenClicked());
    EXPECT_FALSE(button->BeenClicked());
    Over(true);
    EXPECT_FALSE(button->BeenClicked()) << "holding is not another click";
    Over(false);
    EXPECT_FALSE(button->Clicked());
    EXPECT_EQ(button->GetType(), "Button");
}

// Leaving with the button held keeps both the pressed state and the focus; the release ends both,
// even though it happens elsewhere.
TEST_F(ButtonTest, HeldButtonStaysPressedAfterThePointerLeaves)
{
    Over(false);
    Over(true);
    Away(true);
    EXPECT_TRUE(button->Clicked());
    EXPECT_TRUE(button->HasFocus());
    Away(false);
    EXPECT_FALSE(button->Clicked());
    EXPECT_FALSE(button->HasFocus());
}

TEST_F(ButtonTest, PressStartedOffTheButtonNeverPressesIt)
{
    Away(true);
    Over(true);
    EXPECT_FALSE(button->Clicked());
    EXPECT_FALSE(button->BeenClicked());
    // The release ends the press that began outside, so the next one starts over the button and
    // counts.
    Over(false);
    Over(true);
    EXPECT_TRUE(button->BeenClicked());
}

// A press is remembered as a flag, not a count, and neither the release nor leaving the button
// clears it.
TEST_F(ButtonTest, ClickWaitsForThePollThroughLaterEvents)
{
    Over(false);
    Over(true);
    Over(false);
    Over(false);
    Over(true);
    Over(false);
    Away(false);
    EXPECT_TRUE(button->BeenClicked()) << "two clicks before the poll report one";
    EXPECT_FALSE(button->BeenClicked());
}

TEST_F(ButtonTest, SizeFitsTheCaption)
{
    GLWidget::GetFont().SetSize(0.04f, 0.05f);
    EXPECT_FLOAT_EQ(button->GetSize().x, GLWidget::GetFont().Length("OK") + 0.04f);
    EXPECT_FLOAT_EQ(button->GetSize().y, 1.5f * 0.05f);
    Button* percent = new Button("p", nullptr, Vector(0, 0), nullptr, "50%d");
    // Length reads its argument as a format, where %% stands for one percent sign, so the doubled
    // sign here measures the plain caption 50%d.
    EXPECT_FLOAT_EQ(percent->GetSize().x, GLWidget::GetFont().Length("50%%d") + 0.04f)
        << "a caption is never a format";
}

class ButtonDrawTest : public GuiTest {
protected:
    // Fill, border and text differ clearly in their channels, so a pixel tells which part was
    // drawn there.
    ThemeValues Colours()
    {
        ThemeValues v;
        v.fillColour = Vector(0.2f, 0.4f, 0.8f);
        v.borderColour = Vector(1, 0, 0);
        v.textColour = Vector(0, 1, 0);
        v.lineWidth = 4;
        v.fontSize = Vector(0.2f, 0.4f);
        v.pressOffset = Vector(0.05f, 0, 0);
        return v;
    }
};

// The scale is the expected brightness, or 1 / 255 when the colour is given in bytes. The
// tolerance is two and a half steps of an 8-bit channel, about 0.01.
void ExpectColour(const Vector& actual, const Vector& expected, float scale, const char* what)
{
    const float tolerance = 2.5f / 255;
    EXPECT_NEAR(actual.x, expected.x * scale, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y * scale, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z * scale, tolerance) << what;
}

TEST_F(ButtonDrawTest, FillAndBorderAtTheFadedBrightness)
{
    ThemeValues v = Colours();
    // A blank caption: the plate without ink on it.
    Button* button = new Button("b", nullptr, Vector(-0.1f, -0.3f), MakeTheme(v), " ");
    GLWidget::AddWidget(button);
    Vector box = button->Getbbox();
    float midX = (box.x + box.z) / 2;
    float midY = (box.y + box.w) / 2;

    Draw();
    ExpectColour(ReadPixel(midX, midY), v.fillColour, v.dimBrightness, "dim fill");
    ExpectColour(ReadPixel(box.x, midY), v.borderColour, v.dimBrightness, "dim border");

    Mouse(midX, midY, false);
    // Half of a fade that takes 500 in all, so the expected brightness is the mean of dim and lit:
    // 0.6 and 1.0 would give 0.8.
    GLWidget::UpdateWidgets(250);
    Draw();
    float halfway = 0.5f * v.dimBrightness + 0.5f * v.litBrightness;
    ExpectColour(ReadPixel(midX, midY), v.fillColour, halfway, "fading in");

    GLWidget::UpdateWidgets(250);
    // One step beyond the 500, so the pixels are read with the fade complete.
    GLWidget::UpdateWidgets(1);
    Draw();
    ExpectColour(ReadPixel(midX, midY), v.fillColour, v.litBrightness, "lit fill");
    ExpectColour(ReadPixel(box.z, midY), v.borderColour, v.litBrightness, "lit border");
}

TEST_F(ButtonDrawTest, PressedButtonIsDrawnAtItsOffset)
{
    ThemeValues v = Colours();
    Button* button = new Button("b", nullptr, Vector(-0.1f, -0.3f), MakeTheme(v), " ");
    GLWidget::AddWidget(button);
    Vector box = button->Getbbox();
    float midY = (box.y + box.w) / 2;
    // Outside the plate at rest by 0.03, but covered once the press moves the plate right by 0.05.
    float beyond = box.z + 0.03f;
    Draw();
    ExpectColour(ReadPixel(beyond, midY), Vector(0, 0, 0), 1, "right of the plate");
    // No UpdateWidgets call follows, so the fade has not begun and the moved plate is still
    // expected at the dim brightness.
    Mouse((box.x + box.z) / 2, midY, true);
    ASSERT_TRUE(button->Clicked());
    Draw();
    ExpectColour(ReadPixel(beyond, midY), v.fillColour, v.dimBrightness, "moved right by the offset");
}

TEST_F(ButtonDrawTest, CaptionIsDrawnInTheTextColour)
{
    ThemeValues v = Colours();
    Button* button = new Button("b", nullptr, Vector(-0.3f, -0.3f), MakeTheme(v), "HH");
    GLWidget::AddWidget(button);
    Draw();
    Vector box = button->Getbbox();
    int green = 0;
    // Walks one row through the caption and counts nearly pure green pixels. The plate cannot be
    // counted by mistake: its fill has only 0.4 green, and its border none.
    for (float x = box.x + 0.1f; x < box.z - 0.1f; x += 0.004f) {
        Vector p = ReadPixel(x, box.y + 0.3f);
        if (p.y > 0.9f && p.x < 0.1f)
            ++green;
    }
    EXPECT_GT(green, 5);
}

TEST_F(ButtonDrawTest, TexturedButtonShowsItsThemeTexture)
{
    std::string atlas = dir + "/plate.tga";
    ASSERT_EQ(system(("convert -size 8x8 xc:'#4080c0' -compress RLE " + atlas).c_str()), 0);
    ThemeValues v = Colours();
    // White fill and no fade leave the texture's own colour on the screen, so 0x40 should read
    // back as about 0.25.
    v.fillColour = Vector(1, 1, 1);
    v.textureName = atlas;
    v.fade = false;
    Button* button = new Button("t", nullptr, Vector(-0.2f, -0.2f), MakeTheme(v), Vector(0.4f, 0.3f));
    GLWidget::AddWidget(button);
    EXPECT_EQ(button->GetText(), "");
    EXPECT_NE(button->GetImage().GetName(), 0u);
    GLWidget::UpdateWidgets(1);
    Draw();
    ExpectColour(ReadPixel(0, -0.05f), Vector(0x40, 0x80, 0xc0), 1.0f / 255, "texture");
    ExpectColour(ReadPixel(-0.2f, -0.05f), v.borderColour, 1, "untextured border");
}

} // namespace
