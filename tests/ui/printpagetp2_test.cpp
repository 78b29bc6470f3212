// The process-sheet page of the print layout sheet, driven as a person
// would: the record shown and stored, the preset menus with their check
// marks, the arrow keys of the colour-change table, the pictures, the
// switch between records and its look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win/keystate.h"
#include "platform/win/printing/printer.h"
#include "platform/win/windc.h"
#include "tests/shell/mainframefixture.h"
#include "ui/print/printsheet.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_printpagetp2_test {

using namespace mainframetest;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

using Page = CPrintPageTP2;

// Answers popup menus: records every item's text and check mark, then
// chooses the item of the given text (none when empty).
class MenuDriver : public DialogDriver {
public:
    UINT ChoosePopupItem(const CMenu& menu) override {
        // Cleared at each menu, so both lists describe the last menu opened and stay readable
        // after it has closed.
        items.clear();
        checked.clear();
        // 0 stands for no choice, the result when no item has the text asked for.
        UINT chosen = 0;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(i);
            CString text;
            // The index is a position, not a command id, so MF_BYPOSITION is needed here and for
            // the state.
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            items.push_back(text.c_str());
            if (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) checked.push_back(text.c_str());
            if (text == choose.c_str()) chosen = id;
        }
        return chosen;
    }
    std::vector<std::string> items, checked;
    std::string choose;
};

// A DST design of three colour blocks of ten 8.1 mm stitches each: right,
// down, left.
std::string ThreeBlockDst() {
    // A DST file starts with a header of 512 bytes, left at zero here; the stitch records of three
    // bytes each follow it.
    std::string b(512, '\0');
    const auto block = [&b](unsigned char third) {
        // Built from single characters, because a string literal would end at its first zero byte.
        for (int i = 0; i < 10; ++i) b += std::string{'\0', '\0', static_cast<char>(third)};
    };
    block(0x07);
    // A 0xC3 record stands between two blocks and 0xF3 ends the design. That makes 3 * 10
    // stitches, two changes and one end: 33 records, or 99 bytes after the header.
    b += std::string{'\0', '\0', static_cast<char>(0xC3)};
    block(0x23);
    b += std::string{'\0', '\0', static_cast<char>(0xC3)};
    block(0x0B);
    b += std::string{'\0', '\0', static_cast<char>(0xF3)};
    return b;
}

// Each test opens a design, fills a CPrintParams and calls Run. OpenDesign must come first,
// because Run hands `view` to the sheet. The results are read from `taken` after Run has returned.
class ProcessPage : public MainFrameTest {
protected:
    void SetUp() override {
        // The skip returns at once, so the main frame is not built and the test body does not run
        // on a machine with a printer.
        if (!stitchora::win::SystemPrinterNames().empty()) GTEST_SKIP() << "a system printer is installed";
        MainFrameTest::SetUp();
        stitchora::win::ResetCurrentPrinter();
    }
    // The design in front: a new one, or the three-block DST.
    void OpenDesign(bool stitched) {
        if (!stitched) {
            doc = NewDesign();
        } else {
            const fs::path dst = dir / "three.DST";
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before it is opened as a document.
            std::ofstream(dst, std::ios::binary) << ThreeBlockDst();
            doc = dynamic_cast<CDrawingDoc*>(winApp.OpenDocumentFile(dst.c_str()));
        }
        ASSERT_NE(doc, nullptr);
        // Asked for after the document is open, because the active view is the one of the design
        // now in front.
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
    }
    // Runs the sheet with the process-sheet template over the record; the
    // script acts on the shown process-sheet page. The record as the sheet
    // left it is `taken`.
    void Run(const CPrintParams& p, const std::function<void(CPrintSheet&, Page&)>& script) {
        CPrintSheet sheet(p, "打印版面设置", frame, 0);
        // The view and the flag are set before DoModal, which builds the windows from them.
        sheet.m_pView = view;
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        DriverScope scope(&menus);
        menus.scripts.push_back([&](CWnd*) {
            // With template 2 the second tab is the process sheet, so the record passed in must
            // come from Process() or set nTemplate itself.
            ChooseTab(sheet.GetTabControl(), 1);
            ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageProcess);
            script(sheet, sheet.m_pageProcess);
        });
        sheet.DoModal();
        // A script still waiting would mean that no dialog ran and that none of its checks were
        // made.
        EXPECT_TRUE(menus.scripts.empty());
        // Copied after Cancel as well as after OK, so what `taken` holds depends on how the script
        // closed the sheet.
        taken.CopyFrom(sheet.m_PrintParams);
    }
    static CPrintParams Process() {
        CPrintParams p;
        p.nTemplate = 2;
        return p;
    }
    static std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled(); }
    // Opens the menu of an arrow button, choosing the item of that text.
    void Menu(Page& page, int button, const std::string& choose = std::string()) {
        // Set on every call, so a call without a text opens the menu just to read it and does not
        // repeat an earlier choice.
        menus.choose = choose;
        Click(page.GetDlgItem(button));
        // The chosen item arrives as a posted command.
        QCoreApplication::processEvents();
    }

    CDrawingDoc* doc = nullptr;
    CDrawingView* view = nullptr;
    MenuDriver menus;
    CPrintParams taken;
};

}  // namespace

