// SPDX-License-Identifier: MIT
// Where the window's frame goes, and how large it is, on screens and work areas of every size.
#include "platform/Placement.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Checks where FitWithin puts the designed frame on a given work area. Each row gives an area and
// the frame expected on it, and runs as a test of its own. The frame keeps its place where it
// fits, moves where it would stick out, and shrinks only where the area is smaller than the frame.
struct Case
{
    const char* what;
    QRect available;
    QRect frame;
};

void PrintTo(const Case& Case, std::ostream* Out)
{
    *Out << Case.what;
}

class Placement : public testing::TestWithParam<Case>
{
};

// The designed frame: 696 x 480 at 192, 114.
const QRect Designed(192, 114, 696, 480);

TEST_P(Placement, PutsTheWholeFrameOnTheArea)
{
    EXPECT_EQ(platform::FitWithin(Designed, GetParam().available), GetParam().frame);
}

// On 800 x 600 the right edge would be 192 + 696 = 888, so the left becomes 800 - 696 = 104, while
// the bottom, 114 + 480 = 594, still fits. The 888 x 594 row is that exact limit and catches an
// edge counted one pixel off.
const Case Cases[] = {
    {"a large screen: the designed place", {0, 0, 1920, 1080}, {192, 114, 696, 480}},
    {"just large enough", {0, 0, 888, 594}, {192, 114, 696, 480}},
    {"800 x 600: moved left just enough", {0, 0, 800, 600}, {104, 114, 696, 480}},
    {"1024 x 600: the designed place", {0, 0, 1024, 600}, {192, 114, 696, 480}},
    {"1280 x 1024 at 1.5, 853 x 682 logical", {0, 0, 853, 682}, {157, 114, 696, 480}},
    {"1280 x 1024 at 2: too narrow, as wide as the area", {0, 0, 640, 512}, {0, 32, 640, 480}},
    {"1366 x 768 at 2: too narrow and too low", {0, 0, 683, 384}, {0, 0, 683, 384}},
    {"1366 x 768 at 1.75: too low, a panel above", {0, 30, 780, 408}, {84, 30, 696, 408}},
    {"a panel below", {0, 0, 800, 540}, {104, 60, 696, 480}},
    {"a panel above and on the left", {48, 32, 752, 568}, {104, 114, 696, 480}},
    {"too low: as high as the area, at its top", {0, 24, 1024, 400}, {192, 24, 696, 400}},
    {"a second screen to the right", {1920, 0, 800, 600}, {1920, 114, 696, 480}},
    {"no area known", {}, {192, 114, 696, 480}},
};

INSTANTIATE_TEST_SUITE_P(Areas, Placement, testing::ValuesIn(Cases),
                         [](const auto& Info) { return CaseName(Info.param.what); });

} // namespace
