// Where a decorated window goes to stand inside the screen's available
// area: its client rectangle, from its frame, its client and the area.
#include <gtest/gtest.h>

#include "platform/win/frameplacement.h"

namespace test_file_platform_win_frameplacement_test {

using stitchora::win::FitFrameInside;

struct FitCase {
    const char* what;
    QRect frame, client, area;
    QSize minimum;
    QRect fitted;  // the client rectangle
};

// Decorations of 1 pixel at the sides, 20 above and 5 below.
const FitCase kCases[] = {
    {"client of the screen's size at its corner", QRect(-1, -20, 1602, 1025), QRect(0, 0, 1600, 1000),
     QRect(0, 0, 1600, 1000), QSize(0, 0), QRect(1, 20, 1598, 975)},
    {"already inside", QRect(100, 100, 800, 600), QRect(101, 120, 798, 575), QRect(0, 0, 1600, 1000), QSize(0, 0),
     QRect(101, 120, 798, 575)},
    {"past the right and the bottom edges", QRect(1000, 700, 800, 600), QRect(1001, 720, 798, 575),
     QRect(0, 0, 1600, 1000), QSize(0, 0), QRect(801, 420, 798, 575)},
    {"an area below a panel", QRect(-1, -20, 1602, 1025), QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970),
     QSize(0, 0), QRect(1, 50, 1598, 945)},
    {"a minimum wider than the area keeps the title's corner in", QRect(-1, -20, 1602, 1025),
     QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000), QSize(2000, 100), QRect(1, 20, 2000, 975)},
};

TEST(FitFrameInside, PutsTheWholeFrameInsideTheArea) {
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitFrameInside(c.frame, c.client, c.area, c.minimum), c.fitted);
    }
}

}  // namespace test_file_platform_win_frameplacement_test
