/*
 * Runs one pass of the game: elapsed milliseconds become simulation steps, the player's use of the
 * widgets becomes orders to the country, and the country's state is written back to labels,
 * sliders and graphs. Sliders serve as both input and output, so Update reads them before it
 * rewrites them. It finishes by telling the kernel how soon the next pass is due. The world must
 * have been built by NewGame first. Widgets looked up as required have to be on the screen, while
 * optional ones are skipped when absent.
 */
#include "game/app/application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "engine/glwidget/glwidget.h"
#include "engine/core/strings.h"
#include "engine/glwidget/graph.h"
#include "engine/glwidget/label.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/gametime.h"
#include "game/sim/newspaper.h"
#include "game/sim/reignreport.h"

namespace {

const int fpsMs = 1000;
const float week = 604800;
// One click of a "--" or "++" button moves a slider by a hundredth of its level.
const float sliderStep = 0.01f;
const char* const refusedPurchase = "You cannot buy this much from this country.";
const int okButton = 1;
const int reportLines = 5;
const Vector dangerColour(1.0f, 0.38f, 0.3f);
const Vector warningColour(1.0f, 0.72f, 0.2f);
const Vector goodColour(0.62f, 0.92f, 0.5f);

// Ties a job's slider to its index in the population. The format is for the slider's own label and
// takes a percentage; the name heads the head count in the statistics.
struct Job {
    const char* tag;
    int index;
    const char* format;
    const char* name;
};
const Job jobs[] = {
    {"farmers", Population::Farmers, "Farmers: %.0f%%", "Farmers: "},
    {"butchers", Population::Butchers, "Butchers: %.0f%%", "Butchers: "},
    {"educators", Population::Educators, "Educators: %.0f%%", "Educators: "},
    {"warriors", Population::Warriors, "Warriors: %.0f%%", "Warriors: "},
    {"doctors", Population::Doctors, "Doctors: %.0f%%", "Doctors: "},
};
const char* const tradeSliders[] = {"stockbuy", "grainbuy", "finebuy"};

// Callers use the result without testing it, so this is only for widgets the screen must have.
GLWidget* Required(const std::string& tag)
{
    return GLWidget::GetByTag(tag, true);
}

float Level(const char* tag)
{
    return Required(tag)->GetLevel();
}

bool Clicked(const char* tag)
{
    return Required(tag)->BeenClicked();
}

// A quantity truncated towards zero, written in full even when it is too
// large for an integer type.
struct Whole {
    float value;
};
// Fixed notation writes three thousand million as 3000000000 instead of 3e+09. Adding 0.0 turns a
// negative zero into a plain one, so -0.4 prints as 0 and not -0. The stream's flags and precision
// are put back because the same stream also prints ordinary floats, as in WriteDebug.
std::ostream& operator<<(std::ostream& out, Whole whole)
{
    std::ios::fmtflags flags = out.flags();
    std::streamsize precision = out.precision();
    out << std::fixed;
    out.precision(0);
    out << std::trunc(static_cast<double>(whole.value)) + 0.0;
    out.flags(flags);
    out.precision(precision);
    return out;
}

// What the player may trade with partner, each amount taken from the share
// of the funds its slider gives.
struct TradeAmounts {
    float livestock;
    float grain;
    float fine;
};

// Offers follow from the funds; in debt there is nothing to offer, neither
// to buy nor to sell.
float Spendable(const Country& player)
{
    return player.GetFunds() > 0 ? player.GetFunds() : 0.0f;
}

// Livestock and grain are counted in units, found with the lower of the partner's two prices: with
// funds of 1000, prices of 4 and 5 and the slider at 0.5, the amount is 1000 / 4 * 0.5 = 125. Fine
// goods have no unit price here, so their amount is simply the slider's share of the funds, 500 in
// the same case.
TradeAmounts OfferedAmounts(const Country& player, const Country& partner)
{
    float funds = Spendable(player);
    return {funds / std::min(partner.GetLivestockPrice(), partner.GetLivestockSellPrice()) * Level("stockbuy"),
            funds / std::min(partner.GetGrainPrice(), partner.GetGrainSellPrice()) * Level("grainbuy"),
            Level("finebuy") * funds};
}

// Moves a slider a step down or up for its "--" and "++" buttons; true when
// either was clicked.
bool Nudge(const std::string& tag, GLWidget* slider, bool required = true)
{
    bool changed = false;
    GLWidget* down = GLWidget::GetByTag(tag + "--", required);
    if (down && down->BeenClicked()) {
        slider->SetLevel(slider->GetLevel() - sliderStep);
        changed = true;
    }
    GLWidget* up = GLWidget::GetByTag(tag + "++", required);
    if (up && up->BeenClicked()) {
        slider->SetLevel(slider->GetLevel() + sliderStep);
        changed = true;
    }
    return changed;
}

// An optional button of the screen's own additions, clicked in this update.
bool OptionalClicked(const std::string& tag)
{
    GLWidget* button = GLWidget::GetByTag(tag, false);
    return button && button->BeenClicked();
}

// A label draws its last line at its foot; empty lines below a shorter text
// keep it at the top of its panel.
std::string TopAligned(std::string text, int lines)
{
    // Two lines of text in a panel of five start the count at 2 and gain three line breaks. A text
    // that already fills the panel is returned unchanged.
    for (int count = substr_count(text, "\n") + 1; count < lines; ++count)
        text += "\n";
    return text;
}

void SetOptionalLabel(const char* tag, const std::string& text)
{
    GLWidget* label = GLWidget::GetByTag(tag, false);
    if (label)
        label->SetText(text);
}

void SetLabel(const char* tag, const char* format, float value)
{
    // The format has to hold exactly one floating-point conversion, since one double is passed. A
    // text longer than the buffer is cut off, not overrun.
    char text[512];
    snprintf(text, sizeof text, format, static_cast<double>(value));
    Required(tag)->SetText(text);
}

void ClearTradeSliders()
{
    // Amounts chosen for one deal must not carry over to the next deal or to another partner.
    for (const char* tag : tradeSliders)
        Required(tag)->SetLevel(0);
}

void WriteStores(std::ostream& out, const Country& player)
{
    out << "Livestock: " << Whole{player.GetLivestock().GetAmount()} << "\n"
        << "Grain: " << Whole{player.GetGrain().GetAmount()};
}

void WritePopulation(std::ostream& out, const Country& player)
{
    out << "Population Statistics: \n"
        << "Total: " << Whole{player.GetPopulation()} << "\n";
    for (const Job& job : jobs)
        out << job.name << Whole{player.Workers(job.index)} << "\n";
    out << "Idle: " << Whole{player.Idle()};
}

void WriteContinent(std::ostream& out, Country* const* countries, int count)
{
    out << "Continent Information: \n"
        << "Buy Cost of Livestock, Grain. Sell Cost of Livestock, Grain.\n";
    for (int i = 0; i < count; ++i) {
        const Country& c = *countries[i];
        // Countries are numbered from 1 here, the same numbering ChosenPartner undoes when it
        // reads "Country 3" as index 2.
        out << "Country " << i + 1 << ": " << c.GetName() << " - " << c.GetLivestockPrice() << " "
            << c.GetGrainPrice() << " " << c.GetLivestockSellPrice() << " " << c.GetGrainSellPrice() << "\n";
    }
}

void WriteDebug(std::ostream& out, const Country& player)
{
    // The cost is asked for a week's worth of seconds. Famine and plague are comparisons, so they
    // print as 1 while time remains on them and as 0 otherwise.
    const Military& military = player.GetMilitary();
    out << "The Justice level is " << player.GetJustice().GetJustice() << "\n"
        << "The Crime level is " << player.GetJustice().GetCrime() << "\n\n"
        << "The population's morale is " << player.GetMorale() << "\n"
        << "The population's opinion is " << player.GetOpinion() << "\n"
        << "The military's recruits: " << military.GetRecruits() << "\n"
        << "The military's average skill: " << military.GetSkill() << "\n"
        << "The military's weekly cost: " << military.Cost(week) << "\n"
        << "The military oppressing: " << military.GetOppressing() << "\n"
        << "The military patrolling: " << military.GetPatrolling() << "\n"
        << "The famine chance: " << player.GetFamineChance() << "    "
        << "Famine: " << (player.GetFamineTime() > 0) << "    "
        << "Famine Length: " << Whole{player.GetFamineTime()} << "\n"
        << "Plague: " << (player.GetPlagueTime() > 0) << "    "
        << "Plague Length: " << Whole{player.GetPlagueTime()} << "\n"
        << "Revolt: " << player.GetRevolt() << "    "
        << "Rebellion: " << player.GetRebellion();
}

}

