/*
 * Drives the input task with SDL events and checks the keyboard and mouse events that reach a
 * recorder. Events are either pushed into SDL's queue by hand, for exact control, or made by the X
 * server, to cover what SDL itself does to them. An update turns queued events into key and button
 * state and sends one keyboard event, then a mouse event when there is something to report. The
 * recorder keeps all events of a test, so counts grow from step to step, and several tests first
 * send one motion just to set the reference position.
 */
#include "engine/platform/sdlinput.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/platform/glrender.h"
#include "tests/platform/recorder.h"
#include "tests/platform/x_server.h"

namespace {

// A kernel with the input task, the renderer (for the real window and its
// event queue) and a recorder for the keyboard and mouse events.
class InputTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without its window.
    // Draining comes last: the pointer entering the new window could otherwise set the reference
    // position that the mouse tests mean to set themselves.
    void SetUp() override
    {
        kernel = new Kernel;
        input = new SDLInput(kernel, false);
        renderer = new GLRender(kernel);
        recorder = new Recorder;
        // Asks for keyboard and mouse events only, so the recorder's last two entries can be
        // checked as the pair from one update.
        kernel->AddChild(recorder, KEYBOARD_MASK | MOUSE_MASK, 500);
        ASSERT_TRUE(input->Init());
        ASSERT_TRUE(renderer->OpenWindow("Quarn Application", 800, 600, 24, false));
        DropWindowEvents();
    }

    void TearDown() override { MMObject::CollectAll(); }

    // Runs one update of the input task and returns its keyboard event.
    KeyboardEvent Step(int elapsed)
    {
        // Counts before and after because the recorder's list runs through the whole test. The
        // checks are EXPECTs, as gtest's ASSERT macros can't be used in a function that returns a
        // value.
        size_t before = recorder->OfType(EVENT_KEYBOARD).size();
        EXPECT_TRUE(input->Update(elapsed));
        std::vector<Event> keyboards = recorder->OfType(EVENT_KEYBOARD);
        EXPECT_EQ(keyboards.size(), before + 1) << "one keyboard event per update";
        return keyboards.back().keyboard;
    }

    // Holds the mouse events since the test began; a test tells a new one by the count having
    // grown.
    std::vector<Event> Mice() const { return recorder->OfType(EVENT_MOUSE); }

    Pointer<Kernel> kernel;
    SDLInput* input = nullptr;
    GLRender* renderer = nullptr;
    Recorder* recorder = nullptr;
};

