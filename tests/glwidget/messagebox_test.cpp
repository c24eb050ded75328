/*
 * Drives the message box as a user would: open it, find its parts by tag, click a button, run an
 * update and read the result. The set passed to MessageBox is a sum of button codes, and the code
 * of the pressed button comes back as the result. A click alone does not close the box; the next
 * UpdateWidgets does. While a box is open, a further call leaves its message and buttons as they
 * are, so a test has to close one box before it can open the next.
 */
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/glwidget/button.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/glwindow.h"
#include "tests/glwidget/released_fixture.h"

namespace {

// The code serves twice, as the button's share in the set and as the result of pressing it. Set 14
// is 2 + 4 + 8, so it shows Cancel, Yes and No.
struct BoxButton {
    int code;
    std::string tag;
    std::string caption;
};

const BoxButton ok{1, "__msgbox_ok", "OK"};
const BoxButton cancel{2, "__msgbox_cancel", "Cancel"};
const BoxButton yes{4, "__msgbox_yes", "Yes"};
const BoxButton no{8, "__msgbox_no", "No"};
// Copies the four buttons above, so it has to stay below them: globals of one file are initialised
// from top to bottom.
const std::vector<BoxButton> allButtons{ok, cancel, yes, no};
const std::vector<std::string> partTags{"__msgbox",     "__msgbox_message", "__msgbox_frm",   "__msgbox_ok",
                                        "__msgbox_cancel", "__msgbox_yes",   "__msgbox_no"};

class MessageBoxTest : public ReleasedGuiTest {
protected:
    void SetUp() override
    {
        ReleasedGuiTest::SetUp();
        // The box reads its theme from the working directory.
        ThemeValues boxTheme;
        // The blue fill tells the box apart from the green button in the pixel check further down.
        boxTheme.fillColour = Vector(0, 0, 1);
        WriteFile("messagebox.theme", boxTheme.FileText());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with the
        // box looking for its theme in another directory.
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    float b() const { return theme->GetBorder(); }

    // The middle of a widget of the open box in GUI coordinates.
    static Vector OnScreen(GLWidget* w)
    {
        // A widget's box is relative to its parent, so the positions of the parents are added up
        // to the top. A window also shifts its children by three borders on both axes. A box from
        // (0, 0) to (0.2, 0.05) in a window at (-1.6, -1.2) with border 0.01 has its middle at
        // (-1.47, -1.145).
        Vector box = w->Getbbox();
        Vector at((box.x + box.z) / 2, (box.y + box.w) / 2);
        for (GLWidget* p = w->GetParent(); p != nullptr; p = p->GetParent()) {
            float inset = p->GetType() == "GLWindow" ? 3 * p->GetTheme()->GetBorder() : 0;
            at += p->GetPos() + Vector(inset, inset);
        }
        return at;
    }

    static bool Open()
    {
        const auto& widgets = GLWidget::GetWidgets();
        // The box counts as open when its tag is registered and the widget is also in the GUI's
        // list. The null check covers a list that itself holds a null pointer.
        return std::find(widgets.begin(), widgets.end(), GLWidget::GetByTag("__msgbox", false)) != widgets.end() &&
               GLWidget::GetByTag("__msgbox", false) != nullptr;
    }
};

TEST_F(MessageBoxTest, EachButtonSetClosesOnTheNextUpdateWithItsResult)
{
    struct Case {
        int set;
        // Listed from left to right as the box places them, which the position check relies on;
        // Cancel comes last in set 14 although its code is the smallest.
        std::vector<BoxButton> buttons;
    } cases[] = {{1, {ok}}, {3, {ok, cancel}}, {12, {yes, no}}, {14, {yes, no, cancel}}};
    for (const Case& c : cases) {
        for (const BoxButton& pressed : c.buttons) {
            SCOPED_TRACE("set " + std::to_string(c.set) + ", " + pressed.caption);
            GLWidget::MessageBox("Hello there", c.set);
            ASSERT_TRUE(Open());
            GLWidget* window = GLWidget::GetByTag("__msgbox", false);
            EXPECT_EQ(window->GetType(), "GLWindow");
            EXPECT_EQ(window->GetText(), "Message box");
            EXPECT_EQ(window->GetTheme(), GLWidget::FindTheme("messagebox"));
            EXPECT_EQ(GLWidget::GetWidgets().back(), window);
            GLWidget* label = GLWidget::GetByTag("__msgbox_message", false);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetText(), "Hello there");
            // A lone OK button has no frame around it; the other sets have one.
            EXPECT_EQ(GLWidget::GetByTag("__msgbox_frm", false) != nullptr, c.set != 1);

            float x = 0;
            for (const BoxButton& button : allButtons) {
                GLWidget* widget = GLWidget::GetByTag(button.tag, false);
                bool wanted = std::any_of(c.buttons.begin(), c.buttons.end(),
                                          [&](const BoxButton& in) { return in.tag == button.tag; });
                ASSERT_EQ(widget != nullptr, wanted) << button.tag;
                if (widget != nullptr) {
                    EXPECT_EQ(widget->GetText(), button.caption);
                }
            }
            // x grows by 0.2 per button, so taking it away must give the first button's position.
            // In set 14, No stands 0.2 and Cancel 0.4 to the right of Yes.
            for (const BoxButton& button : c.buttons) {
                EXPECT_FLOAT_EQ(GLWidget::GetByTag(button.tag, false)->GetPos().x - x,
                                GLWidget::GetByTag(c.buttons.front().tag, false)->GetPos().x)
                    << "buttons stand 0.2 apart";
                x += 0.2f;
            }

            // Worked out while the box is open, since its widgets are gone after the update.
            Vector at = OnScreen(GLWidget::GetByTag(pressed.tag, false));
            Mouse(at.x, at.y, true);
            Mouse(at.x, at.y, false);
            EXPECT_TRUE(Open()) << "closing waits for the update";
            GLWidget::UpdateWidgets(16);
            EXPECT_FALSE(Open());
            for (const std::string& tag : partTags)
                EXPECT_EQ(GLWidget::GetByTag(tag, false), nullptr) << tag;
            // GetMsgboxResult leaves the result in place, while MessageBoxResult returns it and
            // resets it to 0, so the order of these three checks matters.
            EXPECT_EQ(GLWidget::GetMsgboxResult(), pressed.code);
            EXPECT_EQ(GLWidget::MessageBoxResult(), pressed.code);
            EXPECT_EQ(GLWidget::MessageBoxResult(), 0);
        }
    }
}

TEST_F(MessageBoxTest, SecondCallShowsOnlyTheFirstMessage)
{
    GLWidget::MessageBox("First message", 1);
    GLWidget* window = GLWidget::GetByTag("__msgbox", false);
    // Kept for comparison, because the second call replaces the theme registered under this name
    // while the open box goes on using the old object.
    Theme* firstTheme = window->GetTheme();
    GLWidget::MessageBox("Second message", 14);
    EXPECT_EQ(GLWidget::GetByTag("__msgbox", false), window);
    EXPECT_EQ(GLWidget::GetByTag("__msgbox_message", false)->GetText(), "First message");
    EXPECT_EQ(GLWidget::GetByTag("__msgbox_frm", false), nullptr);
    EXPECT_EQ(GLWidget::GetWidgets().size(), 1u);
    EXPECT_NE(GLWidget::FindTheme("messagebox"), firstTheme) << "the theme is read again";
    EXPECT_EQ(window->GetTheme(), firstTheme) << "the open box keeps its theme";
    GLWidget::UpdateWidgets(16);
    EXPECT_TRUE(Open()) << "nothing was clicked";
}

TEST_F(MessageBoxTest, UnacceptedSetOpensABoxThatCannotClose)
{
    // 5 is OK plus Yes, a sum not among the sets tested above. The box gets its frame but no
    // buttons, so there is nothing to click, and it also blocks the later call.
    GLWidget::MessageBox("Stuck", 5);
    GLWidget* frame = GLWidget::GetByTag("__msgbox_frm", false);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetChildren().empty());
    for (const BoxButton& button : allButtons)
        EXPECT_EQ(GLWidget::GetByTag(button.tag, false), nullptr);
    GLWidget::UpdateWidgets(16);
    GLWidget::MessageBox("Later", 1);
    EXPECT_EQ(GLWidget::GetByTag("__msgbox_message", false)->GetText(), "Stuck");
    EXPECT_EQ(GLWidget::GetByTag("__msgbox_ok", false), nullptr);
}

