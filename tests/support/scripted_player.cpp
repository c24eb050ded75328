/*
 * A table that pairs each style's name with a function making a fresh player, owned by the caller.
 */
#include "tests/support/scripted_player.h"

#include "tests/support/idle_player.h"
#include "tests/support/random_clicker.h"
#include "tests/support/round_tripper.h"
#include "tests/support/surplus_trader.h"

namespace {

// The seed is ignored; the parameter is there to fit PlayerStyle::make.
template <typename Player>
std::unique_ptr<ScriptedPlayer> Make(unsigned)
{
    return std::make_unique<Player>();
}

std::unique_ptr<ScriptedPlayer> MakeClicker(unsigned seed)
{
    return std::make_unique<RandomClicker>(seed);
}

} // namespace

const PlayerStyle PlayerStyles[4] = {
    {"idle", Make<IdlePlayer>},
    {"trader", Make<SurplusTrader>},
    {"arbitrage", Make<RoundTripper>},
    {"clicker", MakeClicker},
};
