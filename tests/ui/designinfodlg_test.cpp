// The design information dialog driven as a person would: the section boxes,
// the smallest window, the rows as the list draws them, the view's command
// and the look of the template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "platform/gdi/dc.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/sysinfo.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "ui/dialogs/designinfodlg.h"
#include "view/drawingview.h"

namespace test_file_ui_designinfodlg_test {

using namespace testsupport;

namespace {

// Each test that opens a window queues a script in driver, puts a DriverScope over it and calls
// DoModal. The script then runs on the open dialog and ends with a click on OK, which lets DoModal
// return. What the script sees is copied into locals of the test and compared afterwards. The
// drawing tests go round the window: they hand a report line to the list's DrawItem over a
// recording device context and read back the calls it made.
class DesignInfoDialog : public TemplateTest {
protected:
    // The rows of the list as (section, line) pairs, from the item data.
    std::vector<std::pair<int, int>> Rows(CDocInfoDlg& dlg) {
        // A row is recognised by the address in its item data, not by its text, so two lines that
        // read alike are still told apart. This holds only while the report keeps the very line
        // objects that the list was filled from.
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < dlg.m_list.GetCount(); ++i) {
            const auto* line = reinterpret_cast<const InfoLine*>(dlg.m_list.GetItemData(i));
            // A row whose pointer belongs to no section stays at (-1, -1). Expected never yields
            // that pair, so a stray row makes the comparison fail instead of being dropped.
            std::pair<int, int> where(-1, -1);
            for (int s = 0; s < CDesignReport::kSectionCount; ++s)
                for (int k = 0; k < dlg.m_report.LineCount(s); ++k)
                    if (&dlg.m_report.Lines(s)[static_cast<size_t>(k)] == line) where = {s, k};
            out.push_back(where);
        }
        return out;
    }
    // The rows that the sections give in the order listed.
    static std::vector<std::pair<int, int>> Expected(CDocInfoDlg& dlg, std::initializer_list<int> sections) {
        // The line counts come from the dialog's own report, so the tests fix the order and
        // visibility of the sections and not how many lines each has. A section without lines adds
        // nothing.
        std::vector<std::pair<int, int>> out;
        for (int s : sections)
            for (int k = 0; k < dlg.m_report.LineCount(s); ++k) out.push_back({s, k});
        return out;
    }
    static bool Checked(CWnd* w, UINT id) {
        return static_cast<CButton*>(w->GetDlgItem(id))->GetCheck() == BST_CHECKED;
    }

