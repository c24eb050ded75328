/*
 * Checks how a text label measures, wraps and paints its text. The text a label is built with
 * fixes its width, and texts set later are wrapped to that width, so several tests build with a
 * sizing text and then set another. The font scale is shared between widgets and changes when a
 * widget is made, so the order of making widgets, scaling the font and drawing matters here.
 * Results are read back as strings or as window pixels.
 */
#include <gmock/gmock.h>

#include <GL/gl.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/glwidget/label.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

class LabelTest : public GuiTest {
protected:
    static std::vector<uint8_t> WindowPixels() { return ReadWindowPixels(width, height); }
};

TEST_F(LabelTest, SizeCoversTheWidestLineAndEveryLine)
{
    const float fx = 0.04f;
    const float fy = 0.05f;
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"one line", 1}, {"first\nsecond", 2}, {"a\nlonger middle\nc", 3}, {"", 1}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Label* label = new Label("l", nullptr, Vector(0, 0), nullptr, c.text);
        std::string err = testing::internal::GetCapturedStderr();
        // Making the label changes the shared font's scale, so fx and fy are set only afterwards.
        // The expected width below is measured at this scale.
        GLWidget::GetFont().SetSize(fx, fy);
        EXPECT_FLOAT_EQ(label->GetSize().x, GLWidget::GetFont().Length("%s", c.text) + fx) << c.text;
        // An empty text still takes one line, 1 * 1.3 * 0.05 = 0.065; three lines take 0.195.
        EXPECT_FLOAT_EQ(label->GetSize().y, c.lines * 1.3f * fy) << c.text;
        EXPECT_THAT(err, testing::StartsWith("label - " + std::to_string(c.lines) + " - ")) << c.text;
        EXPECT_THAT(err, testing::EndsWith(std::string("\n") + c.text + "\n")) << c.text;
    }
}

TEST_F(LabelTest, SetTextKeepsPercentSignsAsPassed)
{
    Label* label = new Label("l", nullptr, Vector(0, 0), nullptr, "50%% done");
    EXPECT_EQ(label->GetText(), "50%% done") << "a constructed text is already a format";
    // Label text is a printf format, so SetText doubles the percent signs of plain text while the
    // constructor takes its text as already escaped.
    label->SetText("100% sure, 5%d");
    EXPECT_EQ(label->GetText(), "100%% sure, 5%%d");
    EXPECT_EQ(label->GetType(), "Label");
}

TEST_F(LabelTest, TextIsWrappedAtTheLastSpaceToTheLabelsWidth)
{
    // This text sets the width for the cases below. A line that gets too long is broken at a
    // blank, which the line feed replaces, so a word without blanks stays whole even when it is
    // too wide.
    Label* label = new Label("l", nullptr, Vector(0, 0), nullptr, "aaaa bbbb");
    struct Case {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"aaaa bbbb", "aaaa bbbb"},
        {"aaaa bbbb cccc", "aaaa bbbb\ncccc"},
        {"aaaa bbbb cccc dddd", "aaaa bbbb\ncccc dddd"},
        {"aa\tbbbbbbbbbbbb", "aa\nbbbbbbbbbbbb"},
        {"abcdefghijklmnopq", "abcdefghijklmnopq"},
        {"aa\nbb cc", "aa\nbb cc"},
    };
    for (const Case& c : cases) {
        label->SetText(c.text);
        EXPECT_EQ(label->Wrapped(), c.wrapped);
    }
}

TEST_F(LabelTest, WrappedLinesAreDrawnUpwardsFromTheLowerEdge)
{
    ThemeValues big;
    big.fontSize = Vector(0.1f, 0.12f);
    Label* label = new Label("l", nullptr, Vector(-0.8f, -0.3f), MakeTheme(big), "aaaa bbbb");
    GLWidget::AddWidget(label);
    Draw();
    // A line is 1.3 * 0.12 = 0.156 high, so from the label's edge at -0.3 the lower line reaches
    // to -0.144 and the upper one to 0.012. The rectangles lie around these bands.
    const Vector lowerLine(-0.8f, -0.29f, 0.2f, -0.16f);
    const Vector upperLine(-0.8f, -0.13f, 0.2f, 0.03f);
    const Vector lowerRight(-0.3f, -0.29f, 0.2f, -0.16f);
    EXPECT_GT(InkIn(lowerLine), 100);
    EXPECT_GT(InkIn(lowerRight), 50) << "one long line";
    EXPECT_EQ(InkIn(upperLine), 0);

    label->SetText("aaaa bbbb cccc");
    Draw();
    EXPECT_GT(InkIn(upperLine), 100) << "the first line moved up";
    EXPECT_GT(InkIn(lowerLine), 50);
    EXPECT_EQ(InkIn(lowerRight), 0) << "only the short last line is at the bottom";
}

// Wrapping as first described: every prefix of the current line measured
// whole with the font.
std::string WrappedByMeasuringEachPrefix(const std::string& text, float width)
{
    std::string output;
    std::string line;
    for (char c : text) {
        line += c;
        // Length reads its argument as a format, so a percent sign in the text has to be doubled
        // before measuring.
        if (GLWidget::GetFont().Length(EscapeFormat(line).c_str()) > width) {
            size_t space = output.find_last_of(" \t");
            // The search covers the whole output, so a long word can also break an earlier line.
            // With characters one unit wide and a width of 5, "a b cccccccc" breaks first before
            // the c's, then between a and b.
            if (space != std::string::npos)
                output[space] = '\n';
            // The part of the word carried over to the new line is not counted towards that line's
            // width; measuring starts again with the next character.
            line.clear();
        }
        output += c;
    }
    return output;
}