TEST_F(ProcessPage, TheRecordIsShownAndStored) {
    OpenDesign(false);
    CPrintParams p = Process();
    ProcessSheetRecord& r = p.curSheet;
    // Two bits in one value: 0x02 is "上" and 0x20 adds "已滚边". The second run below ends with the
    // plain 2.
    r.tp2_iPos1 = 0x22;
    // The indexes count menu entries from 1: 1 is the needle 9 and 2 the needle 11. 0 means a
    // custom value, as the typed speed shows, and -1 turns the EVA entry off while its thickness
    // of 3.5 stays in the record.
    r.tp2_iNeedleIndex = 2;
    r.tp2_iEVAThicknessIndex = -1;
    r.tp2_dEVAThickness = 3.5;
    r.tp2_iDateIndex = 3;
    // Date index 3 shows today's date, so this stored text must not appear in the edit.
    r.tp2_sDate = "old";
    Run(p, [&](CPrintSheet& s, Page& page) {
        EXPECT_EQ(page.IsDlgButtonChecked(Page::kIdPos1On), 1u);
        EXPECT_EQ(Text(&page, Page::kIdPos1), "上/已滚边");
        EXPECT_FALSE(Enabled(&page, Page::kIdPos1));
        EXPECT_TRUE(Enabled(&page, Page::kIdPos1Menu));

        EXPECT_EQ(page.m_dNeedle, 11.0);
        EXPECT_EQ(page.m_editNeedle.GetWindowDouble(), 11.0);
        EXPECT_FALSE(Enabled(&page, Page::kIdNeedle));
        // The arrows beside the greyed needle edit change nothing.
        CWnd* needleSpin = BuddySpinOf(&page, Page::kIdNeedle);
        ASSERT_NE(needleSpin, nullptr);
        ClickSpinArrow(needleSpin, true);
        EXPECT_EQ(Text(&page, Page::kIdNeedle), "11");
        Menu(page, Page::kIdNeedleMenu);
        EXPECT_EQ(menus.items, (std::vector<std::string>{"9", "11", "自定义"}));
        EXPECT_EQ(menus.checked, std::vector<std::string>{"11"});

        // A typed custom speed.
        Menu(page, Page::kIdSpeedMenu, "自定义");
        // Typing needs an open edit, and the custom item is what opens it.
        ASSERT_TRUE(Enabled(&page, Page::kIdSpeed));
        TypeInto(page.GetDlgItem(Page::kIdSpeed), "750");

        EXPECT_EQ(page.IsDlgButtonChecked(Page::kIdEVAOn), 0u);
        EXPECT_EQ(page.m_dEVAThickness, 3.5);
        EXPECT_FALSE(Enabled(&page, Page::kIdEVAMenu));

        char today[16];
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Local time, two digits each for year, month and day, which is the form the page shows.
        std::strftime(today, sizeof today, "%y/%m/%d", &local);
        EXPECT_EQ(Text(&page, Page::kIdDate), today);
        EXPECT_FALSE(Enabled(&page, Page::kIdDate));

        Click(page.GetDlgItem(Page::kDistanceBoxIds[1]));
        TypeInto(page.GetDlgItem(Page::kDistanceEditIds[1]), "1.5");
        Click(page.GetDlgItem(Page::kDistanceBoxIds[2]));
        TypeInto(page.GetDlgItem(Page::kDistanceEditIds[2]), "3");
        // The label joins the ticked distances with slashes, names and numbers in the same order,
        // and shows one decimal: the typed "3" reads 3.0.
        EXPECT_EQ(Text(&page, Page::kIdDistanceLabel), "距下/左边: 1.5/3.0 cm");
        Click(s.GetDlgItem(IDOK));
    });
    const ProcessSheetRecord& t = taken.curSheet;
    EXPECT_EQ(t.tp2_iPos1, 0x22);
    EXPECT_EQ(t.tp2_iNeedleIndex, 2);
    // The record holds the value next to its index: 11 for index 2 and, for the custom speed, 750
    // with index 0.
    EXPECT_EQ(t.tp2_iNeedle, 11);
    EXPECT_EQ(t.tp2_iSpeedIndex, 0);
    EXPECT_EQ(t.tp2_iSpeed, 750);
    EXPECT_EQ(t.tp2_iEVAThicknessIndex, -1);
    EXPECT_EQ(t.tp2_dEVAThickness, 3.5);
    EXPECT_EQ(t.tp2_iDateIndex, 3);
    EXPECT_EQ(t.tp2_bPosDist[1], 1);
    EXPECT_EQ(t.tp2_dPosDist[1], 1.5);
    EXPECT_EQ(t.tp2_dPosDist[2], 3.0);

    // Stored values outside their tables fall back; a custom swing is
    // rounded half away from zero; position 1 off shows "上" and stores 2
    // once ticked.
    p.curSheet.SetDefaults();
    p.curSheet.tp2_iPos1 = 0;
    // The needle table has two entries, so index 5 lies outside it. The page falls back to the
    // first, 9, and stores index 1.
    p.curSheet.tp2_iNeedleIndex = 5;
    p.curSheet.tp2_iChenilleHeightIndex = -1;
    // A height of 7.0 is replaced by 2.0 even though index -1 keeps the entry off, and both values
    // go back to the record like that.
    p.curSheet.tp2_dChenilleHeight = 7.0;
    Run(p, [&](CPrintSheet& s, Page& page) {
        EXPECT_EQ(page.IsDlgButtonChecked(Page::kIdPos1On), 0u);
        EXPECT_FALSE(Enabled(&page, Page::kIdPos1Menu));
        EXPECT_EQ(Text(&page, Page::kIdPos1), "上");
        EXPECT_EQ(page.m_dNeedle, 9.0);
        EXPECT_EQ(page.m_dChenilleHeight, 2.0);
        Click(page.GetDlgItem(Page::kIdPos1On));
        Menu(page, Page::kIdSwingMenu, "自定义");
        // The controls are read into the members first, because UpdateData(TRUE) would overwrite a
        // 0.6 set before it.
        page.UpdateData(TRUE);
        page.m_dSwing = 0.6;
        ASSERT_TRUE(page.StoreToRecord());
        EXPECT_EQ(s.m_PrintParams.curSheet.tp2_iSwingIndex, 0);
        // 0.6 becomes 1, where cutting off the fraction would have given 0.
        EXPECT_EQ(s.m_PrintParams.curSheet.tp2_iSwing, 1);
        EXPECT_EQ(s.m_PrintParams.curSheet.tp2_iNeedleIndex, 1);
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(taken.curSheet.tp2_iPos1, 2);
    EXPECT_EQ(taken.curSheet.tp2_iChenilleHeightIndex, -1);
    EXPECT_EQ(taken.curSheet.tp2_dChenilleHeight, 2.0);
}

TEST_F(ProcessPage, TheMenusCheckAndChooseTheirItems) {
    OpenDesign(false);
    CPrintParams p = Process();
    // Position 2 is a set of bits too: 2 is "前", and 1 is the custom entry that the mask shows
    // further down.
    p.curSheet.tp2_iPos2 = 2;
    p.curSheet.tp2_sClothColor[2] = "浅蓝";
    p.curSheet.tp2_sClothColor[3] = "红";
    p.curSheet.tp2_iEVAThicknessIndex = -1;
    Run(p, [&](CPrintSheet& s, Page& page) {
        EXPECT_EQ(Text(&page, Page::kIdPos2), "前");
        // A choice is added to the set instead of replacing it, so "前" becomes "前/墙". The marks
        // checked next were taken before the choice took effect and show only "前".
        Menu(page, Page::kIdPos2Menu, "墙");
        EXPECT_EQ(menus.items, (std::vector<std::string>{"前", "侧", "后", "眉", "调", "沿", "墙", "自定义"}));
        EXPECT_EQ(menus.checked, std::vector<std::string>{"前"});
        EXPECT_EQ(Text(&page, Page::kIdPos2), "前/墙");
        EXPECT_FALSE(Enabled(&page, Page::kIdPos2));
        // The custom entry clears the other positions, which leaves the mask at 1, and opens the
        // edit for free text.
        Menu(page, Page::kIdPos2Menu, "自定义");
        EXPECT_EQ(menus.checked, (std::vector<std::string>{"前", "墙"}));
        EXPECT_EQ(page.m_nPos2Mask, 1);
        EXPECT_EQ(Text(&page, Page::kIdPos2), "自定义");
        EXPECT_TRUE(Enabled(&page, Page::kIdPos2));
        TypeInto(page.GetDlgItem(Page::kIdPos2), "袖口");

        // Row 3's fabric menu marks its colour; its twelfth item is taken.
        Menu(page, Page::kClothMenuIds[2], Page::kFabricColours[11]);
        ASSERT_EQ(menus.items.size(), 30u);
        // The mark is on the colour the row had when the menu opened, not on the twelfth one just
        // chosen.
        EXPECT_EQ(menus.checked, std::vector<std::string>{"浅蓝"});
        EXPECT_EQ(Text(&page, Page::kClothColourIds[2]), "土黄色");
        // A typed "红" is no name of the menu.
        Menu(page, Page::kClothMenuIds[3]);
        EXPECT_TRUE(menus.checked.empty());

        // The EVA box opens its menu and the second lines of the table.
        EXPECT_FALSE(Enabled(&page, Page::kChangeIds[1][0]));
        Click(page.GetDlgItem(Page::kIdEVAOn));
        // The second lines of the colour-change table open with the EVA box; index -1 in the
        // record had kept them closed.
        EXPECT_TRUE(Enabled(&page, Page::kChangeIds[1][0]));
        Menu(page, Page::kIdEVAMenu, "3");
        EXPECT_EQ(page.m_editEVA.GetWindowDouble(), 3.0);
        Menu(page, Page::kIdDateMenu, "自定义");
        EXPECT_TRUE(Enabled(&page, Page::kIdDate));
        TypeInto(page.GetDlgItem(Page::kIdDate), "明天");
        // A click on another box must not put a calculated date back over the typed one.
        Click(page.GetDlgItem(Page::kIdThreadB));
        EXPECT_EQ(Text(&page, Page::kIdDate), "明天");
        Click(s.GetDlgItem(IDOK));
    });
    const ProcessSheetRecord& t = taken.curSheet;
    EXPECT_EQ(t.tp2_iPos2, 1);
    EXPECT_EQ(std::string(t.tp2_sPos2.c_str()), "袖口");
    EXPECT_EQ(std::string(t.tp2_sClothColor[2].c_str()), "土黄色");
    // "3" is the second EVA entry, so the record gets index 2 together with the value 3.0.
    EXPECT_EQ(t.tp2_iEVAThicknessIndex, 2);
    EXPECT_EQ(t.tp2_dEVAThickness, 3.0);
    EXPECT_EQ(t.tp2_iDateIndex, 0);
    EXPECT_EQ(std::string(t.tp2_sDate.c_str()), "明天");
    EXPECT_EQ(t.tp2_bThreadB, 1);
}

TEST_F(ProcessPage, ArrowKeysWalkTheColourChangeTable) {
    OpenDesign(false);
    CPrintParams p = Process();
    // With the EVA entry on, the second lines of the table are open and can take the focus.
    p.curSheet.tp2_iEVAThicknessIndex = 1;
    Run(p, [&](CPrintSheet& s, Page& page) {
        struct Row {
            int from;
            int key;
            Qt::KeyboardModifiers mods;
            int to;
        } rows[] = {
            {1507, Qt::Key_Down, Qt::NoModifier, 1450}, {1473, Qt::Key_Down, Qt::NoModifier, 1478},
            {1529, Qt::Key_Up, Qt::NoModifier, 1574},   {1450, Qt::Key_Left, Qt::ControlModifier, 1531},
            {1531, Qt::Key_Right, Qt::ControlModifier, 1450},
            // Without Ctrl the caret moves, not the focus.
            {1452, Qt::Key_Right, Qt::NoModifier, 1452},
            // Outside the table the keys are the edit's own.
            {Page::kIdOrder, Qt::Key_Down, Qt::NoModifier, Page::kIdOrder},
        };
        for (const Row& r : rows) {
            // Each row sets its own starting point, so one wrong move does not shift the rows
            // after it.
            page.GetDlgItem(r.from)->SetFocus();
            // Ctrl is entered in the key state as well as sent with the key. It is taken back
            // after the press, or the row that moves only the caret would be handled as a Ctrl
            // press.
            if (r.mods & Qt::ControlModifier) stitchora::win::NoteKeyDown(VK_CONTROL);
            PressKey(r.key, r.mods);
            if (r.mods & Qt::ControlModifier) stitchora::win::NoteKeyUp(VK_CONTROL);
            ASSERT_NE(CWnd::GetFocus(), nullptr) << r.from;
            EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), r.to) << r.from;
        }
        Click(s.GetDlgItem(IDCANCEL));
    });
}

