/*
 * Packs values into one byte string in the order they are added, numbers and pointers as their raw
 * bytes.
 */
#include "engine/glwidget/look.h"

void Look::AddBits(const void* value, size_t size)
{
    bytes.append(static_cast<const char*>(value), size);
}

void Look::Add(bool value)
{
    bytes.push_back(value ? '\1' : '\0');
}

void Look::Add(int value)
{
    AddBits(&value, sizeof value);
}

void Look::Add(uint32_t value)
{
    AddBits(&value, sizeof value);
}

void Look::Add(float value)
{
    AddBits(&value, sizeof value);
}

void Look::Add(Vector value)
{
    for (float component : {value.x, value.y, value.z, value.w})
        Add(component);
}

void Look::Add(const void* pointer)
{
    AddBits(&pointer, sizeof pointer);
}

void Look::Add(const std::string& text)
{
    // The length goes first, so "ab" then "c" differs from "a" then "bc".
    Add(static_cast<uint32_t>(text.size()));
    bytes += text;
}

void Look::Add(const std::vector<std::string>& texts)
{
    Add(static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts)
        Add(text);
}

void Look::Add(const std::list<GLWidget*>& widgets)
{
    // Widgets count by address and order; a change inside one does not show here.
    Add(static_cast<uint32_t>(widgets.size()));
    for (const GLWidget* widget : widgets)
        Add(widget);
}
