#include "game/app/forecastpanel.h"

#include <cmath>
#include <sstream>

#include "engine/core/trace.h"
#include "engine/glwidget/box.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"
#include "game/sim/forecast.h"
#include "game/sim/gametime.h"

namespace {

// As many lines as the report's other tabs.
const int forecastLines = 5;

// The sliders whose holding, and the controls whose resting, looks ahead.
const char* const sliders[] = {"farmers", "butchers", "educators", "warriors", "doctors", "lration", "gration"};

// The settings a look ahead runs at, and the game day it starts on: a new
// day or a moved slider starts it again.
std::string StartingPoint(const Country& player)
{
    std::ostringstream out;
    for (int job = 0; job < Population::JobCount; ++job)
        out << player.GetJob(job) << " ";
    out << player.GetLivestock().GetRation() << " " << player.GetGrain().GetRation() << " "
        << player.GetJustice().GetJustice() << " " << std::floor(player.GetAge() / SecondsPerDay);
    return out.str();
}

}

void ForecastPanel::Find()
{
    TraceScope scope("ForecastPanel", "Find");
    forecast = OptionalWidget("forecast");
    controls.clear();
    auto add = [this](const std::string& tag) {
        if (GLWidget* widget = OptionalWidget(tag))
            controls.push_back(widget);
    };
    for (const char* tag : sliders) {
        add(tag);
        add(std::string(tag) + "--");
        add(std::string(tag) + "++");
    }
    add("justiceslide");
    add("justice--");
    add("justice++");
}

void ForecastPanel::Start()
{
    TraceScope scope("ForecastPanel", "Start");
    ahead.reset();
    showingAhead = false;
}

bool ForecastPanel::Looking() const
{
    for (GLWidget* control : controls) {
        if (control->Dragging() || InBox(control->GetMouse(), control->Getbbox()))
            return true;
    }
    return false;
}

void ForecastPanel::Update(const Country& player)
{
    TraceScope scope("ForecastPanel", "Update");
    if (!forecast)
        return;
    if (!Looking()) {
        ahead.reset();
        showingAhead = false;
        SetOptionalText(forecast, TopAligned(Forecast(player).Text(), forecastLines));
        return;
    }
    const std::string from = StartingPoint(player);
    if (!ahead || (from != aheadFrom && ahead->GetDone())) {
        ahead.reset(new LookAhead(player, seed, AheadSeconds));
        seed += LookAhead::Copies;
        aheadFrom = from;
    }
    // What the last look ahead showed stays until the next is done.
    if (ahead->Run(SliceSteps)) {
        SetOptionalText(forecast, ahead->Text());
        showingAhead = true;
    } else if (!showingAhead) {
        SetOptionalText(forecast, Forecast(player).Text() + "\nLooking ahead...");
    }
}
