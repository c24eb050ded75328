/*
 * Checks how a tab window keeps its tabs, their buttons and their member widgets in step. AddTab
 * names a tab and makes its button, AddToTab assigns a widget to a tab, and Solidify then leaves
 * only the current tab's members as the window's children. Clicking a button or calling
 * SetCurrentTab swaps those children, which decides what is drawn and what gets input. The order
 * matters: AddTab empties a tab's members, so widgets are added after it. Layout is checked
 * against the theme's border, bevel and font size, visibility by pixel colour.
 */
#include <string>

#include "engine/glwidget/button.h"
#include "engine/glwidget/checkbox.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/tabwindow.h"
#include "tests/glwidget/released_fixture.h"

namespace {

class TabWindowTest : public ReleasedGuiTest {
protected:
    void SetUp() override
    {
        ReleasedGuiTest::SetUp();
        ThemeValues buttons;
        buttons.fillColour = Vector(0, 0.5f, 0);
        // Registered before any test makes a tab window, because the tab buttons take the theme of
        // this name. Its green of 0.5 is what the lit button is measured against.
        RegisteredTheme("tabwin_button.theme", buttons);
    }

    // Measured on the bounding box, which is what the spacing of the button row is counted from.
    static float Width(GLWidget* w)
    {
        Vector box = w->Getbbox();
        return box.z - box.x;
    }

    // In the coordinates the widget itself uses: GUI coordinates for a tab button, but relative to
    // the window's content for a member widget.
    static Vector Middle(GLWidget* w)
    {
        Vector box = w->Getbbox();
        return Vector((box.x + box.z) / 2, (box.y + box.w) / 2);
    }

    float b() const { return theme->GetBorder(); }
};

TEST_F(TabWindowTest, AddTabCreatesRecordsAndRebuildsTheButtonRow)
{
    TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(0, 0), nullptr);
    EXPECT_EQ(tabs->GetType(), "TabWindow");
    EXPECT_FALSE(tabs->GetDraggable());
    // Starting with number 2 also creates tabs 0 and 1, with empty names and buttons of their own.
    tabs->AddTab(2, "Third");
    ASSERT_EQ(tabs->GetTabs().size(), 3u);
    float x = 0;
    for (int i = 0; i < 3; ++i) {
        Button* button = tabs->GetTabs()[i].button;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(GLWidget::GetByTag("__tabstab" + std::to_string(i), false), button);
        EXPECT_EQ(button->GetText(), i == 2 ? "Third" : "");
        EXPECT_EQ(button->GetTheme(), GLWidget::FindTheme("tabwin_button.theme"));
        EXPECT_FLOAT_EQ(button->GetPos().x, x) << "tab " << i;
        EXPECT_FLOAT_EQ(button->GetPos().y, 0);
        // The next button starts two borders after the end of this one.
        x += 2 * b() + Width(button);
    }

    float width = Width(tabs->GetTabs()[1].button);
    tabs->RenameTab(1, "A much longer name");
    EXPECT_EQ(tabs->GetTabs()[1].name, "A much longer name");
    EXPECT_EQ(tabs->GetTabs()[1].button->GetText(), "A much longer name");
    EXPECT_FLOAT_EQ(Width(tabs->GetTabs()[1].button), width) << "renaming keeps the button's size";
    // Renaming a number that has no tab is ignored. 3 is just past the end, and it must not create
    // a tab the way AddTab would.
    tabs->RenameTab(3, "none");
    tabs->RenameTab(-1, "none");
    EXPECT_EQ(tabs->GetTabs().size(), 3u);

    // Adding a tab that exists renames it and lays the row out again, so the third button now
    // follows from the second one's present width.
    tabs->AddTab(1, "Second");
    EXPECT_EQ(tabs->GetTabs()[1].button->GetText(), "Second");
    EXPECT_FLOAT_EQ(tabs->GetTabs()[2].button->GetPos().x,
                    4 * b() + Width(tabs->GetTabs()[0].button) + Width(tabs->GetTabs()[1].button));
}

TEST_F(TabWindowTest, AddToTabNamesTheTabAndGrowsToTheButtonRow)
{
    TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(0, 0), nullptr);
    Checkbox* early = new Checkbox("early", tabs, Vector(0, 0), nullptr, "Early");
    // Given a widget before any AddTab, the window makes tabs 0 and 1 as bare records: a
    // placeholder name and no button.
    tabs->AddToTab(1, early);
    ASSERT_EQ(tabs->GetTabs().size(), 2u);
    EXPECT_EQ(tabs->GetTabs()[1].name, "unnamed");
    EXPECT_EQ(tabs->GetTabs()[1].button, nullptr) << "only AddTab makes buttons";
    EXPECT_EQ(tabs->GetChildren().size(), 1u);

    tabs->AddTab(0, "General");
    tabs->AddTab(1, "Details");
    EXPECT_TRUE(tabs->GetTabs()[1].members.empty()) << "AddTab empties the members";
    EXPECT_EQ(tabs->GetChildren().size(), 1u) << "the widget stays a child";
    Checkbox* box = new Checkbox("box", tabs, Vector(0, 0), nullptr, "x");
    // Assigned after AddTab, because an earlier assignment would have been emptied. The tab keeps
    // the name AddTab gave it.
    tabs->AddToTab(1, box);
    EXPECT_EQ(tabs->GetTabs()[1].name, "Details");
    // The row starts bevel x height from the left and each button takes its width plus two
    // borders, hence 4 borders for two buttons. The window is never narrower than two font widths.
    float row = tabs->GetSize().y * theme->GetBevel() + 4 * b() + Width(tabs->GetTabs()[0].button) +
                Width(tabs->GetTabs()[1].button);
    EXPECT_FLOAT_EQ(tabs->GetSize().x, std::max(row, 2 * theme->GetFontSize().x));
}

