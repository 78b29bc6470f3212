// Function codes at the stitch cursor: which buttons the machine offers,
// the insertions with and without an undo step, the loosening step chosen
// by a digit key, the automatic-sequin mode, the colour change and
// needle-arrangement dialogs, the insert-function-code dialog and the
// needle-point conversions.
#include "view/commands/commandgroups.h"
#include "tests/view/stitchcursor_fixture.h"

#include <algorithm>

#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "machine/outputparams.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/controls/controls.h"
#include "platform/win/keystate.h"
#include "tests/support/dialog_driver.h"
#include "ui/threads/colorchoicedlg.h"
#include "ui/dialogs/insertcodedlg.h"
#include "ui/threads/needletabledlg.h"

namespace test_file_view_funccode_test {

using namespace cursortest;
using namespace testsupport;

namespace {

// Records the commands the view sends itself.
class LoggingView : public CDrawingView {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (code == CN_COMMAND && !info) sent.push_back(id);
        return CDrawingView::OnCmdMsg(id, code, extra, info);
    }
    std::vector<UINT> sent;
};

constexpr UINT kSequinCommands[] = {32979, 33077, 33118, 33119, 33120, 33121, 33131};
constexpr UINT kCodeCommands[] = {32969, 32970, 32971, 32972, 32973, 32974, 32975, 32976, 32977, 32978,
                                  33084, 33085, 33024, 33025, 33028, 33029, 33032, 33033, 33034, 33035,
                                  33039, 33040, 33045, 33046, 33047, 33048, 33076, 33080};

class FuncCodeTest : public CursorTest {
protected:
    void SetUp() override {
        app.m_pMainWnd = &main;
        window = new CFrameWnd;
        ASSERT_TRUE(window->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        logging = new LoggingView;
        view = logging;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), window, 1));
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = AddLayer(true);
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        SetActiveDrawingView(view);
        savedSequins = g_autoSequinParams;
        stitchora::win::ResetKeyTable();
    }
    void TearDown() override {
        stitchora::win::ResetKeyTable();
        g_autoSequinParams = savedSequins;
        SetActiveDrawingView(nullptr);
        CursorTest::TearDown();
    }
    void Machine(int type, int format) {
        doc.m_output.machine.nType = type;
        doc.m_output.machine.nDataFormat = format;
    }
    void AddLine(int n) {
        Add(MakeRun({Line(n, 1000, 1000, 100)}));
        Cur().Reset(0);
    }
    void GoTo(int n) {
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(n), 1);
    }
    CTestCmdUI Probe(UINT id) {
        CTestCmdUI ui;
        ui.m_nID = id;
        ui.m_nCheck = -1;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    void Send(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    const CUndoRecord* LastStep() const { return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    bool Sent(UINT id) const { return std::count(logging->sent.begin(), logging->sent.end(), id) > 0; }

    LoggingView* logging = nullptr;
    AutoSequinParams savedSequins;
    DialogDriver driver;
};

TEST_F(FuncCodeTest, AnEmptyDesignOffersOnlyTheSequinModesWhenAutomaticSequinsArePermitted) {
    Machine(0, 2200);
    g_autoSequinParams.bStatusPermitted = 0;
    for (UINT id : kCodeCommands) EXPECT_FALSE(Probe(id).m_bEnabled) << id;
    for (UINT id : kSequinCommands) EXPECT_FALSE(Probe(id).m_bEnabled) << id;
    g_autoSequinParams.bStatusPermitted = 1;
    for (UINT id : kCodeCommands) EXPECT_FALSE(Probe(id).m_bEnabled) << id;
    for (UINT id : kSequinCommands) {
        EXPECT_TRUE(Probe(id).m_bEnabled) << id;
        EXPECT_EQ(Probe(id).m_nCheck, 0) << id;
    }
    view->m_nToolState = 10001;
    for (UINT id : kSequinCommands) EXPECT_FALSE(Probe(id).m_bEnabled) << id << ": an operation is in progress";
}

TEST_F(FuncCodeTest, ButtonsFollowTheMachineAndAreOffWhileAnOperationRuns) {
    AddLine(5);
    GoTo(2);
    struct Case {
        int type, format;
        UINT id;
        bool enabled;
    };
    const Case cases[] = {
        {0, 2201, 32969, true},  {0, 2201, 32976, true},   {0, 2200, 32976, false},  {0, 2201, 32971, true},
        {1, 2100, 32971, false}, {1, 2100, 33024, true},   {0, 2201, 33024, false},  {1, 2100, 33084, true},
        {1, 2102, 33046, true},  {1, 2100, 33046, false},  {0, 2201, 32975, true},   {2, 2002, 32975, false},
    };
    for (const Case& c : cases) {
        Machine(c.type, c.format);
        EXPECT_EQ(Probe(c.id).m_bEnabled != FALSE, c.enabled) << c.id << " on " << c.type << "/" << c.format;
    }
    Machine(0, 2201);
    view->m_nToolState = 10001;
    for (UINT id : kCodeCommands) EXPECT_FALSE(Probe(id).m_bEnabled) << id;
}

TEST_F(FuncCodeTest, CodesGoAfterTheCurrentStitchWithOrWithoutAnUndoStep) {
    Machine(0, 2201);
    AddLine(5);
    GoTo(2);
    Send(32969);
    ASSERT_EQ(Total(), 6);
    EXPECT_EQ(Number(), 3) << "the cursor moves onto the new code";
    EXPECT_EQ(PointNo(3)->kind, kPointFunctionCode);
    EXPECT_EQ(PointNo(3)->code, 10);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 402);

    Send(32976);
    EXPECT_EQ(Total(), 7);
    EXPECT_EQ(PointNo(4)->code, 11);
    EXPECT_EQ(Steps(), 1) << "the slow-speed code makes no undo step";
}

TEST_F(FuncCodeTest, TheLooseningCommandTakesTheStepOfTheHeldDigitKey) {
    struct Case {
        int format;
        int expected;
    };
    for (const Case c : {Case{2102, 48}, Case{2100, 35}}) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->Editing().DiscardUndoRecordsFrom(0);
        Machine(1, c.format);
        AddLine(4);
        GoTo(2);
        stitchora::win::NoteKeyDown('3');
        Send(33029);
        stitchora::win::ResetKeyTable();
        ASSERT_EQ(Total(), 5) << c.format;
        EXPECT_EQ(PointNo(3)->code, c.expected) << c.format;
    }
}

