/*
 * Reads whitespace-separated values from a text file and reports a bad one with its line number.
 * The typed readers take their text from ReadToken and change the caller's value only on success.
 * ReadRest and SkipLine work on lines instead, relying on ReadToken to leave the line end unread.
 * SkipSpace and SkipLine keep the line count that Fail prints.
 */
#include "engine/glwidget/tokenreader.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/core/strings.h"
#include "engine/core/trace.h"

TokenReader::TokenReader(const std::string& kind, const std::string& file)
    : kind(kind), file(file), stream(file), open(stream.is_open())
{
    TraceScope scope("TokenReader", "TokenReader");
    if (!open)
        std::cerr << "Cannot open " << kind << " '" << escape_unprintable(file) << "'" << std::endl;
}

void TokenReader::SkipSpace()
{
    int c = stream.peek();
    while (c != EOF && isspace(c)) {
        if (c == '\n')
            ++line;
        stream.get();
        c = stream.peek();
    }
}

// Skips whitespace first, so trailing blank lines count as the end. An unopened file is at its end
// from the start.
bool TokenReader::AtEnd()
{
    TraceScope scope("TokenReader", "AtEnd");
    if (!open)
        return true;
    SkipSpace();
    return stream.peek() == EOF;
}

bool TokenReader::ReadToken(std::string& token)
{
    TraceScope scope("TokenReader", "ReadToken");
    token.clear();
    SkipSpace();
    int c = stream.get();
    while (c != EOF && !isspace(c)) {
        token += static_cast<char>(c);
        c = stream.get();
    }
    // Put back so that SkipLine still finds the newline; had it been consumed, SkipLine would
    // swallow the following line and the count would fall behind.
    if (c != EOF)
        stream.unget();
    if (token.empty())
        return Fail("a value is missing");
    return true;
}

bool TokenReader::ReadFloat(float& value)
{
    TraceScope scope("TokenReader", "ReadFloat");
    std::string token;
    if (!ReadToken(token))
        return false;
    char* end = nullptr;
    // Cleared first because strtof sets errno on a range error but does not reset it on success.
    // The end check refuses trailing characters, as in 1.5x.
    errno = 0;
    float parsed = strtof(token.c_str(), &end);
    // nan and inf parse, but no size or position can be one.
    if (end == token.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(parsed))
        return Fail("'" + token + "' is not a number");
    value = parsed;
    return true;
}

bool TokenReader::ReadInt(int& value)
{
    TraceScope scope("TokenReader", "ReadInt");
    std::string token;
    if (!ReadToken(token))
        return false;
    char* end = nullptr;
    errno = 0;
    long parsed = strtol(token.c_str(), &end, 10);
    // Where long is wider than int, 3000000000 parses without ERANGE, so the int limits are
    // checked as well.
    if (end == token.c_str() || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return Fail("'" + token + "' is not a whole number");
    value = static_cast<int>(parsed);
    return true;
}

bool TokenReader::ReadBool(bool& value)
{
    TraceScope scope("TokenReader", "ReadBool");
    std::string token;
    if (!ReadToken(token))
        return false;
    if (token != "0" && token != "1")
        return Fail("'" + token + "' is not 0 or 1");
    value = token == "1";
    return true;
}

// Reads into a copy, so a failure at the third number leaves the first two unchanged in value.
// Components from count on keep their values; count may be at most 4.
bool TokenReader::ReadVector(Vector& value, int count)
{
    TraceScope scope("TokenReader", "ReadVector");
    float* parts[4] = {&value.x, &value.y, &value.z, &value.w};
    Vector read = value;
    float* readParts[4] = {&read.x, &read.y, &read.z, &read.w};
    for (int i = 0; i < count; ++i) {
        if (!ReadFloat(*readParts[i]))
            return false;
    }
    for (int i = 0; i < count; ++i)
        *parts[i] = *readParts[i];
    return true;
}

std::string TokenReader::ReadRest(size_t max)
{
    TraceScope scope("TokenReader", "ReadRest");
    std::string rest;
    while (rest.size() < max) {
        int c = stream.peek();
        if (c == EOF || c == '\n')
            break;
        rest += static_cast<char>(stream.get());
    }
    // The carriage return of a CRLF line end belongs to the line end.
    int next = stream.peek();
    if (!rest.empty() && rest.back() == '\r' && (next == EOF || next == '\n'))
        rest.pop_back();
    // Leading blanks are cut after reading, so they count towards max: two spaces and "name" with
    // max 5 give "nam". The newline stays unread.
    size_t start = rest.find_first_not_of(" \t\r\v\f");
    return start == std::string::npos ? "" : rest.substr(start);
}

// Consumes the newline too, but no more than 10000 characters in one call.
void TokenReader::SkipLine()
{
    TraceScope scope("TokenReader", "SkipLine");
    for (int i = 0; i < 10000; ++i) {
        int c = stream.get();
        if (c == EOF)
            return;
        if (c == '\n') {
            ++line;
            return;
        }
    }
}

// Returns false so that a reader can report and fail in one statement.
bool TokenReader::Fail(const std::string& what)
{
    std::cerr << "Error in " << kind << " '" << escape_unprintable(file) << "' on line " << line << ": "
              << escape_unprintable(what) << std::endl;
    return false;
}
