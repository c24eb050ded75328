/*
 * Checks that SaveFile::Write replaces a save as a whole or not at all: whatever stops it, the
 * path holds the old bytes or the new ones. Writes are stopped by a hook called at each step, by
 * kills, by a size limit and by special mounts, and afterwards the file and mostly the directory's
 * names are compared. The hook is shared by the process, so it is set either under a guard or in a
 * forked child, where it ends with the child.
 */
#include "game/sim/savefile.h"

#include "tests/game/sim/save_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Both saves carry the same checksum line over different bodies: Write and Read move the text as
// it is and leave judging it to the reader.
const std::string OldSave = "quellmark-reign 1\nold 1\nchecksum 00000000\n";

// Larger than a page and than the small file system below, so that a
// write is more than one call and can run out of room midway.
std::string NewSave()
{
    // The text is the same on every call, so a test can build it again to compare. The 10000 lines
    // from new.10000 on have at least 16 bytes each, 160000 bytes in all, well above both the 64k
    // and the 16384 byte limits used below.
    std::string text = "quellmark-reign 1\n";
    for (int i = 0; i < 20000; ++i)
        text += "new." + std::to_string(i) + " " + std::to_string(i * 7) + "\n";
    return text + "checksum 00000000\n";
}

// Clears the hook whatever a test does.
class HookGuard {
public:
    explicit HookGuard(const SaveFile::StepHook& hook) { SaveFile::SetStepHook(hook); }
    // A hook left in place would go on failing the writes of later tests, and it may refer to
    // locals that are gone.
    ~HookGuard() { SaveFile::SetStepHook(nullptr); }
};

// The standard check value of CRC-32, as zlib's crc32 gives it.
TEST(SaveFile, ChecksumIsTheStandardCrc32)
{
    EXPECT_EQ(SaveFile::Checksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(SaveFile::Checksum(""), 0u);
}

struct StepRow {
    SaveFile::Step step;
    const char* words;
    // Only after the rename does the new file stand.
    bool newFileStands;
};

void PrintTo(const StepRow& row, std::ostream* out)
{
    *out << row.words;
}

const StepRow Steps[] = {
    {SaveFile::Step::Open, "creating it failed", false},
    {SaveFile::Step::Write, "writing it failed", false},
    {SaveFile::Step::Sync, "syncing it failed", false},
    {SaveFile::Step::Close, "closing it failed", false},
    {SaveFile::Step::Rename, "renaming it failed", false},
    {SaveFile::Step::SyncDirectory, "syncing the directory of it failed", true},
};

class SaveFileStep : public ::testing::TestWithParam<StepRow> {};

// A hook that returns false makes its step fail as an input/output error. For SyncDirectory the
// rename is already done, so Write reports failure although the new file stands: false does not
// mean that the old save is still there.
TEST_P(SaveFileStep, FailingLeavesTheOldFileAndNoOther)
{
    const StepRow& row = GetParam();
    TempDir dir;
    const std::string path = dir.File("reign.save");
    WriteBytes(path, OldSave);
    HookGuard guard([&](SaveFile::Step step) { return step != row.step; });
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveFile::Write(path, NewSave(), error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), error + "\n");
    EXPECT_EQ(error.rfind("Could not save to " + path + ": " + row.words + ": Input/output error", 0), 0u) << error;
    EXPECT_EQ(FileBytes(path), row.newFileStands ? NewSave() : OldSave);
    // A write that fails, unlike one that is killed, also removes its unfinished new file.
    EXPECT_EQ(Names(dir.GetPath()), std::set<std::string>{"reign.save"});
}

// A kill between any two steps leaves the old file or the new one whole.
TEST_P(SaveFileStep, KilledLeavesAWholeFile)
{
    const StepRow& row = GetParam();
    TempDir dir;
    const std::string path = dir.File("reign.save");
    WriteBytes(path, OldSave);
    // The kill must hit a process of its own; the child's hook is set in its copy of the memory
    // and never reaches the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The hook runs ahead of its step: killed at Rename, the old file still stands; killed at
        // SyncDirectory, the new one does.
        SaveFile::SetStepHook([&](SaveFile::Step step) {
            if (step == row.step)
                raise(SIGKILL);
            return true;
        });
        std::string error;
        SaveFile::Write(path, NewSave(), error);
        // Reached only if the step never came; the parent then finds a normal exit and fails the
        // test.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(FileBytes(path), row.newFileStands ? NewSave() : OldSave);
    // What a kill leaves besides is a new file under a hidden name of its
    // own, never the save.
    for (const std::string& name : Names(dir.GetPath()))
        EXPECT_TRUE(name == "reign.save" || name.rfind(".reign.save.new-", 0) == 0) << name;
}

// The names are indexed by the value of Step, so they must keep the enum's order, and a new step
// needs a name here or the index runs past the end.
std::string StepName(const ::testing::TestParamInfo<StepRow>& info)
{
    const char* const names[] = {"Open", "Write", "Sync", "Close", "Rename", "SyncDirectory"};
    return names[static_cast<int>(info.param.step)];
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveFileStep, ::testing::ValuesIn(Steps), StepName);

// Kills at times no hook marks, also in the middle of a step: 20 rounds with delays of 0, 150 and
// so on up to 2850 microseconds. The rounds share one path, so once a write has finished, later
// rounds start from the new save.
TEST(SaveFile, KilledAtAnyMomentLeavesAWholeFile)
{
    TempDir dir;
    const std::string path = dir.File("reign.save");
    WriteBytes(path, OldSave);
    for (int delay = 0; delay < 3000; delay += 150) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            // Writes without end, so the kill lands somewhere in a write whatever the delay.
            for (;;)
                SaveFile::Write(path, NewSave(), error);
        }
        usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        // The child must be gone before the file is read, or it could still be replacing it.
        waitpid(child, nullptr, 0);
        const std::string bytes = FileBytes(path);
        EXPECT_TRUE(bytes == OldSave || bytes == NewSave()) << "after " << delay << " us: " << bytes.size() << " bytes";
    }
}

