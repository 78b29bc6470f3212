// The commands that change the selected object's parameters through a
// dialog or a sheet: the target stitch count (only the modifiable stitches
// take the change, one step), the column width, the property sheet with
// the option that keeps the stitch count, the many-objects dialog and the
// recognition of tape data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/progress.h"
#include "foundation/settings.h"
#include "geometry/matrix.h"
#include "image/image.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/objectproperties.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "tests/image/bmpfixture.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/countingprogress.h"
#include "tests/support/workbuffer.h"
#include "ui/dialogs/chgmultiobjdlgs.h"
#include "ui/dialogs/modifyobjectsdlg.h"
#include "ui/dialogs/targetstitchcountdlg.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "tests/view/viewframe.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"

namespace test_file_view_objectcommands_test {

using namespace guidetest;
using namespace testsupport;

// Counts the status-bar progress shown.
using testsupport::CountingProgress;

// A straight horizontal guide of three nodes, 1000 units long, at height y.
CCurve* Rail(int y) { return Outline({{0, y}, {500, y}, {1000, y}}); }

// A satin between two straight rails 200 units apart, its stitches made.
CSatin* RailedSatin() {
    // The guides must be in place before the stitches are made from them. The rail at 0 comes
    // first and is outline number 0, the one at 200 is number 1; the width test relies on this
    // order.
    auto* satin = new CSatin;
    WithGuides(*satin, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}});
    satin->GenerateStitches();
    return satin;
}

// Gives the object exactly n stitches without any guides, so a test can choose its count freely.
// They zigzag in steps of 10 units: number 3 lies at (30, 100), number 4 at (40, 0).
template <class T>
T* WithPoints(T* obj, int n) {
    for (int i = 0; i < n; ++i) AddStitches(*obj, {{10 * i, (i % 2) * 100}});
    return obj;
}

class ObjectCommandsTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        // The option is a global that several tests change; TearDown restores it.
        savedKeep = g_bKeepStitchNumber;
        OpenFrame();
        // Counted in place of the frame's own status-bar progress.
        oldProgress = GetProgressHost();
        SetProgressHost(&progress);
    }
    void TearDown() override {
        g_bKeepStitchNumber = savedKeep;
        // The frame's progress host goes back in before the frame closes, so the counting one, a
        // member of this fixture, is no longer installed by then.
        SetProgressHost(oldProgress);
        CloseFrame();
    }
    // Sums up the undo steps made since stepsBefore as "steps:number,command,name", for instance
    // "1:300,0,改针数", or "none". With more than one step, only the last is described.
    std::string StepSince(int stepsBefore) const {
        const int steps = view->Editing().m_nUndoDone - stepsBefore;
        if (steps == 0) return "none";
        const CUndoRecord* r = LastStep();
        return std::to_string(steps) + ":" + std::to_string(r->m_nNumber) + "," + std::to_string(r->m_nCommand) +
               "," + static_cast<const char*>(r->m_strName);
    }
    // The control must exist in the dialog, as its pointer is used unchecked.
    static std::string Text(CWnd* dlg, int id) { return static_cast<const char*>(dlg->GetDlgItem(id)->GetWindowText()); }

    ScopedWorkBuffer workBuffer{size_t{1} << 22};
    DialogDriver driver;
    // Takes the address of driver and therefore has to be declared after it; it is also destroyed
    // before it.
    DriverScope scope{&driver};
    CountingProgress progress;
    ProgressHost* oldProgress = nullptr;
    int savedKeep = 0;
};

// ---------------------------------------------------------------- 5068

