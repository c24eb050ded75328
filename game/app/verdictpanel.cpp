/*
 * Shows message boxes one at a time from a queue. Tell and Ask only add to it; Update, called
 * repeatedly, opens the next box once none is open. The flag asking links the update that opens a
 * question to the later one that reads its answer.
 */
#include "game/app/verdictpanel.h"

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/tabwindow.h"
#include "game/app/screentext.h"

namespace {

const int okButton = 1;
const int yesNoButtons = 12;
const int yesButton = 4;
const int historyTab = 2;

bool BoxOpen()
{
    return GLWidget::GetByTag("__msgbox", false) != nullptr;
}

}

void VerdictPanel::Find()
{
    TraceScope scope("VerdictPanel", "Find");
    reports = dynamic_cast<TabWindow*>(OptionalWidget("reports"));
}

void VerdictPanel::Start()
{
    TraceScope scope("VerdictPanel", "Start");
    waiting.clear();
    asking = false;
}

void VerdictPanel::Tell(const std::string& text)
{
    TraceScope scope("VerdictPanel", "Tell");
    waiting.push_back({text, false});
}

void VerdictPanel::Ask(const std::string& text)
{
    TraceScope scope("VerdictPanel", "Ask");
    // Asked once at a time, however often Next-Week is clicked meanwhile.
    if (asking)
        return;
    // A question still in the queue counts too, so at most one is open or waiting.
    for (const Box& box : waiting) {
        if (box.question)
            return;
    }
    waiting.push_back({text, true});
}

bool VerdictPanel::Update()
{
    TraceScope scope("VerdictPanel", "Update");
    if (BoxOpen())
        return false;
    // No box is open by now, so the question is over; any result but Yes counts as No.
    if (asking) {
        asking = false;
        if (GLWidget::MessageBoxResult() == yesButton)
            return true;
        if (reports)
            reports->SetCurrentTab(historyTab);
    }
    if (waiting.empty())
        return false;
    // Copied, since pop_front destroys the element.
    const Box next = waiting.front();
    waiting.pop_front();
    GLWidget::MessageBox(next.text, next.question ? yesNoButtons : okButton);
    asking = next.question;
    return false;
}
