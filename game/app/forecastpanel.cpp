#include "game/app/forecastpanel.h"

#include "engine/core/trace.h"
#include "game/app/screentext.h"
#include "game/sim/forecast.h"

namespace {

// As many lines as the report's other tabs.
const int forecastLines = 5;

}

void ForecastPanel::Find()
{
    TraceScope scope("ForecastPanel", "Find");
    forecast = OptionalWidget("forecast");
}

void ForecastPanel::Update(const Country& player)
{
    TraceScope scope("ForecastPanel", "Update");
    if (forecast)
        SetOptionalText(forecast, TopAligned(Forecast(player).Text(), forecastLines));
}
