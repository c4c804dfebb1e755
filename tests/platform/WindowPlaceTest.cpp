// SPDX-License-Identifier: MIT
// Where the window's frame goes on the screen's available area, and how large it is; and the
// base size that keeps its size a whole number of a window manager's resize steps.
#include "platform/WindowPlace.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct PlacementCase {
    const char* what;
    QRect available;
    QRect frame;
};

void PrintTo(const PlacementCase& Case, std::ostream* Out) { *Out << Case.what; }

class Placement : public testing::TestWithParam<PlacementCase> {};

// The designed 688 x 446 client at 192, 114, with room for a frame of 5 pixels on each side
// and a title bar of 41.
const QRect Designed(192, 114, 698, 492);

TEST_P(Placement, PutsTheWholeFrameOnTheArea) {
    EXPECT_EQ(platform::FitWithin(Designed, GetParam().available), GetParam().frame);
}

const PlacementCase PlacementCases[] = {
    {"a large screen: the designed place", {0, 0, 1920, 1080}, {192, 114, 698, 492}},
    {"just large enough", {0, 0, 890, 606}, {192, 114, 698, 492}},
    {"800 x 600: moved left and up just enough", {0, 0, 800, 600}, {102, 108, 698, 492}},
    {"1024 x 600: up just enough", {0, 0, 1024, 600}, {192, 108, 698, 492}},
    {"1280 x 1024 at 1.5, 853 x 682 logical", {0, 0, 853, 682}, {155, 114, 698, 492}},
    {"1280 x 1024 at 2: too narrow, as wide as the area", {0, 0, 640, 512}, {0, 20, 640, 492}},
    {"1366 x 768 at 2: too narrow and too low", {0, 0, 683, 384}, {0, 0, 683, 384}},
    {"1366 x 768 at 1.75: too low, a panel above", {0, 30, 780, 408}, {82, 30, 698, 408}},
    {"a panel below", {0, 0, 800, 540}, {102, 48, 698, 492}},
    {"a panel above and on the left", {48, 32, 752, 568}, {102, 108, 698, 492}},
    {"too low: as high as the area, at its top", {0, 24, 1024, 400}, {192, 24, 698, 400}},
    {"a second screen to the right", {1920, 0, 800, 600}, {1920, 108, 698, 492}},
    {"no area known", {}, {192, 114, 698, 492}},
};

INSTANTIATE_TEST_SUITE_P(Areas, Placement, testing::ValuesIn(PlacementCases),
                         [](const auto& Info) { return CaseName(Info.param.what); });

// Ratios as num / den, so that the rounding is worked out exactly here: a length L is
// round(L x num / den) device pixels, halves up.
struct Ratio {
    int num;
    int den;
    double Value() const { return double(num) / den; }
    int Device(int Length) const { return (2 * Length * num + den) / (2 * den); }
    int Step() const { return Device(1); }
};

struct StepCase {
    int size;
    Ratio ratio;
    int base;
};

// The designed client, 688 x 446, at the ratios desktops offer, and the smallest window.
TEST(StepBase, PutsTheDesignedSizeOnAWholeStep) {
    const StepCase cases[] = {
        {688, {1, 1}, 0},
        {446, {1, 1}, 0},
        // Steps of 1 device pixel: any base will do, and 0 is the least.
        {688, {5, 4}, 0},
        {446, {5, 4}, 0},
        // 1032 is even; 669 is odd: 0 and 2 are even, base 2 is 3.
        {688, {3, 2}, 0},
        {446, {3, 2}, 2},
        // 1204 is even; 781 is odd: 2, 4, then base 3 is 5.
        {688, {7, 4}, 0},
        {446, {7, 4}, 3},
        {688, {2, 1}, 0},
        {446, {2, 1}, 0},
        // Steps of 3: 1720 is 1 more than a multiple, and so is base 4 (10); 1115 is 2 more,
        // and so is base 2 (5).
        {688, {5, 2}, 4},
        {446, {5, 2}, 2},
        {446, {3, 1}, 0},
        // Too small for any lesser base: the size itself, zero steps.
        {2, {3, 2}, 2},
        {1, {3, 2}, 0},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(platform::StepBase(c.size, c.ratio.Value()), c.base)
            << c.size << " at " << c.ratio.num << "/" << c.ratio.den;
}

// Over every size a window may have, at every ratio in quarters up to 3: a base no larger than
// the size, a whole number of steps below it, and no smaller base would do.
TEST(StepBase, IsTheLeastBaseAWholeNumberOfStepsBelow) {
    for (int quarters = 4; quarters <= 12; ++quarters) {
        const Ratio ratio{quarters, 4};
        const int step = ratio.Step();
        auto whole = [&](int Size, int Base) {
            const int below = ratio.Device(Size) - ratio.Device(Base);
            return below >= 0 && below % step == 0;
        };
        for (int size = 1; size <= 2000; ++size) {
            const int base = platform::StepBase(size, ratio.Value());
            ASSERT_TRUE(base >= 0 && base <= size && whole(size, base))
                << size << " at " << quarters << "/4: base " << base;
            for (int smaller = 0; smaller < base; ++smaller)
                ASSERT_FALSE(whole(size, smaller))
                    << size << " at " << quarters << "/4: " << smaller << " before " << base;
        }
    }
}

} // namespace
