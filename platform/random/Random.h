// The random source of the deal: numbers uniform on [0, 1).
#pragma once

#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number r with 0 <= r < 1.
    virtual double next() = 0;
};

// Seeded once from the system; re-seeding before every draw would repeat draws within one
// clock tick, so the generator simply runs on.
class SystemRandom : public RandomSource {
public:
    SystemRandom();
    double next() override;

private:
    std::mt19937_64 generator_;
};