TEST_F(FuncCodeTest, SequinCommandsSwitchTheAutomaticModeWhenPermitted) {
    Machine(0, 2200);
    AddLine(4);
    GoTo(2);
    g_autoSequinParams.bStatusPermitted = 1;
    g_autoSequinParams.iMode = 1;
    Send(32979);
    EXPECT_EQ(view->CommandGroups().FuncCodes().m_nSequinDeviceMask, 0x1);
    EXPECT_TRUE(Sent(600)) << "the running-stitch tool punches with sequins";
    EXPECT_EQ(Probe(32979).m_nCheck, 1);
    EXPECT_EQ(Total(), 4) << "nothing is inserted";
    logging->sent.clear();
    Send(32979);
    EXPECT_EQ(view->CommandGroups().FuncCodes().m_nSequinDeviceMask, 0);
    EXPECT_FALSE(Sent(600));

    Send(33118);
    Send(33121);
    EXPECT_EQ(view->CommandGroups().FuncCodes().m_nSequinDeviceMask, 0x20) << "one device at a time";

    // Not permitted: the code goes into the stitches.
    g_autoSequinParams.bStatusPermitted = 0;
    Send(32979);
    EXPECT_EQ(Total(), 5);
    EXPECT_EQ(PointNo(3)->code, 15);
}

TEST_F(FuncCodeTest, TheColourChangeAsksForTheColour) {
    Machine(0, 2201);
    CRun* run = Add(MakeRun({Line(5, 1000, 1000, 100)}));
    Cur().Reset(0);
    GoTo(2);
    DriverScope scope{&driver};
    driver.scripts.push_back([](CWnd* dlg) {
        auto* list = static_cast<CListCtrl*>(dlg->GetDlgItem(CChangeColorDlg::kIdList));
        ASSERT_NE(list, nullptr);
        ChooseItem(list, 7);
        Click(dlg->GetDlgItem(IDOK));
    });
    Send(32975);
    EXPECT_GT(Total(), 5);
    EXPECT_TRUE(Sent(32895));
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(static_cast<CNeedleStitch*>(run->m_stitch.Blocks().GetTail())->GetAttr(), 7)
        << "the stitches after the current one are in colour 7";

    const int total = Total();
    logging->sent.clear();
    driver.scripts.push_back([](CWnd* dlg) { Click(dlg->GetDlgItem(IDCANCEL)); });
    Send(32975);
    EXPECT_EQ(Total(), total);
    EXPECT_FALSE(Sent(32895));
}

