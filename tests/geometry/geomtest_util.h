// Helpers shared by the geometry kernel tests.
#pragma once
#include <gtest/gtest.h>

#include "platform/base/rect.h"

inline ::testing::AssertionResult PointIs(const POINT& p, int x, int y) {
    if (p.x == x && p.y == y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << p.x << ", " << p.y << ") instead of (" << x << ", " << y << ")";
}

inline ::testing::AssertionResult RectIs(const RECT& r, int l, int t, int rt, int b) {
    if (r.left == l && r.top == t && r.right == rt && r.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right
                                         << ", " << r.bottom << ") instead of (" << l << ", "
                                         << t << ", " << rt << ", " << b << ")";
}
