/*
 * Turns the text of a saved reign into named lines and hands them out as checked values. Read
 * fetches the file and Parse checks header, version and checksum before it splits the rest into
 * lines; the Get methods then look a line up through Take, which marks it as taken. Finish comes
 * last and refuses a file with a line nobody took. The first failure is kept in error and makes
 * the later lookups fail too, so a caller may test once after several calls.
 */
#include "game/sim/savereader.h"

#include "engine/core/trace.h"
#include "game/sim/savefile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <set>

namespace {

// The whole text must be the number: "12" is read, while "12 ", "+12" and an empty text are
// refused, as is a value too large for Number. from_chars ignores the locale, so a decimal point
// is a point everywhere.
template <typename Number>
bool ParseNumber(const std::string& text, Number& value)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    return read.ec == std::errc() && read.ptr == end;
}

// Up to 60 bytes of text as it may be shown on one line.
std::string Shown(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text.substr(0, 60)) {
        // The backslash is escaped too, so that a real control byte, shown as \x0a, differs from
        // those four characters standing in the file.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown + (text.size() > 60 ? "..." : "");
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

SaveReader::SaveReader(const std::string& path)
    : path(path)
{
    TraceScope scope("SaveReader", "SaveReader");
}

// Only the first failure is kept and printed, since those after it mostly follow from it. The
// result is false each time, for use in a return.
bool SaveReader::Fail(const std::string& what)
{
    if (error.empty()) {
        error = path + ": " + what;
        std::cerr << error << std::endl;
    }
    return false;
}

bool SaveReader::Read()
{
    TraceScope scope("SaveReader", "Read");
    std::string text;
    std::string why;
    if (!SaveFile::Read(path, text, why)) {
        // Set directly and not through Fail, because SaveFile::Read has already named the path and
        // printed the message.
        error = why;
        return false;
    }
    return Parse(text);
}

bool SaveReader::Parse(const std::string& text)
{
    TraceScope scope("SaveReader", "Parse");
    if (text.empty())
        return Fail("the file is empty");
    // Each line ends in a newline, the checksum line too, so another last byte means the end is
    // cut off. The searches below rely on it.
    if (text.back() != '\n')
        return Fail("the file is truncated: its last line is not whole");
    const size_t headerEnd = text.find('\n');
    const std::string header = text.substr(0, headerEnd);
    const std::string format = std::string(SaveFile::Format) + " ";
    if (header.compare(0, format.size(), format) != 0)
        return Fail("this is not a saved reign of Quellmark (it begins \"" + Shown(header) + "\")");
    // The version is judged before the checksum, so a file from a newer game is named as such
    // whatever the rest of it looks like.
    if (!ParseNumber(header.substr(format.size()), version) || version < 1)
        return Fail("the format version \"" + Shown(header.substr(format.size())) + "\" is unknown");
    if (version > SaveFile::Version)
        return Fail("it was saved by a newer version of the game (format " + std::to_string(version) +
                    "; this one reads up to " + std::to_string(SaveFile::Version) + ")");
    // The search starts before the final newline and finds the one that ends the line before. In
    // "quellmark-reign 2\na 1\nchecksum ...\n" that newline is at 21, so lastStart is 22. With a
    // single line nothing is found, and npos + 1 wraps to 0.
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string last = text.substr(lastStart, text.size() - 1 - lastStart);
    if (lastStart == 0 || last.compare(0, 9, "checksum ") != 0)
        return Fail("the file is truncated: its checksum line is missing");
    char computed[16];
    // The sum covers the header and all value lines, including the newline before the checksum
    // line. It is compared as text, so the file must hold exactly eight lower case digits.
    snprintf(computed, sizeof computed, "%08x", SaveFile::Checksum(text.substr(0, lastStart)));
    if (last.substr(9) != computed)
        return Fail("the checksum is wrong (the file says \"" + Shown(last.substr(9)) + "\", its lines give " +
                    computed + "): it was changed or damaged");
    int number = 2;
    for (size_t start = headerEnd + 1; start < lastStart; ++number) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // The first space ends the name, and the rest of the line is the value, which may hold
        // more spaces or be empty.
        const size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        if (space == std::string::npos || !SaveFile::IsName(name))
            return Fail("line " + std::to_string(number) + " is not a named value: \"" + Shown(line) + "\"");
        // insert leaves an existing entry alone and returns it, which gives the message the number
        // of the earlier line.
        const auto added = lines.insert({name, Line{line.substr(space + 1), number, false}});
        if (!added.second)
            return Fail("line " + std::to_string(number) + " repeats '" + name + "' of line " +
                        std::to_string(added.first->second.number));
    }
    return true;
}