TEST_F(FuncCodeTest, ANeedleArrangementPointGetsTheChosenRowInPlace) {
    Machine(1, 2100);
    NeedlePatternList& table = doc.m_output.schiffli.npList;
    table.bRegular = 0;
    table.patterns.resize(8);
    Add(MakeRun({Block({St(1000, 1000), Pt(kPointArrangement, 3, 0, 0), St(1100, 1000)})}));
    Cur().Reset(0);
    GoTo(2);
    int preselected = -2;
    DriverScope scope{&driver};
    driver.scripts.push_back([&preselected](CWnd* dlg) {
        auto* table = static_cast<CNeedleTableDlg*>(dlg);
        preselected = table->m_nCurRow;
        auto* list = static_cast<CListCtrl*>(dlg->GetDlgItem(1371));
        ASSERT_NE(list, nullptr);
        ChooseItem(list, 5);
        Click(dlg->GetDlgItem(IDOK));
    });
    Send(33080);
    EXPECT_EQ(preselected, 3);
    EXPECT_EQ(PointNo(2)->code, 5);
    EXPECT_EQ(Total(), 3) << "set in place";
    EXPECT_EQ(Steps(), 0);
}

TEST_F(FuncCodeTest, TheDialogListsTheMachinesCodesAndNotesFilteredOnes) {
    AddLine(4);
    GoTo(2);
    struct Seen {
        int count = -1;
        std::vector<std::string> first;
        std::string machine;
        bool comboEnabled = true;
        bool okAfterSelect = true;
        std::string note;
    };
    Seen seen;
    DriverScope scope{&driver};
    Machine(0, 2207);  // accepts 1-4 and 8-10: slow speed (index 3) is filtered out
    driver.scripts.push_back([&seen](CWnd* dlg) {
        auto* list = static_cast<CListBox*>(dlg->GetDlgItem(CInsertFunctionCodeDlg::kIdCodes));
        auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(CInsertFunctionCodeDlg::kIdMachine));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(combo, nullptr);
        seen.count = list->GetCount();
        for (int i = 0; i < 3 && i < seen.count; ++i) {
            CString text;
            list->GetText(i, text);
            seen.first.push_back(text.c_str());
        }
        CString machine;
        combo->GetLBText(combo->GetCurSel(), machine);
        seen.machine = machine.c_str();
        seen.comboEnabled = combo->IsWindowEnabled() != FALSE;
        ClickListItem(list, 3);
        seen.okAfterSelect = dlg->GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        CString note;
        dlg->GetDlgItemText(CInsertFunctionCodeDlg::kIdNote, note);
        seen.note = note.c_str();
        Click(dlg->GetDlgItem(IDCANCEL));
    });
    Send(32910);
    EXPECT_EQ(seen.count, 13);
    EXPECT_EQ(seen.first, (std::vector<std::string>{"换色", "剪线", "停针"}));
    EXPECT_EQ(seen.machine, std::string("绣花机 ") + std::string(GetFileTypeFilterText(2207)));
    EXPECT_FALSE(seen.comboEnabled);
    EXPECT_FALSE(seen.okAfterSelect);
    EXPECT_EQ(seen.note, "在当前数据格式中禁止插入");

    // A quilting document offers nothing; OK inserts nothing.
    Machine(2, 2002);
    driver.scripts.push_back([&seen](CWnd* dlg) {
        seen.count = static_cast<CListBox*>(dlg->GetDlgItem(CInsertFunctionCodeDlg::kIdCodes))->GetCount();
        Click(dlg->GetDlgItem(IDOK));
    });
    Send(32910);
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(Total(), 4);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(FuncCodeTest, TheDialogInsertsTheChosenCodeAsOneStep) {
    Machine(0, 2201);
    AddLine(4);
    GoTo(2);
    DriverScope scope{&driver};
    driver.scripts.push_back([](CWnd* dlg) {
        ClickListItem(dlg->GetDlgItem(CInsertFunctionCodeDlg::kIdCodes), 1);  // 剪线
        Click(dlg->GetDlgItem(IDOK));
    });
    Send(32910);
    ASSERT_EQ(Total(), 5);
    EXPECT_EQ(PointNo(3)->code, 10);
    EXPECT_EQ(Number(), 3);
    ASSERT_EQ(Steps(), 1);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(doc.CountDesignStitches(), 4);
}