TEST_F(ProcessPage, PicturesBorrowTheViewAndGiveItBack) {
    OpenDesign(true);
    // Two entries get names of their own, so the thread line shows whether a number was counted
    // from 0 or from 1.
    doc->m_threads.slots[4].explain = "第五线";
    doc->m_threads.slots[2].explain = "第三线";
    view->Filter().RefreshMonoColorStates();
    // The cursor position and the display switches are kept from before the sheet, to prove that
    // drawing the pictures leaves the view as it was.
    const int stitch = view->m_cursor.m_state.current;
    const DisplaySwitches before = view->m_display;
    Run(Process(), [&](CPrintSheet& s, Page& page) {
        const auto shown = [&page]() {
            const QImage* image = page.m_bmpPattern.Image();
            // A copy, because the page's bitmap is drawn anew at each change and the earlier
            // picture is still needed for comparison.
            return image ? image->copy() : QImage();
        };
        const QImage whole = shown();
        ASSERT_FALSE(whole.isNull());
        // The upper limit of both edits is 3 for this design of three colour blocks.
        EXPECT_EQ(page.m_editChangeNo.m_dMaximum, 3.0);
        EXPECT_EQ(page.m_editColourNo.m_dMaximum, 3.0);

        Click(page.GetDlgItem(Page::kIdAtChange));
        TypeInto(page.GetDlgItem(Page::kIdChangeNo), "2");
        const QImage atSecond = shown();
        // Checked right after the redraw: the cursor must be back at once, not only when the sheet
        // closes.
        EXPECT_EQ(view->m_cursor.m_state.current, stitch);
        // Mode 1 names thread entry n, counted from 0.
        EXPECT_EQ(Text(&page, Page::kIdThreadLine), "第三线");
        // The view itself, its cursor put on the second colour change.
        view->m_cursor.WalkToStitch(1, 0);
        // Two steps forward from the start reach the second change, the same place as the "2"
        // typed on the page.
        view->m_cursor.FindColorForward(0, 0);
        view->m_cursor.FindColorForward(0, 0);
        const CRect r = Page::PictureArea(page.m_stPattern);
        CBitmap expected;
        CClientDC dc(&page);
        // Same area, margins and background as the page's picture, with one added to width and
        // height. Any other size would make the comparison below fail.
        ASSERT_TRUE(doc->RenderPreviewWithView(r, expected, &dc, r.Width() + 1, r.Height() + 1,
                                               doc->m_header.m_nPreviewMarginX, doc->m_header.m_nPreviewMarginY,
                                               doc->m_header.m_clrPreviewBack));
        // The test moved the view's own cursor, so it puts it back before the page draws again.
        view->m_cursor.WalkToStitch(stitch, 0);
        EXPECT_EQ(atSecond, *expected.Image());

        Click(page.GetDlgItem(Page::kIdOneColour));
        TypeInto(page.GetDlgItem(Page::kIdColourNo), "3");
        EXPECT_NE(shown(), whole);
        EXPECT_EQ(view->m_bPrinting, 0);
        EXPECT_EQ(view->m_display.monoDisplay, before.monoDisplay);
        EXPECT_TRUE(std::equal(std::begin(before.colourStates), std::end(before.colourStates),
                               std::begin(view->m_display.colourStates)));
        // 5 is above the edit's limit of 3, so the member is set directly. In this mode the number
        // counts from 1 and names slot 4, unlike the change mode above, where 2 named slot 2.
        page.m_dColorNo = 5;
        page.UpdateControlStates();
        EXPECT_EQ(Text(&page, Page::kIdThreadLine), "第五线");
        Click(s.GetDlgItem(IDCANCEL));
    });
}

