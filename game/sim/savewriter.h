#ifndef QUELLMARK_SIM_SAVEWRITER_H
#define QUELLMARK_SIM_SAVEWRITER_H

#include <cstdint>
#include <set>
#include <string>

// The lines of a kept file as they are put: "name value", one a line, after
// the format's first line and before the checksum line. Names are lower
// case letters, digits, '.' and '_'; lists number their items from 0
// ("notice.3.text") after a line with their count ("notices 4"). Numbers
// are written in the fewest digits that read back to exactly the same
// value; texts as they are but for '\\', "\n" for a new line and "\xhh" for
// the other control bytes.
class SaveWriter {
public:
    SaveWriter();

    // Each name once.
    void Put(const std::string& name, float value);
    void Put(const std::string& name, double value);
    void Put(const std::string& name, int64_t value);
    void Put(const std::string& name, int value) { Put(name, static_cast<int64_t>(value)); }
    void PutFlag(const std::string& name, bool value);
    void PutText(const std::string& name, const std::string& value);

    // The whole file, checksum line included.
    std::string GetText() const;
    // Atomically, through SaveFile::Write.
    bool Write(const std::string& path, std::string& error) const;

    static std::string Escape(const std::string& text);

private:
    void Line(const std::string& name, const std::string& value);

    std::string lines;
    std::set<std::string> names;
};

#endif
