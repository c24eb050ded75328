#ifndef QUARN_CORE_MEMORY_H
#define QUARN_CORE_MEMORY_H

#include <cstddef>
#include <list>

#include "engine/core/trace.h"

// Base of the engine's long-lived objects. Counting never deletes: objects
// live until CollectGarbage (count below 1) or CollectAll (shut-down).
class MMObject {
public:
    MMObject();
    virtual ~MMObject();
    MMObject(const MMObject&) = delete;
    MMObject& operator=(const MMObject&) = delete;

    void AddRef();
    void Release();
    int GetRefcount() const;

    static void CollectGarbage();
    static void CollectAll();
    // Ends the shut-down that CollectAll began, so managed objects can be
    // made again as in a new process. Tests that run many cases in one
    // process call it after each case's CollectAll.
    static void Reset();
    static bool GetShutdown();
    static const std::list<MMObject*>& GetObjects();

private:
    static std::list<MMObject*>& Objects();
    // Unregisters obj and deletes it; used by both collections.
    static void Collect(MMObject* obj);

    int refcount;
    static bool shutdown;
};

// Counted pointer to a managed object. Once shut-down has begun it never
// touches the object again: it may already have been deleted.
template <class T>
class Pointer {
public:
    Pointer()
        : obj(NULL)
    {
        TraceScope scope("Pointer", "Pointer");
    }

    Pointer(T* object)
        : obj(NULL)
    {
        TraceScope scope("Pointer", "Pointer");
        *this = object;
    }

    Pointer(const Pointer& other)
        : obj(NULL)
    {
        TraceScope scope("Pointer", "Pointer");
        *this = other.obj;
    }

    ~Pointer()
    {
        TraceScope scope("Pointer", "~Pointer");
        if (obj != NULL && !MMObject::GetShutdown())
            obj->Release();
    }

    void operator=(T* object)
    {
        TraceScope scope("Pointer", "operator=");
        if (MMObject::GetShutdown()) {
            obj = object;
            return;
        }
        if (obj != NULL)
            obj->Release();
        obj = object;
        if (obj != NULL)
            obj->AddRef();
    }

    void operator=(const Pointer& other)
    {
        TraceScope scope("Pointer", "operator=");
        *this = other.obj;
    }

    operator T*() const
    {
        TraceScope scope("Pointer", "operator T*");
        return obj;
    }

    T* operator->() const
    {
        TraceScope scope("Pointer", "operator->");
        ASSERT(obj!=NULL);
        return obj;
    }

    bool operator==(const Pointer& other) const
    {
        TraceScope scope("Pointer", "operator==");
        return obj == other.obj;
    }

    bool operator!() const
    {
        TraceScope scope("Pointer", "operator!");
        return obj == NULL;
    }

private:
    T* obj;
};

#endif
