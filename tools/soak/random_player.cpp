// A restless player for the soak test: it finds the game's window by its
// caption and, through the X test extension, moves the pointer, clicks, drags
// across the sliders, steps the week again and again and types, all drawn from
// one seeded generator. Between moves it looks at the window: a game that stops
// drawing for the hang limit (ten seconds unless --hang-seconds says) is
// reported as hung. At the end it holds the escape key until the window goes
// away, which must end the game.
//
//   random_player --seed N --seconds S [--layout my.gui.debug]
//                 [--caption TEXT] [--hold-ms MS] [--find-seconds S]
//                 [--hang-seconds S]
//
// --find-seconds bounds the wait for the window to appear, and again the wait
// for its first drawing.
//
// Exit status: 0 played to the end, 1 bad arguments or no window, 2 the
// window stopped drawing, 3 the window went away before the end.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/soak/gui_layout.h"

namespace {

enum ExitStatus { PLAYED = 0, SETUP_FAILED = 1, HUNG = 2, WINDOW_LOST = 3 };

using Clock = std::chrono::steady_clock;
using soak::GuiLayout;
using soak::GuiSpace;
using soak::Point;
using soak::WidgetLine;

// The longest the final escape is held while waiting for the window to go.
const int kEscapeHoldSeconds = 10;

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct Box {
    int x0, y0, x1, y1;
    bool Contains(Point p) const { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; }
};

struct Options {
    unsigned seed = 0;
    int seconds = 0;
    std::string caption = "Quarn Application";
    std::string layout;
    // SDL only sees a key or button that is still down at the next update.
    int holdMs = 40;
    int findSeconds = 60;
    int hangSeconds = 10;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    bool haveSeed = false, haveSeconds = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
            haveSeed = true;
        } else if (name == "--seconds") {
            options.seconds = std::atoi(value.c_str());
            haveSeconds = options.seconds > 0;
        } else if (name == "--layout") {
            options.layout = value;
        } else if (name == "--caption") {
            options.caption = value;
        } else if (name == "--hold-ms") {
            options.holdMs = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--find-seconds") {
            options.findSeconds = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--hang-seconds") {
            options.hangSeconds = std::max(1, std::atoi(value.c_str()));
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && haveSeed && haveSeconds;
}

// One look at the window: its pixels as 0xRRGGBB.
class Picture {
public:
    bool Take(Display* display, Window window, int width, int height)
    {
        XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image)
            return false;
        this->width = width;
        this->height = height;
        pixels.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = ToRgb(image, XGetPixel(image, x, y));
        XDestroyImage(image);
        return true;
    }

    bool SameAs(const Picture& other) const { return width == other.width && height == other.height && pixels == other.pixels; }

    bool Inside(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }

    uint32_t At(Point p) const { return pixels[static_cast<size_t>(p.y) * width + p.x]; }

private:
    static uint32_t Channel(unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<uint32_t>(((pixel >> shift) & mask) * 255 / mask);
    }

    static uint32_t ToRgb(XImage* image, unsigned long pixel)
    {
        return Channel(pixel, image->red_mask) << 16 | Channel(pixel, image->green_mask) << 8 | Channel(pixel, image->blue_mask);
    }

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

int xErrors = 0;

int CountXError(Display*, XErrorEvent*)
{
    ++xErrors;
    return 0;
}

Window FindByName(Display* display, Window under, const std::string& name)
{
    char* windowName = nullptr;
    if (XFetchName(display, under, &windowName) && windowName) {
        bool match = name == windowName;
        XFree(windowName);
        if (match)
            return under;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned i = 0; i < count && found == None; ++i)
        found = FindByName(display, children[i], name);
    if (children)
        XFree(children);
    return found;
}

// The game's window as the X server sees it, and the fake input sent to it.
class GameWindow {
public:
    explicit GameWindow(Display* display) : display(display) {}

