/*
 * Counts and replaces substrings by scanning forward with find and resuming just past each match.
 */
#include "engine/core/strings.h"

#include "engine/core/trace.h"

int substr_count(std::string text, std::string needle)
{
    TraceScope scope("", "substr_count");
    // An empty needle would match at every position without advancing.
    if (needle.empty())
        return 0;
    int count = 0;
    std::string::size_type position = 0;
    while ((position = text.find(needle, position)) != std::string::npos) {
        ++count;
        // Skipping the whole needle prevents overlaps: "aa" in "aaa" counts once, not twice.
        position += needle.size();
    }
    return count;
}

std::string str_replace(std::string search, std::string replace, std::string subject)
{
    TraceScope scope("", "str_replace");
    // An empty match would never move rest forward, and the loop would not end.
    if (search.empty())
        return subject;
    std::string result;
    std::string::size_type rest = 0;
    std::string::size_type match;
    while ((match = subject.find(search, rest)) != std::string::npos) {
        // Replacing "a" with "aa" in "bab" appends "b", then "aa"; the tail "b" follows after the
        // loop.
        result.append(subject, rest, match - rest);
        result += replace;
        rest = match + search.size();
    }
    result.append(subject, rest, std::string::npos);
    return result;
}
