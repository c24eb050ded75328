/*
 * Plays scripted reigns, saves them midway and checks that a loaded reign goes on exactly as one
 * that never stopped, by its printed text, its final state and its next random draws. The rest
 * checks that saving and describing leave the game alone and that the screen's own values travel
 * in the same file. rand's stream is shared by the whole process, so worlds are built and played
 * one after another, and the comparisons rest on a ReignWorld built with Seed starting the same
 * stream again.
 */
#include "game/sim/reignsave.h"

#include "game/sim/savereader.h"
#include "game/sim/savewriter.h"
#include "tests/game/sim/reign_world.h"
#include "tests/game/sim/save_test_support.h"
#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The action counts in Rows rest on this seed: with another one the famine or the plague may not
// be running at the named action, and the row's holds check stops the test.
const unsigned Seed = 11;

// The save falls after "before" actions, and "after" more are compared: {"InAFamine", 66, 20}
// plays 0 to 65, saves, and compares 66 to 85.
struct Continuation {
    const char* name;
    int before;
    int after;
    // What holds at the save, so that the row tests what it says.
    bool (*holds)(ReignWorld& world);
};

// GoogleTest finds this by argument-dependent lookup and names the row in failure messages instead
// of dumping the struct's bytes.
void PrintTo(const Continuation& row, std::ostream* out)
{
    *out << row.name;
}

bool Anything(ReignWorld&)
{
    return true;
}

// Both the account and the pushed list must hold something, so a save that lost either one would
// have a row to show it.
bool TradeUnstepped(ReignWorld& world)
{
    return world.GetPlayer().GetAccount().trade != 0.0 && !world.GetPlayer().GetPushed().empty();
}

bool FineGoodsUnstepped(ReignWorld& world)
{
    return TradeUnstepped(world) && world.GetPlayer().GetAccount().fineGoods > 0.0 &&
           world.GetPlayer().GetFineGoodsLift() > 0.0f;
}

bool Famine(ReignWorld& world)
{
    return world.GetPlayer().GetFamineTime() > 0.0f && world.GetReport().GetFamine().on;
}

// The comparison with zero is exact: a small rest of grain does not count as sold.
bool GrainSold(ReignWorld& world)
{
    return world.GetPlayer().GetGrain().GetAmount() == 0.0f && Famine(world);
}

bool Plague(ReignWorld& world)
{
    return world.GetPlayer().GetPlagueTime() > 0.0f && world.GetReport().GetPlague().on;
}

bool NewspaperHasStory(ReignWorld& world)
{
    return !world.GetNewspaper().GetStories().empty() && world.GetReport().HasLastWeek();
}

// Actions are numbered as ReignWorld::Act's; the first of a row's "after"
// actions is the one at index "before".
const Continuation Rows[] = {
    {"AtTheStart", 0, 12, Anything},
    {"AfterNextWeeks", 3, 5, NewspaperHasStory},
    {"BetweenASaleAndTheNextStep", 6, 8, TradeUnstepped},
    {"BetweenAPurchaseAndTheNextStep", 25, 8, FineGoodsUnstepped},
    {"BeforeOrdinarySteps", 60, 30, Anything},
    {"InAFamine", 66, 20, Famine},
    {"AfterTheGrainIsSold", 71, 25, GrainSold},
    {"InAPlague", 131, 20, Plague},
};

class ReignSaveContinues : public ::testing::TestWithParam<Continuation> {};

// What a run of actions from..to prints and leaves.
struct Played {
    std::string printed;
    std::string state;
    // The stream after the run, which the next steps would draw.
    std::string nextDraws;
};

// The draws come last because they move the stream on: a call to Play leaves it 20 draws beyond
// the last action. Runs that are to be compared must therefore be split into the same calls.
Played Play(ReignWorld& world, int from, int to)
{
    Played run;
    {
        // The block ends the capture before the state is taken, so printed holds the output of the
        // actions alone.
        CoutCapture captured;
        for (int k = from; k < to; ++k)
            world.Act(k);
        run.printed = captured.Text();
    }
    run.state = world.State();
    for (int i = 0; i < 20; ++i)
        run.nextDraws += std::to_string(rand()) + " ";
    return run;
}

TEST_P(ReignSaveContinues, AsTheRunThatNeverStopped)
{
    const Continuation& row = GetParam();
    ReignWorld straight(Seed);
    // Split at the save point like the saved run below. Play's own 20 draws fall there too, and a
    // single undivided run would go on with a stream 20 draws behind.
    Play(straight, 0, row.before);
    const Played expected = Play(straight, row.before, row.before + row.after);

    TempDir dir;
    ReignWorld saved(Seed);
    Play(saved, 0, row.before);
    ASSERT_TRUE(row.holds(saved)) << "the script no longer reaches what the row names";
    std::string error;
    ASSERT_TRUE(ReignSave::Save(dir.File("reign.save"), saved.GetReign(), nullptr, error)) << error;

    // Fresh objects of another seed, and a stream drawn elsewhere.
    ReignWorld loaded(Seed + 1);
    // Moves the stream away from where the save left it, so matching draws can come only from Load
    // restoring it.
    for (int i = 0; i < 17; ++i)
        rand();
    ASSERT_TRUE(ReignSave::Load(dir.File("reign.save"), loaded.GetReign(), nullptr, error)) << error;
    // The loaded world goes on at index before, not at 0, because the index picks the action.
    const Played continued = Play(loaded, row.before, row.before + row.after);
    EXPECT_EQ(continued.printed, expected.printed);
    EXPECT_EQ(continued.state, expected.state);
    EXPECT_EQ(continued.nextDraws, expected.nextDraws);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReignSaveContinues, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReignSave, SavingChangesNothingAndDrawsNothing)
{
    TempDir dir;
    ReignWorld world(Seed);
    // 66 actions reach the famine of the InAFamine row, so the state compared is a well-filled
    // one.
    Play(world, 0, 66);
    const std::string before = world.State();
    const RandomState stream = GetRandomState();
    std::string error;
    ASSERT_TRUE(ReignSave::Save(dir.File("reign.save"), world.GetReign(), nullptr, error)) << error;
    EXPECT_EQ(world.State(), before);
    const RandomState after = GetRandomState();
    EXPECT_TRUE(std::equal(stream.words, stream.words + RandomState::Words, after.words));
}

