/*
 * Checks string slicing, searching and formatting, and the edge rules of rectangles, against
 * literal results.
 */
#include <gtest/gtest.h>

#include "platform/base/cstring.h"
#include "platform/base/rect.h"

namespace test_file_platform_base_cstring_test {

TEST(CString, SlicesAndSearches) {
    CString s("  Hello, 世界  ");
    s.Trim();
    EXPECT_EQ(s, "Hello, 世界");
    EXPECT_EQ(s.Left(5), "Hello");
    EXPECT_EQ(s.Mid(7), "世界");
    // Lengths and offsets count UTF-8 bytes: three bytes make one of these characters.
    EXPECT_EQ(s.Right(3), "界");
    EXPECT_EQ(s.Find(','), 5);
    EXPECT_EQ(s.Find("世"), 7);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.Mid(100), "");
    EXPECT_EQ(s.Left(-1), "");
    CString u("abc中");
    u.MakeUpper();
    EXPECT_EQ(u, "ABC中");
    EXPECT_EQ(u.CompareNoCase("abc中"), 0);
}

TEST(CString, FormatAndPercentArgs) {
    CString s;
    // The double nearest 1.005 lies slightly below it, so two decimals give 1.00.
    s.Format("%d-%s-%.2f", 7, "x", 1.005);
    EXPECT_EQ(s, "7-x-1.00");
    CString args[2] = {"a.hvd", "9"};
    EXPECT_EQ(ReplacePercentArgs("保存: %1 (%2) %3", args, 2), "保存: a.hvd (9) %3");
    CString r("a-b-c");
    // Inserted text is not searched again, so the longer replacement ends after two matches.
    EXPECT_EQ(r.Replace("-", "--"), 2);
    EXPECT_EQ(r, "a--b--c");
}

TEST(Rect, WindowsSemantics) {
    CRect r(0, 0, 2, 2);
    EXPECT_FALSE(PtInRect(&r, CPoint(2, 0)));
    EXPECT_TRUE(PtInRect(&r, CPoint(1, 1)));
    EXPECT_FALSE(PtInRect(&r, CPoint(0, 2)));
    CRect u;
    CRect empty(5, 5, 5, 9);
    // The second rectangle has height but no width, so it counts as empty and adds nothing.
    EXPECT_TRUE(u.UnionRect(&r, &empty));
    EXPECT_EQ(u, CRect(0, 0, 2, 2));
    CRect i;
    EXPECT_FALSE(i.IntersectRect(&r, &empty));
    EXPECT_TRUE(i.IsRectNull());
    CRect n(5, 6, 1, 2);
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(1, 2, 5, 6));
}

}  // namespace test_file_platform_base_cstring_test
