/*
 * Checks where Settings keeps its file, what it writes there, and how it answers a missing,
 * damaged or unreplaceable one. Each test runs with XDG_CONFIG_HOME pointing into a fresh scratch
 * directory, so the settings of whoever runs it are not touched. The environment belongs to the
 * whole process, so the fixture records both variables before a test and puts them back after it.
 * The failure cases read the messages from captured stderr as well as the return values.
 */
#include "game/app/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A configuration home of the test's own, gone at its end, and the
// variables as they were.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char scratch[] = "/tmp/quellmark-settings-XXXXXX";
        ASSERT_NE(mkdtemp(scratch), nullptr);
        home = scratch;
        // Both are kept before anything is set, or the scratch path would be what TearDown
        // restores. HOME is kept too because the directory test changes it.
        Keep("XDG_CONFIG_HOME", oldConfig, hadConfig);
        Keep("HOME", oldHome, hadHome);
        // The config directory is named here but not made, so that a test can see the first save
        // make it.
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    }
    void TearDown() override
    {
        Restore("XDG_CONFIG_HOME", oldConfig, hadConfig);
        Restore("HOME", oldHome, hadHome);
        fs::remove_all(home);
    }

    // An unset variable and an empty one both leave value empty; had tells them apart.
    static void Keep(const char* name, std::string& value, bool& had)
    {
        const char* old = getenv(name);
        had = old != nullptr;
        value = old ? old : "";
    }
    static void Restore(const char* name, const std::string& value, bool had)
    {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }
    std::string File() { return home + "/config/quellmark/settings"; }
    void Write(const std::string& text)
    {
        fs::create_directories(home + "/config/quellmark");
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // a test loads it.
        std::ofstream(File(), std::ios::binary) << text;
    }
    std::string Read()
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string home;
    std::string oldConfig, oldHome;
    bool hadConfig = false, hadHome = false;
};

TEST_F(SettingsFile, TheDirectoryFollowsXdgAndFallsBackToHome)
{
    struct Case {
        const char* config;
        const char* home;
        std::string directory;
    };
    // An empty or relative XDG_CONFIG_HOME counts as unset, and with HOME unset as well the
    // directory is an empty string.
    const Case cases[] = {
        {"/x/conf", "/h", "/x/conf/quellmark"},
        {nullptr, "/h", "/h/.config/quellmark"},
        {"", "/h", "/h/.config/quellmark"},
        {"relative/conf", "/h", "/h/.config/quellmark"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Restore serves here to set up a case: a null pointer becomes had = false, which unsets
        // the variable.
        Restore("XDG_CONFIG_HOME", c.config ? c.config : "", c.config != nullptr);
        Restore("HOME", c.home ? c.home : "", c.home != nullptr);
        EXPECT_EQ(Settings::Directory(), c.directory) << (c.config ? c.config : "(unset)");
    }
}

TEST_F(SettingsFile, SavedSettingsAreReadBackAndNoTemporaryFileIsLeft)
{
    EXPECT_FALSE(fs::exists(home + "/config")) << "the directories are made by the first save";
    Settings saved;
    saved.SetAlertPause(false);
    ASSERT_TRUE(saved.Save());
    EXPECT_EQ(Read(), "alert-pause off\n");
    const auto entries = std::distance(fs::directory_iterator(home + "/config/quellmark"), fs::directory_iterator());
    EXPECT_EQ(entries, 1) << "the temporary file was renamed over the settings";
    Settings read;
    ASSERT_TRUE(read.Load());
    EXPECT_FALSE(read.GetAlertPause());
    // Saving over an existing file that loaded well must replace its line, not add a second one.
    read.SetAlertPause(true);
    ASSERT_TRUE(read.Save());
    EXPECT_EQ(Read(), "alert-pause on\n");
}

TEST_F(SettingsFile, AMissingFileKeepsTheDefaultsQuietly)
{
    Settings settings;
    testing::internal::CaptureStderr();
    // A missing file is no failure: Load returns true and does not mark the settings damaged, so a
    // later save is not refused.
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(settings.GetAlertPause());
    EXPECT_FALSE(settings.GetDamaged());
}

TEST_F(SettingsFile, ADamagedFileIsToldOfAndNeverWrittenOver)
{
    // The last text needs its length, 16 bytes for the good line and 10 after it, because a plain
    // literal would end at the zero byte. Its first line is valid, yet the default must survive:
    // nothing from a damaged file is applied.
    const std::string damaged[] = {
        "alert-pause maybe\n", "alert-pause\n", "alert-pause on extra\n", "volume 3\n",
        std::string("alert-pause off\n\x01\xff\x00garbage", 26),
    };
    for (const std::string& text : damaged) {
        Write(text);
        Settings settings;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(settings.Load());
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(File() + " is damaged at line"), std::string::npos) << told;
        EXPECT_TRUE(settings.GetAlertPause()) << "the defaults are kept";
        // The value now differs from the default, and Save must still refuse because the load
        // found damage.
        settings.SetAlertPause(false);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(settings.Save());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved over it"), std::string::npos);
        // The file must be unchanged byte for byte, so its owner can still mend it.
        EXPECT_EQ(Read(), text);
    }
}

TEST_F(SettingsFile, AFileThatCannotBeReplacedIsToldOfAndLeavesNoTemporaryFile)
{
    // A directory where the file should be: the rename over it fails.
    fs::create_directories(File());
    Settings settings;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(settings.Save());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not save to " + File() + ": renaming it failed"),
              std::string::npos);
    // A temporary file left behind by the failed rename would make this two.
    const auto entries = std::distance(fs::directory_iterator(home + "/config/quellmark"), fs::directory_iterator());
    EXPECT_EQ(entries, 1) << "only the directory in the way";
}

} // namespace