// Advances the whole world by some game seconds. The date moves before the report is written, so
// that notices carry the date at the end of the step, and the history comes last because it takes
// its time from the report. The date takes whole seconds; Update passes only whole amounts, so no
// fraction is lost.
void Application::Step(float seconds)
{
    TraceScope scope("App", "Step");
    player->Process(seconds);
    newspaper->Update(seconds);
    *date += static_cast<int>(seconds);
    report->Record(*player, player->TakeAccount(), seconds, DateText());
    RecordHistory();
}

namespace {

// One line of one graph. The function reads the line's current value from a country, which lets
// RecordHistory treat all the lines alike.
struct HistorySeries {
    const char* graph;
    const char* name;
    Vector colour;
    float (*value)(const Country&);
};
// The order matters within a graph: StartHistory adds the lines in this order and SeriesIndex
// works out their numbers from it.
const HistorySeries historySeries[] = {
    {"fundsgraph", "Funds", Vector(1.0f, 0.8f, 0.3f), [](const Country& c) { return c.GetFunds(); }},
    {"peoplegraph", "Head count", Vector(0.45f, 0.75f, 1.0f), [](const Country& c) { return c.GetPopulation(); }},
    {"storesgraph", "Livestock", Vector(0.95f, 0.55f, 0.35f),
     [](const Country& c) { return c.GetLivestock().GetAmount(); }},
    {"storesgraph", "Grain", Vector(0.95f, 0.9f, 0.45f), [](const Country& c) { return c.GetGrain().GetAmount(); }},
    {"moodgraph", "Morale", Vector(0.5f, 0.9f, 0.45f), [](const Country& c) { return c.GetMorale(); }},
    {"moodgraph", "Opinion", Vector(0.6f, 0.6f, 1.0f), [](const Country& c) { return c.GetOpinion(); }},
    {"moodgraph", "Crime", Vector(1.0f, 0.4f, 0.35f), [](const Country& c) { return c.GetJustice().GetCrime(); }},
};
const char* const historyGraphs[] = {"fundsgraph", "peoplegraph", "storesgraph", "moodgraph"};

// A span of 0 weeks stands for the whole reign.
struct HistorySpan {
    const char* button;
    float weeks;
    const char* text;
};
const HistorySpan historySpans[] = {
    {"span10", 10, "Showing the last 10 weeks"},
    {"span52", 52, "Showing the last year"},
    {"spanall", 0, "Showing the whole reign"},
};

// A series' index in its graph: graphs number their series as they are added.
int SeriesIndex(size_t series)
{
    // Counts the earlier entries that share this one's graph. Opinion is entry 5 and only Morale
    // before it is on "moodgraph", so its index is 1; Crime, one further on, gets 2. The tags are
    // compared as strings because comparing the pointers would not compare their text.
    int index = 0;
    for (size_t i = 0; i < series; ++i)
        index += std::string(historySeries[i].graph) == historySeries[series].graph;
    return index;
}

Graph* FindGraph(const char* tag)
{
    // Casting a null pointer gives null again, so a missing widget and one of another kind look
    // the same to callers.
    return dynamic_cast<Graph*>(GLWidget::GetByTag(tag, false));
}

}

