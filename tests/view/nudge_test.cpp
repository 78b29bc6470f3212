// The keyboard nudge of the selection or of the selected nodes, and the
// arrow copy: the distances from the settings, the undo steps and where the
// copies go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/cmdtarget.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace test_file_view_nudge_test {

// A document with one view and two layers; the objects are two-node lines.
struct Scene {
    // Members are initialised in declaration order, so doc and view both exist when this body
    // runs. No window is created; commands go straight to the view object.
    Scene() {
        doc.AddView(view);
        view->m_nTool = toolid::kPick;
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_layers.AddTail(new CLayer(CString("B")));
        // The former position pointed into the list that was just emptied, so the current layer
        // has to be set again once the new layers are in.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        // The distances are program-wide globals; the destructor puts them back so that a test
        // cannot change the outcome of the next one.
        savedSmall[0] = ::m_dSmallMoveDeltax;
        savedSmall[1] = ::m_dSmallMoveDeltay;
        savedCopy[0] = g_dArrowCopyDeltax;
        savedCopy[1] = g_dArrowCopyDeltay;
        ::m_dSmallMoveDeltax = ::m_dSmallMoveDeltay = 0.25;
        // A setting of 1.0 is 100 design units: the nudge of 0.25 moves by 25 and the copy
        // distance of 5.0 by 500.
        g_dArrowCopyDeltax = g_dArrowCopyDeltay = 5.0;
    }
    ~Scene() {
        // The view goes first, while the document it was added to is still alive; doc is a member
        // and is destroyed after this body.
        delete view;
        ::m_dSmallMoveDeltax = savedSmall[0];
        ::m_dSmallMoveDeltay = savedSmall[1];
        g_dArrowCopyDeltax = savedCopy[0];
        g_dArrowCopyDeltay = savedCopy[1];
    }
    // A copy would delete the same view twice.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    CLayer* Layer(int i) const { return static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_layers.FindIndex(i))); }
    // Only three points are prepared, so nodes must not exceed 3. The first one is the top left
    // corner of the bounding rectangle, for two nodes as for three.
    CPolyLine* Add(int x, int y, int layer = 0, int nodes = 2) {
        const POINT pts[] = {{x, y}, {x + 100, y + 50}, {x + 200, y}};
        auto* line = new CPolyLine(pts, nodes);
        Layer(layer)->AddObject(line);
        return line;
    }
    // The count is overwritten, not added to, so one call has to name the whole selection. Flags
    // and count are set before the selection state is brought up to date from them.
    void Select(std::initializer_list<CObject*> objs) {
        for (CObject* obj : objs) SelectDrawObject(obj, 1, nullptr);
        view->m_nSelCount = static_cast<int>(objs.size());
        view->Selection().UpdateSelectionState(0);
    }
    static RECT RectOf(CObject* obj) {
        RECT r = {};
        GetObjectRect(obj, r);
        return r;
    }
    static int Selected(CObject* obj) {
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        return selected;
    }
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // Counts the steps in effect, so it falls again after an undo.
    int Steps() const { return view->Editing().m_nUndoDone; }
    // Needs a list that is not empty; the tests check Steps() before they read the record.
    CUndoRecord* LastStep() const { return static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail()); }

    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    double savedSmall[2] = {};
    double savedCopy[2] = {};
};

