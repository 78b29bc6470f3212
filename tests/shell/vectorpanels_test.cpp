// The vector objects' panels and the general bar on the property bar of a
// main frame with a design window, used as a person uses them: typed
// geometry and parameters, dragged sliders, clicked buttons, and what the
// frame enables; each change of a design object is one undo step that undo
// takes back exactly.
#include <gtest/gtest.h>

#include <string>

#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/mesh.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "tests/shell/barclick.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "ui/bars/curvebarpanel.h"
#include "ui/bars/generalbarpanel.h"
#include "ui/bars/meshspiralbarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/rectanglebarpanel.h"
#include "ui/bars/vectorbarpanels.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>

namespace test_file_shell_vectorpanels_test {

namespace {

using testsupport::Click;
using testsupport::MouseAt;
using testsupport::PressKey;
using testsupport::TypeInto;

constexpr UINT kUndo = 57643;
constexpr int kToolRectangle = 8, kToolEllipse = 9, kToolPolygon = 10, kToolSpiral = 11, kToolMesh = 12,
              kToolArc3 = 18;

class VectorPanels : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        OpenFrame();
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override { CloseFrame(); }

    CPropertyBar* Bar() { return main->GetPropertyBar(); }
    // The object selected with the pick tool: the bar shows its panel.
    template <class Panel>
    Panel* Pick(std::initializer_list<CObject*> objects) {
        Select(objects);
        view->Status().UpdatePropertyBar();
        int group = 0, kind = -1;
        CBarPanelTarget* panel = Bar()->GetActivePanel(group, kind);
        return dynamic_cast<Panel*>(panel ? panel : Bar()->GetGroupPanel(group));
    }
    // Nothing selected with a drawing tool: the bar shows its default.
    template <class Panel>
    Panel* Tool(int tool) {
        view->Selection().ClearSelection(1);
        view->m_nTool = tool;
        view->Status().UpdatePropertyBar();
        int group = 0, kind = -1;
        return dynamic_cast<Panel*>(Bar()->GetActivePanel(group, kind));
    }
    // Typed into the edit, then Enter: the edit hands the focus on.
    void Enter(CWnd& edit, const char* text) {
        TypeInto(&edit, text);
        PressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A focused edit left for the design window.
    void Leave(CWnd& edit) {
        edit.SetFocus();
        view->SetFocus();
        QCoreApplication::processEvents();
    }
    void Choose(CComboBox& combo, int index) {
        testsupport::ChooseItem(&combo, index);
        view->SetFocus();
        QCoreApplication::processEvents();
    }
    // The idle update, then a click where a person sees the bar's button
    // or control.
    void ClickBar(UINT id) { testsupport::ClickPropertyBarItem(*main, *Bar(), id); }
    bool On(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        main->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_bEnableChanged && state.m_bEnabled;
    }
    std::string LastStepName() const {
        const CUndoRecord* r = view->Editing().m_nUndoDone > 0 ? static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(
                                                           view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)))
                                                     : nullptr;
        return r ? static_cast<const char*>(r->m_strName) : "";
    }
    void Undo() { view->SendMessage(WM_COMMAND, kUndo); }
    static CRect Bounds(const CObject* obj) {
        RECT r{};
        GetObjectRect(obj, r);
        return CRect(r);
    }
    template <class T>
    T* First() {
        return dynamic_cast<T*>(Objects().front());
    }
    static std::string Text(CWnd& w) { return static_cast<const char*>(w.GetWindowText()); }
    static CString Shown(double v) {
        CString s;
        s.Format("%.2f", v);
        return s;
    }
    CEllipse* AddEllipse(int x, int y, int w, int h) {
        auto* e = new CEllipse;
        e->SetBoundingRect(x, y, x + w, y + h, FALSE);
        return Add(e);
    }

