/*
 * Keeps the one current GUI context, makes it on first use, and empties it of widgets and themes
 * before it goes.
 */
#include "engine/glwidget/guicontext.h"

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"

GuiContext* GuiContext::current = nullptr;

GuiContext::~GuiContext()
{
    Release();
}

GuiContext& GuiContext::Current()
{
    if (current == nullptr)
        current = new GuiContext();
    return *current;
}

void GuiContext::Renew()
{
    TraceScope scope("GuiContext", "Renew");
    // The destructor runs Release while current still points at the old context, so widget
    // destructors that ask for Current() find the lists they have to leave.
    delete current;
    current = new GuiContext();
}

void GuiContext::Release()
{
    TraceScope scope("GuiContext", "Release");
    // Emptied first: no destructor below then searches the top-level list.
    widgets.clear();
    msgboxParts.clear();
    while (!live.empty())
        delete live.front();
    tags.clear();
    themes.Clear();
    rendering = false;
    msgboxResult = 0;
}
