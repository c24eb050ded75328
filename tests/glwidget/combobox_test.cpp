/*
 * Exercises a drop-down box: its size, opening and closing, choosing an item, and the drawing of
 * its list. The fixture builds a box of three items and turns the box and its items into pointer
 * positions, which the tests pass to Mouse or Press as one gesture after another. After a gesture
 * they read whether the list is open, which item is hovered, the current text and a change flag
 * that reading clears. The last two tests draw the box and look at pixels, to see what the open
 * list covers.
 */
#include "engine/glwidget/button.h"
#include "engine/glwidget/combobox.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "tests/glwidget/released_fixture.h"

namespace {

class ComboboxTest : public ReleasedGuiTest {
protected:
    void SetUp() override
    {
        ReleasedGuiTest::SetUp();
        // The drop button finds its theme under this name, so it has to be registered before a
        // test creates a box.
        RegisteredTheme("combo_button.theme", ThemeValues());
    }

    // A top-level box holding three items.
    Combobox& MakeBox()
    {
        box = new Combobox("combo", nullptr, Vector(-0.3f, 0.2f), nullptr);
        // The first item added becomes the current one, so a new box shows First.
        for (const char* item : {"First", "Second", "Third"})
            box->AddText(item);
        GLWidget::AddWidget(box);
        return *box;
    }

    // A point inside the box, right of its drop button.
    Vector InBox() const
    {
        Vector bbox = box->Getbbox();
        return Vector(bbox.z - 0.02f, (bbox.y + bbox.w) / 2);
    }

    // The middle of item i's band of the open list.
    Vector AtItem(int i) const
    {
        // Each item's band is two font heights tall and the list hangs down from the box's
        // position. With a font height of 0.05 the middles lie 0.05, 0.15 and 0.25 below it, and
        // index 3 gives 0.35, past the end of a three-item list at 0.3.
        float fy = theme->GetFontSize().y;
        return Vector(box->GetPos().x + 0.1f, box->GetPos().y - 2 * fy * static_cast<float>(i) - fy);
    }

    // A whole click at one point. Tests that look at the state between press and release call
    // Mouse themselves.
    static void Press(Vector at)
    {
        Mouse(at.x, at.y, true);
        Mouse(at.x, at.y, false);
    }

