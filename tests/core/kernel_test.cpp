/*
 * Checks how the kernel hands events to its children and how its main loop starts, runs, paces
 * itself and ends. Recorders registered with the fixture's kernel append to one shared log, so a
 * test can compare the exact order of deliveries across children, while a handler set on a
 * recorder makes it fail, change the event or call back into the kernel. The expected logs use the
 * numeric event types: 16 to 19 for the start-up events in order, 20 for update, 21 for render and
 * 26 for release.
 */
#include "engine/core/kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/core/child_process.h"

namespace {

// Notes "name:type" for every event it gets; its handler decides the result.
class Recorder : public EventCatcher {
public:
    Recorder(std::string name, std::vector<std::string>* log)
        : name(name)
        , log(log)
    {
    }

    // The event is noted before the handler runs, so a failing delivery is logged too and received
    // keeps the event as it arrived, whatever the handler does to it. Without a handler the
    // recorder succeeds.
    bool GotEvent(Event event) override
    {
        log->push_back(name + ":" + std::to_string(event.type));
        received.push_back(event);
        return handler ? handler(event) : true;
    }

    std::function<bool(Event&)> handler;
    std::vector<Event> received;

private:
    std::string name;
    std::vector<std::string>* log;
};

Event MakeEvent(int type)
{
    Event event;
    event.type = type;
    return event;
}

class KernelTest : public ::testing::Test {
protected:
    void TearDown() override { MMObject::CollectAll(); }

    // Bit n of mask puts the recorder in group n. All recorders get the same priority of 500,
    // which leaves registration order to decide who comes first. The returned pointer is a plain
    // one: the kernel's registration is what counts as a reference.
    Recorder* Add(const std::string& name, int mask)
    {
        Recorder* recorder = new Recorder(name, &log);
        kernel->AddChild(recorder, mask, 500);
        return recorder;
    }

    Pointer<Kernel> kernel = new Kernel();
    std::vector<std::string> log;
};

struct GroupCase {
    int type;
    // In the order the event visits them.
    std::vector<int> groups;
};

// The release event is the one here that visits two groups, graphics (2) before resources (0), the
// reverse of the order of loading.
const GroupCase groupCases[] = {
    {EVENT_LOAD_RESOURCES, {0}},
    {EVENT_OPEN_WINDOW, {1}},
    {EVENT_LOAD_GRAPHICS, {2}},
    {EVENT_INITIAL_SETUP, {3}},
    {EVENT_UPDATE, {4}},
    {EVENT_RENDER, {5}},
    {EVENT_AFTER_RENDER, {7}},
    {EVENT_MOUSE, {6}},
    {EVENT_KEYBOARD, {8}},
    {EVENT_QUIT, {1}},
    {EVENT_RELEASE_RESOURCES, {2, 0}},
};

} // namespace

TEST_F(KernelTest, EventsReachTheirGroupsInRegistrationOrder)
{
    // Registered ahead of the single-group recorders, so it must come first within each group and
    // appear once per group visited. The release event thus logs all:26, g2:26, all:26, g0:26, and
    // "none", with no bit set, must never appear.
    Add("all", ALL_GROUPS_MASK);
    for (int group = 0; group < EVENT_GROUPS; ++group)
        Add("g" + std::to_string(group), 1 << group);
    Add("none", 0);
    for (const GroupCase& groupCase : groupCases) {
        SCOPED_TRACE(groupCase.type);
        log.clear();
        // A null sender means that no child is skipped.
        EXPECT_TRUE(kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(groupCase.type)));
        std::vector<std::string> expected;
        for (int group : groupCase.groups) {
            expected.push_back("all:" + std::to_string(groupCase.type));
            expected.push_back("g" + std::to_string(group) + ":" + std::to_string(groupCase.type));
        }
        EXPECT_EQ(log, expected);
    }
}

TEST_F(KernelTest, FailureStopsDeliveryAcrossGroups)
{
    Add("first", ALL_GROUPS_MASK);
    Add("failing", GRAPHICS_MASK)->handler = [](Event&) { return false; };
    Add("late", ALL_GROUPS_MASK);
    EXPECT_FALSE(kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(EVENT_RELEASE_RESOURCES)));
    // Group 2 is served first and stops at "failing": "late" is not reached, and group 0 is not
    // begun, or "first" would be logged a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"first:26", "failing:26"}));
}

