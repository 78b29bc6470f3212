// Control bars driven as a person would: clicks on buttons, drags of
// grippers and frame edges, double clicks on captions; bar state in the
// profile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "platform/win/controls.h"
#include "platform/win/toolbar.h"
#include "wintest.h"

using namespace wintest;

namespace {

constexpr UINT kBarId = 7000;
constexpr UINT ID_NEW = 57600, ID_OPEN = 57601, ID_SAVE = 57603;
constexpr UINT ID_GROUP_A = 32001, ID_GROUP_B = 32002, ID_DROP = 32003;
constexpr UINT kComboId = 1500;

std::filesystem::path TempDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("stitchora_bars_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "toolbars");
        std::filesystem::create_directories(d / "bitmaps");
        std::ofstream(d / "toolbars" / (std::to_string(kBarId) + ".tb"))
            << "# fixture\nsize 16 15\nbutton 57600\nbutton 57601\nseparator\nbutton 57603\n";
        QImage strip(48, 15, QImage::Format_RGB32);
        strip.fill(Qt::gray);
        strip.save(QString::fromStdString((d / "bitmaps" / (std::to_string(kBarId) + ".bmp")).string()));
        std::ofstream(d / "strings.txt") << "57603\t保存画稿\\n保存\n57345\t就绪\n";
        CToolBar::AddResourceFolder(d.string());
        return d;
    }();
    return dir;
}

void Mouse(CWnd* w, QEvent::Type type, QPoint p) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    wintest::Mouse(w, type, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier, p);
}
void ClickAt(CWnd* w, QPoint p) {
    Mouse(w, QEvent::MouseButtonPress, p);
    Mouse(w, QEvent::MouseButtonRelease, p);
}
QPoint Centre(const CRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Sends a mouse event to a widget at a global point (the frame parts that
// are no client area: grippers, captions, edges).
void MouseOnWidget(QWidget* w, QEvent::Type type, QPoint global) {
    const QPoint local = w->mapFromGlobal(global);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class BarView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// The frame records what its bars send.
class BarFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    std::vector<std::pair<int, CRect>> dropDowns;
    BOOL saveEnabled = TRUE;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (static_cast<int>(hdr->code) == TBN_DROPDOWN) {
            const auto* nm = reinterpret_cast<const NMTOOLBAR*>(lParam);
            dropDowns.emplace_back(nm->iItem, CRect(nm->rcButton));
            *pResult = TBDDRET_DEFAULT;
            return TRUE;
        }
        return CFrameWnd::OnNotify(wParam, lParam, pResult);
    }
    void OnNew() {}
    void OnSave() {}
    void OnUpdateSave(CCmdUI* ui) { ui->Enable(saveEnabled); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
    ON_COMMAND(ID_NEW, &BarFrame::OnNew)
    ON_COMMAND(ID_SAVE, &BarFrame::OnSave)
    ON_UPDATE_COMMAND_UI(ID_SAVE, &BarFrame::OnUpdateSave)
    ON_COMMAND(ID_GROUP_A, &BarFrame::OnNew)
    ON_COMMAND(ID_GROUP_B, &BarFrame::OnNew)
END_MESSAGE_MAP()

class Bars : public ::testing::Test {
protected:
    void SetUp() override {
        TempDir();
        ASSERT_TRUE(LoadLanguageStringTable((TempDir() / "strings.txt").string().c_str()));
        frame = new BarFrame;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        frame->Widget()->setGeometry(0, 0, 800, 600);
        frame->ShowWindow(SW_SHOW);
        view = new BarView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, AFX_IDW_PANE_FIRST));
        frame->RecalcLayout();
    }
    void TearDown() override {
        frame->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetLanguageStringTable();
    }
    CToolBar* MakeBar(UINT id, DWORD style) {
        auto* bar = new CToolBar;
        owned.emplace_back(bar);
        EXPECT_TRUE(bar->CreateEx(frame, TBSTYLE_FLAT, style, CRect(0, 3, 3, 3), id));
        EXPECT_TRUE(bar->LoadToolBar(kBarId));
        bar->SetWindowText(("bar " + std::to_string(id)).c_str());
        return bar;
    }
    CRect ViewRect() const {
        CRect rc;
        view->GetWindowRect(&rc);
        return rc;
    }
    CRect WindowRect(CWnd* w) const {
        CRect rc;
        w->GetWindowRect(&rc);
        return rc;
    }
    BarFrame* frame = nullptr;
    BarView* view = nullptr;
    std::vector<std::unique_ptr<CToolBar>> owned;
};

TEST_F(Bars, ToolbarButtonsFromTheResourceWithSizesAndAComboOnAWideSeparator) {
    CToolBar* bar = MakeBar(130, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER);
    bar->SetSizes(CSize(25, 24), CSize(16, 16));
    EXPECT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(bar->CommandToIndex(ID_SAVE), 3);
    EXPECT_EQ(bar->CommandToIndex(12345), -1);
    CRect rc;
    bar->GetItemRect(0, &rc);
    EXPECT_EQ(rc.Width(), 25);
    EXPECT_EQ(rc.Height(), 24);
    EXPECT_EQ(bar->GetButtonStyle(2), TBBS_SEPARATOR);

    bar->SetButtonInfo(2, kComboId, TBBS_SEPARATOR, 80);
    CRect sep;
    bar->GetItemRect(2, &sep);
    EXPECT_EQ(sep.Width(), 80);
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, sep, bar, kComboId));
    CRect after;
    bar->GetItemRect(3, &after);
    EXPECT_EQ(after.left, sep.right) << "the button after the combo moved along";
    combo.EnableWindow(FALSE);
    frame->OnIdleUpdateCmdUI();  // no handler for the combo: it keeps its state
    EXPECT_FALSE(combo.IsWindowEnabled());
    combo.DestroyWindow();
}

