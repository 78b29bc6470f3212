// The output-parameter dialogs driven as a person would: limits of the
// numeric edits, the rules between controls, OK and Cancel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/base/profile.h"
#include "machine/outputparams.h"
#include "platform/win/controls/controls.h"
#include "tests/support/dialog_driver.h"
#include "ui/output/outputdlgs.h"
#include "view/drawingview.h"

namespace test_file_ui_outputdlgs_test {

using namespace testsupport;

namespace {

class OutputDialogs : public TemplateTest {
protected:
    DialogDriver driver;
};

std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }
bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// Leaves an edit the way a person does: by clicking a check box beside it
// twice (so that the box ends as it was).
void LeaveBy(CWnd* w, int checkBox) {
    Click(w->GetDlgItem(checkBox));
    Click(w->GetDlgItem(checkBox));
}

double EmbroideryField(const OutputParams& p, int id) {
    const OutputEmbroideryPart& e = p.embroidery;
    switch (id) {
    case 1021: return e.nJumpNumForCut;
    case 1005: return e.MaxStep;
    case 1018: return e.MinStep;
    default: return e.JumpStep;
    }
}

}  // namespace

TEST_F(OutputDialogs, EmbroideryEditsAcceptOnlyTheirLimits) {
    struct Row {
        int id;
        const char* typed;
        bool accepted;
        double stored;
    };
    const Row rows[] = {
        {1021, "0", false, 0},     {1021, "1", true, 1},       {1021, "127", true, 127},
        {1021, "128", false, 0},   {1005, "0.09", false, 0},   {1005, "0.1", true, 0.1},
        {1005, "12.7", true, 12.7}, {1018, "12.71", false, 0}, {1019, "0.1", true, 0.1},
        {1019, "abc", false, 0},
    };
    for (const Row& row : rows) {
        OutputParams params;
        params.machine.nType = kMachineEmbroidery;
        const OutputParams before = params;
        DriverScope scope(&driver);
        driver.boxes.clear();
        COutputEmbroideryDlg dlg(nullptr, &params);
        bool stayed = false;
        driver.scripts.push_back([&](CWnd* w) {
            TypeInto(w->GetDlgItem(row.id), row.typed);
            Click(w->GetDlgItem(IDOK));
            stayed = w->IsWindowVisible() != FALSE;
            if (stayed) Click(w->GetDlgItem(IDCANCEL));
        });
        const INT_PTR result = dlg.DoModal();
        const std::string name = std::to_string(row.id) + " \"" + row.typed + "\"";
        EXPECT_EQ(row.accepted ? IDOK : IDCANCEL, result) << name;
        EXPECT_EQ(row.accepted ? 0u : 1u, driver.boxes.size()) << name;
        EXPECT_EQ(!row.accepted, stayed) << name;
        EXPECT_DOUBLE_EQ(row.accepted ? row.stored : EmbroideryField(before, row.id), EmbroideryField(params, row.id))
            << name;
    }
}

