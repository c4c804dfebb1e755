// SPDX-License-Identifier: MIT
// Where the window's frame goes on the screen's available area, and how large it is.
#include "platform/WindowPlace.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct PlacementCase
{
    const char* what;
    QRect available;
    QRect frame;
};

void PrintTo(const PlacementCase& Case, std::ostream* Out)
{
    *Out << Case.what;
}

class Placement : public testing::TestWithParam<PlacementCase>
{
};

// The designed 688 x 446 client at 192, 114, with room for a frame of 5 pixels on each side
// and a title bar of 41.
const QRect Designed(192, 114, 698, 492);

TEST_P(Placement, PutsTheWholeFrameOnTheArea)
{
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

} // namespace
