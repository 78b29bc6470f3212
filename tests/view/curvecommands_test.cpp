// The curve commands driven through their dialogs: further offset curves
// after the source as one step, nothing on a locked layer; the division of
// a polyline joined or as a group; the conversions into a composite curve
// and into an offset curve.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/profile.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "tests/view/viewframe.h"

namespace test_file_view_curvecommands_test {

using namespace testsupport;

// The dialog offers several expansions, each with a tick box and two widths. The tests use the
// first and the third, which leaves a gap between them.
constexpr UINT kIdExpand1 = 1056, kIdExpand3 = 1058, kIdWidth11 = 1655, kIdWidth13 = 1659;
constexpr UINT kIdWidth21 = 1656, kIdWidth23 = 1660;
constexpr UINT kIdEqualParts = 1403, kIdAtRatio = 1404, kIdParts = 1178, kIdRatio = 1179, kIdLink = 1227;

// Runs each test with a profile file of its own in the temporary directory, so settings remembered
// by a dialog neither come from the user's profile nor pass from one test to the next.
class CurveCommandsTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        profilePath = (std::filesystem::temp_directory_path() / "curvecommands_test.ini").string();
        // A run that was broken off can leave its file behind, so it is removed before the path is
        // used.
        std::remove(profilePath.c_str());
        SetProfilePath(profilePath.c_str());
        oldDriver = stitchora::win::SetTestDriver(&driver);
        OpenFrame();
    }
    void TearDown() override {
        // The window is destroyed while the test's driver and profile are still in place, so
        // whatever closing it triggers stays within the test. The application's pointer is then
        // cleared, or it would point to a destroyed window.
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
        // The path is withdrawn before the file is deleted, so a later write cannot create it
        // again.
        SetProfilePath("");
        std::remove(profilePath.c_str());
    }
    // Selects by position, so the object must already be in a layer of the document.
    void Select(CObject* obj) {
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
    }
    static CEdCurve* MakeOffsetCurve() {
        auto* curve = new CEdCurve;
        curve->m_nodes.AddTail(CurveNode(1000, 1000, 0, 0));
        curve->m_nodes.AddTail(CurveNode(4000, 1000, 0, 0));
        curve->m_dWidth1 = 50.0;
        curve->m_dWidth2 = 50.0;
        // The outline is derived from the nodes and the two widths, so it is generated after they
        // are set.
        curve->Regenerate();
        return curve;
    }
    static CPolyLine* MakePolyline() {
        // The legs are 3000 and 2000 long, with a corner at (3000, 0), which makes three nodes
        // before a division.
        const POINT points[] = {{0, 0}, {3000, 0}, {3000, 2000}};
        auto* line = new CPolyLine(points, 3);
        line->ResetNodes();
        return line;
    }

    std::string profilePath;
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    DialogDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
};

TEST_F(CurveCommandsTest, ExpansionsFollowTheSourceInOrderAsOneStep) {
    CEdCurve* source = MakeOffsetCurve();
    Add(source);
    // An object behind the source shows where the copies go: directly after the source, not at the
    // end of the layer.
    CObject* after = Add(new CRectangle(0, 3000, 1000, 4000));
    Select(source);
    driver.scripts.push_back([](CWnd* w) {
        Click(w->GetDlgItem(kIdExpand1));
        Click(w->GetDlgItem(kIdExpand3));
        // The widths are typed in millimetres and stored in design units: "1" becomes 100 and
        // "1.5" becomes 150.
        TypeInto(w->GetDlgItem(kIdWidth11), "1");
        TypeInto(w->GetDlgItem(kIdWidth21), "1.5");
        TypeInto(w->GetDlgItem(kIdWidth13), "3");
        TypeInto(w->GetDlgItem(kIdWidth23), "3.5");
        Click(w->GetDlgItem(IDOK));
    });
    const INT_PTR steps = view->Editing().m_undoList.GetCount();
    Command(5081);
    EXPECT_TRUE(driver.scripts.empty());
    const std::vector<CObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0], source);
    EXPECT_EQ(objects[3], after);
    // The skipped second expansion leaves no hole: the third one follows the first directly, as
    // objects[2] with widths 300 and 350.
    const double widths[2][2] = {{100.0, 150.0}, {300.0, 350.0}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(GetObjectType(objects[1 + i]), CEdCurve::kTypeCode) << i;
        const auto* copy = static_cast<const CEdCurve*>(objects[1 + i]);
        EXPECT_DOUBLE_EQ(copy->m_dWidth1, widths[i][0]) << i;
        EXPECT_DOUBLE_EQ(copy->m_dWidth2, widths[i][1]) << i;
        EXPECT_EQ(copy->m_nSideMode, source->m_nSideMode) << i;
    }
    ASSERT_GT(view->Editing().m_undoList.GetCount(), steps);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1001);
    EXPECT_EQ(step->m_nCommand, 5081);
    EXPECT_EQ(std::string(step->m_strName), "扩展等距线");
    // The source alone stays selected; the copies do not join the selection.
    EXPECT_EQ(view->m_nSelCount, 1);
    // One undo takes both copies away.
    ASSERT_TRUE(view->Editing().UndoLastStep());
    EXPECT_EQ(Objects(), (std::vector<CObject*>{source, after}));
}