TEST_F(ProcessPage, TheLocatingPictureReadsOnlyRegularFiles) {
    OpenDesign(false);
    const fs::path tiny = dir / "tiny.bmp";
    // Ten bytes are fewer than the 14 of a bitmap file header, so the file starts like a bitmap
    // but cannot be read as one.
    std::ofstream(tiny, std::ios::binary) << "BM12345678";
    const fs::path fifo = dir / "pipe.bmp";
    // Opening a pipe for reading waits for a writer, so a page that tried to open it would hang
    // here instead of failing a check.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path picture = fs::path(STITCHORA_TEST_DATA) / "icons" / "9600.bmp";
    struct Row {
        fs::path path;
        // The real picture comes last, which also shows that three refused paths do not keep a
        // good one from being drawn.
        bool shown;
    } rows[] = {{tiny, false}, {fifo, false}, {dir, false}, {picture, true}};
    CPrintParams p = Process();
    // The record names the pipe too, so filling the page when it opens is put to the same test as
    // the redraws.
    p.curSheet.tp2_sPosImageFilePath = fifo.c_str();
    Run(p, [&](CPrintSheet& s, Page& page) {
        for (const Row& row : rows) {
            // As the page redraws it after a browse.
            page.m_strPosImageFilePath = row.path.c_str();
            page.RedrawPictures(1);
            // The bitmap and the control must agree: a refused path leaves the page without a
            // picture and the control without a handle.
            EXPECT_EQ(page.m_bmpPosImage.IsValid(), row.shown) << row.path;
            EXPECT_EQ(page.m_stPosImage.GetBitmap() != nullptr, row.shown) << row.path;
        }
        Click(s.GetDlgItem(IDCANCEL));
    });
}