TEST_F(MessageBoxTest, CentredOverEarlierWidgetsWhichStillReact)
{
    ThemeValues green;
    green.fillColour = Vector(0, 1, 0);
    // Spans -0.5 to 0.5 by -0.4 to 0.4 and so lies behind the middle of the window, where the box
    // opens.
    Button* under = new Button("under", nullptr, Vector(-0.5f, -0.4f), MakeTheme(green), Vector(1.0f, 0.8f));
    GLWidget::AddWidget(under);
    GLWidget::MessageBox("You cannot buy this much from this country.", 1);
    GLWidget* window = GLWidget::GetByTag("__msgbox", false);
    GLWidget* okButton = GLWidget::GetByTag("__msgbox_ok", false);
    GLWidget* label = GLWidget::GetByTag("__msgbox_message", false);

    Vector box = window->Getbbox();
    EXPECT_NEAR((box.x + box.z) / 2, 0, 1e-5);
    EXPECT_NEAR((box.y + box.w) / 2, 0, 1e-5);
    // The children's area is the window's width less three borders on either side. In an area 1.0
    // wide, a label 0.6 wide has to start at 0.5 - 0.3 = 0.2.
    float content = window->GetSize().x - 6 * b();
    Vector labelBox = label->Getbbox();
    Vector okBox = okButton->Getbbox();
    EXPECT_NEAR(labelBox.x, content / 2 - (labelBox.z - labelBox.x) / 2, 1e-5);
    EXPECT_NEAR(okBox.x, content / 2 - (okBox.z - okBox.x) / 2, 1e-5);
    EXPECT_FLOAT_EQ(labelBox.y, 0.2f);
    EXPECT_GE(window->GetSize().y, 0.2f + (labelBox.w - labelBox.y) + 2 * theme->GetFontSize().y);

    // The box is drawn over the earlier button: its blue body shows there.
    Draw();
    Vector body = ReadPixel(box.x + 0.02f, box.y + 0.03f);
    EXPECT_GT(body.z, 0.5f);
    EXPECT_LT(body.y, 0.1f);

    Vector at = OnScreen(okButton);
    Mouse(at.x, at.y, true);
    Mouse(at.x, at.y, false);
    EXPECT_TRUE(under->BeenClicked()) << "the box is not modal";
    GLWidget::UpdateWidgets(16);
    EXPECT_FALSE(Open());

    EXPECT_EQ(GLWidget::GetMsgboxResult(), 1);
    // The button is never added to the GUI. The result was still 1 just before, so the 0 below
    // comes from the constructor alone.
    new Button("later", nullptr, Vector(0, 0), nullptr, "Later");
    EXPECT_EQ(GLWidget::MessageBoxResult(), 0) << "constructing a widget resets the result";
}

