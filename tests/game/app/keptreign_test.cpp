// A reign kept and continued through the game screen: the same seeded game
// played on after Save and Load, in a fresh session, gives the same state,
// labels and pictures as the game played without stopping; a damaged file
// is refused on screen and moved aside.
#include <GL/gl.h>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "game/app/reignkeeper.h"
#include "game/sim/country.h"
#include "game/sim/reignreport.h"
#include "game/sim/savedirectory.h"
#include "tests/support/game_session.h"
#include "tests/support/state_reset.h"

// The wall clock the game seeds from, fixed while set (pacing_test.cpp).
extern std::atomic<bool> fixedClock;

namespace {

const int Width = 800;
const int Height = 600;
const char* const labelTags[] = {"date",        "funds",      "popinfo",     "storelab",    "debuginfo",
                                 "paperlab",    "notices",    "weekinfo",    "reigninfo",   "foodstate",
                                 "continentinfo", "speedlab", "stockbuylab", "grainbuylab", "finebuylab",
                                 "farmerslab",  "lrationlab", "grationlab",  "justicelab",  "spanlab",
                                 "savedlab",    "exitedlab"};

// What a player does between two looks at the game.
enum class Act { Passes, Week, Fast, Trade, Starve, History, Page };

void Play(GameSession& session, Act act)
{
    switch (act) {
    case Act::Passes:
        for (int i = 0; i < 25; ++i)
            ASSERT_TRUE(session.Pass(100));
        break;
    case Act::Week:
        // A year's verdict waits in its box, over the screen, until read.
        if (GLWidget::GetByTag("__msgbox", false)) {
            ASSERT_TRUE(session.Click("__msgbox_ok"));
        }
        ASSERT_TRUE(session.Click("update"));
        break;
    case Act::Fast:
        ASSERT_TRUE(session.Click("speed16"));
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(session.Pass(33));
        break;
    case Act::Trade:
        ASSERT_TRUE(session.Drag(GameSession::At("grainbuy", 0.02f), GameSession::At("grainbuy", 0.4f)));
        ASSERT_TRUE(session.Click("buybut"));
        ASSERT_TRUE(session.Drag(GameSession::At("stockbuy", 0.02f), GameSession::At("stockbuy", 0.3f)));
        break;
    case Act::Starve:
        for (const char* ration : {"lration", "gration"})
            ASSERT_TRUE(session.Drag(GameSession::At(ration, 0.5f), GameSession::At(ration, -0.2f)));
        break;
    case Act::History:
        ASSERT_TRUE(session.ClickTab("reports", 2));
        ASSERT_TRUE(session.Click("span10"));
        ASSERT_TRUE(session.ClickTab("reign", 1));
        break;
    case Act::Page:
        ASSERT_TRUE(session.Click("PrevPage"));
        ASSERT_TRUE(session.Click("NextPage"));
        break;
    }
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ends a session's process as the test main ends a case, so that the next
// session begins as a new process of the game would, finding on disk only
// the reign that was saved.
void AsANewProcess()
{
    const std::string path = SaveDirectory::SavePath();
    const std::string kept = FileText(path);
    ResetAsBetweenTests();
    std::ofstream(path, std::ios::trunc) << kept;
}

// The whole game as its kept file says it, its label texts and the window's
// pixels but for the frame rate, which tells of this run's drawing.
struct Seen {
    std::string state;
    std::map<std::string, std::string> labels;
    uint64_t digest = 0;
};

Seen Look(GameSession& session)
{
    Seen seen;
    const std::string path = GameSession::GetSaveDirectory() + "/seen.state";
    std::string error;
    EXPECT_TRUE(ReignKeeper::Keep(session.GetApplication(), path, error)) << error;
    seen.state = FileText(path);
    for (const char* tag : labelTags)
        seen.labels[tag] = GLWidget::GetByTag(tag, true)->GetText();
    EXPECT_TRUE(session.Pass(16));
    std::vector<unsigned char> pixels(static_cast<size_t>(Width) * Height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GLWidget* fps = GLWidget::GetByTag("fps", true);
    Pixel low = GameSession::At(fps, 0, 0);
    Pixel high = GameSession::At(fps, 1, 1);
    for (int y = high.y - 2; y <= low.y + 2; ++y) {
        for (int x = low.x - 2; x <= high.x + 2; ++x) {
            for (int c = 0; c < 4; ++c)
                pixels[(static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 4 + c] = 0;
        }
    }
    seen.digest = 1469598103934665603ull;
    for (unsigned char b : pixels)
        seen.digest = (seen.digest ^ b) * 1099511628211ull;
    return seen;
}

// The rations cut, then weeks passing.
std::vector<Act> Starving(int weeks)
{
    std::vector<Act> acts{Act::Starve};
    acts.insert(acts.end(), static_cast<size_t>(weeks), Act::Week);
    return acts;
}

class KeptReign : public ::testing::Test {
protected:
    void SetUp() override { fixedClock = true; }
    void TearDown() override { fixedClock = false; }
};

TEST_F(KeptReign, AContinuedGameGoesOnAsIfItHadNeverStopped)
{
    const struct {
        const char* what;
        std::vector<Act> before;
        std::vector<Act> after;
        bool famine;
    } cases[] = {
        {"a week, a trade and the history", {Act::Passes, Act::Week, Act::Trade, Act::History},
         {Act::Week, Act::Passes, Act::Page}, false},
        {"sixteen times as fast", {Act::Week, Act::Fast, Act::Page}, {Act::Fast, Act::Week, Act::Passes}, false},
        // Disasters come only after the reign's first 48 weeks.
        {"starving into a famine", Starving(50), {Act::Week, Act::Week, Act::Week, Act::Passes}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Seen whole;
        std::string started;
        {
            // Loading its own save in place, so that its notices are those
            // of the continued game.
            GameSession session;
            ASSERT_TRUE(session.Start());
            started = GLWidget::GetByTag("date", true)->GetText();
            for (Act act : c.before)
                Play(session, act);
            ASSERT_TRUE(session.Click("savebut"));
            ASSERT_TRUE(session.Click("loadbut"));
            for (Act act : c.after)
                Play(session, act);
            whole = Look(session);
            const ReignReport& report = *session.GetApplication().GetReport();
            if (c.famine) {
                EXPECT_GT(report.GetFamineLosses() + report.GetFamine().deaths, 0) << "the case starves";
            }
        }
        ResetAsBetweenTests();
        {
            GameSession session;
            ASSERT_TRUE(session.Start());
            for (Act act : c.before)
                Play(session, act);
            ASSERT_TRUE(session.Click("savebut"));
        }
        AsANewProcess();
        {
            GameSession session;
            ASSERT_TRUE(session.Start());
            EXPECT_EQ(GLWidget::GetByTag("date", true)->GetText(), started) << "a new reign starts as ever";
            EXPECT_NE(GLWidget::GetByTag("savedlab", true)->GetText().find("\nweek "), std::string::npos)
                << "the kept reign is offered";
            ASSERT_TRUE(session.Click("loadbut"));
            for (Act act : c.after)
                Play(session, act);
            Seen continued = Look(session);
            EXPECT_NE(continued.labels["date"], started);
            EXPECT_EQ(continued.state, whole.state);
            for (const auto& label : whole.labels)
                EXPECT_EQ(continued.labels[label.first], label.second) << label.first;
            EXPECT_EQ(continued.digest, whole.digest);
            // Among the report's notices, if no longer among those shown.
            EXPECT_NE(continued.state.find(" Last save continued\n"), std::string::npos);
        }
        ResetAsBetweenTests();
    }
}

// A damaged save is refused on screen: the game goes on with its own reign,
// the notice says why and where the file went, and it is kept untouched
// beside the directory's other files.
TEST_F(KeptReign, ADamagedSaveIsRefusedAndMovedAside)
{
    GameSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.Click("update"));
    ASSERT_TRUE(session.Click("savebut"));
    const std::string path = SaveDirectory::SavePath();
    std::string text = FileText(path);
    ASSERT_FALSE(text.empty());
    text.replace(text.find("date."), 5, "dote.");
    std::ofstream(path, std::ios::trunc) << text;
    ASSERT_TRUE(session.Click("update"));
    const std::string date = GLWidget::GetByTag("date", true)->GetText();
    const float funds = session.GetApplication().GetPlayer()->GetFunds();
    ASSERT_TRUE(session.Click("loadbut"));
    EXPECT_EQ(GLWidget::GetByTag("date", true)->GetText(), date);
    EXPECT_EQ(session.GetApplication().GetPlayer()->GetFunds(), funds);
    const Notice& notice = session.GetApplication().GetReport()->GetNotices().front();
    EXPECT_EQ(notice.severity, Severity::Danger);
    EXPECT_EQ(notice.text.rfind("Last save refused: the checksum is wrong", 0), 0u) << notice.text;
    const std::string kept = "; kept as reign.save.damaged-";
    ASSERT_NE(notice.text.find(kept), std::string::npos) << notice.text;
    const std::string aside =
        GameSession::GetSaveDirectory() + "/" + notice.text.substr(notice.text.find(kept) + 10);
    EXPECT_EQ(FileText(aside), text);
    struct stat status;
    EXPECT_NE(stat(path.c_str(), &status), 0) << "nothing is left in its place";
    EXPECT_EQ(GLWidget::GetByTag("savedlab", true)->GetText(), "Last save: none\n\n");
    ASSERT_TRUE(session.Click("update")) << "the game goes on";
    EXPECT_NE(GLWidget::GetByTag("date", true)->GetText(), date);
    ASSERT_TRUE(session.Click("savebut"));
    EXPECT_EQ(FileText(aside), text) << "a new save leaves it alone";
    EXPECT_EQ(session.GetApplication().GetReport()->GetNotices().front().text, "Reign saved");
}

} // namespace