void Application::StartHistory()
{
    TraceScope scope("App", "StartHistory");
    // No real day is -1, so the RecordHistory call below stores the reign's first point instead of
    // taking the day as already recorded. The report and the player must exist by now, as that
    // call reads both.
    historyDay = -1;
    for (const HistorySeries& series : historySeries) {
        Graph* graph = FindGraph(series.graph);
        if (graph)
            graph->AddSeries(series.name, series.colour);
    }
    RecordHistory();
}

// One point a game day is what the graphs can show: months at full detail,
// the whole reign in their bounded memory.
void Application::RecordHistory()
{
    TraceScope scope("App", "RecordHistory");
    double seconds = report->GetSeconds();
    // The fraction of a day is dropped, so all the steps within one day share a number and only
    // the first of them adds points. A step of a whole week passes several days at once and still
    // adds a single point.
    long day = static_cast<long>(seconds / SecondsPerDay);
    if (day == historyDay)
        return;
    historyDay = day;
    // The graphs' horizontal axis is in weeks, the unit the spans are given in.
    float weeks = static_cast<float>(seconds / SecondsPerWeek);
    for (size_t i = 0; i < std::size(historySeries); ++i) {
        Graph* graph = FindGraph(historySeries[i].graph);
        if (graph)
            graph->AddPoint(SeriesIndex(i), weeks, historySeries[i].value(*player));
    }
}