    // Released by Quit at the end of the test.
    Combobox* box = nullptr;
};

TEST_F(ComboboxTest, SizedAroundItsButtonAndItsWidestItem)
{
    Combobox* combo = new Combobox("combo", nullptr, Vector(0, 0), nullptr);
    const float b = theme->GetBorder();
    Button* button = combo->GetDropButton();
    ASSERT_EQ(combo->GetChildren().size(), 1u);
    EXPECT_EQ(combo->GetChildren().front(), button);
    EXPECT_EQ(GLWidget::GetByTag("__combodropbox", false), button);
    EXPECT_EQ(button->GetText(), " ");
    EXPECT_EQ(button->GetTheme(), GLWidget::FindTheme("combo_button.theme"));
    float bx = button->Getbbox().z;
    // An empty box is as wide as its drop button's right edge plus six borders, and its height
    // follows the same rule from the button's upper edge.
    EXPECT_FLOAT_EQ(combo->GetSize().x, bx + 6 * b);
    EXPECT_FLOAT_EQ(combo->GetSize().y, button->Getbbox().w + 6 * b);
    EXPECT_EQ(combo->GetCurrentText(), "");

    combo->AddText("i");
    combo->AddText("Wider");
    // Only the widest item counts towards the width, with two font widths added. The current text
    // stays at the first item.
    float expected = GLWidget::GetFont().Length("Wider") + 2 * theme->GetFontSize().x + bx + 6 * b;
    EXPECT_FLOAT_EQ(combo->GetSize().x, expected);
    EXPECT_EQ(combo->GetCurrentText(), "i");
    EXPECT_EQ(combo->GetType(), "Combobox");
    EXPECT_FALSE(combo->Unique());
}

TEST_F(ComboboxTest, PressOpensHoldingKeepsItOpenPressAgainCloses)
{
    Combobox& combo = MakeBox();
    Vector at = InBox();
    // The press itself opens the list; the release that follows changes nothing.
    Mouse(at.x, at.y, true);
    EXPECT_TRUE(combo.GetListOpen());
    // The depth is -1 while the list is open and returns to 0 when it closes.
    EXPECT_FLOAT_EQ(combo.GetDepth(), -1.0f);
    Mouse(at.x + 0.01f, at.y, true);
    Mouse(at.x, at.y, true);
    EXPECT_TRUE(combo.GetListOpen()) << "holding the button does not toggle again";
    Mouse(at.x, at.y, false);
    EXPECT_TRUE(combo.GetListOpen());
    Press(at);
    EXPECT_FALSE(combo.GetListOpen());
    EXPECT_FLOAT_EQ(combo.GetDepth(), 0);

    // The drop button toggles as well.
    Vector onButton = combo.GetPos() + Vector(3 * theme->GetBorder() + 0.01f, 3 * theme->GetBorder() + 0.02f);
    Press(onButton);
    EXPECT_TRUE(combo.GetListOpen());
    Press(onButton);
    EXPECT_FALSE(combo.GetListOpen());
    // Opening and closing without choosing does not count as a change.
    EXPECT_FALSE(combo.BeenChanged());
}

TEST_F(ComboboxTest, ReleaseOverAnItemAfterDraggingDownChoosesIt)
{
    Combobox& combo = MakeBox();
    Vector at = InBox();
    // One press is held through the whole gesture: it opens the list, is dragged down over two
    // items, and its release chooses the one under the pointer.
    Mouse(at.x, at.y, true);
    Mouse(at.x, at.y - 0.01f, true);
    Vector first = AtItem(0);
    Mouse(first.x, first.y, true);
    EXPECT_EQ(combo.GetHoverItem(), 0);
    EXPECT_TRUE(combo.GetListOpen());
    Vector second = AtItem(1);
    Mouse(second.x, second.y, true);
    EXPECT_EQ(combo.GetHoverItem(), 1);
    Mouse(second.x, second.y, false);
    EXPECT_FALSE(combo.GetListOpen());
    EXPECT_EQ(combo.GetCurrentText(), "Second");
    EXPECT_TRUE(combo.BeenChanged());
    EXPECT_FALSE(combo.BeenChanged()) << "reported once";
}

TEST_F(ComboboxTest, PressOnAnItemChoosesItAndTheCurrentOneChangesNothing)
{
    Combobox& combo = MakeBox();
    // The cases share one box, so each starts from the last choice: First to Third is a change,
    // Third to Third is not, and Third to First is one again.
    struct Case {
        int item;
        const char* text;
        bool changed;
    } cases[] = {{2, "Third", true}, {2, "Third", false}, {0, "First", true}};
    for (const Case& c : cases) {
        Press(InBox());
        ASSERT_TRUE(combo.GetListOpen());
        // With the list already open, the press chooses and closes at once, unlike the drag, where
        // the release does it.
        Mouse(AtItem(c.item).x, AtItem(c.item).y, true);
        EXPECT_FALSE(combo.GetListOpen()) << c.item;
        Mouse(AtItem(c.item).x, AtItem(c.item).y, false);
        EXPECT_EQ(combo.GetCurrentText(), c.text);
        EXPECT_EQ(combo.BeenChanged(), c.changed) << c.item;
    }
}

TEST_F(ComboboxTest, ActivityElsewhereLeavesTheOpenListAlone)
{
    Combobox& combo = MakeBox();
    Press(InBox());
    // Moving with the button up marks an item as hovered without choosing it.
    Mouse(AtItem(1).x, AtItem(1).y, false);
    EXPECT_EQ(combo.GetHoverItem(), 1);
    // A click far from the list takes the hover away, shown as -1, but neither closes the list nor
    // changes the text.
    Press(Vector(0.8f, -0.9f));
    EXPECT_TRUE(combo.GetListOpen());
    EXPECT_EQ(combo.GetHoverItem(), -1);
    EXPECT_EQ(combo.GetCurrentText(), "First");
    EXPECT_FALSE(combo.BeenChanged());
    // Below the last item is outside the list.
    Press(AtItem(3));
    EXPECT_TRUE(combo.GetListOpen());
    EXPECT_EQ(combo.GetCurrentText(), "First");
}

TEST_F(ComboboxTest, EmptyBoxOpensAnEmptyList)
{
    Combobox* combo = new Combobox("combo", nullptr, Vector(-0.3f, 0.2f), nullptr);
    GLWidget::AddWidget(combo);
    Vector bbox = combo->Getbbox();
    Press(Vector(bbox.z - 0.01f, (bbox.y + bbox.w) / 2));
    ASSERT_TRUE(combo->GetListOpen());
    Draw();
    EXPECT_GT(InkIn(bbox), 0);
    // The strip below the box, where items would hang, has to stay blank. The check before it
    // finds ink in the box itself, so this zero does not come from an empty screen.
    EXPECT_EQ(InkIn(Vector(bbox.x + 0.01f, bbox.y - 0.2f, bbox.z - 0.01f, bbox.y - 0.02f)), 0);
    EXPECT_EQ(combo->GetCurrentText(), "");
}

TEST_F(ComboboxTest, OpenListIsDrawnOverLaterSiblings)
{
    ThemeValues green;
    green.fillColour = Vector(0, 1, 0);
    Frame* frame = new Frame("frm", nullptr, Vector(-0.5f, -0.5f), nullptr, false);
    Combobox* combo = new Combobox("combo", frame, Vector(0, 0.4f), nullptr);
    combo->AddText("A");
    combo->AddText("B");
    combo->AddText("C");
    // Added after the box, so drawn after it unless the box is open.
    Button* plate = new Button("plate", frame, Vector(0, 0.1f), MakeTheme(green), Vector(0.6f, 0.25f));
    frame->AddChild(combo);
    frame->AddChild(plate);
    GLWidget::AddWidget(frame);
    // Positions inside the frame are relative to its corner at (-0.5, -0.5), which is added to
    // reach screen coordinates. The probe lies at height 0.3 in the frame, 0.1 below the combo box
    // and within the plate, which spans 0.1 to 0.35.
    Vector bbox = combo->Getbbox();
    Vector probe(-0.5f + bbox.z - 0.02f, -0.5f + 0.4f - 0.1f);

    Draw();
    // The plate is pure green, so hardly any red means that nothing lies over it.
    EXPECT_LT(ReadPixel(probe.x, probe.y).x, 0.05f) << "closed: the plate shows";
    Press(Vector(-0.5f + bbox.z - 0.01f, -0.5f + (bbox.y + bbox.w) / 2));
    ASSERT_TRUE(combo->GetListOpen());
    Draw();
    Vector over = ReadPixel(probe.x, probe.y);
    // The list's fill at the dim brightness and list alpha over the plate's green.
    const float list = 0.8f * 0.7f * 0.8f;
    // Red comes only from the list: 0.8 * 0.7 * 0.8 = 0.448. Green adds the plate's 0.7 seen
    // through the remaining 0.2, so 0.448 + 0.14 = 0.588.
    EXPECT_NEAR(over.x, list, 0.03f);
    EXPECT_NEAR(over.y, list + 0.2f * 0.7f, 0.03f);
}

} // namespace
