#include "game/sim/reignsave.h"

#include "game/sim/savereader.h"
#include "tests/game/sim/reign_world.h"
#include "tests/game/sim/save_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// A reign in a plague and a famine, kept by the first version of the game:
// every later version must go on reading it.
const std::string VersionOne = std::string(QUARN_SOURCE_DIR) + "/tests/game/sim/data/reign-v1.save";

std::string Value(const std::string& name)
{
    const std::string text = FileBytes(VersionOne);
    const size_t start = text.find("\n" + name + " ") + name.size() + 2;
    return text.substr(start, text.find('\n', start) - start);
}

TEST(ReignSaveVersionOne, Loads)
{
    ReignWorld world(1);
    std::string error;
    ASSERT_TRUE(ReignSave::Load(VersionOne, world.GetReign(), nullptr, error)) << error;
    EXPECT_EQ(world.GetPlayer().GetName(), "Quellmark");
    EXPECT_EQ(world.GetPlayer().GetFunds(), std::stof(Value("country.0.funds")));
    EXPECT_EQ(world.GetPlayer().GetPlagueTime(), std::stof(Value("country.0.plaguetime")));
    EXPECT_GT(world.GetPlayer().GetFamineTime(), 0.0f);
    EXPECT_EQ(world.GetCountry(0).GetName(), Value("country.1.name"));
    EXPECT_EQ(world.GetDate().GetYear(), std::stoi(Value("date.year")));
    EXPECT_EQ(world.GetReport().GetNotices().size(), std::stoul(Value("report.notices")));
    EXPECT_EQ(world.GetReport().GetNotices().front().text, Value("report.notices.0.text"));
    EXPECT_EQ(world.GetNewspaper().GetStories().front(), Value("newspaper.stories.0"));
    EXPECT_EQ(world.GetReport().GetWeeksReigned(), std::stoi(Value("report.weeksreigned")));
    const RandomState stream = GetRandomState();
    EXPECT_EQ(stream.words[5], std::stoi(Value("random.5")));

    ReignSave::Summary summary;
    ASSERT_TRUE(ReignSave::Describe(VersionOne, summary, error)) << error;
    EXPECT_EQ(summary.weeksReigned, world.GetReport().GetWeeksReigned());
    EXPECT_EQ(summary.funds, world.GetPlayer().GetFunds());
}

// The file's lines, but for the first (the version) and the checksum.
std::vector<std::string> Values(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
}

// Every value of the file is one this version knows and writes back, in
// this version's file: the same lines, and the flags version 2 added as the
// first version's reigns had them, unset.
TEST(ReignSaveVersionOne, WritesBackAsItWasRead)
{
    ReignWorld world(2);
    std::string error;
    ASSERT_TRUE(ReignSave::Load(VersionOne, world.GetReign(), nullptr, error)) << error;
    TempDir dir;
    ASSERT_TRUE(ReignSave::Save(dir.File("again.save"), world.GetReign(), nullptr, error)) << error;
    const std::string again = FileBytes(dir.File("again.save"));
    EXPECT_EQ(again.rfind("quellmark-reign 2\n", 0), 0u);
    std::vector<std::string> expected = Values(FileBytes(VersionOne));
    auto after = std::find_if(expected.begin(), expected.end(),
                              [](const std::string& line) { return line.rfind("report.grainempty ", 0) == 0; });
    ASSERT_NE(after, expected.end());
    expected.insert(after + 1, {"report.livestocklow 0", "report.grainlow 0"});
    EXPECT_EQ(Values(again), expected);
}

} // namespace
