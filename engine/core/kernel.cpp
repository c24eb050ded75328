/*
 * Routes events to registered catchers and drives the main loop. Registrations sit in one vector
 * in the order they were made, and a list per event group holds indices into it, so a change to
 * the vector must be followed by OrganiseChildren before the next delivery. Both ways of sending
 * end in PropogateEvent, which maps the type to groups and calls their members until one returns
 * false. MainLoop sends the start-up events, then update and render passes, then the release
 * event.
 */
#include "engine/core/kernel.h"

#include <iostream>

namespace {

// The window the main loop asks for.
const WindowEvent mainWindow = {"Quarn Application", 800, 600, 24, false};

// The start-up events in the order the main loop sends them, each with the
// line written when its delivery fails.
struct StartUpStep {
    int type;
    const char* failure;
};

const StartUpStep startUpSteps[] = {
    {EVENT_LOAD_RESOURCES, "Error sending load resources event"},
    {EVENT_OPEN_WINDOW, "Error sending openwindow event"},
    {EVENT_LOAD_GRAPHICS, "Error sending load graphics resources event"},
    {EVENT_INITIAL_SETUP, "Error sending initial setup event"},
};

// The groups an event type is delivered to, in delivery order; empty for a
// type outside the table.
std::vector<int> GroupsOf(int type)
{
    switch (type) {
    case EVENT_LOAD_RESOURCES: return {RESOURCES_GROUP};
    case EVENT_OPEN_WINDOW: return {WINDOW_GROUP};
    case EVENT_LOAD_GRAPHICS: return {GRAPHICS_GROUP};
    case EVENT_INITIAL_SETUP: return {SETUP_GROUP};
    case EVENT_UPDATE: return {UPDATE_GROUP};
    case EVENT_RENDER: return {RENDER_GROUP};
    case EVENT_AFTER_RENDER: return {AFTER_RENDER_GROUP};
    case EVENT_MOUSE: return {MOUSE_GROUP};
    case EVENT_KEYBOARD: return {KEYBOARD_GROUP};
    // Quit shares a group with open-window, so a member receives both types and has to look at
    // event.type.
    case EVENT_QUIT: return {WINDOW_GROUP};
    // Released in the reverse of the loading order: graphics, then resources.
    case EVENT_RELEASE_RESOURCES: return {GRAPHICS_GROUP, RESOURCES_GROUP};
    default: return {};
    }
}

} // namespace

EventCatcher::~EventCatcher() = default;

Pacer::~Pacer() = default;

bool Pacer::GetPacing() const
{
    return pacing;
}

void Pacer::SetPacing(bool pacing)
{
    this->pacing = pacing;
}

Child::Child(Pointer<EventCatcher> catcher, int mask, int priority)
    : catcher(catcher)
    , mask(mask)
    , priority(priority)
{
}

Child& Child::operator=(const Child& other)
{
    TraceScope scope("Child", "operator=");
    catcher = other.catcher;
    mask = other.mask;
    priority = other.priority;
    return *this;
}

Pointer<EventCatcher> Child::GetCatcher() const
{
    return catcher;
}

int Child::GetMask() const
{
    return mask;
}

void Child::SetMask(int mask)
{
    this->mask = mask;
}

int Child::GetPriority() const
{
    return priority;
}

void Child::SetPriority(int priority)
{
    this->priority = priority;
}

Kernel::Kernel()
    : quit(false)
    , internalMask(0)
    , due(-1)
{
    TraceScope scope("Kernel", "Kernel");
}

bool Kernel::AddChild(Pointer<EventCatcher> child, int mask, int priority)
{
    TraceScope scope("Kernel", "AddChild");
    children.push_back(Child(child, mask, priority));
    return OrganiseChildren();
}