TEST_F(KernelTest, SenderIsSkipped)
{
    Recorder* a = Add("a", UPDATE_MASK);
    Add("b", UPDATE_MASK);
    Add("c", UPDATE_MASK);
    EXPECT_TRUE(kernel->SendEvent(a, MakeEvent(EVENT_UPDATE)));
    EXPECT_EQ(log, (std::vector<std::string>{"b:20", "c:20"}));
}

TEST_F(KernelTest, SendEventToReachesOnlyARegisteredTarget)
{
    Add("a", UPDATE_MASK);
    Recorder* b = Add("b", UPDATE_MASK);
    Add("c", UPDATE_MASK);
    EXPECT_TRUE(kernel->SendEventTo(b, MakeEvent(EVENT_UPDATE)));
    EXPECT_EQ(log, (std::vector<std::string>{"b:20"}));

    log.clear();
    // The target is not in the render group, so nothing is delivered, yet that does not count as a
    // failure.
    EXPECT_TRUE(kernel->SendEventTo(b, MakeEvent(EVENT_RENDER)));
    EXPECT_TRUE(log.empty());

    b->handler = [](Event&) { return false; };
    // With a delivery made, the target's own result comes back; a null target below counts as
    // success.
    EXPECT_FALSE(kernel->SendEventTo(b, MakeEvent(EVENT_UPDATE)));
    EXPECT_TRUE(kernel->SendEventTo(Pointer<EventCatcher>(), MakeEvent(EVENT_UPDATE)));
}

TEST_F(KernelTest, EveryRecipientGetsItsOwnCopy)
{
    Recorder* first = Add("first", MOUSE_MASK);
    Recorder* second = Add("second", MOUSE_MASK);
    // The handler gets a reference to its recorder's own copy, so writing 99 there must not reach
    // the second recorder, which still has to see 5.
    first->handler = [](Event& event) {
        event.mouse.x = 99;
        return true;
    };
    Event event = MakeEvent(EVENT_MOUSE);
    event.mouse.x = 5;
    kernel->SendEvent(Pointer<EventCatcher>(), event);
    ASSERT_EQ(second->received.size(), 1u);
    EXPECT_EQ(second->received[0].mouse.x, 5);
}

TEST_F(KernelTest, DuplicateCatcherCountsTwice)
{
    Recorder* twice = Add("twice", UPDATE_MASK);
    Add("other", UPDATE_MASK);
    kernel->AddChild(twice, UPDATE_MASK, 500);
    // One reference for each registration, though it is the same object.
    EXPECT_EQ(twice->GetRefcount(), 2);
    kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(EVENT_UPDATE));
    EXPECT_EQ(log, (std::vector<std::string>{"twice:20", "other:20", "twice:20"}));

    // Changes both registrations of the catcher, at indexes 0 and 2; "other" at index 1 stays
    // alone in the update group.
    EXPECT_TRUE(kernel->ChangeProps(twice, RENDER_MASK, 700));
    EXPECT_EQ(kernel->GetGroup(UPDATE_GROUP), (std::vector<int>{1}));
    EXPECT_EQ(kernel->GetGroup(RENDER_GROUP), (std::vector<int>{0, 2}));
    EXPECT_EQ(kernel->GetChildren()[2].GetPriority(), 700);

    EXPECT_TRUE(kernel->RemoveChild(twice));
    ASSERT_EQ(kernel->GetChildren().size(), 1u);
    EXPECT_TRUE(kernel->GetGroup(RENDER_GROUP).empty());
    // Both registrations go at once, so "other" moves from index 1 to 0 and the group's stored
    // index has to follow.
    EXPECT_EQ(kernel->GetGroup(UPDATE_GROUP), (std::vector<int>{0}));
    EXPECT_EQ(twice->GetRefcount(), 0);
}

