#ifndef QUELLMARK_TOOLS_SOAK_GUI_LAYOUT_H
#define QUELLMARK_TOOLS_SOAK_GUI_LAYOUT_H

// Where the random player aims: the game's GUI space and the widget places a
// GUI description file gives, read without the engine (the player is a plain
// X client). A test checks both against the engine's own arithmetic for the
// game's screen, so that a theme or layout change cannot move them silently.

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace soak {

struct Point {
    int x;
    int y;
};

// The game's GUI space: origin at the window's centre, y upwards, the window
// 2.6 units tall and as wide as its aspect gives.
class GuiSpace {
public:
    GuiSpace(int width, int height) : width(width), height(height) {}
    Point ToPixel(double gx, double gy) const
    {
        double halfWidth = kHalfHeight * width / height;
        return {static_cast<int>(std::lround((gx / halfWidth + 1.0) * width / 2.0)),
                static_cast<int>(std::lround((1.0 - gy / kHalfHeight) * height / 2.0))};
    }
    int UnitsToPixels(double units) const { return static_cast<int>(std::lround(units / (2.0 * kHalfHeight) * height)); }

private:
    static constexpr double kHalfHeight = 1.3;
    int width;
    int height;
};

// One widget line of a GUI description file, as far as aiming needs it.
struct WidgetLine {
    std::string type;
    std::string parent;
    double x = 0, y = 0;
    double trackX = 0, trackY = 0;
    bool draggable = false;
};

// Where the description file puts the widgets, in GUI units. Widgets that are
// anchored to a screen edge or centred are left out: their place is only known
// to the game.
class GuiLayout {
public:
    bool Read(const std::string& file)
    {
        std::ifstream in(file);
        if (!in)
            return false;
        std::string line;
        while (std::getline(in, line))
            ReadLine(line);
        return true;
    }

    std::vector<std::string> TagsOfType(const std::string& type) const
    {
        std::vector<std::string> tags;
        for (const std::string& tag : order)
            if (widgets.at(tag).type == type)
                tags.push_back(tag);
        return tags;
    }

    const WidgetLine& Get(const std::string& tag) const { return widgets.at(tag); }

    bool IsTopLevel(const std::string& tag) const { return widgets.count(widgets.at(tag).parent) == 0; }

    // Lower-left corner in GUI coordinates; false when it is not known.
    bool Position(const std::string& tag, double& gx, double& gy) const
    {
        gx = gy = 0;
        std::string current = tag;
        for (int depth = 0; depth < kMaxDepth; ++depth) {
            auto found = widgets.find(current);
            if (found == widgets.end())
                return true;
            const WidgetLine& w = found->second;
            if (std::fabs(w.x) > kAnchorBeyond || std::fabs(w.y) > kAnchorBeyond || centred.count(current))
                return false;
            gx += w.x;
            gy += w.y;
            if (widgets.count(w.parent)) {
                gx += kContentInset;
                gy += kContentInset;
            }
            current = w.parent;
        }
        return false;
    }

private:
    static constexpr int kMaxDepth = 32;
    static constexpr double kAnchorBeyond = 90.0;
    // Containers place their children three theme borders in.
    static constexpr double kContentInset = 0.015;

    void ReadLine(const std::string& line)
    {
        std::istringstream in(line);
        std::string keyword;
        if (!(in >> keyword))
            return;
        if (keyword == "CENTRE" || keyword == "CENTREX" || keyword == "CENTREY") {
            std::string tag;
            if (in >> tag)
                centred.insert(tag);
            return;
        }
        if (keyword != "CADD" && keyword != "TADD")
            return;
        int tab;
        if (keyword == "TADD" && !(in >> tab))
            return;
        WidgetLine w;
        std::string tag;
        if (!(in >> w.type >> tag >> w.parent >> w.x >> w.y))
            return;
        if (w.type == "Slide")
            in >> w.trackX >> w.trackY;
        if (w.type == "Win") {
            int draggable = 0;
            in >> draggable;
            w.draggable = draggable != 0;
        }
        if (!widgets.count(tag))
            order.push_back(tag);
        widgets[tag] = w;
    }

    std::map<std::string, WidgetLine> widgets;
    std::vector<std::string> order;
    std::set<std::string> centred;
};

}

#endif
