// SPDX-License-Identifier: MIT
// Checks LineAngle and the printed reading against GNU MPFR, which redoes every step with
// correct rounding: the double quotient, the arc tangent worked out to 128 bits (more where
// those do not settle it) and rounded to a 64-bit significand, and the product by 180/pi
// rounded the same way. Every printed reading must carry the digits of that reading, with
// no exception.
#include "measure/Measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mpfr.h>
#include <ostream>
#include <random>
#include <string>

namespace measure {
namespace {

constexpr mpfr_prec_t Extended = 64;

class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision = Extended) { mpfr_init2(value, precision); }
    ~Mpfr() { mpfr_clear(value); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return value; }

private:
    mpfr_t value;
};

// The reading in both units, radians and degrees.
struct Reading {
    long double radians = 0.0L;
    long double degrees = 0.0L;
};

// The reading for a horizontal leg h and vertical leg v, as the exact steps give it.
class ReferenceAngle {
public:
    ReferenceAngle() {
        Mpfr pi(256);
        mpfr_const_pi(pi.get(), MPFR_RNDN);
        mpfr_ui_div(degreeFactor.get(), 180, pi.get(), MPFR_RNDN);
        mpfr_const_pi(halfPi.get(), MPFR_RNDN);
        mpfr_div_2ui(halfPi.get(), halfPi.get(), 1, MPFR_RNDN);
    }

    long double DegreeFactorValue() { return mpfr_get_ld(degreeFactor.get(), MPFR_RNDN); }

    // Both units from one arc tangent: the one costly step is worked out once per pair.
    Reading Readings(std::uint32_t h, std::uint32_t v) {
        if (h == 0 && v == 0)
            return {};
        if (h == 0) {
            mpfr_set(angle.get(), halfPi.get(), MPFR_RNDN);
        } else {
            mpfr_set_ui(quotient.get(), v, MPFR_RNDN);
            mpfr_div_ui(quotient.get(), quotient.get(), h, MPFR_RNDN);
            const double narrowed = mpfr_get_d(quotient.get(), MPFR_RNDN);
            mpfr_set_d(quotient.get(), narrowed, MPFR_RNDN);
            ArcTangent();
        }
        Reading reading;
        reading.radians = mpfr_get_ld(angle.get(), MPFR_RNDN);
        mpfr_mul(angle.get(), angle.get(), degreeFactor.get(), MPFR_RNDN);
        reading.degrees = mpfr_get_ld(angle.get(), MPFR_RNDN);
        return reading;
    }

private:
    // The arc tangent of the quotient, rounded to nearest at 64 bits. Worked out wider and
    // rounded to 64 bits only where the wider value settles that rounding: where it is
    // exact (the arc tangent of 0), or where all that lies within half a unit of its last
    // place rounds the same way. The arc tangent of any other rational is irrational, so
    // never a tie between two 64-bit neighbours. Where it does not settle it, the width
    // doubles. 128 bits settle all but about one quotient in 2^62; each doubling costs some
    // four times as much.
    void ArcTangent() {
        for (mpfr_prec_t width = 128;; width *= 2) {
            mpfr_set_prec(wide.get(), width);
            const int inexact = mpfr_atan(wide.get(), quotient.get(), MPFR_RNDN);
            // Error below 2^(EXP - width); settled when it rounds toward zero at one bit more
            // than 64, the bit that tells which side of a tie it lies.
            if (inexact == 0 ||
                mpfr_can_round(wide.get(), width, MPFR_RNDN, MPFR_RNDZ, Extended + 1)) {
                mpfr_set(angle.get(), wide.get(), MPFR_RNDN);
                return;
            }
        }
    }

    Mpfr degreeFactor;
    Mpfr halfPi;
    Mpfr quotient;
    Mpfr wide{128};
    Mpfr angle;
};

// A printed reading as its significant digits and the power of ten they start at, in
// MPFR's form 0.DIGITS x 10^Exponent: "68.25" is {"6825", 2}, "1.5E-5" is {"15", -4}. How
// the text lays them out is FormatGeneral15's own test's to pin.
struct Digits {
    std::string digits;
    long exponent = 0;
    bool operator==(const Digits&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Digits& d) {
    return out << "0." << d.digits << "E" << d.exponent;
}

Digits DigitsOfText(const std::string& text) {
    std::string mantissa = text;
    long exponent = 0;
    if (const auto e = text.find('E'); e != std::string::npos) {
        mantissa = text.substr(0, e);
        exponent = std::stol(text.substr(e + 1));
    }
    const auto point = mantissa.find('.');
    exponent += static_cast<long>(point == std::string::npos ? mantissa.size() : point);
    std::erase(mantissa, '.');
    const auto first = mantissa.find_first_not_of('0');
    if (first == std::string::npos)
        return {"0", 0};
    exponent -= static_cast<long>(first);
    mantissa.erase(0, first);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    return {mantissa, exponent};
}

// The reading's digits as the rule gives them: MPFR's correctly rounded 18 digits, then
// those rounded half up to 15, trailing zeros dropped.
Digits ReferenceDigits(long double value) {
    if (value == 0.0L)
        return {"0", 0};
    Mpfr exact;
    mpfr_set_ld(exact.get(), value, MPFR_RNDN);
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, 18, exact.get(), MPFR_RNDN);
    const std::uint64_t eighteen = std::strtoull(digits, nullptr, 10);
    mpfr_free_str(digits);

    std::uint64_t fifteen = (eighteen + 500) / 1000;
    if (fifteen == 1'000'000'000'000'000ULL) {
        fifteen /= 10;
        ++exponent;
    }
    std::string text = std::to_string(fifteen);
    text.erase(text.find_last_not_of('0') + 1);
    return {text, static_cast<long>(exponent)};
}

