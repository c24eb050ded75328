#ifndef QUELLMARK_TESTS_SUPPORT_SURPLUS_TRADER_H
#define QUELLMARK_TESTS_SUPPORT_SURPLUS_TRADER_H

#include "tests/support/scripted_player.h"

// A player who keeps the new game's job split and, every ten weeks, trades
// each store towards a reserve of some weeks of eating: what exceeds it is
// sold to the country that pays most, what falls short is bought from the
// one that asks least, as far as the funds go.
class SurplusTrader : public ScriptedPlayer {
public:
    static constexpr double TradeWeeks = 10;
    // The ten weeks until the next trade and two more.
    static constexpr float ReserveWeeks = 12;

    void Play(Reign& reign) override;

private:
    double nextTrade = 0;
};

#endif