void Application::HandleHistorySpan()
{
    TraceScope scope("App", "HandleHistorySpan");
    for (const HistorySpan& span : historySpans) {
        if (!OptionalClicked(span.button))
            continue;
        // Each graph is listed once here, though several series may share it, and all of them
        // change span together.
        for (const char* tag : historyGraphs) {
            Graph* graph = FindGraph(tag);
            if (graph)
                graph->SetSpan(span.weeks);
        }
        SetOptionalLabel("spanlab", span.text);
    }
}

// The month and day: notices are recent, and the year is on the date label.
std::string Application::DateText() const
{
    // The remainders keep each number to two digits, so the text fits the buffer. Month 5 and day
    // 16 give "05/16".
    char text[16];
    snprintf(text, sizeof text, "%02d/%02d", date->GetMonth() % 100, date->GetDay() % 100);
    return text;
}

// Labels the slider with the scaled value but sets its level to the unscaled one: 0.25 with a
// scale of 100 reads as 25% and leaves the slider at a quarter. The label's tag is the slider's
// with "lab" added.
void Application::ShowSlider(const char* format, float value, float scale, const std::string& tag)
{
    char text[512];
    snprintf(text, sizeof text, format, static_cast<double>(value * scale));
    Required(tag + "lab")->SetText(text);
    Required(tag)->SetLevel(value);
}

void Application::HandleJobSlider(const std::string& tag, int job, GLWidget* slider, bool force)
{
    if (!slider)
        return;
    bool changed = Nudge(tag, slider);
    // Only a nudge, a drag or the forced first pass gives an order. At other times the level is
    // just what ShowSlider last wrote there, and sending it back would turn a displayed share into
    // a command.
    if (changed || force || slider->Dragging())
        player->SetJob(job, slider->GetLevel());
}

// Tries the text as "Country" and a number first, then the current item, which counts only if its
// text is that country's name. Text that fits neither leaves the partner as it was.
Country* Application::ChosenPartner(GLWidget* countrySelect) const
{
    TraceScope scope("App", "ChosenPartner");
    int number = 0;
    if (sscanf(countrySelect->GetCurrentText().c_str(), "Country %i", &number) == 1 && number >= 1 &&
        number <= OTHER_COUNTRIES)
        return countries[number - 1];
    int item = countrySelect->GetCurrentItem();
    // The range is tested before the index is used, as the item may lie outside the array.
    if (item >= 0 && item < OTHER_COUNTRIES && countrySelect->GetCurrentText() == countries[item]->GetName())
        return countries[item];
    return selected;
}