    // The slider dragged by its thumb from where it stands to each value in
    // turn, then let go.
    static int XOf(CSliderCtrl& slider, int value) {
        CRect ch;
        slider.GetChannelRect(&ch);
        const int span = slider.GetRangeMax() - slider.GetRangeMin();
        return ch.left + (value - slider.GetRangeMin()) * ch.Width() / (span ? span : 1);
    }
    void Drag(CSliderCtrl& slider, std::initializer_list<int> values) {
        CRect thumb;
        slider.GetThumbRect(&thumb);
        const int y = thumb.CenterPoint().y;
        MouseAt(&slider, QEvent::MouseButtonPress, QPoint(thumb.CenterPoint().x, y));
        for (int v : values) MouseAt(&slider, QEvent::MouseMove, QPoint(XOf(slider, v), y));
        MouseAt(&slider, QEvent::MouseButtonRelease, QPoint(XOf(slider, *(values.end() - 1)), y));
        QCoreApplication::processEvents();
    }

    // The curves build their outlines in the work buffer.
    ScopedWorkBuffer workBuffer{size_t{1} << 22};
};

}  // namespace

// ---- geometry ----

TEST_F(VectorPanels, AnEllipsesGeometryTypedOnTheBarIsOneStepEachAndUndoes) {
    CEllipse* e = AddEllipse(1000, 1000, 4000, 2000);
    e->m_header.refX = 1000;
    e->m_header.refY = 1000;
    auto* panel = Pick<CEllipseBarPanel>({e});
    ASSERT_NE(nullptr, panel);
    CShapeBarPanel& c = panel->m_common;
    const CRect start = Bounds(e);
    const int steps = view->Editing().m_nUndoDone;

    // The shown X again, and an emptied X: nothing changes; the value returns.
    const std::string x = Text(c.m_editX);
    Enter(c.m_editX, x.c_str());
    Enter(c.m_editX, "");
    EXPECT_EQ(steps, view->Editing().m_nUndoDone);
    EXPECT_EQ(start, Bounds(First<CEllipse>()));
    EXPECT_EQ(x, Text(c.m_editX));

    // 90 degrees: a quarter turn clockwise on the screen about the handle
    // point (the top left corner), one step, and the edit shows 0 again.
    Enter(c.m_editRotate, "90");
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_EQ("通用变换", LastStepName());
    const CRect turned = Bounds(First<CEllipse>());
    EXPECT_NEAR(-1000, turned.left, 3);
    EXPECT_NEAR(1000, turned.right, 3);
    EXPECT_NEAR(1000, turned.top, 3);
    EXPECT_NEAR(5000, turned.bottom, 3);
    EXPECT_EQ("0", Text(c.m_editRotate).substr(0, 1));
    Undo();
    EXPECT_EQ(start, Bounds(First<CEllipse>()));

    // The width percentage stepped from 100 to 150 with its spin: the width
    // edit follows; leaving scales by (1.5, 1) and shows 100 again.
    panel = dynamic_cast<CEllipseBarPanel*>(Bar()->GetKindPanel(kTypeEllipse));
    ASSERT_NE(nullptr, panel);
    CShapeBarPanel& c2 = panel->m_common;
    CRect spin;
    c2.m_spinScaleX.GetClientRect(&spin);
    for (int i = 0; i < 10; ++i) Click(&c2.m_spinScaleX, QPoint(spin.CenterPoint().x, spin.top + 2));
    QCoreApplication::processEvents();
    const double width = DesignToDisplayUnitsInt(start.Width(), true);
    EXPECT_EQ(150, static_cast<int>(c2.m_editScaleX.GetValue())) << Text(c2.m_editScaleX);
    EXPECT_NEAR(1.5 * width, c2.m_editWidth.GetValue(), 0.02);
    Leave(c2.m_editScaleX);
    const CRect scaled = Bounds(First<CEllipse>());
    EXPECT_NEAR(1.5 * start.Width(), scaled.Width(), 3);
    EXPECT_NEAR(start.Height(), scaled.Height(), 3);
    EXPECT_EQ(start.CenterPoint().x, scaled.CenterPoint().x);
    EXPECT_EQ("100", Text(c2.m_editScaleX));
    EXPECT_EQ("100", Text(c2.m_editScaleY));
    Undo();
    EXPECT_EQ(start, Bounds(First<CEllipse>()));
}