// Random texts of narrow and wide letters, blanks, line feeds, runs of
// percent signs, a code without a glyph and zero bytes.
TEST_F(LabelTest, WrappingMeasuresLinesAsTheFontDoes)
{
    const char letters[] = {'a', 'W', 'i', '.', ' ', ' ', '\t', '\n', '%', '%', '\xC8', '\0'};
    // The fixed seed gives the same texts in each run, so the case number in a failure message is
    // enough to find the text again.
    std::mt19937 random(1358);
    for (const char* sizing : {"ab", "aaaa bbbb", "a label of some forty characters or so"}) {
        Label* label = new Label("l", nullptr, Vector(0, 0), nullptr, sizing);
        for (int i = 0; i < 300; ++i) {
            std::string text(random() % 120, ' ');
            for (char& c : text)
                c = letters[random() % sizeof letters];
            // The qualified call takes the base class's SetText, so runs of percent signs reach
            // the wrapping undoubled, as the reference function gets them.
            label->GLWidget::SetText(text);
            ASSERT_EQ(label->Wrapped(), WrappedByMeasuringEachPrefix(text, label->GetSize().x))
                << "sizing '" << sizing << "', case " << i;
        }
    }
}

// A label drawn before and after its text, or the font scale set by the
// widget made last, changed must look exactly like one drawn first after it.
TEST_F(LabelTest, RedrawingFollowsTheTextAndTheFontScale)
{
    ThemeValues small;
    small.fontSize = Vector(0.05f, 0.06f);
    ThemeValues big;
    big.fontSize = Vector(0.1f, 0.12f);
    Theme* smallTheme = MakeTheme(small);
    Theme* bigTheme = MakeTheme(big);
    const Vector pos(-0.9f, -0.2f);
    const std::string first = "aaaa bbbb cccc dddd";
    const std::string second = "dddd cccc bbbb aaaa";

    std::vector<uint8_t> smallFirst, smallSecond, bigSecond;
    {
        Label* label = new Label("l", nullptr, pos, smallTheme, first);
        GLWidget::AddWidget(label);
        Draw();
        smallFirst = WindowPixels();
        label->SetText(second);
        Draw();
        smallSecond = WindowPixels();
        // This label is never added to the GUI. Making it sets the font to the big scale, and that
        // alone must change how the first label is drawn.
        Label* scale = new Label("scale", nullptr, pos, bigTheme, "x");
        Draw();
        bigSecond = WindowPixels();
        Destroy({label, scale});
    }
    // If two of these pictures were alike, the comparisons below could pass with a stale drawing.
    ASSERT_NE(smallFirst, smallSecond);
    ASSERT_NE(smallSecond, bigSecond) << "the larger scale wraps and draws the text anew";

    for (bool bigScale : {false, true}) {
        Label* label = new Label("l", nullptr, pos, smallTheme, first);
        // The text changes before the first draw, so nothing kept from an earlier drawing can
        // affect this picture.
        label->SetText(second);
        Label* scale = new Label("scale", nullptr, pos, bigScale ? bigTheme : smallTheme, "x");
        GLWidget::AddWidget(label);
        Draw();
        EXPECT_TRUE(WindowPixels() == (bigScale ? bigSecond : smallSecond)) << "big scale " << bigScale;
        Destroy({label, scale});
    }
}

} // namespace

namespace {

// The brightest ink of the window, channel by channel.
Vector BrightestInk(const std::vector<uint8_t>& pixels)
{
    Vector most(0, 0, 0);
    // Adding to i instead of subtracting from the unsigned size keeps the loop from running on an
    // empty vector. The maxima may come from different pixels: one red and one green pixel give
    // (1, 1, 0).
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        most.x = std::max(most.x, pixels[i] / 255.0f);
        most.y = std::max(most.y, pixels[i + 1] / 255.0f);
        most.z = std::max(most.z, pixels[i + 2] / 255.0f);
    }
    return most;
}

TEST_F(LabelTest, AColourOfItsOwnReplacesTheThemesUntilCleared)
{
    ThemeValues white;
    white.fontSize = Vector(0.1f, 0.12f);
    Label* label = new Label("l", nullptr, Vector(-0.8f, -0.3f), MakeTheme(white), "MMMM");
    GLWidget::AddWidget(label);
    Draw();
    // Taken after a draw, because wrapping the text can still change the look.
    std::string themeLook = GLWidget::GetLook();
    label->SetTextColour(Vector(1, 0, 0));
    EXPECT_NE(GLWidget::GetLook(), themeLook) << "the kept picture must see the colour";
    Draw();
    Vector red = BrightestInk(WindowPixels());
    EXPECT_GT(red.x, 0.9f);
    // White ink would give green and blue near 1, so low values show that the colour replaces the
    // theme's. The background counts too and must be dark.
    EXPECT_LT(red.y, 0.05f);
    EXPECT_LT(red.z, 0.05f);
    label->ClearTextColour();
    EXPECT_EQ(GLWidget::GetLook(), themeLook);
    Draw();
    Vector theme = BrightestInk(WindowPixels());
    EXPECT_GT(theme.y, 0.9f) << "the theme's white again";
    EXPECT_GT(theme.z, 0.9f);
}

}
