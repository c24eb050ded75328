/*
 * Plays a whole game session through keys, clicks and passing time, and checks when an alert stops
 * the clock and how it is shown. The fixture starts the game; a test then sets the speed, brings
 * the grain close to its end and lets time pass. Results are read from the widgets, found by tag,
 * and from the application's clock and report. The last tests cover the setting that turns the
 * halting off, in the file and in the checkbox.
 */
#include <SDL/SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "engine/glwidget/checkbox.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/label.h"
#include "game/app/settings.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/reignreport.h"
#include "tests/support/game_session.h"

namespace {

class Alerts : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running, so the helpers below can count on a
    // started game.
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    Country& Player() { return *game.GetApplication().GetPlayer(); }
    std::string Pace() { return GLWidget::GetByTag("speedlab", true)->GetText(); }
    bool Paused() { return game.GetApplication().GetClock().GetPaused(); }
    // Red, green and blue of the notices' text.
    std::string NoticeColour()
    {
        Vector c = dynamic_cast<Label*>(GLWidget::GetByTag("notices", true))->GetTextColour();
        // The stream prints six significant digits at most, so a float of 0.72 reads "0.72" and
        // colours can be compared as text.
        std::ostringstream out;
        out << c.x << " " << c.y << " " << c.z;
        return out.str();
    }
    // The key is released only if the press succeeded.
    bool Tap(SDLKey key) { return game.KeyDown(key) && game.KeyUp(key); }
    // No farmers and a few days' grain: the grain is foretold gone within
    // two weeks at the next step, and gone soon after. Justice at crime
    // keeps its notices away.
    void StarveTheGrain()
    {
        const float crime = Player().GetJustice().GetCrime();
        GLWidget::GetByTag("justiceslide", true)->SetLevel(crime);
        Player().GetJustice().SetJustice(crime);
        Player().SetJob(Population::Farmers, 0);
        Player().GetGrain().SetAmount(300);
    }
    double Seconds() { return game.GetApplication().GetReport()->GetSeconds(); }

    GameSession game;
};

// One way of running into an alert: week also clicks "update", and turnedOff clicks the
// "alertpause" box first.
struct HaltCase {
    const char* name;
    SDLKey speed;
    bool week;
    bool turnedOff;
    bool halts;
};

// Found by GoogleTest through the type's namespace, so failures show the case's name and not its
// bytes.
void PrintTo(const HaltCase& c, std::ostream* out)
{
    *out << c.name;
}

// Alerts is already a Test, so only the parameter interface is added; TestWithParam would bring in
// a second Test base.
class AlertHalts : public Alerts, public ::testing::WithParamInterface<HaltCase> {
};

