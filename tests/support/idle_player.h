#ifndef QUELLMARK_TESTS_SUPPORT_IDLE_PLAYER_H
#define QUELLMARK_TESTS_SUPPORT_IDLE_PLAYER_H

#include "tests/support/scripted_player.h"

// A player who never touches a control: the new game's sliders rule.
class IdlePlayer : public ScriptedPlayer {
public:
    void Play(Reign& reign) override;
};

#endif
