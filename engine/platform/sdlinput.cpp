#include "engine/platform/sdlinput.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <utility>

namespace {

// The presses and releases of keys and mouse buttons taken in one update. A
// second change of the same key or button waits for the next update, so the
// GUI sees every press as pressed, and every release as released, once.
class InputChanges {
public:
    // True when the event may be taken in this update (recorded then).
    bool Admit(const SDL_Event& event)
    {
        TraceScope scope("InputChanges", "Admit");
        std::pair<bool, int> control;
        bool down;
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            control = {false, event.key.keysym.sym};
            down = event.type == SDL_KEYDOWN;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The wheel's presses are never seen as pressed; holding them
            // back would only delay the pointer.
            if (event.button.button > SDL_BUTTON_RIGHT)
                return true;
            control = {true, event.button.button};
            down = event.type == SDL_MOUSEBUTTONDOWN;
            break;
        default:
            return true;
        }
        // Only a change of direction is refused. When a press and release of one key arrive
        // together, the press is taken now and the release in the next update; a repeated press
        // passes.
        auto taken = changes.find(control);
        if (taken != changes.end() && taken->second != down)
            return false;
        changes[control] = down;
        return true;
    }

private:
    // Each key (false, its symbol) and button (true, its number) changed so
    // far, and whether it went down.
    std::map<std::pair<bool, int>, bool> changes;
};

// The events the input task keeps for itself.
bool IsInput(Uint8 type)
{
    TraceScope scope("", "IsInput");
    return (SDL_EVENTMASK(type) & InputEventMask()) != 0;
}

// The input task's input and the renderer's close request.
bool IsHandled(Uint8 type)
{
    TraceScope scope("", "IsHandled");
    return IsInput(type) || type == SDL_QUIT;
}

} // namespace

// A lastY of -1 marks that no pointer position is known yet; SendMouse tests for it.
SDLInput::SDLInput(Pointer<Kernel> kernel, bool grabMouse)
    : Kern(kernel), grabMouse(grabMouse), lastX(-1), lastY(-1), left(false), middle(false), right(false),
      mouseX(0), mouseY(0), pressCharacter()
{
    TraceScope scope("SDLInput", "SDLInput");
    Kern->AddChild(this, INPUT_TASK_MASK, INPUT_TASK_PRIORITY);
}

bool SDLInput::GotEvent(Event event)
{
    TraceScope scope("SDLInput", "GotEvent");
    switch (event.type) {
    case EVENT_UPDATE:
        return Update(event.update.elapsed);
    case EVENT_LOAD_RESOURCES:
        return Init();
    case EVENT_RELEASE_RESOURCES:
        return Close();
    default:
        return true;
    }
}

bool SDLInput::Init()
{
    TraceScope scope("SDLInput", "Init");
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_NOPARACHUTE) < 0) {
        std::cerr << "SDL_Init() failed. SDL Error: " << SDL_GetError() << std::endl;
        SDL_Quit();
        return false;
    }
    for (KeyState& key : keys)
        key = KeyState();
    left = middle = right = false;
    // KeyDown needs the character of each press, which SDL 1.2 fills in only with this switched
    // on.
    SDL_EnableUNICODE(1);
    return true;
}

bool SDLInput::Update(int elapsed)
{
    TraceScope scope("SDLInput", "Update");
    ASSERT(Kern);
    bool mouseChanged = TakeInput();
    // Input held back for the next update must not wait for more input.
    if (!waiting.empty())
        Kern->WakeWithin(0);
    Event event;
    event.type = EVENT_KEYBOARD;
    event.keyboard = AdvanceKeys(elapsed);
    if (!Kern->SendEvent(this, event))
        return false;
    if (mouseChanged && !SendMouse(event))
        return false;
    if (grabMouse) {
        lastX = GRAB_X;
        lastY = GRAB_Y;
        SDL_WarpMouse(GRAB_X, GRAB_Y);
        SDL_ShowCursor(0);
    }
    return true;
}

bool SDLInput::Close()
{
    TraceScope scope("SDLInput", "Close");
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return true;
}

KeyState* SDLInput::GetKey(int code)
{
    TraceScope scope("SDLInput", "GetKey");
    if (code < 0 || code >= KEYBOARD_KEYS)
        return nullptr;
    return &keys[code];
}

// One table serves characters and key symbols, so a press marks both entries: Shift with the A key
// gives character 65 and symbol 97. GetKey filters out codes beyond the table.
void SDLInput::KeyDown(const SDL_keysym& key)
{
    TraceScope scope("SDLInput", "KeyDown");
    if (KeyState* character = GetKey(key.unicode))
        character->state = 1;
    if (KeyState* symbol = GetKey(key.sym)) {
        symbol->state = 1;
        pressCharacter[key.sym] = key.unicode;
    }
}

void SDLInput::KeyUp(const SDL_keysym& key)
{
    TraceScope scope("SDLInput", "KeyUp");
    // SDL 1.2 gives a valid character only with presses, so KeyDown's record supplies the one to
    // clear. Without it the character's entry would stay down after the key came up.
    int codes[3] = {key.unicode, key.sym, 0};
    if (GetKey(key.sym))
        codes[2] = pressCharacter[key.sym];
    for (int code : codes) {
        if (KeyState* entry = GetKey(code)) {
            entry->state = 0;
            entry->held = 0;
        }
    }
}

