#ifndef QUELLMARK_SIM_RANDOMSTREAM_H
#define QUELLMARK_SIM_RANDOMSTREAM_H

#include <cstdlib>

// Where the simulation's draws come from on this thread: the C library's
// rand(), so that the game's draws are exactly rand()'s, unless a stream of
// its own is in use on the thread, as a look ahead uses one for each of its
// copies of the country. A stream stays where it was made (its state
// points into itself).
class RandomStream {
public:
    // A stream seeded as srand(seed) seeds rand(): the same draws follow.
    explicit RandomStream(unsigned seed);
    RandomStream(const RandomStream&) = delete;
    RandomStream& operator=(const RandomStream&) = delete;

    // The next draw of this thread's stream, 0 to RAND_MAX.
    static int Draw();
    // Whether this thread draws from a stream of its own: it runs a copy
    // of the country, which writes nothing to the standard output.
    static bool InUse();

    // Makes the thread draw from a stream for the lifetime of this object;
    // uses nest.
    class Use {
    public:
        explicit Use(RandomStream& stream);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        RandomStream* previous;
    };

private:
    random_data data = {};
    char state[128] = {};
};

#endif
