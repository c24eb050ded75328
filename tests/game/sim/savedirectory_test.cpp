/*
 * Checks where kept reigns are placed, as chosen from three environment variables, and how that
 * directory is made or refused. The environment belongs to the whole process, so each test sets it
 * through a guard object that must outlive the SaveDirectory calls and puts the old values back at
 * its end.
 */
#include "game/sim/savedirectory.h"

#include "tests/game/sim/save_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Sets or clears the three variables for one case and restores them after.
class Environment {
public:
    // A null argument clears its variable, while an empty string sets it to empty. The old values
    // are copied before anything is set, because a pointer from getenv may not outlast a later
    // setenv.
    Environment(const char* save, const char* data, const char* home)
    {
        for (int i = 0; i < 3; ++i) {
            const char* held = getenv(Names[i]);
            kept[i] = held != nullptr;
            values[i] = held != nullptr ? held : "";
        }
        Set(0, save);
        Set(1, data);
        Set(2, home);
    }
    ~Environment()
    {
        for (int i = 0; i < 3; ++i)
            Set(i, kept[i] ? values[i].c_str() : nullptr);
    }

private:
    static constexpr const char* Names[3] = {"QUELLMARK_SAVE_DIR", "XDG_DATA_HOME", "HOME"};
    static void Set(int i, const char* value)
    {
        if (value == nullptr)
            unsetenv(Names[i]);
        else
            setenv(Names[i], value, 1);
    }
    // Tells a variable that was unset from one that was set but empty, which values alone cannot.
    bool kept[3];
    std::string values[3];
};

// A null pointer means the variable is unset; an empty expected path means there is no place to
// save.
struct PlaceRow {
    const char* name;
    const char* save;
    const char* data;
    const char* home;
    const char* expected;
};

void PrintTo(const PlaceRow& row, std::ostream* out)
{
    *out << row.name;
}

// The first variable is taken as the directory itself, while the other two get a subdirectory:
// "/x/data" gives "/x/data/quellmark". An empty or relative value falls through to the next
// choice.
const PlaceRow Places[] = {
    {"VariableFirst", "/srv/reigns", "/x/data", "/home/p", "/srv/reigns"},
    {"EmptyVariableIsUnset", "", "/x/data", "/home/p", "/x/data/quellmark"},
    {"DataHome", nullptr, "/x/data", "/home/p", "/x/data/quellmark"},
    {"RelativeDataHomeIsIgnored", nullptr, "data", "/home/p", "/home/p/.local/share/quellmark"},
    {"HomeByDefault", nullptr, nullptr, "/home/p", "/home/p/.local/share/quellmark"},
    {"Nowhere", nullptr, nullptr, nullptr, ""},
};

class SavePlace : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(SavePlace, FollowsTheBaseDirectories)
{
    const PlaceRow& row = GetParam();
    Environment environment(row.save, row.data, row.home);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveDirectory::Path(), row.expected);
    const std::string expected = row.expected;
    EXPECT_EQ(SaveDirectory::SavePath(), expected.empty() ? "" : expected + "/reign.save");
    EXPECT_EQ(SaveDirectory::ExitPath(), expected.empty() ? "" : expected + "/exit.save");
    const std::string printed = testing::internal::GetCapturedStderr();
    // Something must be printed exactly when there is no place: for Nowhere expected is empty, so
    // printed must not be.
    EXPECT_EQ(printed.empty(), !expected.empty()) << printed;
}

INSTANTIATE_TEST_SUITE_P(Rows, SavePlace, ::testing::ValuesIn(Places),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDirectory, IsMadeWithItsParentsWhenFirstNeeded)
{
    TempDir home;
    // With HOME alone set to a fresh directory, .local, share and quellmark are all still to be
    // made.
    Environment environment(nullptr, nullptr, home.GetPath().c_str());
    std::string directory;
    std::string error;
    ASSERT_TRUE(SaveDirectory::Create(directory, error)) << error;
    EXPECT_EQ(directory, home.GetPath() + "/.local/share/quellmark");
    struct stat status {};
    ASSERT_EQ(stat(directory.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Made once, it is there the next time.
    EXPECT_TRUE(SaveDirectory::Create(directory, error)) << error;
}

// The entry that blocks the way, and the end of the path the message must give for it.
struct InTheWay {
    const char* file;
    const char* named;
};

TEST(SaveDirectory, AFileInItsWayIsNamed)
{
    const InTheWay rows[] = {{".local", "/.local"}, {"reigns", "/reigns"}};
    for (const InTheWay& row : rows) {
        TempDir home;
        WriteBytes(home.File(row.file), "not a directory");
        const std::string save = home.File("reigns");
        // The "reigns" row points the save variable at the file itself, so the last directory is
        // blocked. The ".local" row goes by HOME and is blocked at a parent, and the message names
        // that parent, not the full path.
        Environment environment(std::string(row.file) == "reigns" ? save.c_str() : nullptr, nullptr,
                                home.GetPath().c_str());
        std::string directory;
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SaveDirectory::Create(directory, error));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), error + "\n");
        EXPECT_EQ(error, "Could not make the directory " + home.GetPath() + row.named +
                             " for kept reigns: Not a directory");
    }
}

} // namespace
