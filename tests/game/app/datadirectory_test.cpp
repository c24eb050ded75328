#include "game/app/datadirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/test_window.h"

namespace {

std::string RealPath(const std::string& path)
{
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? real : "";
}

std::string WorkingDirectory()
{
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) ? cwd : "";
}

// A scratch directory, with the description file in it when marked; the
// working directory and the variable are put back afterwards.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        before = WorkingDirectory();
        char pattern[] = "/tmp/quellmark-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = RealPath(pattern);
        unsetenv(DataDirectory::Variable);
    }
    void TearDown() override
    {
        unsetenv(DataDirectory::Variable);
        EXPECT_EQ(chdir(before.c_str()), 0);
        remove((scratch + "/" + DataDirectory::MarkFile).c_str());
        rmdir(scratch.c_str());
    }
    void Mark() { std::ofstream(scratch + "/" + DataDirectory::MarkFile) << "\n"; }

    std::string before;
    std::string scratch;
};

TEST_F(DataDirectoryTest, IsFoundFromAnyWorkingDirectory)
{
    const std::string data = RealPath(SourcePath("data"));
    // Started in data/, from the source tree's root, or from a directory
    // that holds nothing of the game: each ends up in data/.
    for (const std::string& start : {data, RealPath(SourcePath("")), scratch}) {
        SCOPED_TRACE(start);
        ASSERT_EQ(chdir(start.c_str()), 0);
        EXPECT_TRUE(DataDirectory::Enter());
        EXPECT_EQ(WorkingDirectory(), data);
    }
}

TEST_F(DataDirectoryTest, TheWorkingDirectoryComesFirstAndTheVariableOverridesEverything)
{
    Mark();
    ASSERT_EQ(chdir(scratch.c_str()), 0);
    EXPECT_TRUE(DataDirectory::Enter());
    EXPECT_EQ(WorkingDirectory(), scratch);

    ASSERT_EQ(chdir(SourcePath("data").c_str()), 0);
    setenv(DataDirectory::Variable, scratch.c_str(), 1);
    EXPECT_TRUE(DataDirectory::Enter());
    EXPECT_EQ(WorkingDirectory(), scratch);
}

TEST_F(DataDirectoryTest, NoPlaceHoldingTheFileIsReportedWithThePlacesLookedIn)
{
    const std::string start = RealPath(SourcePath("data"));
    ASSERT_EQ(chdir(start.c_str()), 0);
    setenv(DataDirectory::Variable, scratch.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DataDirectory::Enter());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot find the game's data (my.gui.debug); looked in " + scratch + "\n");
    EXPECT_EQ(WorkingDirectory(), start);
}

TEST(DataDirectory, PlacesAreTheWorkingDirectoryTheInstalledDataAndTheSourceTree)
{
    std::vector<std::string> places = DataDirectory::Places(nullptr, "/opt/game/libexec/quellmark");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], ".");
    EXPECT_EQ(RealPath(places[2]), RealPath(SourcePath("data")));
    // The installed data directory is found from the executable's place
    // alone, so that an installed tree can be moved.
    EXPECT_EQ(places[1], "/opt/game/libexec/quellmark/../../share/quellmark");
    EXPECT_EQ(DataDirectory::Places("", "/x"), DataDirectory::Places(nullptr, "/x"));
    EXPECT_EQ(DataDirectory::Places("/elsewhere", "/x"), std::vector<std::string>{"/elsewhere"});
}

}
