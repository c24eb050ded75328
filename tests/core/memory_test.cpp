/*
 * Checks the counted pointers and the collector behind MMObject. Objects enter one global list
 * when made; pointers raise and lower a count but leave deletion to the collector. CollectGarbage
 * walks the list once and deletes what has count 0, while CollectAll deletes counted objects too
 * and sets the shutdown state, in which no object can be made until Reset. The order of names in
 * "deleted" shows what went when.
 */
#include "engine/core/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/core/child_process.h"

namespace {

// A managed object that notes its deletion and may hold another object.
class Tracked : public MMObject {
public:
    Tracked(std::string name, std::vector<std::string>* deleted)
        : name(name)
        , deleted(deleted)
    {
    }
    // Runs before the member held is destroyed, so a holder's name is noted before it gives up its
    // count on the other object.
    ~Tracked() override { deleted->push_back(name); }

    Pointer<MMObject> held;

private:
    std::string name;
    std::vector<std::string>* deleted;
};

// Compares addresses only, so obj may already be deleted.
bool Registered(MMObject* obj)
{
    const std::list<MMObject*>& objects = MMObject::GetObjects();
    return std::find(objects.begin(), objects.end(), obj) != objects.end();
}

// Objects are deleted only by the collections, so every case ends with one.
class MemoryTest : public ::testing::Test {
protected:
    // Destructors write into deleted, so the objects must go while the fixture's vector still
    // exists.
    void TearDown() override { MMObject::CollectAll(); }

