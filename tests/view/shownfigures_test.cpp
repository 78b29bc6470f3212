// The figures the program shows in its edits, each as its edit's decimals
// give it and the same each time it is shown: the option pages when they
// are first shown and after a round of the pages, the rectangle's sheet,
// and the property bar's page bar with and without a design and its
// rectangle panel, each text whole in its control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/propsheet.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "tests/support/dialog_driver.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/rectanglebarpanel.h"
#include "ui/options/optionsheet.h"
#include "ui/sheets/vectorshapepages.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>

namespace test_file_view_shownfigures_test {

using namespace testsupport;

constexpr UINT kOptions = 32951;
// Tab positions of the full options sheet.
enum Tab { kGeneral, kSnap, kHit, kAutoSave, kMonitor, kLink, kIO, kEmb, kPunch, kGraph, kInit, kShortcut, kTabs };

// One edit and the text it shows, first and after a round.
struct Figure {
    const char* what;
    int tab;  // the options tab, or the sheet's page
    int id;
    const char* text;
};

struct Shown {
    std::string first, again;
};

class ShownFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_figures_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SetProfilePath((dir / "Stitchora.ini").c_str());
        app.SetLanguageFolder((dir / "lang").c_str());
        ResetSystemDefaults(0);
        oldDriver = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 1.0;
        child->SetActiveView(view);
        main->MDIActivate(child);
        barFrame = new CFrameWnd;
        ASSERT_TRUE(barFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    }
    void TearDown() override {
        barFrame->DestroyWindow();
        child->SetActiveView(nullptr, FALSE);
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stitchora::win::SetTestDriver(oldDriver);
        ResetSystemDefaults(0);
        SetProfilePath("");
        std::filesystem::remove_all(dir);
    }
    static std::string Text(CWnd* w) { return w ? std::string(w->GetWindowText().c_str()) : std::string("(none)"); }
    static int Width(CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        return r.Width();
    }
    // Whether the edit shows its whole text: as wide as the text needs.
    static bool ShowsWhole(CEdit& edit) { return edit.GetWidthForText(edit.GetWindowText()) <= Width(edit); }
    static bool ShowsWhole(CComboBox& combo) { return combo.GetContentWidth() <= Width(combo); }
    // Each figure's text, read on its page of the sheet when the sheet
    // opens and again after every page has been shown once more.
    static std::vector<Shown> ReadWithRound(CPropertySheet& sheet, const std::vector<Figure>& figures, int pages) {
        std::vector<Shown> shown(figures.size());
        const auto read = [&](bool again) {
            for (size_t i = 0; i < figures.size(); ++i) {
                ChooseTab(sheet.GetTabControl(), figures[i].tab);
                (again ? shown[i].again : shown[i].first) = Text(sheet.GetActivePage()->GetDlgItem(figures[i].id));
            }
        };
        read(false);
        for (int tab = 0; tab < pages; ++tab) ChooseTab(sheet.GetTabControl(), tab);
        read(true);
        return shown;
    }
    static void Expect(const std::vector<Figure>& figures, const std::vector<Shown>& shown) {
        ASSERT_EQ(figures.size(), shown.size());
        for (size_t i = 0; i < figures.size(); ++i) {
            EXPECT_EQ(shown[i].first, figures[i].text) << figures[i].what << ", first shown";
            EXPECT_EQ(shown[i].again, figures[i].text) << figures[i].what << ", after a round of the pages";
        }
    }

    std::filesystem::path dir;
    DialogDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CStitchoraApp app{0x0804};
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CChildFrame* child = nullptr;
    CDrawingView* view = nullptr;
    CFrameWnd* barFrame = nullptr;
};

