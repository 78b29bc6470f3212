// The machine toolbar: what it shows of a document and what a choice in
// its lists writes into the document.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "platform/win/docview.h"
#include "ui/bars/ncmachinebar.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_ui_ncmachinebar_test {

using namespace testsupport;

namespace {

// Checks a toolbar with lists for machine, format and precision against a document held in memory.
// LoadFromDoc carries the document's output settings into the bar; a choice goes the other way and
// reaches the document through the active drawing view, not through the last LoadFromDoc. Tests
// that expect a write therefore call SetActiveDrawingView first, and TearDown clears it so that
// the next test starts without one. SetUp leaves an embroidery design with its modified flag off
// as the common starting point.
class MachineBar : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        frame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 7300));
        doc.AddView(view);
        doc.m_output.machine.nType = kMachineEmbroidery;
        // Must follow the type: the format held so far need not belong to the machine just set.
        doc.m_output.machine.ValidateFormat();
        doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override {
        // Cleared before the view is deleted, or the active view would point to freed memory.
        SetActiveDrawingView(nullptr);
        frame->DestroyWindow();
        // Runs the deletions Qt has put off, so that nothing of the destroyed frame waits into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The view gets no window in this fixture, so no window destruction disposes of it; it is
        // deleted here while doc still exists.
        delete view;
    }
    // Gives an empty string when nothing is selected, instead of asking the list for the text of
    // entry -1.
    static std::string Shown(const CComboBox& list) {
        CString text;
        if (list.GetCurSel() >= 0) list.GetLBText(list.GetCurSel(), text);
        return text.c_str();
    }
    CFrameWnd* frame = nullptr;
    CNcMachineBar bar;
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
};

}  // namespace

TEST_F(MachineBar, ShowsTheDocumentAndWritesChoicesIntoIt) {
    ASSERT_EQ(1, bar.CreateControls());
    EXPECT_EQ(CNcMachineBar::kIdParameters, bar.GetItemID(9));
    bar.LoadFromDoc(&doc);
    EXPECT_EQ("绣花机", Shown(bar.m_comboMachine));
    EXPECT_EQ(GetFileTypeFilterText(kFileDST).c_str(), Shown(bar.m_comboFormat));
    EXPECT_EQ("0.1 mm", Shown(bar.m_comboPrecision));

    SetActiveDrawingView(view);
    // Entry 0 is the multi-needle quilting machine. Choosing it moves type, format, MacType and
    // precision together, so no embroidery setting stays behind under a quilting type.
    ChooseItem(&bar.m_comboMachine, 0);
    EXPECT_EQ("多针绗缝机", Shown(bar.m_comboMachine));
    EXPECT_EQ(kMachineQuilting, doc.m_output.machine.nType);
    EXPECT_EQ(kFilePEX, doc.m_output.machine.nDataFormat);
    EXPECT_EQ(0, doc.m_output.quilting.MacType);
    EXPECT_DOUBLE_EQ(0.04, doc.m_output.machine.dPrecision);

    ChooseItem(&bar.m_comboPrecision, 2);
    EXPECT_EQ("1/1000 inch", Shown(bar.m_comboPrecision));
    // One thousandth of an inch is 25.4 mm / 1000 = 0.0254 mm.
    EXPECT_DOUBLE_EQ(0.0254, doc.m_output.machine.dPrecision);
    // Both choices went into the document without leaving an undo step.
    EXPECT_EQ(0, view->Editing().m_undoList.GetCount());
}

// A choice changes what the design file keeps (the output record, the page):
// the design must be saved for it. The same choice again changes nothing.
TEST_F(MachineBar, AChoiceThatChangesTheDesignMarksItModified) {
    bar.LoadFromDoc(&doc);
    SetActiveDrawingView(view);
    struct Step {
        // A pointer to member, so that one loop can drive whichever list a step names.
        CComboBox CNcMachineBar::*list;
        UINT id;
        int item;
        bool changes;
    } steps[] = {
        {&CNcMachineBar::m_comboMachine, CNcMachineBar::kIdMachineList, 0, true},
        {&CNcMachineBar::m_comboMachine, CNcMachineBar::kIdMachineList, 0, false},
        {&CNcMachineBar::m_comboPrecision, CNcMachineBar::kIdPrecisionList, 2, true},
        {&CNcMachineBar::m_comboPrecision, CNcMachineBar::kIdPrecisionList, 2, false},
        {&CNcMachineBar::m_comboMachine, CNcMachineBar::kIdMachineList, 1, true},
        {&CNcMachineBar::m_comboFormat, CNcMachineBar::kIdFormatList, 0, false},
        {&CNcMachineBar::m_comboMachine, CNcMachineBar::kIdMachineList, 2, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.id) + " item " + std::to_string(step.item));
        doc.SetModifiedFlag(FALSE);
        CComboBox& list = bar.*step.list;
        ASSERT_EQ(list.SetCurSel(step.item), step.item);
        // SetCurSel does not notify the parent, so the selection message is sent by hand: list id
        // in the low word, CBN_SELCHANGE in the high word. It goes out even when the entry is the
        // same, so the bar itself has to notice that nothing changed.
        bar.SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(step.id, CBN_SELCHANGE)),
                        reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
        EXPECT_EQ(doc.IsModified() != FALSE, step.changes);
    }
    // The page became the machine's square in centimetres.
    EXPECT_EQ(2, doc.m_header.m_page.unit);
    EXPECT_DOUBLE_EQ(327.6, doc.m_header.m_page.width);
}

