#ifndef QUARN_CORE_STRINGS_H
#define QUARN_CORE_STRINGS_H

#include <string>

// Non-overlapping occurrences of needle in text, counted left to right.
int substr_count(std::string text, std::string needle);

// subject with every occurrence of search replaced; text brought in by a
// replacement is never searched again.
std::string str_replace(std::string search, std::string replace, std::string subject);

#endif
