/*
 * Links each managed object into one list as it is constructed; both collections walk that list
 * and hand what they pick to Collect. The shared shutdown flag freezes the counts and bars new
 * objects until Reset.
 */
#include "engine/core/memory.h"

bool MMObject::shutdown = false;

MMObject::MMObject()
{
    TraceScope scope("MMObject", "MMObject");
    ASSERT(!shutdown);
    refcount = 0;
    Objects().push_back(this);
}

MMObject::~MMObject()
{
    TraceScope scope("MMObject", "~MMObject");
    ASSERT(refcount==0 || shutdown);
}

void MMObject::AddRef()
{
    TraceScope scope("MMObject", "AddRef");
    if (!shutdown)
        ++refcount;
}

void MMObject::Release()
{
    TraceScope scope("MMObject", "Release");
    if (!shutdown)
        --refcount;
}

int MMObject::GetRefcount() const
{
    return refcount;
}

void MMObject::Reset()
{
    TraceScope scope("MMObject", "Reset");
    shutdown = false;
}

bool MMObject::GetShutdown()
{
    return shutdown;
}

const std::list<MMObject*>& MMObject::GetObjects()
{
    return Objects();
}

std::list<MMObject*>& MMObject::Objects()
{
    // Built on first use, so objects constructed during static initialisation find it ready.
    static std::list<MMObject*> objects;
    return objects;
}

void MMObject::Collect(MMObject* obj)
{
    // Invalidates iterators to obj's entries only, and both callers have already stepped past
    // those.
    Objects().remove(obj);
    delete obj;
}

void MMObject::CollectGarbage()
{
    TraceScope scope("MMObject", "CollectGarbage");
    std::list<MMObject*>& objects = Objects();
    for (std::list<MMObject*>::iterator it = objects.begin(); it != objects.end();) {
        MMObject* obj = *it;
        // Step past the object before deleting it: its entry goes away, and
        // the objects its destructor releases may be collected further on.
        while (it != objects.end() && *it == obj)
            ++it;
        // Counts start at 0, so an object no Pointer has taken yet is deleted too.
        if (obj != NULL && obj->refcount < 1)
            Collect(obj);
    }
}

void MMObject::CollectAll()
{
    TraceScope scope("MMObject", "CollectAll");
    // Raised before the first delete, so that member Pointers skip Release on objects already gone
    // and the destructor accepts counts above 0.
    shutdown = true;
    std::list<MMObject*>& objects = Objects();
    for (std::list<MMObject*>::iterator it = objects.begin(); it != objects.end();) {
        MMObject* obj = *it;
        while (it != objects.end() && *it == obj)
            ++it;
        Collect(obj);
    }
}
