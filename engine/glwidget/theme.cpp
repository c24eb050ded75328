/*
 * Supplies the colours, sizes and texture that widgets draw with, and keeps the themes by name.
 * Read walks a table of ThemeLine entries, each bound to the fields it fills, and echoes each
 * value to the error stream. ThemeFromFile asks the registry first, and on a miss registers a
 * default theme through ReplaceTheme before reading the file into it. The registry holds plain
 * pointers for lookup and a separate owning list for lifetime.
 */
#include "engine/glwidget/theme.h"

#include <algorithm>
#include <functional>
#include <iostream>

#include "engine/core/trace.h"
#include "engine/glwidget/tokenreader.h"

namespace {

// One line of a theme file: its values are read into the theme's fields,
// and after the rest of the line is skipped they are written back as one
// message line. A line that cannot be read ends the reading; what it would
// have filled keeps its value.
struct ThemeLine {
    // Both functions hold references to the fields, so a ThemeLine must not outlive the theme it
    // was made for.
    std::function<bool(TokenReader&)> read;
    std::function<void(std::ostream&)> write;
};

ThemeLine VectorLine(Vector& value, int count)
{
    return {[&value, count](TokenReader& reader) { return reader.ReadVector(value, count); },
            [&value](std::ostream& out) { out << value; }};
}

ThemeLine NumberLine(float& value)
{
    return {[&value](TokenReader& reader) { return reader.ReadFloat(value); },
            [&value](std::ostream& out) { out << value; }};
}

// Two numbers of two fields, taken both or neither.
ThemeLine PairLine(float& first, float& second)
{
    return {[&first, &second](TokenReader& reader) {
                Vector pair(first, second);
                if (!reader.ReadVector(pair, 2))
                    return false;
                first = pair.x;
                second = pair.y;
                return true;
            },
            [&first, &second](std::ostream& out) { out << first << " " << second; }};
}

// One token, cut to max characters.
ThemeLine NameLine(std::string& value, size_t max)
{
    return {[&value, max](TokenReader& reader) {
                std::string name;
                if (!reader.ReadToken(name))
                    return false;
                value = name.substr(0, max);
                return true;
            },
            [&value](std::ostream& out) { out << value; }};
}

ThemeLine SwitchLine(bool& value)
{
    return {[&value](TokenReader& reader) { return reader.ReadBool(value); },
            [&value](std::ostream& out) { out << (value ? 1 : 0); }};
}

} // namespace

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

    // The order of this table is the file format: moving or inserting an entry changes the meaning
    // of existing theme files.
    const ThemeLine lines[] = {
        VectorLine(textColour, 3),
        VectorLine(borderColour, 3),
        VectorLine(fillColour, 3),
        VectorLine(spareColour, 3),
        NumberLine(alpha),
        NumberLine(listAlpha),
        NumberLine(lineWidth),
        NumberLine(border),
        NumberLine(bevel),
        NumberLine(spareValue),
        VectorLine(fontSize, 2),
        PairLine(dimBrightness, litBrightness),
        VectorLine(pressOffset, 3),
        NumberLine(markSize),
        NameLine(textureName, maxTextureName),
        SwitchLine(fade),
    };
    for (const ThemeLine& line : lines) {
        if (!line.read(reader))
            return false;
        // Text after the values is ignored. The reader crosses line ends while looking for a
        // value, so a line with too few takes the missing ones from the next line.
        reader.SkipLine();
        line.write(std::cerr);
        std::cerr << std::endl;
    }

    // Reached only once the whole table has been read, so a failed read leaves the former texture
    // in place. The name NULL selects an empty texture instead of a file.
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
    // Searched with find, because operator[] would add an empty entry for an unknown name.
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

bool ThemeRegistry::Register(const std::string& name, Theme* theme)
{
    byName[name] = theme;
    // A theme registered under a second name must not enter the owning list again, or it would be
    // deleted twice. A replaced theme loses only its name and stays in that list. A null theme is
    // stored under the name but not owned.
    bool owns = std::any_of(owned.begin(), owned.end(), [theme](const auto& made) { return made.get() == theme; });
    if (theme != nullptr && !owns)
        owned.emplace_back(theme);
    return true;
}

// Pointers handed out by Find dangle after this, so no widget may use its theme any more.
void ThemeRegistry::Clear()
{
    byName.clear();
    owned.clear();
}

Theme* ReplaceTheme(ThemeRegistry& themes, const std::string& name)
{
    TraceScope scope("", "ReplaceTheme");
    Theme* theme = new Theme();
    themes.Register(name, theme);
    return theme;
}

Theme* ThemeFromFile(ThemeRegistry& themes, const std::string& file)
{
    TraceScope scope("", "ThemeFromFile");
    Theme* theme = themes.Find(file);
    if (theme != nullptr)
        return theme;
    theme = ReplaceTheme(themes, file);
    // The result is not checked: a file that cannot be read leaves a theme with defaults, already
    // registered, so later calls return it without trying again.
    theme->Read(file);
    return theme;
}
