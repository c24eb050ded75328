#include "engine/glwidget/guicontext.h"

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"

GuiContext* GuiContext::current = nullptr;

GuiContext::~GuiContext()
{
    // Emptied first: no destructor below then searches the top-level list.
    widgets.clear();
    msgboxParts.clear();
    while (!live.empty())
        delete live.front();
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
    delete current;
    current = new GuiContext();
}