TEST_F(TabWindowTest, TabButtonsSwitchWhatIsShownAndFed)
{
    ThemeValues blue;
    blue.fillColour = Vector(0, 0, 1);
    // Blue sets the checkboxes apart from the green tab buttons, so a strongly blue pixel without
    // red means that a checkbox is drawn there.
    Theme* boxTheme = MakeTheme(blue);
    TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(-0.6f, -0.4f), nullptr);
    tabs->AddTab(0, "General");
    tabs->AddTab(1, "Extra");
    Checkbox* first = new Checkbox("first", tabs, Vector(0, 0), boxTheme, "");
    Checkbox* second = new Checkbox("second", tabs, Vector(0.4f, 0), boxTheme, "");
    tabs->AddToTab(0, first);
    tabs->AddToTab(1, second);
    GLWidget::AddWidget(tabs);
    // Reduces the children from both checkboxes to the members of tab 0, the current one.
    tabs->Solidify();
    ASSERT_EQ(tabs->GetChildren().size(), 1u);
    EXPECT_EQ(tabs->GetChildren().front(), first);

    // Members are placed relative to a content area that starts three borders in from the window's
    // corner, so this offset turns their positions into GUI coordinates.
    Vector content = tabs->GetPos() + Vector(3 * b(), 3 * b());
    Vector atFirst = content + Middle(first);
    Vector atSecond = content + Middle(second);
    auto shown = [&](Vector at) { return ReadPixel(at.x, at.y).z > 0.6f && ReadPixel(at.x, at.y).x < 0.1f; };

    Draw();
    EXPECT_TRUE(shown(atFirst));
    EXPECT_FALSE(shown(atSecond));
    // A full click where the second checkbox would be if its tab were shown.
    Mouse(atSecond.x, atSecond.y, true);
    Mouse(atSecond.x, atSecond.y, false);
    EXPECT_FALSE(second->Clicked()) << "a widget on another tab gets no input";

    // The row of buttons sits bevel x height from the left, 1.75 font heights below the top.
    Button* extra = tabs->GetTabs()[1].button;
    Vector size = tabs->GetSize();
    EXPECT_FLOAT_EQ(tabs->GetTabs()[0].button->GetPos().x, tabs->GetPos().x + size.y * theme->GetBevel());
    EXPECT_FLOAT_EQ(extra->GetPos().y, tabs->GetPos().y + size.y - 1.75f * theme->GetFontSize().y);
    Vector atTab = Middle(extra);
    // The press alone switches the tab: the current number is checked before the button is
    // released.
    Mouse(atTab.x, atTab.y, true);
    EXPECT_EQ(tabs->GetCurrentTab(), 1);
    Mouse(atTab.x, atTab.y, false);
    EXPECT_EQ(tabs->GetChildren().front(), second);

    Mouse(atSecond.x, atSecond.y, true);
    Mouse(atSecond.x, atSecond.y, false);
    EXPECT_TRUE(second->Clicked());
    Draw();
    EXPECT_TRUE(shown(atSecond));
    EXPECT_FALSE(shown(atFirst));
    // The current tab's button is drawn lit: its fill at full brightness.
    Vector lit = ReadPixel(atTab.x + Width(extra) / 2 - 0.01f, atTab.y);
    EXPECT_NEAR(lit.y, 0.5f, 0.03f);
}

// The pointer leaving the current tab's button unlights it until the window
// is drawn; the update lights it again first, so that the frame's look is
// the one drawing leaves and a kept picture can be shown.
TEST_F(TabWindowTest, TheCurrentTabIsLitBeforeItIsDrawn)
{
    TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(-0.6f, -0.4f), nullptr);
    tabs->AddTab(0, "General");
    tabs->AddTab(1, "Extra");
    GLWidget::AddWidget(tabs);
    tabs->Solidify();
    Draw();
    Button* current = tabs->GetTabs()[0].button;
    Vector atTab = Middle(current);
    // First the pointer rests on the button, then it goes far away. The second round is the one in
    // which the button loses its light.
    for (Vector at : {atTab, Vector(1.2f, 0.9f)}) {
        Mouse(at.x, at.y, false);
        GLWidget::UpdateWidgets(16);
        EXPECT_TRUE(current->HasFocus());
        // Taken between the update and the drawing, so equality afterwards shows that drawing
        // changed nothing in the look.
        std::string look = GLWidget::GetLook();
        Draw();
        EXPECT_EQ(GLWidget::GetLook(), look) << "pointer at " << at.x;
    }
    GLWidget::RemoveWidget(tabs);
}