// The edits show two decimals; centimetres, inches and metres have more,
// and so has an angle set by dragging an ellipse's end. An edit left with
// the text it shows (clicked into and out of, tabbed past, Enter) changes
// nothing and records no step, in every unit.
TEST_F(VectorPanels, AnEditLeftAsItShowsChangesNothingInEveryUnit) {
    struct Restore {
        int unit;
        ~Restore() { g_nDisplayUnit = unit; }
    } restore{g_nDisplayUnit};
    CEllipse* e = AddEllipse(12345, 23457, 4321, 2223);
    e->m_dStartAngle = e->m_dEndAngle = 123.4567;
    e->RebuildNodes();
    auto* curve = new CEdCurve;
    curve->m_nodes.AddTail(CurveNode(1000, 5000, 0, 0));
    curve->m_nodes.AddTail(CurveNode(4000, 5000, 0, 0));
    curve->m_dWidth1 = curve->m_dWidth2 = 1234.5;
    curve->Regenerate();
    Add(curve);
    const int steps = view->Editing().m_nUndoDone;
    for (int unit : {kUnitCM, kUnitInch, kUnitM}) {
        g_nDisplayUnit = unit;
        auto* panel = Pick<CEllipseBarPanel>({First<CEllipse>()});
        ASSERT_NE(nullptr, panel);
        CShapeBarPanel& c = panel->m_common;
        const CRect bounds = Bounds(First<CEllipse>());
        ASSERT_NE(DesignToDisplayUnitsInt(bounds.Width(), true), c.m_editWidth.GetValue()) << "shown shorter";
        for (CEditEx* edit : {&c.m_editX, &c.m_editY, &c.m_editWidth, &c.m_editHeight, &panel->m_editStartAngle,
                              &panel->m_editEndAngle}) {
            const std::string shown = Text(*edit);
            Enter(*edit, shown.c_str());
            EXPECT_EQ(steps, view->Editing().m_nUndoDone) << unit << " " << edit->GetDlgCtrlID() << " " << shown;
            EXPECT_EQ(bounds, Bounds(First<CEllipse>())) << unit << " " << edit->GetDlgCtrlID();
        }
        EXPECT_DOUBLE_EQ(123.4567, First<CEllipse>()->m_dStartAngle);
        EXPECT_DOUBLE_EQ(123.4567, First<CEllipse>()->m_dEndAngle);

        auto* ep = Pick<CEdCurveBarPanel>({Objects().back()});
        ASSERT_NE(nullptr, ep);
        Enter(ep->m_editSide1, Text(ep->m_editSide1).c_str());
        EXPECT_EQ(steps, view->Editing().m_nUndoDone) << unit;
        EXPECT_DOUBLE_EQ(1234.5, dynamic_cast<CEdCurve*>(Objects().back())->m_dWidth1);
    }
    // A value typed with the decimals the unit has still acts.
    g_nDisplayUnit = kUnitCM;
    auto* panel = Pick<CEllipseBarPanel>({First<CEllipse>()});
    ASSERT_NE(nullptr, panel);
    Enter(panel->m_common.m_editX, "20.125");
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_NEAR(20125, First<CEllipse>()->m_header.centreX, 1);
}