TEST_F(KernelTest, NestedKernelPassesEventsOn)
{
    Kernel* inner = new Kernel();
    kernel->AddChild(inner, UPDATE_MASK, 500);
    Recorder* leaf = new Recorder("leaf", &log);
    inner->AddChild(leaf, UPDATE_MASK, 500);
    // The leaf's failure must come out through the inner kernel, which is itself just a child of
    // the outer one.
    leaf->handler = [](Event&) { return false; };
    EXPECT_FALSE(kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(EVENT_UPDATE)));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:20"}));
}

TEST_F(KernelTest, InternalHandlerSeesQuitFirst)
{
    Recorder* child = Add("child", WINDOW_MASK);
    bool quitSeen = false;
    // Reads the flag during delivery, which shows whether the kernel handled the quit event before
    // its children did.
    child->handler = [this, &quitSeen](Event&) {
        quitSeen = kernel->GetQuit();
        return true;
    };
    kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(EVENT_QUIT));
    // Until the internal mask is set, the kernel passes the event on without acting on it itself.
    EXPECT_FALSE(quitSeen);
    kernel->SetInternalMask(RUNNING_INTERNAL_MASK);
    kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(EVENT_QUIT));
    EXPECT_TRUE(quitSeen);
}

TEST_F(KernelTest, UndefinedEventFailsTheCheck)
{
    // The failed check ends the process, so it runs in a forked child. 27 is one past the release
    // event.
    ChildResult result = RunInChild([this] { kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(27)); });
    EXPECT_EQ(result.exitStatus, 2);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[0], "27");
    // Start and end are compared separately because the middle of the message depends on where the
    // check stands.
    EXPECT_EQ(result.lines[1].rfind("Assert failed on ", 0), 0u);
    const std::string tail = " - \"\"Undefined event\" && 0\"";
    EXPECT_EQ(result.lines[1].substr(result.lines[1].size() - tail.size()), tail);
}

namespace {

std::vector<int> TypesOf(const Recorder* recorder)
{
    std::vector<int> types;
    for (const Event& event : recorder->received)
        types.push_back(event.type);
    return types;
}

// Fails the nth event of the given type (counting from 1).
std::function<bool(Event&)> FailNth(int type, int nth)
{
    // The count lives inside the returned function, and copying that function copies the count
    // with it. Events of other types do not advance it, and after the nth matching event later
    // ones succeed again.
    int seen = 0;
    return [type, nth, seen](Event& event) mutable { return event.type != type || ++seen != nth; };
}

} // namespace

TEST_F(KernelTest, MainLoopRunsTheScript)
{
    Recorder* input = Add("input", INPUT_TASK_MASK);
    Recorder* app = Add("app", APPLICATION_MASK);
    // Two full passes of update and render, then a third update that fails: the render of that
    // pass is skipped and the release event follows.
    app->handler = FailNth(EVENT_UPDATE, 3);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(kernel->MainLoop());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TypesOf(app), (std::vector<int>{17, 18, 19, 20, 21, 20, 21, 20, 26}));
    // Registered before the application, the input recorder still gets the third update. It has no
    // render group, and it alone of the two is in the resources group, hence its 16.
    EXPECT_EQ(TypesOf(input), (std::vector<int>{16, 17, 20, 20, 20, 26}));
    // The release event serves the graphics group, where the application is, before the resources
    // group.
    EXPECT_EQ(log.back(), "input:26");
    EXPECT_EQ(kernel->GetInternalMask(), RUNNING_INTERNAL_MASK);
    EXPECT_TRUE(!!kernel->GetTimer());

    EXPECT_EQ(input->received[0].window.caption, "") << "the window is asked for only from the open-window event on";
    const Event& open = app->received[0];
    EXPECT_EQ(open.window.caption, "Quarn Application");
    EXPECT_EQ(open.window.width, 800);
    EXPECT_EQ(open.window.height, 600);
    EXPECT_EQ(open.window.bpp, 24);
    EXPECT_FALSE(open.window.fullscreen);
    EXPECT_EQ(app->received.back().window.caption, "Quarn Application");
    for (const Event& event : app->received) {
        if (event.type == EVENT_UPDATE || event.type == EVENT_RENDER) {
            EXPECT_GE(event.update.elapsed, 0);
        }
    }
}