TEST_F(MessageBoxTest, ClosingLeavesOtherWidgetsUnderTheBoxTagsAlone)
{
    // Tags the box does not register again for that set, so they still name
    // the other widget when it closes.
    struct Case {
        // Set 1 has neither frame nor Cancel, set 3 has no Yes, and sets 12 and 14 have no OK. A
        // box that released whatever is found under its tags would take the host's button with it.
        int set;
        const char* tag;
    } cases[] = {{1, "__msgbox_frm"}, {1, "__msgbox_cancel"}, {3, "__msgbox_yes"}, {12, "__msgbox_ok"},
                 {14, "__msgbox_ok"}};
    float y = -1.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.set) + ", " + c.tag);
        GLWidget* host = new GLWindow("host", nullptr, Vector(-1.6f, y), nullptr, "Host", false);
        GLWidget* own = new Button(c.tag, host, Vector(0, 0), nullptr, Vector(0.2f, 0.05f));
        host->AddChild(own);
        GLWidget::AddWidget(host);
        host->Solidify();
        // Hosts of earlier cases stay in the GUI. Their buttons are 0.05 high, so steps of 0.25
        // keep a click on one from hitting another.
        y += 0.25f;

        GLWidget::MessageBox("Closing", c.set);
        ASSERT_TRUE(Open());
        // The leftmost button closes the box. In sets 12 and 14 the OK tag names the host's
        // button, so Yes is looked up instead.
        GLWidget* first = GLWidget::GetByTag(c.set == 1 || c.set == 3 ? ok.tag : yes.tag, false);
        ASSERT_NE(first, own);
        Vector at = OnScreen(first);
        Mouse(at.x, at.y, true);
        Mouse(at.x, at.y, false);
        GLWidget::UpdateWidgets(16);
        ASSERT_FALSE(Open());

        EXPECT_EQ(GLWidget::GetByTag(c.tag, false), own);
        EXPECT_EQ(host->GetChildren(), std::list<GLWidget*>{own});
        // Still drawn and fed through its window (the sanitizer build sees any use of a freed one).
        Draw();
        at = OnScreen(own);
        Mouse(at.x, at.y, true);
        Mouse(at.x, at.y, false);
        EXPECT_TRUE(own->BeenClicked());
    }
}

} // namespace
