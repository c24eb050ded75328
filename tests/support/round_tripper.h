#ifndef QUELLMARK_TESTS_SUPPORT_ROUND_TRIPPER_H
#define QUELLMARK_TESTS_SUPPORT_ROUND_TRIPPER_H

#include "tests/support/surplus_trader.h"

// A SurplusTrader who also, once a game day, looks for round trips: a share
// of a store sold to the country that pays most and bought back from the one
// that asks least. Of every good and sale share it takes the trip that gains
// most, as long as one gains. Alike in everything else, the two show what
// round trips add to trade.
class RoundTripper : public SurplusTrader {
public:
    // Trips a day at most: enough for prices pushed until no trip gains.
    static const int DailyTrips = 200;

    void Play(Reign& reign) override;

private:
    // In game days.
    double nextLook = 0;
};

#endif
