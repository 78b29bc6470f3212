// A design's page and rulers as a person sets them in the real window, kept
// through saving, a restart of the program and opening the design again:
// the page bar shows the page type, its size and unit as they were saved,
// and the rulers count in the unit they had.
#include <filesystem>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_pagekept_test {

using namespace ::apptest;
namespace fs = std::filesystem;

namespace {

struct Seen {
    int type = -1;
    std::string width, height;
    int unit = -1;
    int rulerH = -1, rulerV = -1;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "type " << s.type << ", " << s.width << " x " << s.height << ", unit " << s.unit << ", rulers "
               << s.rulerH << "/" << s.rulerV;
}

class PageKeptTest : public WalkInTestFolder {
protected:
    CPropertyBar* Bar() { return frame->GetPropertyBar(); }
    CComboBox* Combo(UINT id) { return dynamic_cast<CComboBox*>(Bar()->GetDlgItem(static_cast<int>(id))); }
    void Choose(UINT id, int index) {
        CComboBox* combo = Combo(id);
        ASSERT_NE(nullptr, combo) << id;
        combo->SetCurSel(index);
        Bar()->SendMessage(WM_COMMAND, static_cast<WPARAM>((CBN_SELCHANGE << 16) | id),
                           reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    }
    // The page bar of the active design window, as the pick tool with
    // nothing selected shows it.
    void ShowPageBar() {
        CDrawingView* view = frame->GetActiveDrawingView();
        if (!view) return;
        frame->PreparePropertyBarGroup(CPropertyBar::kGroupPage, -1, 1);
        Bar()->ShowPagePanel(view->GetDrawingDoc(), view);
    }
    // What the page bar and the rulers of the active design window show.
    Seen Shown() {
        Seen s;
        CDrawingView* view = frame->GetActiveDrawingView();
        if (!view) return s;
        ShowPageBar();
        if (CComboBox* type = Combo(CPageBarPanel::kTypeCombo)) s.type = type->GetCurSel();
        if (CComboBox* unit = Combo(CPageBarPanel::kUnitCombo)) s.unit = unit->GetCurSel();
        if (CWnd* w = Bar()->GetDlgItem(CPageBarPanel::kWidth)) s.width = w->GetWindowText().c_str();
        if (CWnd* h = Bar()->GetDlgItem(CPageBarPanel::kHeight)) s.height = h->GetWindowText().c_str();
        if (auto* child = DYNAMIC_DOWNCAST(CChildFrame, view->GetParentFrame())) child->GetRulerUnits(s.rulerH, s.rulerV);
        return s;
    }
};

}  // namespace

TEST_F(PageKeptTest, PageTypeSizeAndRulerUnitComeBackAsSaved) {
    Seen saved;
    {
        CStitchoraApp app(0x0804);
        CDrawingView* view = nullptr;
        CDrawingDoc* doc = nullptr;
        StartAtDesktopSize(app, view, doc);
        ShowPageBar();
        ASSERT_NE(nullptr, Combo(CPageBarPanel::kTypeCombo)) << "the page bar is shown";
        // 页面: "A4" in millimetres.
        Choose(CPageBarPanel::kUnitCombo, kUnitMM);
        Choose(CPageBarPanel::kTypeCombo, 5);
        EXPECT_EQ(5, doc->m_header.m_page.preset);
        saved = Shown();
        EXPECT_EQ(5, saved.type);
        EXPECT_EQ(kUnitMM, saved.unit);
        EXPECT_EQ(kUnitMM, saved.rulerH);
        EXPECT_EQ(kUnitMM, saved.rulerV);
        menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "page.hvd"); });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
        ASSERT_TRUE(fs::exists(dir / "page.hvd"));
        ExitProgram(app);
    }
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    StartAtDesktopSize(app, view, doc);
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "page.hvd"); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
    CDrawingView* opened = frame->GetActiveDrawingView();
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(fs::path(opened->GetDrawingDoc()->GetPathName().c_str()).filename(), "page.hvd");
    EXPECT_EQ(5, opened->GetDrawingDoc()->m_header.m_page.preset);
    EXPECT_EQ(Shown(), saved) << "reopened";
    // A new design beside it starts on the default page, "A3" of 457.2 mm;
    // coming back to the reopened design finds its own page still there.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "新建(&N)"}));
    CDrawingView* fresh = frame->GetActiveDrawingView();
    ASSERT_NE(nullptr, fresh);
    ASSERT_NE(opened, fresh);
    EXPECT_EQ(4, fresh->GetDrawingDoc()->m_header.m_page.preset);
    EXPECT_DOUBLE_EQ(457.2, fresh->GetDrawingDoc()->m_header.m_page.width);
    frame->MDIActivate(opened->GetParentFrame());
    ASSERT_EQ(opened, frame->GetActiveDrawingView());
    EXPECT_EQ(Shown(), saved) << "activated again";
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    ExitProgram(app);
}

