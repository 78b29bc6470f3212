#include <gtest/gtest.h>

#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/objects/painttestsupport.h"

namespace test_file_objects_nodedispatch_test {

using namespace guidetest;

class NodeDispatch : public WithWorkBuffer {};

namespace {

class CCrossShape : public CStitchRun {
    DECLARE_DYNAMIC(CCrossShape)
public:
    CCrossShape() : CStitchRun(220) {}
};
IMPLEMENT_DYNAMIC(CCrossShape, CStitchRun)

void SelectAll(CCurve& c, BYTE value = 1) {
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) c.m_nodes.GetNext(pos).code3 = value;
}

HitTestInfo NodeHit(CObject* owner, POSITION node) {
    HitTestInfo hit;
    hit.owner = owner;
    hit.hitKind = 2;
    hit.hitItem = node;
    return hit;
}

}  // namespace

TEST_F(NodeDispatch, SelectedNodesCountOnlyWhileNodeEditing) {
    std::unique_ptr<CCurve> c(Outline({{0, 0}, {100, 0}, {100, 100}}));
    SelectAll(*c);
    c->m_bNodeEditing = 0;
    EXPECT_EQ(HasSelectedNodes(c.get(), 0, nullptr), 0);
    c->m_bNodeEditing = 1;
    EXPECT_EQ(HasSelectedNodes(c.get(), 0, nullptr), 1);
    SelectAll(*c, 0);
    EXPECT_EQ(HasSelectedNodes(c.get(), 0, nullptr), 0);
}

