// 满视窗显示所有对象 (F2): every object of the design is shown whole and as
// large as the window allows, whatever its size and wherever it lies on
// the page, from any zoom the view had before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "objects/shapes/rectangle.h"
#include "tests/view/viewframe.h"
#include "view/drawingview.h"

namespace test_file_view_zoomall_test {

class ZoomAllTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override { OpenFrame(); }
    void TearDown() override { CloseFrame(); }
};

TEST_F(ZoomAllTest, EveryObjectIsShownWholeAndLarge) {
    struct Row {
        const char* name;
        std::vector<RECT> objects;  // design units (0.01 mm)
        double zoomBefore;
    };
    const Row rows[] = {
        {"100 x 70 mm", {{0, 0, 6000, 4000}, {9000, 0, 10000, 7000}}, 10.0},
        {"9 x 1 mm, from a far view", {{2000, 2000, 2900, 2100}}, 0.03},
        {"9 x 1 mm, from a near view", {{2000, 2000, 2900, 2100}}, 40.0},
        {"tall 50 x 300 mm", {{1000, 0, 6000, 30000}}, 1.0},
        {"wide 400 x 20 mm", {{0, 10000, 40000, 12000}}, 1.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        for (const RECT& o : r.objects) Add(new CRectangle(o.left, o.top, o.right, o.bottom));
        doc.RecalcExtent(nullptr, 1, 1);
        doc.SetZoom(r.zoomBefore, 0, 1);
        view->Viewport().RefreshScrollSizes();
        Command(32820);  // 满视窗显示所有对象, F2
        CRect clientRect;
        view->GetClientRect(&clientRect);
        const CSize client = clientRect.Size();
        CRect all;
        for (CObject* obj : Objects()) {
            CRect box = ObjectWindowBox(obj);
            box.DeflateRect(2, 2);  // the object's own box, without its pen
            EXPECT_GE(box.left, 0) << box.left;
            EXPECT_GE(box.top, 0) << box.top;
            EXPECT_LE(box.right, client.cx) << box.right;
            EXPECT_LE(box.bottom, client.cy) << box.bottom;
            all.UnionRect(&all, &box);
        }
        // As large as the window allows, with a margin: it fills most of the
        // window along one of its directions.
        EXPECT_TRUE(all.Width() > client.cx * 3 / 4 || all.Height() > client.cy * 3 / 4)
            << all.Width() << " x " << all.Height() << " in " << client.cx << " x " << client.cy;
    }
}

}  // namespace test_file_view_zoomall_test
