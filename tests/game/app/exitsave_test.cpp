// The reign kept as the real program ends, by Escape or by the window's
// close box, and continued in the next run through Last-exit.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "game/sim/reignsave.h"
#include "game/sim/savedirectory.h"
#include "game/sim/savefile.h"
#include "tests/game/app/program_run.h"
#include "tests/game/app/program_window.h"
#include "tests/game/app/x_user.h"
#include "tests/support/game_session.h"
#include "tests/support/test_window.h"

namespace {

// Where the buttons are drawn on the 800 by 600 window.
const int weekX = 311, weekY = 292;
const int lastExitX = 665, lastExitY = 239;

// "1358/05/16 00:00:00": in the order of the dates.
std::string Text(const Date& date)
{
    std::ostringstream text;
    text << date;
    return text.str();
}

void Settle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

TEST(ExitSave, EscapeOrTheCloseBoxKeepsTheReignAndLastExitContinuesIt)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr);
    const std::string exitPath = SaveDirectory::ExitPath();
    ASSERT_EQ(exitPath.rfind(GameSession::GetSaveDirectory(), 0), 0u) << "the reign goes to the scratch directory";
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Escape");
        GameSession::ForgetKeptReigns();
        ReignSave::Summary first;
        for (int run = 0; run < 2; ++run) {
            pid_t pid = StartProgram("/dev/null", "/dev/null");
            ASSERT_GT(pid, 0);
            unsigned long window = FindProgramWindow(pid, "Quarn Application", 20000);
            ASSERT_NE(window, 0u);
            {
                XUser user(window);
                ASSERT_TRUE(user.IsOpen());
                Settle();
                // The pointer comes in and clicks at once: the program's
                // first pointer activity holds the press.
                user.MoveTo(run == 0 ? weekX : lastExitX, run == 0 ? weekY : lastExitY);
                for (int click = 0; click < (run == 0 ? 3 : 1); ++click) {
                    user.Click();
                    Settle();
                }
                if (closeBox)
                    EXPECT_TRUE(SendDeleteWindow(window));
                else
                    user.TapEscape();
            }
            ASSERT_EQ(FinishProgram(pid, 30000), 0);
            ASSERT_TRUE(SaveFile::Exists(exitPath));
            ReignSave::Summary summary;
            std::string error;
            ASSERT_TRUE(ReignSave::Describe(exitPath, summary, error)) << error;
            if (run == 0) {
                first = summary;
                EXPECT_EQ(first.weeksReigned, 3) << "three weeks were played";
                continue;
            }
            // The second run went on from the first: the same weeks and the
            // date only a few steps on, where a new reign would begin again.
            EXPECT_EQ(summary.weeksReigned, first.weeksReigned);
            Date dayLater = first.date;
            dayLater += 24 * 3600;
            EXPECT_GE(Text(summary.date), Text(first.date));
            EXPECT_LT(Text(summary.date), Text(dayLater));
            EXPECT_NEAR(summary.funds, first.funds, 20);
        }
    }
}

} // namespace