    bool Find(const std::string& caption, int seconds)
    {
        auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < deadline) {
            window = FindByName(display, DefaultRootWindow(display), caption);
            XWindowAttributes attributes;
            if (window != None && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
                width = attributes.width;
                height = attributes.height;
                Window child;
                XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &originX, &originY, &child);
                return true;
            }
            Sleep(100);
        }
        return false;
    }

    bool Look(Picture& picture)
    {
        XSync(display, False);
        int errorsBefore = xErrors;
        bool taken = picture.Take(display, window, width, height);
        XSync(display, False);
        return taken && xErrors == errorsBefore;
    }

    void MoveTo(Point p)
    {
        XTestFakeMotionEvent(display, DefaultScreen(display), originX + p.x, originY + p.y, CurrentTime);
        XFlush(display);
    }

    void SetButton(unsigned button, bool down)
    {
        XTestFakeButtonEvent(display, button, down ? True : False, CurrentTime);
        XFlush(display);
    }

    // False when the keyboard map has no key for the symbol.
    bool PressKey(KeySym symbol, int holdMs)
    {
        return HoldKey(symbol, [holdMs] { Sleep(holdMs); });
    }

    // Holds the key down while hold runs; false when the keyboard map has no
    // key for the symbol.
    template <typename Hold>
    bool HoldKey(KeySym symbol, Hold hold)
    {
        KeyCode code = XKeysymToKeycode(display, symbol);
        if (code == 0)
            return false;
        bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
        if (shifted && XkbKeycodeToKeysym(display, code, 0, 1) != symbol)
            return false;
        KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
        if (shifted)
            XTestFakeKeyEvent(display, shift, True, CurrentTime);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XFlush(display);
        hold();
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(display, shift, False, CurrentTime);
        XFlush(display);
        return true;
    }

    // Whether the window is still mapped: false once the game has closed it.
    bool IsShown()
    {
        XSync(display, False);
        int errorsBefore = xErrors;
        XWindowAttributes attributes;
        bool shown = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
        XSync(display, False);
        return shown && xErrors == errorsBefore;
    }

    Window GetWindow() const { return window; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

private:
    Display* display;
    Window window = None;
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
};

// Reports a window that no longer changes: the game's date moves every real
// second, so a picture that stays the same for the hang limit means a hang.
// It looks at least four times within the limit, so that a short one is not
// overshot by much.
class Watchdog {
public:
    Watchdog(GameWindow& window, std::chrono::milliseconds hangAfter)
        : window(window), hangAfter(hangAfter), lookEvery(std::min(kMostBetweenLooks, hangAfter / 4)),
          lastLook(Clock::now()), lastChange(lastLook)
    {
    }

    // Looks when a look is due; PLAYED while the window lives and draws.
    ExitStatus Check()
    {
        auto now = Clock::now();
        if (now - lastLook < lookEvery)
            return PLAYED;
        lastLook = now;
        Picture picture;
        if (!window.Look(picture))
            return WINDOW_LOST;
        ++looks;
        if (!picture.SameAs(previous)) {
            ++changes;
            lastChange = now;
            previous = std::move(picture);
        }
        return now - lastChange > hangAfter ? HUNG : PLAYED;
    }

    int GetLooks() const { return looks; }
    int GetChanges() const { return changes; }

private:
    static constexpr std::chrono::milliseconds kMostBetweenLooks{2000};
    GameWindow& window;
    std::chrono::milliseconds hangAfter;
    std::chrono::milliseconds lookEvery;
    Clock::time_point lastLook;
    Clock::time_point lastChange;
    Picture previous;
    int looks = 0;
    int changes = 0;
};

// Pixel places to aim at, taken from the GUI description and the first
// picture of the game screen.
struct Targets {
    std::vector<Point> buttons;
    bool haveWeek = false;
    Point week{0, 0};
    std::vector<std::pair<Point, Point>> sliders;
    std::vector<Point> combos;
    // A press here would end the game early: the exit button.
    std::vector<Box> noPress;
    // Title bars: a held left button over one drags its window away, and
    // every aim taken from the description with it.
    std::vector<Box> titleBars;
};

// The game clears its screen to a deep blue and draws its windows in other
// colours.
bool IsBackground(uint32_t rgb)
{
    uint32_t red = rgb >> 16 & 0xff, green = rgb >> 8 & 0xff, blue = rgb & 0xff;
    return blue > 128 && red < 64 && green < 64;
}