TEST_F(TabWindowTest, MovingTheWindowMovesItsButtons)
{
    TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(0, 0), nullptr);
    tabs->AddTab(0, "Only");
    Checkbox* box = new Checkbox("box", tabs, Vector(0, 0), nullptr, "Box");
    tabs->AddToTab(0, box);
    tabs->Solidify();
    // Read after the layout is done, so that only the move lies between the two readings.
    Vector before = tabs->GetTabs()[0].button->GetPos();
    // Buttons hold GUI positions of their own rather than ones relative to the window, so they
    // must be shifted by the same offset. The operator's result is the window's new position.
    Vector moved = *tabs += Vector(-0.3f, 0.2f);
    EXPECT_FLOAT_EQ(moved.x, -0.3f);
    EXPECT_FLOAT_EQ(tabs->GetTabs()[0].button->GetPos().x, before.x - 0.3f);
    EXPECT_FLOAT_EQ(tabs->GetTabs()[0].button->GetPos().y, before.y + 0.2f);
}

TEST_F(TabWindowTest, TabsWithoutButtonsAndWindowsWithoutTabs)
{
    TabWindow* bare = new TabWindow("bare", nullptr, Vector(0, 0), nullptr);
    Checkbox* loose = new Checkbox("loose", bare, Vector(0, 0), nullptr, "Loose");
    // Added as a child but assigned to no tab, so Solidify drops it from the children.
    bare->AddChild(loose);
    bare->Solidify();
    EXPECT_TRUE(bare->GetChildren().empty()) << "a tab window without tabs shows no members";

    TabWindow* partial = new TabWindow("partial", nullptr, Vector(-1, -1), nullptr);
    partial->AddTab(0, "Named");
    Checkbox* later = new Checkbox("later", partial, Vector(0, 0), nullptr, "Later");
    // Creates tabs 1 to 3 without buttons. The input, update and drawing below must cope with
    // these null buttons next to the real one of tab 0.
    partial->AddToTab(3, later);
    partial->Solidify();
    GLWidget::AddWidget(bare);
    GLWidget::AddWidget(partial);
    Mouse(-0.9f, -0.9f, true);
    Mouse(-0.9f, -0.9f, false);
    GLWidget::UpdateWidgets(16);
    Draw();
    EXPECT_EQ(partial->GetCurrentTab(), 0);
    EXPECT_EQ(partial->GetTabs()[3].name, "unnamed");
    EXPECT_EQ(partial->GetTabs()[1].button, nullptr);
}

// A tab chosen without a click, as a kept screen is put back: it shows and
// lights the same as the click would, and a tab without a button (one only
// given members) is refused.
TEST_F(TabWindowTest, SetCurrentTabShowsTheTabAsItsClickWould)
{
    TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(-0.6f, -0.4f), nullptr);
    tabs->AddTab(0, "General");
    tabs->AddTab(1, "Extra");
    Checkbox* first = new Checkbox("first", tabs, Vector(0, 0), nullptr, "");
    Checkbox* second = new Checkbox("second", tabs, Vector(0.4f, 0), nullptr, "");
    tabs->AddToTab(0, first);
    tabs->AddToTab(1, second);
    Checkbox* later = new Checkbox("later", tabs, Vector(0, 0), nullptr, "");
    // Makes tab 4 with a member but no button, and tabs 2 and 3 with neither.
    tabs->AddToTab(4, later);
    GLWidget::AddWidget(tabs);
    tabs->Solidify();
    // The cases run in order on one window, so a refused number must leave the tab of the last
    // accepted one in place. 2 and 4 exist without a button, 5 and -1 do not exist.
    const struct {
        int tab;
        bool taken;
        int current;
        GLWidget* shown;
    } cases[] = {
        {1, true, 1, second}, {2, false, 1, second}, {-1, false, 1, second},
        {5, false, 1, second}, {0, true, 0, first},  {4, false, 0, first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab));
        EXPECT_EQ(tabs->SetCurrentTab(c.tab), c.taken);
        EXPECT_EQ(tabs->GetCurrentTab(), c.current);
        // No Solidify comes in between: SetCurrentTab has to swap the children itself.
        ASSERT_EQ(tabs->GetChildren().size(), 1u);
        EXPECT_EQ(tabs->GetChildren().front(), c.shown);
        EXPECT_TRUE(tabs->GetTabs()[c.current].button->HasFocus()) << "lit at once";
    }
    GLWidget::RemoveWidget(tabs);
}

TEST_F(TabWindowTest, TabNumbersOutsideTheRangeEndTheProgram)
{
    TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(0, 0), nullptr);
    // The check runs in a child process, so the failed assertion ends that process and not the
    // test run. The message is looked for in its error output.
    EXPECT_EXIT(tabs->AddTab(-1, "x"), FailedExit, "Assert failed");
    // maxTabs itself is refused, so the highest usable number is maxTabs - 1.
    EXPECT_EXIT(tabs->AddTab(TabWindow::maxTabs, "x"), FailedExit, "Assert failed");
}

} // namespace
