#ifndef QUARN_TESTS_GLWIDGET_RELEASED_FIXTURE_H
#define QUARN_TESTS_GLWIDGET_RELEASED_FIXTURE_H

#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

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
        // Quit releases what is registered; what the test body replaced is still ours.
        for (const auto& [name, made] : registered) {
            if (GLWidget::FindTheme(name) != made)
                delete made;
        }
        GLWidget::Quit();
        GuiTest::TearDown();
    }

    // A theme read from a file with these values, registered under name.
    Theme* RegisteredTheme(const std::string& name, const ThemeValues& values)
    {
        Theme* made = new Theme();
        EXPECT_TRUE(made->Read(WriteFile("registered-" + name, values.FileText())));
        GLWidget::RegisterTheme(name, made);
        registered.emplace_back(name, made);
        return made;
    }

    // Ends a death test's child: a failed check exits with status 2, or with
    // the leak checker's status when the sanitizers are on.
    static bool FailedExit(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }

private:
    std::vector<std::pair<std::string, Theme*>> registered;
};

#endif