TEST_P(AlertHalts, AtTheFastSpeedsAndNextWeekUnlessTurnedOff)
{
    const HaltCase& c = GetParam();
    // The box is ticked at the start, so one click turns the halting off.
    if (c.turnedOff) {
        ASSERT_TRUE(game.Click("alertpause"));
    }
    ASSERT_TRUE(Tap(c.speed));
    StarveTheGrain();
    // Taken before any time passes, so that a rise can only come from the steps below.
    const size_t raised = game.GetApplication().GetReport()->GetAlertsRaised();
    if (c.week) {
        ASSERT_TRUE(game.Click("update"));
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(game.Pass(1001));
    // Asked of every case: where the clock runs on, this shows that an alert did come and was
    // passed over.
    EXPECT_GT(game.GetApplication().GetReport()->GetAlertsRaised(), raised);
    EXPECT_EQ(Paused(), c.halts);
    // Searching backwards from position 0 can match only at the start, so 0 means that the text
    // begins with "Paused: ".
    if (c.halts)
        EXPECT_EQ(Pace().rfind("Paused: ", 0), 0u) << Pace();
    else
        EXPECT_EQ(Pace().find("Paused"), std::string::npos) << Pace();
}

// NormalSpeed and NextWeek use the same speed key and differ only in the click on "update", which
// makes the alert halt the clock. The names become parts of test names, so they must be unique and
// hold only letters, digits or underscores.
const HaltCase HaltCases[] = {
    {"NormalSpeed", SDLK_1, false, false, false},
    {"FourTimes", SDLK_2, false, false, true},
    {"SixteenTimes", SDLK_3, false, false, true},
    {"SixtyFourTimes", SDLK_4, false, false, true},
    {"NextWeek", SDLK_1, true, false, true},
    {"SixteenTimesTurnedOff", SDLK_3, false, true, false},
    {"NextWeekTurnedOff", SDLK_1, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AlertHalts, ::testing::ValuesIn(HaltCases),
                         [](const ::testing::TestParamInfo<HaltCase>& info) { return info.param.name; });

TEST_F(Alerts, AStoreAboutToEmptyIsAmberAndTheEmptyStoreRed)
{
    ASSERT_TRUE(Tap(SDLK_3));
    StarveTheGrain();
    // Stops at the halt, so the notice is read as it stood then; the limit of three passes makes a
    // missing halt fail below instead of looping on.
    for (int i = 0; i < 3 && !Paused(); ++i)
        ASSERT_TRUE(game.Pass(100));
    ASSERT_TRUE(Paused());
    EXPECT_EQ(Pace(), "Paused: grain low");
    const Notice& low = game.GetApplication().GetReport()->GetNotices().front();
    EXPECT_EQ(low.text, "The grain is gone within 2 weeks at this ration");
    EXPECT_EQ(low.severity, Severity::Warning);
    EXPECT_EQ(NoticeColour(), "1 0.72 0.2");
    // Going on: the clock runs until the store is empty, then halts again.
    ASSERT_TRUE(Tap(SDLK_3));
    EXPECT_EQ(Pace(), "Speed: 16 times");
    for (int i = 0; i < 200 && !Paused(); ++i)
        ASSERT_TRUE(game.Pass(100));
    ASSERT_TRUE(Paused());
    EXPECT_EQ(Pace(), "Paused: no grain");
    EXPECT_TRUE(Player().GetGrain().IsEmpty());
    // Fetched anew: the notices may have changed since the reference above was taken.
    EXPECT_EQ(game.GetApplication().GetReport()->GetNotices().front().severity, Severity::Danger);
    EXPECT_EQ(NoticeColour(), "1 0.38 0.3");
    // Halted, no more steps are taken in that update or after.
    const double halted = Seconds();
    ASSERT_TRUE(game.Pass(1500));
    // Exact comparison is right here, as a halted clock must add nothing at all.
    EXPECT_EQ(Seconds(), halted);
}

TEST_F(Alerts, TheBoxIsSavedInTheSettingsFileAndReadAtTheNextStart)
{
    Checkbox* box = dynamic_cast<Checkbox*>(GLWidget::GetByTag("alertpause", true));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Clicked()) << "alerts stop the clock by default";
    ASSERT_TRUE(game.Click("alertpause"));
    EXPECT_FALSE(box->Clicked());
    // Read while the game still runs, so the click itself must have written the file.
    std::ifstream in(game.GetConfigHome() + "/quellmark/settings");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "alert-pause off\n");
}

// Without the fixture, whose SetUp would start the game before the settings file could be written.
TEST(AlertSettings, ANewGameReadsTheBoxFromTheSettingsFile)
{
    GameSession game;
    ASSERT_TRUE(std::filesystem::create_directories(game.GetConfigHome() + "/quellmark"));
    std::ofstream(game.GetConfigHome() + "/quellmark/settings") << "alert-pause off\n";
    ASSERT_TRUE(game.Start());
    EXPECT_FALSE(dynamic_cast<Checkbox*>(GLWidget::GetByTag("alertpause", true))->Clicked());
}

} // namespace
