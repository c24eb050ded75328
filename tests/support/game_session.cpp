/*
 * Builds the game's kernel inside the test process and drives it with events in place of a main
 * loop. A scratch save directory lasts as long as the process, while each session has its own
 * configuration directory and puts the environment and working directory back when it ends. Start
 * has to succeed before input is sent. Most input calls then queue an SDL event and run a pass to
 * consume it, with the At functions turning widget boxes into the window pixels those events
 * carry.
 */
#include "tests/support/game_session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>

#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/theme.h"
#include "engine/platform/glrender.h"
#include "engine/platform/sdlinput.h"
#include "game/sim/savedirectory.h"
#include "tests/support/test_window.h"

namespace {

// Where a container puts the content origin of its children, in its own
// parent's coordinates.
Vector ContentOrigin(GLWidget* container)
{
    // Children start three border widths in from the lower left corner, except in a Frame without
    // a border. At (-0.5, -0.5) with a border of 0.01 the origin is (-0.47, -0.47).
    Vector pos = container->GetPos();
    float inset = 3 * container->GetTheme()->GetBorder();
    Frame* frame = dynamic_cast<Frame*>(container);
    if (frame && !frame->GetBordered())
        inset = 0;
    return Vector(pos.x + inset, pos.y + inset);
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

// Made before any case runs and removed with everything in it as the
// process ends.
class ScratchSaves {
public:
    ScratchSaves()
    {
        // mkdtemp writes the final name over the X's, so this is a writable array. Without a
        // directory the process stops rather than run with saves going elsewhere.
        char dir[] = "/tmp/quellmark-saves.XXXXXX";
        if (mkdtemp(dir) == nullptr)
            abort();
        path = dir;
        setenv(SaveDirectory::Variable, dir, 1);
    }
    // A child that ends by exit, as a death test's does, leaves it to the
    // process that made it.
    ~ScratchSaves()
    {
        // FTW_DEPTH visits a directory after its contents, since remove takes only empty ones;
        // FTW_PHYS keeps symbolic links from leading the walk outside.
        if (getpid() == owner)
            nftw(path.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
    }

    // The directory's contents go; the directory stays.
    void Empty() const
    {
        nftw(path.c_str(), [](const char* entry, const struct stat*, int, struct FTW* at) {
            return at->level == 0 ? 0 : remove(entry);
        }, 8, FTW_DEPTH | FTW_PHYS);
        // Brings the directory back if it has gone; while it exists the call fails and changes
        // nothing.
        mkdir(path.c_str(), 0700);
    }

    std::string path;
    pid_t owner = getpid();
};

const ScratchSaves scratchSaves;

bool PushEvent(SDL_Event event)
{
    return SDL_PushEvent(&event) == 0;
}

SDL_Event ButtonEvent(Pixel p, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(p.x);
    event.button.y = static_cast<Uint16>(p.y);
    return event;
}

}

GameSession::GameSession()
{
    // The flag tells a variable that was unset from one set to an empty string, so that the
    // destructor can restore either.
    if (const char* old = getenv("XDG_CONFIG_HOME")) {
        oldConfigHome = old;
        hadConfigHome = true;
    }
    char scratch[] = "/tmp/quellmark-config-XXXXXX";
    if (mkdtemp(scratch)) {
        configHome = scratch;
        setenv("XDG_CONFIG_HOME", scratch, 1);
    }
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd))
        oldDirectory = cwd;
    // A constructor has no result to give, so a failure is kept here for Start to report.
    inData = chdir(SourcePath("data").c_str()) == 0;
    kernel = new Kernel;
    new SDLInput(kernel, false);
    new GLRender(kernel);
    application = new Application;
    held = application;
    application->SetKernel(kernel);
    kernel->AddChild(application, APPLICATION_MASK, APPLICATION_PRIORITY);
}