    // Being a fixture member, the driver outlives the DriverScope that each test makes on its
    // stack and that holds its address.
    DialogDriver driver;
    CDrawingDoc doc;
};

TEST_F(DesignInfoDialog, SectionBoxesHideAndShowTheirRowsInPlace) {
    DriverScope scope(&driver);
    CDocInfoDlg dlg(nullptr, &doc);
    std::vector<bool> startChecked;
    std::vector<std::pair<int, int>> start, hidden, back, fileAgain;
    driver.scripts.push_back([&](CWnd* w) {
        // The boxes are read before the first click, so this is the state in which the dialog
        // opens.
        for (UINT id : {1009u, 1010u, 1031u, 1011u, 1012u, 1013u, 1014u}) startChecked.push_back(Checked(w, id));
        start = Rows(dlg);
        Click(w->GetDlgItem(CDocInfoDlg::kIdDocument));
        Click(w->GetDlgItem(CDocInfoDlg::kIdMachinePattern));
        hidden = Rows(dlg);
        // Only the machine pattern is switched on again. Its rows must return between sections 0
        // and 2, not at the end of the list, while section 1 stays hidden.
        Click(w->GetDlgItem(CDocInfoDlg::kIdMachinePattern));
        back = Rows(dlg);
        // Two clicks take the file rows out and put them back, so the list must equal the one
        // before them. A list that appended what is shown last would fail here.
        Click(w->GetDlgItem(CDocInfoDlg::kIdFile));
        Click(w->GetDlgItem(CDocInfoDlg::kIdFile));
        fileAgain = Rows(dlg);
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(startChecked, std::vector<bool>(7, true));
    // Section 6 is listed third, so the order on screen is not the order of the section numbers.
    EXPECT_EQ(start, Expected(dlg, {0, 1, 6, 2, 3, 4, 5}));
    EXPECT_EQ(hidden, Expected(dlg, {0, 2, 3, 4, 5}));
    EXPECT_EQ(back, Expected(dlg, {0, 6, 2, 3, 4, 5}));
    EXPECT_EQ(fileAgain, back);
}

TEST_F(DesignInfoDialog, WindowKeepsItsSmallestSizeAndTheBoxesFollowTheRightEdge) {
    DriverScope scope(&driver);
    CDocInfoDlg dlg(nullptr, &doc);
    CRect initial, smallest, box, boxInitial, list, listInitial;
    driver.scripts.push_back([&](CWnd* w) {
        w->GetClientRect(&initial);
        auto clientRect = [w](UINT id) {
            // GetWindowRect answers in screen coordinates. They are turned into the dialog's
            // client coordinates because MoveWindow below also moves the dialog, which would
            // otherwise shift every rectangle compared.
            CRect r;
            w->GetDlgItem(id)->GetWindowRect(&r);
            w->ScreenToClient(&r);
            return r;
        };
        boxInitial = clientRect(CDocInfoDlg::kIdImages);
        listInitial = clientRect(CDocInfoDlg::kIdList);
        // Far below the smallest size on purpose: the client area read next shows what the dialog
        // made of the request.
        w->MoveWindow(0, 0, 10, 10);
        w->GetClientRect(&smallest);
        // MoveWindow takes the size of the window while initial is the size of its client area.
        // Without a frame the two are equal, so the client area grows by exactly 50 and 40.
        w->MoveWindow(0, 0, initial.Width() + 50, initial.Height() + 40);
        box = clientRect(CDocInfoDlg::kIdImages);
        list = clientRect(CDocInfoDlg::kIdList);
        Click(w->GetDlgItem(IDOK));
    });
    dlg.DoModal();
    // The window has no frame here: it cannot be made smaller than it opens.
    EXPECT_EQ(smallest.Width(), initial.Width());
    EXPECT_EQ(smallest.Height(), initial.Height());
    // The box moves by the whole 50 that the window gained and keeps its top and width. The list
    // keeps its corner and takes up the same 50 and 40 as size.
    EXPECT_EQ(box.left, boxInitial.left + 50);
    EXPECT_EQ(box.top, boxInitial.top);
    EXPECT_EQ(box.Width(), boxInitial.Width());
    EXPECT_EQ(list.TopLeft(), listInitial.TopLeft());
    EXPECT_EQ(list.Width(), listInitial.Width() + 50);
    EXPECT_EQ(list.Height(), listInitial.Height() + 40);
}

// The text drawn by one row into a recording device context.
struct Drawn {
    // The TextOut calls in the order made, so an index is the place of a piece within the row.
    std::vector<GdiCall> texts;
    // Counts every recorded call and not just text, so 0 means that the row did nothing at all to
    // the device context.
    int calls = 0;
    bool red = false;  // some pixel in the mark colour of the tests
};
// The tests put this colour in a chosen slot of the thread colour table. A pixel of it then proves
// that the row looked up that very slot.
constexpr COLORREF kMarkRed = RGB(200, 0, 0);

// Calls the owner drawing directly, without a window or a paint message. The item data is the
// address of the line, the same form that the rows of the dialog carry. The line is needed only
// during the call, so callers may pass a temporary.
Drawn DrawRow(CDocInfoListBox& list, const InfoLine& line, UINT state, int width = 400) {
    CRecordingDC dc(width, 16);
    // Drops whatever was recorded while the context was being set up, so that the counts belong to
    // the row alone.
    dc.ClearCalls();
    DRAWITEMSTRUCT d{ODT_LISTBOX, CDocInfoDlg::kIdList, 0, ODA_DRAWENTIRE, state, nullptr, &dc,
                     CRect(0, 0, width, 16), reinterpret_cast<UINT_PTR>(&line)};
    list.DrawItem(&d);
    Drawn out;
    out.calls = static_cast<int>(dc.Calls().size());
    for (const GdiCall& c : dc.Calls())
        if (c.name == "TextOut") out.texts.push_back(c);
    for (int y = 0; y < 16 && !out.red; ++y)
        for (int x = 0; x < width && !out.red; ++x) out.red = dc.GetPixel(x, y) == kMarkRed;
    return out;
}

TEST_F(DesignInfoDialog, RowsAsTheListDrawsThem) {
    CDocInfoListBox list;
    list.m_fontNormal.DeleteObject();  // the device context's own font
    list.m_fontBold.DeleteObject();
    // With both list fonts deleted, this context and the one in DrawRow measure with the same font
    // of their own. That makes the width of the dots found here valid for the rows drawn below.
    CRecordingDC probe(10, 10);
    const int dots = probe.GetTextExtent("...").cx;

    // A blank row draws nothing, selected or not.
    for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED)})
        EXPECT_EQ(DrawRow(list, InfoLine(), state).calls, 0) << state;

