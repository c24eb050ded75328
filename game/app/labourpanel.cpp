#include "game/app/labourpanel.h"

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"

namespace {

struct Job {
    const char* tag;
    const char* format;
    // A new game's share: about a quarter farmers, half butchers and a few
    // educators.
    float start;
};
const Job jobTable[Population::JobCount] = {
    {"farmers", "Farmers: %.0f%%", 0.251f},  {"butchers", "Butchers: %.0f%%", 0.501f},
    {"educators", "Educators: %.0f%%", 0.01f}, {"warriors", "Warriors: %.0f%%", 0},
    {"doctors", "Doctors: %.0f%%", 0},
};

}

void LabourPanel::Find()
{
    TraceScope scope("LabourPanel", "Find");
    for (int job = 0; job < Population::JobCount; ++job)
        jobs[job].Find(jobTable[job].tag, jobTable[job].tag, std::string(jobTable[job].tag) + "lab", true);
}

void LabourPanel::Start()
{
    TraceScope scope("LabourPanel", "Start");
    for (int job = 0; job < Population::JobCount; ++job)
        jobs[job].GetSlider()->SetLevel(jobTable[job].start);
}

void LabourPanel::Update(Country& player, bool force)
{
    TraceScope scope("LabourPanel", "Update");
    for (int job = 0; job < Population::JobCount; ++job) {
        GLWidget* slider = jobs[job].GetSlider();
        bool changed = jobs[job].Nudge();
        if (changed || force || slider->Dragging())
            player.SetJob(job, slider->GetLevel());
    }
    // A country whose people have died out has no shares to show: 0, not 0/0.
    float people = player.GetPopulation();
    for (int job = 0; job < Population::JobCount; ++job) {
        float share = people > 0 ? player.Workers(job) / people : 0.0f;
        jobs[job].Show(jobTable[job].format, share, 100);
        // A trade that holds someone never reads 0%, which would say it is
        // empty.
        if (player.Workers(job) >= 1 && share * 100 < 0.5f)
            jobs[job].SetLabelText(Formatted(jobTable[job].format, 1));
    }
}
