// Checks LineAngle and the printed reading against GNU MPFR, which redoes every step at the
// stated precision with correct rounding: the double quotient, the arc tangent rounded to a
// 64-bit significand, and the product by 180/pi rounded the same way.
#include "measure/Angle.h"
#include "measure/GeneralFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mpfr.h>
#include <random>
#include <string>

namespace measure {
namespace {

constexpr mpfr_prec_t Extended = 64;

class Mpfr
{
public:
    explicit Mpfr(mpfr_prec_t precision = Extended) { mpfr_init2(value, precision); }
    ~Mpfr() { mpfr_clear(value); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return value; }

private:
    mpfr_t value;
};

// The reading for a horizontal leg h and vertical leg v, as the exact steps give it.
class ReferenceAngle
{
public:
    ReferenceAngle()
    {
        Mpfr pi(256);
        mpfr_const_pi(pi.get(), MPFR_RNDN);
        mpfr_ui_div(degreeFactor.get(), 180, pi.get(), MPFR_RNDN);
        mpfr_const_pi(halfPi.get(), MPFR_RNDN);
        mpfr_div_2ui(halfPi.get(), halfPi.get(), 1, MPFR_RNDN);
    }

    long double DegreeFactorValue() { return mpfr_get_ld(degreeFactor.get(), MPFR_RNDN); }

    // A radian reading turned into degrees: one product, rounded to 64 bits.
    long double InDegrees(long double radians)
    {
        mpfr_set_ld(angle.get(), radians, MPFR_RNDN);
        mpfr_mul(angle.get(), angle.get(), degreeFactor.get(), MPFR_RNDN);
        return mpfr_get_ld(angle.get(), MPFR_RNDN);
    }

    long double Reading(std::uint32_t h, std::uint32_t v, bool degrees)
    {
        if (h == 0 && v == 0)
            return 0.0L;
        if (h == 0) {
            mpfr_set(angle.get(), halfPi.get(), MPFR_RNDN);
        } else {
            mpfr_set_ui(quotient.get(), v, MPFR_RNDN);
            mpfr_div_ui(quotient.get(), quotient.get(), h, MPFR_RNDN);
            const double narrowed = mpfr_get_d(quotient.get(), MPFR_RNDN);
            mpfr_set_d(quotient.get(), narrowed, MPFR_RNDN);
            mpfr_atan(angle.get(), quotient.get(), MPFR_RNDN);
        }
        if (degrees)
            mpfr_mul(angle.get(), angle.get(), degreeFactor.get(), MPFR_RNDN);
        return mpfr_get_ld(angle.get(), MPFR_RNDN);
    }

private:
    Mpfr degreeFactor;
    Mpfr halfPi;
    Mpfr quotient;
    Mpfr angle;
};

// The 15-digit text of a long double from MPFR's correctly rounded 18 digits.
std::string ReferenceText(long double value)
{
    if (value == 0.0L)
        return "0";
    Mpfr exact;
    mpfr_set_ld(exact.get(), value, MPFR_RNDN);
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, 18, exact.get(), MPFR_RNDN);
    std::uint64_t eighteen = std::strtoull(digits, nullptr, 10);
    mpfr_free_str(digits);

    std::uint64_t fifteen = (eighteen + 500) / 1000; // half up on the 16th digit
    if (fifteen == 1'000'000'000'000'000ULL) {
        fifteen /= 10;
        ++exponent;
    }
    std::string text = std::to_string(fifteen);
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();

    const auto e = static_cast<long>(exponent);
    const auto length = static_cast<long>(text.size());
    if (e >= 1 && e <= 15) {
        if (length > e)
            return text.substr(0, static_cast<std::size_t>(e)) + "." +
                   text.substr(static_cast<std::size_t>(e));
        return text + std::string(static_cast<std::size_t>(e - length), '0');
    }
    if (e >= -3 && e <= 0)
        return "0." + std::string(static_cast<std::size_t>(-e), '0') + text;
    return text.substr(0, 1) + (length > 1 ? "." + text.substr(1) : "") + "E" +
           std::to_string(e - 1);
}

bool WithinOneUlp(long double actual, long double expected)
{
    return actual == expected || std::nextafter(expected, 1e9L) == actual ||
           std::nextafter(expected, -1e9L) == actual;
}

struct SweepTally
{
    long readings = 0;
    long offByOneUlp = 0;
    long boundaryTexts = 0;
};

// The arc tangent must be within one unit of the correctly rounded value, and the degree
// reading exactly the rounded product of the radian one. The printed text must be the
// reference text of the value read, and is counted where it differs from that of the
// correctly rounded reading.
void CheckLegs(ReferenceAngle& reference, TPoint first, TPoint second, SweepTally& tally)
{
    const auto h = static_cast<std::uint32_t>(std::abs(std::int64_t{first.X} - second.X));
    const auto v = static_cast<std::uint32_t>(std::abs(std::int64_t{first.Y} - second.Y));
    const long double radians = LineAngle(first, second, false);
    const long double degrees = LineAngle(first, second, true);

    ASSERT_TRUE(WithinOneUlp(radians, reference.Reading(h, v, false))) << "legs " << h << ", " << v;
    ASSERT_EQ(degrees, reference.InDegrees(radians)) << "legs " << h << ", " << v;

    for (const bool inDegrees : {false, true}) {
        const long double actual = inDegrees ? degrees : radians;
        const long double expected = reference.Reading(h, v, inDegrees);
        ++tally.readings;
        if (actual != expected)
            ++tally.offByOneUlp;
        const std::string printed = FormatGeneral15(actual, ".");
        ASSERT_EQ(printed, ReferenceText(actual)) << "legs " << h << ", " << v;
        if (printed != ReferenceText(expected))
            ++tally.boundaryTexts;
    }
}

void Report(const char* name, const SweepTally& tally)
{
    std::printf("%s: %ld readings, %ld one unit off the correctly rounded value, %ld printed "
                "differently from it at a 15-digit boundary\n",
                name, tally.readings, tally.offByOneUlp, tally.boundaryTexts);
    testing::Test::RecordProperty("readings", static_cast<int>(tally.readings));
    testing::Test::RecordProperty("one_ulp_off", static_cast<int>(tally.offByOneUlp));
    testing::Test::RecordProperty("boundary_texts", static_cast<int>(tally.boundaryTexts));
}

TEST(MpfrReference, DegreeFactorIsCorrectlyRounded)
{
    ReferenceAngle reference;
    EXPECT_EQ(DegreeFactor, reference.DegreeFactorValue());
}

TEST(MpfrReference, EveryPairOfLegsInsideTheDrawingArea)
{
    ReferenceAngle reference;
    SweepTally tally;
    for (int h = 0; h <= 504; ++h)
        for (int v = 0; v <= 440; ++v) {
            CheckLegs(reference, {0, 0}, {h, v}, tally);
            if (HasFatalFailure())
                return;
        }
    Report("drawing area", tally);
    EXPECT_LT(tally.boundaryTexts, tally.readings / 1000);
}

TEST(MpfrReference, RandomPointsOverTheWholeMouseRange)
{
    ReferenceAngle reference;
    SweepTally tally;
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> coordinate(-32768, 32767);
    for (int n = 0; n < 100'000; ++n) {
        const TPoint first{coordinate(random), coordinate(random)};
        const TPoint second{coordinate(random), coordinate(random)};
        CheckLegs(reference, first, second, tally);
        if (HasFatalFailure())
            return;
    }
    Report("whole range", tally);
    EXPECT_LT(tally.boundaryTexts, tally.readings / 1000);
}

} // namespace
} // namespace measure