// A width typed on the general bar scales the whole selection about its
// centre as one step; a percentage of 0 keeps its axis.
TEST_F(VectorPanels, TheGeneralBarsTypedSizeScalesTheSelectionInOneStep) {
    CEllipse* a = AddEllipse(0, 0, 2000, 1000);
    CEllipse* b = AddEllipse(3000, 0, 1000, 1000);
    auto* general = Pick<CGeneralBarPanel>({a, b});
    ASSERT_NE(nullptr, general);
    const CRect ra = Bounds(a), rb = Bounds(b);
    const int steps = view->Editing().m_nUndoDone;
    const double width = DesignToDisplayUnitsInt(4000, true);
    Enter(general->m_common.m_editWidth, Shown(2 * width));
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_NEAR(2 * ra.Width(), Bounds(a).Width(), 3);
    EXPECT_NEAR(2 * rb.Width(), Bounds(b).Width(), 3);
    EXPECT_EQ(ra.Height(), Bounds(a).Height());
    Undo();
    EXPECT_EQ(ra, Bounds(a));
    EXPECT_EQ(rb, Bounds(b));

    general = dynamic_cast<CGeneralBarPanel*>(Bar()->GetGroupPanel(CPropertyBar::kGroupGeneral));
    ASSERT_NE(nullptr, general);
    general->m_common.m_editScaleY.SetWindowText("0");
    Enter(general->m_common.m_editScaleX, "50");
    EXPECT_NEAR(ra.Width() / 2, Bounds(a).Width(), 3);
    EXPECT_EQ(ra.Height(), Bounds(a).Height()) << "a percentage of 0 leaves its axis";
    EXPECT_EQ("100", Text(general->m_common.m_editScaleY));
}

// ---- parameters ----

