#ifndef QUARN_TESTS_FUZZ_FUZZ_FILES_H
#define QUARN_TESTS_FUZZ_FUZZ_FILES_H

#include <GL/glew.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <utility>

#include "engine/graphics/font.h"
#include "tests/support/test_window.h"

// The readers take file names: each input is written to a file of a scratch
// working directory, made once a run, beside the files the input may name
// (`fixtures`, pairs of a name there and a file of the source tree).
inline bool EnterScratchDirectory(std::initializer_list<std::pair<const char*, const char*>> fixtures)
{
    char pattern[] = "/tmp/quarn-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0)
        return false;
    std::error_code error;
    for (const auto& fixture : fixtures) {
        if (!std::filesystem::copy_file(SourcePath(fixture.second), fixture.first, error))
            return false;
    }
    return true;
}

inline void WriteInput(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// An input naming a file outside the working directory (devices among them)
// would read whatever is there.
inline bool NamesOtherDirectories(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size).find('/') != std::string::npos;
}

// Fonts are loaded as where OpenGL has no array textures, each glyph a
// texture and a list of its own: that is the same glyph making, but without
// a program compiled for every input.
template <typename Load>
bool LoadFontWithoutArrays(Load load)
{
    GLboolean hasArrays = __GLEW_VERSION_3_0;
    __GLEW_VERSION_3_0 = GL_FALSE;
    bool loaded = load();
    __GLEW_VERSION_3_0 = hasArrays;
    return loaded;
}

// The game keeps its one font's lists and textures to the end; a run loads
// thousands, so it frees each one's itself.
inline void FreeFontObjects(const FontRender& font)
{
    if (font.GetListBase() != 0)
        glDeleteLists(font.GetListBase(), FontRender::GLYPH_COUNT);
    for (int code = 0; code < FontRender::GLYPH_COUNT; ++code) {
        GLuint texture = font.GetGlyphTexture(code).GetName();
        if (texture != 0)
            glDeleteTextures(1, &texture);
    }
}

#endif