void Application::ApplyRations()
{
    TraceScope scope("App", "ApplyRations");
    Livestock& livestock = player->GetLivestock();
    Grain& grain = player->GetGrain();
    // The middle of the slider is the base ration and its top is twice that: with a base of 3, a
    // level of 0.5 gives 3 and a level of 1 gives 6. ShowSlider below is handed the inverse,
    // ration / (2 * base), so the slider keeps its place while the label shows the ration itself.
    // The base ration must not be zero.
    livestock.SetRation(livestock.GetBaseRation() * Level("lration") * 2);
    grain.SetRation(grain.GetBaseRation() * Level("gration") * 2);
    ShowSlider("Livestock Ration: %.3f", livestock.GetRation() / (2 * livestock.GetBaseRation()),
               2 * livestock.GetBaseRation(), "lration");
    ShowSlider("Grain Ration: %.3f", grain.GetRation() / (2 * grain.GetBaseRation()), 2 * grain.GetBaseRation(),
               "gration");
}

void Application::Trade()
{
    TraceScope scope("App", "Trade");
    // Until the player picks a country, trade is with the first one, so the code below can rely on
    // a partner.
    if (!selected)
        selected = countries[0];
    GLWidget* countrySelect = Required("countrysel");
    // The sliders are cleared before the offers are worked out, so the labels start from nothing
    // for the new partner.
    if (countrySelect->BeenChanged()) {
        ClearTradeSliders();
        selected = ChosenPartner(countrySelect);
    }
    TradeAmounts offer = OfferedAmounts(*player, *selected);
    SetLabel("stockbuylab", "Livestock to Buy/Sell: %.0f", offer.livestock);
    SetLabel("grainbuylab", "Grain to Buy/Sell: %.0f", offer.grain);
    SetLabel("finebuylab", "Fine Goods to Buy: %.0f", offer.fine);
    if (Clicked("buybut")) {
        offer = OfferedAmounts(*player, *selected);
        // Nothing is bought unless the whole purchase is possible. A refusal leaves the sliders
        // alone, so the player can lower them, and the report is told the cost and whether fine
        // goods were asked of a country that does not trade them with the player.
        if (!player->BuyPossible(offer.livestock, offer.grain, offer.fine, selected)) {
            GLWidget::MessageBox(refusedPurchase, okButton);
            report->RefusedPurchase(*player, player->PurchaseCost(offer.livestock, offer.grain, offer.fine, selected),
                                    offer.fine > 0 && !player->IsFineTrader(selected), DateText());
        } else {
            player->Buy(offer.livestock, offer.grain, offer.fine, selected);
            // Without this a second click would repeat the purchase.
            ClearTradeSliders();
        }
    }
    if (Clicked("sellbut")) {
        // The funds are read again because a purchase in this same pass may have changed them.
        float funds = Spendable(*player);
        player->Sell(funds / selected->GetLivestockSellPrice() * Level("stockbuy"),
                     funds / selected->GetGrainSellPrice() * Level("grainbuy"), selected);
        ClearTradeSliders();
    }
}

void Application::ShowNewspaper(std::ostringstream& text)
{
    TraceScope scope("App", "ShowNewspaper");
    // The page counts from 0 and is shown from 1. This test keeps it from going below the first
    // page, and the one for the next button keeps it from passing the last story. With no stories
    // at all, only the heading "Page 1" is written.
    if (Clicked("PrevPage") && page != 0)
        page -= 1;
    std::list<std::string> stories = newspaper->GetStories();
    GLWidget* next = GLWidget::GetByTag("NextPage", false);
    if (next && next->BeenClicked() && page + 1 < stories.size())
        page += 1;
    text << "Page " << page + 1 << "\n";
    if (stories.size() > page)
        text << *std::next(stories.begin(), page);
}

