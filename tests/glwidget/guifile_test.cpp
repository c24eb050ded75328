/*
 * Writes GUI description texts to a directory, has GLWidget::StartGUI read them, and checks what
 * comes out: the widget tree, captions, themes, boxes, drawn pixels and the messages on the error
 * stream. The usual path is Start, which writes the text and captures the messages, then Tag,
 * Children and TopLevel, which look into the GUI's global registries for the result. Drawing tests
 * go on to Draw and compare pixels with the boxes the widgets report. Because the registries are
 * global, a look-up has to follow the Start it belongs to and come before any release.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <vector>

#include "engine/glwidget/button.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/glwindow.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/slider.h"
#include "engine/glwidget/tabwindow.h"
#include "engine/glwidget/textbox.h"
#include "engine/glwidget/theme.h"
#include "tests/glwidget/released_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class GuiFileTest : public ReleasedGuiTest {
protected:
    // The base fixture has to run first, because the directory changed into here comes from it.
    void SetUp() override
    {
        ReleasedGuiTest::SetUp();
        // Every file the description names is looked up in the working directory.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        // StartGUI looks for this file on its own, without a THEM line. The test for a missing
        // default theme deletes it again.
        WriteFile("default.theme", ThemeValues().FileText());
    }

    // Builds the GUI from a description written to the temporary directory
    // and returns what start-up wrote to the error stream.
    std::string Start(const std::string& description)
    {
        WriteFile("test.gui", description);
        ::testing::internal::CaptureStderr();
        // The return value is dropped here. The test of a missing description needs it, and no
        // test.gui either, so it calls StartGUI itself.
        GLWidget::StartGUI("test.gui");
        return ::testing::internal::GetCapturedStderr();
    }

    // With false as second argument an unknown tag gives null, which the tests rely on to show
    // that a widget was not made.
    static GLWidget* Tag(const std::string& tag) { return GLWidget::GetByTag(tag, false); }

    // The tag must exist, since its pointer is followed unchecked. The list is copied in order, so
    // a comparison checks the order of attaching as well as the members.
    static std::vector<GLWidget*> Children(const std::string& tag)
    {
        const auto& children = Tag(tag)->GetChildren();
        return std::vector<GLWidget*>(children.begin(), children.end());
    }

    static std::vector<GLWidget*> TopLevel()
    {
        const auto& widgets = GLWidget::GetWidgets();
        return std::vector<GLWidget*>(widgets.begin(), widgets.end());
    }

    // Changes nothing but the fill colour, so that a pixel from the middle of a plate tells which
    // theme drew it.
    std::string ThemeFile(Vector fill)
    {
        ThemeValues values;
        values.fillColour = fill;
        return values.FileText();
    }
};

// A raw string: the \n in a caption reaches the reader as a backslash and an n, and it is the
// reader that makes a line feed of it. Some lines name an unknown keyword, type or tag on purpose;
// reading has to pass over them and still build what follows. The order counts as well, since a
// THEM line sets the theme for the widgets after it.
const char* everyKeyword = R"(// every keyword and type word
CONF gui.conf

THEM default NULL
CADD Win win NULL -100 100 1  	Country  information
CADD Frame frm win 0 0 1
CADD Label lab frm 0 0.1 50% done\nnow
CADD Butt okbut frm 0 0 OK and more
CADD Butt icon frm 0.2 0 TEX 0.1 0.15
THEM blue.theme NULL
CADD Check chk win 0 0.4 Show details
CADD Opt opt win 0.3 0.4 Option
CADD Slide sld win 0 0.6 0.4 0
CADD Text txt win 0.5 0.6 8 2
CADD Combo cmb win 0 0.8
TEXT cmb First 100% entry
TEXT cmb Second\nline
TEXT NULL ignored
TEXT nosuch ignored
THEM default NULL
CADD TWin tabs NULL 0 0
NTAB tabs 0 General
NTAB tabs 1   More tabs
NTAB nosuch 0 X
TADD 0 Check t0 tabs 0 0 On tab zero
TADD 1 Win t1 tabs 0 0 0 Tab one window
CHLD
BOGUS anything here
CADD Bogus bog NULL 0 0
CADD Butt orphan nosuch 0.5 0.5 Orphan
SOLID
CENTRE tabs
CENTREX nosuch
)";

TEST_F(GuiFileTest, EveryKeywordAndTypeWord)
{
    std::string err = Start(everyKeyword);
    EXPECT_THAT(err, HasSubstr("Starting GUI from test.gui\n"));
    for (const char* keyword : {"CONF", "THEM", "CADD", "TEXT", "NTAB", "TADD", "CHLD", "BOGUS", "SOLID", "CENTRE",
                                "CENTREX", "//"})
        EXPECT_THAT(err, HasSubstr(std::string("Processing '") + keyword)) << keyword;
    EXPECT_THAT(err, HasSubstr("Loading /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"));
    EXPECT_THAT(err, HasSubstr("adding a 'Win' - win\nadding window win 1\n"));
    EXPECT_THAT(err, HasSubstr("adding a 'TWin' - tabs\nadding tabwindow tabs 0 (0, 0, 0, 1) 0x"));
    EXPECT_THAT(err, HasSubstr("added tabwindow\n"));
    EXPECT_THAT(err, HasSubstr("adding a '' - \n"));
    EXPECT_THAT(err, HasSubstr("adding a 'Bogus' - bog\n"));
    EXPECT_THAT(err, HasSubstr("reading theme blue.theme\n"));

    // A null parent means no container. The button orphan names a parent that does not exist, so
    // it is expected at the top level, beside win and tabs, and not lost.
    struct Expected {
        const char* tag;
        const char* type;
        const char* parent;
    } expected[] = {
        {"win", "GLWindow", nullptr}, {"frm", "Frame", "win"},       {"lab", "Label", "frm"},
        {"okbut", "Button", "frm"},   {"icon", "Button", "frm"},     {"chk", "Checkbox", "win"},
        {"opt", "Optionbox", "win"},  {"sld", "Slider", "win"},      {"txt", "Textbox", "win"},
        {"cmb", "Combobox", "win"},   {"tabs", "TabWindow", nullptr}, {"t0", "Checkbox", "tabs"},
        {"t1", "GLWindow", "tabs"},   {"orphan", "Button", nullptr},
    };
    for (const Expected& e : expected) {
        GLWidget* w = Tag(e.tag);
        ASSERT_NE(w, nullptr) << e.tag;
        EXPECT_EQ(w->GetType(), e.type) << e.tag;
        EXPECT_EQ(w->GetParent(), e.parent ? Tag(e.parent) : nullptr) << e.tag;
    }
    // An unknown type word makes no widget but does not stop the reading either: orphan stands on
    // the line after it and exists.
    EXPECT_EQ(Tag("bog"), nullptr);
    EXPECT_EQ(TopLevel(), (std::vector<GLWidget*>{Tag("win"), Tag("tabs"), Tag("orphan")}));
    // Children attached at once come first; the deferred frame joins at SOLID.
    EXPECT_EQ(Children("win"),
              (std::vector<GLWidget*>{Tag("chk"), Tag("opt"), Tag("sld"), Tag("txt"), Tag("cmb"), Tag("frm")}));
    EXPECT_EQ(Children("frm"), (std::vector<GLWidget*>{Tag("lab"), Tag("okbut"), Tag("icon")}));

    // Blanks in front of a caption are dropped, those inside it are kept, here two between the
    // words.
    EXPECT_EQ(Tag("win")->GetText(), "Country  information");
    EXPECT_TRUE(static_cast<GLWindow*>(Tag("win"))->GetDraggable());
    EXPECT_TRUE(static_cast<Frame*>(Tag("frm"))->GetBordered());
    // The reader doubles a percent sign and turns the two characters \n into a line feed, so 50%
    // done\nnow is stored with %% and a real line break. Combo box entries get the same treatment
    // further down.
    EXPECT_EQ(Tag("lab")->GetText(), "50%% done\nnow");
    // A button's caption is one word: of "OK and more" only OK is kept, while a check box takes
    // the rest of its line. With TEX in the caption's place, the two numbers after it become the
    // size and the caption stays empty.
    EXPECT_EQ(Tag("okbut")->GetText(), "OK");
    EXPECT_EQ(Tag("icon")->GetText(), "");
    EXPECT_FLOAT_EQ(Tag("icon")->GetSize().x, 0.1f);
    EXPECT_FLOAT_EQ(Tag("icon")->GetSize().y, 0.15f);
    EXPECT_EQ(Tag("chk")->GetText(), "Show details");
    EXPECT_EQ(Tag("opt")->GetText(), "Option");
    EXPECT_FLOAT_EQ(static_cast<Slider*>(Tag("sld"))->GetTrack().x, 0.4f);
    EXPECT_EQ(static_cast<Textbox*>(Tag("txt"))->GetMaxLines(), 2);
    EXPECT_EQ(Tag("cmb")->GetItems(), (std::vector<std::string>{"First 100%% entry", "Second\nline"}));

    Theme* blue = GLWidget::FindTheme("blue.theme");
    ASSERT_NE(blue, nullptr);
    // These five stand between THEM blue.theme and the next THEM default. The widgets before and
    // after that stretch must have kept the default theme.
    for (const char* tag : {"chk", "opt", "sld", "txt", "cmb"})
        EXPECT_EQ(Tag(tag)->GetTheme(), blue) << tag;
    for (const char* tag : {"win", "frm", "lab", "tabs", "t0"})
        EXPECT_EQ(Tag(tag)->GetTheme(), GLWidget::FindTheme("default")) << tag;

    auto* tabs = static_cast<TabWindow*>(Tag("tabs"));
    ASSERT_EQ(tabs->GetTabs().size(), 2u);
    EXPECT_EQ(tabs->GetTabs()[0].name, "General");
    EXPECT_EQ(tabs->GetTabs()[1].name, "More tabs");
    // Tab 1 is not the one shown, so its widget is in the tab's member list but not among the
    // window's children. t0 on the shown tab 0 is a child.
    EXPECT_EQ(tabs->GetTabs()[1].members, std::list<GLWidget*>{Tag("t1")});
    EXPECT_EQ(tabs->GetChildren(), std::list<GLWidget*>{Tag("t0")});
    // CENTRE on a top-level widget puts its middle on the screen's centre.
    Vector box = tabs->Getbbox();
    // The box holds left, bottom, right and top. Opposite edges that add up to 0, such as -0.4 and
    // 0.4, put the middle at 0.
    EXPECT_NEAR(box.x + box.z, 0, 1e-5);
    EXPECT_NEAR(box.y + box.w, 0, 1e-5);

    // The window was anchored to the left screen edge at SOLID.
    float b = GLWidget::FindTheme("default")->GetBorder();
    // The description puts the window at x = -100, far off the screen. Anchoring brings its left
    // edge to 3 borders inside the screen: with a border of 0.005 that is 0.015 from the edge.
    EXPECT_FLOAT_EQ(Tag("win")->GetPos().x, -GLWidget::GetAspect() * 1.3f + 3 * b);
}

TEST_F(GuiFileTest, EdgeCasesOfTheFormat)
{
    WriteFile("shared.theme", ThemeFile(Vector(1, 0, 0)));
    std::string err = Start("CADD Butt b1 NULL 0 0 Press me\n"
                            "CADD Check empty NULL 0 0.2\n"
                            "CADD Win spaced NULL 0 0.4 0 \t   Leading blanks\n"
                            "THEM shared.theme NULL\n"
                            "CADD Check first NULL 0 0.6 First\n"
                            "THEM shared.theme NULL\n"
                            "CADD Check second NULL 0 0.8 Second\n"
                            "CADD Win host NULL -1 -1 1 Host\n"
                            "TADD 0 Check lost host 0 0 Lost\n"
                            "CADD Label cut NULL 0 0 " +
                            std::string(600, 'x') + "\n");
    EXPECT_EQ(Tag("b1")->GetText(), "Press");
    EXPECT_EQ(Tag("empty")->GetText(), "");
    EXPECT_FLOAT_EQ(Tag("empty")->GetSize().x, theme->GetMarkSize()) << "a check box without caption is a square";
    EXPECT_EQ(Tag("spaced")->GetText(), "Leading blanks");
    EXPECT_EQ(Tag("first")->GetTheme(), Tag("second")->GetTheme());
    // Two THEM lines name the file, so a second read would leave a second message. Each search
    // starts one character after the last hit, so that it finds the next message and the loop
    // ends.
    size_t reads = 0;
    for (size_t at = err.find("reading theme shared.theme"); at != std::string::npos;
         at = err.find("reading theme shared.theme", at + 1))
        ++reads;
    EXPECT_EQ(reads, 1u) << "a theme file is read once";
    EXPECT_FLOAT_EQ(Tag("first")->GetTheme()->GetFillColour().x, 1);
    EXPECT_FLOAT_EQ(Tag("first")->GetTheme()->GetFillColour().y, 0);

    ASSERT_NE(Tag("lost"), nullptr) << "a TADD into a window that has no tabs still creates the widget";
    // The widget hangs nowhere: it is neither a child of the host nor at the top level, and is
    // found by its tag alone.
    EXPECT_TRUE(Tag("host")->GetChildren().empty());
    for (GLWidget* w : TopLevel())
        EXPECT_NE(w, Tag("lost"));
    // The rest of the line, its leading blank included, is cut at 511 characters.
    EXPECT_EQ(Tag("cut")->GetText(), std::string(510, 'x'));
}

struct GuiRelease {
    const char* name;
    void (*release)();
    // The configuration and the font stay for the next GUI.
    bool keepsConfiguration;
};

const GuiRelease guiReleases[] = {
    {"Quit", [] { GLWidget::Quit(); }, false},
    {"Release", [] { GuiContext::Current().Release(); }, true},
};

TEST_F(GuiFileTest, ReleasedGuiLeavesNothingAndTheSameDescriptionDrawsTheSameScreenAgain)
{
    for (const GuiRelease& release : guiReleases) {
        SCOPED_TRACE(release.name);
        Start(everyKeyword);
        Draw();
        // Guards the comparison at the end of the round, which two empty screens would pass just
        // as well.
        ASSERT_GT(InkIn(Vector(-1.7f, -1.29f, 1.7f, 1.29f)), 5000) << "the GUI is on the screen";
        std::vector<uint8_t> first = ReadWindowPixels(width, height);
        // Taken before the release, as the font's value afterwards is what gets compared with it.
        uint32_t listBase = GLWidget::GetFont().GetListBase();
        release.release();

        EXPECT_TRUE(GLWidget::GetWidgets().empty());
        for (const char* tag : {"win", "okbut", "cmb"})
            EXPECT_EQ(Tag(tag), nullptr) << tag;
        // combo_button.theme is not named by any line of the description, yet it has to go with
        // the others.
        for (const char* name : {"default", "blue.theme", "combo_button.theme"})
            EXPECT_EQ(GLWidget::FindTheme(name), nullptr) << name;
        bool kept = release.keepsConfiguration;
        EXPECT_EQ(GLWidget::GetHalfHeight(), kept ? 1.3f : 0);
        EXPECT_EQ(GLWidget::GetFadeSpeed(), kept ? fadeSpeed : 0);
        EXPECT_EQ(GLWidget::GetCheckMarkCoords().x, kept ? 0.75f : 0);
        // The knob's last coordinate falls back to 1 after Quit, unlike the values above, which
        // fall back to 0. After Release the configured 0.5 is still there.
        EXPECT_EQ(GLWidget::GetKnobCoords().w, kept ? 0.5f : 1);
        EXPECT_EQ(GLWidget::GetFont().GetListBase(), kept ? listBase : 0u);

        Start(everyKeyword);
        Draw();
        EXPECT_EQ(ReadWindowPixels(width, height), first);
        // Ends the round with nothing left, so that the next way of releasing is not tried on top
        // of the GUI just compared.
        GLWidget::Quit();
    }
}

TEST_F(GuiFileTest, CommentsAndBlankLinesOnly)
{
    // Kept just as an address to compare with; it is not followed after start-up has put another
    // theme under the name.
    Theme* before = GLWidget::FindTheme("default");
    std::string err = Start("// nothing here\n\n   \n// still nothing\n");
    EXPECT_TRUE(TopLevel().empty());
    ASSERT_NE(GLWidget::FindTheme("default"), nullptr);
    EXPECT_NE(GLWidget::FindTheme("default"), before) << "start-up makes its own default theme";
    EXPECT_THAT(err, HasSubstr("reading theme default.theme\n"));
    EXPECT_THAT(err, Not(HasSubstr("adding")));
}

TEST_F(GuiFileTest, MissingDescriptionGivesAnEmptyGui)
{
    ::testing::internal::CaptureStderr();
    // StartGUI returns true even though the description could not be opened. It is GetLoaded,
    // checked below, that tells this empty GUI from one that was read.
    EXPECT_TRUE(GLWidget::StartGUI("absent.gui"));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("absent.gui"));
    EXPECT_THAT(err, HasSubstr("Cannot open"));
    EXPECT_TRUE(TopLevel().empty());
    EXPECT_NE(GLWidget::FindTheme("default"), nullptr);
    EXPECT_FALSE(GuiContext::Current().GetLoaded()) << "a game cannot be played on it";
}

TEST_F(GuiFileTest, MissingDefaultThemeIsNoError)
{
    ASSERT_EQ(unlink("default.theme"), 0);
    std::string err = Start("CADD Butt b NULL 0 0 B\n");
    EXPECT_THAT(err, Not(HasSubstr("default.theme")));
    // With no file to read, the default theme still has a usable border of its own, 0.005.
    EXPECT_FLOAT_EQ(Tag("b")->GetTheme()->GetBorder(), 0.005f);
}

TEST_F(GuiFileTest, BadValuesStopReadingWithTheLineNamed)
{
    // Covers words that are no numbers, flags other than 0 and 1, tab numbers and sizes out of
    // range, and nan and infinity in several spellings. 1e39 is written properly but exceeds the
    // largest float, about 3.4e38, and is refused like a word.
    struct Case {
        const char* bad;
        const char* message;
    } cases[] = {
        {"CADD Butt bad NULL zero 0 B", "line 3"},
        {"CADD Frame bad win 0 0 yes", "'yes' is not 0 or 1"},
        {"TADD first Check bad win 0 0 B", "'first' is not a whole number"},
        {"TADD 256 Check bad win 0 0 B", "tab number 256"},
        {"NTAB win -1 Minus", "tab number -1"},
        {"CADD Text bad win 0 0 2000000000 1", "text box size 2000000000"},
        {"CADD Slide bad win 0 0 0.5 wide", "'wide' is not a number"},
        {"CADD Butt bad win nan 0 B", "'nan' is not a number"},
        {"CADD Check bad win 0 -inf Tick", "'-inf' is not a number"},
        {"CADD Butt bad win 0 0 TEX INFINITY 0.1", "'INFINITY' is not a number"},
        {"CADD Slide bad win 0 0 0 NaN", "'NaN' is not a number"},
        {"TADD 0 Label bad win 0 1e39 Big", "'1e39' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        std::string err = Start(std::string("CADD Win win NULL 0 0 1 Window\n"
                                            "CADD Frame frm win 0 0 0\n") +
                                c.bad +
                                "\n"
                                "CADD Butt after NULL 0 0 After\n");
        EXPECT_THAT(err, HasSubstr("Error in GUI description file 'test.gui' on line 3"));
        EXPECT_THAT(err, HasSubstr(c.message));
        EXPECT_EQ(Tag("bad"), nullptr);
        EXPECT_EQ(Tag("after"), nullptr) << "reading stops at the bad value";
        // What was read is still attached and fitted.
        EXPECT_EQ(Children("win"), std::vector<GLWidget*>{Tag("frm")});
        EXPECT_GT(Tag("win")->GetSize().y, 0);
    }
}

TEST_F(GuiFileTest, TextsOfAFileWithCrlfLineEndsEndBeforeTheCarriageReturn)
{
    // Covers each kind of text at a line's end. For bare the carriage return is all that follows
    // the position and must not become a caption; the last line ends in a carriage return with no
    // line feed after it.
    Start("CADD Win win NULL 0 0 1 Caption\r\n"
          "CADD Check chk win 0 0 Tick\r\n"
          "CADD Opt opt win 0 0.2 Pick one\r\n"
          "CADD Label lab win 0 0.4 Two\\nlines\r\n"
          "CADD Butt but win 0 0.5 OK\r\n"
          "CADD Check bare win 0 0.6\r\n"
          "CADD Combo cmb win 0 0.8\r\n"
          "TEXT cmb Item\r\n"
          "CADD TWin tabs NULL 0 0\r\n"
          "NTAB tabs 0 General\r\n"
          "CADD Label last NULL 0 0 No line feed\r");
    struct Case {
        const char* tag;
        std::string text;
    } cases[] = {{"win", "Caption"}, {"chk", "Tick"}, {"opt", "Pick one"}, {"lab", "Two\nlines"},
                 {"but", "OK"},      {"bare", ""},     {"last", "No line feed"}};
    for (const Case& c : cases) {
        ASSERT_NE(Tag(c.tag), nullptr) << c.tag;
        EXPECT_EQ(Tag(c.tag)->GetText(), c.text) << c.tag;
    }
    EXPECT_EQ(Tag("cmb")->GetItems(), std::vector<std::string>{"Item"});
    auto* tabs = static_cast<TabWindow*>(Tag("tabs"));
    ASSERT_EQ(tabs->GetTabs().size(), 1u);
    EXPECT_EQ(tabs->GetTabs()[0].name, "General");
    EXPECT_EQ(tabs->GetTabs()[0].button->GetText(), "General");
}

TEST_F(GuiFileTest, NestingDeeperThanTheLimitStopsReading)
{
    // Each frame inside the one before, far deeper than any screen.
    std::string text = "CADD Frame f0 NULL 0 0 0\n";
    for (int i = 1; i < 40000; ++i)
        text += "CADD Frame f" + std::to_string(i) + " f" + std::to_string(i - 1) + " 0 0 0\n";
    std::string err = Start(text);
    EXPECT_NE(Tag("f256"), nullptr) << "256 containers around a widget are allowed";
    EXPECT_EQ(Tag("f257"), nullptr);
    EXPECT_EQ(Tag("f258"), nullptr) << "reading stops at the line that nests too deep";
    // Not printed whole when missing: the messages of 40000 lines.
    EXPECT_NE(err.find("Error in GUI description file 'test.gui' on line 258: 'f257' is nested more than 256 "
                       "levels deep\n"),
              std::string::npos);
    // What was read is attached, fitted, fed and drawn.
    EXPECT_EQ(Children("f255"), std::vector<GLWidget*>{Tag("f256")});
    // The innermost frame is empty and each of the 256 around it adds 6 borders, 3 on either side:
    // 256 * 6 * 0.005 = 7.68. The tolerance leaves room for the rounding of that many float
    // additions.
    EXPECT_NEAR(Tag("f0")->GetSize().x, 256 * 6 * 0.005f, 1e-3) << "each frame fitted around the next";
    // Nothing is checked after these calls: that input, an update and drawing come back from such
    // a deep nest is the test.
    Mouse(0.1f, 0.1f, true);
    Mouse(0.1f, 0.1f, false);
    GLWidget::UpdateWidgets(16);
    Draw();
}

TEST_F(GuiFileTest, OverlongLinesAndAnUnfinishedLastLine)
{
    // The last line has no line feed and still counts as a whole line, because its position is
    // complete.
    std::string err = Start("CADD Label long NULL 0 0 " + std::string(30000, 'y') +
                            "\n"
                            "CADD Butt after NULL 0 0 After\n"
                            "CADD Check last NULL 0 0.5");
    ASSERT_NE(Tag("long"), nullptr);
    EXPECT_EQ(Tag("long")->GetText().size(), 510u);
    ASSERT_NE(Tag("after"), nullptr) << "the rest of a long line is skipped, then reading goes on";
    ASSERT_NE(Tag("last"), nullptr);
    EXPECT_EQ(Tag("last")->GetText(), "");

    // Here the text ends before the second coordinate, so no widget may be made from the half
    // line.
    Start("CADD Butt cut NULL 0");
    EXPECT_EQ(Tag("cut"), nullptr);
}

TEST_F(GuiFileTest, CentringBeforeAndAfterSolid)
{
    struct Case {
        const char* lines;
        bool anchoredFirst;
    } cases[] = {{"CADD Win w NULL 100 0 1 Caption\nCADD Butt c w 0 0 TEX 0.5 0.1\nCENTREX w\n", false},
                 {"CADD Win w NULL 100 0 1 Caption\nCADD Butt c w 0 0 TEX 0.5 0.1\nSOLID\nCENTREX w\n", true}};
    for (const Case& c : cases) {
        Start(c.lines);
        GLWidget* w = Tag("w");
        float width = w->GetSize().x;
        float b = w->GetTheme()->GetBorder();
        // The left edge of a window whose right edge stands 3 borders inside the screen. CENTREX
        // takes half the width off the position the window has at that moment, which is why its
        // place before or after SOLID changes the result.
        float anchored = GLWidget::GetAspect() * 1.3f - width - 3 * b;
        // Centred at 100 the window still lies beyond 90, so fitting at the
        // end anchors it; after SOLID the anchored window is moved left instead.
        EXPECT_FLOAT_EQ(w->GetPos().x, c.anchoredFirst ? anchored - width / 2 : anchored) << c.lines;
    }
}

TEST_F(GuiFileTest, CentringAChildUsesItsParent)
{
    // SOLID comes before CENTRE so that the window already has its fitted size when the button is
    // centred in it.
    Start("CADD Win w NULL 0 0 1 A wide caption for the window\n"
          "CADD Butt b w 0 0 B\n"
          "SOLID\n"
          "CENTRE b\n");
    GLWidget* w = Tag("w");
    GLWidget* b = Tag("b");
    float border = w->GetTheme()->GetBorder();
    float fh = w->GetTheme()->GetFontSize().y;
    Vector size = b->GetSize();
    // A child's position counts from its parent's content area, which is 6 borders narrower than
    // the window and, in height, also 2 font heights lower. With a border of 0.005, a window 1
    // wide and a button 0.2 wide, x is (1 - 0.03) / 2 - 0.1 = 0.385.
    EXPECT_FLOAT_EQ(b->GetPos().x, (w->GetSize().x - 6 * border) / 2 - size.x / 2);
    EXPECT_FLOAT_EQ(b->GetPos().y, (w->GetSize().y - 2 * fh - 6 * border) / 2 - size.y / 2);
}

TEST_F(GuiFileTest, ThemeLineNeedsNullAsItsSecondToken)
{
    WriteFile("test.gui", "THEM default other\n");
    // The call ends the process, so EXPECT_EXIT runs it in a child process and matches that
    // child's error output against the pattern. Start is not used, as it would capture the stream
    // itself.
    EXPECT_EXIT(GLWidget::StartGUI("test.gui"), FailedExit,
                "Assert failed.*additional == \"NULL\"");
}

TEST_F(GuiFileTest, SolidifyingAgainMovesNothing)
{
    // Top-level and nested tab windows, whose buttons live in their parent's
    // coordinates, beside the other containers; the prefix keeps the tags of
    // the two readings apart.
    auto description = [](const std::string& p, int solids) {
        // The positions of 100 and -100 lie off the screen on purpose: both top-level windows get
        // anchored, and a second SOLID must not shift them again.
        std::string text = "CADD Win " + p + "win NULL -100 100 1 Window\n"
                           "CADD Frame " + p + "frm " + p + "win 0 0 1\n"
                           "CADD Butt " + p + "but " + p + "frm 0 0 OK\n"
                           "CADD Combo " + p + "cmb " + p + "win 0 0.3\n"
                           "TEXT " + p + "cmb One\n"
                           "CADD TWin " + p + "inner " + p + "win 0.5 0\n"
                           "NTAB " + p + "inner 0 Inner\n"
                           "TADD 0 Butt " + p + "innerbut " + p + "inner 0 0 In\n"
                           "CADD TWin " + p + "tabs NULL 100 -100\n"
                           "NTAB " + p + "tabs 0 General\n"
                           "NTAB " + p + "tabs 1 More\n"
                           "TADD 0 Check " + p + "chk " + p + "tabs 0 0 Tick\n"
                           "TADD 1 Butt " + p + "more " + p + "tabs 0 0.2 More\n";
        // The end of the file fits the widgets once more, so even the description with one SOLID
        // goes through fitting twice.
        for (int i = 0; i < solids; ++i)
            text += "SOLID\n";
        return text;
    };
    const char* tags[] = {"win", "frm", "but", "cmb", "__%cmbdropbox", "inner", "innerbut", "__%innertab0",
                          "tabs", "chk", "more", "__%tabstab0", "__%tabstab1"};
    auto boxes = [&](const std::string& p) {
        std::vector<Vector> found;
        for (std::string tag : tags) {
            size_t at = tag.find('%');
            // The prefix replaces the % where there is one and otherwise goes in front: for
            // "once", win becomes oncewin and __%cmbdropbox becomes __oncecmbdropbox, the tag the
            // combo box derives for its part.
            tag = at == std::string::npos ? p + tag : tag.replace(at, 1, p);
            EXPECT_NE(Tag(tag), nullptr) << tag;
            // A missing widget adds an empty box, so the test reports it without following a null
            // pointer, and both lists keep the same length and order.
            found.push_back(Tag(tag) == nullptr ? Vector() : Tag(tag)->Getbbox());
        }
        return found;
    };
    Start(description("twice", 2));
    std::vector<Vector> twice = boxes("twice");
    Start(description("once", 1));
    std::vector<Vector> once = boxes("once");
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_FLOAT_EQ(twice[i].x, once[i].x) << tags[i];
        EXPECT_FLOAT_EQ(twice[i].y, once[i].y) << tags[i];
        EXPECT_FLOAT_EQ(twice[i].z, once[i].z) << tags[i];
        EXPECT_FLOAT_EQ(twice[i].w, once[i].w) << tags[i];
    }
}

// The middle of a widget in GUI coordinates, through its containers' content origins.
Vector ScreenMiddle(GLWidget* w)
{
    Vector box = w->Getbbox();
    Vector at((box.x + box.z) / 2, (box.y + box.w) / 2);
    // Starts at the parent because the box is already in the parent's coordinates. For redplate in
    // the test below, the middle (0.15, 0.1) gains 0.05 + 0.015 from the bordered frame inner and
    // 0.015 plus the position of main, which makes main's position plus (0.23, 0.18).
    for (GLWidget* p = w->GetParent(); p != nullptr; p = p->GetParent()) {
        // Content starts 3 borders inside its container, except in a frame without a border, where
        // it starts at the frame's own corner.
        bool inset = p->GetType() != "Frame" || static_cast<Frame*>(p)->GetBordered();
        float b = inset ? 3 * p->GetTheme()->GetBorder() : 0;
        at += p->GetPos() + Vector(b, b);
    }
    return at;
}

TEST_F(GuiFileTest, DescribedScreenIsDrawnWhereItsBoxesSay)
{
    WriteFile("red.theme", ThemeFile(Vector(1, 0, 0)));
    WriteFile("green.theme", ThemeFile(Vector(0, 1, 0)));
    WriteFile("blue.theme", ThemeFile(Vector(0, 0, 1)));
    Start("CONF gui.conf\n"
          "CADD Win main NULL -100 100 1 Main\n"
          "CADD Frame inner main 0.05 0.05 1\n"
          "THEM red.theme NULL\n"
          "CADD Butt redplate inner 0 0 TEX 0.3 0.2\n"
          "THEM green.theme NULL\n"
          "CADD Butt greenplate inner 0.4 0.1 TEX 0.2 0.3\n"
          "THEM blue.theme NULL\n"
          "CADD Check tick main 0.05 0.6\n"
          "CADD Win side NULL 100 -100 0 Side\n"
          "THEM red.theme NULL\n"
          "CADD Butt sideplate side 0 0 TEX 0.4 0.1\n"
          "SOLID\n");
    Draw();
    // A fill colour of 1 is expected on the screen as 0.7, and 0 stays 0, so a red plate reads
    // about (0.7, 0, 0).
    const float dim = 0.7f;
    struct Case {
        const char* tag;
        Vector colour;
    } cases[] = {{"redplate", Vector(1, 0, 0)},
                 {"greenplate", Vector(0, 1, 0)},
                 {"tick", Vector(0, 0, 1)},
                 {"sideplate", Vector(1, 0, 0)}};
    for (const Case& c : cases) {
        Vector at = ScreenMiddle(Tag(c.tag));
        Vector seen = ReadPixel(at.x, at.y);
        EXPECT_NEAR(seen.x, dim * c.colour.x, 0.03f) << c.tag;
        EXPECT_NEAR(seen.y, dim * c.colour.y, 0.03f) << c.tag;
        EXPECT_NEAR(seen.z, dim * c.colour.z, 0.03f) << c.tag;
    }
    // The anchored windows touch their corners, 3 borders in.
    float extent = GLWidget::GetAspect() * 1.3f;
    Vector side = Tag("side")->Getbbox();
    EXPECT_NEAR(side.z, extent - 3 * 0.005f, 1e-4);
    EXPECT_NEAR(side.y, -1.3f + 3 * 0.005f, 1e-4);
    // Just inside the window's corner something is drawn, and in the gap beside it nothing. The
    // gap is 0.015 wide; the strip looked at runs from 0.005 to 0.002 before the screen's edge.
    EXPECT_GT(InkIn(Vector(side.z - 0.05f, side.y + 0.01f, side.z - 0.01f, side.y + 0.05f)), 0);
    EXPECT_EQ(InkIn(Vector(side.z + 0.01f, side.y + 0.01f, extent - 0.002f, side.y + 0.05f)), 0);
}

} // namespace

namespace {

TEST_F(GuiFileTest, TheGamesOwnDescriptionReadsCleanly)
{
    // Leaves the temporary directory, since the files this description names are looked up in the
    // working directory.
    ASSERT_EQ(chdir(SourcePath("data").c_str()), 0);
    ::testing::internal::CaptureStderr();
    GLWidget::StartGUI("my.gui.debug");
    std::string err = ::testing::internal::GetCapturedStderr();
    // Bad values and files that cannot be opened show up as messages while start-up carries on, so
    // the messages have to be searched for them.
    EXPECT_THAT(err, Not(HasSubstr("Error in")));
    EXPECT_THAT(err, Not(HasSubstr("Cannot open")));
    EXPECT_FALSE(TopLevel().empty());
    for (GLWidget* w : TopLevel()) {
        Vector box = w->Getbbox();
        EXPECT_GT(box.z, box.x) << w->GetTag();
        EXPECT_GT(box.w, box.y) << w->GetTag();
    }
}

} // namespace

namespace {

TEST_F(GuiFileTest, GraphLinesMakeSizedGraphsInWindowsAndOnTabs)
{
    WriteFile("green.theme", ThemeFile(Vector(0, 1, 0)));
    std::string err = Start("CADD Win win NULL -1 -1 1 History\n"
                            "THEM green.theme NULL\n"
                            "CADD Graph funds win 0.1 0.2 0.9 0.5 the rest is a comment\n"
                            "THEM default NULL\n"
                            "CADD TWin tabs NULL 0.2 -1\n"
                            "NTAB tabs 0 Graphs\n"
                            "NTAB tabs 1 More\n"
                            "THEM green.theme NULL\n"
                            "TADD 0 Graph people tabs 0 0 0.8 0.4\n"
                            "TADD 1 Graph stores tabs 0 0 0.6 0.3\n"
                            "CADD Graph bad win 0 0 0.5 tall\n"
                            "CADD Butt after NULL 0 0 After\n");
    EXPECT_THAT(err, HasSubstr("adding a 'Graph' - funds\n"));
    EXPECT_THAT(err, HasSubstr("Error in GUI description file 'test.gui' on line 11: 'tall' is not a number"));
    EXPECT_EQ(Tag("bad"), nullptr);
    EXPECT_EQ(Tag("after"), nullptr);

    struct Expected {
        const char* tag;
        const char* parent;
        Vector pos;
        Vector size;
    } expected[] = {{"funds", "win", Vector(0.1f, 0.2f), Vector(0.9f, 0.5f)},
                    {"people", "tabs", Vector(0, 0), Vector(0.8f, 0.4f)},
                    {"stores", "tabs", Vector(0, 0), Vector(0.6f, 0.3f)}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.tag);
        GLWidget* graph = Tag(e.tag);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetType(), "Graph");
        EXPECT_EQ(graph->GetParent(), Tag(e.parent));
        EXPECT_EQ(graph->GetTheme(), GLWidget::FindTheme("green.theme"));
        EXPECT_FLOAT_EQ(graph->GetPos().x, e.pos.x);
        EXPECT_FLOAT_EQ(graph->GetPos().y, e.pos.y);
        EXPECT_FLOAT_EQ(graph->GetSize().x, e.size.x);
        EXPECT_FLOAT_EQ(graph->GetSize().y, e.size.y);
    }
    EXPECT_EQ(Children("win"), std::vector<GLWidget*>{Tag("funds")});
    auto* tabs = static_cast<TabWindow*>(Tag("tabs"));
    // The member lists hold the widgets of the shown tab as well as those of the hidden one.
    EXPECT_EQ(tabs->GetTabs()[0].members, std::list<GLWidget*>{Tag("people")});
    EXPECT_EQ(tabs->GetTabs()[1].members, std::list<GLWidget*>{Tag("stores")});

    // The window and the current tab draw their graphs' boxes in the graphs' theme.
    Draw();
    // stores is left out because it sits on tab 1, which is not shown.
    for (const char* tag : {"funds", "people"}) {
        Vector at = ScreenMiddle(Tag(tag));
        Vector seen = ReadPixel(at.x, at.y);
        EXPECT_NEAR(seen.x, 0, 0.03f) << tag;
        EXPECT_NEAR(seen.y, 0.7f, 0.03f) << tag;
        EXPECT_NEAR(seen.z, 0, 0.03f) << tag;
    }
}

} // namespace