TEST_F(MachineBar, WithoutADocumentOnlyTheListChanges) {
    // Loading no document leaves the controls uncreated; the first load with a document creates
    // them.
    bar.LoadFromDoc(nullptr);
    EXPECT_EQ(0, bar.m_bControls);
    bar.LoadFromDoc(&doc);
    ASSERT_EQ(1, bar.m_bControls);
    const OutputParams before = doc.m_output;
    // No view is active here, so the choice finds no document to write to, although the bar was
    // loaded from doc.
    ChooseItem(&bar.m_comboMachine, 0);
    EXPECT_EQ(before.machine.nType, doc.m_output.machine.nType);
    EXPECT_EQ(before.machine.nDataFormat, doc.m_output.machine.nDataFormat);
    EXPECT_DOUBLE_EQ(before.machine.dPrecision, doc.m_output.machine.dPrecision);
}

TEST_F(MachineBar, QuiltingDocumentOfAnyOtherPrecisionShowsTheMultiNeedleMachine) {
    doc.m_output.machine.nType = kMachineQuilting;
    doc.m_output.machine.nDataFormat = kFilePEX;
    doc.m_output.machine.dPrecision = 0.0254;
    doc.m_output.quilting.MacType = 1;
    bar.LoadFromDoc(&doc);
    EXPECT_EQ("多针绗缝机", Shown(bar.m_comboMachine));
    // MacType becomes 0 in the bar's own copy to match the machine shown, while the document keeps
    // its 1: showing a design must not alter it.
    EXPECT_EQ(0, bar.m_params.quilting.MacType);
    EXPECT_EQ(1, doc.m_output.quilting.MacType);
}

TEST_F(MachineBar, RecreatedControlsKeepTheListsAndTakeTheTitle) {
    bar.LoadFromDoc(&doc);
    // No second LoadFromDoc follows, so the new controls have to get their entries and selection
    // back from what the bar already holds.
    bar.RecreateControls();
    ASSERT_EQ(1, bar.m_bControls);
    EXPECT_EQ("机器工具列", std::string(bar.GetWindowText().c_str()));
    EXPECT_EQ(3, bar.m_comboMachine.GetCount());
    EXPECT_EQ("绣花机", Shown(bar.m_comboMachine));
    EXPECT_EQ("数据格式:", std::string(bar.m_labelFormat.GetWindowText().c_str()));
}

// Each closed list shows the whole text of its entry, whichever machine the
// design is for ("(*.PEX) 科瓦绗缝" as "(*.DST) 田岛"), and the lists lie one
// after the other on the bar.
TEST_F(MachineBar, EachListShowsItsWholeEntry) {
    for (int kind : {kMachineQuilting, kMachineEmbroidery}) {
        doc.m_output.machine.nType = kind;
        // The format left from the other machine would not fit the new type.
        doc.m_output.machine.ValidateFormat();
        bar.LoadFromDoc(&doc);
        // An empty rectangle at the origin gives the first list nothing to overlap; all later
        // rectangles are in screen coordinates, so they compare directly.
        CRect previous(0, 0, 0, 0);
        for (CComboBox* list : {&bar.m_comboMachine, &bar.m_comboFormat, &bar.m_comboPrecision}) {
            CRect r;
            list->GetWindowRect(&r);
            EXPECT_LE(list->GetContentWidth(), r.Width()) << kind << ": \"" << Shown(*list) << "\" is cut";
            EXPECT_GE(r.left, previous.right) << kind << ": \"" << Shown(*list) << "\" lies over the list before";
            previous = r;
        }
    }
}

}  // namespace test_file_ui_ncmachinebar_test
