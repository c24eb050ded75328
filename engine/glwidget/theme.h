#ifndef QUARN_GLWIDGET_THEME_H
#define QUARN_GLWIDGET_THEME_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/glwidget/look.h"
#include "engine/graphics/texture.h"

// Drawing parameters shared by every widget that names the theme. A new
// theme holds the built-in defaults and the "gui.tga" atlas; Read overwrites
// every value its file gives.
class Theme {
public:
    // Longest texture name kept; longer names are cut.
    static const int maxTextureName = 511;

    Theme();

    // Reads a theme file of sixteen lines into this theme. False when the
    // file cannot be opened or a value cannot be read; the values read up
    // to then are kept.
    bool Read(const std::string& file);

    Vector GetTextColour() const { return textColour; }
    Vector GetBorderColour() const { return borderColour; }
    Vector GetFillColour() const { return fillColour; }
    Vector GetSpareColour() const { return spareColour; }
    float GetAlpha() const { return alpha; }
    float GetListAlpha() const { return listAlpha; }
    float GetLineWidth() const { return lineWidth; }
    float GetBorder() const { return border; }
    float GetBevel() const { return bevel; }
    float GetSpareValue() const { return spareValue; }
    // Width in x, height in y.
    Vector GetFontSize() const { return fontSize; }
    float GetDimBrightness() const { return dimBrightness; }
    float GetLitBrightness() const { return litBrightness; }
    Vector GetPressOffset() const { return pressOffset; }
    float GetMarkSize() const { return markSize; }
    const std::string& GetTextureName() const { return textureName; }
    bool GetFade() const { return fade; }
    Texture GetTexture() const { return texture; }

    // Every value, for the look of the widgets drawn with this theme.
    void AppendLook(Look& look) const;

private:
    Vector textColour;
    Vector borderColour;
    Vector fillColour;
    Vector spareColour;
    float alpha;
    float listAlpha;
    float lineWidth;
    float border;
    float bevel;
    float spareValue;
    Vector fontSize;
    float dimBrightness;
    float litBrightness;
    Vector pressOffset;
    float markSize;
    std::string textureName;
    bool fade;
    Texture texture;
};

// Themes by name, and their one owner. A theme lives as long as the
// registry, even after another has taken its name: widgets may still be
// drawn with it. One theme may stand under several names.
class ThemeRegistry {
public:
    ThemeRegistry() = default;
    ThemeRegistry(const ThemeRegistry&) = delete;
    ThemeRegistry& operator=(const ThemeRegistry&) = delete;

    // The theme registered under name, or none.
    Theme* Find(const std::string& name) const;
    // Registers a theme made with new under name and takes it over.
    bool Register(const std::string& name, Theme* theme);
    // Deletes every theme.
    void Clear();

private:
    std::map<std::string, Theme*> byName;
    std::vector<std::unique_ptr<Theme>> owned;
};

// The theme registered under the file name; on first use it is created with
// the built-in defaults, registered and read from that file. So each theme
// file is read once, however many lines or widgets name it.
Theme* ThemeFromFile(ThemeRegistry& themes, const std::string& file);

// A new theme with the built-in defaults, registered under name. The theme
// it replaces there stays alive for the widgets still drawn with it.
Theme* ReplaceTheme(ThemeRegistry& themes, const std::string& name);

#endif