TEST_F(NodeDispatch, DeletingEveryNodeOfAPolylineEmptiesIt) {
    struct Row {
        const char* name;
        BYTE selected;
        int answer;
        int nodesLeft;
    };
    const Row rows[] = {{"all selected", 1, 1, 0}, {"none selected", 0, 0, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<CPolyLine> p(Outline<CPolyLine>({{0, 0}, {100, 0}, {100, 100}}));
        p->m_bNodeEditing = 1;
        SelectAll(*p, r.selected);
        Painter paint;
        EXPECT_EQ(DeleteSelectedNodes(&paint.ctx, p.get(), nullptr), r.answer);
        EXPECT_EQ(p->GetNodeCount(), r.nodesLeft);
        if (!r.selected) {
            EXPECT_TRUE(paint.dc.Calls().empty());
        }
    }
}

TEST_F(NodeDispatch, ClearingTheSelectionLeavesNodeEditingOnlyWhenAsked) {
    for (int leave : {0, 1}) {
        SCOPED_TRACE(leave);
        std::unique_ptr<CCurve> c(Outline({{0, 0}, {100, 0}}));
        c->m_bNodeEditing = 1;
        SelectAll(*c);
        EXPECT_EQ(ClearObjectNodeSelection(c.get(), leave), 1);
        EXPECT_EQ(c->m_bNodeEditing, leave ? 0 : 1);
        EXPECT_EQ(c->GetNodeAt(c->m_nodes.GetHeadPosition()).code3, 0);
    }
    EXPECT_EQ(ClearObjectNodeSelection(nullptr, 1), 0);
}

TEST_F(NodeDispatch, AStitchObjectPassesRequestsToItsGuides) {
    // The cross shape is a stitch object like the run: its outline guide is
    // node-edited through it.
    CRun plainRun;
    CCrossShape cross;
    for (CStitchRun* obj : {static_cast<CStitchRun*>(&plainRun), static_cast<CStitchRun*>(&cross)}) {
        SCOPED_TRACE(GetObjectType(obj));
        CStitchRun& run = *obj;
        WithGuides(run, {{Outline({{0, 0}, {100, 0}, {200, 0}}), kRoleOutline}});
        run.SetEditing(1);
        CCurve* guide = static_cast<CCurve*>(run.m_guides.GetHead());
        EXPECT_EQ(HasSelectedNodes(&run, 0, &run), 0);

        const RECT left = {-5, -5, 50, 5};
        EXPECT_EQ(SelectObjectNodesInRect(nullptr, &run, &left, 0), 1);
        EXPECT_EQ(HasSelectedNodes(&run, 0, &run), 1);

        HitTestInfo hit;
        CObject* holder = FindObjectSelectedNode(&run, &hit, 1);
        EXPECT_EQ(holder, guide);
        EXPECT_EQ(hit.hitObject, run.m_guides.GetHeadPosition());
        EXPECT_EQ(IsObjectNodePicked(&run, &hit), 1);
        EXPECT_EQ(SetObjectHitNodeSelected(&run, &hit, 0), 1);
        EXPECT_EQ(IsObjectNodePicked(&run, &hit), 0);

        EXPECT_EQ(ClearObjectNodeSelection(&run, 1), 1);
        EXPECT_EQ(run.m_bEditing, 0);
        EXPECT_EQ(guide->m_bNodeEditing, 0);
    }
}

TEST_F(NodeDispatch, ShapesAndTheOffsetCurveAnswerThroughTheirOwnMembers) {
    CLine line(0, 0, 100, 0);
    line.SetNodeEditMode(1);
    line.m_bNodeSelected[1] = 1;
    EXPECT_EQ(HasSelectedNodes(&line, 1, nullptr), 1);
    EXPECT_EQ(ClearObjectNodeSelection(&line, 0), 1);
    EXPECT_EQ(HasSelectedNodes(&line, 1, nullptr), 0);
    EXPECT_EQ(DeleteSelectedNodes(nullptr, &line, nullptr), 0);

    CEdCurve ed;
    ed.m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    ed.m_nodes.AddTail(CurveNode(1000, 0, 0, 0));
    ed.SetNodeEditMode(TRUE);
    SelectAll(ed);
    const HitTestInfo hit = NodeHit(&ed, ed.m_nodes.GetHeadPosition());
    EXPECT_EQ(IsObjectNodePicked(&ed, &hit), 1);
    EXPECT_EQ(ClearObjectNodeSelection(&ed, 1), 1);
    EXPECT_EQ(IsObjectNodePicked(&ed, &hit), 0);
    EXPECT_EQ(ed.m_bNodeEditing, 0);
}

// A character standing on its own edits its marker and nodes through the
// same dispatch as every other outline.
TEST_F(NodeDispatch, ACharacterAnswersThroughItsOwnMembers) {
    CWord word;
    word.m_nEditing = 1;
    const POINT m = word.GetMarkerPoint();
    const RECT around{m.x - 10, m.y - 10, m.x + 10, m.y + 10};
    EXPECT_EQ(1, SelectObjectNodesInRect(nullptr, &word, &around, 0));
    EXPECT_EQ(1, word.m_bMarkerPicked);
    EXPECT_EQ(1, ClearObjectNodeSelection(&word, 1));
    EXPECT_EQ(0, word.m_bMarkerPicked);
    EXPECT_EQ(0, word.m_nEditing);
    EXPECT_EQ(1, BeginObjectNodeDrag(nullptr, &word, nullptr, m.x, m.y));
    EXPECT_EQ(1, EndObjectNodeDrag(nullptr, &word, nullptr, m.x, m.y));
}

// The node tool's Delete and Esc ask a text, or a character on its own,
// whether a marker or node is picked while node editing is on.
TEST_F(NodeDispatch, TextsAndCharactersTellWhetherNodesArePicked) {
    struct Row {
        const char* name;
        bool text;
        int editing;
        int picked;
        int expected;
    } rows[] = {
        {"character with a picked marker", false, 1, 1, 1}, {"character not node editing", false, 0, 1, 0},
        {"character with nothing picked", false, 1, 0, 0},  {"text with a picked cell", true, 1, 1, 1},
        {"text not node editing", true, 0, 1, 0},           {"text with nothing picked", true, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CText text;
        auto* cell = new CWord;
        text.m_chars.AddTail(cell);
        text.m_nEditing = r.editing;
        cell->m_nEditing = r.editing;
        cell->m_bMarkerPicked = r.picked;
        CObject* obj = r.text ? static_cast<CObject*>(&text) : cell;
        EXPECT_EQ(r.expected, HasSelectedNodes(obj, 0, nullptr));
    }
}

// A character and a text answer the node dialog's search with the outline
// holding the selected node, the record naming that node, so the dialog
// finds it again without a search.
TEST_F(NodeDispatch, TextsAndCharactersFindTheOutlineHoldingTheirSelectedNode) {
    struct Row {
        const char* name;
        bool text;
        bool picked;
    } rows[] = {{"character, second node picked", false, true},
                {"character, nothing picked", false, false},
                {"text, second node of its cell picked", true, true},
                {"text, nothing picked", true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CText text;
        auto* cell = new CWord;
        text.m_chars.AddTail(cell);
        CCurve* outline = Outline<CEdCurve>({{0, 0}, {1000, 0}, {1000, 1000}});
        cell->m_outlines.AddTail(outline);
        const POSITION second = outline->m_nodes.FindIndex(1);
        if (r.picked) outline->m_nodes.GetAt(second).code3 = 1;
        CObject* obj = r.text ? static_cast<CObject*>(&text) : cell;
        HitTestInfo hit;
        hit.Init(obj);
        CObject* holder = FindObjectSelectedNode(obj, &hit, 1);
        if (!r.picked) {
            EXPECT_EQ(nullptr, holder);
            continue;
        }
        EXPECT_EQ(outline, holder);
        EXPECT_EQ(second, hit.hitItem);
        EXPECT_EQ(CWord::kHitSubObject, hit.resultWords[CWord::kHitKindWord]);
        EXPECT_EQ(0, hit.resultWords[CWord::kHitItemWord]);
        EXPECT_EQ(outline, FindObjectSelectedNode(obj, &hit, 0)) << "the record names the node again";
        outline->m_nodes.GetAt(second).code3 = 0;
        EXPECT_EQ(nullptr, FindObjectSelectedNode(obj, &hit, 0)) << "once the node is no longer selected";
    }
}

TEST_F(NodeDispatch, ATwoSidedCurveIsEmptyOnlyOnceASideHasNoNode) {
    struct Row {
        const char* name;
        int pickedPairs;  // from the first pair on
        int answer;
        int nodesLeft;  // per side
    } rows[] = {{"one pair of three", 1, 0, 2}, {"every pair", 3, 1, 0}, {"none", 0, 0, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CAlterCurve a;
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 3; ++i) a.m_side[s].m_nodes.AddTail(CurveNode(100 * i, 500 * s, kNodeCorner, 0));
        a.SetEditing(TRUE);
        POSITION pos = a.m_side[0].m_nodes.GetHeadPosition();
        for (int i = 0; i < r.pickedPairs; ++i) a.m_side[0].m_nodes.GetNext(pos).SetSelected(true);
        EXPECT_EQ(r.answer, DeleteSelectedNodes(nullptr, &a, nullptr));
        EXPECT_EQ(r.nodesLeft, a.m_side[0].GetNodeCount());
        EXPECT_EQ(r.nodesLeft, a.m_side[1].GetNodeCount());
    }
}

}  // namespace test_file_objects_nodedispatch_test