bool Kernel::ChangeProps(Pointer<EventCatcher> child, int mask, int priority)
{
    TraceScope scope("Kernel", "ChangeProps");
    for (Child& entry : children) {
        if (entry.GetCatcher() == child) {
            entry.SetMask(mask);
            entry.SetPriority(priority);
        }
    }
    return OrganiseChildren();
}

bool Kernel::RemoveChild(Pointer<EventCatcher> child)
{
    TraceScope scope("Kernel", "RemoveChild");
    std::vector<Child> kept;
    for (const Child& entry : children) {
        if (!(entry.GetCatcher() == child))
            kept.push_back(entry);
    }
    // Later children move down to fill the gap, so the indices in the group lists are stale until
    // they are rebuilt.
    children.swap(kept);
    return OrganiseChildren();
}

bool Kernel::OrganiseChildren()
{
    TraceScope scope("Kernel", "OrganiseChildren");
    // With the three registrations declared in the header, masks 147, 50 and 382 at indices 0, 1
    // and 2, group 4 becomes {0, 1, 2} and group 5 becomes {1, 2}. Delivery thus follows
    // registration order.
    for (int group = 0; group < EVENT_GROUPS; ++group) {
        groups[group].clear();
        for (size_t index = 0; index < children.size(); ++index) {
            if (children[index].GetMask() & (1 << group))
                groups[group].push_back(static_cast<int>(index));
        }
    }
    return true;
}

bool Kernel::SendEvent(Pointer<EventCatcher> sender, Event event)
{
    TraceScope scope("Kernel", "SendEvent");
    return PropogateEvent(sender, event, true);
}

// The target still needs the event's group in its mask. If it is empty or not a member, a known
// event type reaches no child and the result is true.
bool Kernel::SendEventTo(Pointer<EventCatcher> target, Event event)
{
    TraceScope scope("Kernel", "SendEventTo");
    return PropogateEvent(target, event, false);
}

bool Kernel::PropogateEvent(Pointer<EventCatcher> who, Event event, bool broadcast)
{
    TraceScope scope("Kernel", "PropogateEvent");
    std::vector<int> eventGroups = GroupsOf(event.type);
    if (eventGroups.empty()) {
        std::cerr << event.type << std::endl;
        ASSERT("Undefined event" && 0);
    }
    for (int group : eventGroups) {
        // The kernel's own handler runs ahead of the group's members, for events sent to a single
        // target too. With the running mask 2, a quit event in group 1 gives 2 & (1 << 1) = 2, so
        // it is handled here.
        if (internalMask & (1 << group)) {
            if (!InternalEvent(event)) {
                std::cerr << "Error processing an internal event" << std::endl;
                return false;
            }
        }
        // The catchers, not their indices: a handler that adds or removes
        // children rebuilds the lists under this loop.
        std::vector<Pointer<EventCatcher>> members;
        for (int index : groups[group])
            members.push_back(children[static_cast<size_t>(index)].GetCatcher());
        for (const Pointer<EventCatcher>& catcher : members) {
            bool isWho = !!who && catcher == who;
            // A broadcast skips the sender and a directed send skips everyone else; in both cases
            // the two flags are equal. An empty who matches nobody, so a broadcast from it leaves
            // no member out.
            if (broadcast == isWho)
                continue;
            if (!IsInGroup(catcher, group))
                continue;
            if (!catcher->GotEvent(event))
                return false;
        }
    }
    return true;
}

bool Kernel::IsInGroup(const Pointer<EventCatcher>& catcher, int group) const
{
    TraceScope scope("Kernel", "IsInGroup");
    for (int index : groups[group]) {
        if (children[static_cast<size_t>(index)].GetCatcher() == catcher)
            return true;
    }
    return false;
}

bool Kernel::InternalEvent(Event event)
{
    TraceScope scope("Kernel", "InternalEvent");
    if (event.type == EVENT_QUIT)
        quit = true;
    return true;
}

bool Kernel::GotEvent(Event event)
{
    TraceScope scope("Kernel", "GotEvent");
    // Passing itself as the sender keeps a kernel that is among its own children from being handed
    // the event again without end.
    return SendEvent(this, event);
}

