/*
 * Gathers the text of a kept file in memory and hands it over whole. The typed put methods turn a
 * value into text and pass it to Line, the one place that appends a named line; GetText closes the
 * gathered text with its checksum, and Write passes that result to SaveFile. Nothing goes out
 * before Write, and GetText leaves the gathered lines unchanged, so more values can be put after
 * it.
 */
#include "game/sim/savewriter.h"

#include "engine/core/trace.h"
#include "game/sim/savefile.h"

#include <charconv>
#include <cstdio>

namespace {

// The shortest text that reads back as exactly value.
template <typename Number>
std::string Shortest(Number value)
{
    // Room to spare: the shortest form of a double takes at most 24 characters, an int64_t at most
    // 20.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    ASSERT(written.ec == std::errc());
    // to_chars writes no terminating zero, so the end of the text comes from the pointer it
    // returns.
    return std::string(text, written.ptr);
}

} // namespace

SaveWriter::SaveWriter()
    : lines(std::string(SaveFile::Format) + " " + std::to_string(SaveFile::Version) + "\n")
{
    TraceScope scope("SaveWriter", "SaveWriter");
}

void SaveWriter::Line(const std::string& name, const std::string& value)
{
    ASSERT(SaveFile::IsName(name));
    ASSERT(names.insert(name).second);
    lines += name + " " + value + "\n";
}

void SaveWriter::Put(const std::string& name, float value)
{
    TraceScope scope("SaveWriter", "Put");
    Line(name, Shortest(value));
}

void SaveWriter::Put(const std::string& name, double value)
{
    TraceScope scope("SaveWriter", "Put");
    Line(name, Shortest(value));
}

void SaveWriter::Put(const std::string& name, int64_t value)
{
    TraceScope scope("SaveWriter", "Put");
    Line(name, Shortest(value));
}

void SaveWriter::PutFlag(const std::string& name, bool value)
{
    TraceScope scope("SaveWriter", "PutFlag");
    Line(name, value ? "1" : "0");
}

void SaveWriter::PutText(const std::string& name, const std::string& value)
{
    TraceScope scope("SaveWriter", "PutText");
    Line(name, Escape(value));
}

std::string SaveWriter::Escape(const std::string& text)
{
    TraceScope scope("SaveWriter", "Escape");
    std::string escaped;
    // Taken as unsigned, bytes from 0x80 up, as in UTF-8 text, are copied unchanged; as negative
    // signed values they would pass for control bytes below 0x20. A tab becomes the four
    // characters \x09.
    for (unsigned char c : text) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            escaped += hex;
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

std::string SaveWriter::GetText() const
{
    TraceScope scope("SaveWriter", "GetText");
    char checksum[32];
    // The checksum covers the format line and every put line with its newline, but not its own
    // line.
    snprintf(checksum, sizeof checksum, "checksum %08x\n", SaveFile::Checksum(lines));
    return lines + checksum;
}

bool SaveWriter::Write(const std::string& path, std::string& error) const
{
    TraceScope scope("SaveWriter", "Write");
    return SaveFile::Write(path, GetText(), error);
}