// A draggable window's title bar, found by walking from its lower-left corner
// up and right over the picture until the background shows.
bool MeasureTitleBar(const Picture& picture, Point corner, int titleHeight, Box& bar)
{
    const int kIn = 12, kMargin = 4;
    auto window = [&picture](Point p) { return picture.Inside(p) && !IsBackground(picture.At(p)); };
    Point p{corner.x + kIn, corner.y - kIn};
    if (!window(p))
        return false;
    while (window({p.x, p.y - 1}))
        --p.y;
    int top = p.y;
    p.y = top + titleHeight / 2;
    while (window({p.x + 1, p.y}))
        ++p.x;
    bar = {corner.x - kMargin, top - kMargin, p.x + kMargin, top + titleHeight + kMargin};
    return true;
}

Targets AimFrom(const GuiLayout& layout, const GuiSpace& space, const Picture& first)
{
    // Button and combo plates are at least one and a half font heights tall.
    const double kIntoPlateX = 0.02, kIntoPlateY = 0.03;
    // Title bars are two font heights; the exit plate fits well within this box.
    const double kTitleHeight = 0.09;
    const double kExitLeft = -0.03, kExitBottom = -0.03, kExitRight = 0.35, kExitTop = 0.12;
    Targets targets;
    double gx, gy;
    for (const std::string& tag : layout.TagsOfType("Butt")) {
        if (!layout.Position(tag, gx, gy))
            continue;
        Point plate = space.ToPixel(gx + kIntoPlateX, gy + kIntoPlateY);
        if (tag == "exitbut") {
            Point low = space.ToPixel(gx + kExitLeft, gy + kExitBottom), high = space.ToPixel(gx + kExitRight, gy + kExitTop);
            targets.noPress.push_back({low.x, high.y, high.x, low.y});
            continue;
        }
        if (tag == "update") {
            targets.haveWeek = true;
            targets.week = plate;
        }
        targets.buttons.push_back(plate);
    }
    for (const std::string& tag : layout.TagsOfType("Slide")) {
        const WidgetLine& slider = layout.Get(tag);
        if (layout.Position(tag, gx, gy))
            targets.sliders.push_back({space.ToPixel(gx, gy), space.ToPixel(gx + slider.trackX, gy + slider.trackY)});
    }
    for (const std::string& tag : layout.TagsOfType("Combo"))
        if (layout.Position(tag, gx, gy))
            targets.combos.push_back(space.ToPixel(gx + kIntoPlateX, gy + kIntoPlateY));
    for (const std::string& tag : layout.TagsOfType("Win")) {
        Box bar;
        if (layout.Get(tag).draggable && layout.IsTopLevel(tag) && layout.Position(tag, gx, gy) &&
            MeasureTitleBar(first, space.ToPixel(gx, gy), space.UnitsToPixels(kTitleHeight), bar))
            targets.titleBars.push_back(bar);
    }
    return targets;
}

struct Counts {
    int moves = 0, clicks = 0, aimedClicks = 0, weekClicks = 0, sliderDrags = 0, drags = 0, windowDrags = 0,
        comboPicks = 0, keys = 0;
};

// Draws every move from one generator; the pointer never leaves the window.
class RandomPlayer {
public:
    RandomPlayer(GameWindow& window, const Targets& targets, Watchdog& watchdog, unsigned seed, int holdMs)
        : window(window), targets(targets), watchdog(watchdog), random(seed), holdMs(holdMs)
    {
    }

