/*
 * Fills four optional labels from the reign's report. Food, week and reign texts are set at every
 * update, but the notices are fitted again only when the report's count of added notices differs
 * from the one remembered. Find looks the labels up and has to run before Update can show
 * anything.
 */
#include "game/app/reportpanel.h"

#include <string>

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/glwidget/label.h"
#include "game/app/screentext.h"
#include "game/sim/reignreport.h"

namespace {

const int reportLines = 5;
const Vector dangerColour(1.0f, 0.38f, 0.3f);
const Vector warningColour(1.0f, 0.72f, 0.2f);
const Vector goodColour(0.62f, 0.92f, 0.5f);

// Null also when the widget found is not a Label, so callers test the result.
Label* FindLabel(const char* tag)
{
    return dynamic_cast<Label*>(OptionalWidget(tag));
}

// Uses the label without a test, so it must not be null.
void ShowSeverity(Label* label, Severity severity)
{
    switch (severity) {
    case Severity::Danger:
        label->SetTextColour(dangerColour);
        break;
    case Severity::Warning:
        label->SetTextColour(warningColour);
        break;
    case Severity::Good:
        label->SetTextColour(goodColour);
        break;
    case Severity::Plain:
        // Removes the colour an earlier, graver state may have left.
        label->ClearTextColour();
        break;
    }
}

}

void ReportPanel::Find()
{
    TraceScope scope("ReportPanel", "Find");
    food = FindLabel("foodstate");
    notices = FindLabel("notices");
    week = FindLabel("weekinfo");
    reign = FindLabel("reigninfo");
}

void ReportPanel::Update(const Country& player, const ReignReport& report)
{
    TraceScope scope("ReportPanel", "Update");
    ShowFood(player);
    ShowNotices(report);
    SetOptionalText(week, TopAligned(report.WeekText(), reportLines));
    SetOptionalText(reign, TopAligned(report.ReignText(player), reportLines));
}

void ReportPanel::ShowFood(const Country& player)
{
    if (!food)
        return;
    food->SetText(ReignReport::FoodText(player));
    ShowSeverity(food, ReignReport::FoodSeverity(player));
}

// As many of the newest notices as the panel's lines hold once wrapped;
// measured again only when a notice was added.
void ReportPanel::ShowNotices(const ReignReport& report)
{
    TraceScope scope("ReportPanel", "ShowNotices");
    if (!notices || report.GetNoticesAdded() == noticesShown)
        return;
    noticesShown = report.GetNoticesAdded();
    const int lines = reportLines - 1;
    // The newest notice is shown even if it alone wraps to more lines than fit.
    std::string shown = report.NoticesText(1);
    for (size_t count = 2; count <= report.GetNotices().size(); ++count) {
        // The label itself does the measuring: each longer text is set on it for a trial, and the
        // last SetText puts back the one that fitted.
        notices->SetText(report.NoticesText(count));
        // Three line breaks make four lines, which still fit; a fourth break ends the search.
        if (substr_count(notices->Wrapped(), "\n") + 1 > lines)
            break;
        shown = report.NoticesText(count);
    }
    notices->SetText(TopAligned(shown, lines));
    // The newest notice's colour: an alert stands out red or amber.
    ShowSeverity(notices, report.GetNotices().empty() ? Severity::Plain : report.GetNotices().front().severity);
}
