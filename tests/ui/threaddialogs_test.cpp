// The thread dialogs driven as a person would: the thread edit dialog's
// RGB and HLS numbers, the two-line message dialog, and the thread table
// dialog's count, colour checks and rows without a document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "platform/base/profile.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/listctrl.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/threads/colorneedledlg.h"
#include "ui/dialogs/notfounddlg.h"
#include "ui/threads/threadeditdlg.h"
#include "ui/threads/threadtabledlg.h"

namespace test_file_ui_threaddialogs_test {

using namespace testsupport;

namespace {

// Runs each test against a profile file and a data directory of its own, so settings saved by one
// test cannot reach the next. A test queues scripts on the driver before it calls DoModal, and
// each dialog that opens takes the next script. A dialog opened by a click inside a script
// therefore runs the following one before that click returns. Scripts copy what they read into
// locals of the test, which are checked once the dialog has closed.
class ThreadDialogs : public TemplateTest {
protected:
    // The process id keeps test programs that run at the same time apart. Tests in one process
    // share the name, so each relies on TearDown having removed the directory before it.
    void SetUp() override {
        TemplateTest::SetUp();
        m_dir = std::filesystem::temp_directory_path() / ("threaddialogs_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        SetProfilePath((m_dir / "Stitchora.ini").c_str());
        // The last argument lets setenv replace a value already in the environment; with 0 the
        // tests would go on using the directory set there.
        setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    }
    // Takes the steps of SetUp back in reverse: the profile path is cleared before the directory
    // that holds its file is deleted.
    void TearDown() override {
        SetProfilePath("");
        std::filesystem::remove_all(m_dir);
        TemplateTest::TearDown();
    }
    std::string Text(CWnd* w, int id) {
        CString s;
        w->GetDlgItemText(id, s);
        return s.c_str();
    }
    // Joins the three number fields with commas. The same fields hold red, green and blue or hue,
    // lightness and saturation, depending on the system last chosen, so the caller must switch
    // first and then read.
    std::string Components(CWnd* w) {
        return Text(w, 1383) + "," + Text(w, 1384) + "," + Text(w, 1385);
    }
    DialogDriver driver;
    std::filesystem::path m_dir;
};

// The cast is unchecked, so this may only be given the window of a thread table dialog, not that
// of the edit or message dialog a nested script receives.
CThreadTableDlg* Table(CWnd* w) { return static_cast<CThreadTableDlg*>(w); }

// Rows count from zero here while the dialog's messages count from one: row 2 is the third colour.
// Column 0 holds the colour as text, such as "RGB(255,0,0)".
std::string RowColour(CWnd* w, int row) { return Table(w)->m_designList.GetItemText(row, 0).c_str(); }

}  // namespace

TEST(HlsArithmetic, ConvertsBothWays) {
    // Hue is in degrees, lightness and saturation in percent. Pure blue has components from 0 to
    // 1, so its lightness is their midpoint, 50, and its hue 240. Greys have no hue and are
    // expected to give 0. The results are whole numbers: 128 of 255 is 50.2 percent and comes out
    // as 50, 64 of 255 is 25.1 and comes out as 25.
    const struct {
        int r, g, b, h, l, s;
    } cases[] = {
        {255, 0, 0, 0, 50, 100}, {0, 0, 255, 240, 50, 100}, {128, 128, 128, 0, 50, 0},
        {0, 255, 255, 180, 50, 100}, {64, 64, 64, 0, 25, 0},
    };
    for (const auto& c : cases) {
        const HlsColour hls = RgbToHls(c.r, c.g, c.b);
        EXPECT_EQ(hls.hue, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(hls.lightness, c.l) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(hls.saturation, c.s) << c.r << "," << c.g << "," << c.b;
    }
    // The way back: hue 60 lies halfway between red at 0 and green at 120, which makes it yellow
    // at half lightness. Lightness 100 is white whatever the hue.
    const struct {
        int h, l, s, r, g, b;
    } back[] = {{120, 50, 100, 0, 255, 0}, {0, 100, 0, 255, 255, 255}, {60, 50, 100, 255, 255, 0}};
    for (const auto& c : back) {
        int r = -1, g = -1, b = -1;
        HlsToRgb({c.h, c.l, c.s}, r, g, b);
        EXPECT_EQ(RGB(r, g, b), RGB(c.r, c.g, c.b)) << c.h << "," << c.l << "," << c.s;
    }
}

TEST_F(ThreadDialogs, EditShowsHlsOfItsColour) {
    DriverScope scope(&driver);
    const struct {
        COLORREF colour;
        const char* shown;
    } cases[] = {{RGB(0, 255, 255), "180,50,100"}, {RGB(64, 64, 64), "0,25,0"}};
    for (const auto& c : cases) {
        CThreadEditDlg dlg;
        dlg.m_color = c.colour;
        std::string shown, label;
        // The references stay valid because the script runs inside the DoModal call below, while
        // this round's locals still exist.
        driver.scripts.push_back([&](CWnd* w) {
            // The switch has to come before the reading, since the numbers and the label of the
            // first field both change with the colour system.
            Click(w->GetDlgItem(CThreadEditDlg::kIdHls));
            shown = Components(w);
            label = Text(w, 1123);
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(label, "色彩(H)");
    }
}

TEST_F(ThreadDialogs, TypedNumbersMakeTheColour) {
    DriverScope scope(&driver);
    CThreadEditDlg dlg;
    dlg.m_color = RGB(10, 20, 30);
    driver.scripts.push_back([&](CWnd* w) {
        // Only the first number is typed, so the expected RGB(15, 20, 30) also shows that green
        // and blue keep the values the dialog was given.
        TypeInto(w->GetDlgItem(1383), "15");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_color, RGB(15, 20, 30));

    CThreadEditDlg hls;
    hls.m_color = RGB(1, 2, 3);
    // A density set by the caller has to come through OK unchanged, although the script touches
    // nothing but colours.
    hls.m_strDensity = "C";
    std::string rgbBack;
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(CThreadEditDlg::kIdHls));
        TypeInto(w->GetDlgItem(1383), "60");
        TypeInto(w->GetDlgItem(1384), "50");
        TypeInto(w->GetDlgItem(1385), "100");
        // Going back to RGB makes the dialog convert what was typed: hue 60, lightness 50 and
        // saturation 100 become 255,255,0. Those fields are read before OK, so the display and the
        // resulting colour are checked separately.
        Click(w->GetDlgItem(CThreadEditDlg::kIdRgb));
        rgbBack = Components(w);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(hls.DoModal(), IDOK);
    EXPECT_EQ(hls.m_color, RGB(255, 255, 0));
    EXPECT_EQ(rgbBack, "255,255,0");
    EXPECT_EQ(hls.m_strDensity, "C");
}

TEST_F(ThreadDialogs, ColourOnlyFormIsCutAndCaptioned) {
    DriverScope scope(&driver);
    int fullHeight = 0, cutHeight = 0;
    std::string caption;
    BOOL codeEnabled = TRUE;
    int densities = -1;
    // Form 1 is the whole dialog and gives the height that the cut one, form 0, is compared with.
    // The caption, code field and density list are looked at for form 0 alone.
    for (int form : {1, 0}) {
        CThreadEditDlg dlg;
        dlg.m_nForm = form;
        driver.scripts.push_back([&, form](CWnd* w) {
            CRect r;
            w->GetWindowRect(&r);
            (form ? fullHeight : cutHeight) = r.Height();
            if (!form) {
                CString s;
                w->GetWindowText(s);
                caption = s.c_str();
                codeEnabled = w->GetDlgItem(CThreadEditDlg::kIdCode)->IsWindowEnabled();
                densities = static_cast<CComboBox*>(w->GetDlgItem(CThreadEditDlg::kIdDensity))->GetCount();
            }
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
    }
    EXPECT_EQ(caption, "调试颜色");
    EXPECT_LT(cutHeight, fullHeight);
    // The comparison above would also hold for a height still at its initial 0, so this shows that
    // the cut dialog was really measured.
    EXPECT_GT(cutHeight, 0);
    EXPECT_FALSE(codeEnabled);
    // The count starts at -1, so 0 can only come from an empty list that was actually read.
    EXPECT_EQ(densities, 0);
}

TEST_F(ThreadDialogs, TwoLineMessageAnswers) {
    DriverScope scope(&driver);
    std::string first;
    CNotFoundDlg plain;
    driver.scripts.push_back([&](CWnd* w) {
        first = w->GetDlgItem(CNotFoundDlg::kIdFirstLine) ? "" : "?";
        CString s;
        w->GetDlgItemText(CNotFoundDlg::kIdFirstLine, s);
        first = s.c_str();
        // Escape has to end the dialog like its cancel button, with IDCANCEL. No text was set on
        // this dialog, so the first line read above is the one it starts with.
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(plain.DoModal(), IDCANCEL);
    EXPECT_EQ(first, "mmmmm");
    // Ask runs the dialog itself and turns the answer into a truth value, so its script must be
    // queued before the call.
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    EXPECT_TRUE(CNotFoundDlg::Ask(nullptr, "a", "b"));
}

TEST_F(ThreadDialogs, CountOutsideItsRangeIsRefused) {
    DriverScope scope(&driver);
    // No document is set, so the twenty rows and their colours come from the dialog itself, and
    // the modify button is expected to be disabled.
    CThreadTableDlg dlg;
    std::string count;
    int rows = 0;
    std::string generated;
    BOOL modify = TRUE;
    driver.scripts.push_back([&](CWnd* w) {
        // Zero is just below the permitted 1 to 100. The message lands in driver.boxes and the
        // field goes back to 20, with the rows left as they were.
        TypeInto(w->GetDlgItem(CThreadTableDlg::kIdCount), "0");
        count = Text(w, CThreadTableDlg::kIdCount);
        rows = Table(w)->m_designList.GetItemCount();
        generated = RowColour(w, 5);
        modify = w->GetDlgItem(CThreadTableDlg::kIdModify)->IsWindowEnabled();
        Click(w->GetDlgItem(IDCANCEL));
    });
    dlg.DoModal();
    // An assertion rather than an expectation, because the next line reads the first entry and
    // must not run on an empty list.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "绣线数范围：1 ~ 100");
    EXPECT_EQ(count, "20");
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(generated, "RGB(0,0,191)");
    EXPECT_FALSE(modify);
}

TEST_F(ThreadDialogs, RowsRemovedByASmallerCountComeBack) {
    DriverScope scope(&driver);
    CDrawingDoc doc;
    CThreadTableDlg dlg;
    dlg.m_pDoc = &doc;
    std::string row5, row19;
    int rows = 0;
    driver.scripts.push_back([&](CWnd* w) {
        Table(w)->m_designList.SetItemText(4, 0, "RGB(1,2,3)");
        Table(w)->m_designList.SetItemText(18, 0, "RGB(4,5,6)");
        // If the field takes the digits one at a time, the count is 2 for a moment before it is
        // 25. Rows 5 and 19 are then cut off and must return with the colours set above, not with
        // fresh ones.
        TypeInto(w->GetDlgItem(CThreadTableDlg::kIdCount), "25");
        rows = Table(w)->m_designList.GetItemCount();
        row5 = RowColour(w, 4);
        row19 = RowColour(w, 18);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(row5, "RGB(1,2,3)");
    EXPECT_EQ(row19, "RGB(4,5,6)");
    EXPECT_EQ(doc.m_threads.count, 25);
    // The design holds thread colours both in m_threadColors and in the slots. Row 5 is checked in
    // the first and row 19 in the second, so OK has to write both.
    EXPECT_EQ(doc.m_threadColors[4], RGB(1, 2, 3));
    EXPECT_EQ(doc.m_threads.slots[18].color, RGB(4, 5, 6));
}

TEST_F(ThreadDialogs, EditingARowToAColourTheTableHoldsAsks) {
    DriverScope scope(&driver);
    CDrawingDoc doc;
    doc.m_header.m_window.color = static_cast<int>(RGB(0, 0, 0));
    CThreadTableDlg dlg;
    dlg.m_pDoc = &doc;
    std::string question, row1;
    // Three dialogs are nested here. Clicking edit in the table opens the colour dialog, whose OK
    // opens the question, so the three scripts must be queued in this order. The first row is read
    // only after both inner dialogs are gone.
    driver.scripts.push_back([&](CWnd* w) {
        auto& list = Table(w)->m_designList;
        // Rows at index 2 and 6 get the colour that is typed later. The question names them
        // counted from one, as 3 and 7, and lists both rather than stopping at the first match.
        list.SetItemText(2, 0, "RGB(255,0,0)");
        list.SetItemText(6, 0, "RGB(255,0,0)");
        ChooseItem(&list, 0);
        Click(w->GetDlgItem(CThreadTableDlg::kIdEdit));
        row1 = RowColour(w, 0);
        Click(w->GetDlgItem(IDCANCEL));
    });
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1383), "255");
        TypeInto(w->GetDlgItem(1384), "0");
        TypeInto(w->GetDlgItem(1385), "0");
        Click(w->GetDlgItem(IDOK));
    });
    driver.scripts.push_back([&](CWnd* w) {
        CString s;
        w->GetDlgItemText(CNotFoundDlg::kIdFirstLine, s);
        question = s.c_str();
        Click(w->GetDlgItem(IDCANCEL));
    });
    dlg.DoModal();
    EXPECT_EQ(question, "所选颜色与绣线表中第3、7种颜色相同！");
    // Cancelling the question keeps the old colour of the edited row.
    EXPECT_EQ(row1, "RGB(0,255,0)");
}

TEST_F(ThreadDialogs, OutlineLikeTheScreenIsRefused) {
    DriverScope scope(&driver);
    CDrawingDoc doc;
    // Black as the screen colour is what the three zeros typed below collide with. The outline
    // starts out white, so a wrongly accepted change would show.
    doc.m_header.m_window.color = static_cast<int>(RGB(0, 0, 0));
    m_StitchObjOutlineCol = RGB(255, 255, 255);
    m_StitchLineColSel = RGB(255, 0, 0);
    CThreadTableDlg dlg;
    dlg.m_pDoc = &doc;
    std::string first, second, outline;
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(CThreadTableDlg::kIdOutline));
        outline = Text(w, 1117);
        Click(w->GetDlgItem(IDCANCEL));
    });
    driver.scripts.push_back([&](CWnd* w) {
        for (int id : {1383, 1384, 1385}) TypeInto(w->GetDlgItem(id), "0");
        Click(w->GetDlgItem(IDOK));
    });
    driver.scripts.push_back([&](CWnd* w) {
        CString s;
        w->GetDlgItemText(CNotFoundDlg::kIdFirstLine, s);
        first = s.c_str();
        w->GetDlgItemText(CNotFoundDlg::kIdSecondLine, s);
        second = s.c_str();
        // This message is answered with OK, yet the colour is still refused: it only informs,
        // unlike the question about a colour already in the table, which can be answered either
        // way.
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(first, "图样轮廓色与屏幕底色相同！");
    EXPECT_EQ(second, "请另选一颜色！");
    EXPECT_EQ(outline, "RGB(255,255,255)");
    // Entry 1 of the dialog's colours belongs to the outline. The refused black must reach neither
    // this value nor the text shown for it.
    EXPECT_EQ(dlg.m_colours[1], RGB(255, 255, 255));
}

TEST_F(ThreadDialogs, SavedDefaultsComeBackOnRestore) {
    DriverScope scope(&driver);
    CDrawingDoc doc;
    CThreadTableDlg dlg;
    dlg.m_pDoc = &doc;
    std::string row2, explain2, row3;
    driver.scripts.push_back([&](CWnd* w) {
        auto& list = Table(w)->m_designList;
        list.SetItemText(1, 0, "RGB(9,9,9)");
        list.SetItemText(1, 1, "自选");
        // Saving happens between two rounds of changes. The second row is saved as 9,9,9 and then
        // overwritten, while the third is changed only after the save, so restoring must bring
        // back 9,9,9 for one and the untouched 255,0,0 for the other.
        Click(w->GetDlgItem(CThreadTableDlg::kIdSaveDefault));
        list.SetItemText(1, 0, "RGB(8,8,8)");
        list.SetItemText(2, 0, "RGB(7,7,7)");
        Click(w->GetDlgItem(CThreadTableDlg::kIdRestore));
        row2 = RowColour(w, 1);
        explain2 = list.GetItemText(1, 1).c_str();
        row3 = RowColour(w, 2);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(row2, "RGB(9,9,9)");
    EXPECT_EQ(explain2, "自选");
    EXPECT_EQ(row3, "RGB(255,0,0)");
    // Cancel leaves the design as it was.
    EXPECT_EQ(doc.m_threadColors[1], RGB(0, 0, 255));
}

TEST_F(ThreadDialogs, LooksAsTheirTemplatesSay) {
    DriverScope scope(&driver);
    for (UINT id : {CThreadTableDlg::IDD, CThreadEditDlg::IDD, CNotFoundDlg::IDD}) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t)) << id;
        CDrawingDoc doc;
        CThreadTableDlg table;
        table.m_pDoc = &doc;
        CThreadEditDlg edit;
        edit.m_color = RGB(255, 126, 204);
        CNotFoundDlg message;
        // The three dialogs have different types, so each branch is cast to the common base before
        // the conditional can yield one reference. All three are built in each round, but only the
        // chosen one is opened.
        CDialog& dlg = id == CThreadTableDlg::IDD ? static_cast<CDialog&>(table)
                       : id == CThreadEditDlg::IDD ? static_cast<CDialog&>(edit)
                                                   : static_cast<CDialog&>(message);
        const std::string name = "dialog_" + std::to_string(id);
        driver.scripts.push_back([&](CWnd* w) {
            CheckDialogLook(dlg, t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(dlg, t);
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
    }
}


TEST_F(ThreadDialogs, LooseThreadColoursAreTakenWithTheTablesOk) {
    DriverScope scope(&driver);
    // The loose thread colours are global to the process. They are copied here and put back at the
    // end, so later tests do not inherit the mode set below.
    COutlinePenSet saved;
    saved.CopyFrom(g_LooseThreadColor);
    g_LooseThreadColor.mode = 1;
    std::string firstThread;
    CDrawingDoc doc;
    doc.m_output.machine.nType = 1;  // a schiffli design
    // Cancel must come first: it leaves the mode at 1, which is also the starting point the OK
    // round needs. After OK the mode is 3.
    for (int answer : {IDCANCEL, IDOK}) {
        CThreadTableDlg dlg;
        dlg.m_pDoc = &doc;
        driver.scripts.push_back([&](CWnd* w) {
            // Queued from inside the running script, just before the click that opens the second
            // dialog, so that dialog finds it next in line.
            driver.scripts.push_back([&](CWnd* loose) {
                auto* list = static_cast<CListCtrl*>(loose->GetDlgItem(1004));
                const CString row = list->GetItemText(0, 0);
                // A row's text carries the colour before its first semicolon; only that part is
                // compared with the text of the design's first thread.
                firstThread = row.Left(row.Find(';')).c_str();
                Click(loose->GetDlgItem(1009));  // "同紧线颜色"
                // OK here closes only the inner dialog. Its choice waits in the table dialog and
                // reaches the global set when the table itself is left with OK.
                Click(loose->GetDlgItem(IDOK));
            });
            Click(w->GetDlgItem(CThreadTableDlg::kIdLoose));
            Click(w->GetDlgItem(answer));
        });
        dlg.DoModal();
        EXPECT_EQ(firstThread, CLooseThreadColorDlg::ColorText(doc.m_threads.slots[0].color).c_str());
        EXPECT_EQ(g_LooseThreadColor.mode, answer == IDOK ? 3 : 1) << answer;
    }
    g_LooseThreadColor.CopyFrom(saved);
}

// Loose threads belong to schiffli designs: the button is offered for them
// alone, and the numbers beyond the table's rows show the design's colours.
TEST_F(ThreadDialogs, LooseThreadColoursAreOfferedForSchiffliDesignsOnly) {
    DriverScope scope(&driver);
    struct Case {
        int machine;
        bool withDoc;
        bool enabled;
    };
    // Machine type 1 alone is not enough: in the third case the design has it but is never handed
    // to the dialog, so the button stays disabled.
    const Case cases[] = {{0, true, false}, {2, true, false}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        CDrawingDoc doc;
        doc.m_output.machine.nType = c.machine;
        // Index 30 lies beyond the twenty rows the table starts with, so the inner list can only
        // show this colour by reading it from the design.
        doc.m_threadColors[30] = RGB(7, 8, 9);
        CThreadTableDlg dlg;
        if (c.withDoc) dlg.m_pDoc = &doc;
        bool enabled = false;
        std::string thirtyFirst;
        driver.scripts.push_back([&](CWnd* w) {
            enabled = w->GetDlgItem(CThreadTableDlg::kIdLoose)->IsWindowEnabled() != FALSE;
            // The inner script is queued only when the dialog will open. Left over, it would be
            // taken by the table dialog of the next case.
            if (enabled) {
                driver.scripts.push_back([&](CWnd* loose) {
                    auto* list = static_cast<CListCtrl*>(loose->GetDlgItem(1004));
                    const CString row = list->GetItemText(30, 0);
                    thirtyFirst = row.Left(row.Find(';')).c_str();
                    Click(loose->GetDlgItem(IDCANCEL));
                });
                Click(w->GetDlgItem(CThreadTableDlg::kIdLoose));
            }
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
        EXPECT_EQ(enabled, c.enabled) << c.machine << " " << c.withDoc;
        if (c.enabled) EXPECT_EQ(thirtyFirst, "RGB(7,8,9)");
    }
}

}  // namespace test_file_ui_threaddialogs_test
