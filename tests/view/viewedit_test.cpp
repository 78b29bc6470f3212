// The view's edit services: edits taken back into the design, transforms of
// the selection, stitch regeneration, the pending stitch edit, the
// parameter setters and grouping, each as one undo step.
#include <gtest/gtest.h>

#include "tests/view/firstlayer.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/objectcriteria.h"
#include "foundation/settings.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/rectangle.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "tests/support/dialog_driver.h"
#include "view/drawingview.h"

namespace test_file_view_viewedit_test {

namespace {

// What the recording stitch object saw while it generated.
struct GenerationLog {
    // The starting values -1 and -2 differ from the 0 that the tests expect, so a generator that
    // never ran cannot pass for one that saw the right state.
    int calls = 0;
    int markShown = -1;
    int cursorPhase = -2;
};
// The log lives outside the object because undo and cloning can put another instance in its place,
// and the counts must survive that.
GenerationLog g_log;
// The view whose cursor the generator samples. While it is null, generation is still counted but
// no cursor is read.
const CDrawingView* g_watched = nullptr;

// A stitch object whose generator records its calls; named as a stitch
// class so that the type dispatch serves it.
class CManual : public CStitchRun {
    DECLARE_DYNAMIC(CManual)
public:
    CManual() { m_header.bounds = {0, 0, 100, 100}; }
    // Returns a new heap object, which the caller has to free. It goes through CopyFrom so that
    // the base state and m_value travel together.
    CStitchRun* Clone() const override {
        auto* copy = new CManual;
        copy->CopyFrom(this);
        return copy;
    }
    // The base part is copied from whatever stitch object is given; m_value follows only if the
    // source is a CManual too, and otherwise keeps its value.
    void CopyFrom(const CStitchRun* source) override {
        CStitchRun::CopyFrom(source);
        if (const auto* m = dynamic_cast<const CManual*>(source)) m_value = m->m_value;
    }
    // Samples the cursor in the middle of a regeneration, a state that is gone once the edit
    // returns. It makes no stitches, so the blocks a test has put in stay as they are, and it
    // reports success with 1.
    int GenerateStitches() override {
        ++g_log.calls;
        if (g_watched) {
            g_log.markShown = g_watched->m_cursor.IsMarkShown();
            g_log.cursorPhase = g_watched->m_cursor.GetRegenPhase();
        }
        return 1;
    }
    // A marker for telling two states of the object apart after an undo or a revert.
    int m_value = 0;
};
IMPLEMENT_DYNAMIC(CManual, CStitchRun)

class ViewEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // The document's own layers are deleted next, so that index 0 in the helpers refers to
        // objects of the layer made here.
        doc.AddView(view);
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        // The log, the watched view and the regeneration switch are global and outlive a test, so
        // they are set afresh here. The immediate regeneration test, for one, leaves the switch at
        // 1.
        g_log = GenerationLog();
        g_watched = view;
        CViewEditing::s_bImmediateStitchRegen = 0;
    }
    void TearDown() override {
        // Cleared before the view is deleted, so that a late generation cannot read a freed
        // cursor. The document is a fixture member and is destroyed after the view.
        g_watched = nullptr;
        delete view;
    }

