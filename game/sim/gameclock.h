#ifndef QUELLMARK_SIM_GAMECLOCK_H
#define QUELLMARK_SIM_GAMECLOCK_H

#include <cstdint>
#include <string>

// How fast the automatic steps of the simulation come: paused, or one, four,
// sixteen or sixty-four steps' worth of game time per real second. Every step
// is the same five-to-six-minute step at every speed, so the game's rules do not
// depend on the speed; only how many steps a real second holds does.
class GameClock {
public:
    static const int StepMs = 1000;
    static constexpr int Speeds[] = {1, 4, 16, 64};

    bool GetPaused() const { return paused; }
    // Also forgets why the clock was halted.
    void SetPaused(bool value);
    // Pauses for a reason the player is told.
    void Halt(const std::string& why);
    // Empty unless the clock was halted and has not gone on since.
    const std::string& GetHaltReason() const { return haltReason; }
    int GetSpeed() const { return speed; }
    // One of Speeds; any other value is refused and leaves the speed alone.
    bool SetSpeed(int value);

    // The number of steps due in an update after msSinceStep milliseconds
    // have gathered (ms of them in this update). At normal speed a step is
    // due once more than a second has gathered and the time over it is not
    // carried; faster speeds carry what is left over, but never more than
    // a real second's worth. Updates msSinceStep as a step resets it.
    int StepsDue(int& msSinceStep, int ms);
    // The game milliseconds carried at a speed above normal, for a kept
    // reign.
    int64_t GetCredit() const { return credit; }
    void SetCredit(int64_t value) { credit = value; }
    // The real milliseconds from now until StepsDue next gives a step, after
    // msSinceStep have gathered since the last one; -1 while paused.
    int MsUntilStep(int msSinceStep) const;

private:
    bool paused = false;
    std::string haltReason;
    int speed = 1;
    // Game milliseconds gathered at a speed above normal.
    int64_t credit = 0;
};

#endif
