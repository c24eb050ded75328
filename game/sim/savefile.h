#ifndef QUELLMARK_SIM_SAVEFILE_H
#define QUELLMARK_SIM_SAVEFILE_H

#include <cstdint>
#include <functional>
#include <string>

// A file of kept values on disk: written so that a crash, a kill or a full
// disk at any moment leaves the old file or the new one whole, read whole
// and checked, and moved aside when damaged so that no save overwrites it.
class SaveFile {
public:
    // The first line of every file: "quellmark-reign 1".
    static const char* const Format;
    // 2: the report's flags of a store foretold empty.
    static const int Version = 2;
    // A larger file is no save of this game.
    static const size_t MaxBytes = 16 * 1024 * 1024;

    // The steps of a write, in order, for tests that fail or kill a write
    // between them.
    enum class Step { Open, Write, Sync, Close, Rename, SyncDirectory };
    // Called before each step; a false return fails that step as the system
    // would (EIO). Empty for none.
    using StepHook = std::function<bool(Step)>;
    static void SetStepHook(const StepHook& hook);

    // Lower case letters, digits, '.' and '_', and not "checksum", which
    // ends every file and is no value.
    static bool IsName(const std::string& name);
    // The IEEE CRC-32 that zlib's crc32 and Python's zlib.crc32 compute.
    static uint32_t Checksum(const std::string& text);

    // Writes text to path through a new file in the same directory, synced
    // and renamed over the old one. On failure the old file is as it was,
    // the new one is gone and error says which file and why (also on
    // standard error).
    static bool Write(const std::string& path, const std::string& text, std::string& error);
    // The whole of a regular file of at most MaxBytes.
    static bool Read(const std::string& path, std::string& text, std::string& error);
    // Whether anything is at path: a refused file that is there is damaged,
    // one that is not was never saved.
    static bool Exists(const std::string& path);
    // Renames a damaged file to "<path>.damaged-<date>-<time>" (with "-2",
    // "-3", ... after it where that is taken), never over another file, and
    // says so on standard error. aside is the new name.
    static bool MoveAside(const std::string& path, std::string& aside, std::string& error);
};

#endif