TEST_F(Bars, UpdateHandlersChecksGroupsAndDropDowns) {
    CToolBar* bar = MakeBar(130, WS_CHILD | WS_VISIBLE | CBRS_TOP);
    const UINT ids[] = {ID_NEW, ID_SAVE, 0, ID_GROUP_A, ID_GROUP_B, ID_DROP};
    ASSERT_TRUE(bar->SetButtons(ids, 6));
    bar->SetButtonStyle(3, TBBS_CHECKGROUP);
    bar->SetButtonStyle(4, TBBS_CHECKGROUP);
    bar->GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    bar->SetButtonStyle(5, TBBS_DROPDOWN);
    frame->RecalcLayout();
    auto item = [&](int i) {
        CRect r;
        bar->GetItemRect(i, &r);
        return r;
    };

    frame->saveEnabled = FALSE;
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(bar->GetButtonStyle(1) & TBBS_DISABLED);
    ClickAt(bar, Centre(item(1)));
    EXPECT_TRUE(frame->commands.empty()) << "a disabled button sends nothing";
    EXPECT_TRUE(bar->GetButtonStyle(5) & TBBS_DISABLED) << "no handler: disabled";
    frame->saveEnabled = TRUE;
    frame->OnIdleUpdateCmdUI();
    ClickAt(bar, Centre(item(1)));
    ASSERT_EQ(frame->commands.size(), 1u);
    EXPECT_EQ(frame->commands[0], ID_SAVE);

    ClickAt(bar, Centre(item(3)));
    ClickAt(bar, Centre(item(4)));
    EXPECT_FALSE(bar->GetButtonStyle(3) & TBBS_CHECKED);
    EXPECT_TRUE(bar->GetButtonStyle(4) & TBBS_CHECKED);
    ClickAt(bar, Centre(item(3)));
    EXPECT_TRUE(bar->GetButtonStyle(3) & TBBS_CHECKED);
    EXPECT_FALSE(bar->GetButtonStyle(4) & TBBS_CHECKED);

    // The arrow of a drop-down button (enable it first: give it a handler).
    bar->SetButtonStyle(5, TBBS_DROPDOWN);
    const CRect drop = item(5);
    ClickAt(bar, QPoint(drop.right - 3, (drop.top + drop.bottom) / 2));
    ASSERT_EQ(frame->dropDowns.size(), 1u);
    EXPECT_EQ(frame->dropDowns[0].first, static_cast<int>(ID_DROP));
    EXPECT_EQ(frame->dropDowns[0].second, drop);
}

