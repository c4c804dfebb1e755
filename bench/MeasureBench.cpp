// SPDX-License-Identifier: MIT
#include "measure/Measure.h"

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Legs spread over the drawing area, so the arc tangent sees a realistic mix of quotients.
struct Release {
    measure::TPoint first;
    measure::TPoint second;
};

std::array<Release, 1024> MakeReleases() {
    std::array<Release, 1024> releases{};
    std::uint32_t state = 12345;
    auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    for (Release& r : releases)
        r = {{next(505), next(441)}, {next(505), next(441)}};
    return releases;
}

const std::array<Release, 1024> Releases = MakeReleases();

// Argument 1: degrees, 0: radians. The conversion's cost grows with the value's integer
// part, so each floor converts a value of the same unit as the reading it is set beside.
void LineAngleAndReadoutText(benchmark::State& state) {
    const bool degrees = state.range(0) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const Release& r = Releases[i++ & 1023];
        const long double reading = measure::LineAngle(r.first, r.second, degrees);
        benchmark::DoNotOptimize(measure::ReadoutText(r.first, r.second, reading, degrees, "."));
    }
}
BENCHMARK(LineAngleAndReadoutText)->Arg(1)->Arg(0);

// The same over every pair of legs inside the drawing area in turn, so that the readings
// that take the correctly rounded arc tangent come in their real share: the mean per reading.
void LineAngleAndReadoutTextOverTheWholeArea(benchmark::State& state) {
    const bool degrees = state.range(0) != 0;
    measure::TPoint second{0, 0};
    for (auto _ : state) {
        const long double reading = measure::LineAngle({0, 0}, second, degrees);
        benchmark::DoNotOptimize(measure::ReadoutText({0, 0}, second, reading, degrees, "."));
        if (++second.Y > 440) {
            second.Y = 0;
            second.X = second.X == 504 ? 0 : second.X + 1;
        }
    }
}
BENCHMARK(LineAngleAndReadoutTextOverTheWholeArea)->Arg(1)->Arg(0);

// The slow path alone: GNU MPFR's correctly rounded arc tangent at a 64-bit significand.
void SlowPathCorrectlyRoundedArcTangent(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Release& r = Releases[i++ & 1023];
        const double quotient = static_cast<double>(std::abs(r.second.Y - r.first.Y)) /
                                (1 + std::abs(r.second.X - r.first.X));
        benchmark::DoNotOptimize(measure::CorrectlyRoundedArcTangent(quotient));
    }
}
BENCHMARK(SlowPathCorrectlyRoundedArcTangent);

void FloorAtanlAndEighteenDigits(benchmark::State& state) {
    const long double scale = state.range(0) != 0 ? measure::DegreeFactor : 1.0L;
    std::size_t i = 0;
    std::array<char, 64> buffer{};
    for (auto _ : state) {
        const Release& r = Releases[i++ & 1023];
        const long double quotient = static_cast<long double>(std::abs(r.second.Y - r.first.Y)) /
                                     (1 + std::abs(r.second.X - r.first.X));
        const long double reading = atanl(quotient) * scale;
        benchmark::DoNotOptimize(std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                               reading, std::chars_format::scientific, 17));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FloorAtanlAndEighteenDigits)->Arg(1)->Arg(0);

} // namespace