    // Hands a heap object to the layer's list. The tests that empty the layer delete the objects
    // from there, so a caller must not free them itself.
    CObject* Add(CObject* obj) {
        layer->AddObject(obj);
        return obj;
    }
    // The line's rectangle spans x to x + 200 and y to y + 100, which the expected edges in the
    // transform tests build on.
    CPolyLine* AddLine(int x, int y) {
        const POINT nodes[] = {{x, y}, {x + 200, y + 100}};
        return static_cast<CPolyLine*>(Add(new CPolyLine(nodes, 2)));
    }
    ObjectPos PosOf(int index) { return viewtest::PosInFirstLayer(doc, index); }
    // Looks the object up by place on each call. After an undo, use this rather than a kept
    // pointer, because the object in the list may be a different instance.
    CObject* At(int index) { return viewtest::ObjectInFirstLayer(doc, index); }
    RECT RectOf(int index) { return viewtest::RectInFirstLayer(doc, index); }
    // The objects at the indices selected, the first current in the document.
    void Select(std::initializer_list<int> indices) {
        // The marks on the objects and the view's count are set separately and must agree. The
        // list must not be empty, as its first index is read below.
        for (int i : indices) SelectDrawObject(At(i), 1, nullptr);
        view->m_nSelCount = static_cast<int>(indices.size());
        const ObjectPos first = PosOf(*indices.begin());
        doc.SetCurrentPos(first.layer, first.object);
    }
    // Makes an object current without selecting it, in the view and in the document alike, to
    // reach the path that edits a lone current object.
    void MakeCurrent(int index) {
        view->m_curObject = PosOf(index);
        doc.SetCurrentPos(view->m_curObject.layer, view->m_curObject.object);
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // Needs at least one recorded step, since the tail of an empty list must not be read; check
    // Steps() first.
    CUndoRecord* LastStep() const { return static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    // Reads the document's undo context: nonzero while one is open, and 0 again once an edit has
    // closed its own.
    int Recording() const {
        UndoContext c;
        doc.GetUndoContext(c);
        return c.recording;
    }

    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    CLayer* layer = nullptr;
};

TEST_F(ViewEdit, ApplyToSelectionRegeneratesAStitchObjectAsOneStep) {
    auto* run = static_cast<CManual*>(Add(new CManual));
    const POINT pts[] = {{0, 0}, {100, 0}, {100, 100}};
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 3, 0));
    run->m_stitch.RecalcFlags();
    Select({0});
    view->m_cursor.Reset(0);  // on the last stitch, marked
    // ApplyToSelection is called after the edit: the object already holds 8, and this copy with 7
    // is the state that undo must return to.
    auto before = std::make_unique<CManual>();
    before->m_value = 7;
    run->m_value = 8;
    ASSERT_EQ(view->Editing().ApplyToSelection(before.get(), 1), 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 300);
    // A prefix test: rfind with position 0 can match only at the start, so the step name may go on
    // after this text.
    EXPECT_EQ(std::string(LastStep()->m_strName).rfind("修改参数", 0), 0u)
        << LastStep()->m_strName;
    EXPECT_EQ(g_log.calls, 1);
    // The mark was shown before, hidden while the generator ran and shown again afterwards.
    // Regenerating with the mark still up would log 1 here.
    EXPECT_EQ(g_log.markShown, 0);
    EXPECT_EQ(view->m_cursor.IsMarkShown(), 1);
    EXPECT_EQ(Recording(), 0);
    // The copy still belongs to the unique_ptr and is unchanged, so the undo step cannot have
    // taken it over.
    EXPECT_EQ(before->m_value, 7);
    // Undo gives back the state before.
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(static_cast<CManual*>(At(0))->m_value, 7);
}