// The screen's own values go through the same file and come back only with
// a whole load.
TEST(ReignSave, CarriesTheScreensValues)
{
    TempDir dir;
    ReignWorld world(Seed);
    Play(world, 0, 5);
    std::string error;
    const auto put = [](SaveWriter& writer) {
        // 16 is also the upper bound that take allows below, so this shows that a range includes
        // its ends. The line break in the note shows that a text may hold one.
        writer.Put("screen.speed", 16);
        writer.PutText("screen.note", "saved\nat dawn");
    };
    ASSERT_TRUE(ReignSave::Save(dir.File("reign.save"), world.GetReign(), put, error)) << error;
    int speed = 0;
    std::string note;
    const auto take = [&](SaveReader& reader) {
        return reader.Get("screen.speed", 1, 16, speed) && reader.GetText("screen.note", note);
    };
    ReignWorld loaded(Seed + 1);
    ASSERT_TRUE(ReignSave::Load(dir.File("reign.save"), loaded.GetReign(), take, error)) << error;
    EXPECT_EQ(speed, 16);
    EXPECT_EQ(note, "saved\nat dawn");

    // A reader that leaves the screen's lines untaken refuses the file.
    ReignWorld other(Seed + 2);
    const std::string untouched = other.State();
    EXPECT_FALSE(ReignSave::Load(dir.File("reign.save"), other.GetReign(), nullptr, error));
    // Both screen lines are left untaken here; the message names screen.note, though it was
    // written second.
    EXPECT_NE(error.find("'screen.note' is no value this game knows"), std::string::npos) << error;
    EXPECT_EQ(other.State(), untouched);
}

TEST(ReignSave, DescribesAKeptReignWithoutTouchingTheGame)
{
    TempDir dir;
    ReignWorld world(Seed);
    Play(world, 0, 66);
    std::string error;
    ASSERT_TRUE(ReignSave::Save(dir.File("reign.save"), world.GetReign(), nullptr, error)) << error;
    ReignWorld running(Seed + 3);
    const std::string before = running.State();
    // Takes the first draw after seeding with 5; the seeding below rewinds to the same place. If
    // Describe drew or reseeded, the draw after it would differ.
    const int nextDraw = (srand(5), rand());
    srand(5);
    ReignSave::Summary summary;
    ASSERT_TRUE(ReignSave::Describe(dir.File("reign.save"), summary, error)) << error;
    EXPECT_EQ(rand(), nextDraw);
    EXPECT_EQ(running.State(), before);
    // The dates are compared as the text they print.
    std::ostringstream date;
    date << summary.date;
    std::ostringstream worldDate;
    worldDate << world.GetDate();
    EXPECT_EQ(date.str(), worldDate.str());
    EXPECT_EQ(summary.weeksReigned, world.GetReport().GetWeeksReigned());
    EXPECT_EQ(summary.population, world.GetPlayer().GetPopulation());
    EXPECT_EQ(summary.funds, world.GetPlayer().GetFunds());
}

// The child half: loads the save the variable names, plays on and writes
// what it printed and left into the file beside it.
const char* const ChildVariable = "QUELLMARK_TEST_CONTINUE";
const int NewProcessBefore = 66;
const int NewProcessAfter = 40;

// One body plays both halves. The parent saves and runs this same test again in a new process with
// the variable set; the child finds the variable, goes on from the save and returns early. Nothing
// but the file carries the reign across.
TEST(ReignSaveInNewProcess, GoesOnAsTheRunThatNeverStopped)
{
    const char* childSave = getenv(ChildVariable);
    if (childSave != nullptr) {
        ReignWorld loaded(Seed + 5);
        std::string error;
        ASSERT_TRUE(ReignSave::Load(childSave, loaded.GetReign(), nullptr, error)) << error;
        const Played run = Play(loaded, NewProcessBefore, NewProcessBefore + NewProcessAfter);
        // The three parts are joined by a separator byte, and the parent builds the same string to
        // compare. A failed load returns before this line and shows in the child's exit status.
        WriteBytes(std::string(childSave) + ".run", run.printed + "\x1f" + run.state + "\x1f" + run.nextDraws);
        return;
    }
    TempDir dir;
    ReignWorld saved(Seed);
    Play(saved, 0, NewProcessBefore);
    std::string error;
    ASSERT_TRUE(ReignSave::Save(dir.File("reign.save"), saved.GetReign(), nullptr, error)) << error;
    // Must come after the save, since it plays the same world on.
    const Played expected = Play(saved, NewProcessBefore, NewProcessBefore + NewProcessAfter);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(ChildVariable, dir.File("reign.save").c_str(), 1);
        // /proc/self/exe is the running test binary, wherever it lies, and the filter keeps the
        // child to this one test.
        execl("/proc/self/exe", "sim_tests", "--gtest_filter=ReignSaveInNewProcess.GoesOnAsTheRunThatNeverStopped",
              static_cast<char*>(nullptr));
        // Reached only when execl fails. Returning instead would run TempDir's destructor in the
        // child and remove the directory the parent still uses.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(FileBytes(dir.File("reign.save.run")),
              expected.printed + "\x1f" + expected.state + "\x1f" + expected.nextDraws);
}

} // namespace
