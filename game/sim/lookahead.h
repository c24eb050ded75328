#ifndef QUELLMARK_SIM_LOOKAHEAD_H
#define QUELLMARK_SIM_LOOKAHEAD_H

#include <memory>
#include <string>
#include <vector>

#include "game/sim/country.h"
#include "game/sim/randomstream.h"

// Where one copy of the country stood at the end of its run.
struct AheadOutcome {
    float people = 0;
    float livestock = 0;
    float grain = 0;
    float funds = 0;
    float morale = 0;
    bool famineBegan = false;
    bool plagueBegan = false;
};

// The least and the most of a figure over the copies.
struct AheadRange {
    float least = 0;
    float most = 0;
};

// What the weeks ahead would bring at the settings as they stand: copies of
// the country, each drawing from a stream of its own (never the game's),
// run through the game's own five-to-six-minute steps for the same span of
// game time. Run in slices so that no update takes long; the game's state
// and draws are untouched.
class LookAhead {
public:
    static constexpr int Copies = 16;

    // The copies' streams are seeded seed, seed + 1, ...
    LookAhead(const Country& player, unsigned seed, float seconds);

    // Runs at most steps more steps among the copies. True once all have
    // run their span.
    bool Run(int steps);
    bool GetDone() const { return next == copies.size(); }
    const std::vector<AheadOutcome>& GetOutcomes() const { return outcomes; }

    AheadRange Range(float AheadOutcome::*figure) const;
    int Famines() const;
    int Plagues() const;
    // The report's lines, once done.
    std::string Text() const;

private:
    struct Copy {
        Copy(const Country& player, unsigned seed) : country(player.Detached()), stream(new RandomStream(seed)) {}
        Country country;
        std::unique_ptr<RandomStream> stream;
        double seconds = 0;
        AheadOutcome outcome;
    };

    float span;
    std::vector<Copy> copies;
    std::vector<AheadOutcome> outcomes;
    size_t next = 0;
};

#endif