TEST_F(KernelTest, FailedUpdateEndsLoopBeforeLaterChildren)
{
    Add("first", RESOURCES_MASK | UPDATE_MASK | RENDER_MASK);
    Add("second", UPDATE_MASK | RENDER_MASK)->handler = FailNth(EVENT_UPDATE, 1);
    Add("third", UPDATE_MASK | RENDER_MASK);
    // A failed update is the normal way out of the loop, not an error, so the result is still
    // true.
    EXPECT_TRUE(kernel->MainLoop());
    // "third" gets no update and nobody a render. "first" alone is in a group that the load and
    // release events visit.
    EXPECT_EQ(log, (std::vector<std::string>{"first:16", "first:20", "second:20", "first:26"}));
}

TEST_F(KernelTest, FailedRenderEndsLoop)
{
    Add("app", APPLICATION_MASK)->handler = FailNth(EVENT_RENDER, 2);
    EXPECT_TRUE(kernel->MainLoop());
    EXPECT_EQ(log, (std::vector<std::string>{"app:17", "app:18", "app:19", "app:20", "app:21", "app:20", "app:21", "app:26"}));
}

TEST_F(KernelTest, QuitDuringSuccessfulPassDoesNotEndLoop)
{
    Recorder* app = Add("app", APPLICATION_MASK);
    std::function<bool(Event&)> failThird = FailNth(EVENT_UPDATE, 3);
    // Mutable because the captured copy of failThird has to keep counting from one call to the
    // next. The quit event sent from here re-enters this handler, but being no update it sends
    // nothing further.
    app->handler = [this, failThird](Event& event) mutable {
        if (event.type == EVENT_UPDATE && !kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(EVENT_QUIT)))
            return false;
        return failThird(event);
    };
    EXPECT_TRUE(kernel->MainLoop());
    int updates = 0;
    int quits = 0;
    for (const Event& event : app->received) {
        updates += event.type == EVENT_UPDATE;
        quits += event.type == EVENT_QUIT;
    }
    EXPECT_EQ(updates, 3);
    // Each update sends its quit before the failure is decided, so the third, failing one has sent
    // its quit too.
    EXPECT_EQ(quits, 3);
}

TEST_F(KernelTest, StartUpFailureStopsMainLoop)
{
    struct StartUpCase {
        int type;
        const char* message;
    };
    const StartUpCase cases[] = {
        {EVENT_LOAD_RESOURCES, "Error sending load resources event\n"},
        {EVENT_OPEN_WINDOW, "Error sending openwindow event\n"},
        {EVENT_LOAD_GRAPHICS, "Error sending load graphics resources event\n"},
        {EVENT_INITIAL_SETUP, "Error sending initial setup event\n"},
        {EVENT_RELEASE_RESOURCES, "Error sending release resources event\n"},
    };
    for (const StartUpCase& startUp : cases) {
        SCOPED_TRACE(startUp.type);
        // A fresh kernel for each case, so that no recorder of an earlier case can take part.
        Pointer<Kernel> own = new Kernel();
        Recorder* recorder = new Recorder("all", &log);
        own->AddChild(recorder, ALL_GROUPS_MASK, 500);
        // Failing updates too makes the release event follow at once.
        recorder->handler = [&startUp](Event& event) { return event.type != startUp.type && event.type != EVENT_UPDATE; };
        testing::internal::CaptureStderr();
        EXPECT_FALSE(own->MainLoop());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), startUp.message);
        std::vector<int> expected;
        // Start-up stops at the failing event: a failure at 18 leaves 16, 17, 18 and no release
        // event. For the release case the bound is 20, the update that ends the loop.
        for (int type = EVENT_LOAD_RESOURCES; type <= std::min(startUp.type, static_cast<int>(EVENT_UPDATE)); ++type)
            expected.push_back(type);
        // Once, although the recorder is in both groups the event visits: failing in the first
        // keeps it from the second.
        if (startUp.type == EVENT_RELEASE_RESOURCES)
            expected.push_back(EVENT_RELEASE_RESOURCES);
        EXPECT_EQ(TypesOf(recorder), expected);
    }
}

