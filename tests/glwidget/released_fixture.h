#ifndef QUARN_TESTS_GLWIDGET_RELEASED_FIXTURE_H
#define QUARN_TESTS_GLWIDGET_RELEASED_FIXTURE_H

#include <sys/wait.h>

#include "engine/glwidget/glwidget.h"
#include "tests/glwidget/gui_fixture.h"

// A GUI test that ends as the program does, while its window is still open:
// GLWidget::Quit releases every widget made with new and every registered
// theme, so its cases make every widget with new and leave it to the GUI.
class ReleasedGuiTest : public GuiTest {
protected:
    void TearDown() override
    {
        GLWidget::Quit();
        GuiTest::TearDown();
    }

    // Ends a death test's child: a failed check exits with status 2, or with
    // the leak checker's status when the sanitizers are on.
    static bool FailedExit(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }
};

#endif
