// The system's random source for the deal.
#include "platform/random/Random.h"

SystemRandom::SystemRandom() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    generator_.seed(seed);
}

double SystemRandom::next() {
    // 53 random bits give every double in [0, 1) on the grid of 2^-53, never 1.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}
