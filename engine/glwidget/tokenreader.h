#ifndef QUARN_GLWIDGET_TOKENREADER_H
#define QUARN_GLWIDGET_TOKENREADER_H

#include <fstream>
#include <string>

#include "engine/core/vector.h"

// Reads the GUI's text files token by token: a token is a run of characters
// without white space. Keeps the line number so that a value that cannot be
// read is reported with its file and line. Every Read* writes the message
// itself and returns false; the caller then stops reading.
class TokenReader {
public:
    // kind names the file in messages, e.g. "theme file".
    TokenReader(const std::string& kind, const std::string& file);

    bool IsOpen() const { return open; }
    int GetLine() const { return line; }

    // Skips white space; true when the file has ended or is not open. Quiet,
    // so a reading loop can stop at the end without a message.
    bool AtEnd();
    bool ReadToken(std::string& token);
    // One token as a decimal integer in the range of int.
    bool ReadInt(int& value);
    // A finite number: "nan" and "inf" are refused.
    bool ReadFloat(float& value);
    // 0 or 1.
    bool ReadBool(bool& value);
    // Reads count floats into x, y, z, w in order; the others keep their value.
    bool ReadVector(Vector& value, int count);
    // The rest of the current line, at most max characters, with its leading
    // white space and the carriage return of a CRLF line end removed; the
    // line feed and the characters beyond max are left for SkipLine.
    std::string ReadRest(size_t max);
    // Discards the rest of the line, up to 10000 characters.
    void SkipLine();

private:
    void SkipSpace();
    bool Fail(const std::string& what);

    std::string kind;
    std::string file;
    std::ifstream stream;
    bool open;
    int line = 1;
};

#endif