TEST_F(FuncCodeTest, TheDialogsColourChangeAsksForTheColourAndEndsTheMarkedRange) {
    Machine(0, 2201);
    AddLine(6);
    GoTo(2);
    HitTestInfo hit;
    hit.tolerance.mode = 0;
    hit.tolerance.nodePickDistance = 20;
    Cur().SetRangeAnchorAt(1300, 1000, nullptr, hit);
    Cur().ClickRange(3, nullptr);
    ASSERT_GT(Cur().GetRangeCount(), 0);
    DriverScope scope{&driver};
    auto chooseColourChange = [](CWnd* dlg) {
        ClickListItem(dlg->GetDlgItem(CInsertFunctionCodeDlg::kIdCodes), 0);  // 换色
        Click(dlg->GetDlgItem(IDOK));
    };
    driver.scripts.push_back(chooseColourChange);
    driver.scripts.push_back([](CWnd* dlg) { Click(dlg->GetDlgItem(IDCANCEL)); });
    Send(32910);
    EXPECT_EQ(Total(), 6) << "the colour was not chosen";
    EXPECT_GT(Cur().GetRangeCount(), 0) << "nothing was inserted: the range stays";
    EXPECT_EQ(Steps(), 0);

    driver.scripts.push_back(chooseColourChange);
    driver.scripts.push_back([](CWnd* dlg) {
        ChooseItem(static_cast<CListCtrl*>(dlg->GetDlgItem(CChangeColorDlg::kIdList)), 3);
        Click(dlg->GetDlgItem(IDOK));
    });
    Send(32910);
    EXPECT_GT(Total(), 6);
    EXPECT_EQ(Cur().GetRangeCount(), 0) << "the range ended before the insertion";
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(Sent(32895));
}

TEST_F(FuncCodeTest, SequinConversionsAndTheRunToJumpConversion) {
    Machine(0, 2200);
    Add(MakeRun({Block({St(1000, 1000), Pt(kPointStitch, 15, 1100, 1000), Pt(kPointFunctionCode, 15, 0, 0),
                        St(1200, 1000), Pt(kPointFunctionCode, 15, 0, 0), St(1300, 1000)})}));
    Cur().Reset(0);
    view->m_nTool = 33;
    GoTo(2);  // a stitch carrying a sequin code
    EXPECT_TRUE(Probe(33055).m_bEnabled) << "a stitch, whatever its code";
    Send(33055);
    EXPECT_EQ(PointNo(2)->kind, kPointStitch) << "its code is not 255: nothing converts";
    EXPECT_EQ(Steps(), 0);

    // All points marked: both sequin kinds convert, two steps "转换针位".
    GoTo(1);
    HitTestInfo hit;
    hit.tolerance.mode = 0;
    hit.tolerance.nodePickDistance = 20;
    Cur().SetRangeAnchorAt(1300, 1000, nullptr, hit);
    Cur().ClickRange(3, nullptr);  // from the first point to the last
    ASSERT_GT(Cur().GetRangeCount(), 0);
    EXPECT_TRUE(Probe(33078).m_bEnabled);
    Send(33078);
    EXPECT_EQ(PointNo(2)->code, 51);
    EXPECT_EQ(PointNo(3)->code, 51);
    EXPECT_EQ(PointNo(5)->code, 51);
    ASSERT_EQ(Steps(), 2);
    EXPECT_EQ(LastStep()->m_nNumber, 401);
    EXPECT_EQ(std::string(LastStep()->m_strName), "转换针位");

    view->m_nTool = 1;
    EXPECT_FALSE(Probe(33078).m_bEnabled) << "only in the stitch-editing tool";
}

}  // namespace

}  // namespace test_file_view_funccode_test
