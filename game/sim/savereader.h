#ifndef QUELLMARK_SIM_SAVEREADER_H
#define QUELLMARK_SIM_SAVEREADER_H

#include <cstdint>
#include <map>
#include <string>

// The lines of a kept file, checked as a whole when read and one by one as
// they are taken. The first thing wrong is written to standard error with
// the file's name and kept in GetError; every later call then fails
// quietly, so that a reader can take every value and look once at the end.
class SaveReader {
public:
    // The file's name in every message.
    explicit SaveReader(const std::string& path);

    // Reads the file and checks it as a whole: there and a regular file,
    // not empty, whole, of this game in a version it reads, with its
    // checksum right and every line a named value named once.
    bool Read();
    // The same checks on text as the file would hold it.
    bool Parse(const std::string& text);

    int GetVersion() const { return version; }
    const std::string& GetPath() const { return path; }
    bool GetFailed() const { return !error.empty(); }
    const std::string& GetError() const { return error; }

    // The value of the line name, which must be there, a finite number
    // within min and max (an infinite bound lets that infinity through).
    bool Get(const std::string& name, double min, double max, double& value);
    bool Get(const std::string& name, float min, float max, float& value);
    bool Get(const std::string& name, int64_t min, int64_t max, int64_t& value);
    bool Get(const std::string& name, int min, int max, int& value);
    // 0 or 1.
    bool GetFlag(const std::string& name, bool& value);
    bool GetText(const std::string& name, std::string& value);
    // The count of the list on the line list, at most max, which must be
    // the number of its items: the lines "<list>.<i>" or "<list>.<i>.<part>"
    // for every i from 0 below it and no other.
    bool GetCount(const std::string& list, int max, int& count);
    // Refuses the file for what the reader's caller found wrong, as the
    // reader itself does.
    bool Refuse(const std::string& what) { return Fail(what); }
    // Fails on a line nothing took: the file holds what this game does not
    // know.
    bool Finish();

    static bool Unescape(const std::string& text, std::string& value);

private:
    struct Line {
        std::string value;
        int number;
        bool taken;
    };

    bool Fail(const std::string& what);
    // The line name, marked taken; null where it is missing or a check
    // failed before.
    Line* Take(const std::string& name);
    std::string Where(const std::string& name, const Line& line) const;
    // A float or double.
    template <typename Number>
    bool GetReal(const std::string& name, Number min, Number max, Number& value);
    bool Check(const std::string& name, const Line& line, bool parsed, double number, double min, double max);

    std::string path;
    std::string error;
    int version = 0;
    std::map<std::string, Line> lines;
};

#endif
