/*
 * Play does nothing, so a reign keeps its starting settings.
 */
#include "tests/support/idle_player.h"

void IdlePlayer::Play(Reign&)
{
}