// The symbol names the key and the character is what it types, so the two can differ: SDLK_a with
// 'A' for a shifted key.
void PushKey(Uint8 type, SDLKey symbol, Uint16 character)
{
    SDL_Event event = {};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = symbol;
    event.key.keysym.unicode = character;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// Only the absolute position is filled in and the relative fields stay 0, so the deltas the tests
// expect can come only from comparing positions.
void PushMotion(int x, int y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// The event carries a position of its own, so a click can move the pointer without a motion event.
void PushButton(Uint8 type, Uint8 button, int x, int y)
{
    SDL_Event event = {};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// Codes come out in ascending order, so lists can be compared whole: 'A' is 65 and comes before
// 'a', 97. This also catches keys that should not be there.
std::vector<int> DownKeys(const KeyboardEvent& keyboard)
{
    std::vector<int> codes;
    for (int k = 0; k < KEYBOARD_KEYS; ++k)
        if (keyboard.down[k])
            codes.push_back(k);
    return codes;
}

// A key is down for as long as it is held, but fired only in the update of its press and in those
// of its repeats.
std::vector<int> FiredKeys(const KeyboardEvent& keyboard)
{
    std::vector<int> codes;
    for (int k = 0; k < KEYBOARD_KEYS; ++k)
        if (keyboard.fired[k])
            codes.push_back(k);
    return codes;
}

TEST_F(InputTest, UpdateWithoutInputSendsOneEmptyKeyboardEventAndNoMouseEvent)
{
    KeyboardEvent keyboard = Step(16);
    EXPECT_TRUE(DownKeys(keyboard).empty());
    EXPECT_TRUE(FiredKeys(keyboard).empty());
    EXPECT_TRUE(Mice().empty());
}

TEST_F(InputTest, HeldKeyRepeatsAfterTheDelayAtTheRepeatInterval)
{
    struct Case {
        int elapsed;
        int updates;
        std::vector<int> firedAt; // update numbers, counted from 1
    };
    // With steps of 16 the first repeat comes in update 45, 44 * 16 = 704 after the press; with
    // steps of 10 in update 72, 710 after it. One more follows in the next update, then one every
    // second update (32) or every fourth (40), since a repeat can only fall on an update.
    const Case cases[] = {
        {16, 60, {1, 45, 46, 48, 50, 52, 54, 56, 58, 60}},
        {10, 90, {1, 72, 73, 77, 81, 85, 89}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        PushKey(SDL_KEYDOWN, SDLK_x, 'x');
        std::vector<int> firedAt;
        for (int update = 1; update <= c.updates; ++update) {
            KeyboardEvent keyboard = Step(c.elapsed);
            EXPECT_EQ(DownKeys(keyboard), std::vector<int>{'x'}) << "update " << update;
            if (keyboard.fired['x'])
                firedAt.push_back(update);
        }
        EXPECT_EQ(firedAt, c.firedAt);

        // The release must end both the state and the repeats. The next case presses the key again
        // and expects it to fire in update 1, so no repeat time may carry over.
        PushKey(SDL_KEYUP, SDLK_x, 0);
        for (int update = 0; update < 3; ++update) {
            KeyboardEvent keyboard = Step(c.elapsed);
            EXPECT_TRUE(DownKeys(keyboard).empty());
            EXPECT_TRUE(FiredKeys(keyboard).empty());
        }
    }
}

TEST_F(InputTest, PressAndReleaseOfOneDrainAreSeenInTwoUpdatesInTheirOrder)
{
    PushMotion(10, 10);
    Step(16);
    // A release waits for the next update, and what came after it with it.
    PushKey(SDL_KEYDOWN, SDLK_q, 'q');
    PushKey(SDL_KEYUP, SDLK_q, 0);
    PushKey(SDL_KEYDOWN, SDLK_w, 'w');
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41);
    PushMotion(32, 42);
    struct Seen {
        std::vector<int> down, fired;
    };
    // Update 1 stops before the release of q, so q is seen down. Update 2 takes that release, the
    // press of w and the left press, and stops at the button's release. Update 3 takes the rest; w
    // stays down but does not fire again.
    const Seen seen[] = {{{'q'}, {'q'}}, {{'w'}, {'w'}}, {{'w'}, {}}};
    for (const Seen& update : seen) {
        KeyboardEvent keyboard = Step(16);
        EXPECT_EQ(DownKeys(keyboard), update.down);
        EXPECT_EQ(FiredKeys(keyboard), update.fired);
    }
    // Update 1 had no pointer event, so there are two mouse events. The second covers the release
    // at 31 and the motion to 32 together and reports the later position.
    ASSERT_EQ(Mice().size(), 2u);
    EXPECT_TRUE(Mice()[0].mouse.left);
    EXPECT_EQ(Mice()[0].mouse.x, 30);
    EXPECT_FALSE(Mice()[1].mouse.left);
    EXPECT_EQ(Mice()[1].mouse.x, 32);

    // The wheel's presses hold nothing back.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 50, 50);
    // All four events are taken in one update and give one mouse event; had the wheel's release
    // been held back like the left button's, x would still be 50.
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, 50, 50);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 50, 50);
    PushMotion(60, 70);
    Step(16);
    ASSERT_EQ(Mice().size(), 3u);
    EXPECT_EQ(Mice().back().mouse.x, 60);
}

TEST_F(InputTest, TapsThroughTheXServerAreSeenPressedInOneUpdateEach)
{
    ASSERT_TRUE(MovePointerTo(400, 300)); // the keyboard follows the pointer
    // Without this wait the step could find nothing, and the click would become the first pointer
    // activity.
    ASSERT_TRUE(AwaitQueued(SDL_MOUSEMOTIONMASK, 1));
    Step(16); // the reference position

    struct Update {
        KeyboardEvent keyboard;
        MouseEvent mouse; // the buttons as last reported
    };
    const Uint32 buttons = SDL_MOUSEBUTTONDOWNMASK | SDL_MOUSEBUTTONUPMASK;
    const Uint32 keys = SDL_KEYDOWNMASK | SDL_KEYUPMASK;
    struct Case {
        const char* name;
        std::function<bool()> tap;
        Uint32 mask;
        int events;
        std::function<bool(const Update&)> pressed;
        std::vector<bool> seen; // pressed, update by update
    };
    // Each list runs one update past the last release, to show that the state stays up. In the
    // double click the second press gets an update of its own after the first release; taken
    // together with it, the button would seem never to have come up.
    const Case cases[] = {
        {"left click", [] { return ClickButton(1, 1); }, buttons, 2, [](const Update& u) { return u.mouse.left; },
            {true, false, false}},
        {"right click", [] { return ClickButton(3, 1); }, buttons, 2, [](const Update& u) { return u.mouse.right; },
            {true, false, false}},
        {"double click", [] { return ClickButton(1, 2); }, buttons, 4, [](const Update& u) { return u.mouse.left; },
            {true, false, true, false, false}},
        {"Escape", [] { return TapKey("Escape"); }, keys, 2,
            [](const Update& u) { return u.keyboard.down[SDLK_ESCAPE] && u.keyboard.fired[SDLK_ESCAPE]; },
            {true, false, false}},
        {"letter", [] { return TapKey("a"); }, keys, 2,
            [](const Update& u) { return u.keyboard.down['a'] && u.keyboard.fired['a']; }, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.tap());
        // The whole tap must be queued before the first step. If the release came in later, press
        // and release would fall into different drains anyway and the case would prove nothing.
        ASSERT_TRUE(AwaitQueued(c.mask, c.events)) << "the X server's events reached SDL's queue";
        std::vector<bool> seen;
        for (size_t update = 0; update < c.seen.size(); ++update) {
            Update u;
            u.keyboard = Step(16);
            // An update without pointer activity sends no mouse event, so the last one reported
            // still describes the buttons.
            if (!Mice().empty())
                u.mouse = Mice().back().mouse;
            seen.push_back(c.pressed(u));
        }
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(InputTest, KeysTypedThroughTheXServerCarryTheirShiftedCharacters)
{
    ASSERT_TRUE(MovePointerTo(400, 300));
    ASSERT_TRUE(TypeText(" 50%% T~"));
    // Eight keys and two Shift releases: SDL takes a release followed at once
    // by a press of the same key for the X server's auto-repeat and keeps
    // neither, so Shift stays down through "%%" and through "T~".
    ASSERT_TRUE(AwaitQueued(SDL_KEYUPMASK, 10));
    // The printable codes fired, update by update: a shifted key fires its
    // character and its own symbol.
    std::vector<std::string> typed;
    // Thirty updates of 16 make 480, less than the 704 at which a held key first repeats, so each
    // entry is a real press. Shift's own code lies above this range and adds nothing.
    for (int update = 0; update < 30; ++update) {
        KeyboardEvent keyboard = Step(16);
        std::string printable;
        for (int k = 32; k < 127; ++k)
            if (keyboard.fired[k])
                printable += static_cast<char>(k);
        if (!printable.empty())
            typed.push_back(printable);
    }
    // Within an entry the characters are in code order: % is 37 and 5 is 53, hence "%5". The list
    // assumes a keyboard layout with % on the 5 key and the tilde on the backquote key.
    EXPECT_EQ(typed, (std::vector<std::string>{" ", "5", "0", "%5", "%5", " ", "Tt", "`~"}));
}

TEST_F(InputTest, ShiftedKeySetsSymbolAndCharacterAndReleasesBoth)
{
    PushKey(SDL_KEYDOWN, SDLK_a, 'A');
    KeyboardEvent pressed = Step(16);
    EXPECT_EQ(DownKeys(pressed), (std::vector<int>{'A', 'a'}));
    EXPECT_EQ(FiredKeys(pressed), (std::vector<int>{'A', 'a'}));

    // SDL gives no character code with the release.
    PushKey(SDL_KEYUP, SDLK_a, 0);
    // The release names only the key, so the task has to know by itself that 'A' went down with
    // it. Sixty updates of 16 make 960, well past the first repeat at 704, so an 'A' left behind
    // would show.
    for (int update = 0; update < 60; ++update) {
        KeyboardEvent keyboard = Step(16);
        ASSERT_TRUE(DownKeys(keyboard).empty()) << "update " << update;
        ASSERT_TRUE(FiredKeys(keyboard).empty()) << "update " << update;
    }
}

TEST_F(InputTest, CharacterCodesBeyondTheKeyTableAreIgnored)
{
    // 512 + 'a' would press 'a' as well if codes were wrapped at 512 instead of ignored. 0xFFFF is
    // the largest value the field can hold. The key's own symbol must still go down each time.
    const Uint16 characters[] = {512, 512 + 'a', 0x263A, 0xFFFF};
    for (Uint16 character : characters) {
        SCOPED_TRACE(character);
        PushKey(SDL_KEYDOWN, SDLK_b, character);
        KeyboardEvent pressed = Step(16);
        EXPECT_EQ(DownKeys(pressed), std::vector<int>{'b'});
        EXPECT_EQ(FiredKeys(pressed), std::vector<int>{'b'});
        PushKey(SDL_KEYUP, SDLK_b, character);
        EXPECT_TRUE(DownKeys(Step(16)).empty());
    }
}

TEST_F(InputTest, FirstPointerMotionOnlySetsTheReference)
{
    PushMotion(100, 200);
    Step(16);
    EXPECT_TRUE(Mice().empty());

    // Deltas are taken from the last position: dx = 130 - 100 = 30 and dy = 200 - 150 = 50, as y
    // grows downwards on the screen. The next motion gives 120 - 130 = -10 and 150 - 170 = -20.
    PushMotion(130, 150);
    Step(16);
    ASSERT_EQ(Mice().size(), 1u);
    MouseEvent mouse = Mice().back().mouse;
    EXPECT_EQ(mouse.x, 130);
    EXPECT_EQ(mouse.y, 150);
    EXPECT_EQ(mouse.dx, 30);
    EXPECT_EQ(mouse.dy, 50) << "moving up gives a positive dy";

    PushMotion(120, 170);
    Step(16);
    ASSERT_EQ(Mice().size(), 2u);
    EXPECT_EQ(Mice().back().mouse.dx, -10);
    EXPECT_EQ(Mice().back().mouse.dy, -20);

    const std::vector<Event>& events = recorder->GetEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].type, EVENT_KEYBOARD) << "the mouse event follows the keyboard event";
    EXPECT_EQ(events.back().type, EVENT_MOUSE);

    PushKey(SDL_KEYDOWN, SDLK_m, 'm');
    Step(16);
    Step(16);
    EXPECT_EQ(Mice().size(), 2u) << "no mouse event without pointer activity";
}

// A window that opens under the pointer, or a pointer that comes in and
// clicks at once: the press is in the first activity, and is not lost.
TEST_F(InputTest, APressInTheFirstPointerActivityIsSentWithoutMotion)
{
    PushMotion(100, 200);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    Step(16);
    ASSERT_EQ(Mice().size(), 1u);
    MouseEvent pressed = Mice().back().mouse;
    EXPECT_TRUE(pressed.left);
    EXPECT_EQ(pressed.x, 100);
    EXPECT_EQ(pressed.y, 200);
    EXPECT_EQ(pressed.dx, 0);
    EXPECT_EQ(pressed.dy, 0);

    // Measured from the press, dx = 110 - 100 and dy = 200 - 190.
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 190);
    Step(16);
    ASSERT_EQ(Mice().size(), 2u);
    EXPECT_FALSE(Mice().back().mouse.left);
    EXPECT_EQ(Mice().back().mouse.dx, 10) << "the press set the reference";
    EXPECT_EQ(Mice().back().mouse.dy, 10);
}

