#ifndef QUARN_GLWIDGET_LOOK_H
#define QUARN_GLWIDGET_LOOK_H

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/vector.h"

class GLWidget;

// The bytes of everything a picture of the GUI is drawn from: two pictures
// drawn from equal looks are equal. Values are written as their exact bits,
// each text and list with its length, so no two different inputs can write
// the same bytes.
class Look {
public:
    void Add(bool value);
    void Add(int value);
    void Add(uint32_t value);
    void Add(float value);
    void Add(Vector value);
    void Add(const void* pointer);
    void Add(const std::string& text);
    void Add(const std::vector<std::string>& texts);
    // Which widgets, in order.
    void Add(const std::list<GLWidget*>& widgets);

    const std::string& GetBytes() const { return bytes; }

private:
    void AddBits(const void* value, size_t size);

    std::string bytes;
};

#endif
