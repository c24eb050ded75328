#ifndef QUARN_TESTS_GLWIDGET_RELEASED_FIXTURE_H
#define QUARN_TESTS_GLWIDGET_RELEASED_FIXTURE_H

#include <string>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/theme.h"
#include "tests/glwidget/gui_fixture.h"

// A GUI test that ends as the program does: GLWidget::Quit releases every
// widget made with new and every registered theme. So the registered themes
// come from RegisteredTheme, and widgets on the stack must be gone by then.
class ReleasedGuiTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        theme = RegisteredTheme("default", ThemeValues());
    }

    void TearDown() override
    {
        GLWidget::Quit();
        GuiTest::TearDown();
    }

    // A theme read from a file with these values, registered under name.
    Theme* RegisteredTheme(const std::string& name, const ThemeValues& values)
    {
        Theme* made = new Theme();
        EXPECT_TRUE(made->Read(WriteFile("registered-" + name, values.FileText())));
        GLWidget::RegisterTheme(name, made);
        return made;
    }
};

#endif
