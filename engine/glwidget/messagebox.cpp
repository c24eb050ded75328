#include <list>

#include "engine/core/trace.h"
#include "engine/glwidget/button.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwindow.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/label.h"
#include "engine/glwidget/theme.h"

namespace {

struct BoxButton {
    int code;
    const char* tag;
    const char* caption;
};

// In the order the closing check reads them: the last clicked gives the result.
const BoxButton boxButtons[] = {
    {1, "__msgbox_ok", "OK"},
    {2, "__msgbox_cancel", "Cancel"},
    {4, "__msgbox_yes", "Yes"},
    {8, "__msgbox_no", "No"},
};

// These names are tied to positions in boxButtons, so a reordered table needs them changed too.
const BoxButton& ok = boxButtons[0];
const BoxButton& cancel = boxButtons[1];
const BoxButton& yes = boxButtons[2];
const BoxButton& no = boxButtons[3];

// The buttons of a set in the order they stand in the row; empty for a set
// that is not accepted.
std::list<const BoxButton*> ButtonRow(int buttons)
{
    // Each set is the sum of its buttons' codes: 12 is 4 + 8, and 14 is 4 + 8 + 2. The single OK
    // button, set 1, is made by the caller without a row.
    switch (buttons) {
    case 3:
        return {&ok, &cancel};
    case 12:
        return {&yes, &no};
    case 14:
        return {&yes, &no, &cancel};
    default:
        return {};
    }
}

} // namespace

bool GuiContext::MessageBox(const std::string& message, int buttons)
{
    TraceScope scope("GuiContext", "MessageBox");
    Theme* theme = ReplaceTheme(themes, "messagebox");
    theme->Read("messagebox.theme");
    if (GetByTag("__msgbox", false) != nullptr)
        return true;

    // Closing destroys the window and with it exactly its parts made here.
    GLWindow* window = new GLWindow("__msgbox", nullptr, Vector(0, 0), theme, "Message box", true);
    msgbox = window;
    auto made = [window](auto* part) {
        window->AddPart(part);
        return part;
    };
    widgets.push_back(window);
    Label* label = made(new Label("__msgbox_message", window, Vector(0, 0.2f), theme, message));
    window->AddChild(label);

    GLWidget* row = nullptr;
    if (buttons == 1) {
        row = made(new Button(ok.tag, window, Vector(0, 0), theme, ok.caption));
        window->AddChild(row);
    } else {
        row = made(new Frame("__msgbox_frm", window, Vector(0, 0), theme, false));
        window->AddChild(row);
        float x = 0;
        for (const BoxButton* button : ButtonRow(buttons)) {
            row->AddChild(made(new Button(button->tag, row, Vector(x, 0), theme, button->caption)));
            x += 0.2f;
        }
    }

    window->Solidify();
    window->Centre(row, true, false);
    window->Centre(label, true, false);
    Vector box = window->Getbbox();
    *window += Vector(-(box.z - box.x) / 2, -(box.w - box.y) / 2);
    return true;
}

int GuiContext::MessageBoxResult()
{
    TraceScope scope("GuiContext", "MessageBoxResult");
    int result = msgboxResult;
    msgboxResult = 0;
    return result;
}

void GuiContext::CloseMessageBox()
{
    TraceScope scope("GuiContext", "CloseMessageBox");
    bool close = false;
    for (const BoxButton& button : boxButtons) {
        GLWidget* widget = GetByTag(button.tag, false);
        if (widget != nullptr && widget->BeenClicked()) {
            msgboxResult = button.code;
            close = true;
        }
    }
    // The window leaves the top-level widgets and the message box as it is
    // destroyed; a widget of the caller's that shares a tag keeps it.
    if (close && msgbox != nullptr)
        Destroy(msgbox);
}