TEST_F(OutputDialogs, EmbroideryPlacementRadiosFollowTheTailLink) {
    OutputParams params;
    params.machine.nType = kMachineEmbroidery;
    params.embroidery.nRatio = 3;
    DriverScope scope(&driver);
    COutputEmbroideryDlg dlg(nullptr, &params);
    bool allOff = false, centresOffForStart = false, centresOnForCentre = false;
    std::string ratioAtOpening, ratioAfterChange;
    driver.scripts.push_back([&](CWnd* w) {
        allOff = !Enabled(w, 1195) && !Enabled(w, 1196) && !Enabled(w, 1197) && !Enabled(w, 1199);
        ratioAtOpening = Text(w, 1273);
        Click(w->GetDlgItem(1020));
        centresOffForStart = Enabled(w, 1195) && !Enabled(w, 1197);
        Click(w->GetDlgItem(1195));
        centresOnForCentre = Enabled(w, 1197) && Enabled(w, 1198) && Enabled(w, 1199);
        Click(w->GetDlgItem(1199));
        TypeInto(w->GetDlgItem(1265), "5");
        LeaveBy(w, 1009);
        ratioAfterChange = Text(w, 1273);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(allOff);
    EXPECT_TRUE(centresOffForStart);
    EXPECT_TRUE(centresOnForCentre);
    EXPECT_EQ("(12/4)", ratioAtOpening);
    EXPECT_EQ("(20/4)", ratioAfterChange);
    EXPECT_EQ(7, params.embroidery.nTailCenterType);
    EXPECT_EQ(1, params.embroidery.bTailAutoLink);
    EXPECT_EQ(0, params.embroidery.nTailAutoLinkType);
    EXPECT_EQ(5, params.embroidery.nRatio);
}

TEST_F(OutputDialogs, CancelAndOkLeaveTheDocumentUnmodifiedAndWithoutUndoStep) {
    CDrawingDoc doc;
    auto* view = new CDrawingView;
    doc.AddView(view);
    doc.m_output.machine.nType = kMachineEmbroidery;
    doc.m_output.embroidery.nJumpNumForCut = 3;
    doc.SetModifiedFlag(FALSE);
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1021), "9");
        Click(w->GetDlgItem(1011));
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, RunOutputParamsDialog(&doc));
    EXPECT_EQ(3, doc.m_output.embroidery.nJumpNumForCut);
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1021), "9");
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(IDOK, RunOutputParamsDialog(&doc));
    EXPECT_EQ(9, doc.m_output.embroidery.nJumpNumForCut);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(0, view->Editing().m_undoList.GetCount());
    delete view;
}

TEST_F(OutputDialogs, SchiffliTightStepNeverAboveTheLooseStep) {
    OutputParams params;
    params.machine.nType = kMachineSchiffli;
    params.schiffli.Loose = 2;  // the custom mode: the step edits are open
    params.schiffli.dLooseStep = 3.0;
    params.schiffli.dTightStep = 1.8;
    DriverScope scope(&driver);
    COutputSchiffliDlg dlg(nullptr, &params);
    std::string refused, accepted;
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1020), "3.5");
        LeaveBy(w, 1009);
        refused = Text(w, 1020);
        TypeInto(w->GetDlgItem(1006), "2.5");
        LeaveBy(w, 1009);
        accepted = Text(w, 1006);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("1.80", refused);
    EXPECT_EQ("2.5", accepted);
    EXPECT_DOUBLE_EQ(1.8, params.schiffli.dTightStep);
    EXPECT_DOUBLE_EQ(2.5, params.schiffli.dLooseStep);
}

