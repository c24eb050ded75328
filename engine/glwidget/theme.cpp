#include "engine/glwidget/theme.h"

#include <algorithm>
#include <iostream>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/tokenreader.h"

Theme::Theme()
    : textColour(1, 1, 1),
      borderColour(1.0f, 0.71f, 0.16f),
      fillColour(0.8f, 0.8f, 0.8f),
      spareColour(0.3f, 0.3f, 0.3f),
      alpha(1.0f),
      listAlpha(0.8f),
      lineWidth(2.0f),
      border(0.005f),
      bevel(0.1f),
      spareValue(0.003f),
      fontSize(0.04f, 0.05f),
      dimBrightness(0.7f),
      litBrightness(1.0f),
      pressOffset(0.005f, -0.005f, 0),
      markSize(0.1f),
      textureName("gui.tga"),
      fade(true)
{
    TraceScope scope("Theme", "Theme");
    texture.Load(TextureDetails(textureName, 0));
}

bool Theme::Read(const std::string& file)
{
    TraceScope scope("Theme", "Read");
    std::cerr << "reading theme " << file << std::endl;
    TokenReader reader("theme file", file);
    if (!reader.IsOpen())
        return false;

    Vector* colours[] = {&textColour, &borderColour, &fillColour, &spareColour};
    for (Vector* colour : colours) {
        if (!reader.ReadVector(*colour, 3))
            return false;
        reader.SkipLine();
        std::cerr << *colour << std::endl;
    }
    float* values[] = {&alpha, &listAlpha, &lineWidth, &border, &bevel, &spareValue};
    for (float* value : values) {
        if (!reader.ReadFloat(*value))
            return false;
        reader.SkipLine();
        std::cerr << *value << std::endl;
    }
    if (!reader.ReadVector(fontSize, 2))
        return false;
    reader.SkipLine();
    std::cerr << fontSize << std::endl;

    Vector brightness(dimBrightness, litBrightness);
    if (!reader.ReadVector(brightness, 2))
        return false;
    reader.SkipLine();
    dimBrightness = brightness.x;
    litBrightness = brightness.y;
    std::cerr << dimBrightness << " " << litBrightness << std::endl;

    if (!reader.ReadVector(pressOffset, 3))
        return false;
    reader.SkipLine();
    std::cerr << pressOffset << std::endl;

    if (!reader.ReadFloat(markSize))
        return false;
    reader.SkipLine();
    std::cerr << markSize << std::endl;

    std::string name;
    if (!reader.ReadToken(name))
        return false;
    reader.SkipLine();
    textureName = name.substr(0, maxTextureName);
    std::cerr << textureName << std::endl;

    if (!reader.ReadBool(fade))
        return false;
    reader.SkipLine();
    std::cerr << (fade ? 1 : 0) << std::endl;

    if (textureName == "NULL") {
        texture = Texture();
    } else {
        std::cerr << "loading " << textureName << std::endl;
        texture.Load(TextureDetails(textureName, 0));
    }
    std::cerr << "read theme " << file << std::endl;
    return true;
}

void Theme::AppendLook(Look& look) const
{
    for (Vector colour : {textColour, borderColour, fillColour, spareColour, fontSize, pressOffset})
        look.Add(colour);
    for (float value : {alpha, listAlpha, lineWidth, border, bevel, spareValue, dimBrightness, litBrightness, markSize})
        look.Add(value);
    look.Add(textureName);
    look.Add(fade);
    look.Add(texture.GetName());
}

Theme* ThemeRegistry::Find(const std::string& name) const
{
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

bool ThemeRegistry::Register(const std::string& name, Theme* theme)
{
    byName[name] = theme;
    bool owns = std::any_of(owned.begin(), owned.end(), [theme](const auto& made) { return made.get() == theme; });
    if (theme != nullptr && !owns)
        owned.emplace_back(theme);
    return true;
}

Theme* ReplaceTheme(const std::string& name)
{
    TraceScope scope("", "ReplaceTheme");
    Theme* theme = new Theme();
    GLWidget::RegisterTheme(name, theme);
    return theme;
}

Theme* ThemeFromFile(const std::string& file)
{
    TraceScope scope("", "ThemeFromFile");
    Theme* theme = GLWidget::FindTheme(file);
    if (theme != nullptr)
        return theme;
    theme = ReplaceTheme(file);
    theme->Read(file);
    return theme;
}