// Null once anything has failed or where the line is missing, with the error already set, so
// callers just return false. A line counts as taken even if its value is then refused, and it may
// be taken again.
SaveReader::Line* SaveReader::Take(const std::string& name)
{
    if (GetFailed())
        return nullptr;
    const auto found = lines.find(name);
    if (found == lines.end()) {
        Fail("the line '" + name + "' is missing");
        return nullptr;
    }
    found->second.taken = true;
    return &found->second;
}

std::string SaveReader::Where(const std::string& name, const Line& line) const
{
    return "line " + std::to_string(line.number) + " '" + name + "'";
}

// Shared by float and double, whose values and bounds convert to double without loss.
bool SaveReader::Check(const std::string& name, const Line& line, bool parsed, double number, double min,
                       double max)
{
    if (!parsed)
        return Fail(Where(name, line) + " is not a number: \"" + Shown(line.value) + "\"");
    // NaN has to be caught here, since both comparisons below are false for it. An infinity passes
    // only where it is itself one of the bounds.
    if (std::isnan(number) || (std::isinf(number) && number != min && number != max))
        return Fail(Where(name, line) + " is not a finite number: " + Shown(line.value));
    if (number < min || number > max) {
        char range[80];
        snprintf(range, sizeof range, "%.9g to %.9g", min, max);
        return Fail(Where(name, line) + " is out of its range " + range + ": " + Shown(line.value));
    }
    return true;
}

template <typename Number>
bool SaveReader::GetReal(const std::string& name, Number min, Number max, Number& value)
{
    const Line* line = Take(name);
    if (line == nullptr)
        return false;
    Number number = 0;
    const bool parsed = ParseNumber(line->value, number);
    if (!Check(name, *line, parsed, number, min, max))
        return false;
    // The caller's variable is written only after all checks, so a refused value leaves it as it
    // was.
    value = number;
    return true;
}

bool SaveReader::Get(const std::string& name, double min, double max, double& value)
{
    TraceScope scope("SaveReader", "Get");
    return GetReal(name, min, max, value);
}

bool SaveReader::Get(const std::string& name, float min, float max, float& value)
{
    TraceScope scope("SaveReader", "Get");
    return GetReal(name, min, max, value);
}

bool SaveReader::Get(const std::string& name, int64_t min, int64_t max, int64_t& value)
{
    TraceScope scope("SaveReader", "Get");
    const Line* line = Take(name);
    if (line == nullptr)
        return false;
    int64_t number = 0;
    if (!ParseNumber(line->value, number))
        return Fail(Where(name, *line) + " is not a whole number: \"" + Shown(line->value) + "\"");
    if (number < min || number > max)
        return Fail(Where(name, *line) + " is out of its range " + std::to_string(min) + " to " +
                    std::to_string(max) + ": " + Shown(line->value));
    value = number;
    return true;
}

bool SaveReader::Get(const std::string& name, int min, int max, int& value)
{
    TraceScope scope("SaveReader", "Get");
    int64_t number = 0;
    // The casts choose the int64_t overload. As the bounds are ints, a number it accepts fits the
    // cast back.
    if (!Get(name, static_cast<int64_t>(min), static_cast<int64_t>(max), number))
        return false;
    value = static_cast<int>(number);
    return true;
}