GameSession::~GameSession()
{
    // Sent here unless the test already did so, and while the kernel still exists to receive it.
    if (!released)
        Release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The end of the program's entry function: every managed object goes.
    held = nullptr;
    kernel = nullptr;
    MMObject::CollectGarbage();
    MMObject::CollectAll();
    if (!oldDirectory.empty() && chdir(oldDirectory.c_str()) != 0)
        oldDirectory.clear();
    if (!configHome.empty())
        std::filesystem::remove_all(configHome);
    if (hadConfigHome)
        setenv("XDG_CONFIG_HOME", oldConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

bool GameSession::Start()
{
    if (!inData)
        return false;
    Event event;
    const int startup[] = {EVENT_LOAD_RESOURCES, EVENT_OPEN_WINDOW, EVENT_LOAD_GRAPHICS, EVENT_INITIAL_SETUP};
    // Set ahead of the loop so that it is in place when the window event's turn comes; only the
    // type changes between sends.
    event.window.caption = "Quarn Application";
    for (int type : startup) {
        event.type = type;
        if (!kernel->SendEvent(Pointer<EventCatcher>(), event))
            return false;
    }
    // The input task sends no mouse event for the first pointer position it
    // sees; give it one so that every later motion counts.
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    PushEvent(motion);
    // A pass of no length takes in the queued motion without moving the game's time on.
    return Pass(0);
}

bool GameSession::Pass(int ms)
{
    if (!Update(ms))
        return false;
    Event event;
    event.type = EVENT_RENDER;
    return kernel->SendEvent(Pointer<EventCatcher>(), event);
}

bool GameSession::Update(int ms)
{
    Event event;
    event.type = EVENT_UPDATE;
    event.update.elapsed = ms;
    return kernel->SendEvent(Pointer<EventCatcher>(), event);
}

bool GameSession::Release()
{
    // Marked before sending, so that a release that fails is not sent again by the destructor.
    released = true;
    Event event;
    event.type = EVENT_RELEASE_RESOURCES;
    return kernel->SendEvent(Pointer<EventCatcher>(), event);
}

std::string GameSession::GetSaveDirectory()
{
    return scratchSaves.path;
}

void GameSession::ForgetKeptReigns()
{
    scratchSaves.Empty();
}

Pixel GameSession::At(GLWidget* widget, float fx, float fy)
{
    return At(widget->Getbbox(), widget->GetParent(), fx, fy);
}

Pixel GameSession::AtPosition(GLWidget* widget)
{
    // A box of no size, whose two corners are both the position, lets the general conversion do
    // the work.
    Vector pos = widget->GetPos();
    return At(Vector(pos.x, pos.y, pos.x, pos.y), widget->GetParent(), 0, 0);
}

Pixel GameSession::AtTab(const std::string& tabWindow, int tab)
{
    GLWidget* window = GLWidget::GetByTag(tabWindow, true);
    // Tab 2 of a window tagged "main" has the tag "__maintab2".
    GLWidget* button = GLWidget::GetByTag("__" + tabWindow + "tab" + std::to_string(tab), true);
    // Tab buttons sit in the tab window's parent's coordinates.
    return At(button->Getbbox(), window->GetParent(), 0.5f, 0.5f);
}

Pixel GameSession::At(Vector box, GLWidget* parent, float fx, float fy)
{
    // The point is first placed in the box, whose low corner is (x, y) and high corner (z, w),
    // then moved outwards through each parent's origin. What results is measured from the window's
    // centre with y upwards. With a half height of 1 and an aspect of 4/3, (0.6667, 0.5) becomes
    // pixel (600, 150).
    float x = box.x + fx * (box.z - box.x);
    float y = box.y + fy * (box.w - box.y);
    for (; parent; parent = parent->GetParent()) {
        Vector origin = ContentOrigin(parent);
        x += origin.x;
        y += origin.y;
    }
    float halfHeight = GLWidget::GetHalfHeight();
    float aspect = GLWidget::GetAspect();
    float width = 800, height = 600;
    return {static_cast<int>(std::lround((x / (halfHeight * aspect) + 1) * width / 2)),
            static_cast<int>(std::lround((1 - y / halfHeight) * height / 2))};
}

Pixel GameSession::At(const std::string& tag, float fx, float fy)
{
    return At(GLWidget::GetByTag(tag, true), fx, fy);
}

bool GameSession::MoveTo(Pixel p, int ms)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(p.x);
    event.motion.y = static_cast<Uint16>(p.y);
    event.motion.state = 0;
    PushEvent(event);
    return Pass(ms);
}

bool GameSession::QueueButton(Pixel p, bool down)
{
    return PushEvent(ButtonEvent(p, down));
}

bool GameSession::Press(Pixel p)
{
    PushEvent(ButtonEvent(p, true));
    return Pass();
}

bool GameSession::Lift(Pixel p)
{
    PushEvent(ButtonEvent(p, false));
    return Pass();
}

bool GameSession::Click(const std::string& tag)
{
    // Taken once, so all three passes use the same pixel even if the widget moves meanwhile. The
    // first pass to fail ends the click.
    Pixel p = At(tag);
    return MoveTo(p) && Press(p) && Lift(p);
}

bool GameSession::ClickTab(const std::string& tabWindow, int tab)
{
    Pixel p = AtTab(tabWindow, tab);
    return MoveTo(p) && Press(p) && Lift(p);
}

bool GameSession::Drag(Pixel from, Pixel to)
{
    if (!MoveTo(from) || !Press(from))
        return false;
    // The longer axis sets the count, so no step moves more than one pixel either way. From (10,
    // 10) to (14, 12) there are four steps, with y going 10, 11, 11, 12. Equal ends give no steps,
    // and so no division by zero.
    int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 1; i <= steps; ++i) {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Uint16>(from.x + (to.x - from.x) * i / steps);
        event.motion.y = static_cast<Uint16>(from.y + (to.y - from.y) * i / steps);
        event.motion.state = SDL_BUTTON(1);
        PushEvent(event);
        if (!Pass())
            return false;
    }
    return Lift(to);
}

bool GameSession::KeyDown(SDLKey key)
{
    return Key(key, true);
}

bool GameSession::KeyUp(SDLKey key)
{
    return Key(key, false);
}

bool GameSession::Key(SDLKey key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // SDL's key codes below 128 match ASCII. Others, such as the arrow keys, carry no character,
    // and Shift is not applied: SDLK_a gives "a".
    event.key.keysym.unicode = key < 128 ? key : 0;
    PushEvent(event);
    return Pass();
}
