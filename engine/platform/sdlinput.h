#ifndef QUARN_PLATFORM_SDLINPUT_H
#define QUARN_PLATFORM_SDLINPUT_H

#include <SDL/SDL.h>
#include <deque>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/kernel.h"
#include "engine/core/memory.h"

// One entry of the key table: state 0 up, 1 went down since the last
// update, 2 held within the initial delay, 3 held and repeating.
struct KeyState {
    int state = 0;
    int held = 0;
    int repeat = 0;
};

// The kernel child that reads keyboard and mouse from SDL's queue and turns
// them into one keyboard event per update and a mouse event on activity.
class SDLInput : public EventCatcher {
public:
    static const int REPEAT_DELAY = 700;
    static const int REPEAT_INTERVAL = 30;
    static const int GRAB_X = 200;
    static const int GRAB_Y = 200;

    SDLInput(Pointer<Kernel> kernel, bool grabMouse);

    bool GotEvent(Event event) override;
    bool Init();
    bool Update(int elapsed);
    bool Close();

private:
    // Null for codes outside the table (unicode can give such codes).
    KeyState* GetKey(int code);
    void KeyDown(const SDL_keysym& key);
    void KeyUp(const SDL_keysym& key);
    void Button(const SDL_MouseButtonEvent& button);
    // Drains SDL's queue: the input joins `waiting`, the rest goes back.
    void TakeEvents();
    // Takes the waiting input up to the first event that must wait for the
    // next update; true when the pointer moved or a button changed.
    bool TakeInput();
    // True when the event moved the pointer or changed a button.
    bool Take(const SDL_Event& event);
    KeyboardEvent AdvanceKeys(int elapsed);
    bool SendMouse(Event event);

    Pointer<Kernel> Kern;
    bool grabMouse;
    int lastX;
    int lastY;
    bool left;
    bool middle;
    bool right;
    int mouseX;
    int mouseY;
    KeyState keys[KEYBOARD_KEYS];
    // The character code each key symbol's last press gave: SDL reports no
    // character on release, so this is how that entry is let go again.
    int pressCharacter[KEYBOARD_KEYS];
    // Input drained from SDL's queue and not yet taken, in order.
    std::deque<SDL_Event> waiting;
};

// The events the input task takes from SDL's queue, as a mask of their
// types.
Uint32 InputEventMask();

// Puts events that the taker does not handle back at the end of SDL's queue,
// in the order they were taken. When the last event taken was an expose
// event, those that nobody handles are dropped instead, so they do not
// circulate forever; input and close requests always go back.
void ReturnPutAsideEvents(std::vector<SDL_Event>& putAside, bool lastWasExpose);

#endif