// A scratch directory with a file system of its own mounted on it, gone
// with it; none where mounting is not allowed here.
class Mounted {
public:
    Mounted(const char* options, unsigned long flags)
    {
        mounted = mount("tmpfs", dir.GetPath().c_str(), "tmpfs", flags, options) == 0;
    }
    // The body runs before the member dir is destroyed, so the file system is unmounted first; a
    // directory that is still a mount point cannot be removed.
    ~Mounted()
    {
        if (mounted)
            umount(dir.GetPath().c_str());
    }
    bool GetMounted() const { return mounted; }
    const TempDir& GetDir() const { return dir; }

private:
    TempDir dir;
    bool mounted = false;
};

TEST(SaveFile, AFullFileSystemLeavesTheOldFile)
{
    // The new save does not fit into 64k, so the space runs out partway through writing.
    Mounted small("size=64k", 0);
    if (!small.GetMounted())
        GTEST_SKIP() << "mounting a small tmpfs needs CAP_SYS_ADMIN; the file size limit test covers a full disk";
    const std::string path = small.GetDir().File("reign.save");
    WriteBytes(path, OldSave);
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveFile::Write(path, NewSave(), error));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "Could not save to " + path + ": writing it failed: No space left on device");
    EXPECT_EQ(FileBytes(path), OldSave);
    EXPECT_EQ(Names(small.GetDir().GetPath()), std::set<std::string>{"reign.save"});
}

TEST(SaveFile, TheFileSizeLimitLeavesTheOldFile)
{
    TempDir dir;
    const std::string path = dir.File("reign.save");
    WriteBytes(path, OldSave);
    // The child's memory is its own after the fork, so its result comes back through a pipe.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Past the limit write fails with EFBIG instead of ending the process.
        signal(SIGXFSZ, SIG_IGN);
        // Sets the soft and the hard limit, in bytes, for the child alone; the parent can still
        // write files of any size.
        const rlimit limit = {16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written = SaveFile::Write(path, NewSave(), error);
        const std::string report = (written ? "written " : "refused ") + error;
        (void)!write(pipeEnds[1], report.data(), report.size());
        _exit(0);
    }
    // Without closing the parent's own write end, the read below would wait forever if the child
    // had written nothing. Reading after the wait works because the short report fits into the
    // pipe's buffer.
    close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Zeroed and read one byte short, so the report always ends in a nul.
    char report[512] = {};
    (void)!read(pipeEnds[0], report, sizeof report - 1);
    close(pipeEnds[0]);
    EXPECT_EQ(std::string(report), "refused Could not save to " + path + ": writing it failed: File too large");
    EXPECT_EQ(FileBytes(path), OldSave);
    EXPECT_EQ(Names(dir.GetPath()), std::set<std::string>{"reign.save"});
}

// Root writes through directory permissions, so the place is made read-only
// as a file system: a read-only bind mount of a directory holding a save.
TEST(SaveFile, AReadOnlyPlaceLeavesTheOldFile)
{
    TempDir dir;
    const std::string path = dir.File("reign.save");
    WriteBytes(path, OldSave);
    const bool bound = mount(dir.GetPath().c_str(), dir.GetPath().c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (!bound)
        GTEST_SKIP() << "a read-only bind mount needs CAP_SYS_ADMIN";
    // Linux does not apply MS_RDONLY when a bind mount is first made, so a second call remounts it
    // read-only.
    const bool readOnly =
        mount(nullptr, dir.GetPath().c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    std::string error;
    testing::internal::CaptureStderr();
    const bool written = SaveFile::Write(path, NewSave(), error);
    testing::internal::GetCapturedStderr();
    std::string text;
    const bool read = SaveFile::Read(path, text, error);
    // Comes before the checks: a failed ASSERT returns at once, and TempDir could not clear a
    // directory that is still mounted read-only. The results wait in variables until then.
    umount(dir.GetPath().c_str());
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(written);
    EXPECT_TRUE(read);
    EXPECT_EQ(text, OldSave);
    EXPECT_EQ(FileBytes(path), OldSave);
    EXPECT_EQ(Names(dir.GetPath()), std::set<std::string>{"reign.save"});
}

TEST(SaveFile, APlaceThatIsNotThereIsNamed)
{
    std::string error;
    testing::internal::CaptureStderr();
    // Write does not make missing directories; it fails at its first step.
    EXPECT_FALSE(SaveFile::Write("/nonexistent/quellmark/reign.save", OldSave, error));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "Could not save to /nonexistent/quellmark/reign.save: creating it failed: No such file or directory");
}

TEST(SaveFile, ADirectoryInThePlaceOfTheSaveStays)
{
    TempDir dir;
    const std::string path = dir.File("reign.save");
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    std::string error;
    testing::internal::CaptureStderr();
    // The steps up to the rename succeed, as they work on a file of another name; only the rename
    // meets the directory. The names checked below show that the new file is removed again.
    EXPECT_FALSE(SaveFile::Write(path, OldSave, error));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "Could not save to " + path + ": renaming it failed: Is a directory");
    EXPECT_EQ(Names(dir.GetPath()), std::set<std::string>{"reign.save"});
}

} // namespace