    ExitStatus Play(int seconds)
    {
        auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            ExitStatus status = watchdog.Check();
            if (status != PLAYED)
                return status;
            PlayOne();
        }
        return PLAYED;
    }

    // Held until the window goes away: a loaded machine may take long over
    // one update, and a key that is up again by then is never seen. False
    // when the window is still there after the longest hold.
    bool HoldEscape()
    {
        MoveSmoothly({window.GetWidth() / 2, window.GetHeight() / 2});
        const int kLookMs = 50;
        auto deadline = Clock::now() + std::chrono::seconds(kEscapeHoldSeconds);
        window.HoldKey(XK_Escape, [&] {
            while (window.IsShown() && Clock::now() < deadline)
                Sleep(kLookMs);
        });
        return !window.IsShown();
    }

    const Counts& GetCounts() const { return counts; }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    Point Anywhere() { return {Between(0, window.GetWidth() - 1), Between(0, window.GetHeight() - 1)}; }

    Point Clamp(Point p) const
    {
        return {std::clamp(p.x, 0, window.GetWidth() - 1), std::clamp(p.y, 0, window.GetHeight() - 1)};
    }

    Point Near(Point p, int spread) { return Clamp({p.x + Between(-spread, spread), p.y + Between(-spread, spread)}); }

    bool PressAllowed(Point p) const
    {
        return std::none_of(targets.noPress.begin(), targets.noPress.end(), [p](const Box& box) { return box.Contains(p); });
    }

    bool CrossesTitleBar(Point a, Point b, const Box* except) const
    {
        const int kStepPixels = 3;
        int steps = std::max(1, std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / kStepPixels);
        for (int i = 0; i <= steps; ++i) {
            Point p{a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps};
            for (const Box& bar : targets.titleBars)
                if (&bar != except && bar.Contains(p))
                    return true;
        }
        return false;
    }

    bool PathClear(const std::vector<Point>& path, const Box* except) const
    {
        if (!PressAllowed(path.front()))
            return false;
        for (size_t i = 1; i < path.size(); ++i)
            if (CrossesTitleBar(path[i - 1], path[i], except))
                return false;
        return true;
    }

    // A few motion events on the way, so SDL sees movement rather than jumps.
    void MoveSmoothly(Point to)
    {
        const int kStepMs = 15;
        int steps = Between(1, 4);
        Point from = pointer;
        for (int i = 1; i <= steps; ++i) {
            pointer = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            window.MoveTo(pointer);
            Sleep(kStepMs);
        }
    }

    void Click(Point at, unsigned button)
    {
        MoveSmoothly(at);
        window.SetButton(button, true);
        Sleep(holdMs);
        window.SetButton(button, false);
        Sleep(holdMs);
    }

    void Drag(const std::vector<Point>& path)
    {
        MoveSmoothly(path.front());
        window.SetButton(Button1, true);
        Sleep(holdMs);
        for (size_t i = 1; i < path.size(); ++i)
            MoveSmoothly(path[i]);
        Sleep(holdMs);
        window.SetButton(Button1, false);
        Sleep(holdMs);
    }

    void PointerMove()
    {
        MoveSmoothly(Anywhere());
        ++counts.moves;
    }

    void RandomClick()
    {
        Point at = Anywhere();
        if (!PressAllowed(at))
            return;
        const unsigned kButtons[] = {Button1, Button1, Button1, Button1, Button2, Button3};
        Click(at, kButtons[Between(0, 5)]);
        ++counts.clicks;
    }

    void AimedClick()
    {
        if (targets.buttons.empty())
            return RandomClick();
        int times = Between(1, 4);
        Point at = targets.buttons[Between(0, static_cast<int>(targets.buttons.size()) - 1)];
        for (int i = 0; i < times; ++i)
            Click(at, Button1);
        counts.aimedClicks += times;
    }

    void WeekClicks()
    {
        if (!targets.haveWeek)
            return RandomClick();
        int times = Between(1, 20);
        for (int i = 0; i < times; ++i)
            Click(targets.week, Button1);
        counts.weekClicks += times;
    }

    void SliderDrag()
    {
        if (targets.sliders.empty())
            return RandomDrag();
        const auto& track = targets.sliders[Between(0, static_cast<int>(targets.sliders.size()) - 1)];
        auto along = [&](double f) {
            return Point{static_cast<int>(track.first.x + (track.second.x - track.first.x) * f),
                         static_cast<int>(track.first.y + (track.second.y - track.first.y) * f)};
        };
        std::uniform_real_distribution<double> onTrack(0.0, 1.0), pastEnds(-0.3, 1.3);
        std::vector<Point> path{along(onTrack(random))};
        int moves = Between(2, 8);
        for (int i = 0; i < moves; ++i)
            path.push_back(Clamp(along(pastEnds(random))));
        if (!PathClear(path, nullptr))
            return;
        Drag(path);
        ++counts.sliderDrags;
    }

    void RandomDrag()
    {
        std::vector<Point> path{Anywhere()};
        int moves = Between(2, 6);
        for (int i = 0; i < moves; ++i)
            path.push_back(Near(path.back(), 150));
        if (!PathClear(path, nullptr))
            return;
        Drag(path);
        ++counts.drags;
    }

    // Out and back by the same way: the window follows the pointer's steps and
    // comes back to where the aims expect it.
    void WindowDrag()
    {
        if (targets.titleBars.empty())
            return RandomDrag();
        const Box& bar = targets.titleBars[Between(0, static_cast<int>(targets.titleBars.size()) - 1)];
        Point grip{Between(bar.x0 + 10, std::max(bar.x0 + 10, bar.x1 - 10)), (bar.y0 + bar.y1) / 2};
        Point away{grip.x + Between(-120, 120), grip.y + Between(-80, 80)};
        if (Clamp(away).x != away.x || Clamp(away).y != away.y)
            return;
        std::vector<Point> path{grip, away, grip};
        if (!PathClear(path, &bar))
            return;
        Drag(path);
        ++counts.windowDrags;
    }

    void ComboPick()
    {
        if (targets.combos.empty())
            return RandomClick();
        Point combo = targets.combos[Between(0, static_cast<int>(targets.combos.size()) - 1)];
        Click(combo, Button1);
        Sleep(100);
        Point item = Clamp({combo.x + Between(-20, 150), combo.y + Between(-10, 260)});
        if (PressAllowed(item))
            Click(item, Button1);
        ++counts.comboPicks;
    }

    // The message box opens in the middle of the screen; its button is near there.
    void CentreClick()
    {
        Point at = Near({window.GetWidth() / 2, window.GetHeight() / 2}, 120);
        if (!PressAllowed(at))
            return;
        Click(at, Button1);
        ++counts.clicks;
    }

    void Typing()
    {
        const KeySym kEditing[] = {XK_BackSpace, XK_Return, XK_Tab, XK_Left, XK_Right, XK_Up, XK_Down, XK_Home, XK_End, XK_Delete};
        int length = Between(1, 12);
        for (int i = 0; i < length; ++i) {
            KeySym symbol = Between(0, 9) == 0 ? kEditing[Between(0, 9)] : static_cast<KeySym>(Between(' ', '~'));
            if (window.PressKey(symbol, holdMs))
                ++counts.keys;
            Sleep(holdMs);
        }
    }

    void PlayOne()
    {
        using Move = void (RandomPlayer::*)();
        struct Weighted {
            int weight;
            Move move;
        };
        static const Weighted kMoves[] = {
            {15, &RandomPlayer::PointerMove}, {15, &RandomPlayer::RandomClick}, {15, &RandomPlayer::AimedClick},
            {20, &RandomPlayer::WeekClicks},  {15, &RandomPlayer::SliderDrag},  {8, &RandomPlayer::RandomDrag},
            {2, &RandomPlayer::WindowDrag},   {6, &RandomPlayer::ComboPick},    {4, &RandomPlayer::CentreClick},
            {8, &RandomPlayer::Typing},
        };
        int total = 0;
        for (const Weighted& w : kMoves)
            total += w.weight;
        int pick = Between(0, total - 1);
        for (const Weighted& w : kMoves) {
            if (pick < w.weight)
                return (this->*w.move)();
            pick -= w.weight;
        }
    }

    GameWindow& window;
    const Targets& targets;
    Watchdog& watchdog;
    std::mt19937 random;
    int holdMs;
    Point pointer{0, 0};
    Counts counts;
};