// Called before the steps are counted, so a pause or a new speed already holds for the current
// pass.
void Application::HandleTimeControls()
{
    TraceScope scope("App", "HandleTimeControls");
    if (OptionalClicked("pausebut"))
        clock.SetPaused(!clock.GetPaused());
    for (int speed : GameClock::Speeds) {
        // The tag is made from the speed itself, so a speed of 4 looks for "speed4".
        if (OptionalClicked("speed" + std::to_string(speed))) {
            clock.SetSpeed(speed);
            clock.SetPaused(false);
        }
    }
    std::string pace = "Speed: normal";
    if (clock.GetPaused())
        pace = "Paused";
    else if (clock.GetSpeed() != 1)
        pace = "Speed: " + std::to_string(clock.GetSpeed()) + " times";
    SetOptionalLabel("speedlab", pace);
}

void Application::HandleJustice()
{
    TraceScope scope("App", "HandleJustice");
    GLWidget* justice = GLWidget::GetByTag("justiceslide", false);
    if (!justice)
        return;
    Nudge("justice", justice, false);
    // The level is passed on every pass, not just after a change, so the slider decides the
    // justice level. Without a slider the country keeps its own.
    player->GetJustice().SetJustice(justice->GetLevel());
    char text[64];
    snprintf(text, sizeof text, "Justice: %.2f", static_cast<double>(justice->GetLevel()));
    SetOptionalLabel("justicelab", text);
}

// As many of the newest notices as the panel's lines hold once wrapped;
// measured again only when a notice was added.
void Application::ShowNotices()
{
    TraceScope scope("App", "ShowNotices");
    Label* notices = dynamic_cast<Label*>(GLWidget::GetByTag("notices", false));
    // NewGame sets the remembered count to the largest possible value, so the first pass always
    // fills the label.
    if (!notices || report->GetNoticesAdded() == noticesShown)
        return;
    noticesShown = report->GetNoticesAdded();
    const int lines = reportLines - 1;
    std::string shown = report->NoticesText(1);
    for (size_t count = 2; count <= report->GetNotices().size(); ++count) {
        // Wrapping can only be measured on text the label holds, so each longer candidate is put
        // in the label first. If two notices wrap to three lines and three wrap to five, the loop
        // stops at the third and the two that fitted are kept. The newest notice is kept even if
        // it is too long alone. The final SetText replaces whichever candidate was tried last.
        notices->SetText(report->NoticesText(count));
        if (substr_count(notices->Wrapped(), "\n") + 1 > lines)
            break;
        shown = report->NoticesText(count);
    }
    notices->SetText(TopAligned(shown, lines));
}

void Application::ShowReign()
{
    TraceScope scope("App", "ShowReign");
    Label* food = dynamic_cast<Label*>(GLWidget::GetByTag("foodstate", false));
    if (food) {
        food->SetText(ReignReport::FoodText(*player));
        switch (ReignReport::FoodSeverity(*player)) {
        case Severity::Danger:
            food->SetTextColour(dangerColour);
            break;
        case Severity::Warning:
            food->SetTextColour(warningColour);
            break;
        case Severity::Good:
            food->SetTextColour(goodColour);
            break;
        case Severity::Plain:
            // The label keeps its colour between passes, so an earlier warning would stay on if it
            // were not cleared.
            food->ClearTextColour();
            break;
        }
    }
    ShowNotices();
    SetOptionalLabel("weekinfo", TopAligned(report->WeekText(), reportLines));
    SetOptionalLabel("reigninfo", TopAligned(report->ReignText(*player), reportLines));
}

