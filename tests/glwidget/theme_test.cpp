/*
 * Checks how Theme reads its text file and how GLWidget reads its configuration. A ThemeValues
 * holds the values of one file: FileText writes them out, Read parses them back, and ExpectTheme
 * compares the result field by field. Both readers take a file line by line, stop at the first bad
 * line, report its number and keep what came before, so the failure cases expect a mixture of new
 * and former values. GLWidget's values are static, so the configuration cases start from what the
 * fixture has read.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/theme.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Compares all four components; a vector made of three numbers has 1 as its fourth. The name tells
// the failures apart, as they are all reported from these same lines.
void ExpectVector(const Vector& actual, const Vector& expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
}

// Every field of the theme against the values of a file.
void ExpectTheme(const Theme& theme, const ThemeValues& v)
{
    ExpectVector(theme.GetTextColour(), v.textColour, "textColour");
    ExpectVector(theme.GetBorderColour(), v.borderColour, "borderColour");
    ExpectVector(theme.GetFillColour(), v.fillColour, "fillColour");
    ExpectVector(theme.GetSpareColour(), v.spareColour, "spareColour");
    EXPECT_FLOAT_EQ(theme.GetAlpha(), v.alpha);
    EXPECT_FLOAT_EQ(theme.GetListAlpha(), v.listAlpha);
    EXPECT_FLOAT_EQ(theme.GetLineWidth(), v.lineWidth);
    EXPECT_FLOAT_EQ(theme.GetBorder(), v.border);
    EXPECT_FLOAT_EQ(theme.GetBevel(), v.bevel);
    EXPECT_FLOAT_EQ(theme.GetSpareValue(), v.spareValue);
    ExpectVector(theme.GetFontSize(), v.fontSize, "fontSize");
    EXPECT_FLOAT_EQ(theme.GetDimBrightness(), v.dimBrightness);
    EXPECT_FLOAT_EQ(theme.GetLitBrightness(), v.litBrightness);
    ExpectVector(theme.GetPressOffset(), v.pressOffset, "pressOffset");
    EXPECT_FLOAT_EQ(theme.GetMarkSize(), v.markSize);
    EXPECT_EQ(theme.GetTextureName(), v.textureName);
    EXPECT_EQ(theme.GetFade(), v.fade);
}

ThemeValues Distinct()
{
    // No two colours and no two single numbers are alike, so a value that ends up in the wrong
    // field shows. The texture is "NULL" so that reading does not depend on an image file.
    ThemeValues v;
    v.textColour = Vector(0.1f, 0.2f, 0.3f);
    v.borderColour = Vector(0.4f, 0.5f, 0.6f);
    v.fillColour = Vector(0.7f, 0.8f, 0.9f);
    v.spareColour = Vector(0.15f, 0.25f, 0.35f);
    v.alpha = 0.55f;
    v.listAlpha = 0.65f;
    v.lineWidth = 3.5f;
    v.border = 0.0125f;
    v.bevel = 0.2f;
    v.spareValue = 0.004f;
    v.fontSize = Vector(0.06f, 0.07f);
    v.dimBrightness = 0.45f;
    v.litBrightness = 0.95f;
    v.pressOffset = Vector(0.01f, -0.02f, 0.03f);
    v.markSize = 0.12f;
    v.textureName = "NULL";
    v.fade = false;
    return v;
}

class ThemeTest : public GuiTest {};

TEST_F(ThemeTest, NewThemeHoldsTheBuiltInDefaults)
{
    Theme fresh;
    ThemeValues defaults;
    // The texture name is set by hand. The other defaults come from ThemeValues, so they have to
    // stay equal to those built into Theme.
    defaults.textureName = "gui.tga";
    ExpectTheme(fresh, defaults);
}

TEST_F(ThemeTest, EveryLineIsReadIntoItsField)
{
    ThemeValues v = Distinct();
    std::string file = WriteFile("all.theme", v.FileText());
    Theme read;
    // Begins after the file was written, so that the text compared below is only what Read prints.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(read.Read(file));
    std::string err = testing::internal::GetCapturedStderr();
    ExpectTheme(read, v);
    EXPECT_EQ(read.GetTexture().GetName(), 0u) << "NULL means no texture";
    // Each value after its line, in the line's own form; no "loading " line.
    EXPECT_EQ(err, "reading theme " + file + "\n"
                   "(0.1, 0.2, 0.3, 1)\n(0.4, 0.5, 0.6, 1)\n(0.7, 0.8, 0.9, 1)\n(0.15, 0.25, 0.35, 1)\n"
                   "0.55\n0.65\n3.5\n0.0125\n0.2\n0.004\n"
                   "(0.06, 0.07, 0, 1)\n0.45 0.95\n(0.01, -0.02, 0.03, 1)\n0.12\nNULL\n0\n"
                   "read theme " + file + "\n");
}

TEST_F(ThemeTest, CommentsAfterTheValuesAreIgnored)
{
    ThemeValues v = Distinct();
    std::string text = v.FileText();
    std::string commented;
    // Takes one line per round and puts it back with words and numbers behind its values. The text
    // has to end in a newline: otherwise find gives npos, end + 1 wraps to 0 and the loop begins
    // again.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The trailing numbers matter as well: a line must take no more values than it needs, and
        // the texture name must end at the first blank.
        commented += text.substr(start, end - start) + "   trailing words 12 34\n";
        start = end + 1;
    }
    Theme read;
    EXPECT_TRUE(read.Read(WriteFile("commented.theme", commented)));
    ExpectTheme(read, v);
}

TEST_F(ThemeTest, TextureNamedInTheFileIsLoaded)
{
    std::string atlas = dir + "/atlas.tga";
    // Makes a small image in one colour with ImageMagick's convert, which has to be installed; any
    // other exit status than 0 ends the test here.
    ASSERT_EQ(system(("convert -size 8x8 xc:'#40c080' -compress RLE " + atlas).c_str()), 0);
    ThemeValues v;
    v.textureName = atlas;
    Theme read;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(read.Read(WriteFile("textured.theme", v.FileText())));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("loading " + atlas + "\n"));
    // OpenGL does not use 0 as the name of a texture, so another value means that one was made.
    EXPECT_NE(read.GetTexture().GetName(), 0u);
}

TEST_F(ThemeTest, MissingFileKeepsTheDefaultsAndSaysSo)
{
    Theme read;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(read.Read(dir + "/absent.theme"));
    std::string err = testing::internal::GetCapturedStderr();
    // The message has to name the file, so that a user can tell which of several themes is absent.
    EXPECT_THAT(err, HasSubstr(dir + "/absent.theme"));
    ThemeValues defaults;
    defaults.textureName = "gui.tga";
    ExpectTheme(read, defaults);
}

// The defaults with the fields of the lines before line taken from read.
ThemeValues ReadBefore(const ThemeValues& read, int line)
{
    ThemeValues v;
    v.textureName = "gui.tga";
    // Stops before the given line, which therefore keeps its default along with those after it.
    // For 5, the four colours come from the file and everything from alpha on is built in.
    for (int l = 1; l < line; ++l) {
        switch (l) {
        case 1: v.textColour = read.textColour; break;
        case 2: v.borderColour = read.borderColour; break;
        case 3: v.fillColour = read.fillColour; break;
        case 4: v.spareColour = read.spareColour; break;
        case 5: v.alpha = read.alpha; break;
        case 6: v.listAlpha = read.listAlpha; break;
        case 7: v.lineWidth = read.lineWidth; break;
        case 8: v.border = read.border; break;
        case 9: v.bevel = read.bevel; break;
        case 10: v.spareValue = read.spareValue; break;
        case 11: v.fontSize = read.fontSize; break;
        // This line carries two values, which are taken together or not at all.
        case 12: v.dimBrightness = read.dimBrightness, v.litBrightness = read.litBrightness; break;
        case 13: v.pressOffset = read.pressOffset; break;
        case 14: v.markSize = read.markSize; break;
        case 15: v.textureName = read.textureName; break;
        default: v.fade = read.fade; break;
        }
    }
    return v;
}

TEST_F(ThemeTest, ReadingStopsAtTheFirstBadValue)
{
    ThemeValues v = Distinct();
    // The line to spoil and the text to put there: words, a number with a unit stuck to it, a good
    // value followed by a bad one, and the spellings of infinity and not-a-number, which C's
    // number parsing would accept.
    struct Case {
        int line;
        std::string replacement;
    } cases[] = {
        {1, "white"}, {5, "opaque"}, {7, "2.5px"}, {12, "0.5 bright"}, {16, "yes"},
        {2, "1 nan 0"}, {8, "inf"},   {11, "0.04 -INF"},
    };
    for (const Case& c : cases) {
        std::string text = v.FileText();
        size_t start = 0;
        for (int line = 1; line < c.line; ++line)
            start = text.find('\n', start) + 1;
        text.replace(start, text.find('\n', start) - start, c.replacement);
        std::string file = WriteFile("bad.theme", text);
        // A new theme for each case, so that fields after the bad line hold the defaults and not
        // values from the case before.
        Theme read;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(read.Read(file)) << c.replacement;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_THAT(err, HasSubstr(file)) << c.replacement;
        EXPECT_THAT(err, HasSubstr("line " + std::to_string(c.line) + ":")) << c.replacement;
        // The closing message must be absent. The opening one says "reading theme", which does not
        // contain these words.
        EXPECT_THAT(err, Not(HasSubstr("read theme"))) << c.replacement;
        ExpectTheme(read, ReadBefore(v, c.line));
    }
}

TEST_F(ThemeTest, FileEndingEarlyNamesTheMissingLine)
{
    std::string text = Distinct().FileText();
    size_t start = 0;
    for (int line = 1; line <= 10; ++line)
        start = text.find('\n', start) + 1;
    std::string file = WriteFile("short.theme", text.substr(0, start));
    Theme read;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(read.Read(file));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr(file));
    EXPECT_THAT(err, HasSubstr("line 11"));
    ExpectTheme(read, ReadBefore(Distinct(), 11));
}

TEST_F(ThemeTest, LongTextureNameIsCut)
{
    ThemeValues v;
    // 600 letters is more than a theme keeps: 511 stay and the other 89 are dropped. They must not
    // be taken for the line that follows, hence the check of the fade value.
    v.textureName = std::string(600, 't');
    v.fade = false;
    Theme read;
    // No image has this name, yet reading succeeds: a texture that cannot be loaded does not make
    // the theme file bad.
    EXPECT_TRUE(read.Read(WriteFile("long.theme", v.FileText())));
    EXPECT_EQ(read.GetTextureName(), std::string(511, 't'));
    EXPECT_FALSE(read.GetFade()) << "the line after it is still read";
}

TEST_F(ThemeTest, ConfigurationFillsFontRectanglesAndFadeSpeed)
{
    // The fixture read its configuration already.
    struct Case {
        // Each rectangle is given by two opposite corners in texture coordinates. All are a
        // quarter wide and high: four side by side, and the knob in the next row.
        Vector actual, expected;
        const char* what;
    } cases[] = {
        {GLWidget::GetOptionCoords(), Vector(0, 0, 0.25f, 0.25f), "option"},
        {GLWidget::GetOptionMarkCoords(), Vector(0.25f, 0, 0.5f, 0.25f), "option mark"},
        {GLWidget::GetCheckCoords(), Vector(0.5f, 0, 0.75f, 0.25f), "check"},
        {GLWidget::GetCheckMarkCoords(), Vector(0.75f, 0, 1, 0.25f), "check mark"},
        {GLWidget::GetKnobCoords(), Vector(0, 0.25f, 0.25f, 0.5f), "knob"},
    };
    for (const Case& c : cases)
        ExpectVector(c.actual, c.expected, c.what);
    EXPECT_FLOAT_EQ(GLWidget::GetFadeSpeed(), 0.002f);
    EXPECT_FLOAT_EQ(GLWidget::GetHalfHeight(), 1.3f);
    // A length depends on the size set last, so one is set before measuring.
    GLWidget::GetFont().SetSize(0.04f, 0.05f);
    EXPECT_GT(GLWidget::GetFont().Length("w"), 0.0f) << "the font was loaded";
}

TEST_F(ThemeTest, ConfigurationReportsLoadingTheFont)
{
    std::string file = WriteFile("again.conf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nx\n"
                                 "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n17 18 19 20\n0.5\n");
    testing::internal::CaptureStderr();
    // This is a second reading over the fixture's, so each value must replace the former one.
    EXPECT_TRUE(GLWidget::Init(file));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("Loading /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nLoaded.\n"));
    ExpectVector(GLWidget::GetKnobCoords(), Vector(17, 18, 19, 20), "knob");
    EXPECT_FLOAT_EQ(GLWidget::GetFadeSpeed(), 0.5f);
}

TEST_F(ThemeTest, BadConfigurationKeepsWhatWasReadBefore)
{
    std::string file = WriteFile("bad.conf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nx\n"
                                 "1 2 3 4\n5 6 seven 8\n9 10 11 12\n13 14 15 16\n17 18 19 20\n0.5\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GLWidget::Init(file));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr(file));
    EXPECT_THAT(err, HasSubstr("line 4"));
    ExpectVector(GLWidget::GetOptionCoords(), Vector(1, 2, 3, 4), "option");
    ExpectVector(GLWidget::GetOptionMarkCoords(), Vector(0.25f, 0, 0.5f, 0.25f), "option mark");
    EXPECT_FLOAT_EQ(GLWidget::GetFadeSpeed(), 0.002f);

    // A file that cannot be opened is reported by its path and leaves the settings as they are.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GLWidget::Init(dir + "/absent.conf"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(dir + "/absent.conf"));
    EXPECT_FLOAT_EQ(GLWidget::GetHalfHeight(), 1.3f);
}

} // namespace