TEST_F(ObjectCommandsTest, StitchCountScalesOnlyTheModifiableStitches) {
    struct Row {
        const char* answer;
        double spacingFactor;  // of the satin's row spacing; 0: unchanged
        const char* step;
    } rows[] = {
        // T = 200, M = 150: (150 + 110 - 200) / 150 = 0.4, the spacing 1 / 0.4.
        {"110", 2.5, "1:300,0,改针数"},
        {"200", 0.0, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        auto* satin = WithPoints(new CSatin, 150);
        satin->m_params.density.mode = 0;
        satin->m_params.density.spacing = 0.2;
        auto* manual = WithPoints(new CManual, 50);
        auto* group = new CGroup;
        group->AddObject(satin);
        group->AddObject(manual);
        Add(group);
        Select({group});
        const int before = view->Editing().m_nUndoDone;
        const int begun = progress.begun;
        std::vector<std::string> shown;
        // The script has to be queued before the command, because the dialog is answered while
        // Command is still running. It captures locals by reference, which is sound as they
        // outlive that call.
        driver.scripts.push_back([&](CWnd* dlg) {
            // Read before anything is typed, so these are the numbers the dialog opens with. The
            // total starts at the present count, so the answer 200 changes nothing.
            shown = {Text(dlg, CTargetStitchCountDlg::kIdPresent), Text(dlg, CTargetStitchCountDlg::kIdModifiable),
                     Text(dlg, CTargetStitchCountDlg::kIdTotal)};
            TypeInto(dlg->GetDlgItem(CTargetStitchCountDlg::kIdTotal), row.answer);
            Click(dlg->GetDlgItem(IDOK));
        });
        Command(5068);
        EXPECT_EQ(shown, (std::vector<std::string>{"200", "150", "200"}));
        EXPECT_EQ(StepSince(before), row.step);
        // For the answer 110 the spacing grows from 0.2 to 0.5: a wider spacing makes fewer
        // stitches.
        const double expected = row.spacingFactor ? 0.2 * row.spacingFactor : 0.2;
        EXPECT_NEAR(satin->m_params.density.spacing, expected, 1e-9);
        EXPECT_EQ(GetGroupOrStitchCount(manual), 50) << "manual stitches keep their number";
        // Refused or unchanged input must not start the progress at all.
        EXPECT_EQ(progress.begun - begun, row.spacingFactor ? 1 : 0) << "a group shows the progress";
        EXPECT_EQ(progress.begun, progress.ended);
    }
}

TEST_F(ObjectCommandsTest, StitchCountOfANodeEditedObjectReturnsToNodeEditing) {
    // As a click of the node-edit tool leaves it: current, nothing selected.
    auto* satin = Add(WithPoints(new CSatin, 150));
    // The tool is chosen by its command before the object is made current, the order in which a
    // user would do it.
    Command(CommandNumber(CommandId::ToolNodeEdit));
    view->Selection().SetCurrentObject(satin, -1);
    // These two conditions are the point of the test: with a selection count of zero the command
    // can only find its object as the current one.
    ASSERT_EQ(view->m_nSelCount, 0);
    ASSERT_TRUE(view->HasCurrentObject());
    const int before = view->Editing().m_nUndoDone;
    driver.scripts.push_back([&](CWnd* dlg) {
        TypeInto(dlg->GetDlgItem(CTargetStitchCountDlg::kIdTotal), "60");
        Click(dlg->GetDlgItem(IDOK));
    });
    Command(5068);
    EXPECT_EQ(StepSince(before), "1:300,0,改针数");
    // The command has to end where it began, with the node-edit tool active and an object still
    // current.
    EXPECT_EQ(view->m_nTool, toolid::kNodeEdit);
    EXPECT_TRUE(view->HasCurrentObject());
}

TEST_F(ObjectCommandsTest, TooFewModifiableStitchesAreRefusedWithAMessage) {
    // Manual stitches cannot be changed in number, so the modifiable count is 0, below the limit
    // of 6 that the message names. No script is queued, since a message box is expected in place
    // of the dialog.
    auto* manual = Add(WithPoints(new CManual, 50));
    Select({manual});
    const int before = view->Editing().m_nUndoDone;
    Command(5068);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "可修改针数少于6,不可改针数!");
    EXPECT_EQ(StepSince(before), "none");
}

