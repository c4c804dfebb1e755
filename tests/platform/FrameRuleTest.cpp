// SPDX-License-Identifier: MIT
// Which frames a desktop reports are believed: what a window manager writes is input like
// any other, and a wrong one must leave a usable window, not a tiny or overflowing one. And
// where the frame goes on the screen.
#include "platform/FrameRule.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

using platform::UsableFrame;
using Extents = std::vector<std::uint32_t>;

const QSize Outer(696, 480);
const QSize Controls(667, 441);

struct X11Case
{
    const char* what;
    Extents extents; // left, right, top, bottom, device pixels
    double ratio;
    std::optional<QMargins> frame; // logical left, top, right, bottom; none: unknown
};

// Cases print as their description.
void PrintTo(const X11Case& Case, std::ostream* Out)
{
    *Out << Case.what;
}

class X11Extents : public testing::TestWithParam<X11Case>
{
};

TEST_P(X11Extents, AreBelievedOnlyWhenTheyLeaveTheControlsTheirRoom)
{
    const X11Case& c = GetParam();
    EXPECT_EQ(UsableFrame(c.extents, c.ratio, Outer, Controls), c.frame) << c.what;
}

constexpr std::uint32_t Max = std::numeric_limits<std::uint32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Table, X11Extents,
    testing::Values(
        X11Case{"openbox", {1, 1, 20, 5}, 1.0, QMargins(1, 20, 1, 5)},
        X11Case{"icewm", {5, 5, 24, 5}, 1.0, QMargins(5, 24, 5, 5)},
        X11Case{"no frame at all", {0, 0, 0, 0}, 1.0, QMargins(0, 0, 0, 0)},
        X11Case{"openbox at scale 2", {2, 2, 40, 10}, 2.0, QMargins(1, 20, 1, 5)},
        // At 1.5 the client is what the frame leaves of 1044 x 720 device pixels.
        X11Case{"openbox at scale 1.5", {1, 1, 20, 5}, 1.5, QMargins(1, 13, 0, 4)},
        X11Case{"5000 on every side", {5000, 5000, 5000, 5000}, 1.0, std::nullopt},
        X11Case{"700 on the left", {700, 0, 0, 0}, 1.0, std::nullopt},
        X11Case{"2^31, negative as an int", {0x80000000u, 0, 0, 0}, 1.0, std::nullopt},
        X11Case{"the largest 32-bit value", {Max, Max, Max, Max}, 1.0, std::nullopt},
        X11Case{"a frame that leaves the panel 2 pixels short", {0, 0, 37, 4}, 1.0, std::nullopt},
        X11Case{"a frame 30 wide in all", {15, 15, 20, 5}, 1.0, std::nullopt},
        X11Case{"three values", {1, 1, 20}, 1.0, std::nullopt},
        X11Case{"five values", {1, 1, 20, 5, 7}, 1.0, std::nullopt},
        X11Case{"nothing", {}, 1.0, std::nullopt},
        X11Case{"a ratio of zero", {1, 1, 20, 5}, 0.0, std::nullopt},
        X11Case{"a ratio that is not a number",
                {1, 1, 20, 5},
                std::numeric_limits<double>::quiet_NaN(),
                std::nullopt}),
    [](const testing::TestParamInfo<X11Case>& param) { return CaseName(param.param.what); });

TEST(WaylandDecorations, AreCheckedByTheSameRule)
{
    EXPECT_EQ(UsableFrame(QMargins(3, 30, 3, 3), Outer, Controls), QMargins(3, 30, 3, 3));
    EXPECT_EQ(UsableFrame(QMargins(-1, 30, 3, 3), Outer, Controls), std::nullopt);
    EXPECT_EQ(UsableFrame(QMargins(3, 101, 3, 3), Outer, Controls), std::nullopt);
    EXPECT_EQ(UsableFrame(QMargins(3, 37, 3, 3), Outer, Controls), std::nullopt);
}

// Where the window's frame goes, and how large it is, on screens and work areas of every
// size.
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

// The designed frame: 696 x 480 at 192, 114.
const QRect Designed(192, 114, 696, 480);

TEST_P(Placement, PutsTheWholeFrameOnTheArea)
{
    EXPECT_EQ(platform::FitWithin(Designed, GetParam().available), GetParam().frame);
}

const PlacementCase PlacementCases[] = {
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

INSTANTIATE_TEST_SUITE_P(Areas, Placement, testing::ValuesIn(PlacementCases),
                         [](const auto& Info) { return CaseName(Info.param.what); });

} // namespace
