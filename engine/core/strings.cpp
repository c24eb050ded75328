#include "engine/core/strings.h"

#include "engine/core/trace.h"

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

// Length of the valid UTF-8 sequence of a printable character that starts at
// `start`, or 0 where a byte there has to be escaped.
size_t PrintableLength(const std::string& text, size_t start)
{
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    if (lead < 0x20 || lead == 0x7f)
        return 0;
    if (lead < 0x80)
        return 1;
    size_t length;
    unsigned long code;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - start < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[start + i]);
        if (!IsContinuation(next))
            return 0;
        code = code << 6 | (next & 0x3f);
    }
    // Overlong forms, surrogates and code points past Unicode's last are not
    // valid UTF-8; the C1 controls are valid but steer terminals as C0 does.
    const unsigned long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff || code <= 0x9f)
        return 0;
    return length;
}

} // namespace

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

std::string escape_unprintable(const std::string& text)
{
    TraceScope scope("", "escape_unprintable");
    static const char digits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        const size_t length = PrintableLength(text, position);
        if (length > 0) {
            escaped.append(text, position, length);
            position += length;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(text[position++]);
        escaped += "\\x";
        escaped += digits[byte >> 4];
        escaped += digits[byte & 0x0f];
    }
    return escaped;
}