TEST_F(ObjectCommandsTest, SelectionStitchCountTakesAnyTargetButTheTotal) {
    // By the formula of the first test, 200 gives (200 + 200 - 250) / 200 = 0.75 and 300 gives
    // 1.25. The target 1 would give -49 / 200, as the 50 manual stitches alone exceed it, and so
    // no step.
    struct Row {
        int target;
        const char* step;
    } rows[] = {
        // T = 250, M = 200.
        {200, "1:300,0,多对象修改[改针数]"},  // the modifiable count is a target too
        {300, "1:300,0,多对象修改[改针数]"},
        {250, "none"},
        {1, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        CObject* a = Add(WithPoints(new CSatin, 100));
        CObject* b = Add(WithPoints(new CSatin, 100));
        CObject* c = Add(WithPoints(new CManual, 50));
        Select({a, b, c});
        const int before = view->Editing().m_nUndoDone;
        // Called directly, without a dialog, so the target reaches the calculation as it stands.
        view->CommandGroups().Objects().ScaleSelectionStitchCountTo(row.target);
        EXPECT_EQ(StepSince(before), row.step);
    }
}

// ---------------------------------------------------------------- 5070

TEST_F(ObjectCommandsTest, WidthChangeMovesTheFirstRailAsOneStep) {
    // 1.5 widens the first side by 150 units, from 200 to 350; two zeros change nothing and must
    // leave no step.
    struct Row {
        const char* first;
        const char* second;
        int width;  // between the rails afterwards
        const char* step;
    } rows[] = {
        {"1.5", "0", 350, "1:1,0,宽窄调整"},
        {"0", "0", 200, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        CSatin* satin = Add(RailedSatin());
        Select({satin});
        const int before = view->Editing().m_nUndoDone;
        driver.scripts.push_back([&](CWnd* dlg) {
            TypeInto(dlg->GetDlgItem(CChgMultiObjWidthDlg::kIdFirst), row.first);
            TypeInto(dlg->GetDlgItem(CChgMultiObjWidthDlg::kIdSecond), row.second);
            Click(dlg->GetDlgItem(IDOK));
        });
        Command(5070);
        EXPECT_EQ(StepSince(before), row.step);
        const auto* a = static_cast<const CCurve*>(satin->GetNthGuideOfRole(kRoleOutline, 0));
        const auto* b = static_cast<const CCurve*>(satin->GetNthGuideOfRole(kRoleOutline, 1));
        ASSERT_TRUE(a && b);
        // The rails are horizontal, so the height of the first node stands for the whole rail.
        const int ya = a->GetNodeAt(a->m_nodes.GetHeadPosition()).y;
        const int yb = b->GetNodeAt(b->m_nodes.GetHeadPosition()).y;
        EXPECT_EQ(std::abs(ya - yb), row.width);
        // Together with the width this fixes the direction: the first rail has moved from 0 to
        // -150, away from the second.
        EXPECT_EQ(yb, 200) << "the second side keeps its place";
    }
}

// ---------------------------------------------------------------- 5012

TEST_F(ObjectCommandsTest, PropertiesOfAPictureTransformAndOfASatinEdit) {
    // A picture's sheet reports a turn by 0.5 radians; a satin's doubles
    // the row spacing.
    // The program's own sheets come back afterwards: later tests open them.
    PropertySheetRow pictureSheet =
        RegisterPropertySheet(PropertySheetTable::Container, kTypeImage, [](const PropertySheetCall& call) {
            // The sheet hands back its result through the matrix and does not touch the object;
            // IDOK makes the command apply it.
            MatrixRotateAbout(*call.matrix, 0.5, 0, 0);
            return IDOK;
        });
    // Registering returns the row that was in force, which is kept for putting back at the end.
    PropertySheetRow satinSheet =
        RegisterPropertySheet(PropertySheetTable::Object, CSatin::kType, [](const PropertySheetCall& call) {
            // Here the sheet edits the object itself, so the command has to record a change of
            // parameters and not a transformation.
            static_cast<CSatin*>(call.object)->m_params.density.spacing *= 2;
            return IDOK;
        });
    // The process number keeps test runs that share the temporary directory from using the same
    // file.
    const auto file = std::filesystem::temp_directory_path() / ("objectcommands_" + std::to_string(::getpid()) + ".bmp");
    bmpfixture::Write(file, bmpfixture::Make({}));
    auto* picture = new CImage;
    ASSERT_EQ(picture->LoadPictureFile(file.string().c_str()), 1);
    std::filesystem::remove(file);
    Add(picture);
    RECT placed = {0, 0, 0, 0};
    GetObjectRect(picture, placed);
    CSatin* satin = Add(RailedSatin());
    satin->m_params.density.mode = 0;
    const double spacing = satin->m_params.density.spacing;

    Select({picture});
    int before = view->Editing().m_nUndoDone;
    Command(5012);
    // The picture is recorded as a transformation, number 1; the satin below as a parameter
    // change, number 300.
    EXPECT_EQ(StepSince(before), "1:1,0,通用变换");
    RECT turned = {0, 0, 0, 0};
    GetObjectRect(picture, turned);
    // A turn changes the bounding width from w to w * cos 0.5 + h * sin 0.5; a square would become
    // about 1.36 times as wide.
    EXPECT_NE(turned.right - turned.left, placed.right - placed.left) << "the picture turned";

    Select({satin});
    before = view->Editing().m_nUndoDone;
    Command(5012);
    EXPECT_EQ(StepSince(before), "1:300,0,修改参数");
    EXPECT_DOUBLE_EQ(satin->m_params.density.spacing, spacing * 2);
    RegisterPropertySheet(PropertySheetTable::Container, kTypeImage, std::move(pictureSheet));
    RegisterPropertySheet(PropertySheetTable::Object, CSatin::kType, std::move(satinSheet));
}

TEST_F(ObjectCommandsTest, KeepingTheStitchNumberAddsAStepThatRestoresTheCount) {
    PropertySheetRow satinSheet =
        RegisterPropertySheet(PropertySheetTable::Object, CSatin::kType, [](const PropertySheetCall& call) {
            // Half the row spacing makes about twice as many stitches, far enough from the old
            // count to tell the two rows apart.
            static_cast<CSatin*>(call.object)->m_params.density.spacing /= 2;
            return IDOK;
        });
    struct Row {
        int keep;
        // With the option on, the edit is one step and the correction of the count a second one.
        int steps;
    } rows[] = {{0, 1}, {1, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keep);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        g_bKeepStitchNumber = row.keep;
        CSatin* satin = Add(RailedSatin());
        satin->m_params.density.mode = 0;
        // Made again after the density mode was set, so that the count taken next belongs to the
        // parameters the command starts from.
        satin->GenerateStitches();
        const int count = GetGroupOrStitchCount(satin);
        // Keeps the tolerance of count / 10, an integer division, at 2 or more.
        ASSERT_GT(count, 20);
        Select({satin});
        const int before = view->Editing().m_nUndoDone;
        Command(5012);
        EXPECT_EQ(view->Editing().m_nUndoDone - before, row.steps);
        EXPECT_EQ(std::string(LastStep()->m_strName), row.keep ? "改针数" : "修改参数");
        const int after = GetGroupOrStitchCount(satin);
        // The count comes back only nearly, since it is reached by way of the spacing. Without the
        // option it must rise by more than half.
        if (row.keep) EXPECT_NEAR(after, count, count / 10);
        else EXPECT_GT(after, count * 3 / 2);
    }
    RegisterPropertySheet(PropertySheetTable::Object, CSatin::kType, std::move(satinSheet));
}

TEST_F(ObjectCommandsTest, PickToolScalingKeepsTheStitchCountWhenAsked) {
    // One window pixel is one design unit; the satin lies inside the window.
    POINT origin = {200, 150};
    // Starting from a window pixel puts the satin, 200 by 100 units, inside the visible area
    // whatever the scroll position is.
    view->Viewport().DeviceToDesign(origin);
    struct Row {
        int keep;
        int steps;
    } rows[] = {{0, 1}, {1, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keep);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        g_bKeepStitchNumber = row.keep;
        auto* satin = new CSatin;
        auto rail = [&](int dy) { return Outline({{origin.x, origin.y + dy}, {origin.x + 200, origin.y + dy}}); };
        WithGuides(*satin, {{rail(0), kRoleOutline}, {rail(100), kRoleOutline}});
        satin->m_params.density.mode = 0;
        satin->m_params.density.spacing = 0.1;
        satin->GenerateStitches();
        Add(satin);
        const int count = GetGroupOrStitchCount(satin);
        ASSERT_GT(count, 20);
        Select({satin});
        view->m_nTool = 1;
        // The bottom-right scale handle dragged to half the size.
        POINT corner = {view->m_rcSelection.right, view->m_rcSelection.bottom};
        view->Viewport().DesignToDevice(corner);
        // The scale handle is grabbed 9 pixels outside the corner of the selection. The offset is
        // in pixels, so it is added after the conversion.
        const POINT handle = {corner.x + 9, corner.y + 9};
        POINT half = {(view->m_rcSelection.left + view->m_rcSelection.right) / 2,
                      (view->m_rcSelection.top + view->m_rcSelection.bottom) / 2};
        view->Viewport().DesignToDevice(half);
        // The same 9 pixels are added to the target, so they cancel out and the corner itself
        // lands on the centre of the old selection, which halves both sides.
        const POINT to = {half.x + 9, half.y + 9};
        const int before = view->Editing().m_nUndoDone;
        // Press, move and release must come in this order; the button stays down in the flags of
        // the move and is up in those of the release.
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(handle.x, handle.y));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKEPOINTLPARAM(to.x, to.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(to.x, to.y));
        ASSERT_EQ(view->Editing().m_nUndoDone - before, row.steps);
        const int after = GetGroupOrStitchCount(satin);
        if (row.keep) {
            EXPECT_EQ(std::string(LastStep()->m_strName), "改针数");
            // The tolerance is a little wider than in the property sheet test: 3 stitches for a
            // count of 21.
            EXPECT_NEAR(after, count, count / 7);
        } else {
            // Rails of half the length at the same spacing hold about half the rows, well below
            // three quarters.
            EXPECT_LT(after, count * 3 / 4) << "a smaller satin has fewer stitches";
        }
    }
}

// ---------------------------------------------------------------- 5069

TEST_F(ObjectCommandsTest, ManyObjectsDialogServesGroupsSeveralObjectsOrNothing) {
    CSatin* a = Add(RailedSatin());
    CSatin* b = Add(RailedSatin());
    auto* group = new CGroup;
    group->AddObject(WithPoints(new CManual, 3));
    Add(group);
    struct Row {
        const char* name;
        std::vector<CObject*> selected;
        bool enabled;
    } rows[] = {
        {"nothing selected", {}, true},
        {"one satin", {a}, false},
        {"a group", {group}, true},
        {"two satins", {a, b}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view->Selection().ClearSelection(1);
        for (size_t i = 0; i < row.selected.size(); ++i) {
            const ObjectPos pos = doc.FindObjectPos(row.selected[i]);
            // The first object is selected with mode 0 and each further one with mode 3, so that
            // the second satin joins the first and does not replace it.
            view->Selection().SelectObjectAtPosition(pos.layer, pos.object, i ? 3 : 0);
        }
        EXPECT_EQ(Enabled(5069), row.enabled);
        UINT opened = 0;
        driver.scripts.push_back([&](CWnd* dlg) {
            // Tells three cases apart: 296 is the expected dialog, 1 some other dialog, and 0
            // means that none was opened.
            opened = dynamic_cast<CModifyObjectsDlg*>(dlg) ? CModifyObjectsDlg::IDD : 1;
            Click(dlg->GetDlgItem(IDOK));
        });
        Command(5069);
        EXPECT_EQ(opened, row.enabled ? 296u : 0u);
        // A disabled command opens nothing and leaves its script in the queue. It would then
        // answer the dialog of the next row, through a reference to a variable that is gone.
        driver.scripts.clear();
    }
    // The state is set by hand to stand for an operation in progress and goes back to 0 before the
    // frame is closed.
    view->m_nToolState = 10002;
    EXPECT_FALSE(Enabled(5069)) << "not during a tool operation";
    view->m_nToolState = 0;
}

// ---------------------------------------------------------------- 5067

TEST_F(ObjectCommandsTest, RecognisingATapeIsOneStepWithTheProgress) {
    std::vector<POINT> points;
    // Forty points in a straight line, 250 units apart, from x = 0 to x = 9750.
    for (int i = 0; i < 40; ++i) points.push_back({250 * i, 0});
    auto* tape = new CTape;
    tape->m_stitch.Blocks().AddTail(new CNeedleStitch(points.data(), int(points.size()), 1));
    // From the inside out: flags and bounds of the stitches first, then the bounds of the tape
    // around them.
    tape->m_stitch.RecalcFlags();
    tape->m_stitch.RecalcBounds();
    tape->UpdateBounds(1);
    Add(tape);
    Select({tape});
    EXPECT_TRUE(Enabled(5067));
    const int before = view->Editing().m_nUndoDone;
    Command(5067);
    // This step carries the command number 5067 in its record, where the parameter changes above
    // carry 0.
    EXPECT_EQ(StepSince(before), "1:1300,5067,识别纸带");
    EXPECT_GE(progress.begun, 1);
    // Each progress begun must also be ended, however many the recognition runs through.
    EXPECT_EQ(progress.ended, progress.begun);
    view->m_nToolState = 10002;
    EXPECT_FALSE(Enabled(5067));
    view->m_nToolState = 0;
}

}  // namespace test_file_view_objectcommands_test
