#ifndef QUARN_CORE_STRINGS_H
#define QUARN_CORE_STRINGS_H

#include <string>

// Non-overlapping occurrences of needle in text, counted left to right.
int substr_count(std::string text, std::string needle);

// subject with every occurrence of search replaced; text brought in by a
// replacement is never searched again.
std::string str_replace(std::string search, std::string replace, std::string subject);

// text made safe to write to a terminal: control bytes (C0, DEL, and the C1
// controls even when encoded as valid UTF-8) and bytes that are not part of
// valid UTF-8 become "\x" and two lower-case hex digits; printable text,
// valid UTF-8 included, stays as it is.
std::string escape_unprintable(const std::string& text);

#endif