TEST_F(InputTest, ButtonsSetTheirFlagsAndWheelButtonsOnlyMoveThePosition)
{
    PushMotion(10, 10);
    Step(16);

    struct Case {
        Uint8 type;
        Uint8 button;
        bool left, middle, right;
    };
    // The rows run in order and share their state, so each lists the flags left by all rows up to
    // it: left, pressed in the first row, stays set until the seventh releases it. Moving a row
    // changes what later rows must expect.
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, true, false, false},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, true, false, false},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, true, false, false},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, true, true, false},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, true, true, false},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, true, true, true},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, false, true, true},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN, false, true, true},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, false, false, true},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, false, false, false},
    };
    int x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << int(c.button) << " type " << int(c.type));
        // Runs from 15 in the first row to 60 in the last, so each row reports a position that no
        // earlier event could have given.
        x += 5;
        PushButton(c.type, c.button, x, 40);
        size_t before = Mice().size();
        Step(16);
        ASSERT_EQ(Mice().size(), before + 1);
        MouseEvent mouse = Mice().back().mouse;
        EXPECT_EQ(mouse.x, x);
        EXPECT_EQ(mouse.y, 40);
        EXPECT_EQ(mouse.left, c.left);
        EXPECT_EQ(mouse.middle, c.middle);
        EXPECT_EQ(mouse.right, c.right);
    }
}

TEST_F(InputTest, RefusedKeyboardEventFailsTheUpdateBeforeTheMouseEvent)
{
    PushMotion(50, 50);
    Step(16);
    // Set only after the first step, which has to succeed. The recorder keeps an event before it
    // asks the hook, so an empty mouse list means that no mouse event was sent, not that one was
    // refused.
    recorder->SetHook([](const Event& event) { return event.type != EVENT_KEYBOARD; });
    PushMotion(60, 60);
    // Step can't be used here because it expects success. With the reference already set, the
    // motion to 60, 60 would otherwise have produced a mouse event.
    EXPECT_FALSE(input->Update(16));
    EXPECT_TRUE(Mice().empty());
}

} // namespace