TEST_F(VectorPanels, ParametersTypedOnThePanelsGoToTheObjectOrTheToolsDefault) {
    // A polygon's vertex count is held to 3..500, one step each.
    auto* polygon = new CPolygon;
    polygon->FinishDrag(POINT{1000, 1000}, POINT{3000, 3000}, FALSE);
    Add(polygon);
    auto* pp = Pick<CPolygonBarPanel>({polygon});
    ASSERT_NE(nullptr, pp);
    const int steps = view->Editing().m_nUndoDone;
    Enter(pp->m_editVertices, "2");
    EXPECT_EQ(3, First<CPolygon>()->m_nVertexCount);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    pp = dynamic_cast<CPolygonBarPanel*>(Bar()->GetKindPanel(kTypePolygon));
    Enter(pp->m_editVertices, "800");
    EXPECT_EQ(500, First<CPolygon>()->m_nVertexCount);
    EXPECT_EQ("500", Text(pp->m_editVertices));
    Undo();
    Undo();
    EXPECT_EQ(5, First<CPolygon>()->m_nVertexCount);

    // The polygon tool's default star at 4 vertices is a plain polygon
    // again, with a smoothness it can take, and the bar draws polygons.
    CPolygon* star = dynamic_cast<CPolygon*>(main->GetObjectParams().GetDefaultObject(kTypePolygon));
    ASSERT_NE(nullptr, star);
    star->m_nVertexCount = 5;
    star->m_nStarMode = 1;
    star->m_nStarParam = 150;
    auto* tp = Tool<CPolygonBarPanel>(kToolPolygon);
    ASSERT_NE(nullptr, tp);
    const int undone = view->Editing().m_nUndoDone;
    Enter(tp->m_editVertices, "4");
    EXPECT_EQ(4, star->m_nVertexCount);
    EXPECT_EQ(0, star->m_nStarMode);
    EXPECT_EQ(0, star->m_nStarParam);
    EXPECT_EQ("0", Text(tp->m_editSmooth));
    EXPECT_EQ(undone, view->Editing().m_nUndoDone) << "a default records nothing";

    // First side only on an offset curve of the design: one step of type 300.
    auto* curve = new CEdCurve;
    curve->m_nodes.AddTail(CurveNode(1000, 5000, 0, 0));
    curve->m_nodes.AddTail(CurveNode(4000, 5000, 0, 0));
    curve->m_dWidth1 = curve->m_dWidth2 = 50.0;
    curve->Regenerate();
    Add(curve);
    auto* ep = Pick<CEdCurveBarPanel>({curve});
    ASSERT_NE(nullptr, ep);
    const int before = view->Editing().m_nUndoDone;
    Choose(ep->m_cmbType, 0);
    EXPECT_EQ(CEdCurve::kFirstSide, dynamic_cast<CEdCurve*>(Objects().back())->m_nSideMode);
    EXPECT_EQ(before + 1, view->Editing().m_nUndoDone);
    ASSERT_NE(nullptr, LastStep());
    EXPECT_EQ(300, LastStep()->m_nNumber);
    main->OnIdleUpdateCmdUI();
    EXPECT_FALSE(On(CEdCurveBarPanel::kSide2)) << "no second side to size";
    EXPECT_TRUE(On(CEdCurveBarPanel::kSide1));
    ep = dynamic_cast<CEdCurveBarPanel*>(Bar()->GetKindPanel(kTypeEdCurve));
    ASSERT_NE(nullptr, ep);
    Choose(ep->m_cmbType, 1);
    EXPECT_FALSE(On(CEdCurveBarPanel::kSide1)) << "no first side to size";
    EXPECT_TRUE(On(CEdCurveBarPanel::kSide2));

    // The arc tool's type 3 keeps a typed height in its own block.
    auto* ap = Tool<CArc3BarPanel>(kToolArc3);
    ASSERT_NE(nullptr, ap);
    Choose(ap->m_cmbType, 3);
    CArc3* arc = ap->m_pObject;
    ASSERT_EQ(3, arc->m_nArcMode);
    Enter(ap->m_editTypeHeight, "0.3");
    EXPECT_DOUBLE_EQ(0.3, arc->m_params[2].heightRatio);
    EXPECT_NE(0.3, arc->m_params[0].heightRatio);
    EXPECT_FALSE(On(CArc3BarPanel::kLength)) << "type 3 has no length";

    // Mesh columns on the mesh tool: 80 becomes 50, 0 becomes 1; a mesh of
    // the design keeps its own.
    auto* mp = Tool<CMeshSpiralBarPanel>(kToolMesh);
    ASSERT_NE(nullptr, mp);
    ASSERT_NE(nullptr, mp->m_pMesh);
    Enter(mp->m_editColumns, "80");
    EXPECT_EQ(50, mp->m_pMesh->m_nColumns);
    EXPECT_EQ("50", Text(mp->m_editColumns));
    Enter(mp->m_editColumns, "0");
    EXPECT_EQ(1, mp->m_pMesh->m_nColumns);
    auto* mesh = new CMesh;
    mesh->SetFromDrag(6000, 1000, 8000, 3000, FALSE);
    Add(mesh);
    mp = Pick<CMeshSpiralBarPanel>({mesh});
    ASSERT_NE(nullptr, mp);
    const int columns = mesh->m_nColumns;
    Enter(mp->m_editColumns, "9");
    EXPECT_EQ(columns, mesh->m_nColumns);
}

// ---- sliders ----

