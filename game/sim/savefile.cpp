/*
 * Puts text on disk whole, reads it back under a size limit, and computes the checksum over it.
 * Write takes fixed steps: create a temporary file, write, sync, close, rename, sync the
 * directory. Each step first asks the hook through Allowed, and a failure ends in Fail, which
 * fills error and prints it. The system's reason travels between the helpers in errno, so it is
 * copied before any call that could overwrite it.
 */
#include "game/sim/savefile.h"

#include "engine/core/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

const char* const SaveFile::Format = "quellmark-reign";

namespace {

// One hook for the whole process, shared by all writes; while it is empty, Allowed lets each step
// run.
SaveFile::StepHook stepHook;

const char* StepName(SaveFile::Step step)
{
    // Indexed by the value of Step, so the order must stay that of the enum, and a step added
    // there needs its word here.
    const char* const names[] = {"creating", "writing", "syncing", "closing", "renaming", "syncing the directory of"};
    return names[static_cast<int>(step)];
}

// Runs the hook for step; false with errno set where it fails the step.
bool Allowed(SaveFile::Step step)
{
    if (stepHook && !stepHook(step)) {
        errno = EIO;
        return false;
    }
    return true;
}

// "a/b.save" gives "a", "/b.save" gives "/" and "b.save" gives ".", so the result is never empty.
std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The result is false every time, so that a caller can report and return in one statement.
bool Fail(std::string& error, const std::string& what)
{
    error = what;
    std::cerr << what << std::endl;
    return false;
}

std::string Cause(const std::string& path, SaveFile::Step step, int number)
{
    return "Could not save to " + path + ": " + StepName(step) + " it failed: " + strerror(number);
}

// The whole of text to fd, through short writes and interruptions.
bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, and trying again could loop forever, so it is
            // reported as a full disk.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// A rename is a change to the directory, so the directory needs an fsync of its own besides the
// file's.
bool SyncDirectory(const std::string& directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    // close may change errno, and the caller's message needs the one fsync left.
    const int number = errno;
    close(fd);
    errno = number;
    return synced;
}

} // namespace

void SaveFile::SetStepHook(const StepHook& hook)
{
    TraceScope scope("SaveFile", "SetStepHook");
    stepHook = hook;
}

bool SaveFile::IsName(const std::string& name)
{
    if (name.empty() || name == "checksum")
        return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            return false;
    }
    return true;
}

uint32_t SaveFile::Checksum(const std::string& text)
{
    TraceScope scope("SaveFile", "Checksum");
    // Made on the first call and then kept. Entry i is the effect of eight one-bit steps on the
    // byte i, so the loop over the text needs one lookup for a byte.
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    // The starting value and the final inversion cancel for an empty text, which gives 0;
    // "123456789" gives cbf43926.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : text)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool SaveFile::Write(const std::string& path, const std::string& text, std::string& error)
{
    TraceScope scope("SaveFile", "Write");
    // The new file's name is unique to this process and attempt, and begins
    // with a dot, so that no reader takes it for a save; mkostemp makes it
    // for its owner alone, as a player's reign is.
    const std::string directory = DirectoryOf(path);
    const size_t slash = path.rfind('/');
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // For "/d/reign.save" and process 42 this is "/d/.reign.save.new-42-XXXXXX". mkostemp replaces
    // the X's in place, so the string then holds the real name for unlink and rename. Both names
    // share a directory because rename does not work across file systems.
    std::string temporary = directory + "/." + base + ".new-" + std::to_string(getpid()) + "-XXXXXX";
    if (!Allowed(Step::Open))
        return Fail(error, Cause(path, Step::Open, errno));
    const int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return Fail(error, Cause(path, Step::Open, errno));
    // Each failure removes the new file; the old one is not touched before
    // the rename, which replaces it whole or not at all.
    auto abandon = [&](Step step, int number) {
        unlink(temporary.c_str());
        return Fail(error, Cause(path, step, number));
    };
    // step follows the work, so that the message after a failure names the step that stopped it.
    Step step = Step::Write;
    bool written = Allowed(step) && WriteAll(fd, text);
    if (written) {
        // The data must be on disk before the rename; otherwise a power cut could leave the final
        // name on an empty or partial file.
        step = Step::Sync;
        written = Allowed(step) && fsync(fd) == 0;
    }
    if (!written) {
        const int number = errno;
        close(fd);
        return abandon(step, number);
    }
    // Only the hook has failed here, so the descriptor is still open and has to be closed; where
    // close itself fails, below, it must not be closed again.
    if (!Allowed(Step::Close)) {
        const int number = errno;
        close(fd);
        return abandon(Step::Close, number);
    }
    if (close(fd) != 0)
        return abandon(Step::Close, errno);
    if (!Allowed(Step::Rename) || rename(temporary.c_str(), path.c_str()) != 0)
        return abandon(Step::Rename, errno);
    // The new file is in place; only a power cut before the directory
    // reaches the disk could still bring back the old one.
    if (!Allowed(Step::SyncDirectory) || !SyncDirectory(directory))
        return Fail(error, Cause(path, Step::SyncDirectory, errno) + " (the new file is in place)");
    return true;
}

bool SaveFile::Read(const std::string& path, std::string& text, std::string& error)
{
    TraceScope scope("SaveFile", "Read");
    // O_NONBLOCK keeps the open from waiting for a writer when path is a pipe, and O_NOCTTY keeps
    // a terminal from becoming the process's own. What kind of file it is gets checked on the
    // descriptor, so the file checked is the file read.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return Fail(error, "Could not read " + path + ": " + strerror(errno));
    struct stat status;
    std::string why;
    if (fstat(fd, &status) != 0)
        why = strerror(errno);
    else if (S_ISDIR(status.st_mode))
        why = "it is a directory, not a saved reign";
    else if (!S_ISREG(status.st_mode))
        why = "it is not a regular file";
    else if (static_cast<uint64_t>(status.st_size) > MaxBytes)
        why = "it is too large to be a saved reign (" + std::to_string(status.st_size) + " bytes)";
    text.clear();
    char buffer[65536];
    // A reason found above skips the loop. The size is checked again for each piece because the
    // file may grow after fstat; text may hold a part of it when the result is false.
    while (why.empty()) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            why = strerror(errno);
        else if (got == 0)
            break;
        else if (text.size() + static_cast<size_t>(got) > MaxBytes)
            why = "it is too large to be a saved reign";
        else
            text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    if (!why.empty())
        return Fail(error, "Could not read " + path + ": " + why);
    return true;
}

bool SaveFile::Exists(const std::string& path)
{
    TraceScope scope("SaveFile", "Exists");
    struct stat status;
    // lstat does not follow links, so a symbolic link to nothing still counts as being there.
    return lstat(path.c_str(), &status) == 0;
}

bool SaveFile::MoveAside(const std::string& path, std::string& aside, std::string& error)
{
    TraceScope scope("SaveFile", "MoveAside");
    char stamp[32];
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = path + ".damaged-" + stamp;
    // The first try has no number, the later ones run from "-2" to "-999". Only a taken name leads
    // to another try; any other error would come back for each name.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        // RENAME_NOREPLACE tests for the name and renames in one step, so a file appearing in
        // between cannot be overwritten.
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            std::cerr << "The damaged " << path << " is kept as " << aside << std::endl;
            return true;
        }
        if (errno != EEXIST)
            return Fail(error, "Could not move the damaged " + path + " aside: " + strerror(errno));
    }
    return Fail(error, "Could not move the damaged " + path + " aside: every name for it is taken");
}