bool WithinUlps(long double actual, long double expected, int ulps) {
    long double below = expected;
    long double above = expected;
    for (int n = 0; n < ulps; ++n) {
        below = std::nextafter(below, -1e9L);
        above = std::nextafter(above, 1e9L);
    }
    return below <= actual && actual <= above;
}

struct SweepTally {
    long readings = 0;
    long atanlMisprint = 0; // readings that the C library's atanl would have misprinted
};

// The C library's arc tangent in the reading's unit: what the reading would be without MPFR.
long double PlainReading(std::uint32_t h, std::uint32_t v, bool degrees) {
    const auto quotient = static_cast<double>(static_cast<long double>(v) / h);
    const long double angle = atanl(quotient);
    return degrees ? angle * DegreeFactor : angle;
}

// The reading must be within one unit in the last place of the correctly rounded value in
// radians, two in degrees (the arc tangent's unit, carried through one more rounding), and
// its printed text exactly the text of the correctly rounded value.
void CheckLegs(ReferenceAngle& reference, TPoint first, TPoint second, SweepTally& tally) {
    const auto h = static_cast<std::uint32_t>(std::abs(std::int64_t{first.X} - second.X));
    const auto v = static_cast<std::uint32_t>(std::abs(std::int64_t{first.Y} - second.Y));
    const Reading reading = reference.Readings(h, v);
    for (const bool inDegrees : {false, true}) {
        const long double actual = LineAngle(first, second, inDegrees);
        const long double expected = inDegrees ? reading.degrees : reading.radians;
        const Digits expectedDigits = ReferenceDigits(expected);
        ++tally.readings;
        ASSERT_TRUE(WithinUlps(actual, expected, inDegrees ? 2 : 1)) << "legs " << h << ", " << v;
        ASSERT_EQ(DigitsOfText(FormatGeneral15(actual, ".")), expectedDigits)
            << "(" << first.X << ", " << first.Y << ") to (" << second.X << ", " << second.Y
            << ") in " << (inDegrees ? "degrees" : "radians");
        if (h == 0)
            continue;
        const long double plain = PlainReading(h, v, inDegrees);
        if (DigitsOfText(FormatGeneral15(plain, ".")) != expectedDigits) {
            ++tally.atanlMisprint;
            std::printf("atanl alone misprints (%d, %d) to (%d, %d) in %s: %s, correctly %s\n",
                        first.X, first.Y, second.X, second.Y, inDegrees ? "degrees" : "radians",
                        FormatGeneral15(plain, ".").c_str(),
                        FormatGeneral15(expected, ".").c_str());
        }
    }
}

void Report(const char* name, const SweepTally& tally) {
    std::printf("%s: %ld readings, all printed as the correctly rounded reading; %ld would have "
                "misprinted with atanl\n",
                name, tally.readings, tally.atanlMisprint);
    testing::Test::RecordProperty("readings", static_cast<int>(tally.readings));
    testing::Test::RecordProperty("atanl_misprints", static_cast<int>(tally.atanlMisprint));
}

// How many random pairs to draw in all: PROTRACTOR_RANDOM_PAIRS, else a million.
long RandomPairCount() {
    const char* setting = std::getenv("PROTRACTOR_RANDOM_PAIRS");
    return setting != nullptr ? std::strtol(setting, nullptr, 10) : 1'000'000;
}

TEST(MpfrReference, DegreeFactorIsCorrectlyRounded) {
    ReferenceAngle reference;
    EXPECT_EQ(DegreeFactor, reference.DegreeFactorValue());
}

TEST(MpfrReference, EveryPairOfLegsInsideTheDrawingAreaPrintsTheCorrectlyRoundedReading) {
    ReferenceAngle reference;
    SweepTally tally;
    for (int h = 0; h <= 504; ++h)
        for (int v = 0; v <= 440; ++v) {
            CheckLegs(reference, {0, 0}, {h, v}, tally);
            if (HasFatalFailure())
                return;
        }
    Report("drawing area", tally);
}

// The random pairs are drawn in shards, each a test of its own with its own stream from the
// run's seed, so that a runner with several cores checks them side by side.
constexpr int RandomShards = 8;

class RandomPoints : public testing::TestWithParam<int> {};

TEST_P(RandomPoints, OverTheWholeMouseRangePrintTheCorrectlyRoundedReading) {
    ReferenceAngle reference;
    SweepTally tally;
    const int shard = GetParam();
    // TEST_RANDOM_SEED, with the shard, replays a run whose seed a failure printed.
    const char* given = std::getenv("TEST_RANDOM_SEED");
    const auto seed =
        given != nullptr
            ? static_cast<std::random_device::result_type>(std::strtoul(given, nullptr, 10))
            : std::random_device{}();
    SCOPED_TRACE(testing::Message() << "random seed " << seed << ", shard " << shard);
    std::seed_seq stream{seed, static_cast<std::random_device::result_type>(shard)};
    std::mt19937_64 random(stream);
    std::uniform_int_distribution<int> coordinate(-32768, 32767);
    const long pairs = RandomPairCount();
    const long shardPairs = pairs * (shard + 1) / RandomShards - pairs * shard / RandomShards;
    for (long n = 0; n < shardPairs; ++n) {
        const TPoint first{coordinate(random), coordinate(random)};
        const TPoint second{coordinate(random), coordinate(random)};
        CheckLegs(reference, first, second, tally);
        if (HasFatalFailure())
            return;
    }
    std::printf("random seed %u, shard %d\n", seed, shard);
    Report("whole range", tally);
}

INSTANTIATE_TEST_SUITE_P(MpfrReference, RandomPoints, testing::Range(0, RandomShards));

} // namespace
} // namespace measure
