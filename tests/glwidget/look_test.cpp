#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/glwidget/button.h"
#include "engine/glwidget/glwindow.h"
#include "engine/glwidget/label.h"
#include "engine/glwidget/slider.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

// A window holding a label, a button and a slider.
class LookTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        window = new GLWindow("w", nullptr, Vector(-0.8f, -0.6f), nullptr, "Window", true);
        label = new Label("l", window, Vector(0.05f, 0.05f), nullptr, "a label");
        button = new Button("b", window, Vector(0.05f, 0.3f), nullptr, "press");
        slider = new Slider("s", window, Vector(0.05f, 0.6f), nullptr, Vector(0.5f, 0));
        for (GLWidget* child : {static_cast<GLWidget*>(label), static_cast<GLWidget*>(button),
                 static_cast<GLWidget*>(slider)})
            window->AddChild(child);
        window->Solidify();
        GLWidget::AddWidget(window);
    }

    // The GUI's, released after the test.
    GLWindow* window = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
};

// Drawing does not change the look it was drawn from, once the labels have
// wrapped their texts, so a frame drawn again from it can be reused; nor
// does the pointer moving where it changes nothing drawn.
TEST_F(LookTest, StaysTheSameWhileNothingChanges)
{
    Draw();
    std::string look = GLWidget::GetLook();
    Draw();
    GLWidget::UpdateWidgets(0);
    EXPECT_EQ(GLWidget::GetLook(), look);
    for (Vector background : {Vector(1.2f, 0.9f), Vector(-1.2f, 0.8f)}) {
        Mouse(background.x, background.y, false);
        GLWidget::UpdateWidgets(10);
        EXPECT_EQ(GLWidget::GetLook(), look) << background.x;
    }
}

TEST_F(LookTest, ChangesWithWhatTheWidgetsDraw)
{
    struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a label's text", [this] { label->SetText("another label"); }},
        {"a slider's level", [this] { slider->SetLevel(0.25f); }},
        {"a window's place", [this] { *window += Vector(0.01f, 0); }},
        {"the pointer coming onto the title bar", [this] {
             Vector box = window->Getbbox();
             Mouse((box.x + box.z) / 2, box.w - 0.01f, false);
         }},
        {"a button's place", [this] { *button += Vector(0, 0.01f); }},
        {"the font's scale", [] { GLWidget::GetFont().SetSize(0.05f, 0.06f); }},
        {"the drawing order", [this] { GLWidget::RemoveWidget(window); }},
    };
    for (const auto& c : cases) {
        Draw();
        std::string before = GLWidget::GetLook();
        c.change();
        EXPECT_NE(GLWidget::GetLook(), before) << c.what;
    }
}

} // namespace