TEST_F(Bars, DockingWithoutAPositionTakesTheSideOfTheAlignment) {
    frame->EnableDocking(CBRS_ALIGN_ANY);
    struct Row {
        DWORD style;
        UINT dockId;
    };
    const Row rows[] = {{0x50402800, AFX_IDW_DOCKBAR_TOP}, {0x50401400, AFX_IDW_DOCKBAR_LEFT},
                        {0x50408200, AFX_IDW_DOCKBAR_BOTTOM}};
    std::vector<CToolBar*> bars;
    for (const Row& r : rows) {
        CToolBar* bar = MakeBar(static_cast<UINT>(200 + bars.size()), r.style);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar);
        bars.push_back(bar);
        ASSERT_TRUE(bar->DockBar()) << r.style;
        EXPECT_EQ(static_cast<UINT>(bar->DockBar()->GetDlgCtrlID()), r.dockId) << std::hex << r.style;
    }
    const CRect top = WindowRect(bars[0]), left = WindowRect(bars[1]), bottom = WindowRect(bars[2]);
    const CRect v = ViewRect();
    EXPECT_LE(top.bottom, v.top);
    EXPECT_LE(left.right, v.left);
    EXPECT_GE(bottom.top, v.bottom);

    // At the first's rectangle moved one pixel right: the same row, after it.
    CToolBar* next = MakeBar(210, 0x50402800);
    next->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(next);
    CRect at = WindowRect(bars[0]);
    at.OffsetRect(1, 0);
    frame->DockControlBar(next, AFX_IDW_DOCKBAR_TOP, &at);
    EXPECT_EQ(WindowRect(next).top, WindowRect(bars[0]).top);
    EXPECT_GE(WindowRect(next).left, WindowRect(bars[0]).right);
    EXPECT_EQ(bars[0]->DockBar()->Rows().size(), 1u);

    // Below a left bar: the same column, under it.
    CToolBar* under = MakeBar(211, 0x50401400);
    under->EnableDocking(CBRS_ALIGN_ANY);
    at = WindowRect(bars[1]);
    at.OffsetRect(0, 1);
    frame->DockControlBar(under, AFX_IDW_DOCKBAR_LEFT, &at);
    EXPECT_EQ(WindowRect(under).left, WindowRect(bars[1]).left);
    EXPECT_GE(WindowRect(under).top, WindowRect(bars[1]).bottom);
    EXPECT_EQ(bars[1]->DockBar()->Rows().size(), 1u);
}

TEST_F(Bars, FloatingCaptionDoubleClickDocksBackAndHidingGivesTheViewRoom) {
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar* bar = MakeBar(130, 0x50402800);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar);
    const CRect docked = WindowRect(bar);
    const int viewTopDocked = ViewRect().top;

    frame->FloatControlBar(bar, CPoint(300, 200));
    ASSERT_TRUE(bar->IsFloating());
    CFrameWnd* mini = bar->GetParentFrame();
    ASSERT_NE(mini, frame);
    EXPECT_EQ(mini->GetWindowText(), "bar 130");
    EXPECT_EQ(WindowRect(mini).TopLeft(), CPoint(300, 200));
    EXPECT_LT(ViewRect().top, viewTopDocked) << "the view took the room";

    // A double click on the caption docks it where it was.
    const QPoint caption(305, 200 + CMiniDockFrameWnd::kEdge + 3);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonPress, caption);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonRelease, caption);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonDblClick, caption);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonRelease, caption);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(bar->IsFloating());
    EXPECT_EQ(WindowRect(bar), docked);
    EXPECT_EQ(ViewRect().top, viewTopDocked);

    frame->ShowControlBar(bar, FALSE, FALSE);
    EXPECT_LT(ViewRect().top, viewTopDocked);
    // The bar's id as a command toggles it, checked while it shows.
    CTestCmdUI ui;
    ui.m_nID = 130;
    ui.DoUpdate(frame, TRUE);
    EXPECT_EQ(ui.m_nCheck, 0);
    frame->SendMessage(WM_COMMAND, 130);
    EXPECT_EQ(ViewRect().top, viewTopDocked);
}

}  // namespace