bool SaveReader::GetFlag(const std::string& name, bool& value)
{
    TraceScope scope("SaveReader", "GetFlag");
    const Line* line = Take(name);
    if (line == nullptr)
        return false;
    // Compared as text, so "01" and "true" are refused.
    if (line->value != "0" && line->value != "1")
        return Fail(Where(name, *line) + " is not 0 or 1: \"" + Shown(line->value) + "\"");
    value = line->value == "1";
    return true;
}

bool SaveReader::GetText(const std::string& name, std::string& value)
{
    TraceScope scope("SaveReader", "GetText");
    const Line* line = Take(name);
    if (line == nullptr)
        return false;
    if (!Unescape(line->value, value))
        return Fail(Where(name, *line) + " holds a broken escape or a raw control byte");
    return true;
}

// Undoes \\, \n and \xHH; value is set only when the whole text is right. A control byte must come
// escaped, while bytes from 0x80 up pass unchanged.
bool SaveReader::Unescape(const std::string& text, std::string& value)
{
    TraceScope scope("SaveReader", "Unescape");
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (c < 0x20 || c == 0x7F)
            return false;
        if (c != '\\') {
            plain += static_cast<char>(c);
            continue;
        }
        // A backslash at the very end gets '\0' as its next character, which matches no escape and
        // is refused.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '\\' || next == 'n') {
            plain += next == 'n' ? '\n' : '\\';
            i += 1;
        } else if (next == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            // "\x41" gives 4 * 16 + 1 = 65, the letter A. The loop's own step passes the
            // backslash, so i moves by 3 for the other characters.
            plain += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            return false;
        }
    }
    value = plain;
    return true;
}

// The line named list holds the count, and it must agree with the items present: with "a 2", the
// lines "a.0.x", "a.0.y" and "a.1" give the indices 0 and 1 and pass.
bool SaveReader::GetCount(const std::string& list, int max, int& count)
{
    TraceScope scope("SaveReader", "GetCount");
    int held = 0;
    if (!Get(list, 0, max, held))
        return false;
    // The items: every line whose name goes on from the list's with a dot,
    // an index and then a dot or nothing.
    const std::string prefix = list + ".";
    // A set, because an item may have several lines, and ordered by number, because the names sort
    // "10" before "2".
    std::set<long> indices;
    // The names are sorted, so those with the prefix stand together and the first without it ends
    // the search.
    for (auto line = lines.lower_bound(prefix); line != lines.end(); ++line) {
        const std::string& name = line->first;
        if (name.compare(0, prefix.size(), prefix) != 0)
            break;
        const size_t end = name.find('.', prefix.size());
        const std::string index = name.substr(prefix.size(), end - prefix.size());
        long number = 0;
        // Turning the number back into text refuses other spellings such as "01", which would
        // otherwise pass as item 1.
        if (ParseNumber(index, number) && std::to_string(number) == index)
            indices.insert(number);
    }
    // Indices are distinct, so held of them running from 0 to held - 1 leave no gap: 0 and 2 with
    // a count of 2 fail on the last index.
    const bool matches = indices.size() == static_cast<size_t>(held) &&
                         (indices.empty() || (*indices.begin() == 0 && *indices.rbegin() == held - 1));
    if (!matches)
        return Fail("the count " + std::to_string(held) + " of '" + list + "' does not match the " +
                    std::to_string(indices.size()) + " items the file holds");
    count = held;
    return true;
}

// To be called after all values are asked for, since a line not yet taken counts as unknown.
bool SaveReader::Finish()
{
    TraceScope scope("SaveReader", "Finish");
    if (GetFailed())
        return false;
    for (const auto& line : lines) {
        if (!line.second.taken)
            return Fail(Where(line.first, line.second) + " is no value this game knows");
    }
    return true;
}