TEST_F(OutputDialogs, SchiffliAutomaticLooseningOffClearsEveryBit) {
    OutputParams params;
    params.machine.nType = kMachineSchiffli;
    params.schiffli.bAutoThread = 5;  // length and jump loosening
    params.schiffli.npList.bRegular = 0;
    DriverScope scope(&driver);
    COutputSchiffliDlg dlg(nullptr, &params);
    bool modeOnBefore = false, modeOffAfter = false, tableOff = false, irregularOff = false;
    driver.scripts.push_back([&](CWnd* w) {
        modeOnBefore = Enabled(w, 5273);
        Click(w->GetDlgItem(1015));
        modeOffAfter = !Enabled(w, 5273) && !Enabled(w, 1006) && !Enabled(w, 1020);
        // The default format takes no needle arrangement.
        tableOff = !Enabled(w, 1381);
        irregularOff = !Enabled(w, 1380);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(modeOnBefore);
    EXPECT_TRUE(modeOffAfter);
    EXPECT_TRUE(tableOff);
    EXPECT_TRUE(irregularOff);
    EXPECT_EQ(0, params.schiffli.bAutoThread);
    EXPECT_EQ(1, params.schiffli.npList.bRegular);
}

TEST_F(OutputDialogs, QuiltingRowsTakeOnlyTheMachineLetters) {
    OutputParams params;
    params.quilting.nRowNum = 2;
    DriverScope scope(&driver);
    COutputQuiltingDlg dlg(nullptr, &params);
    std::string row;
    bool rowsOk = false, spacingOk = false;
    driver.scripts.push_back([&](CWnd* w) {
        rowsOk = Enabled(w, 1271) && Enabled(w, 1272) && !Enabled(w, 1274);
        spacingOk = Enabled(w, 1273) && !Enabled(w, 1275);
        TypeInto(w->GetDlgItem(1271), "l0x");
        row = Text(w, 1271);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(rowsOk);
    EXPECT_TRUE(spacingOk);
    EXPECT_EQ("LOO", row);
    EXPECT_EQ(3, params.quilting.NeedlePeriod[0].NeedlePeriodNum);
    EXPECT_EQ(0, std::memcmp("LOO", params.quilting.NeedlePeriod[0].NeedlePeriodID, 3));
    EXPECT_EQ(static_cast<char>(0xFF), params.quilting.NeedlePeriod[0].NeedlePeriodID[3]);
}

TEST_F(OutputDialogs, QuiltingMachineTypeAndL2000) {
    OutputParams params;
    params.quilting.L2K = 1;
    params.quilting.NeedleLRSpace = 5.08;
    DriverScope scope(&driver);
    COutputQuiltingDlg dlg(nullptr, &params);
    std::string lrShown, legend, singleCaption;
    bool lrOff = false, l2000Hidden = false;
    driver.scripts.push_back([&](CWnd* w) {
        lrShown = Text(w, 1007);
        lrOff = !Enabled(w, 1007);
        legend = Text(w, 5330);
        singleCaption = Text(w, 5320);
        Click(w->GetDlgItem(5320));
        l2000Hidden = !w->GetDlgItem(5328)->IsWindowVisible();
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("0.0", lrShown);
    EXPECT_TRUE(lrOff);
    EXPECT_EQ(LoadResString(5181, 0).c_str(), legend);
    EXPECT_EQ("单针绗缝机", singleCaption);
    EXPECT_TRUE(l2000Hidden);
    EXPECT_EQ(1, params.quilting.MacType);
    EXPECT_DOUBLE_EQ(0.1, params.machine.dPrecision);
    // The single-needle machine shows the spacing again, and OK keeps it.
    EXPECT_DOUBLE_EQ(5.08, params.quilting.NeedleLRSpace);
}

TEST_F(OutputDialogs, QuiltingL2000LeavesNoLeftRightSpacing) {
    struct Case {
        int startL2K;
        int l2000Clicks;
        bool saveDefaults;  // save as defaults and cancel, instead of OK
        int wantL2K;
        double wantLR;
    };
    const Case cases[] = {
        {0, 1, false, 1, 0.0},   // ticked, then OK
        {1, 0, false, 1, 0.0},   // already on, OK
        {0, 1, true, 1, 0.0},    // ticked, saved as defaults
        {0, 2, false, 0, 5.08},  // ticked and unticked: the spacing is back
    };
    const std::string path = (std::filesystem::temp_directory_path() / "outputdlgs_l2000.ini").string();
    for (const Case& c : cases) {
        std::remove(path.c_str());
        SetProfilePath(path.c_str());
        OutputParams params;
        params.quilting.MacType = 0;
        params.quilting.L2K = c.startL2K;
        params.quilting.NeedleLRSpace = 5.08;
        DriverScope scope(&driver);
        COutputQuiltingDlg dlg(nullptr, &params);
        driver.scripts.push_back([&](CWnd* w) {
            for (int i = 0; i < c.l2000Clicks; ++i) Click(w->GetDlgItem(5328));
            if (c.saveDefaults) Click(w->GetDlgItem(1231));
            Click(w->GetDlgItem(c.saveDefaults ? IDCANCEL : IDOK));
        });
        dlg.DoModal();
        OutputQuiltingPart got = params.quilting;
        if (c.saveDefaults) {
            CProfileAccess profile;
            OutputParams loaded;
            loaded.LoadProfile(profile);
            got = loaded.quilting;
        }
        EXPECT_EQ(c.wantL2K, got.L2K) << c.startL2K << " " << c.l2000Clicks << " " << c.saveDefaults;
        EXPECT_DOUBLE_EQ(c.wantLR, got.NeedleLRSpace) << c.startL2K << " " << c.l2000Clicks << " " << c.saveDefaults;
        SetProfilePath("");
    }
    std::remove(path.c_str());
}

TEST_F(OutputDialogs, SchiffliStartPatternComesFromTheNeedleTable) {
    CDrawingDoc doc;
    doc.m_output.machine.nType = kMachineSchiffli;
    doc.m_output.machine.nDataFormat = 2100;
    doc.m_output.schiffli.npList.bRegular = 0;
    doc.m_output.schiffli.npList.RemoveAll();
    DriverScope scope(&driver);
    std::string before, after;
    bool tableOn = false, ratioOff = false;
    driver.scripts.push_back([&](CWnd* w) {
        before = Text(w, 1382);
        tableOn = Enabled(w, 1381);
        ratioOff = !Enabled(w, 1265);
        Click(w->GetDlgItem(1381));
        after = Text(w, 1382);
        Click(w->GetDlgItem(IDOK));
    });
    driver.scripts.push_back([&](CWnd* table) {
        Click(table->GetDlgItem(1037));  // a new row, which becomes the current one
        Click(table->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, RunOutputParamsDialog(&doc));
    EXPECT_EQ("NP:  0", before);
    EXPECT_TRUE(tableOn);
    EXPECT_TRUE(ratioOff);
    EXPECT_EQ("NP:  1", after);
    EXPECT_EQ(1, doc.m_output.schiffli.npList.i0);
    EXPECT_EQ(1, doc.m_output.schiffli.npList.GetCount());
    EXPECT_EQ(0, doc.m_output.schiffli.npList.bRegular);
}

TEST_F(OutputDialogs, SaveAsDefaultsWritesTheProfileEvenWhenCancelled) {
    const std::string path = (std::filesystem::temp_directory_path() / "outputdlgs_test.ini").string();
    std::remove(path.c_str());
    SetProfilePath(path.c_str());
    OutputParams params;
    DriverScope scope(&driver);
    COutputQuiltingDlg dlg(nullptr, &params);
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1265), "40");
        Click(w->GetDlgItem(1231));
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(12, params.quilting.MaxNeedlePairNum);
    CProfileAccess profile;
    OutputParams loaded;
    loaded.LoadProfile(profile);
    EXPECT_EQ(40, loaded.quilting.MaxNeedlePairNum);
    SetProfilePath("");
    std::remove(path.c_str());
}

TEST_F(OutputDialogs, SchiffliSmartStepButtons) {
    OutputParams params;
    params.machine.nType = kMachineSchiffli;
    params.schiffli.Loose = 2;
    params.schiffli.dLooseStep = 5.0;
    params.schiffli.dTightStep = 4.0;
    DriverScope scope(&driver);
    driver.boxes.clear();
    COutputSchiffliDlg dlg(nullptr, &params);
    std::string loose, tight;
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(5271));
        loose = Text(w, 1006);
        tight = Text(w, 1020);
        TypeInto(w->GetDlgItem(1006), "4");
        Click(w->GetDlgItem(5275));
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{"Ok!", "Ok!"}), driver.boxes);
    EXPECT_EQ("3.00", loose);
    EXPECT_EQ("1.80", tight);
    EXPECT_DOUBLE_EQ(4.0, params.schiffli.dLooseStepI);
    EXPECT_DOUBLE_EQ(1.8, params.schiffli.dTightStepI);
    EXPECT_DOUBLE_EQ(4.0, params.schiffli.dLooseStep);
}

}  // namespace test_file_ui_outputdlgs_test
