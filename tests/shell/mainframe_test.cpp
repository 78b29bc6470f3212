// The main frame's settings, buffers, font libraries, accessors and close,
// and the design window's title, with real frames, documents and views.
#include <algorithm>
#include <fstream>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/devsettings.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/workbuffer.h"
#include "lettering/fontlib.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "tests/shell/mainframefixture.h"
#include "ui/bars/propertybar.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>

namespace test_file_shell_mainframe_test {

namespace {

using namespace mainframetest;

// Drives a real main frame through settings, font lists, parameter choice and close, and looks for
// the effects in the profile, in the frame's members and in what the fixture recorded. The tests
// that change g_initSettings put it back, because it is shared by the whole process. A close that
// goes through destroys the frame, so the test then clears the fixture's pointer; a cancelled
// close keeps it. The title and ruler tests work on a design's child frame, while
// DesignWindowTitle calls the title builder without a window.
TEST_F(MainFrameTest, FreshProfileWritesTheIndicatorDefaultsAtClose) {
    EXPECT_EQ(g_mainWorkBuffer.nSize, 16777216u);
    EXPECT_TRUE(g_mainWorkBuffer.bExists);
    EXPECT_TRUE(OwnsWorkBuffer());
    CloseFrame();
    frame = nullptr;
    struct Row {
        const char* key;
        int expected;
    };
    const Row rows[] = {{"m_nStitchIndicatorID", 42}, {"m_nTimeIndicatorID", 384}, {"m_nObjIndicatorID", 1},
                        {"m_nObjDetIndicatorID", 58}, {"m_nKeyIndicatorID", 15},   {"m_nCoordIndicatorID", 0},
                        {"m_nDocIndicatorID", 128}};
    // The fallback -99 is no expected value, so a key that was not written fails even where 0 is
    // right, as for m_nCoordIndicatorID.
    for (const Row& row : rows)
        EXPECT_EQ(app.GetProfileIntText("STATUS_INDICATOR", row.key, -99), row.expected) << row.key;
    // The frame's buffer went with it.
    EXPECT_EQ(g_mainWorkBuffer.pData, nullptr);
}

TEST_F(MainFrameTest, ChangedIndicatorsAndToolWindowRecordsAreReadBack) {
    app.WriteProfileIntText("STATUS_INDICATOR", "m_nTimeIndicatorID", 7);
    app.WriteProfileIntText("STATUS_INDICATOR", "m_nDocIndicatorID", 3);
    app.WriteProfileIntText("DIALOG", "m_bInitLayerDlg", 1);
    app.WriteProfileIntText("DIALOG", "m_InitLayerDlgPos.right", 321);
    // LoadFrameSettings overwrites the global start-up settings, so the copy is taken before the
    // reload and restored at the end.
    const InitSettings keep = g_initSettings;
    app.WriteProfileIntText("SYSPARA_INIT", "nOperationNum", 5);
    // The fixture's frame already exists when the keys are written, so it has to read them again
    // explicitly.
    frame->LoadFrameSettings();
    EXPECT_EQ(frame->m_nTimeIndicatorID, 7);
    EXPECT_EQ(frame->m_nDocIndicatorID, 3);
    // This key was left alone above, so the reload must keep 42.
    EXPECT_EQ(frame->m_nStitchIndicatorID, 42);
    EXPECT_EQ(frame->m_toolWindows[3].bOpen, 1);
    EXPECT_EQ(frame->m_toolWindows[3].rect.right, 321);
    // A window closed at exit is recorded closed with its last rectangle.
    frame->SaveFrameSettings();
    // bOpen was read as 1 above and 0 is written here, so the save does not simply echo the loaded
    // flag, while the rectangle's 321 is carried through.
    EXPECT_EQ(app.GetProfileIntText("DIALOG", "m_bInitLayerDlg", -1), 0);
    EXPECT_EQ(app.GetProfileIntText("DIALOG", "m_InitLayerDlgPos.right", -1), 321);
    // The start-up section goes both ways with the frame's settings.
    EXPECT_EQ(g_initSettings.nOperationNum, 5);
    g_initSettings.nOperationNum = 6;
    frame->SaveFrameSettings();
    EXPECT_EQ(app.GetProfileIntText("SYSPARA_INIT", "nOperationNum", -1), 6);
    g_initSettings = keep;
}

TEST_F(MainFrameTest, FontLibraryListTakesOnlyValidLibraries) {
    const std::filesystem::path folder = CMainFrame::FontLibraryFolder().c_str();
    std::filesystem::create_directories(folder / "d.CFL");  // a folder is no library
    // Only the user's folder: none of the libraries the program ships.
    SetShippedFontLibFolder(CString((folder / "none").c_str()));
    struct File {
        const char* name;
        std::string bytes;
    };
    // The accepted tag has 14 characters, so 30 zero bytes bring a file to 44 while c.CFL stays at
    // 14. Each other file fails on one point: header, length or extension.
    const File files[] = {
        {"b.CFL", "CORVANTIS_FONX" + std::string(30, '\0')},  // other header
        {"a.CFL", "CORVANTIS_FONT" + std::string(30, '\0')},  // 44 bytes
        {"c.CFL", "CORVANTIS_FONT"},                          // too short
        {"e.CFL", ""},
        {"f.TXT", "CORVANTIS_FONT" + std::string(30, '\0')},
    };
    // The stream is a temporary that closes at the end of each pass, so the bytes are on disk
    // before the list is loaded.
    for (const File& f : files) std::ofstream(folder / f.name, std::ios::binary) << f.bytes;
    frame->LoadFontLibraryList();
    ASSERT_EQ(frame->m_arrFontLibraries.size(), 1u);
    // The list holds the name without its extension, and the lookup below is case-sensitive.
    EXPECT_EQ(frame->m_arrFontLibraries[0], CString("a"));
    EXPECT_EQ(frame->FindFontLibrary("a"), 0);
    EXPECT_EQ(frame->FindFontLibrary("A"), -1);

    std::filesystem::remove_all(folder);
    // Loading again with the folder gone must empty the list, not keep the earlier entry.
    frame->LoadFontLibraryList();
    EXPECT_TRUE(frame->m_arrFontLibraries.empty());
    SetShippedFontLibFolder(CString());
}

// Addresses are compared, not contents: callers must get the very object that belongs to the
// document or to the program, since an equal copy would not take their changes.
TEST_F(MainFrameTest, ObjectParamsFollowTheOptionAndTheAllowFlag) {
    const int keep = g_initSettings.bDocCfgObj;
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(frame->GetActiveDrawingView(), nullptr);
    EXPECT_EQ(frame->GetActiveMDIView(), frame->GetActiveDrawingView());
    g_initSettings.bDocCfgObj = 1;
    // The argument 0 forces the global parameters although the option is on and a design is
    // active.
    EXPECT_EQ(&frame->GetObjectParamsIf(0), &GetGlobalObjectParams());
    EXPECT_EQ(&frame->GetObjectParams(), &doc->m_defaultParams);
    EXPECT_EQ(&frame->GetObjectParamsFor(doc), &doc->m_defaultParams);
    g_initSettings.bDocCfgObj = 0;
    EXPECT_EQ(&frame->GetObjectParams(), &GetGlobalObjectParams());
    EXPECT_EQ(&frame->GetObjectParamsFor(doc), &GetGlobalObjectParams());
    g_initSettings.bDocCfgObj = keep;
}

// The modified flag makes the close ask, and IDCANCEL stops it. Tool windows and shortcuts must be
// released only after the answer, or the surviving frame would have lost them.
TEST_F(MainFrameTest, CloseCancelledAtTheSaveQuestionKeepsToolWindowsAndShortcuts) {
    NewDesign()->SetModifiedFlag(TRUE);
    driver.answer = IDCANCEL;
    CloseFrame();
    EXPECT_EQ(driver.questions, 1);
    ASSERT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_EQ(std::count(record.toolEvents.begin(), record.toolEvents.end(), CMainFrame::kToolCloseAll), 0);
    EXPECT_EQ(record.shortcutsReleased, 0);
    // The settings were saved in any case.
    EXPECT_EQ(app.GetProfileIntText("STATUS_INDICATOR", "m_nStitchIndicatorID", -1), 42);
}

TEST_F(MainFrameTest, ConfirmedCloseTakesToolWindowsAndShortcutsDown) {
    NewDesign()->SetModifiedFlag(TRUE);
    // IDNO declines the save but lets the close go on, unlike IDCANCEL.
    driver.answer = IDNO;
    CloseFrame();
    frame = nullptr;
    EXPECT_EQ(driver.questions, 1);
    EXPECT_EQ(std::count(record.toolEvents.begin(), record.toolEvents.end(), CMainFrame::kToolCloseAll), 1);
    EXPECT_EQ(record.shortcutsReleased, 1);
}

TEST_F(MainFrameTest, DesignWindowTitleShowsZoomLayerAndModified) {
    CDrawingDoc* doc = NewDesign();
    auto* child = dynamic_cast<CChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    // The document keeps its zoom as a unit scale; ZoomToUnitScale of the screen's pixel size is
    // 100%, so twice that must read 200%.
    doc->m_dZoom = 2.0 * ZoomToUnitScale(g_dScreenMMPerPixel);
    doc->SetModifiedFlag(TRUE);
    child->OnUpdateFrameTitle(TRUE);
    const CLayer* layer = doc->GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetDisplayName(), CString("第1层"));
    CString text;
    child->GetWindowText(text);
    EXPECT_EQ(text, doc->GetTitle() + " - 200%,第1层 *");
    // The main frame keeps the program's name.
    CString mainText;
    frame->GetWindowText(mainText);
    EXPECT_EQ(mainText, winApp.m_strAppName);
}

// A property bar that has its zoom panel and counts its refreshes.
class ZoomPanelBar : public CPropertyBar {
public:
    // HasZoomPanel follows a plain flag, so a test can make the panel appear without building one.
    explicit ZoomPanelBar(CFrameWnd* frame) : CPropertyBar(frame) {}
    bool zoomPanel = false;
    int refreshes = 0;
    bool HasZoomPanel() const override { return zoomPanel; }
    void ShowZoomPanel(CDrawingView*) override { ++refreshes; }
};

TEST_F(MainFrameTest, ZoomChangeRefreshesTheZoomPanelOnlyWhileItExists) {
    NewDesign();
    auto* child = dynamic_cast<CChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    ZoomPanelBar bar(frame);
    // The frame now points at a local bar. The pointer must be cleared before the bar leaves
    // scope, and the checks in between are EXPECTs so that this line is reached.
    frame->m_pPropertyBar = &bar;
    child->SetRulerZoom(2.0);
    EXPECT_EQ(bar.refreshes, 0);
    bar.zoomPanel = true;
    child->SetRulerZoom(3.0);
    EXPECT_EQ(bar.refreshes, 1);
    frame->m_pPropertyBar = nullptr;
}

TEST(DesignWindowTitle, ZoomPartAndOptionalPieces) {
    struct Row {
        double ratio;
        const char* layer;
        bool modified;
        const char* expected;
    };
    // The ratio times 100 gives the percentage: 0.123 shows as 12%, while values under 1% keep a
    // decimal, so 0.005 shows as 0.5%. A null layer drops the comma along with the name.
    const Row rows[] = {
        {2.0, "第1层", true, "x - 200%,第1层 *"},
        {1.0, "L", false, "x - 100%,L"},
        {0.005, nullptr, false, "x - 0.5%"},
        {0.004, nullptr, true, "x - 0.4% *"},
        {0.01, nullptr, false, "x - 1%"},
        {0.123, nullptr, false, "x - 12%"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BuildDesignWindowTitle("x", row.ratio, row.layer, row.modified), CString(row.expected)) << row.expected;
}

TEST_F(MainFrameTest, RulerUnitsOtherThanTheKnownKindsBecomeMillimetres) {
    NewDesign();
    auto* child = dynamic_cast<CChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    struct Row {
        int kind;
        int expected;
    };
    // Kinds 0 to 4 are kept; 7, 9 and -3 fall back to 1, millimetres.
    const Row rows[] = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {1, 1}, {7, 1}, {9, 1}, {-3, 1}};
    for (const Row& row : rows) {
        child->SetRulerUnit(row.kind, CChildFrame::kBothRulers);
        // Both start at -1, which no row expects, so an output left unwritten is noticed.
        int h = -1, v = -1;
        EXPECT_EQ(child->GetRulerUnits(h, v), row.expected) << row.kind;
        EXPECT_EQ(h, row.expected) << row.kind;
    }
    // The last row left both rulers at 1, so a vertical unit still at 1 shows that only the
    // horizontal one changed.
    child->SetRulerUnit(2, CChildFrame::kHorizontalRuler);
    int h = -1, v = -1;
    child->GetRulerUnits(h, v);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(v, 1);
}

}  // namespace

}  // namespace test_file_shell_mainframe_test