// Waits until the game has drawn its screen, which also shows it draws at all.
bool WaitForDrawing(GameWindow& window, int seconds, Picture& picture)
{
    const int kLookMs = 500;
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    Picture previous;
    if (!window.Look(previous))
        return false;
    while (Clock::now() < deadline) {
        Sleep(kLookMs);
        if (!window.Look(picture))
            return false;
        if (!picture.SameAs(previous)) {
            Sleep(kLookMs);
            return window.Look(picture);
        }
    }
    return false;
}

void Describe(const Targets& targets)
{
    std::printf("random player: aiming at %zu buttons, %zu sliders, %zu combo boxes; %zu title bars and %zu exit areas kept clear\n",
                targets.buttons.size(), targets.sliders.size(), targets.combos.size(), targets.titleBars.size(),
                targets.noPress.size());
    if (targets.haveWeek)
        std::printf("random player: week button at %d,%d\n", targets.week.x, targets.week.y);
    for (const Point& button : targets.buttons)
        std::printf("random player: button at %d,%d\n", button.x, button.y);
    for (const auto& track : targets.sliders)
        std::printf("random player: slider from %d,%d to %d,%d\n", track.first.x, track.first.y, track.second.x, track.second.y);
    for (const Point& combo : targets.combos)
        std::printf("random player: combo box at %d,%d\n", combo.x, combo.y);
    for (const Box& bar : targets.titleBars)
        std::printf("random player: title bar %d,%d %d,%d\n", bar.x0, bar.y0, bar.x1, bar.y1);
    for (const Box& area : targets.noPress)
        std::printf("random player: exit area %d,%d %d,%d\n", area.x0, area.y0, area.x1, area.y1);
}