TEST_F(ProcessPage, TheListSwitchesBetweenRecords) {
    OpenDesign(false);
    CPrintParams p = Process();
    ProcessSheetRecord a, b;
    a.tp2_sOrderSampleNum = "A1";
    a.tp2_sMode = "M1";
    b.tp2_sOrderSampleNum = "B2";
    b.tp2_sMode = "M2";
    p.lstSheets = {a, b};
    // The current record is held apart from lstSheets, and this index says where it belongs. With
    // a and b in the list, 1 puts it between them and the box shows three lines.
    p.nSheetIndex = 1;
    p.curSheet.tp2_sOrderSampleNum = "C3";
    Run(p, [&](CPrintSheet& s, Page& page) {
        std::vector<std::string> lines;
        for (int i = 0; i < page.m_cbRecords.GetCount(); ++i) {
            CString text;
            page.m_cbRecords.GetLBText(i, text);
            lines.push_back(text.c_str());
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"  1) A1,M1", "  2) ", "  3) B2,M2"}));
        // Typed before the switch, so the edit must be stored in the record being left, or "M3"
        // would be lost.
        TypeInto(page.GetDlgItem(Page::kIdModel), "M3");
        ChooseItem(&page.m_cbRecords, 0);
        EXPECT_EQ(Text(&page, Page::kIdOrder), "A1");
        EXPECT_EQ(s.m_PrintParams.nSheetIndex, 0);
        Click(s.GetDlgItem(IDOK));
    });
    // The switch is an exchange: A1 leaves the list to become current and C3 goes in, so the list
    // keeps two records and still lacks the current one.
    ASSERT_EQ(taken.lstSheets.size(), 2u);
    EXPECT_EQ(std::string(taken.curSheet.tp2_sOrderSampleNum.c_str()), "A1");
    EXPECT_EQ(std::string(taken.lstSheets.front().tp2_sOrderSampleNum.c_str()), "C3");
    EXPECT_EQ(std::string(taken.lstSheets.front().tp2_sMode.c_str()), "M3");
    EXPECT_EQ(std::string(taken.lstSheets.back().tp2_sOrderSampleNum.c_str()), "B2");
}