TEST(Nudge, TheSelectionMovesByTheSmallDistanceAsOneStep) {
    struct Row {
        UINT id;
        LONG dx, dy;
    };
    // The y axis points down: 32980 moves up by lowering y, 32981 moves down by raising it.
    const Row rows[] = {{32982, -25, 0}, {32983, 25, 0}, {32980, 0, -25}, {32981, 0, 25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A new scene for each row starts with an empty undo list, which is why exactly one step
        // can be expected.
        Scene s;
        CObject* obj = s.Add(100, 100);
        s.Select({obj});
        s.Command(row.id);
        const RECT r = Scene::RectOf(obj);
        EXPECT_EQ(r.left, 100 + row.dx);
        EXPECT_EQ(r.top, 100 + row.dy);
        ASSERT_EQ(s.Steps(), 1);
        EXPECT_EQ(std::string(s.LastStep()->m_strName), "通用变换");
        ASSERT_EQ(s.view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(Scene::RectOf(obj).left, 100);
        EXPECT_EQ(Scene::RectOf(obj).top, 100);
    }
}

// 0.003 is 0.3 design units, which rounds to no movement at all. The command must then leave no
// empty step behind either.
TEST(Nudge, ADistanceBelowHalfAUnitDoesNothing) {
    Scene s;
    ::m_dSmallMoveDeltax = 0.003;
    CObject* obj = s.Add(100, 100);
    s.Select({obj});
    s.Command(32982);
    EXPECT_EQ(Scene::RectOf(obj).left, 100);
    EXPECT_EQ(s.Steps(), 0);
}

TEST(Nudge, OnlyTheSelectedNodesOfTheCurrentObjectMove) {
    struct Row {
        const char* name;
        bool selectNodes;
        int steps;
    };
    const Row rows[] = {{"two nodes selected", true, 1}, {"no node selected", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene s;
        CPolyLine* line = s.Add(0, 100, 0, 3);
        ObjectPos pos;
        ASSERT_TRUE(s.doc.IndicesToPos({0, 0}, pos, 1));
        // The line is made current but not selected, in the view and in the document alike, so the
        // nudge has nodes and no selection to work on.
        s.view->m_curObject = pos;
        s.doc.SetCurrentPos(pos.layer, pos.object);
        line->m_bNodeEditing = 1;
        int i = 0;
        for (POSITION p = line->m_nodes.GetHeadPosition(); p; ++i) {
            CurveNode& n = line->m_nodes.GetNext(p);
            // Marks the first two of the three nodes; the third must keep its place in both rows.
            n.code3 = row.selectNodes && i < 2 ? 1 : 0;
        }
        s.Command(32980);
        std::vector<POINT> nodes;
        for (POSITION p = line->m_nodes.GetHeadPosition(); p;) {
            const CurveNode& n = line->m_nodes.GetNext(p);
            nodes.push_back(POINT{n.x, n.y});
        }
        ASSERT_EQ(nodes.size(), 3u);
        const LONG moved = row.selectNodes ? 25 : 0;
        EXPECT_EQ(nodes[0].y, 100 - moved);
        EXPECT_EQ(nodes[1].y, 150 - moved);
        EXPECT_EQ(nodes[2].y, 100);
        ASSERT_EQ(s.Steps(), row.steps);
        if (row.steps) {
            EXPECT_EQ(s.LastStep()->m_nNumber, 200);
        }
    }
}

TEST(ArrowCopy, CopiesFollowTheLastSelectedObjectAndBecomeTheSelection) {
    Scene s;
    CObject* a = s.Add(0, 0, 0);
    CObject* b = s.Add(300, 0, 1);
    CObject* c = s.Add(600, 0, 1);
    // Stands behind the last selected object, which tells an insertion right after c from one at
    // the end of the layer.
    CObject* tail = s.Add(900, 0, 1);
    s.Select({a, b, c});
    s.Command(33009);
    CLayer* second = s.Layer(1);
    // Three objects were there and three copies join them. The copy of a lands here too, although
    // a itself lies on the first layer.
    ASSERT_EQ(second->m_objects.GetCount(), 6);
    EXPECT_EQ(s.Layer(0)->m_objects.GetCount(), 1);
    // B, C, then the copies of A, B and C, then the object that followed.
    std::vector<CObject*> order;
    for (POSITION p = second->m_objects.GetHeadPosition(); p;) order.push_back(second->m_objects.GetNext(p));
    EXPECT_EQ(order[0], b);
    EXPECT_EQ(order[1], c);
    EXPECT_EQ(order[5], tail);
    const LONG lefts[] = {0, 300, 600};
    for (int i = 0; i < 3; ++i) {
        const RECT r = Scene::RectOf(order[static_cast<size_t>(2 + i)]);
        EXPECT_EQ(r.left, lefts[i]);
        // 5.0 is 500 units, and up is negative; x stays as in the source.
        EXPECT_EQ(r.top, -500);
        EXPECT_EQ(Scene::Selected(order[static_cast<size_t>(2 + i)]), 1);
    }
    for (CObject* source : {a, b, c}) {
        EXPECT_EQ(Scene::Selected(source), 0);
        EXPECT_EQ(Scene::RectOf(source).top, 0);
    }
    EXPECT_EQ(s.view->m_nSelCount, 3);
    ASSERT_EQ(s.Steps(), 1);
    EXPECT_EQ(s.LastStep()->m_nNumber, 1002);
    EXPECT_EQ(std::string(s.LastStep()->m_strName), "向上拷贝");
    ASSERT_EQ(s.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(second->m_objects.GetCount(), 3);
    // The undo removes the copies but does not select the sources again.
    EXPECT_EQ(Scene::Selected(a), 0);
}

TEST(ArrowCopy, CopiesTheDisplayFilterHidesAreInsertedUnselected) {
    Scene s;
    CObject* a = s.Add(0, 0);
    CObject* b = s.Add(300, 0);
    s.Select({a, b});
    // Vector shapes leave the display filter after the selection was made.
    s.view->m_typeSwitches.flags[TypeSwitches::kLocksOnly] = 0;
    s.view->m_typeSwitches.flags[TypeSwitches::kAllVectorShapes] = 0;
    const int position = TypeSwitches::PositionOfType(GetObjectType(a));
    // The type may have no switch of its own; a negative position must not be used as an index.
    if (position >= 0) s.view->m_typeSwitches.flags[position] = 0;
    s.Command(33010);
    CLayer* layer = s.Layer(0);
    ASSERT_EQ(layer->m_objects.GetCount(), 4);
    EXPECT_EQ(s.view->m_nSelCount, 0);
    // The sources lose their selection as well, so nothing in the layer stays selected.
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) EXPECT_EQ(Scene::Selected(layer->m_objects.GetNext(p)), 0);
    // The copies were put in behind the sources, so the tail is a copy, 500 units lower.
    EXPECT_EQ(Scene::RectOf(layer->m_objects.GetTail()).top, 500);
    ASSERT_EQ(s.Steps(), 1);
    ASSERT_EQ(s.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(layer->m_objects.GetCount(), 2);
}

}  // namespace test_file_view_nudge_test
