#ifndef QUELLMARK_TESTS_SUPPORT_SCRIPTED_PLAYER_H
#define QUELLMARK_TESTS_SUPPORT_SCRIPTED_PLAYER_H

#include <memory>

class Reign;

// A player of a Reign played by a script, seeded for its own choices: its
// draws come from a generator of its own, so the simulation's random stream
// is the game's.
class ScriptedPlayer {
public:
    virtual ~ScriptedPlayer() = default;
    // The player's turn, before each step. Called at every step, a player
    // opens its trace scope only once it acts.
    virtual void Play(Reign& reign) = 0;
};

// The players the balance is measured with, by name.
struct PlayerStyle {
    const char* name;
    std::unique_ptr<ScriptedPlayer> (*make)(unsigned seed);
};
extern const PlayerStyle PlayerStyles[4];

#endif
