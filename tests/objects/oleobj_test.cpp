// The embedded object as a drawing object: its size from the item's extent,
// picking, outline, statistics and batch requests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/designinfo.h"
#include "foundation/objectcriteria.h"
#include "foundation/objectlist.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/oleobj.h"
#include "objects/curves/polyline.h"
#include "tests/objects/painttestsupport.h"
#include "view/drawcontext.h"

namespace test_file_objects_oleobj_test {

namespace {

// An object with an item at rect whose extent is known.
std::unique_ptr<COleObj> MakeObject(const RECT& rect, SIZE extent) {
    auto obj = std::make_unique<COleObj>(rect);
    // The item is given the object it belongs to, so the object has to exist first.
    obj->m_pItem = new COleItem(nullptr, obj.get());
    obj->m_pItem->m_storage.assign(COleItem::kStorageSignature, COleItem::kStorageSignature + 8);
    obj->m_pItem->SetCachedExtent(extent);
    // Passes the cached extent on to the object's rectangle. It must come after SetCachedExtent,
    // because an update without a known extent changes nothing.
    obj->m_pItem->UpdateExtent();
    return obj;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(OleObject, SizeFollowsTheItemExtent) {
    // A new object grows around the centre it was placed at.
    auto obj = MakeObject({500, 500, 500, 500}, {2000, 1000});
    // Half of 2000 by 1000 is laid to each side of (500, 500), so left is 500 - 1000 = -500 and
    // bottom is 500 + 500 = 1000.
    EXPECT_TRUE(SameRect(obj->m_rcPosition, {-500, 0, 1500, 1000}));
    EXPECT_TRUE(SameRect(obj->m_header.bounds, obj->m_rcPosition));
    EXPECT_EQ(obj->m_extent.cx, 2000);

    // A known object keeps its top-left corner.
    auto known = MakeObject({0, 0, 0, 0}, {2000, 1000});
    // Growing around (0, 0) gave (-1000, -500, 1000, 500), and the offset moves the corner to (0,
    // 0). The wider extent then moves the right edge alone, from 2000 to 3000.
    known->Offset(1000, 500);
    EXPECT_TRUE(SameRect(known->m_rcPosition, {0, 0, 2000, 1000}));
    known->m_pItem->SetCachedExtent({3000, 1000});
    EXPECT_EQ(known->m_pItem->UpdateExtent(), 1);
    EXPECT_TRUE(SameRect(known->m_rcPosition, {0, 0, 3000, 1000}));
    // The same extent again, or none at all, changes nothing.
    EXPECT_EQ(known->m_pItem->UpdateExtent(), 0);
    known->m_pItem->ClearCachedExtent();
    EXPECT_EQ(known->m_pItem->UpdateExtent(), 0);
}

TEST(OleObject, PlaceholderStandsOutFromTheWindow) {
    // The style colour of an embedded object stays at its initial white:
    // the frame must still show on a white window, and on a dark one.
    struct Row {
        const char* name;
        COLORREF window;
        COLORREF frame;
    } rows[] = {{"white window", RGB(255, 255, 255), RGB(0, 0, 0)},
                {"pale window", RGB(200, 220, 240), RGB(0, 0, 0)},
                {"black window", RGB(0, 0, 0), RGB(255, 255, 255)},
                {"dark blue window", RGB(0, 0, 128), RGB(255, 255, 255)}};
    for (const Row& r : rows) {
        // The bounds become (30, 50, 130, 110), which fits the 200 by 200 area filled below.
        auto obj = MakeObject({80, 80, 80, 80}, {100, 60});  // 100 x 60 units around (80, 80)
        Painter p;
        p.dc.FillSolidRect(0, 0, 200, 200, r.window);
        // The context is told the same colour that was painted, so the frame can be chosen against
        // it: black on the white and pale windows, white on the black and dark blue ones.
        p.ctx.background = r.window;
        obj->Draw(&p.ctx);
        const RECT b = obj->m_header.bounds;
        EXPECT_EQ(p.dc.GetPixel(b.left, b.top), r.frame) << r.name;
        EXPECT_EQ(p.dc.GetPixel((b.left + b.right) / 2, b.top), r.frame) << r.name;
        // One pixel in and two down must still show the window, so the frame is thin and the
        // inside is not filled there.
        EXPECT_EQ(p.dc.GetPixel(b.left + 1, b.top + 2), r.window) << r.name;
    }
}

TEST(OleObject, RotationGivesTheUprightBoxOfTheTurnedCorners) {
    auto obj = MakeObject({1000, 500, 1000, 500}, {2000, 1000});  // (0, 0, 2000, 1000)
    AffineMatrix m;
    // acos(0) is half of pi. The half sizes 1000 and 500 swap around the centre (1000, 500),
    // giving x from 500 to 1500 and y from -500 to 1500. Either direction of turn gives this box.
    MatrixRotateAbout(m, std::acos(0.0), 1000, 500);  // a quarter turn
    obj->Transform(m, 0, 0, 0);
    const RECT b = obj->m_header.bounds;
    EXPECT_TRUE(SameRect(b, {500, -500, 1500, 1500})) << b.left << " " << b.top << " " << b.right << " " << b.bottom;
    EXPECT_TRUE(SameRect(obj->m_rcPosition, obj->m_header.bounds));
}

TEST(OleObject, Picking) {
    auto obj = MakeObject({1000, 500, 1000, 500}, {2000, 1000});
    PickRequest request;
    // The distance of 50 makes the near misses meaningful: x = 2020 is 20 beyond the right edge
    // and x = -10 is 10 beyond the left one, yet modes 100 and 2 refuse them. The middle is 500
    // from the closest edge, too far for the outline mode.
    request.hit.tolerance.curvePickDistance = 50;
    struct Row {
        const char* name;
        int searchMode, second, x, y, expected;
    };
    const Row rows[] = {
        {"bounds only, inside", 0, 0, 100, 100, 1},
        {"second word set", 0, 1, 100, 100, 0},
        {"inside only, inside", 100, 0, 1000, 500, 1},
        {"inside only, just outside the bounds", 100, 0, 2020, 500, 0},
        {"outline then inside, no widening", 2, 0, -10, 500, 0},
        {"outline then inside, inside", 2, 0, 1000, 500, 1},
        {"outline only, in the middle", 1, 0, 1000, 500, 0},
    };
    for (const Row& r : rows) {
        request.searchMode = r.searchMode;
        request.second = r.second;
        EXPECT_EQ(obj->SelectAtPoint(r.x, r.y, nullptr, -1, &request), r.expected) << r.name;
    }
    // Selecting through the dispatcher sets the flag and reports the bounds.
    request.searchMode = 100;
    request.second = 0;
    RECT out{};
    EXPECT_EQ(SelectObjectAtPoint(obj.get(), 1000, 500, &out, 0, &request, nullptr), 1);
    EXPECT_EQ(obj->m_bSelected, 1);
    EXPECT_TRUE(SameRect(out, {0, 0, 2000, 1000}));
    EXPECT_EQ(IsPointOnObject(obj.get(), 1999, 999), 1);
    EXPECT_EQ(IsPointOnObject(obj.get(), 2500, 999), 0);
}

TEST(OleObject, OutlineStatisticsAndRequests) {
    auto obj = MakeObject({1000, 500, 1000, 500}, {2000, 1000});
    CObList curves;
    OutlineOptions options;
    CollectOutlineCurves(obj.get(), curves, options);
    ASSERT_EQ(curves.GetCount(), 1);
    auto* poly = dynamic_cast<CPolyLine*>(curves.GetHead());
    ASSERT_NE(poly, nullptr);
    // The outline is a closed polyline of five nodes, although the rectangle has four corners.
    EXPECT_EQ(poly->m_nodes.GetCount(), 5);
    EXPECT_EQ(poly->m_bClosed, 1);
    // The collected curves are released here, so poly must not be used after this.
    DeleteAllObjects(curves);

    DesignStatistics stats;
    obj->AddToStatistics(&stats);
    EXPECT_EQ(stats.nOle, 1);
    EXPECT_EQ(stats.nOutlines, 1);
    // An embedded object is counted as OLE and as an outline but not among the plain objects. The
    // one without an item below adds nothing to the OLE count.
    EXPECT_EQ(stats.nObjects, 0);
    COleObj empty;
    empty.AddToStatistics(&stats);
    EXPECT_EQ(stats.nOle, 1);

    DocOpRequest unite;
    unite.op = DocOpRequest::kOpUniteBounds;
    // The rectangle is both input and result: joined with (0, 0, 2000, 1000) it starts at 0 and
    // still ends at 6000. Success is reported by returning the object itself, refusal by null.
    unite.rect = CRect(5000, 5000, 6000, 6000);
    EXPECT_EQ(ApplyObjectOperation(obj.get(), &unite, 0), obj.get());
    EXPECT_EQ(unite.rect.left, 0);
    EXPECT_EQ(unite.rect.right, 6000);

    AffineMatrix move;
    MatrixTranslate(move, 100, 0);
    DocOpRequest transform;
    transform.op = DocOpRequest::kOpTransform;
    transform.pointers[0] = &move;
    // With 1 as the last argument the request is accepted but the left edge stays at 0; the same
    // request with 0 moves it to 100. Without a matrix the operation is refused.
    EXPECT_EQ(ApplyObjectOperation(obj.get(), &transform, 1), obj.get());
    EXPECT_EQ(obj->m_header.bounds.left, 0);  // test only
    EXPECT_EQ(ApplyObjectOperation(obj.get(), &transform, 0), obj.get());
    EXPECT_EQ(obj->m_header.bounds.left, 100);
    transform.pointers[0] = nullptr;
    EXPECT_EQ(ApplyObjectOperation(obj.get(), &transform, 0), nullptr);

    DocOpRequest copy;
    copy.op = DocOpRequest::kOpCopyParams;
    copy.pointers[0] = &empty;
    // Copying parameters is refused even when the source is an OLE object too.
    EXPECT_EQ(ApplyObjectOperation(obj.get(), &copy, 0), nullptr);
}

}  // namespace test_file_objects_oleobj_test
