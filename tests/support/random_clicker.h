#ifndef QUELLMARK_TESTS_SUPPORT_RANDOM_CLICKER_H
#define QUELLMARK_TESTS_SUPPORT_RANDOM_CLICKER_H

#include "tests/support/scripted_player.h"

#include <cstdint>
#include <random>

// A player who clicks at random, about once in four real seconds of the
// fastest speed: job, ration, justice and trade sliders to random levels,
// another partner, Buy, Sell and now and then the week button. The trade
// sliders go back to 0 where the trade panel puts them back.
class RandomClicker : public ScriptedPlayer {
public:
    static const int StepsPerClick = 64;

    explicit RandomClicker(unsigned seed);

    void Play(Reign& reign) override;

private:
    void ClearSliders();
    float Level();

    std::mt19937 draws;
    int partner = 0;
    float shares[3] = {0.0f, 0.0f, 0.0f};
};

#endif
