#ifndef QUELLMARK_SIM_NAMEGENERATOR_H
#define QUELLMARK_SIM_NAMEGENERATOR_H

#include <string>

// Builds names from a pattern: a list of masks ended by a 0 mask. Each mask
// is one slot; bit k of it names syllable table k (0 to 25). For every slot
// one syllable is drawn from each named table and one of those is kept.
class NameGenerator {
public:
    // The caller keeps the pattern alive while the generator is used.
    explicit NameGenerator(const int* pattern);

    // A fresh name at every call, capitalised at its start and after each
    // hyphen, "|" or blank.
    std::string Generate() const;

    // Field index (from 0) of text split at separator; an index beyond the
    // last field gives the last field.
    static std::string GetField(const std::string& text, int index, const std::string& separator);

private:
    const int* pattern;
};

#endif