TEST_F(KernelTest, ChildrenRemovedDuringDeliveryGetNoMore)
{
    // The middle child removes everyone, itself and those after it included,
    // for both groups of the release event.
    Recorder* before = Add("before", GRAPHICS_MASK | RESOURCES_MASK);
    Recorder* remover = Add("remover", GRAPHICS_MASK | RESOURCES_MASK);
    Recorder* after = Add("after", GRAPHICS_MASK | RESOURCES_MASK);
    Recorder* last = Add("last", RESOURCES_MASK);
    // The remover drops its own registration while its handler is still running, so delivery must
    // cope with the list of children emptying under it.
    remover->handler = [this, before, remover, after, last](Event&) {
        for (Recorder* child : {before, remover, after, last})
            kernel->RemoveChild(child);
        return true;
    };
    EXPECT_TRUE(kernel->SendEvent(Pointer<EventCatcher>(), MakeEvent(EVENT_RELEASE_RESOURCES)));
    // "after" is lost from the group being served, "last" from the one still to come, and "before"
    // gets no second delivery for the resources group.
    EXPECT_EQ(log, (std::vector<std::string>{"before:26", "remover:26"}));
    EXPECT_TRUE(kernel->GetChildren().empty());
}

namespace {

// Notes each wait the main loop asks for and whether it was pacing then;
// wants a frame only for looks not drawn yet.
class WaitRecorder : public Pacer {
public:
    bool WantsFrame(const std::string& look) override
    {
        return std::find(looks.begin(), looks.end(), look) == looks.end();
    }
    void FrameDrawn(const std::string& look) override
    {
        looks.push_back(look);
    }
    void Wait(int dueMs) override
    {
        waits.push_back(dueMs);
        // One wait without pacing turns this false for good. It starts true, so it proves
        // something only together with a check that waits were made.
        pacingWhileWaiting = pacingWhileWaiting && GetPacing();
    }

    std::vector<int> waits;
    std::vector<std::string> looks;
    bool pacingWhileWaiting = true;
};

} // namespace

// Each pass's wait gets the soonest time its children asked for, and only
// that pass's: a pass that asks nothing lets the loop rest until input. No
// wait follows the pass that ends the loop.
TEST_F(KernelTest, MainLoopWaitsForTheSoonestPassAskedFor)
{
    WaitRecorder* pacer = new WaitRecorder;
    kernel->SetPacer(pacer);
    // One list per pass, by which the expected waits are 7, -1, 0 and 12: the smallest request, or
    // -1 where there was none. Had requests carried over, the second pass would not yield -1.
    const std::vector<std::vector<int>> asked = {{40, 7, 300}, {}, {0, 5}, {12}};
    size_t pass = 0;
    Recorder* app = Add("app", UPDATE_MASK | RENDER_MASK);
    app->handler = [&](Event& event) {
        if (event.type == EVENT_UPDATE) {
            // The fifth update fails and ends the loop, which is why there are four waits and not
            // five.
            if (pass == asked.size())
                return false;
            for (int ms : asked[pass])
                kernel->WakeWithin(ms);
            ++pass;
        }
        return true;
    };
    // Setting a pacer does not start pacing; the main loop does that for as long as it runs.
    EXPECT_FALSE(pacer->GetPacing());
    // While pacing is off the kernel does not pass the drawn look on to the pacer, so "a" stays
    // wanted and looks stays empty.
    kernel->FrameDrawn("a");
    EXPECT_TRUE(kernel->WantsFrame("a")) << "outside the loop every frame is drawn";
    EXPECT_TRUE(pacer->looks.empty());
    EXPECT_TRUE(kernel->MainLoop());
    EXPECT_EQ(pacer->waits, (std::vector<int>{7, -1, 0, 12}));
    EXPECT_TRUE(pacer->pacingWhileWaiting);
    EXPECT_FALSE(pacer->GetPacing()) << "the release and later passes are not paced";

    // With pacing switched on by hand the pacer's own answer counts: "a" is wanted until it is
    // drawn, while "b", not drawn yet, still is.
    pacer->SetPacing(true);
    EXPECT_TRUE(kernel->WantsFrame("a"));
    kernel->FrameDrawn("a");
    EXPECT_FALSE(kernel->WantsFrame("a"));
    EXPECT_TRUE(kernel->WantsFrame("b"));
}