void Application::ShowFrameRate(int ms)
{
    TraceScope scope("App", "ShowFrameRate");
    msSinceFps += ms;
    if (msSinceFps < fpsMs)
        return;
    GLWidget* fps = GLWidget::GetByTag("fps", false);
    bool changed = false;
    if (fps) {
        std::ostringstream text;
        // Scaled by the time that really passed: 30 frames in 1200 ms give 30000 / 1200 = 25. The
        // count can still be -1 when nothing was drawn since the last rate, hence the lower bound
        // of 0.
        text << "FPS: " << std::max(frameCount, 0) * 1000 / msSinceFps;
        // Compared before the new text is set, or the two would always be equal. On a change the
        // count starts at -1, and the next counted frame in Render brings it to 0.
        changed = fps->GetText() != text.str();
        fps->SetText(text.str());
    }
    // The frame that shows a new rate is the rate's own and is not counted:
    // a still screen would otherwise show 0 and 1 by turns.
    frameCount = changed ? -1 : 0;
    msSinceFps = 0;
}

bool Application::Update(int ms)
{
    TraceScope scope("App", "Update");
    ASSERT(player && date && newspaper);
    msSinceStep += ms;
    // Leaving is tested before any step runs. The false result makes GotEvent send the quit event.
    if (Clicked("exitbut"))
        return false;
    HandleTimeControls();
    // Each step covers 300 to 359 game seconds.
    for (int due = clock.StepsDue(msSinceStep, ms); due > 0; --due)
        Step(static_cast<float>(300 + rand() % 60));
    // The week is one single step on top of those due, and it runs even when the clock is paused.
    if (Clicked("update"))
        Step(week);

    const char* const rationSliders[] = {"lration", "gration"};
    // The buttons only move the sliders here; ApplyRations turns the levels into rations later in
    // the pass.
    for (const char* tag : rationSliders)
        Nudge(tag, Required(tag));
    HandleJustice();

    // Orders are read from all the job sliders before the next loop writes any of them. Merged the
    // other way round, a level being dragged would be overwritten before it was read. The first
    // pass forces the starting levels from NewGame into the country.
    for (const Job& job : jobs)
        HandleJobSlider(job.tag, job.index, Required(job.tag), firstUpdate);
    firstUpdate = false;
    // A country whose people have died out has no shares to show: 0, not 0/0.
    float people = player->GetPopulation();
    // Shows the share that really works in a job after all the orders: 250 workers out of 1000
    // people put the slider at 0.25.
    for (const Job& job : jobs)
        ShowSlider(job.format, people > 0 ? player->Workers(job.index) / people : 0.0f, 100, job.tag);

    ApplyRations();
    Trade();

    std::ostringstream text;
    // Hands the gathered text to a label and empties the stream for the next one. Emptying it does
    // not reset number formatting, so the writers must leave that as they found it.
    auto show = [&text](const char* tag) {
        Required(tag)->SetText(text.str());
        text.str("");
    };
    WriteStores(text, *player);
    show("storelab");
    WritePopulation(text, *player);
    show("popinfo");
    WriteContinent(text, countries, OTHER_COUNTRIES);
    show("continentinfo");
    text << "Government funds: " << player->GetFunds() << " doubloons";
    show("funds");
    text << "The date is " << *date;
    show("date");
    ShowNewspaper(text);
    show("paperlab");
    WriteDebug(text, *player);
    show("debuginfo");

    ShowReign();
    HandleHistorySpan();
    ShowFrameRate(ms);
    help.Show();
    GLWidget::UpdateWidgets(ms);
    // The loop rests between passes: the next clock step and the next rate
    // are due by themselves. A step at normal speed comes once more than a
    // second has gathered; faster ones carry their credit, so a pass every
    // step's share of a second keeps their pace.
    ASSERT(kernel);
    // With a StepMs of 1000 and 400 ms gathered, normal speed asks to be woken within 601 ms, and
    // a speed of 4 within 250 ms. A paused clock asks for nothing.
    if (!clock.GetPaused())
        kernel->WakeWithin(clock.GetSpeed() == 1 ? GameClock::StepMs + 1 - msSinceStep : GameClock::StepMs / clock.GetSpeed());
    // ShowFrameRate has just reset the count if a second was full, so this wait is at least 1 ms.
    kernel->WakeWithin(fpsMs - msSinceFps);
    return true;
}
