#ifndef QUARN_CORE_EVENT_H
#define QUARN_CORE_EVENT_H

#include <string>

const int EVENT_LOAD_RESOURCES = 16;
const int EVENT_OPEN_WINDOW = 17;
const int EVENT_LOAD_GRAPHICS = 18;
const int EVENT_INITIAL_SETUP = 19;
const int EVENT_UPDATE = 20;
const int EVENT_RENDER = 21;
const int EVENT_AFTER_RENDER = 22;
const int EVENT_MOUSE = 23;
const int EVENT_KEYBOARD = 24;
const int EVENT_QUIT = 25;
const int EVENT_RELEASE_RESOURCES = 26;

const int KEYBOARD_KEYS = 512;

// Pointer position in window pixels, origin top left; dy is positive when
// the pointer moved up.
struct MouseEvent {
    int x = 0;
    int y = 0;
    int z = 0;
    int dx = 0;
    int dy = 0;
    int dz = 0;
    bool left = false;
    bool middle = false;
    bool right = false;
};

struct KeyboardEvent {
    KeyboardEvent();

    bool down[KEYBOARD_KEYS];
    // Set in the update in which the key went down and at each auto-repeat.
    bool fired[KEYBOARD_KEYS];
    int modifiers;
};

struct UpdateEvent {
    int elapsed = 0;
};

struct WindowEvent {
    std::string caption;
    int width = 800;
    int height = 600;
    int bpp = 24;
    bool fullscreen = false;
};

// The one event record, always passed by value so that every recipient
// works on its own copy.
struct Event {
    int type = 0;
    MouseEvent mouse;
    KeyboardEvent keyboard;
    UpdateEvent update;
    WindowEvent window;
};

#endif
