/*
 * Loads help texts into a map keyed by widget tag and turns the pointer's position into one of
 * them. Show hands the widget manager's list to TextAt, which picks the window under the pointer
 * and lets Search descend into it. The Find without arguments must run first, since Show does
 * nothing while label is null.
 */
#include "game/app/helpline.h"

#include <fstream>
#include <iostream>

#include "engine/core/trace.h"
#include "engine/glwidget/box.h"
#include "engine/glwidget/glwidget.h"

const char* const HelpLine::IdleText = "Rest the pointer on a control to see what it does.";

namespace {

bool UnderPointer(GLWidget* widget)
{
    return InBox(widget->GetMouse(), widget->Getbbox());
}

}

bool HelpLine::Read(const std::string& file)
{
    TraceScope scope("HelpLine", "Read");
    std::ifstream in(file);
    if (!in) {
        std::cerr << "Cannot read the help file " << file << std::endl;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 2, "//") == 0)
            continue;
        size_t end = line.find_first_of(" \t", start);
        size_t text = end == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", end);
        // A tag with no text after it makes no entry, so its widget counts as having no help.
        if (text == std::string::npos)
            continue;
        // A tag that comes twice keeps its later text.
        texts[line.substr(start, end - start)] = line.substr(text);
    }
    return true;
}

const std::string* HelpLine::Find(const std::string& tag) const
{
    const auto entry = texts.find(tag);
    return entry == texts.end() ? nullptr : &entry->second;
}

// A child is tried only when its parent's box holds the pointer, last child first. Its own tag is
// looked up after the children fail, so inner help wins over outer.
const std::string* HelpLine::Search(GLWidget* widget) const
{
    if (!UnderPointer(widget))
        return nullptr;
    const std::list<GLWidget*>& children = widget->GetChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const std::string* found = Search(*child);
        if (found)
            return found;
    }
    return Find(widget->GetTag());
}

std::string HelpLine::TextAt(const std::list<GLWidget*>& widgets) const
{
    TraceScope scope("HelpLine", "TextAt");
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
        if (UnderPointer(*widget)) {
            const std::string* found = Search(*widget);
            // The first window hit decides: without help there, the windows below it are not
            // searched.
            return found ? *found : IdleText;
        }
    }
    return IdleText;
}

void HelpLine::Find()
{
    TraceScope scope("HelpLine", "Find");
    label = GLWidget::GetByTag("helpline", false);
}

void HelpLine::Show() const
{
    TraceScope scope("HelpLine", "Show");
    if (label)
        label->SetText(TextAt(GLWidget::GetWidgets()));
}