void SDLInput::Button(const SDL_MouseButtonEvent& button)
{
    TraceScope scope("SDLInput", "Button");
    bool pressed = button.state == SDL_PRESSED;
    if (button.button == SDL_BUTTON_LEFT)
        left = pressed;
    else if (button.button == SDL_BUTTON_MIDDLE)
        middle = pressed;
    else if (button.button == SDL_BUTTON_RIGHT)
        right = pressed;
}

void SDLInput::TakeEvents()
{
    TraceScope scope("SDLInput", "TakeEvents");
    SDL_PumpEvents();
    std::vector<SDL_Event> putAside;
    SDL_Event event;
    Uint8 lastType = SDL_NOEVENT;
    while (SDL_PollEvent(&event)) {
        lastType = event.type;
        if (IsInput(event.type))
            waiting.push_back(event);
        else
            putAside.push_back(event);
    }
    // Put back only after the loop; inside it SDL_PollEvent would keep returning the same events.
    ReturnPutAsideEvents(putAside, lastType == SDL_VIDEOEXPOSE);
}

bool SDLInput::TakeInput()
{
    TraceScope scope("SDLInput", "TakeInput");
    TakeEvents();
    // Starts empty in each update, so the first waiting event is always admitted and a held-back
    // one goes through next time.
    InputChanges changes;
    bool mouseChanged = false;
    // What follows a held-back event waits with it, so input keeps its order.
    while (!waiting.empty() && changes.Admit(waiting.front())) {
        // Take stands first so that it runs even when mouseChanged is already true.
        mouseChanged = Take(waiting.front()) || mouseChanged;
        waiting.pop_front();
    }
    return mouseChanged;
}

bool SDLInput::Take(const SDL_Event& event)
{
    TraceScope scope("SDLInput", "Take");
    switch (event.type) {
    case SDL_KEYDOWN:
        KeyDown(event.key.keysym);
        return false;
    case SDL_KEYUP:
        KeyUp(event.key.keysym);
        return false;
    case SDL_MOUSEMOTION:
        mouseX = event.motion.x;
        mouseY = event.motion.y;
        return true;
    // Only input types reach the waiting list, so what remains is a button event, which also
    // carries the pointer's position.
    default:
        mouseX = event.button.x;
        mouseY = event.button.y;
        Button(event.button);
        return true;
    }
}

KeyboardEvent SDLInput::AdvanceKeys(int elapsed)
{
    TraceScope scope("SDLInput", "AdvanceKeys");
    KeyboardEvent keyboard;
    keyboard.modifiers = SDL_GetModState();
    bool held = false;
    for (int k = 0; k < KEYBOARD_KEYS; ++k) {
        KeyState& key = keys[k];
        held = held || key.state != 0;
        keyboard.down[k] = key.state != 0;
        key.repeat += elapsed;
        if (key.state == 1) {
            key.state = 2;
            keyboard.fired[k] = true;
        } else if (key.state == 2) {
            key.held += elapsed;
            if (key.held > REPEAT_DELAY) {
                key.state = 3;
                keyboard.fired[k] = true;
            }
        } else if (key.state == 3 && key.repeat > REPEAT_INTERVAL) {
            key.repeat = 0;
            keyboard.fired[k] = true;
        } else if (key.state == 0) {
            key.repeat = 0;
            key.held = 0;
        }
    }
    // A held key's repeats come with time alone.
    if (held)
        Kern->WakeWithin(REPEAT_INTERVAL);
    return keyboard;
}

bool SDLInput::SendMouse(Event event)
{
    TraceScope scope("SDLInput", "SendMouse");
    bool first = lastY == -1;
    // The first activity only sets the reference for the motion, but a
    // press in it is a click the player made: it goes out, as no motion.
    bool pressed = left || middle || right;
    if (first && pressed) {
        lastX = mouseX;
        lastY = mouseY;
    }
    event.type = EVENT_MOUSE;
    event.mouse.dx = mouseX - lastX;
    event.mouse.dy = lastY - mouseY;
    event.mouse.dz = 0;
    event.mouse.x = mouseX;
    event.mouse.y = mouseY;
    event.mouse.z = 0;
    lastX = mouseX;
    lastY = mouseY;
    event.mouse.left = left;
    event.mouse.middle = middle;
    event.mouse.right = right;
    return (first && !pressed) || Kern->SendEvent(this, event);
}

Uint32 InputEventMask()
{
    return SDL_EVENTMASK(SDL_KEYDOWN) | SDL_EVENTMASK(SDL_KEYUP) | SDL_EVENTMASK(SDL_MOUSEMOTION)
        | SDL_EVENTMASK(SDL_MOUSEBUTTONDOWN) | SDL_EVENTMASK(SDL_MOUSEBUTTONUP);
}

void ReturnPutAsideEvents(std::vector<SDL_Event>& putAside, bool lastWasExpose)
{
    TraceScope scope("", "ReturnPutAsideEvents");
    // After an expose only input and the close request survive; other events do not go round the
    // queue again.
    if (lastWasExpose)
        putAside.erase(std::remove_if(putAside.begin(), putAside.end(),
                           [](const SDL_Event& event) { return !IsHandled(event.type); }),
            putAside.end());
    if (putAside.empty())
        return;
    // Appends the events at the back of the queue in their old order.
    SDL_PeepEvents(putAside.data(), static_cast<int>(putAside.size()), SDL_ADDEVENT, 0);
}