    std::vector<std::string> deleted;
};

// Gives an empty string when the child wrote nothing.
std::string FirstLineOfFailure(const std::function<void()>& body, int* exitStatus)
{
    ChildResult result = RunInChild(body);
    *exitStatus = result.exitStatus;
    return result.lines.empty() ? std::string() : result.lines[0];
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first: without it the unsigned difference would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST_F(MemoryTest, PointersCountButNeverDelete)
{
    Tracked* obj = new Tracked("a", &deleted);
    EXPECT_EQ(obj->GetRefcount(), 0);
    EXPECT_TRUE(Registered(obj));
    {
        Pointer<Tracked> first(obj);
        EXPECT_EQ(obj->GetRefcount(), 1);
        Pointer<Tracked> second(first);
        EXPECT_EQ(obj->GetRefcount(), 2);
        EXPECT_TRUE(first == second);
        EXPECT_EQ(static_cast<Tracked*>(second), obj);
    }
    EXPECT_EQ(obj->GetRefcount(), 0);
    EXPECT_TRUE(Registered(obj));
    EXPECT_TRUE(deleted.empty());
    MMObject::CollectGarbage();
    EXPECT_EQ(deleted, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(MMObject::GetObjects().empty());
}

TEST_F(MemoryTest, AssignmentMovesTheCount)
{
    Tracked* a = new Tracked("a", &deleted);
    Tracked* b = new Tracked("b", &deleted);
    Pointer<Tracked> pointer(a);
    Pointer<Tracked>& same = pointer;
    // Assigning a pointer to itself, or the object it already holds, must leave the count at 1.
    pointer = same;
    EXPECT_EQ(a->GetRefcount(), 1);
    pointer = a;
    EXPECT_EQ(a->GetRefcount(), 1);
    pointer = b;
    EXPECT_EQ(a->GetRefcount(), 0);
    EXPECT_EQ(b->GetRefcount(), 1);
    Pointer<Tracked> other;
    EXPECT_TRUE(!other);
    EXPECT_FALSE(pointer == other);
    other = pointer;
    EXPECT_EQ(b->GetRefcount(), 2);
    pointer = nullptr;
    EXPECT_TRUE(!pointer);
    EXPECT_EQ(static_cast<Tracked*>(pointer), nullptr);
    EXPECT_EQ(b->GetRefcount(), 1);
    EXPECT_TRUE(Pointer<Tracked>() == Pointer<Tracked>());
}

TEST_F(MemoryTest, CollectGarbageTakesOnlyUncounted)
{
    new Tracked("free", &deleted);
    Tracked* kept = new Tracked("kept", &deleted);
    // A count that is not given back: it holds off CollectGarbage but not CollectAll.
    kept->AddRef();
    MMObject::CollectGarbage();
    EXPECT_EQ(deleted, (std::vector<std::string>{"free"}));
    EXPECT_EQ(MMObject::GetObjects(), (std::list<MMObject*>{kept}));
    MMObject::CollectAll();
    EXPECT_EQ(deleted, (std::vector<std::string>{"free", "kept"}));
    EXPECT_TRUE(MMObject::GetShutdown());
    EXPECT_TRUE(MMObject::GetObjects().empty());
}

// a is made first. Deleting it lowers b's count to 0 before the walk reaches b, so b goes in the
// same pass.
TEST_F(MemoryTest, HolderBeforeHeldGoesInOnePass)
{
    Tracked* a = new Tracked("a", &deleted);
    a->held = new Tracked("b", &deleted);
    MMObject::CollectGarbage();
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b"}));
}

// b is made first and still has count 1 when the walk passes it; a's deletion lowers it too late.
TEST_F(MemoryTest, HeldBeforeHolderNeedsSecondPass)
{
    Tracked* b = new Tracked("b", &deleted);
    Tracked* a = new Tracked("a", &deleted);
    a->held = b;
    MMObject::CollectGarbage();
    EXPECT_EQ(deleted, (std::vector<std::string>{"a"}));
    EXPECT_EQ(b->GetRefcount(), 0);
    MMObject::CollectGarbage();
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b"}));
}

// Each object in the ring has count 1, so CollectGarbage can take none of them.
TEST_F(MemoryTest, CollectAllDeletesCyclesInCreationOrder)
{
    Tracked* first = new Tracked("first", &deleted);
    Tracked* second = new Tracked("second", &deleted);
    Tracked* third = new Tracked("third", &deleted);
    first->held = second;
    second->held = third;
    third->held = first;
    MMObject::CollectGarbage();
    EXPECT_TRUE(deleted.empty());
    MMObject::CollectAll();
    EXPECT_EQ(deleted, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(MemoryTest, CountsFreezeAtShutdown)
{
    Tracked* obj = new Tracked("a", &deleted);
    Pointer<Tracked> pointer(obj);
    MMObject::CollectAll();
    EXPECT_EQ(deleted, (std::vector<std::string>{"a"}));
    // The object is gone; the pointer's own destruction must not touch it.
}

// Without Reset the second new would fail the !shutdown check.
TEST_F(MemoryTest, ResetAfterCollectAllLetsObjectsBeMadeAndCountedAgain)
{
    new Tracked("before", &deleted);
    MMObject::CollectAll();
    MMObject::Reset();
    EXPECT_FALSE(MMObject::GetShutdown());
    Tracked* obj = new Tracked("after", &deleted);
    EXPECT_TRUE(Registered(obj));
    {
        Pointer<Tracked> pointer(obj);
        EXPECT_EQ(obj->GetRefcount(), 1);
    }
    EXPECT_EQ(obj->GetRefcount(), 0);
    MMObject::CollectGarbage();
    EXPECT_EQ(deleted, (std::vector<std::string>{"before", "after"}));
}

// A failed check ends the process with status 2, so each misuse runs in a child. The CollectAll in
// the first case shuts down only the child's copy of the memory state.
TEST_F(MemoryTest, MisuseFailsItsCheck)
{
    struct MisuseCase {
        const char* condition;
        std::function<void()> misuse;
    };
    const MisuseCase cases[] = {
        {"\"!shutdown\"", [] {
             MMObject::CollectAll();
             std::vector<std::string> ignored;
             new Tracked("late", &ignored);
         }},
        {"\"refcount==0 || shutdown\"", [] {
             std::vector<std::string> ignored;
             MMObject* obj = new Tracked("counted", &ignored);
             // With the count at 1 and no shutdown, both halves of the condition are false.
             obj->AddRef();
             delete obj;
         }},
        {"\"obj!=NULL\"", [] {
             Pointer<Tracked> empty;
             empty->held = nullptr;
         }},
    };
    for (const MisuseCase& misuse : cases) {
        SCOPED_TRACE(misuse.condition);
        int exitStatus = 0;
        std::string line = FirstLineOfFailure(misuse.misuse, &exitStatus);
        EXPECT_EQ(exitStatus, 2);
        EXPECT_EQ(line.rfind("Assert failed on ", 0), 0u) << line;
        EXPECT_TRUE(EndsWith(line, std::string(" - ") + misuse.condition)) << line;
    }
}