    // A label wider than the value column ends in "..." just before it.
    const std::string wide(60, 'W');
    const InfoLine longLabel = CDesignReport::MakeValueLine(wide.c_str(), "7", false);
    const Drawn a = DrawRow(list, longLabel, 0);
    // An assertion and not an expectation, because the lines below index the three pieces.
    ASSERT_EQ(a.texts.size(), 3u);
    // The label goes out whole, and the dots are a second piece whose left edge is the value
    // column less their own width. With a column at 200 and dots 9 wide they start at 191 and end
    // where the value begins.
    EXPECT_EQ(a.texts[0].text, wide);
    EXPECT_EQ(a.texts[0].args[0], list.m_nTextIndent);
    EXPECT_EQ(a.texts[1].text, "...");
    EXPECT_EQ(a.texts[1].args[0], list.m_nValueColumn - dots);
    EXPECT_EQ(a.texts[2].text, "7");
    EXPECT_EQ(a.texts[2].args[0], list.m_nValueColumn);

    // A path of 1200 characters is drawn whole at the value column.
    const std::string path = "/" + std::string(1199, 'p');
    const Drawn b = DrawRow(list, CDesignReport::MakeValueLine("文件名和位置:", path.c_str(), false), 0);
    ASSERT_EQ(b.texts.size(), 2u);
    EXPECT_EQ(b.texts[1].text, path);

    // Headings at their indent; a marked colour line draws its digits apart.
    const Drawn h = DrawRow(list, CDesignReport::MakeHeadingLine("[文档]"), 0);
    ASSERT_EQ(h.texts.size(), 1u);
    EXPECT_EQ(h.texts[0].args[0], list.m_nHeadingIndent);
    // The table is indexed by thread number less one: "#100" takes slot 99, and "#12" would take
    // slot 11. The list merely borrows the array, so it has to exist while rows are drawn.
    COLORREF colours[100] = {};
    colours[99] = kMarkRed;
    list.m_pColours = colours;
    const Drawn m = DrawRow(list, CDesignReport::MakeValueLine("    #100(1),5 针", "2.00mm", true), 0);
    std::vector<std::string> pieces;
    for (const GdiCall& c : m.texts) pieces.push_back(c.text);
    // Text before the number, the digits, the text after them and the value make four pieces. Only
    // the digits are split off from the label.
    EXPECT_EQ(pieces, (std::vector<std::string>{"    #", "100", "(1),5 针", "2.00mm"}));
    EXPECT_TRUE(m.red);
    // Without a mark flag a "#" stays in one piece and takes no colour.
    colours[11] = kMarkRed;
    // Slot 11 holds the mark colour, so if the number in "#12" were looked up in spite of the
    // missing flag, red pixels would appear.
    const Drawn plain = DrawRow(list, CDesignReport::MakeTextLine("#12 号", false), 0);
    ASSERT_EQ(plain.texts.size(), 1u);
    EXPECT_FALSE(plain.red);
}

