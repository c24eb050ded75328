/*
 * Checks that option boxes sharing a container act as one group in which selecting one clears the
 * others. An option is selected by a press and cleared through SetFocussed with another widget,
 * never by a second press on itself.
 */
#include <memory>

#include "engine/glwidget/checkbox.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/optionbox.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

class OptionboxTest : public GuiTest {};

TEST_F(OptionboxTest, PressSelectsOnlyAnUnselectedOption)
{
    Optionbox* option = new Optionbox("o", nullptr, Vector(0.3f, 0.3f), nullptr, "pick");
    Checkbox* other = new Checkbox("c", nullptr, Vector(0, 0), nullptr, "");
    EXPECT_TRUE(option->Unique());
    EXPECT_FALSE(other->Unique());
    EXPECT_EQ(option->GetType(), "Optionbox");
    // MouseClick takes no position, so the pointer has to be moved over the option first, here
    // 0.05 inside its corner.
    option->MouseMove(0.35f, 0.35f);
    EXPECT_TRUE(option->MouseClick(true, false, false));
    EXPECT_TRUE(option->Clicked());
    option->MouseClick(false, false, false);
    EXPECT_FALSE(option->MouseClick(true, false, false)) << "pressing a selected option does nothing";
    EXPECT_TRUE(option->Clicked());
    option->SetFocussed(other);
    EXPECT_FALSE(option->Clicked());
    EXPECT_EQ(option->GetPressFade(), 1.0f) << "the cleared mark fades out";
    // Clearing an option that is already cleared must not select it again.
    option->SetFocussed(other);
    EXPECT_FALSE(option->Clicked());
}

TEST_F(OptionboxTest, OptionsOfOneContainerFormOneGroup)
{
    Frame* frame = new Frame("f", nullptr, Vector(-0.5f, -0.5f), nullptr, false);
    Optionbox* first = new Optionbox("o1", frame, Vector(0, 0), nullptr, "one");
    Optionbox* second = new Optionbox("o2", frame, Vector(0, 0.2f), nullptr, "two");
    Optionbox* third = new Optionbox("o3", frame, Vector(0, 0.4f), nullptr, "three");
    Checkbox* unrelated = new Checkbox("c", frame, Vector(0.5f, 0), nullptr, "other");
    for (GLWidget* child : {static_cast<GLWidget*>(first), static_cast<GLWidget*>(second),
                            static_cast<GLWidget*>(third), static_cast<GLWidget*>(unrelated)})
        frame->AddChild(child);
    GLWidget::AddWidget(frame);
    unrelated->Enable();
    // Joins the numbers of the selected options, so two at once would show as "12" and none as an
    // empty string.
    auto selected = [&] {
        return std::string(first->Clicked() ? "1" : "") + (second->Clicked() ? "2" : "") + (third->Clicked() ? "3" : "");
    };
    // The first option is selected before anything is clicked.
    EXPECT_EQ(selected(), "1");

    struct Step {
        // A step aims 0.05 above an option's lower edge: for the second option, -0.5 + 0.2 + 0.05
        // = -0.25.
        float y;
        const char* expected;
    } steps[] = {
        {-0.25f, "2"}, // the second option's box
        {-0.25f, "2"}, // again: already selected
        {-0.05f, "3"},
        {-0.45f, "1"},
        {0.5f, "1"},   // outside every box
    };
    for (const Step& step : steps) {
        Mouse(-0.45f, step.y, true);
        Mouse(-0.45f, step.y, false);
        EXPECT_EQ(selected(), step.expected) << step.y;
    }
    EXPECT_TRUE(unrelated->Clicked()) << "check boxes are not part of the group";
}

} // namespace