void Summarise(const Counts& c, const Watchdog& watchdog)
{
    std::printf("random player: %d pointer moves, %d clicks, %d aimed clicks, %d week clicks, %d slider drags, "
                "%d drags, %d window drags, %d combo picks, %d keys; the picture changed in %d of %d looks\n",
                c.moves, c.clicks, c.aimedClicks, c.weekClicks, c.sliderDrags, c.drags, c.windowDrags, c.comboPicks, c.keys,
                watchdog.GetChanges(), watchdog.GetLooks());
}

int Run(Display* display, const Options& options)
{
    GameWindow window(display);
    if (!window.Find(options.caption, options.findSeconds)) {
        std::fprintf(stderr, "random player: no window \"%s\" within %d s\n", options.caption.c_str(), options.findSeconds);
        return SETUP_FAILED;
    }
    std::printf("random player: window 0x%lx, %d by %d\n", window.GetWindow(), window.GetWidth(), window.GetHeight());
    Picture first;
    if (!WaitForDrawing(window, options.findSeconds, first)) {
        std::fprintf(stderr, "random player: the window did not change within %d s after it opened\n", options.findSeconds);
        return HUNG;
    }
    GuiLayout layout;
    if (!options.layout.empty() && !layout.Read(options.layout))
        std::fprintf(stderr, "random player: cannot read %s; playing without aims\n", options.layout.c_str());
    Targets targets = AimFrom(layout, GuiSpace(window.GetWidth(), window.GetHeight()), first);
    Describe(targets);
    std::fflush(stdout);

    Watchdog watchdog(window, std::chrono::seconds(options.hangSeconds));
    RandomPlayer player(window, targets, watchdog, options.seed, options.holdMs);
    ExitStatus status = player.Play(options.seconds);
    Summarise(player.GetCounts(), watchdog);
    if (status == HUNG)
        std::fprintf(stderr, "random player: the window has not changed for %d s: the game hangs\n", options.hangSeconds);
    if (status == WINDOW_LOST)
        std::fprintf(stderr, "random player: the window went away before the end of play\n");
    if (status == PLAYED && !player.HoldEscape())
        std::fprintf(stderr, "random player: the window is still there after escape was held for %d s\n", kEscapeHoldSeconds);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: random_player --seed N --seconds S [--layout FILE] [--caption TEXT] [--hold-ms MS] "
                             "[--find-seconds S] [--hang-seconds S]\n");
        return SETUP_FAILED;
    }
    std::printf("random player: seed %u, %d s of play\n", options.seed, options.seconds);
    std::fflush(stdout);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "random player: cannot open the display\n");
        return SETUP_FAILED;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "random player: the X server has no XTEST extension\n");
        XCloseDisplay(display);
        return SETUP_FAILED;
    }
    XSetErrorHandler(CountXError);
    int status = Run(display, options);
    XCloseDisplay(display);
    return status;
}
