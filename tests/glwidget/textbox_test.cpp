/*
 * Types into text boxes through the GUI's keyboard events and checks the text, the cursor and what
 * is drawn. A box takes keys only after it was clicked, and it holds its text as a part before and
 * a part after the cursor, which together are the whole text. Line limits are expressed in font
 * widths, so the tests measure strings with the same font at the same size as the box. Since
 * several keys may fire in one event, the helpers make it explicit which keys share an event; the
 * order in which a box handles them is part of what is tested.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/glwidget/button.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/textbox.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

// Key codes index the same array of fired keys as typed characters do, so they must stay below its
// 512 entries. The cursor keys lie above the ASCII range and cannot be confused with letters.
const int backspace = 8;
const int enter = 13;
const int del = 127;
const int up = 273;
const int down = 274;
const int right = 275;
const int left = 276;
const int home = 278;
const int end = 279;

// One keyboard event firing these keys.
void Keys(std::initializer_list<int> codes)
{
    // Keys not listed stay unfired, so an empty list is an event without any key.
    bool fired[512] = {};
    for (int code : codes)
        fired[code] = true;
    GLWidget::TextKeyPressWidgets(fired);
}

// Types a text one key per event; '\n' is the return key.
void Type(const std::string& text)
{
    // Each character is used as an array index, so the text must be plain ASCII. Sending one key
    // per event keeps the order of the letters, which a shared event would not.
    for (char c : text)
        Keys({c == '\n' ? enter : static_cast<int>(c)});
}

class TextboxTest : public GuiTest {
protected:
    // A focused box holding text, the cursor at its end.
    Textbox& Box(int chars, int lines, const std::string& text = "")
    {
        // Only the newest box gets events.
        GLWidget::RemoveWidget(newest);
        // Placed with its corner at (-0.5, -0.2), so the click below lands 0.01 inside it and
        // gives it the keyboard.
        newest = new Textbox("t", nullptr, Vector(-0.5f, -0.2f), nullptr, chars, lines);
        Textbox& box = *newest;
        GLWidget::AddWidget(&box);
        Mouse(-0.49f, -0.19f, true);
        Mouse(-0.49f, -0.19f, false);
        EXPECT_TRUE(box.HasFocus());
        Type(text);
        // Also guards the callers: a text too long or with too many lines for the box fails here
        // and not in a later check.
        EXPECT_EQ(box.GetText(), text);
        return box;
    }

    static float Width(const std::string& text)
    {
        // The font is shared and keeps the size last set, so it is set before each measurement.
        // The numbers must match the font size of the boxes' theme.
        GLWidget::GetFont().SetSize(0.04f, 0.05f);
        return GLWidget::GetFont().Length("%s", text.c_str());
    }

    // The GUI's, released after the test.
    Textbox* newest = nullptr;
};

TEST_F(TextboxTest, SizeIsInLettersAndLines)
{
    // The constructor reports its dimensions on the error stream, so capturing has to start before
    // the box is made.
    testing::internal::CaptureStderr();
    Textbox* box = new Textbox("t", nullptr, Vector(0, 0), nullptr, 6, 3);
    std::string err = testing::internal::GetCapturedStderr();
    // Room for six of the letter w plus one font width. Lines are 1.3 font heights apart, so three
    // of them take 3 x 0.05 x 1.3 = 0.195.
    EXPECT_FLOAT_EQ(box->GetSize().x, Width("wwwwww") + 0.04f);
    EXPECT_FLOAT_EQ(box->GetSize().y, 3 * 0.05f * 1.3f);
    EXPECT_EQ(box->GetMaxLines(), 3);
    EXPECT_NE(err.find("textbox 6 3\ndim: ("), std::string::npos) << err;
    EXPECT_TRUE(box->Unique());
    EXPECT_EQ(box->GetType(), "Textbox");
}

TEST_F(TextboxTest, KeysReachOnlyABoxThatWasClicked)
{
    Textbox* box = new Textbox("t", nullptr, Vector(-0.5f, -0.2f), nullptr, 10, 2);
    GLWidget::AddWidget(box);
    Mouse(-0.49f, -0.19f, false);
    Type("abc");
    EXPECT_EQ(box->GetText(), "");
    EXPECT_FALSE(box->HasFocus()) << "pointer movement does not focus";
    Mouse(0.5f, 0.5f, true);
    EXPECT_FALSE(box->HasFocus());
    Mouse(-0.49f, -0.19f, true);
    ASSERT_TRUE(box->HasFocus());
    // The release makes the next press a new click, this time away from the box.
    Mouse(0.5f, 0.5f, false);
    Mouse(0.5f, 0.5f, true);
    EXPECT_TRUE(box->HasFocus()) << "clicking elsewhere keeps the keyboard";
    Type("abc");
    EXPECT_EQ(box->GetText(), "abc");
}

TEST_F(TextboxTest, ClickingAnotherBoxOfTheContainerTakesTheKeyboard)
{
    Frame* frame = new Frame("f", nullptr, Vector(-0.5f, -0.5f), nullptr, false);
    Textbox* first = new Textbox("a", frame, Vector(0, 0), nullptr, 6, 1);
    // Stands 0.3 above the first box, so a click at y = -0.49 hits the first and one at -0.19 the
    // second.
    Textbox* second = new Textbox("b", frame, Vector(0, 0.3f), nullptr, 6, 1);
    frame->AddChild(first);
    frame->AddChild(second);
    GLWidget::AddWidget(frame);
    Mouse(-0.49f, -0.49f, true);
    Mouse(-0.49f, -0.49f, false);
    ASSERT_TRUE(first->HasFocus());
    Mouse(-0.49f, -0.19f, true);
    EXPECT_TRUE(second->HasFocus());
    EXPECT_FALSE(first->HasFocus());
    Type("x");
    EXPECT_EQ(second->GetText(), "x");
    EXPECT_EQ(first->GetText(), "");
}

TEST_F(TextboxTest, EditingKeysMoveTheCursorAndDeleteAroundIt)
{
    struct Case {
        std::string text;
        // Each inner list is one event, and its keys fire together. With left and backspace in one
        // event "abc" first loses its c and the cursor then steps over the b, leaving "a" and "b".
        // Home and end go to the ends of the whole text, not of the line, and home acts before a
        // letter of the same event is typed.
        std::vector<std::vector<int>> events;
        std::string before, after;
    } cases[] = {
        {"abc", {{backspace}}, "ab", ""},
        {"abc", {{left}, {left}}, "a", "bc"},
        {"abc", {{left}, {right}}, "abc", ""},
        {"abc", {{left}, {del}}, "ab", ""},
        {"abc", {{left}, {left}, {backspace}}, "", "bc"},
        {"abc", {{home}, {backspace}}, "", "abc"},
        {"abc", {{del}, {right}}, "abc", ""},
        {"ab\ncd", {{home}}, "", "ab\ncd"},
        {"ab\ncd", {{home}, {right}, {end}}, "ab\ncd", ""},
        {"abc", {{left, backspace}}, "a", "b"}, // backspace acts first
        {"abc", {{home, 'x'}}, "x", "abc"},
    };
    for (const Case& c : cases) {
        Textbox& box = Box(10, 3, c.text);
        for (const std::vector<int>& event : c.events) {
            // Starts empty for each event, so that no key carries over from the one before.
            bool fired[512] = {};
            for (int code : event)
                fired[code] = true;
            GLWidget::TextKeyPressWidgets(fired);
        }
        EXPECT_EQ(box.GetBeforeCursor(), c.before) << c.text;
        EXPECT_EQ(box.GetAfterCursor(), c.after) << c.text;
        EXPECT_EQ(box.GetText(), c.before + c.after) << c.text;
        GLWidget::RemoveWidget(&box);
    }
}

TEST_F(TextboxTest, ReturnAddsLinesUpToTheLimit)
{
    Textbox& box = Box(10, 3, "a\nb\nc");
    // Two returns already make three lines, so a further one is ignored.
    Keys({enter});
    Type("\n");
    EXPECT_EQ(box.GetText(), "a\nb\nc");
}

TEST_F(TextboxTest, TypingStopsWhenTheLineIsFull)
{
    Textbox& box = Box(5, 1);
    Type(std::string(12, 'w'));
    std::string text = box.GetText();
    float width = box.GetSize().x;
    ASSERT_LT(text.size(), 12u);
    std::string shorter = text.substr(0, text.size() - 1);
    // A letter is accepted while the line so far plus two w's fits the box. This holds for the
    // text without its last letter and fails with it, so typing stopped exactly at the limit.
    EXPECT_LE(Width(shorter) + Width("ww"), width) << "the last letter was typed while it fitted";
    EXPECT_GT(Width(text) + Width("ww"), width);
    // Makes room for one letter. If the blocked ones had been kept, a w would turn up here along
    // with the i.
    Keys({backspace});
    Type("i");
    EXPECT_EQ(box.GetText(), shorter + "i") << "blocked letters were dropped, not queued";
}

TEST_F(TextboxTest, TwoCharacterCodesInOneEventAreTypedLowerFirst)
{
    Textbox& box = Box(10, 1);
    // Codes are typed in rising order: 'A' is 65 and 'a' is 97. In the next event '}' is 125 and
    // '~' is 126.
    Keys({'a', 'A'});
    Keys({'~', '}'});
    EXPECT_EQ(box.GetText(), "Aa}") << "the tilde is never typed";
}

TEST_F(TextboxTest, OverflowingLineMovesItsLastWordToANewLine)
{
    // A width at which "hello wor" still takes a letter but "hello worm" is too
    // wide; the m is wider than a w, so one of the box widths falls between.
    int chars = 0;
    // Searches for the width instead of fixing it, because it depends on the font's letter widths.
    // The conditions are those of the typing limit: the m is still accepted, but the line is too
    // wide once it is there.
    for (int n = 1; n < 40 && chars == 0; ++n) {
        Textbox* probe = new Textbox("probe", nullptr, Vector(0, 0), nullptr, n, 2);
        float width = probe->GetSize().x;
        if (Width("hello wor") + Width("ww") <= width && Width("hello worm") + Width("ww") > width)
            chars = n;
    }
    // Stops the test if no width fits, as a box of 0 letters would make the checks below
    // meaningless.
    ASSERT_NE(chars, 0);
    Textbox& box = Box(chars, 2, "hello worm");
    // The line is split on the event after the one that overfilled it, even if no key fires. The
    // space stays on the first line and the cursor moves along with the word.
    Keys({});
    EXPECT_EQ(box.GetText(), "hello \nworm");
    Type("!");
    EXPECT_EQ(box.GetText(), "hello \nworm!");

    Textbox& single = Box(chars, 1, "hello worm");
    // Even the event without keys changes nothing here, since a one-line box has nowhere to put
    // the word.
    Keys({});
    Type("!");
    EXPECT_EQ(single.GetText(), "hello worm") << "no line left: nothing moves and typing stays blocked";
}

TEST_F(TextboxTest, UpAndDownKeepTheClosestWidth)
{
    Textbox& box = Box(12, 3, "xyz\nabcdef");
    // One event moves the cursor by one place, so three are needed to get from the end to "abc".
    Keys({left});
    Keys({left});
    Keys({left});
    ASSERT_EQ(box.GetBeforeCursor(), "xyz\nabc");
    // The column is chosen by drawn width, not by counting letters: the place in "xyz" closest to
    // the width of "abc" is its end.
    Keys({up});
    EXPECT_EQ(box.GetBeforeCursor(), "xyz");
    EXPECT_EQ(box.GetAfterCursor(), "\nabcdef");
    Keys({up});
    EXPECT_EQ(box.GetBeforeCursor(), "xyz") << "up on the first line";
    Keys({down});
    EXPECT_EQ(box.GetBeforeCursor(), "xyz\nabc");
    Keys({down});
    EXPECT_EQ(box.GetBeforeCursor(), "xyz\nabc") << "down on the last line";

    Textbox& shorter = Box(12, 3, "ab\nwwww");
    // The cursor stands after "wwww", wider than all of "ab", so the closest place is the end of
    // that line.
    Keys({up});
    EXPECT_EQ(shorter.GetBeforeCursor(), "ab") << "past the end of a shorter line";
    // Goes to the start of the text, which is the first line's column 0, before stepping down.
    Keys({home});
    Keys({down});
    EXPECT_EQ(shorter.GetBeforeCursor(), "ab\n") << "column 0 stays column 0";
}

TEST_F(TextboxTest, TypedTextIsLiteral)
{
    Textbox& box = Box(12, 1, "%d%s%n%%");
    EXPECT_EQ(box.GetText(), "%d%s%n%%");
    // Two steps left pass the last two percent signs one at a time: a pair counts as two
    // characters.
    Keys({left});
    Keys({left});
    EXPECT_EQ(box.GetBeforeCursor(), "%d%s%n");
}

class TextboxDrawTest : public GuiTest {
protected:
    // Black plate with white text, large letters.
    void SetUp() override
    {
        GuiTest::SetUp();
        ThemeValues v;
        v.textColour = Vector(0, 0, 0);
        v.fontSize = Vector(0.08f, 0.1f);
        inverse = MakeTheme(v);
    }

    static float Width(const std::string& text)
    {
        // The same size as the theme's font in SetUp; if one changes, the other must too, or the
        // expected positions below drift.
        GLWidget::GetFont().SetSize(0.08f, 0.1f);
        return GLWidget::GetFont().Length("%s", text.c_str());
    }

    Theme* inverse = nullptr;
};

TEST_F(TextboxDrawTest, CursorIsDrawnAtItsLineAndColumnWhileFocused)
{
    const float fx = 0.08f;
    const float fy = 0.1f;
    Textbox* box = new Textbox("t", nullptr, Vector(-0.6f, -0.3f), inverse, 10, 2);
    GLWidget::AddWidget(box);
    Mouse(-0.59f, -0.29f, true);
    ASSERT_TRUE(box->HasFocus());
    // Both lines hold the same letter, so the cursor stands at the same x on either and the two
    // areas checked differ only in height.
    Type("c\nc");
    float start = -0.6f + fx / 2;
    // The last baseline lies a third of the font height above the box's bottom, at about -0.267,
    // and the first one 1.3 font heights higher, at about -0.137.
    float firstBaseline = -0.3f + fy / 3 + 1.3f * fy;
    float secondBaseline = firstBaseline - 1.3f * fy;
    float cursor = start + Width("c");
    // The area of the cursor's bar, drawn as "|" after the c. It is trimmed by 0.005 on both sides
    // so that the neighbouring letter adds no ink.
    Vector atCursor(cursor + 0.005f, secondBaseline + 0.01f, cursor + Width("|") - 0.005f, secondBaseline + 0.06f);
    Vector firstLineThere(atCursor.x, firstBaseline + 0.01f, atCursor.z, firstBaseline + 0.06f);
    Draw();
    EXPECT_GT(InkIn(atCursor), 5);
    EXPECT_EQ(InkIn(firstLineThere), 0);

    Keys({up});
    ASSERT_EQ(box->GetBeforeCursor(), "c");
    Draw();
    EXPECT_EQ(InkIn(atCursor), 0) << "the cursor left the second line";
    EXPECT_GT(InkIn(firstLineThere), 5) << "and stands at the end of the first";

    // Takes the keyboard away, so the bar must vanish although the text and the cursor's place
    // stay the same.
    box->SetFocussed(nullptr);
    Draw();
    EXPECT_EQ(InkIn(firstLineThere), 0) << "no cursor without the keyboard";
}

TEST_F(TextboxDrawTest, PercentSignsAreDrawnAsTyped)
{
    const float fx = 0.08f;
    const float fy = 0.1f;
    Textbox* box = new Textbox("t", nullptr, Vector(-0.6f, -0.3f), inverse, 10, 1);
    GLWidget::AddWidget(box);
    Mouse(-0.59f, -0.29f, true);
    Type("%%%%");
    // Without the keyboard no cursor is drawn, which would otherwise add ink right after the last
    // sign.
    box->SetFocussed(nullptr);
    Draw();
    float start = -0.6f + fx / 2;
    float baseline = -0.3f + fy / 3;
    // The third and fourth signs: there only if "%%" is not read as one.
    Vector lastTwo(start + Width("%%") + 0.01f, baseline + 0.01f, start + Width("%%%%") - 0.01f, baseline + 0.06f);
    EXPECT_GT(InkIn(lastTwo), 20);
}

TEST_F(TextboxDrawTest, OutlineHasItsThemesWidthWhateverWasDrawnBefore)
{
    ThemeValues thick;
    // GL keeps a line width until it is set again, so a box that did not set its own would be
    // outlined with the 9 pixels of the button.
    thick.lineWidth = 9;
    Button* before = new Button("b", nullptr, Vector(0.5f, 0.5f), MakeTheme(thick), "Before");
    ThemeValues thin;
    thin.lineWidth = 1;
    Textbox* box = new Textbox("t", nullptr, Vector(-0.6f, -0.3f), MakeTheme(thin), 10, 1);
    GLWidget::AddWidget(before);
    GLWidget::AddWidget(box);
    Draw();
    const float pixel = 2 * GLWidget::GetHalfHeight() / height;
    float left = box->GetPos().x;
    float middle = box->GetPos().y + box->GetSize().y / 2;
    // A strip from 1 to 2 pixels inside the left edge, at half height. Ink here shows that the box
    // was drawn at all, without which the empty strip below would prove nothing.
    EXPECT_GT(InkIn(Vector(left + pixel, middle - 0.01f, left + 2 * pixel, middle + 0.01f)), 0) << "the box";
    // A 9 pixel line would reach 4 pixels beyond the edge.
    EXPECT_EQ(InkIn(Vector(left - 4 * pixel, middle - 0.01f, left - 2 * pixel, middle + 0.01f)), 0);
}

} // namespace
