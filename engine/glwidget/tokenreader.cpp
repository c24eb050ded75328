#include "engine/glwidget/tokenreader.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "engine/core/trace.h"

TokenReader::TokenReader(const std::string& kind, const std::string& file)
    : kind(kind), file(file), stream(file), open(stream.is_open())
{
    TraceScope scope("TokenReader", "TokenReader");
    if (!open)
        std::cerr << "Cannot open " << kind << " '" << file << "'" << std::endl;
}

bool TokenReader::ReadToken(std::string& token)
{
    TraceScope scope("TokenReader", "ReadToken");
    token.clear();
    int c = stream.get();
    while (c != EOF && isspace(c)) {
        if (c == '\n')
            ++line;
        c = stream.get();
    }
    while (c != EOF && !isspace(c)) {
        token += static_cast<char>(c);
        c = stream.get();
    }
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
    errno = 0;
    float parsed = strtof(token.c_str(), &end);
    if (end == token.c_str() || *end != '\0' || errno == ERANGE)
        return Fail("'" + token + "' is not a number");
    value = parsed;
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

bool TokenReader::Fail(const std::string& what)
{
    std::cerr << "Error in " << kind << " '" << file << "' on line " << line << ": " << what << std::endl;
    return false;
}
