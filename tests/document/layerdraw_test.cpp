/*
 * Draws small layers through CLayer::Draw and checks what the call leaves in the DrawContext and
 * its DisplaySwitches: the last needle position, the note that selected points were seen, and the
 * fixed pen. NewRun builds the stitched objects, and Paint supplies a context whose painted area
 * runs from 0 to 100. Runs placed at 1000 and beyond therefore lie outside it, so drawing a
 * visible layer of them still exercises the undrawn path.
 */
#include <gtest/gtest.h>

#include "document/layer.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/run.h"
#include "view/drawcontext.h"

namespace test_file_document_layerdraw_test {

namespace {

// The header bounds are copied from the stitch bounds, so RecalcBounds has to come first. The
// caller owns the result until it hands it to a layer or group.
CRun* NewRun(std::initializer_list<POINT> pts) {
    auto* run = new CRun;
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts.begin(), static_cast<int>(pts.size()), 0));
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

struct Paint {
    DisplaySwitches switches;
    DrawContext ctx;
    // ctx points at the switches of this same object, so a copied Paint would still report into
    // the original.
    Paint() {
        ctx.paintRect = {0, 0, 100, 100};
        ctx.pSwitches = &switches;
    }
};

}  // namespace

// A layer that is not drawn still hands its last needle position on, so
// that the next layer's first stitch joins it rather than the one before.
TEST(LayerDraw, UndrawnLayersCarryTheLastNeedlePosition) {
    struct Row {
        const char* name;
        bool visible;
        int passMode;
        bool curveLast;  // a vector object after the stitches
        bool inGroup;
        int hasLast;
        int lastX;
    } rows[] = {
        {"hidden", false, 0, false, false, 1, 1300},
        {"outside the painted area", true, 0, false, false, 1, 1300},
        {"the tail has no stitches", false, 0, true, false, 1, 1300},
        {"stitches inside a group", true, 0, false, true, 1, 1300},
        {"bookkeeping paint pass", false, 1, false, false, 0, 0},
    };
    // 1300 is the x of the second run's last point. The bookkeeping row uses the same runs but
    // expects both switches to stay 0.
    for (const Row& r : rows) {
        CLayer layer;
        CObject* first = NewRun({{1000, 1000}, {1100, 1000}});
        CObject* second = NewRun({{1200, 1000}, {1300, 1200}});
        if (r.inGroup) {
            auto* group = new CGroup;
            group->AddObject(first);
            group->AddObject(second);
            group->RecalcBounds();
            layer.AddObject(group);
        } else {
            layer.AddObject(first);
            layer.AddObject(second);
        }
        if (r.curveLast) layer.AddObject(new CCurve);
        layer.m_flags[CLayer::kVisible] = r.visible ? 1 : 0;
        Paint p;
        p.ctx.nOutlineOnly = r.passMode;
        layer.Draw(&p.ctx);
        EXPECT_EQ(p.switches.hasLastPoint, r.hasLast) << r.name;
        EXPECT_EQ(p.switches.lastX, r.lastX) << r.name;
    }
}

TEST(LayerDraw, UndrawnLayerNotesSelectedNeedlePoints) {
    CLayer layer;
    CRun* run = NewRun({{1000, 1000}, {1100, 1000}});
    layer.AddObject(run);
    // This second run stays unselected and supplies the last needle position, so the note must
    // come from the first.
    layer.AddObject(NewRun({{1200, 1000}, {1300, 1000}}));
    Paint p;
    layer.Draw(&p.ctx);
    EXPECT_EQ(p.switches.pointSelectionSeen, 0);
    CStitch::BlockAt(run->m_stitch.Blocks(), run->m_stitch.Blocks().GetHeadPosition())
        ->Points()
        .GetHead()
        .SetSelected(1);
    run->m_stitch.SetHasSelection(1);
    layer.Draw(&p.ctx);
    EXPECT_EQ(p.switches.pointSelectionSeen, 1) << "any object counts, not only the one captured";
}

TEST(LayerDraw, MonochromeLayerDrawsWithItsOwnPen) {
    CLayer layer;
    layer.AddObject(NewRun({{10, 10}, {20, 20}}));
    CPen other;
    Paint p;
    // Starting from a foreign pen shows that Draw itself clears the pointer.
    p.ctx.pFixedPen = &other;
    layer.Draw(&p.ctx);
    EXPECT_EQ(p.ctx.pFixedPen, nullptr) << "an ordinary layer uses the colour pens";
    layer.m_flags[CLayer::kMonochrome] = 1;
    layer.Draw(&p.ctx);
    EXPECT_EQ(p.ctx.pFixedPen, &layer.m_pen);
}

}  // namespace test_file_document_layerdraw_test