TEST_F(VectorPanels, ARectanglesSmoothnessSliderDragIsOneStep) {
    auto* rect = Add(new CRectangle(1000, 1000, 5000, 3000));
    rect->SetCornerPercent(20);
    auto* panel = Pick<CRectangleBarPanel>({rect});
    ASSERT_NE(nullptr, panel);
    main->OnIdleUpdateCmdUI();
    ASSERT_TRUE(panel->m_sldCorner.IsWindowEnabled());
    const int steps = view->Editing().m_nUndoDone;

    // Every step of the drag shows at once; the whole drag is one step.
    std::vector<int> seen;
    CRect thumb;
    panel->m_sldCorner.GetThumbRect(&thumb);
    const int y = thumb.CenterPoint().y;
    MouseAt(&panel->m_sldCorner, QEvent::MouseButtonPress, QPoint(thumb.CenterPoint().x, y));
    for (int v : {30, 45, 60}) {
        MouseAt(&panel->m_sldCorner, QEvent::MouseMove, QPoint(XOf(panel->m_sldCorner, v), y));
        seen.push_back(First<CRectangle>()->m_nCornerPercent);
    }
    MouseAt(&panel->m_sldCorner, QEvent::MouseButtonRelease, QPoint(XOf(panel->m_sldCorner, 60), y));
    QCoreApplication::processEvents();
    EXPECT_NEAR(30, seen[0], 1);
    EXPECT_NEAR(45, seen[1], 1);
    EXPECT_NEAR(60, First<CRectangle>()->m_nCornerPercent, 1);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_EQ(0u, LastStepName().rfind("修改参数", 0)) << LastStepName();
    Undo();
    EXPECT_EQ(20, First<CRectangle>()->m_nCornerPercent);

    // Out and back to the start: nothing recorded.
    panel = dynamic_cast<CRectangleBarPanel*>(Bar()->GetKindPanel(kTypeRectangle));
    ASSERT_NE(nullptr, panel);
    const int done = view->Editing().m_nUndoDone;
    Drag(panel->m_sldCorner, {50, 20});
    EXPECT_EQ(20, First<CRectangle>()->m_nCornerPercent);
    EXPECT_EQ(done, view->Editing().m_nUndoDone);

    // A click on the track is a drag of its own.
    CRect ch;
    panel->m_sldCorner.GetChannelRect(&ch);
    Click(&panel->m_sldCorner, QPoint(ch.right - 2, y));
    QCoreApplication::processEvents();
    EXPECT_NE(20, First<CRectangle>()->m_nCornerPercent);
    EXPECT_EQ(done + 1, view->Editing().m_nUndoDone);
    Undo();
    EXPECT_EQ(20, First<CRectangle>()->m_nCornerPercent);

    // On the rectangle tool only the default changes.
    auto* def = dynamic_cast<CRectangle*>(main->GetObjectParams().GetDefaultObject(kTypeRectangle));
    ASSERT_NE(nullptr, def);
    def->m_nCornerPercent = 10;
    auto* tp = Tool<CRectangleBarPanel>(kToolRectangle);
    ASSERT_NE(nullptr, tp);
    const int undone = view->Editing().m_nUndoDone;
    Drag(tp->m_sldCorner, {40});
    EXPECT_NEAR(40, def->m_nCornerPercent, 1);
    EXPECT_EQ(20, First<CRectangle>()->m_nCornerPercent);
    EXPECT_EQ(undone, view->Editing().m_nUndoDone);

    // The spiral tool's widening spiral takes the slid factor; a spiral of
    // the design keeps its own.
    auto* spiralDefault = dynamic_cast<CSpiral*>(main->GetObjectParams().GetDefaultObject(kTypeSpiral));
    ASSERT_NE(nullptr, spiralDefault);
    spiralDefault->m_nKind = CSpiral::kExpanding;
    spiralDefault->m_nFactor = 1;
    auto* sp = Tool<CMeshSpiralBarPanel>(kToolSpiral);
    ASSERT_NE(nullptr, sp);
    main->OnIdleUpdateCmdUI();
    ASSERT_TRUE(sp->m_sldFactor.IsWindowEnabled());
    Drag(sp->m_sldFactor, {50});
    EXPECT_NEAR(50, spiralDefault->m_nFactor, 1);
    EXPECT_EQ(std::to_string(spiralDefault->m_nFactor), Text(sp->m_editFactor));
    EXPECT_EQ(undone, view->Editing().m_nUndoDone);
    // The kind buttons shape the tool's next spiral.
    ClickBar(CMeshSpiralBarPanel::kEquidistant);
    EXPECT_EQ(CSpiral::kEquidistant, spiralDefault->m_nKind);
    main->OnIdleUpdateCmdUI();
    EXPECT_FALSE(On(CMeshSpiralBarPanel::kFactor)) << "an evenly spaced spiral has no factor";
}

// ---- commands and enabling ----

