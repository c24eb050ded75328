/*
 * Plays copies of a country forward and sums up where they end as ranges and counts. Run takes the
 * copies one after another within a budget of steps per call, and records an outcome as each
 * reaches the span. The summaries read only recorded outcomes, so until Run returns true they
 * cover just the finished copies.
 */
#include "game/sim/lookahead.h"

#include <algorithm>
#include <sstream>

#include "engine/core/trace.h"
#include "game/sim/gametime.h"
#include "game/sim/random.h"
#include "game/sim/readable.h"

using namespace readable;

LookAhead::LookAhead(const Country& player, unsigned seed, float seconds)
    : span(seconds)
{
    TraceScope scope("LookAhead", "LookAhead");
    copies.reserve(Copies);
    for (int i = 0; i < Copies; ++i)
        copies.emplace_back(player, seed + static_cast<unsigned>(i));
}

bool LookAhead::Run(int steps)
{
    TraceScope scope("LookAhead", "Run");
    while (steps > 0 && next < copies.size()) {
        Copy& copy = copies[next];
        // Held for the copy's whole slice, so that StepSeconds and Process both draw from its own
        // stream.
        const RandomStream::Use use(*copy.stream);
        for (; steps > 0 && copy.seconds < span; --steps) {
            // The game's own step, drawn as the game draws it.
            const float seconds = StepSeconds();
            // Only a change from none to running counts as a beginning, so a famine already under
            // way at the start does not set the flag by itself.
            const bool famine = copy.country.GetFamineTime() > 0, plague = copy.country.GetPlagueTime() > 0;
            copy.country.Process(seconds);
            copy.seconds += seconds;
            copy.outcome.famineBegan |= !famine && copy.country.GetFamineTime() > 0;
            copy.outcome.plagueBegan |= !plague && copy.country.GetPlagueTime() > 0;
        }
        // The budget ran out midway: next stays put, and the copy keeps its seconds and flags for
        // the following call.
        if (copy.seconds < span)
            break;
        AheadOutcome& o = copy.outcome;
        o.people = copy.country.GetPopulation();
        o.livestock = copy.country.GetLivestock().GetAmount();
        o.grain = copy.country.GetGrain().GetAmount();
        o.funds = copy.country.GetFunds();
        o.morale = copy.country.GetMorale();
        outcomes.push_back(o);
        ++next;
    }
    return GetDone();
}

AheadRange LookAhead::Range(float AheadOutcome::*figure) const
{
    TraceScope scope("LookAhead", "Range");
    if (outcomes.empty())
        return {};
    // Starts from a real outcome, because the zeros of a default AheadRange would stretch a range
    // lying wholly above or below 0.
    AheadRange range{outcomes[0].*figure, outcomes[0].*figure};
    for (const AheadOutcome& o : outcomes) {
        range.least = std::min(range.least, o.*figure);
        range.most = std::max(range.most, o.*figure);
    }
    return range;
}

int LookAhead::Famines() const
{
    TraceScope scope("LookAhead", "Famines");
    // Counts runs, not famines: a run with two beginnings still adds one.
    return static_cast<int>(
        std::count_if(outcomes.begin(), outcomes.end(), [](const AheadOutcome& o) { return o.famineBegan; }));
}

int LookAhead::Plagues() const
{
    TraceScope scope("LookAhead", "Plagues");
    return static_cast<int>(
        std::count_if(outcomes.begin(), outcomes.end(), [](const AheadOutcome& o) { return o.plagueBegan; }));
}

namespace {

std::string Span(AheadRange range, bool decimals)
{
    auto write = decimals ? TwoDecimals : Whole;
    const std::string least = write(range.least), most = write(range.most);
    // Compares the written texts, so values that differ only beyond the digits shown appear as one
    // figure.
    return least == most ? least : least + " to " + most;
}

}

std::string LookAhead::Text() const
{
    TraceScope scope("LookAhead", "Text");
    std::ostringstream out;
    out << "In " << Weeks(span) << " at these settings, " << outcomes.size() << " runs:\n"
        << "People " << Span(Range(&AheadOutcome::people), false) << "; funds "
        << Span(Range(&AheadOutcome::funds), false) << "\n"
        << "Livestock " << Span(Range(&AheadOutcome::livestock), false) << ", morale "
        << Span(Range(&AheadOutcome::morale), true) << "\n"
        << "Grain " << Span(Range(&AheadOutcome::grain), false) << "\n"
        << "A famine begins in " << Famines() << ", a plague in " << Plagues() << " of " << outcomes.size();
    return out.str();
}
