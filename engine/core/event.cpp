/*
 * Starts a KeyboardEvent with no key down or fired and no modifiers set.
 */
#include "engine/core/event.h"

#include <algorithm>

#include "engine/core/trace.h"

KeyboardEvent::KeyboardEvent()
{
    TraceScope scope("KeyboardEvent", "KeyboardEvent");
    std::fill(down, down + KEYBOARD_KEYS, false);
    std::fill(fired, fired + KEYBOARD_KEYS, false);
    modifiers = 0;
}