TEST_F(VectorPanels, TheVectorPanelsButtonsChangeTheObjectAsOneStep) {
    // Mirror of a polygon: one transform step, the centre kept.
    auto* polygon = new CPolygon;
    polygon->FinishDrag(POINT{1000, 1000}, POINT{3000, 3000}, FALSE);
    Add(polygon);
    ASSERT_NE(nullptr, Pick<CPolygonBarPanel>({polygon}));
    const CRect pr = Bounds(polygon);
    int steps = view->Editing().m_nUndoDone;
    ClickBar(CPolygonBarPanel::kIds.mirrorV);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_EQ("通用变换", LastStepName());
    EXPECT_EQ(pr.CenterPoint(), Bounds(First<CPolygon>()).CenterPoint());
    Undo();
    // Made a star: one step, and the outline is drawn anew as a star.
    const auto outline = [&] {
        std::vector<std::pair<int, int>> points;
        const CCurveNodeList& nodes = First<CPolygon>()->m_nodes;
        for (POSITION p = nodes.GetHeadPosition(); p;) {
            const CurveNode& n = nodes.GetNext(p);
            points.emplace_back(n.x, n.y);
        }
        return points;
    };
    const auto plain = outline();
    steps = view->Editing().m_nUndoDone;
    ClickBar(CPolygonBarPanel::kStarToggle);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_EQ(1, First<CPolygon>()->m_nStarMode);
    EXPECT_NE(plain, outline());
    Undo();
    EXPECT_EQ(0, First<CPolygon>()->m_nStarMode);
    EXPECT_EQ(plain, outline());

    // A Bezier mirrored by 2088 in one step; 2091 only for an open curve.
    auto* bezier = new CTBezier;
    bezier->m_nodes.AddTail(CurveNode(5000, 1000, 0, 0));
    bezier->m_nodes.AddTail(CurveNode(6000, 500, 1, 0));
    bezier->m_nodes.AddTail(CurveNode(7000, 2500, 1, 0));
    bezier->m_nodes.AddTail(CurveNode(8000, 1000, 0, 0));
    bezier->RecalcGeometry(TRUE);
    Add(bezier);
    ASSERT_NE(nullptr, Pick<CCurveBarPanel>({bezier}));
    steps = view->Editing().m_nUndoDone;
    ClickBar(2088);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    main->OnIdleUpdateCmdUI();
    EXPECT_TRUE(On(2091));
    dynamic_cast<CTBezier*>(Objects().back())->m_bClosed = 1;
    EXPECT_FALSE(On(2091)) << "a closed curve";

    // "自动封闭" on a polyline: enabled while open, one step, then disabled.
    const POINT pts[] = {{1000, 6000}, {3000, 6000}, {3000, 8000}};
    auto* line = Add(new CPolyLine(pts, 3));
    ASSERT_NE(nullptr, Pick<CCurveBarPanel>({line}));
    EXPECT_TRUE(On(CCurveBarPanel::kPolyLineRow.closeButton));
    steps = view->Editing().m_nUndoDone;
    ClickBar(CCurveBarPanel::kPolyLineRow.closeButton);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_TRUE(IsObjectClosed(Objects().back()));
    EXPECT_FALSE(On(CCurveBarPanel::kPolyLineRow.closeButton));
}