// The option pages: the sizes with the two decimals their pages give them,
// the counts and pixel sizes with none, as the sheet opens and after a
// round of all its pages.
TEST_F(ShownFiguresTest, OptionPagesShowEachEditWithItsDecimalsFirstAndAfterARound) {
    const std::vector<Figure> figures = {
        {"当前针位大小", kGeneral, 1006, "0.45"},
        {"下针点大小", kGeneral, 1007, "0.10"},
        {"功能码大小", kGeneral, 1008, "1.00"},
        {"起绗点大小", kGeneral, 1012, "1.50"},
        {"自动滚屏行数", kGeneral, 1010, "10"},
        {"形状句柄宽度", kGeneral, 1011, "5"},
        {"通用句柄宽度", kGeneral, 1013, "4"},
        {"向导线实线长", kGeneral, 1009, "30"},
        {"微量移动 水平", kGeneral, 1014, "0.10"},
        {"微量移动 垂直", kGeneral, 1016, "0.10"},
        {"拷贝 水平", kGeneral, 1015, "10.00"},
        {"拷贝 垂直", kGeneral, 1017, "10.00"},
        {"自动保存间隔", kAutoSave, 1001, "30"},
        {"缩放到上/下一视图的次数", kMonitor, 1333, "10"},
        {"最近文件列表文件数", kIO, 1230, "4"},
    };
    std::vector<Shown> shown;
    driver.scripts.push_back([&](CWnd* w) {
        auto& sheet = *static_cast<COptionSheet*>(w);
        shown = ReadWithRound(sheet, figures, kTabs);
        Click(sheet.GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, kOptions);
    ASSERT_TRUE(driver.scripts.empty()) << "the options sheet did not open";
    Expect(figures, shown);
}

// The rectangle's sheet: its centre and size with the two decimals of
// their edits, X beside Y alike, before and after a round of its pages.
TEST_F(ShownFiguresTest, RectangleSheetShowsCentreAndSizeAlikeFirstAndAfterARound) {
    // 40.5 x 20 mm about (125.6, 97.12) mm.
    CRectangle rect(10535, 8712, 14585, 10712);
    const std::vector<Figure> figures = {
        {"宽度", 0, 1103, "40.50"}, {"宽度 %", 0, 1104, "100.00"}, {"高度", 0, 1105, "20.00"},
        {"高度 %", 0, 1106, "100.00"}, {"X", 0, 1107, "125.60"}, {"Y", 0, 1108, "97.12"},
        {"旋转", 0, 1109, "0.00"},
    };
    std::vector<Shown> shown;
    CRectangleSheet sheet(nullptr, &rect, 1, 0);
    driver.scripts.push_back([&](CWnd* w) {
        auto& s = *static_cast<CPropertySheet*>(w);
        shown = ReadWithRound(s, figures, s.GetPageCount());
        Click(s.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    Expect(figures, shown);
}

// The page bar with no design shows the default page of the bar in its
// unit, tenths of a millimetre, and says so whole in its unit list; with a
// design, the design's page in millimetres. The same texts come back when
// the bar is shown again, whatever it showed in between (no design after a
// design is the bar's own page again), each whole in its control.
TEST_F(ShownFiguresTest, PageBarShowsItsFiguresWithAndWithoutADesign) {
    struct Row {
        const char* what;
        CDrawingDoc* design;
        const char *unit, *width, *height, *nudge, *copy;
    } rows[] = {
        {"no design", nullptr, "0.1mm", "4572.00", "3048.00", "1.00", "100.00"},
        {"a design", &doc, "mm", "457.20", "304.80", "0.10", "10.00"},
    };
    CPropertyBar bar(barFrame);
    for (int round = 0; round < 2; ++round) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.what) + (round ? ", shown again" : ", first shown"));
            bar.ShowPagePanel(r.design, r.design ? view : nullptr);
            auto* page = static_cast<CPageBarPanel*>(bar.GetGroupPanel(CPropertyBar::kGroupPage));
            ASSERT_NE(nullptr, page);
            EXPECT_EQ(Text(&page->m_cmbUnit), r.unit);
            EXPECT_TRUE(ShowsWhole(page->m_cmbUnit)) << "the unit list cuts \"" << r.unit << "\"";
            const struct {
                CEditEx* edit;
                const char* text;
            } edits[] = {{&page->m_editWidth, r.width},  {&page->m_editHeight, r.height}, {&page->m_editNudgeX, r.nudge},
                         {&page->m_editNudgeY, r.nudge}, {&page->m_editCopyX, r.copy},    {&page->m_editCopyY, r.copy}};
            for (const auto& e : edits) {
                EXPECT_EQ(Text(e.edit), e.text);
                EXPECT_TRUE(ShowsWhole(*e.edit)) << "\"" << e.text << "\" is cut";
            }
        }
    }
}

// The rectangle panel's scale fields show "100.00" whole, as its other
// edits show theirs.
TEST_F(ShownFiguresTest, RectanglePanelShowsItsScaleWhole) {
    CRectangle rect(1000, 1000, 5000, 3000);
    CPropertyBar bar(barFrame);
    ASSERT_EQ(1, bar.ShowObject(nullptr, &rect, nullptr, 1));
    int group = -1, kind = -1;
    auto* panel = dynamic_cast<CRectangleBarPanel*>(bar.GetActivePanel(group, kind));
    ASSERT_NE(nullptr, panel);
    CShapeBarPanel& c = panel->m_common;
    const struct {
        const char* what;
        CEditEx* edit;
        const char* text;
    } edits[] = {{"x", &c.m_editX, "30.00"},          {"y", &c.m_editY, "20.00"},
                 {"width", &c.m_editWidth, "40.00"},  {"height", &c.m_editHeight, "20.00"},
                 {"width %", &c.m_editScaleX, "100.00"}, {"height %", &c.m_editScaleY, "100.00"}};
    for (const auto& e : edits) {
        EXPECT_EQ(Text(e.edit), e.text) << e.what;
        EXPECT_TRUE(ShowsWhole(*e.edit)) << e.what << ": \"" << e.text << "\" is cut";
    }
}

}  // namespace test_file_view_shownfigures_test
