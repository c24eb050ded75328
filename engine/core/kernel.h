#ifndef QUARN_CORE_KERNEL_H
#define QUARN_CORE_KERNEL_H

#include <vector>

#include "engine/core/event.h"
#include "engine/core/memory.h"
#include "engine/core/timer.h"

const int EVENT_GROUPS = 9;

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

    const std::vector<Child>& GetChildren() const;
    const std::vector<int>& GetGroup(int group) const;
    bool GetQuit() const;
    int GetInternalMask() const;
    void SetInternalMask(int internalMask);
    Pointer<Timer> GetTimer() const;
    void SetTimer(Pointer<Timer> timer);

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
};

#endif