TEST_F(ProcessPage, LooksAsItsTemplateSays) {
    // The stitched design gives the pattern picture something to draw.
    OpenDesign(true);
    CPrintParams p = Process();
    p.curSheet.tp2_sOrderSampleNum = "订单9";
    p.curSheet.tp2_sMode = "M7";
    // Every fabric row gets a colour of its own from the menu's table, so the look is checked with
    // full rows.
    for (int i = 0; i < ProcessSheetRecord::kClothRows; ++i) p.curSheet.tp2_sClothColor[i] = Page::kFabricColours[i];
    Run(p, [&](CPrintSheet& s, Page& page) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(Page::IDD, t));
        CheckDialogLook(page, t.cx, t.cy, "dialog_382");
        CheckControlsAtTemplateRects(page, t);
        // The whole page lies inside the sheet.
        CRect pageRect, sheetRect;
        page.GetWindowRect(&pageRect);
        s.GetClientRect(&sheetRect);
        // GetClientRect starts at 0,0, so it is moved to screen coordinates before it is compared
        // with the page's window rectangle.
        s.ClientToScreen(&sheetRect);
        EXPECT_TRUE(sheetRect.PtInRect(pageRect.TopLeft()));
        // Compared directly, because PtInRect leaves out the right and bottom edges and would
        // refuse a page that fits exactly.
        EXPECT_LE(pageRect.right, sheetRect.right);
        EXPECT_LE(pageRect.bottom, sheetRect.bottom);
        // The whole sheet is also saved as a picture to look at; the check covers only that the
        // file could be written.
        EXPECT_TRUE(s.ClientWidget()->grab().toImage().save(UiCheckFolder() + "/print_sheet_process.png", "PNG"));
        Click(s.GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_printpagetp2_test