TEST_F(ViewEdit, ApplyToSelectionWithoutAContextOrATarget) {
    struct Row {
        const char* name;
        bool target;
        int expectResult;
        int expectCalls;
    };
    const Row rows[] = {{"current object, no context", true, 1, 1}, {"nothing selected or current", false, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_log = GenerationLog();
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        Add(new CManual);
        view->m_curObject = row.target ? PosOf(0) : ObjectPos();
        CManual before;
        // With 0 as the second argument and no open context, the current object is regenerated but
        // no step is recorded. With no target the call returns 0 and generates nothing.
        EXPECT_EQ(view->Editing().ApplyToSelection(&before, 0), row.expectResult);
        EXPECT_EQ(g_log.calls, row.expectCalls);
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(ViewEdit, TransformSelectionRequests) {
    struct Row {
        const char* name;
        int kind;
        double dx, dy, sx, sy, angle, cx, cy;
        // A negative number means that the count of steps is left unchecked, as in the tiny move,
        // where only the positions matter.
        int expectSteps;
        LONG expectLeft0, expectLeft1;  // of lines starting at x 100 and 400
    };
    const Row rows[] = {
        {"move", 0, 100, 0, 1, 1, 0, 0, 0, 1, 200, 500},
        // Far below one design unit: the objects stay where they are.
        {"tiny move", 0, 1e-9, 1e-9, 1, 1, 0, 0, 0, -1, 100, 400},
        {"unit scale", 1, 0, 0, 1, 1, 0, 0, 0, 0, 100, 400},
        // x 400..600 mirrored about 500 stays 400..600; x 100..300 goes to 700..900.
        {"mirror left-right", 3, 0, 0, 1, 1, 0, 500, 0, 1, 700, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the history left by the previous row, so that the step count starts at 0.
        view->Editing().DiscardUndoRecordsFrom(0);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        AddLine(100, 0);
        AddLine(400, 0);
        Select({0, 1});
        TransformRequest request;
        // Init comes first because the row fills in only some of the fields. The values hold the
        // angle, then the x and y of the centre; the mirror row uses just that x, 500.
        TransformRequest::Init(request);
        request.kind = row.kind;
        request.offsetX = row.dx;
        request.offsetY = row.dy;
        request.scaleX = row.sx;
        request.scaleY = row.sy;
        request.values[0] = row.angle;
        request.values[1] = row.cx;
        request.values[2] = row.cy;
        view->Editing().TransformSelection(request);
        if (row.expectSteps >= 0) {
            EXPECT_EQ(Steps(), row.expectSteps);
        }
        if (row.expectSteps > 0) {
            EXPECT_EQ(std::string(LastStep()->m_strName), "通用变换");
        }
        EXPECT_EQ(RectOf(0).left, row.expectLeft0);
        EXPECT_EQ(RectOf(1).left, row.expectLeft1);
        EXPECT_EQ(Recording(), 0);
    }
}

TEST_F(ViewEdit, TransformOfTheCurrentObjectAloneIsATransformStep) {
    AddLine(100, 0);
    MakeCurrent(0);
    TransformRequest request;
    TransformRequest::Init(request);
    request.kind = 2;
    request.values[0] = M_PI;
    request.values[1] = 200;
    request.values[2] = 50;
    ASSERT_EQ(view->Editing().TransformSelection(request), 1);
    ASSERT_EQ(Steps(), 1);
    // With nothing selected, the current object is transformed and the step has number 1. The
    // rectangle cannot show the turn: (100, 0) goes to (300, 100) and the far end comes back to
    // (100, 0).
    EXPECT_EQ(LastStep()->m_nNumber, 1);
    // A half turn about the line's middle keeps its rectangle.
    EXPECT_EQ(RectOf(0).left, 100);
    EXPECT_EQ(RectOf(0).right, 300);
}

TEST_F(ViewEdit, MatrixInsideTheCallersContextRecordsThere) {
    AddLine(100, 0);
    AddLine(400, 0);
    Select({0, 1});
    constexpr int kCallersType = 1300;
    // The caller opens the context, so the edit must record under the caller's type and leave the
    // context open. Both lines share one step, and closing the context is left to the caller at
    // the end.
    doc.SetUndoContext(1, kCallersType, 0);
    AffineMatrix m;
    // MatrixIdentity fills m and hands it back, so the translation starts from a defined matrix.
    MatrixTranslate(MatrixIdentity(m), 0, 50);
    ASSERT_EQ(view->Editing().ApplyMatrixToSelection(nullptr, m, POINT{0, 0}, 0), 1);
    EXPECT_EQ(Recording(), 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, kCallersType);
    EXPECT_EQ(RectOf(1).top, 50);
    doc.SetUndoContext(0, 0, 0);
}

TEST_F(ViewEdit, FrameDragTransformAppliesItsMatrix) {
    AddLine(100, 0);
    Select({0});
    doc.SetUndoContext(1, 1, 0);
    HandleTransform drag;
    // Doubles x about 100: the left edge stays at 100, and the right edge goes from 300 to 100 +
    // 200 * 2 = 500.
    MatrixScaleAbout(MatrixIdentity(drag.matrix), 2.0, 1.0, 100, 0);
    ASSERT_EQ(view->Editing().ApplyTransformToSelection(drag, 0), 1);
    doc.SetUndoContext(0, 0, 0);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(RectOf(0).left, 100);
    EXPECT_EQ(RectOf(0).right, 500);
}

TEST_F(ViewEdit, StepSelectionNudgesByTheSmallMove) {
    struct Row {
        int direction, capsLock, axis;
        LONG dx, dy;
    };
    // The distances are the general settings' (0.25 and 0.3 mm here).
    const Row rows[] = {{+1, 0, 0, 25, 0}, {-1, 1, 1, 0, -300}};
    // These settings are globals, so the old values are kept and put back at the end.
    const double kept[2] = {::m_dSmallMoveDeltax, ::m_dSmallMoveDeltay};
    ::m_dSmallMoveDeltax = 0.25;
    ::m_dSmallMoveDeltay = 0.3;
    AddLine(1000, 1000);
    Select({0});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.direction * 10 + row.axis);
        // Taken anew for each row, because the moves add up. In the first row 0.25 mm gives 25
        // units, so 1 mm is 100 units. In the second 0.3 mm is 30 units, caps lock makes it ten
        // times as much, and direction -1 turns it into -300.
        const RECT before = RectOf(0);
        const int steps = Steps();
        ASSERT_EQ(view->Editing().StepSelection(row.direction, row.capsLock, row.axis), 1);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(RectOf(0).left - before.left, row.dx);
        EXPECT_EQ(RectOf(0).top - before.top, row.dy);
    }
    ::m_dSmallMoveDeltax = kept[0];
    ::m_dSmallMoveDeltay = kept[1];
}

TEST_F(ViewEdit, RegenerationTakesEditedSequinSettingsAndKeepsTheCursor) {
    auto* run = static_cast<CManual*>(Add(new CManual));
    const POINT pts[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 4, 0));
    run->m_stitch.RecalcFlags();
    const ObjectPos pos = PosOf(0);
    // Marks the shared sequin settings as edited. Regeneration must pass them to the object and
    // clear the flag, or the next object regenerated would take them as well.
    g_autoSequinParams.bChanged = 1;
    view->m_cursor.Reset(0);
    ASSERT_EQ(view->m_cursor.GoToStitch(2), 1);
    ASSERT_EQ(view->Editing().RegenerateStitchObject(run, pos.layer, pos.object, nullptr), 1);
    EXPECT_NE(run->GetAutoSequinParams(), nullptr);
    EXPECT_EQ(g_autoSequinParams.bChanged, 0);
    EXPECT_EQ(g_log.calls, 1);
    // The generator saw phase 0 and the cursor is in phase 1 afterwards, while the current stitch
    // is still 2.
    EXPECT_EQ(g_log.cursorPhase, 0);
    EXPECT_EQ(view->m_cursor.GetRegenPhase(), 1);
    EXPECT_EQ(view->m_cursor.m_state.current, 2);
    EXPECT_EQ(view->m_cursor.IsMarkShown(), 1);
    // Nothing records outside a context.
    EXPECT_EQ(Steps(), 0);
}

TEST_F(ViewEdit, PendingStitchEditBacksUpAndReverts) {
    auto* run = static_cast<CManual*>(Add(new CManual));
    run->m_value = 1;
    MakeCurrent(0);
    // The backup has to be taken before the value changes, as it is what a revert brings back. A
    // second call returns 0 and keeps the first backup, so several changes in a row revert to the
    // state before the first.
    ASSERT_EQ(view->Editing().BackupStitchObjectForEdit(), 1);
    EXPECT_EQ(view->Editing().BackupStitchObjectForEdit(), 0);
    run->m_value = 2;
    view->Editing().FinishStitchObjectEdit();
    // With immediate regeneration off, finishing only marks the edit as pending; the generator
    // does not run.
    EXPECT_EQ(view->Editing().m_bPendingStitchEdit, 1);
    EXPECT_EQ(g_log.calls, 0);
    ASSERT_EQ(view->Editing().RevertPendingStitchEdit(), 1);
    EXPECT_EQ(static_cast<CManual*>(At(0))->m_value, 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);
    EXPECT_EQ(view->Editing().m_bPendingStitchEdit, 0);
    // The revert itself is undone back to the edited state.
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(static_cast<CManual*>(At(0))->m_value, 2);

    // Clearing the flag drops the backup; ASan sees it freed once.
    ASSERT_EQ(view->Editing().BackupStitchObjectForEdit(), 1);
    view->Editing().FinishStitchObjectEdit();
    EXPECT_EQ(view->Editing().SetPendingStitchEdit(0), 1);
    EXPECT_EQ(view->Editing().m_pStitchEditBackup, nullptr);
    EXPECT_EQ(view->Editing().RevertPendingStitchEdit(), 0);
}

TEST_F(ViewEdit, ImmediateRegenerationFinishesAtOnce) {
    Add(new CManual);
    MakeCurrent(0);
    CViewEditing::s_bImmediateStitchRegen = 1;
    // With immediate regeneration on, no backup is made. Finishing runs the generator once and
    // leaves nothing pending to revert.
    EXPECT_EQ(view->Editing().BackupStitchObjectForEdit(), 0);
    view->Editing().FinishStitchObjectEdit();
    EXPECT_EQ(g_log.calls, 1);
    EXPECT_EQ(view->Editing().m_bPendingStitchEdit, 0);
}

TEST_F(ViewEdit, CircleParameterRecordsOnlyAChange) {
    auto* circle = new CCircle;
    circle->SetCentreAndRadius(500, 500, 600, 500);
    Add(circle);
    Select({0});
    // Read back from the object, so the first call passes exactly the present radius and must
    // neither change nor record anything.
    const double same = circle->m_radius;
    EXPECT_EQ(view->Editing().SetCircleParam(circle, &same, 0), 0);
    EXPECT_EQ(Steps(), 0);
    const double wider = same + 50;
    ASSERT_EQ(view->Editing().SetCircleParam(circle, &wider, 0), 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 300);
    EXPECT_DOUBLE_EQ(circle->m_radius, wider);
    EXPECT_EQ(Recording(), 0);
}

TEST_F(ViewEdit, ParameterSettersRecordOnlyAChange) {
    struct Row {
        const char* name;
        std::function<CObject*()> make;
        std::function<int(CDrawingView&, CObject*, int force)> set;  // with the value the object has
        std::function<int(CDrawingView&, CObject*)> change;
    };
    // Taken from a default-built curve, which has the same width as the curve the second row
    // makes.
    const double width = CEdCurve().m_dWidth1;
    const Row rows[] = {
        {"rectangle corner", [] { return new CRectangle(0, 0, 400, 300); },
         [](CDrawingView& v, CObject* o, int force) {
             const int same = static_cast<CRectangle*>(o)->m_nCornerPercent;
             return v.Editing().SetRectangleCornerSmoothness(o, &same, force, 1);
         },
         [](CDrawingView& v, CObject* o) {
             const int corner = 30;
             return v.Editing().SetRectangleCornerSmoothness(o, &corner, 0, 1);
         }},
        {"offset-curve width", [] { return new CEdCurve; },
         [width](CDrawingView& v, CObject* o, int force) {
             // Within rounding noise of the width it has: the same.
             const double same = width + 1e-18;
             return v.Editing().SetEdCurveParam(o, &same, 1, force);
         },
         [width](CDrawingView& v, CObject* o) {
             const double wider = width + 1.0;
             return v.Editing().SetEdCurveParam(o, &wider, 1, 0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view->Editing().DiscardUndoRecordsFrom(0);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        Add(row.make());
        Select({0});
        EXPECT_EQ(row.set(*view, At(0), 0), 0);
        EXPECT_EQ(Steps(), 0);
        // Force applies and records even an unchanged value. Together with the real change after
        // it, that makes the two steps expected below.
        EXPECT_EQ(row.set(*view, At(0), 1), 1);
        EXPECT_EQ(row.change(*view, At(0)), 1);
        ASSERT_EQ(Steps(), 2);
        EXPECT_EQ(LastStep()->m_nNumber, 300);
        // Without a single selected or current object nothing is set.
        view->m_nSelCount = 2;
        // The setter goes by the view's count: with 2 it refuses, although a single object is
        // marked. Select sets the count back to 1 for the next row.
        EXPECT_EQ(row.change(*view, At(0)), 0);
    }
}

TEST_F(ViewEdit, CloseCurveClosesOnce) {
    const POINT nodes[] = {{0, 0}, {300, 0}, {300, 300}};
    Add(new CPolyLine(nodes, 3));
    Select({0});
    const int closed = 1;
    ASSERT_EQ(view->Editing().CloseCurve(At(0), &closed, 0), 1);
    EXPECT_NE(IsObjectClosed(At(0)), 0);
    EXPECT_EQ(Steps(), 1);
    // The curve is closed by now, so the same request returns 0 and adds no second step.
    EXPECT_EQ(view->Editing().CloseCurve(At(0), &closed, 0), 0);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(ViewEdit, GroupingSteps) {
    testsupport::DialogDriver driver;
    // While this scope lasts, the driver collects message boxes, so the refusal below can be
    // checked by its text.
    testsupport::DriverScope scope(&driver);
    AddLine(0, 0);
    AddLine(400, 0);
    Select({0, 1});
    view->m_typeSwitches.flags[TypeSwitches::kShowGroups] = 0;
    // While groups are hidden, grouping is refused with one message: no step is recorded and the
    // layer still has its 2 objects.
    EXPECT_EQ(view->Editing().GroupSelection(), 0);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "组对象被禁止显示!");
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(layer->m_objects.GetCount(), 2);

    view->m_typeSwitches.flags[TypeSwitches::kShowGroups] = 1;
    struct Row {
        const char* name;
        int type, command;
    };
    // The order matters, as each row starts from what the row before left: the lines are grouped,
    // split, grouped again and split once more, which gives 2 objects at the end.
    const Row rows[] = {{"group", 1200, 2162}, {"ungroup", 1201, 2163}, {"group again", 1200, 2162},
                        {"ungroup all", 1202, 2164}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int steps = Steps();
        const int result = row.type == 1200   ? view->Editing().GroupSelection()
                           : row.type == 1201 ? view->Editing().UngroupSelection()
                                              : view->Editing().UngroupAll();
        EXPECT_NE(result, 0);
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStep()->m_nNumber, row.type);
        EXPECT_EQ(LastStep()->m_nCommand, row.command);
        EXPECT_EQ(Recording(), 0);
    }
    EXPECT_EQ(layer->m_objects.GetCount(), 2);
}

}  // namespace

}  // namespace test_file_view_viewedit_test