TEST_F(DesignInfoDialog, ViewCommandOpensTheDialogOnItsDocument) {
    auto* view = new CDrawingView;
    doc.AddView(view);
    DriverScope scope(&driver);
    CDocument* shown = nullptr;
    driver.scripts.push_back([&](CWnd* w) {
        // The variable leaves null only if the window is the information dialog and its list has
        // rows. The comparison after the command therefore covers both.
        if (auto* dlg = dynamic_cast<CDocInfoDlg*>(w)) shown = dlg->m_list.GetCount() > 0 ? &doc : nullptr;
        Click(w->GetDlgItem(IDOK));
    });
    // The command goes straight to the view, as a menu would route it, and the call returns only
    // after the script has closed the dialog.
    EXPECT_TRUE(view->OnCmdMsg(32771, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(shown, &doc);
    // The test made the view and deletes it, so the document has to let go of it first.
    doc.RemoveView(view);
    delete view;
}

TEST_F(DesignInfoDialog, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CDocInfoDlg::IDD, t));
    // Two thread colours stitched, so that the machine pattern has its
    // marked rows.
    ScopedWorkBuffer work;
    doc.SetOutputMachine(kMachineEmbroidery, kFileDST, -1.0);
    for (int colour : {2, 41}) {
        const POINT pts[] = {{0, 0}, {1000, 0}, {1000, 600}};
        auto* tape = new CTape;
        tape->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 3, colour));
        // The block was added directly to the stitch, so its flags and bounds are brought up to
        // date here, before those of the tape that holds it.
        tape->m_stitch.RecalcFlags();
        tape->m_stitch.RecalcBounds();
        tape->UpdateBounds(1);
        doc.GetCurrentLayer()->AddObject(tape);
    }
    COLORREF colours[100];
    // Fixed colours keep the picture the same on every run. Thread index 2 gives (106, 14, 62) and
    // index 41 gives (173, 17, 171), so the two stitched colours are easy to tell apart.
    for (int i = 0; i < 100; ++i) colours[i] = RGB((i * 53) % 200, (i * 97) % 180, (i * 31) % 220);
    DriverScope scope(&driver);
    CDocInfoDlg dlg(nullptr, &doc);
    driver.scripts.push_back([&](CWnd* w) {
        // Set before the clicks, so the rows that they bring up are painted with these colours and
        // not with a table from elsewhere.
        dlg.m_list.m_pColours = colours;
        Click(w->GetDlgItem(CDocInfoDlg::kIdFile));
        Click(w->GetDlgItem(CDocInfoDlg::kIdDocument));
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_230");
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDOK));
    });
    dlg.DoModal();
}

}  // namespace

namespace {

// With its fonts the list puts the value column behind the widest label,
// kept between half and four fifths of its width, and keeps it after that.
TEST_F(DesignInfoDialog, ValueColumnFollowsTheWidestLabelWithinItsBounds) {
    DriverScope scope(&driver);
    CDocInfoDlg dlg(nullptr, &doc);
    struct Row {
        const char* name;
        int labelChars;
        bool atHalf, atFourFifths;
    };
    const Row rows[] = {{"short labels", 1, true, false}, {"a very long label", 200, false, true}};
    std::vector<std::string> failures;
    driver.scripts.push_back([&](CWnd* w) {
        CRect client;
        dlg.m_list.GetClientRect(&client);
        for (const Row& r : rows) {
            // The font is made anew for each row so that the label is measured in a known one. The
            // size is in tenths of a point: 90 is nine points.
            dlg.m_list.m_fontNormal.DeleteObject();
            ASSERT_TRUE(dlg.m_list.m_fontNormal.CreatePointFont(90, "宋体"));
            // -1 means that no label is waiting to be measured into the column. Without the reset
            // the second row could start from the state of the first.
            dlg.m_list.m_nWidestLabel = -1;
            const InfoLine line = CDesignReport::MakeValueLine(std::string(r.labelChars, 'W').c_str(), "1", false);
            dlg.m_list.MeasureLabel(line);
            EXPECT_GT(dlg.m_list.m_nWidestLabel, 0) << r.name;
            // Drawing turns the measured width into the value column and sets the width back to
            // -1, which is why later drawing keeps the column. A client area 300 wide gives 150
            // for the short label and 240 for the long one.
            DrawRow(dlg.m_list, line, 0);
            if (r.atHalf) {
                EXPECT_EQ(dlg.m_list.m_nValueColumn, client.Width() / 2) << r.name;
            }
            if (r.atFourFifths) {
                EXPECT_EQ(dlg.m_list.m_nValueColumn, client.Width() * 4 / 5) << r.name;
            }
            EXPECT_EQ(dlg.m_list.m_nWidestLabel, -1) << r.name;
        }
        Click(w->GetDlgItem(IDOK));
    });
    dlg.DoModal();
}

}  // namespace

}  // namespace test_file_ui_designinfodlg_test