bool Kernel::SendFromLoop(Event event)
{
    bool sent = SendEvent(Pointer<EventCatcher>(), event);
    // This overwrites whatever quit held, including a true set by InternalEvent during the
    // delivery. What ends the loop from here is a delivery that returned false.
    quit = !sent;
    return sent;
}

bool Kernel::MainLoop()
{
    TraceScope scope("Kernel", "MainLoop");
    quit = false;
    if (!timer)
        timer = new Timer();

    // One record for the whole script: the release event still carries the
    // window request.
    Event script;
    for (const StartUpStep& step : startUpSteps) {
        script.type = step.type;
        if (step.type == EVENT_OPEN_WINDOW)
            script.window = mainWindow;
        if (!SendFromLoop(script)) {
            std::cerr << step.failure << std::endl;
            return false;
        }
    }

    internalMask = RUNNING_INTERNAL_MASK;
    if (pacer)
        pacer->SetPacing(true);
    // Read after start-up, so the time spent loading is not counted in the first update's elapsed
    // time.
    int last = timer->GetTime();
    while (!quit) {
        int now = timer->GetTime();
        // Cleared before the update so that requests made by handlers during this pass last until
        // the wait below.
        due = -1;
        Event pass;
        pass.type = EVENT_UPDATE;
        pass.update.elapsed = now - last;
        if (!SendFromLoop(pass))
            break;
        pass.type = EVENT_RENDER;
        // The result needs no test here: a failure has set quit, which skips the wait and ends the
        // loop.
        SendFromLoop(pass);
        last = now;
        // The time the wait takes is the next update's elapsed time, so
        // game time runs on as before.
        if (pacer && !quit)
            pacer->Wait(due);
    }
    if (pacer)
        pacer->SetPacing(false);

    script.type = EVENT_RELEASE_RESOURCES;
    if (!SendFromLoop(script)) {
        std::cerr << "Error sending release resources event" << std::endl;
        return false;
    }
    return true;
}

void Kernel::WakeWithin(int ms)
{
    TraceScope scope("Kernel", "WakeWithin");
    ASSERT(ms >= 0);
    // The soonest request wins, and a negative due means none yet: asking for 500, then 120, then
    // 300 ms leaves 120.
    if (due < 0 || ms < due)
        due = ms;
}

bool Kernel::WantsFrame(const std::string& look)
{
    TraceScope scope("Kernel", "WantsFrame");
    return !pacer || !pacer->GetPacing() || pacer->WantsFrame(look);
}

void Kernel::FrameDrawn(const std::string& look)
{
    TraceScope scope("Kernel", "FrameDrawn");
    if (pacer && pacer->GetPacing())
        pacer->FrameDrawn(look);
}

const std::vector<Child>& Kernel::GetChildren() const
{
    return children;
}

const std::vector<int>& Kernel::GetGroup(int group) const
{
    ASSERT(group >= 0 && group < EVENT_GROUPS);
    return groups[group];
}

bool Kernel::GetQuit() const
{
    return quit;
}

int Kernel::GetInternalMask() const
{
    return internalMask;
}

void Kernel::SetInternalMask(int internalMask)
{
    this->internalMask = internalMask;
}

Pointer<Timer> Kernel::GetTimer() const
{
    return timer;
}

void Kernel::SetTimer(Pointer<Timer> timer)
{
    // MainLoop creates a timer if none is set by then. A change while the loop runs would subtract
    // the old timer's reading from the new one's in the next elapsed time.
    this->timer = timer;
}

Pointer<Pacer> Kernel::GetPacer() const
{
    return pacer;
}

void Kernel::SetPacer(Pointer<Pacer> pacer)
{
    // MainLoop turns pacing on once, before its first pass, so the pacer has to be in place by
    // then.
    this->pacer = pacer;
}
