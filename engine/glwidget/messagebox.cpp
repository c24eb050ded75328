/*
 * Builds the GUI's message box from ordinary widgets, reports which button was clicked and
 * destroys the box again. The parts go by fixed tags, and a call made while "__msgbox" can be
 * found builds nothing new. CloseMessageBox looks for a clicked button and stores its code in the
 * context, from where MessageBoxResult hands it out once. The context's parts list links the
 * building call to the closing one.
 */
#include <list>

#include "engine/core/trace.h"
#include "engine/glwidget/button.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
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

bool GLWidget::MessageBox(const std::string& message, int buttons)
{
    TraceScope scope("GLWidget", "MessageBox");
    Theme* theme = ReplaceTheme("messagebox");
    theme->Read("messagebox.theme");
    if (GetByTag("__msgbox", false) != nullptr)
        return true;

    // Closing destroys exactly what is made here.
    GuiContext& context = GuiContext::Current();
    // Records a part as soon as it exists and returns it with its own type, so the call can wrap
    // each constructor in place.
    auto made = [&context](auto* part) {
        context.GetMsgboxParts().push_back(part);
        return part;
    };
    GLWindow* window = made(new GLWindow("__msgbox", nullptr, Vector(0, 0), theme, "Message box", true));
    context.GetWidgets().push_back(window);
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
    // Moving back by half the extent puts the box's centre where its lower-left corner was: a box
    // from (0, 0) to (0.6, 0.4) moves by (-0.3, -0.2).
    Vector box = window->Getbbox();
    *window += Vector(-(box.z - box.x) / 2, -(box.w - box.y) / 2);
    return true;
}

int GLWidget::MessageBoxResult()
{
    TraceScope scope("GLWidget", "MessageBoxResult");
    GuiContext& context = GuiContext::Current();
    // Reading clears the result, so a click is reported once and later calls give 0 until another
    // box is closed.
    int result = context.GetMsgboxResult();
    context.SetMsgboxResult(0);
    return result;
}

void GLWidget::CloseMessageBox()
{
    TraceScope scope("GLWidget", "CloseMessageBox");
    GuiContext& context = GuiContext::Current();
    bool close = false;
    for (const BoxButton& button : boxButtons) {
        GLWidget* widget = GetByTag(button.tag, false);
        if (widget != nullptr && widget->BeenClicked()) {
            context.SetMsgboxResult(button.code);
            close = true;
        }
    }
    if (!close)
        return;

    // The window leaves the top-level widgets as it is destroyed.
    std::map<std::string, GLWidget*>& tags = context.GetTags();
    // A tag is dropped only while it still refers to this very part, since another widget may have
    // taken the same tag. The lookup has to come before the delete because it asks the part for
    // its tag.
    for (GLWidget* part : context.GetMsgboxParts()) {
        auto found = tags.find(part->GetTag());
        if (found != tags.end() && found->second == part)
            tags.erase(found);
        delete part;
    }
    context.GetMsgboxParts().clear();
}
