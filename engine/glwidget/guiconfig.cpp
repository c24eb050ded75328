#include <cstring>
#include <iostream>
#include <string>

#include "engine/core/trace.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/tokenreader.h"

namespace {

// Where a font the configuration names comes from on Debian, so that a
// player whose font is missing knows what to install.
struct FontSource {
    const char* directory;
    const char* package;
};
const FontSource fontSources[] = {
    {"/usr/share/fonts/truetype/dejavu/", "fonts-dejavu-core"},
};

std::string FontPackage(const std::string& fontFile)
{
    for (const FontSource& source : fontSources) {
        if (fontFile.compare(0, strlen(source.directory), source.directory) == 0)
            return std::string(" (install the Debian package ") + source.package + ")";
    }
    return "";
}

// The file's body after the font line; false when a value cannot be read.
bool ReadCoordinates(TokenReader& reader, Vector* rectangles[], int count, float& fadeSpeed)
{
    std::string ignored;
    if (!reader.ReadToken(ignored))
        return false;
    reader.SkipLine();
    for (int i = 0; i < count; ++i) {
        if (!reader.ReadVector(*rectangles[i], 4))
            return false;
        reader.SkipLine();
    }
    if (!reader.ReadFloat(fadeSpeed))
        return false;
    reader.SkipLine();
    return true;
}

} // namespace

bool GuiContext::Init(const std::string& file)
{
    TraceScope scope("GuiContext", "Init");
    // Not a file value: without it nothing of the GUI would be visible, so
    // it is set even when the file is unreadable.
    config.halfHeight = 1.3f;
    TokenReader reader("GUI configuration file", file);
    if (!reader.IsOpen())
        return false;
    std::string fontFile;
    if (!reader.ReadToken(fontFile))
        return false;
    reader.SkipLine();
    std::cerr << "Loading " << fontFile << std::endl;
    if (!font.Init(fontFile)) {
        std::cerr << "Cannot load the font '" << fontFile << "'" << FontPackage(fontFile) << std::endl;
        return false;
    }
    std::cerr << "Loaded." << std::endl;
    Vector* rectangles[] = {&config.optionCoords, &config.optionMarkCoords, &config.checkCoords,
                            &config.checkMarkCoords, &config.knobCoords};
    return ReadCoordinates(reader, rectangles, 5, config.fadeSpeed);
}
