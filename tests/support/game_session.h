#ifndef QUARN_TESTS_SUPPORT_GAME_SESSION_H
#define QUARN_TESTS_SUPPORT_GAME_SESSION_H

#include <SDL/SDL.h>
#include <string>

#include "engine/core/kernel.h"
#include "engine/core/memory.h"
#include "engine/core/vector.h"
#include "game/app/application.h"

class GLWidget;

// A pixel of the 800 by 600 window, origin top-left.
struct Pixel {
    int x;
    int y;
};

// The game run in this process as the program runs it, the test being the
// clock: the kernel tree of Application::Init, the main loop's start-up
// events, then update and render passes of chosen lengths. Input goes through
// SDL's queue at pixels taken from the widgets' boxes. Runs in data/, where
// the game finds its files.
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The four start-up events; true when every one was delivered. False
    // also when data/ could not be entered.
    bool Start();
    // One update pass of ms milliseconds and, when it succeeded, one render
    // pass. False when the update pass failed: the main loop would end.
    bool Pass(int ms = 10);
    // The update pass alone: the state moves on, nothing is drawn.
    bool Update(int ms);
    // The release event that ends every run.
    bool Release();

    // Where the game keeps reigns in a process that links this: a scratch
    // directory of its own, named by the game's variable from the start, so
    // that no test, nor any program a test starts, keeps one in the home.
    static std::string GetSaveDirectory();
    // Empties it, for the next case to find no kept reign.
    static void ForgetKeptReigns();

    Application& GetApplication() { return *application; }
    // The configuration directory of this session alone, empty at its
    // start, as a new player's: files put there before Start are read.
    const std::string& GetConfigHome() const { return configHome; }
    Kernel& GetKernel() { return *kernel; }

    // The pixel at fractions (fx, fy) of a widget's box, from its lower left.
    static Pixel At(GLWidget* widget, float fx = 0.5f, float fy = 0.5f);
    static Pixel At(const std::string& tag, float fx = 0.5f, float fy = 0.5f);
    // The pixel of a widget's position, the lower left corner of its place.
    static Pixel AtPosition(GLWidget* widget);
    // The centre of a tab window's tab button.
    static Pixel AtTab(const std::string& tabWindow, int tab);

    // Pointer motion, then a pass of ms milliseconds.
    bool MoveTo(Pixel p, int ms = 10);
    // A left button change at p put into SDL's queue, for the next pass.
    static bool QueueButton(Pixel p, bool down);
    // Left button down or up at p, then a pass.
    bool Press(Pixel p);
    bool Lift(Pixel p);
    // Press and release over the widget's centre, with passes between.
    bool Click(const std::string& tag);
    // The same on a tab window's tab button.
    bool ClickTab(const std::string& tabWindow, int tab);
    // Left button held from one pixel to another in small steps.
    bool Drag(Pixel from, Pixel to);
    // A key pressed or released, then a pass.
    bool KeyDown(SDLKey key);
    bool KeyUp(SDLKey key);

private:
    bool Key(SDLKey key, bool down);
    // A box in the content coordinates of parent.
    static Pixel At(Vector box, GLWidget* parent, float fx, float fy);

    std::string oldDirectory;
    std::string configHome;
    std::string oldConfigHome;
    bool hadConfigHome = false;
    Pointer<Kernel> kernel;
    Application* application;
    Pointer<Application> held;
    bool inData = false;
    bool released = false;
};

#endif
