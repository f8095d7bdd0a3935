/*
 * Supplies random floats from a 64-bit state that each reseed stirs with the clock reading.
 */
#include "random.h"

namespace kestovar {

namespace {

std::uint64_t splitmix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

ClockSeededRandom::ClockSeededRandom(std::uint64_t initialState) : state_(initialState) {}

void ClockSeededRandom::reseed(std::int64_t clockReading)
{
    std::uint64_t reading = static_cast<std::uint64_t>(clockReading);
    // splitmix64 advances only the local copy of the reading; its mixed result is then XORed into
    // the running state.
    state_ ^= splitmix64(reading);
}

// The shift keeps the top 24 of 64 bits: 0x800000 gives 0.5.
float ClockSeededRandom::next()
{
    // 24 random bits fill a float's mantissa exactly: 0 <= r < 1.
    return static_cast<float>(splitmix64(state_) >> 40) * 0x1p-24f;
}

}  // namespace kestovar
