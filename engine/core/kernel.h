#ifndef QUARN_CORE_KERNEL_H
#define QUARN_CORE_KERNEL_H

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/memory.h"
#include "engine/core/timer.h"

// The kernel's event groups. Each event type goes to fixed groups; a child's
// mask has bit g set for every group g it wants.
enum EventGroup {
    RESOURCES_GROUP = 0,    // load resources; release resources, second
    WINDOW_GROUP = 1,       // open window, quit
    GRAPHICS_GROUP = 2,     // load graphics; release resources, first
    SETUP_GROUP = 3,        // initial setup
    UPDATE_GROUP = 4,
    RENDER_GROUP = 5,
    MOUSE_GROUP = 6,
    AFTER_RENDER_GROUP = 7, // after the mouse's, though its event type comes before
    KEYBOARD_GROUP = 8,
};
const int EVENT_GROUPS = KEYBOARD_GROUP + 1;

const int RESOURCES_MASK = 1 << RESOURCES_GROUP;
const int WINDOW_MASK = 1 << WINDOW_GROUP;
const int GRAPHICS_MASK = 1 << GRAPHICS_GROUP;
const int SETUP_MASK = 1 << SETUP_GROUP;
const int UPDATE_MASK = 1 << UPDATE_GROUP;
const int RENDER_MASK = 1 << RENDER_GROUP;
const int MOUSE_MASK = 1 << MOUSE_GROUP;
const int AFTER_RENDER_MASK = 1 << AFTER_RENDER_GROUP;
const int KEYBOARD_MASK = 1 << KEYBOARD_GROUP;
const int ALL_GROUPS_MASK = (1 << EVENT_GROUPS) - 1;

// The registrations of the game's three children, in the order they are made.
const int INPUT_TASK_MASK = RESOURCES_MASK | WINDOW_MASK | UPDATE_MASK | AFTER_RENDER_MASK;
const int INPUT_TASK_PRIORITY = 500;
const int RENDERER_MASK = WINDOW_MASK | UPDATE_MASK | RENDER_MASK;
const int RENDERER_PRIORITY = 700;
const int APPLICATION_MASK =
    WINDOW_MASK | GRAPHICS_MASK | SETUP_MASK | UPDATE_MASK | RENDER_MASK | MOUSE_MASK | KEYBOARD_MASK;
const int APPLICATION_PRIORITY = 500;

// The kernel's own handler while the main loop runs: it sees open-window and
// quit events before the children do.
const int RUNNING_INTERNAL_MASK = WINDOW_MASK;

static_assert(ALL_GROUPS_MASK == 0x1FF, "nine groups");
static_assert(INPUT_TASK_MASK == 147, "the input task registers with 147 (0x93)");
static_assert(RENDERER_MASK == 50, "the renderer registers with 50 (0x32)");
static_assert(APPLICATION_MASK == 382, "the application registers with 382 (0x17E)");
static_assert(RUNNING_INTERNAL_MASK == 2, "the running kernel handles group 1 only");

// Anything the kernel delivers events to. GotEvent returns false to report
// failure, which stops the delivery.
class EventCatcher : public MMObject {
public:
    virtual ~EventCatcher();
    virtual bool GotEvent(Event event) = 0;
};

// The kernel's entry for one registered catcher. The priority is kept but
// does not affect delivery order.
class Child {
public:
    Child(Pointer<EventCatcher> catcher, int mask, int priority);
    Child(const Child& other) = default;
    Child& operator=(const Child& other);

    Pointer<EventCatcher> GetCatcher() const;
    int GetMask() const;
    void SetMask(int mask);
    int GetPriority() const;
    void SetPriority(int priority);

private:
    Pointer<EventCatcher> catcher;
    int mask;
    int priority;
};

// How fast the main loop goes between passes. The platform gives one: it
// knows the display's refresh, whether the window is seen and where input
// comes from. It paces only while the main loop runs; passes sent by hand
// draw and show every frame.
class Pacer : public MMObject {
public:
    virtual ~Pacer();
    // Whether a frame drawn from look would be seen: false while the window
    // is hidden, or when its picture is that look's and was not lost since.
    virtual bool WantsFrame(const std::string& look) = 0;
    // A frame was drawn, ending with the given look (drawing may fill in
    // what the look holds, such as a text's wrapped lines); the next render
    // pass shows it.
    virtual void FrameDrawn(const std::string& look) = 0;
    // Returns when the next pass is due: at the next refresh when a frame
    // waits to be shown, else at the first input or after dueMs (negative:
    // no limit), whichever comes first.
    virtual void Wait(int dueMs) = 0;

    bool GetPacing() const;
    void SetPacing(bool pacing);

private:
    bool pacing = false;
};

// The event switchboard and owner of the main loop.
class Kernel : public EventCatcher {
public:
    Kernel();

    bool AddChild(Pointer<EventCatcher> child, int mask, int priority);
    bool ChangeProps(Pointer<EventCatcher> child, int mask, int priority);
    bool RemoveChild(Pointer<EventCatcher> child);
    bool OrganiseChildren();

    bool SendEvent(Pointer<EventCatcher> sender, Event event);
    bool SendEventTo(Pointer<EventCatcher> target, Event event);
    bool PropogateEvent(Pointer<EventCatcher> who, Event event, bool broadcast);

    bool InternalEvent(Event event);
    bool GotEvent(Event event) override;

    bool MainLoop();

    // A child that will change something by itself within ms milliseconds
    // (a clock step, a key's repeat) asks for a pass by then; the loop
    // otherwise rests until input comes.
    void WakeWithin(int ms);
    // Whether a frame drawn from look would be seen (always, without a
    // pacer or outside the main loop).
    bool WantsFrame(const std::string& look);
    // Tells the pacer that a frame was drawn and the look it ended with.
    void FrameDrawn(const std::string& look);

    const std::vector<Child>& GetChildren() const;
    const std::vector<int>& GetGroup(int group) const;
    bool GetQuit() const;
    int GetInternalMask() const;
    void SetInternalMask(int internalMask);
    Pointer<Timer> GetTimer() const;
    void SetTimer(Pointer<Timer> timer);
    Pointer<Pacer> GetPacer() const;
    void SetPacer(Pointer<Pacer> pacer);

private:
    // Sends from the main loop: empty sender, quit follows the result.
    bool SendFromLoop(Event event);
    // Whether catcher is still registered for group; a handler may have
    // removed it earlier in the same delivery.
    bool IsInGroup(const Pointer<EventCatcher>& catcher, int group) const;

    std::vector<int> groups[EVENT_GROUPS];
    std::vector<Child> children;
    bool quit;
    int internalMask;
    Pointer<Timer> timer;
    Pointer<Pacer> pacer;
    // The soonest pass asked for since the last wait; negative when none.
    int due;
};

#endif
