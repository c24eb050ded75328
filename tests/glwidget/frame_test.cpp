/*
 * Checks how a frame places, sizes and draws its children, and how input reaches them through it.
 * The tests build a frame, attach children with AddChild, and in most cases call Solidify so that
 * size and anchors are settled before positions are read. Pointer input goes in through the
 * fixture's Mouse or straight into MouseMove, and drawn results come back as pixels. A child's
 * position and box count from the frame's content origin, which a border shifts inwards by three
 * border widths on both axes; most of the expected numbers rest on that.
 */
#include <GL/gl.h>

#include "engine/glwidget/button.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/optionbox.h"
#include "engine/glwidget/textbox.h"
#include "tests/glwidget/released_fixture.h"

namespace {

using FrameTest = ReleasedGuiTest;

Vector Centre(GLWidget* w, Vector origin)
{
    // The box holds left, bottom, right and top in the parent's content coordinates, so adding
    // origin gives GUI coordinates. This suits a frame without a border, whose content starts at
    // its own position.
    Vector box = w->Getbbox();
    return Vector(origin.x + (box.x + box.z) / 2, origin.y + (box.y + box.w) / 2);
}

TEST_F(FrameTest, OptionBoxesAndTextBoxesShareOneSelection)
{
    Vector origin(-0.6f, -0.6f);
    Frame* frame = new Frame("frm", nullptr, origin, nullptr, false);
    Optionbox* first = new Optionbox("first", frame, Vector(0, 0), nullptr, "First");
    Optionbox* second = new Optionbox("second", frame, Vector(0, 0.2f), nullptr, "Second");
    Textbox* text = new Textbox("text", frame, Vector(0, 0.4f), nullptr, 8, 1);
    frame->AddChild(first);
    frame->AddChild(second);
    frame->AddChild(text);
    GLWidget::AddWidget(frame);
    // No click has happened yet: adding the option boxes to the frame has already selected the
    // first one.
    EXPECT_TRUE(first->Clicked());
    EXPECT_FALSE(second->Clicked());

    Vector atText = Centre(text, origin);
    Mouse(atText.x, atText.y, true);
    Mouse(atText.x, atText.y, false);
    EXPECT_TRUE(text->HasFocus());
    EXPECT_FALSE(first->Clicked()) << "a text box taking the keyboard clears the option boxes beside it";

    Vector atSecond = Centre(second, origin);
    Mouse(atSecond.x, atSecond.y, true);
    Mouse(atSecond.x, atSecond.y, false);
    EXPECT_TRUE(second->Clicked());
    EXPECT_FALSE(first->Clicked());
    EXPECT_FALSE(text->HasFocus()) << "selecting an option box takes the keyboard from the text box";
}

TEST_F(FrameTest, ChildrenGetPositionsRelativeToTheContentOrigin)
{
    // The content origin of a bordered frame lies this far in from its lower-left corner; a plain
    // frame has no such offset.
    const float inset = 3 * theme->GetBorder();
    struct Case {
        bool bordered;
        float offset;
    } cases[] = {{false, 0}, {true, inset}};
    for (const Case& c : cases) {
        Frame* frame = new Frame("frm" + std::to_string(c.bordered), nullptr, Vector(0.2f, 0.1f), nullptr, c.bordered);
        Button* child = new Button("child" + std::to_string(c.bordered), frame, Vector(0.1f, 0.1f), nullptr, "OK");
        frame->AddChild(child);
        frame->Solidify();
        // The frame at (0.2, 0.1) turns (0.5, 0.4) into (0.3, 0.3) for its child, less the inset
        // if bordered. The child's own position (0.1, 0.1) is not taken off, and the frame itself
        // keeps the position as given.
        frame->MouseMove(0.5f, 0.4f);
        EXPECT_FLOAT_EQ(child->GetMouse().x, 0.3f - c.offset) << "bordered " << c.bordered;
        EXPECT_FLOAT_EQ(child->GetMouse().y, 0.3f - c.offset) << "bordered " << c.bordered;
        EXPECT_FLOAT_EQ(frame->GetMouse().x, 0.5f);
        EXPECT_FALSE(frame->HasFocus()) << "a frame never takes focus itself";
    }
}

TEST_F(FrameTest, SolidifyFitsChildrenAndAnchorsToScreenEdges)
{
    const float b = theme->GetBorder();
    // The aspect is taken from the viewport when a widget is made.
    new Button("probe", nullptr, Vector(0, 0), nullptr, Vector(0.3f, 0.2f));
    const float extent = GLWidget::GetAspect() * GLWidget::GetHalfHeight();
    // The child's far edge plus three borders on either side: 0.1 + 0.3 across and 0.2 + 0.2 up.
    const float w = 0.1f + 0.3f + 6 * b;
    const float h = 0.2f + 0.2f + 6 * b;
    struct Case {
        Vector pos;
        Vector expected;
    } cases[] = {
        {Vector(100, -100), Vector(extent - w - 3 * b, -1.3f + 3 * b)},
        {Vector(-100, 100), Vector(-extent + 3 * b, 1.3f - h - 3 * b)},
        {Vector(90, -90), Vector(90, -90)},
        {Vector(0.3f, -0.4f), Vector(0.3f, -0.4f)},
    };
    // Numbers the tags. The frame reads n and the child then raises it, so both carry the number
    // of their case.
    int n = 0;
    for (const Case& c : cases) {
        // Coordinates beyond 90 in size ask for a screen edge, with the sign choosing which one.
        // Exactly 90 is still an ordinary position, so the third case stays where it is.
        Frame* frame = new Frame("frm" + std::to_string(n), nullptr, c.pos, nullptr, true);
        Button* child = new Button("child" + std::to_string(n++), frame, Vector(0.1f, 0.2f), nullptr, Vector(0.3f, 0.2f));
        frame->AddChild(child);
        EXPECT_FLOAT_EQ(frame->GetSize().x, 0) << "AddChild of a frame does not size it";
        frame->Solidify();
        EXPECT_FLOAT_EQ(frame->GetSize().x, w);
        EXPECT_FLOAT_EQ(frame->GetSize().y, h);
        EXPECT_FLOAT_EQ(frame->GetPos().x, c.expected.x) << c.pos.x;
        EXPECT_FLOAT_EQ(frame->GetPos().y, c.expected.y) << c.pos.y;
    }
}

TEST_F(FrameTest, ValidAreaUsesTheWidthForBothHorizontalMargins)
{
    Frame* frame = new Frame("frm", nullptr, Vector(0.1f, 0.2f), nullptr, false);
    // Much taller than wide, so a margin taken from the height (0.026) could not pass for one
    // taken from the width (0.01).
    Button* child = new Button("child", frame, Vector(0, 0), nullptr, Vector(1.0f, 2.6f));
    frame->AddChild(child);
    frame->Solidify();
    Vector size = frame->GetSize();
    Vector area = frame->GetValidArea();
    EXPECT_FLOAT_EQ(area.x, 0.1f + 0.01f * size.x);
    EXPECT_FLOAT_EQ(area.y, 0.2f + 0.01f * size.x);
    EXPECT_FLOAT_EQ(area.z, 0.1f + 0.99f * size.x);
    // The top gives up the same width-based margin, and on top of it the line width and 1.5 * 0.05
    // = 0.075.
    EXPECT_FLOAT_EQ(area.w, 0.2f + size.y - 0.01f * size.x - theme->GetLineWidth() - 1.5f * 0.05f);
}

TEST_F(FrameTest, BorderedFrameDrawsItsOutlineAndInsetsItsChildren)
{
    const float inset = 3 * theme->GetBorder();
    for (bool bordered : {false, true}) {
        Frame* frame = new Frame("frm", nullptr, Vector(-0.8f, -0.5f), nullptr, bordered);
        Button* plate = new Button("plate", frame, Vector(0.2f, 0.2f), nullptr, Vector(0.4f, 0.3f));
        frame->AddChild(plate);
        frame->Solidify();
        GLWidget::AddWidget(frame);
        Draw();
        // Takes the frame off the screen before the next round draws another one at the same
        // place. The pixels already drawn stay readable.
        GLWidget::RemoveWidget(frame);

        Vector box = frame->Getbbox();
        float midY = (box.y + box.w) / 2;
        // A strip 0.02 wide across the left edge at mid height. The plate starts 0.2 further
        // right, so ink here can only be the frame's own.
        int edgeInk = InkIn(Vector(box.x - 0.01f, midY - 0.05f, box.x + 0.01f, midY + 0.05f));
        if (bordered)
            EXPECT_GT(edgeInk, 0) << "outline on the left edge";
        else
            EXPECT_EQ(edgeInk, 0) << "a plain frame draws nothing of its own";

        float offset = bordered ? inset : 0;
        // The plate's fill at the dim brightness, where its box says.
        Vector fill = ReadPixel(-0.8f + offset + 0.4f, -0.5f + offset + 0.35f);
        // The point read is the plate's centre: 0.2 + 0.4 / 2 = 0.4 across and 0.2 + 0.3 / 2 =
        // 0.35 up.
        EXPECT_NEAR(fill.x, 0.8f * 0.7f, 0.02f) << "bordered " << bordered;
        EXPECT_EQ(InkIn(Vector(-0.8f + offset + 0.2f - 0.03f, -0.5f + offset + 0.3f, -0.8f + offset + 0.2f - 0.015f,
                               -0.5f + offset + 0.4f)),
                  0)
            << "nothing left of the plate, bordered " << bordered;
    }
}

} // namespace
