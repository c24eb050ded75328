#include <iostream>

#include "engine/core/trace.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/tokenreader.h"

namespace {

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
    font.Init(fontFile);
    std::cerr << "Loaded." << std::endl;
    Vector* rectangles[] = {&config.optionCoords, &config.optionMarkCoords, &config.checkCoords,
                            &config.checkMarkCoords, &config.knobCoords};
    return ReadCoordinates(reader, rectangles, 5, config.fadeSpeed);
}