// 版面 › 设置页面 with "保存为缺省设置": after a restart the program's new
// design, and one made with 文件 › 新建, has that page type, size and unit,
// with the rulers in that unit.
TEST_F(PageKeptTest, ThePageSavedAsTheDefaultIsTheNewDesignsPageAfterARestart) {
    Seen saved;
    {
        CStitchoraApp app(0x0804);
        CDrawingView* view = nullptr;
        CDrawingDoc* doc = nullptr;
        StartAtDesktopSize(app, view, doc);
        menus.scripts.push_back([](CWnd* dlg) {
            testsupport::ChooseComboItem(dlg->GetDlgItem(1004), kUnitMM);
            testsupport::ChooseComboItem(dlg->GetDlgItem(1000), 5);  // "A4"
            testsupport::Click(dlg->GetDlgItem(1231));                // 保存为缺省设置
            testsupport::Click(dlg->GetDlgItem(IDOK));
        });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"版面(&L)", "设置页面"}));
        ASSERT_TRUE(menus.scripts.empty());
        saved = Shown();
        EXPECT_EQ(5, saved.type);
        EXPECT_EQ(kUnitMM, saved.unit);
        EXPECT_EQ("304.80", saved.width);
        EXPECT_EQ(kUnitMM, saved.rulerH);
        ExitProgram(app);
    }
    // A new process has the built-in start-up settings until it reads the
    // profile.
    ResetSystemDefaults(12);
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    StartAtDesktopSize(app, view, doc);
    EXPECT_EQ(Shown(), saved) << "the design the program starts with";
    EXPECT_EQ(5, doc->m_header.m_page.preset);
    EXPECT_DOUBLE_EQ(304.8, doc->m_header.m_page.width);
    EXPECT_EQ(kUnitMM, doc->m_header.m_page.unit);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "新建(&N)"}));
    CDrawingView* fresh = frame->GetActiveDrawingView();
    ASSERT_NE(nullptr, fresh);
    ASSERT_NE(view, fresh);
    EXPECT_EQ(Shown(), saved) << "文件 › 新建";
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    ExitProgram(app);
}

// The property bar shows the window in front, with the start's zoom tool
// its zoom box: at start, for a design made with 文件 › 新建, and for the
// first design again when its window comes back to the front.
TEST_F(PageKeptTest, ThePropertyBarFollowsTheDesignWindowInFront) {
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    StartAtDesktopSize(app, view, doc);
    const auto shown = [&]() -> CDrawingView* {
        auto* zoom = dynamic_cast<CZoomBarPanel*>(Bar()->GetGroupPanel(CPropertyBar::kGroupZoom));
        return zoom ? zoom->m_pView : nullptr;
    };
    EXPECT_EQ(view, shown()) << "at start";
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "新建(&N)"}));
    CDrawingView* fresh = frame->GetActiveDrawingView();
    ASSERT_NE(nullptr, fresh);
    ASSERT_NE(view, fresh);
    EXPECT_EQ(fresh, shown()) << "文件 › 新建";
    frame->MDIActivate(view->GetParentFrame());
    ASSERT_EQ(view, frame->GetActiveDrawingView());
    EXPECT_EQ(view, shown()) << "the first design's window in front again";
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    ExitProgram(app);
}

}  // namespace test_file_shell_pagekept_test