// The polygon tool's 5-vertex polygon made a star: the slider runs 0 to 2
// and a smoothness of 50 becomes 0; a circle's width steps its height.
TEST_F(VectorPanels, TheStarToggleAndTheCirclesLinkedSize) {
    auto* def = dynamic_cast<CPolygon*>(main->GetObjectParams().GetDefaultObject(kTypePolygon));
    ASSERT_NE(nullptr, def);
    def->m_nVertexCount = 5;
    def->m_nStarMode = 0;
    def->m_nStarParam = 50;
    auto* tp = Tool<CPolygonBarPanel>(kToolPolygon);
    ASSERT_NE(nullptr, tp);
    main->OnIdleUpdateCmdUI();
    ASSERT_TRUE(On(CPolygonBarPanel::kStarToggle));
    ClickBar(CPolygonBarPanel::kStarToggle);
    tp = dynamic_cast<CPolygonBarPanel*>(Bar()->GetKindPanel(kTypePolygon));
    ASSERT_NE(nullptr, tp);
    EXPECT_EQ(1, def->m_nStarMode);
    EXPECT_EQ(0, def->m_nStarParam);
    EXPECT_EQ(2, tp->m_sldSmooth.GetRangeMax());
    EXPECT_EQ("0", Text(tp->m_editSmooth));

    auto* circle = Add(new CCircle(3000, 3000, 1000));
    auto* cp = Pick<CCircleBarPanel>({circle});
    ASSERT_NE(nullptr, cp);
    main->OnIdleUpdateCmdUI();
    EXPECT_FALSE(On(CCircleBarPanel::kIds.rotate));
    EXPECT_FALSE(On(CCircleBarPanel::kIds.mirrorH));
    // The direction button turns a circle of the design round in one step.
    const int clockwise = circle->m_bClockwise;
    const int steps = view->Editing().m_nUndoDone;
    ClickBar(CCircleBarPanel::kDirection);
    EXPECT_EQ(clockwise ? 0 : 1, dynamic_cast<CCircle*>(Objects().back())->m_bClockwise);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    cp = dynamic_cast<CCircleBarPanel*>(Bar()->GetKindPanel(kTypeCircle));
    ASSERT_NE(nullptr, cp);
    CRect spin;
    cp->m_common.m_spinWidth.GetClientRect(&spin);
    Click(&cp->m_common.m_spinWidth, QPoint(spin.CenterPoint().x, spin.top + 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(cp->m_common.m_editWidth), Text(cp->m_common.m_editHeight));
}

TEST_F(VectorPanels, TheEllipseKindButtonsMakePiesAndArcs) {
    CEllipse* e = AddEllipse(1000, 1000, 4000, 2000);
    ASSERT_EQ(CEllipse::kFullEllipse, e->GetArcKind());
    ASSERT_NE(nullptr, Pick<CEllipseBarPanel>({e}));
    main->OnIdleUpdateCmdUI();
    const int steps = view->Editing().m_nUndoDone;
    ClickBar(CEllipseBarPanel::kPie);
    auto* pie = First<CEllipse>();
    EXPECT_EQ(CEllipse::kPie, pie->GetArcKind());
    EXPECT_DOUBLE_EQ(0, pie->m_dStartAngle);
    EXPECT_DOUBLE_EQ(270, pie->m_dEndAngle);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_EQ(0u, LastStepName().rfind("修改参数", 0)) << LastStepName();
    ClickBar(CEllipseBarPanel::kPie);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone) << "already a pie";
    ClickBar(CEllipseBarPanel::kArc);
    EXPECT_EQ(CEllipse::kArc, First<CEllipse>()->GetArcKind());
    Undo();
    Undo();
    EXPECT_EQ(CEllipse::kFullEllipse, First<CEllipse>()->GetArcKind());

    // The ellipse tool's arc of 30 to 120 degrees switched to a pie keeps
    // its angles.
    auto* def = dynamic_cast<CEllipse*>(main->GetObjectParams().GetDefaultObject(kTypeEllipse));
    ASSERT_NE(nullptr, def);
    def->m_dStartAngle = 30;
    def->m_dEndAngle = 120;
    def->m_bClosed = 0;
    auto* tp = Tool<CEllipseBarPanel>(kToolEllipse);
    ASSERT_NE(nullptr, tp);
    const int undone = view->Editing().m_nUndoDone;
    ClickBar(CEllipseBarPanel::kPie);
    EXPECT_EQ(CEllipse::kPie, def->GetArcKind());
    EXPECT_EQ(30, static_cast<int>(tp->m_editStartAngle.GetValue()));
    EXPECT_EQ(120, static_cast<int>(tp->m_editEndAngle.GetValue()));
    EXPECT_EQ(undone, view->Editing().m_nUndoDone);
}

}  // namespace test_file_shell_vectorpanels_test