TEST_F(CurveCommandsTest, NothingIsExpandedOnALockedLayerOrOnCancel) {
    CEdCurve* source = MakeOffsetCurve();
    Add(source);
    Select(source);
    // Cancel: the driver's default answer.
    Command(5081);
    EXPECT_EQ(Objects().size(), 1u);
    layer->m_flags[CLayer::kEditable] = 0;
    bool asked = false;
    // The script would expand the curve if a dialog opened. On a locked layer the command has to
    // stop earlier, so the flag stays false and the script is not used.
    driver.scripts.push_back([&](CWnd* w) {
        asked = true;
        Click(w->GetDlgItem(kIdExpand1));
        Click(w->GetDlgItem(IDOK));
    });
    Command(5081);
    EXPECT_FALSE(asked);
    EXPECT_EQ(Objects().size(), 1u);
    // Covers both attempts: neither the cancelled dialog nor the refused command may leave an undo
    // step.
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(CurveCommandsTest, DivisionJoinedOrAsGroup) {
    struct Row {
        const char* name;
        bool equalParts;
        const char* value;
        bool link;
        size_t objects;  // in the layer afterwards: the pieces take its place
        int nodes;       // of the first one
    };
    // Three joined parts stay one polyline: the two cuts add two nodes to the three it had, which
    // makes 5. The ratio 0.4 without joining leaves two separate polylines; its 0 means that the
    // nodes are not counted.
    const Row rows[] = {
        {"three equal parts joined", true, "3", true, 1, 5},
        {"ratio 0.4 apart", false, "0.4", false, 2, 0},
    };
    for (const Row& r : rows) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        CPolyLine* line = MakePolyline();
        Add(line);
        Select(line);
        driver.scripts.push_back([&r](CWnd* w) {
            Click(w->GetDlgItem(r.equalParts ? kIdEqualParts : kIdAtRatio));
            TypeInto(w->GetDlgItem(r.equalParts ? kIdParts : kIdRatio), r.value);
            auto* link = static_cast<CButton*>(w->GetDlgItem(kIdLink));
            // A click flips the box, so it is made only when the state differs from the row's. The
            // result then does not depend on how the dialog opens.
            if ((link->GetCheck() == BST_CHECKED) != r.link) Click(link);
            Click(w->GetDlgItem(IDOK));
        });
        Command(5003);
        ASSERT_EQ(Objects().size(), r.objects) << r.name;
        for (CObject* piece : Objects()) ASSERT_EQ(GetObjectType(piece), CPolyLine::kTypeCode) << r.name;
        if (r.nodes) {
            EXPECT_EQ(static_cast<CCurve*>(Objects()[0])->GetNodeCount(), r.nodes) << r.name;
        }
        ASSERT_FALSE(view->Editing().m_undoList.IsEmpty()) << r.name;
        // The undo list keeps the steps of earlier rows, so only the newest one is looked at.
        const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
        EXPECT_EQ(step->m_nNumber, 1303) << r.name;
        EXPECT_EQ(std::string(step->m_strName), "等分/分割曲线") << r.name;
    }
}

TEST_F(CurveCommandsTest, CompositeCurveFromShapesOnly) {
    CObject* rect = Add(new CRectangle(1000, 1000, 3000, 2000));
    Select(rect);
    Command(5000);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(GetObjectType(Objects()[0]), kTypeCurve);
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1501);
    EXPECT_EQ(std::string(step->m_strName), "转化成组合曲线");

    // The plain curve now there has no outline conversion.
    CObject* curve = Objects()[0];
    Select(curve);
    Command(5000);
    // The same pointer and an unchanged undo count show that the second command left the curve
    // alone instead of replacing it with an equal one.
    EXPECT_EQ(Objects()[0], curve);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 1);
}

TEST_F(CurveCommandsTest, OffsetCurveFromAPlainCurveTakesTheDefaults) {
    auto* curve = new CCurve;
    curve->m_nodes.AddTail(CurveNode(1000, 1000, 0, 0));
    curve->m_nodes.AddTail(CurveNode(4000, 1000, 0, 0));
    Add(curve);
    Select(curve);
    Command(5001);
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_EQ(GetObjectType(Objects()[0]), CEdCurve::kTypeCode);
    const auto* made = static_cast<const CEdCurve*>(Objects()[0]);
    // The expected values come from a newly constructed curve rather than from fixed numbers, so
    // the test follows the class if its defaults change.
    const CEdCurve defaults;
    EXPECT_EQ(made->m_nSideMode, defaults.m_nSideMode);
    EXPECT_DOUBLE_EQ(made->m_dWidth1, defaults.m_dWidth1);
    EXPECT_DOUBLE_EQ(made->m_dWidth2, defaults.m_dWidth2);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1503);
    // An offset curve is not converted again.
    Command(5001);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 1);
}

TEST_F(CurveCommandsTest, CommandsNeedOneObject) {
    // The rectangle is in the layer but not selected, so the commands find an object in the
    // document and still none to work on.
    Add(new CRectangle(1000, 1000, 3000, 2000));
    for (UINT id : {5000u, 5001u, 5003u}) {
        CTestCmdUI state;
        state.m_nID = id;
        // First the update query, which has to leave the command disabled, then the command
        // itself. It can also arrive without a menu, so it must do nothing on its own account.
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        EXPECT_FALSE(state.m_bEnabled) << id;
        Command(id);
    }
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
    EXPECT_EQ(GetObjectType(Objects()[0]), kTypeRectangle);
}

}  // namespace test_file_view_curvecommands_test
