// Control bars driven as a person would: clicks on buttons, drags of
// grippers and frame edges, double clicks on captions; bar state in the
// profile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "platform/gdi/gdiobj.h"
#include "../../support/dialog_driver.h"
#include "platform/win/controls/controls.h"
#include "platform/win/bars/toolbar.h"
#include "wintest.h"

namespace test_file_platform_win_bars_test {

using namespace wintest;

namespace {

// Names the fixture's resource files, 7000.tb and 7000.bmp, which TempDir writes and LoadToolBar
// is asked for. It is not the control id of a bar; those are passed to MakeBar and CreateEx
// separately, 130 for instance.
constexpr UINT kBarId = 7000;
// The same three numbers stand as literal text in the .tb file that TempDir writes, and 57603 in
// strings.txt too, so a change here has to be made there as well.
constexpr UINT ID_NEW = 57600, ID_OPEN = 57601, ID_SAVE = 57603;
// Not in the toolbar resource: these reach a bar through SetButtons. The two group ids have
// handlers in BarFrame's message map and ID_DROP has none, a difference the update test relies on.
constexpr UINT ID_GROUP_A = 32001, ID_GROUP_B = 32002, ID_DROP = 32003;
constexpr UINT kComboId = 1500;

// The static local runs its initialiser on the first call, so the files are written and the folder
// registered once per process; later calls return the same path. The process id in the name keeps
// test processes running side by side out of each other's files.
std::filesystem::path TempDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("stitchora_bars_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "toolbars");
        std::filesystem::create_directories(d / "bitmaps");
        // Gives four items: index 0 is 57600, 1 is 57601, 2 the separator and 3 is 57603. The
        // tests address buttons by these indexes.
        std::ofstream(d / "toolbars" / (std::to_string(kBarId) + ".tb"))
            << "# fixture\nsize 16 15\nbutton 57600\nbutton 57601\nseparator\nbutton 57603\n";
        // One 16 x 15 image for each of the three buttons, 3 * 16 = 48 wide; the separator has no
        // image.
        QImage strip(48, 15, QImage::Format_RGB32);
        strip.fill(Qt::gray);
        strip.save(QString::fromStdString((d / "bitmaps" / (std::to_string(kBarId) + ".bmp")).string()));
        // Each line is an id, a tab and the text. The doubled backslash writes a backslash and an
        // n into the file, not a line break; the tooltip test expects the part before it as the
        // prompt and the part after it as the tip.
        std::ofstream(d / "strings.txt") << "57603\t保存画稿\\n保存\n57345\t就绪\n";
        // Comes after the files are written, so the folder is complete when it becomes known to
        // CToolBar.
        CToolBar::AddResourceFolder(d.string());
        return d;
    }();
    return dir;
}

// Builds the button arguments as Qt reports them: a move has no causing button but Left held, and
// a release no longer counts the released button as held. A move sent through here therefore has
// Left down even when no press came before it.
void Mouse(CWnd* w, QEvent::Type type, QPoint p) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    wintest::Mouse(w, type, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier, p);
}
void ClickAt(CWnd* w, QPoint p) {
    Mouse(w, QEvent::MouseButtonPress, p);
    Mouse(w, QEvent::MouseButtonRelease, p);
}
// Integer division rounds towards the left and top: a button from 0 to 25 gives x = 12.
QPoint Centre(const CRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Sends a mouse event to a widget at a global point (the frame parts that
// are no client area: grippers, captions, edges).
void MouseOnWidget(QWidget* w, QEvent::Type type, QPoint global) {
    // Worked out anew for each event, because a floating frame moves during a drag: the same
    // global point can then be another local one. Callers give a whole drag in global points.
    const QPoint local = w->mapFromGlobal(global);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    // Delivered synchronously, so the handlers have run when this returns and the event can live
    // on the stack.
    QApplication::sendEvent(w, &e);
}

// Draws nothing; the tests use its rectangle to see how much room the bars leave.
class BarView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// The frame records what its bars send.
class BarFrame : public CFrameWnd {
public:
    // Filled before the base class routes the command, so an id is recorded whether or not a
    // handler exists for it.
    std::vector<UINT> commands;
    // The item's command id and its button rectangle, one entry for each TBN_DROPDOWN.
    std::vector<std::pair<int, CRect>> dropDowns;
    // Read by OnUpdateSave, so a change shows on the button after the next OnIdleUpdateCmdUI and
    // not before.
    BOOL saveEnabled = TRUE;
    // The id is in the low word of wParam; the high word carries the notification code and is
    // dropped for the record.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (static_cast<int>(hdr->code) == TBN_DROPDOWN) {
            const auto* nm = reinterpret_cast<const NMTOOLBAR*>(lParam);
            // For this notification iItem is the command id, whereas CustomBar below gets an index
            // in iItem with TBN_GETBUTTONINFO. The rectangle is copied, as the structure belongs
            // to the sender.
            dropDowns.emplace_back(nm->iItem, CRect(nm->rcButton));
            *pResult = TBDDRET_DEFAULT;
            // Ends the handling here; the remaining notifications go on to the base class.
            return TRUE;
        }
        return CFrameWnd::OnNotify(wParam, lParam, pResult);
    }
    // A menu with a command and an owner-drawn item.
    static constexpr UINT kOwnerItem = 32500;
    // Item data of the menu items measured, 77 for the one that BuildMenu adds.
    std::vector<UINT_PTR> measured;
    std::vector<std::pair<UINT_PTR, CRect>> drawn;
    // The item count of each popup at the moment it opened.
    std::vector<UINT> popups;
    int menuLoopsEnded = 0;
    // Builds a menu bar with one popup of two items, a command and an owner-drawn one. The menu
    // tests depend on that count and on the item data 77.
    void BuildMenu() {
        CMenu popup;
        popup.CreatePopupMenu();
        popup.AppendMenu(MF_STRING, ID_SAVE, "保存(&S)");
        // With MF_OWNERDRAW the last argument is the item's data and not a text. The 77 travels as
        // a pointer value and comes back as itemData in OnMeasureItem and OnDrawItem.
        popup.AppendMenu(MF_OWNERDRAW, kOwnerItem, reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(77)));
        m_menu.CreateMenu();
        // Detach hands the menu handle over to the menu bar. Without it the local popup would
        // destroy the menu at the end of this method.
        m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "文件(&F)");
        DrawMenuBar();
    }
    // Controls can be owner-drawn through the same message, so anything but a menu is passed over.
    // The 90 x 20 set here must come back as the size hint of the item's widget.
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT m) override {
        if (m->CtlType != ODT_MENU) return;
        measured.push_back(m->itemData);
        m->itemWidth = 90;
        m->itemHeight = 20;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT d) override {
        if (d->CtlType == ODT_MENU) drawn.emplace_back(d->itemData, CRect(d->rcItem));
    }
    void OnInitMenuPopup(CMenu* m, UINT, BOOL) override { popups.push_back(static_cast<UINT>(m->GetMenuItemCount())); }
    void OnExitMenuLoop(BOOL) override { ++menuLoopsEnded; }
    // Empty, but needed: a command with a handler in the message map keeps its button enabled at
    // the idle update, while one without is disabled.
    void OnNew() {}
    void OnSave() {}
    void OnUpdateSave(CCmdUI* ui) { ui->Enable(saveEnabled); }
    DECLARE_MESSAGE_MAP()
};
// ID_OPEN and ID_DROP have no entry, so the idle update finds no handler for them. Both group ids
// share OnNew, since the tests look at the check state and not at what the handler does.
BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
    ON_COMMAND(ID_NEW, &BarFrame::OnNew)
    ON_COMMAND(ID_SAVE, &BarFrame::OnSave)
    ON_UPDATE_COMMAND_UI(ID_SAVE, &BarFrame::OnUpdateSave)
    ON_COMMAND(ID_GROUP_A, &BarFrame::OnNew)
    ON_COMMAND(ID_GROUP_B, &BarFrame::OnNew)
END_MESSAGE_MAP()

class Bars : public ::testing::Test {
protected:
    // The order matters: TempDir has to write strings.txt before it is loaded, and the frame must
    // exist before the view is created in it. The view gets its size from RecalcLayout, hence the
    // empty rectangle at its creation.
    void SetUp() override {
        TempDir();
        ASSERT_TRUE(LoadLanguageStringTable((TempDir() / "strings.txt").string().c_str()));
        // Made with new and not deleted by the fixture: by MFC's rule frames and views delete
        // themselves once their window is destroyed. They must not be put on the stack or into a
        // unique_ptr, unlike the toolbars in owned.
        frame = new BarFrame;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        // A fixed size at the screen's origin, because the tests use fixed global points such as
        // (300, 200) and (400, 400) that have to lie inside the frame.
        frame->Widget()->setGeometry(0, 0, 800, 600);
        frame->ShowWindow(SW_SHOW);
        view = new BarView;
        // AFX_IDW_PANE_FIRST marks the window that receives the room left over by the bars. With
        // another id the view would not follow the layout, and the ViewRect checks would mean
        // nothing.
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, AFX_IDW_PANE_FIRST));
        frame->RecalcLayout();
    }
    void TearDown() override {
        frame->DestroyWindow();
        // Objects given to deleteLater are freed when this event is delivered, and an ordinary
        // processEvents need not do that. Sending it here keeps widgets of one test from living on
        // into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetLanguageStringTable();
    }
    // The fixture keeps the object and the caller gets a plain pointer, which stays valid when
    // owned grows, since the vector moves the unique_ptrs and not the bars. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    CToolBar* MakeBar(UINT id, DWORD style) {
        auto* bar = new CToolBar;
        owned.emplace_back(bar);
        EXPECT_TRUE(bar->CreateEx(frame, TBSTYLE_FLAT, style, CRect(0, 3, 3, 3), id));
        EXPECT_TRUE(bar->LoadToolBar(kBarId));
        // The caption, "bar 130" for id 130, becomes the title of the mini frame when the bar
        // floats.
        bar->SetWindowText(("bar " + std::to_string(id)).c_str());
        return bar;
    }
    // In screen coordinates, like WindowRect, so the two can be compared; GetItemRect answers in
    // the bar's own coordinates.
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
    // Freed with the fixture object, after TearDown has destroyed the frame and the bars' windows
    // with it.
    std::vector<std::unique_ptr<CToolBar>> owned;
};

TEST_F(Bars, ToolbarButtonsFromTheResourceWithSizesAndAComboOnAWideSeparator) {
    CToolBar* bar = MakeBar(130, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER);
    bar->SetSizes(CSize(25, 24), CSize(16, 16));
    // The separator counts as an item: three buttons and one separator.
    EXPECT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(bar->CommandToIndex(ID_SAVE), 3);
    EXPECT_EQ(bar->CommandToIndex(12345), -1);
    CRect rc;
    bar->GetItemRect(0, &rc);
    EXPECT_EQ(rc.Width(), 25);
    EXPECT_EQ(rc.Height(), 24);
    EXPECT_EQ(bar->GetButtonStyle(2), TBBS_SEPARATOR);

    // For a separator the last argument is a width in pixels, not an image index. The item takes
    // the combo's id, so the gap and the control placed over it belong together.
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
    // The combo is a local object, so its window is closed while its parent bar still exists.
    combo.DestroyWindow();
}

TEST_F(Bars, ButtonLabelsUnderOrRightOfTheImage) {
    CToolBar* bar = MakeBar(130, WS_CHILD | WS_VISIBLE | CBRS_TOP);
    // The size before any text is set, against which each row below is compared.
    CRect plain;
    bar->GetItemRect(0, &plain);
    struct Row {
        const char* name;
        DWORD style, exStyle;
        BYTE buttonStyle;
        int textRows;
        bool wider, taller;
    };
    // The five rows run on the same bar one after the other. Each sets the style, the extended
    // style, the text rows and the button style, so nothing carries over from the row before. The
    // last one must bring the button back to its plain size although it has a text.
    const Row rows[] = {
        {"under the image (as wide as its text)", TBSTYLE_FLAT, 0, TBSTYLE_BUTTON, 1, true, true},
        {"to the right", TBSTYLE_FLAT | TBSTYLE_LIST, 0, TBSTYLE_BUTTON, 1, true, false},
        {"mixed, shown", TBSTYLE_FLAT | TBSTYLE_LIST, TBSTYLE_EX_MIXEDBUTTONS, BTNS_SHOWTEXT, 1, true, false},
        {"mixed, not shown", TBSTYLE_FLAT | TBSTYLE_LIST, TBSTYLE_EX_MIXEDBUTTONS, TBSTYLE_BUTTON, 1, false, false},
        {"no text rows", TBSTYLE_FLAT, 0, TBSTYLE_BUTTON, 0, false, false},
    };
    CToolBarCtrl& ctrl = bar->GetToolBarCtrl();
    for (const Row& r : rows) {
        ctrl.SetStyle(r.style);
        ctrl.SetExtendedStyle(r.exStyle);
        ctrl.SetMaxTextRows(r.textRows);
        bar->SetButtonStyle(0, r.buttonStyle);
        ASSERT_TRUE(bar->SetButtonText(0, "新建画稿"));
        CRect rc;
        bar->GetItemRect(0, &rc);
        // Comparing two booleans checks both directions: a row with false fails if the button did
        // grow, and one with true fails if it did not.
        EXPECT_EQ(rc.Width() > plain.Width(), r.wider) << r.name;
        EXPECT_EQ(rc.Height() > plain.Height(), r.taller) << r.name;
    }
    // The text is kept even though the last row, with zero text rows, does not show it.
    EXPECT_EQ(bar->GetButtonText(0), "新建画稿");
    // MAKELONG puts 81 into the low word and 5 into the high word, which gives 0x00050051.
    EXPECT_EQ(GetComCtlVersion(), static_cast<DWORD>(MAKELONG(81, 5)));
}

TEST_F(Bars, UpdateHandlersChecksGroupsAndDropDowns) {
    CToolBar* bar = MakeBar(130, WS_CHILD | WS_VISIBLE | CBRS_TOP);
    // The id 0 makes a separator, so Save is at index 1, the group at 3 and 4, and the drop-down
    // at 5.
    const UINT ids[] = {ID_NEW, ID_SAVE, 0, ID_GROUP_A, ID_GROUP_B, ID_DROP};
    ASSERT_TRUE(bar->SetButtons(ids, 6));
    // The two neighbours form one group, in which checking one button unchecks the other.
    bar->SetButtonStyle(3, TBBS_CHECKGROUP);
    bar->SetButtonStyle(4, TBBS_CHECKGROUP);
    // Splits a drop-down button into a face and an arrow of its own; the click near the right edge
    // further down aims at that arrow.
    bar->GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    bar->SetButtonStyle(5, TBBS_DROPDOWN);
    frame->RecalcLayout();
    // Asks for the rectangle each time it is called, because styles and layout can change the
    // widths between two clicks.
    auto item = [&](int i) {
        CRect r;
        bar->GetItemRect(i, &r);
        return r;
    };

    frame->saveEnabled = FALSE;
    // The handlers are asked only in this call; it carries saveEnabled over to the button.
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(bar->GetButtonStyle(1) & TBBS_DISABLED);
    ClickAt(bar, Centre(item(1)));
    EXPECT_TRUE(frame->commands.empty()) << "a disabled button sends nothing";
    EXPECT_TRUE(bar->GetButtonStyle(5) & TBBS_DISABLED) << "no handler: disabled";
    frame->saveEnabled = TRUE;
    frame->OnIdleUpdateCmdUI();
    ClickAt(bar, Centre(item(1)));
    // Exactly one command, so the earlier click on the disabled button left nothing behind either.
    ASSERT_EQ(frame->commands.size(), 1u);
    EXPECT_EQ(frame->commands[0], ID_SAVE);

    // These clicks add commands to the frame's record too, so the count of one checked above no
    // longer holds from here on.
    ClickAt(bar, Centre(item(3)));
    ClickAt(bar, Centre(item(4)));
    EXPECT_FALSE(bar->GetButtonStyle(3) & TBBS_CHECKED);
    EXPECT_TRUE(bar->GetButtonStyle(4) & TBBS_CHECKED);
    ClickAt(bar, Centre(item(3)));
    EXPECT_TRUE(bar->GetButtonStyle(3) & TBBS_CHECKED);
    EXPECT_FALSE(bar->GetButtonStyle(4) & TBBS_CHECKED);

    // The arrow of a drop-down button (enable it first: give it a handler).
    bar->SetButtonStyle(5, TBBS_DROPDOWN);
    // The style just set has no TBBS_DISABLED, which clears what the idle update put there.
    // Another OnIdleUpdateCmdUI before the click would disable the button again, as ID_DROP has no
    // handler.
    const CRect drop = item(5);
    // Three pixels inside the right edge is on the arrow; the centre would be on the face of the
    // button.
    ClickAt(bar, QPoint(drop.right - 3, (drop.top + drop.bottom) / 2));
    ASSERT_EQ(frame->dropDowns.size(), 1u);
    EXPECT_EQ(frame->dropDowns[0].first, static_cast<int>(ID_DROP));
    // The notification carries the rectangle of the whole button, not of the arrow alone.
    EXPECT_EQ(frame->dropDowns[0].second, drop);
}

TEST_F(Bars, DockingWithoutAPositionTakesTheSideOfTheAlignment) {
    // Has to come before the first DockControlBar, since it provides the frame's dock bars.
    frame->EnableDocking(CBRS_ALIGN_ANY);
    struct Row {
        DWORD style;
        UINT dockId;
    };
    // The styles differ in their low sixteen bits, 0x2800, 0x1400 and 0x8200. DockControlBar is
    // called without a side, so the style alone must decide which dock bar is used.
    const Row rows[] = {{0x50402800, AFX_IDW_DOCKBAR_TOP}, {0x50401400, AFX_IDW_DOCKBAR_LEFT},
                        {0x50408200, AFX_IDW_DOCKBAR_BOTTOM}};
    std::vector<CToolBar*> bars;
    for (const Row& r : rows) {
        // The ids run 200, 201 and 202, from the number of bars made so far.
        CToolBar* bar = MakeBar(static_cast<UINT>(200 + bars.size()), r.style);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar);
        bars.push_back(bar);
        // Stops the test before the next line would go through a null dock bar.
        ASSERT_TRUE(bar->DockBar()) << r.style;
        EXPECT_EQ(static_cast<UINT>(bar->DockBar()->GetDlgCtrlID()), r.dockId) << std::hex << r.style;
    }
    // Taken after the whole loop, because docking a later bar can move or resize the earlier ones.
    const CRect top = WindowRect(bars[0]), left = WindowRect(bars[1]), bottom = WindowRect(bars[2]);
    const CRect v = ViewRect();
    EXPECT_LE(top.bottom, v.top);
    EXPECT_LE(left.right, v.left);
    EXPECT_GE(bottom.top, v.bottom);

    // At the first's rectangle moved one pixel right: the same row, after it.
    CToolBar* next = MakeBar(210, 0x50402800);
    next->EnableDocking(CBRS_ALIGN_ANY);
    // Docks it without a position first, so the call below moves a bar that is already docked.
    frame->DockControlBar(next);
    CRect at = WindowRect(bars[0]);
    // Moves both edges, so the size stays. The one pixel puts the new bar behind the first in the
    // order along the row without reaching into another row.
    at.OffsetRect(1, 0);
    frame->DockControlBar(next, AFX_IDW_DOCKBAR_TOP, &at);
    EXPECT_EQ(WindowRect(next).top, WindowRect(bars[0]).top);
    EXPECT_GE(WindowRect(next).left, WindowRect(bars[0]).right);
    // One row in total: the new bar opened none, and none is left from its first docking.
    EXPECT_EQ(bars[0]->DockBar()->Rows().size(), 1u);

    // Below a left bar: the same column, under it.
    CToolBar* under = MakeBar(211, 0x50401400);
    under->EnableDocking(CBRS_ALIGN_ANY);
    at = WindowRect(bars[1]);
    // In a left dock bar the order runs downwards, so the pixel goes to y here instead of x.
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
    // The place and the view's top before floating, for comparison after the bar has been docked
    // back.
    const CRect docked = WindowRect(bar);
    const int viewTopDocked = ViewRect().top;

    frame->FloatControlBar(bar, CPoint(300, 200));
    ASSERT_TRUE(bar->IsFloating());
    // While the bar floats its parent frame is the mini frame; docked, it is the main frame.
    CFrameWnd* mini = bar->GetParentFrame();
    ASSERT_NE(mini, frame);
    EXPECT_EQ(mini->GetWindowText(), "bar 130");
    EXPECT_EQ(WindowRect(mini).TopLeft(), CPoint(300, 200));
    EXPECT_LT(ViewRect().top, viewTopDocked) << "the view took the room";

    // A double click on the caption docks it where it was.
    const QPoint caption(305, 200 + CMiniDockFrameWnd::kEdge + 3);
    // The full sequence Qt sends for a double click. The first press and release at the same point
    // must not count as a drag.
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonPress, caption);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonRelease, caption);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonDblClick, caption);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonRelease, caption);
    QCoreApplication::processEvents();
    // Lets the closed mini frame go now. The variable mini is not used again until it has been
    // read anew below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(bar->IsFloating());
    EXPECT_EQ(WindowRect(bar), docked);
    EXPECT_EQ(ViewRect().top, viewTopDocked);

    // A double click on the docked bar floats it where it floated before;
    // dragging its caption onto the top side docks it there.
    const CRect docked2 = WindowRect(bar);
    // Near the right end of the bar, past its last button, since a double click on a button would
    // not be one on the bar itself. The point is global.
    const QPoint empty(docked2.right - 3, docked2.top + 3);
    MouseOnWidget(bar->ClientWidget(), QEvent::MouseButtonDblClick, empty);
    MouseOnWidget(bar->ClientWidget(), QEvent::MouseButtonRelease, empty);
    ASSERT_TRUE(bar->IsFloating());
    EXPECT_EQ(WindowRect(bar->GetParentFrame()).TopLeft(), CPoint(300, 200));
    mini = bar->GetParentFrame();
    // The point of the first double click is still right, because the frame has come back to (300,
    // 200).
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonPress, caption);
    // 305 - 280 = 25. The frame's left edge moves along from 300 to 20, and y lies two pixels
    // below the top of the place where the bar was docked.
    const QPoint overTop(caption.x() - 280, docked2.top + 2);  // the frame moves with the pointer
    MouseOnWidget(mini->Widget(), QEvent::MouseMove, overTop);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonRelease, overTop);
    QCoreApplication::processEvents();
    ASSERT_FALSE(bar->IsFloating());
    EXPECT_EQ(static_cast<UINT>(bar->DockBar()->GetDlgCtrlID()), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(ViewRect().top, viewTopDocked);

    // The last argument asks for no delay, so the layout is done on return and ViewRect can be
    // read without processing events.
    frame->ShowControlBar(bar, FALSE, FALSE);
    EXPECT_LT(ViewRect().top, viewTopDocked);
    // The bar's id as a command toggles it, checked while it shows.
    CTestCmdUI ui;
    ui.m_nID = 130;
    ui.DoUpdate(frame, TRUE);
    EXPECT_EQ(ui.m_nCheck, 0);
    // The bar is hidden at this point, so the toggle shows it and the view gives the room back.
    frame->SendMessage(WM_COMMAND, 130);
    EXPECT_EQ(ViewRect().top, viewTopDocked);
}


// ---- layout requests, the non-client area and the dock context

class RecordingBar : public CControlBar {
public:
    // One call of CalcDynamicLayout: its mode flags and the hit test the dock context held at that
    // moment, or -1 if there was no dock context.
    struct Request {
        DWORD mode;
        int hit;
    };
    std::vector<Request> requests;
    int ncDowns = 0;
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(120, 30); }
    // The answer is the same for any mode, so the layout does not depend on the question. What
    // counts is what was asked and when.
    CSize CalcDynamicLayout(int, DWORD mode) override {
        requests.push_back({mode, m_pDockContext ? m_pDockContext->m_nHitTest : -1});
        return CSize(120, 30);
    }
    // On entry rgrc[0] is the window rectangle, on return the client rectangle. Moving its left
    // edge leaves a strip 10 pixels wide outside the client area.
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* p) override { p->rgrc[0].left += 10; }
    // Reports any point as caption, so a press on the strip arrives as a non-client press in
    // OnNcLButtonDown.
    UINT OnNcHitTest(CPoint) override { return HTCAPTION; }
    // Starts the drag by hand. It uses the dock context directly, so EnableDocking has to have
    // been called on the bar before a press arrives.
    void OnNcLButtonDown(UINT, CPoint pt) override {
        ++ncDowns;
        m_pDockContext->StartDrag(pt);
    }
    // True if one request has all bits of flag set and, where given, that hit test. The default -2
    // means any hit, as -1 already stands for no dock context. A flag of 0 matches every mode, so
    // Asked(0, HTRIGHT) looks at the hit test alone.
    bool Asked(DWORD flag, int hit = -2) const {
        for (const Request& r : requests)
            if ((r.mode & flag) == flag && (hit == -2 || r.hit == hit)) return true;
        return false;
    }
};

TEST_F(Bars, LayoutRequestsNonClientAreaAndDragsOfTheDockContext) {
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // A local object, so the test closes its window itself at the end, before the object goes out
    // of scope.
    RecordingBar bar;
    ASSERT_TRUE(bar.Create(nullptr, "recorder", WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, CRect(0, 0, 120, 30),
                           frame, 300));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    EXPECT_TRUE(bar.Asked(LM_HORZDOCK));
    CRect window = WindowRect(&bar);
    CPoint client(0, 0);
    bar.ClientToScreen(&client);
    EXPECT_EQ(client.x, window.left + 10) << "WM_NCCALCSIZE took 10 pixels at the left";
    EXPECT_EQ(client.y, window.top);

    // Floating, sized by its right edge.
    frame->FloatControlBar(&bar, CPoint(300, 200));
    CFrameWnd* mini = bar.GetParentFrame();
    ASSERT_NE(mini, frame);
    // Drops the requests made by docking and floating, so the checks below see those of the resize
    // alone.
    bar.requests.clear();
    const CRect mf = WindowRect(mini);
    // The right edge of a rectangle is exclusive, so right - 1 is the last column inside it. Half
    // the height keeps clear of the corners, which would give another hit test.
    const QPoint edge(mf.right - 1, (mf.top + mf.bottom) / 2);
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonPress, edge);
    MouseOnWidget(mini->Widget(), QEvent::MouseMove, edge + QPoint(40, 0));
    // Checked before the release, so the request must have come during the drag itself; after the
    // release the hit test is back at HTNOWHERE.
    EXPECT_TRUE(bar.Asked(0, static_cast<int>(HTRIGHT))) << "asked while the dock context holds HTRIGHT";
    MouseOnWidget(mini->Widget(), QEvent::MouseButtonRelease, edge + QPoint(40, 0));
    ASSERT_FALSE(bar.requests.empty());
    EXPECT_TRUE(bar.Asked(LM_COMMIT));
    EXPECT_EQ(bar.GetDockContext()->m_nHitTest, static_cast<int>(HTNOWHERE));

    // Docked again, a press on its own edge starts a drag that floats it.
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    QCoreApplication::processEvents();
    ASSERT_FALSE(bar.IsFloating());
    window = WindowRect(&bar);
    // Four pixels from the left lies within the 10 pixels that OnNcCalcSize took off, so the press
    // goes to the outer widget and not to the client widget.
    const QPoint grip(window.left + 4, window.top + 10);
    MouseOnWidget(bar.Widget(), QEvent::MouseButtonPress, grip);
    EXPECT_EQ(bar.ncDowns, 1);
    // A point in the middle area of the frame, away from its sides, so the drag ends with the bar
    // floating instead of docked again.
    MouseOnWidget(bar.Widget(), QEvent::MouseMove, QPoint(400, 400));
    MouseOnWidget(bar.Widget(), QEvent::MouseButtonRelease, QPoint(400, 400));
    EXPECT_TRUE(bar.IsFloating());
    bar.DestroyWindow();
}

// ---- tooltips and fly-by prompts

TEST_F(Bars, FlyByPromptAndTooltipWhileThePointerIsOverAButton) {
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    // The first pane is the one that shows messages; the prompts below are read from pane 0.
    const UINT panes[] = {ID_SEPARATOR, 59137};
    status.SetIndicators(panes, 2);
    // Puts the idle text in the pane first, so that its return can be told from a pane that was
    // empty from the start.
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    CToolBar* bar = MakeBar(130, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
    frame->RecalcLayout();
    CRect save;
    bar->GetItemRect(bar->CommandToIndex(ID_SAVE), &save);
    Mouse(bar, QEvent::MouseMove, Centre(save));
    // Both come from the one string 57603: the part before the separating mark is the prompt, the
    // part after it the tip.
    EXPECT_EQ(status.GetPaneText(0), "保存画稿");
    EXPECT_EQ(bar->GetCurrentTip(), "保存");
    CRect client;
    bar->GetClientRect(&client);
    // Two pixels from the right end of the bar, past the last button: still inside the bar but
    // over no button.
    Mouse(bar, QEvent::MouseMove, QPoint(client.right - 2, 2));
    EXPECT_EQ(status.GetPaneText(0), "就绪");
    EXPECT_EQ(bar->GetCurrentTip(), "");
    // Leaving the bar altogether does the same.
    Mouse(bar, QEvent::MouseMove, Centre(save));
    // A plain move cannot leave the widget, so the leave event is sent by hand. The pointer is
    // first put back on the button, so there is a prompt to take away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar->ClientWidget(), &leave);
    EXPECT_EQ(status.GetPaneText(0), "就绪");
    status.DestroyWindow();
}

// ---- the toolbar control: saved arrangement and the customise dialog

class CustomBar : public CToolBar {
public:
    // The item stays -1 for notifications that name none.
    std::vector<std::pair<int, int>> asked;  // code, item
    // The number of buttons offered to the customise dialog. An index from here on is answered
    // with 0, which ends the questions.
    int offered = 4;
    // The first of the owner's bytes seen at TBN_RESTORE, or 0 if there were none.
    BYTE extraSeen = 0;
    // Stands in for the owner of the toolbar: answers the notifications on the spot and records
    // them in order. Returning FALSE for other messages leaves them to normal handling; any
    // WM_NOTIFY counts as handled, with result 0 unless a case sets another.
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) override {
        if (message != WM_NOTIFY) return FALSE;
        const int code = static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code);
        // The cast is made for any code, but tb is read only in the cases whose notification
        // really carries an NMTOOLBAR.
        auto* tb = reinterpret_cast<NMTOOLBAR*>(lParam);
        int item = -1;
        LRESULT r = 0;
        switch (code) {
        case TBN_GETBUTTONINFO:
            item = tb->iItem;
            if (item < offered) {
                // From 33000 up, apart from the ids in the toolbar resource, so an offered button
                // cannot be taken for one already on the bar.
                tb->tbButton.idCommand = 33000 + item;
                tb->tbButton.iBitmap = item;
                // The buffer belongs to the sender; cchText limits the write, and a longer text
                // would be cut and still terminated.
                std::snprintf(tb->pszText, static_cast<size_t>(tb->cchText), "按钮%d", item);
                r = TRUE;
            }
            break;
        case TBN_QUERYDELETE:
        // A result of TRUE permits the removal or insertion.
        case TBN_QUERYINSERT: item = tb->iItem; r = TRUE; break;
        // The owner puts its own bytes into the saved data. The first one, 0xAB, is what
        // TBN_RESTORE must find at the front again.
        case TBN_SAVE: reinterpret_cast<NMTBSAVE*>(lParam)->pData->assign({0xAB, 0, 0, 0, 2, 0, 0, 0}); break;
        case TBN_RESTORE: {
            const auto* data = reinterpret_cast<NMTBRESTORE*>(lParam)->pData;
            // front() on an empty vector is undefined, hence the check.
            extraSeen = data->empty() ? 0 : data->front();
            break;
        }
        default: break;
        }
        asked.emplace_back(code, item);
        *pResult = r;
        return TRUE;
    }
    std::vector<int> Codes() const {
        std::vector<int> c;
        for (auto& a : asked) c.push_back(a.first);
        return c;
    }
};

TEST_F(Bars, SavedArrangementComesBackAndATruncatedOneChangesNothing) {
    const std::string path = (TempDir() / "profile.ini").string();
    // Set before the first save, so that state is written to a file in the test's own folder.
    SetProfilePath(path.c_str());
    CustomBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 130));
    ASSERT_TRUE(bar.LoadToolBar(kBarId));
    CToolBarCtrl& ctrl = bar.GetToolBarCtrl();
    ctrl.SaveState("DrawingBarSet00001", "Customize");
    // The items behind a deleted one move up, so deleting index 0 twice removes 57600 and 57601
    // and leaves the separator and Save.
    ctrl.DeleteButton(0);
    ctrl.DeleteButton(0);
    ASSERT_EQ(ctrl.GetButtonCount(), 2);
    ASSERT_TRUE(ctrl.RestoreState("DrawingBarSet00001", "Customize"));
    EXPECT_EQ(ctrl.GetButtonCount(), 4);
    EXPECT_EQ(bar.CommandToIndex(ID_SAVE), 3);
    EXPECT_EQ(bar.extraSeen, 0xAB) << "the owner's bytes came first";

    // The stored value as text, from which the damaged ones are cut. Two characters make one byte.
    const CString whole = GetProfileString("DrawingBarSet00001", "Customize", "");
    struct Row {
        const char* name;
        CString value;
    };
    // Each row breaks the value in another way: one byte missing, half a byte missing, a first
    // byte that is no hex number, and nothing at all. With 40 characters, for example, the first
    // two would have 38 and 39.
    const Row bad[] = {{"truncated", whole.Left(whole.GetLength() - 2)}, {"odd", whole.Left(whole.GetLength() - 1)},
                       {"not hex", CString("ZZ") + whole.Mid(2)}, {"empty", CString()}};
    // Brings the bar to three buttons, different from the saved four, so a restore that took
    // effect in part or in full would show in the count.
    ctrl.DeleteButton(0);
    for (const Row& row : bad) {
        WriteProfileString("DrawingBarSet00001", "Customize", row.value);
        EXPECT_FALSE(ctrl.RestoreState("DrawingBarSet00001", "Customize")) << row.name;
        EXPECT_EQ(ctrl.GetButtonCount(), 3) << row.name;
    }
    SetProfilePath("");
    bar.DestroyWindow();
}

// Kept outside the hook, because the control has to outlive the hook's return for as long as the
// dialog is open.
std::unique_ptr<CComboBox> g_hookCombo;

TEST_F(Bars, CustomizeAsksTheToolbarThroughItsNotifications) {
    CustomBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 130));
    ASSERT_TRUE(bar.LoadToolBar(kBarId));
    // The former hook is put back after the dialog, as the setting would otherwise last beyond
    // this test.
    const CustomizeHook old = SetCustomizeHook([](CWnd* dlg, CToolBar*) {
        g_hookCombo = std::make_unique<CComboBox>();
        g_hookCombo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 120, 100), dlg, 1000);
    });
    testsupport::DialogDriver driver;
    bool hookSeen = false;
    // Customize does not return while its dialog is open, so the clicks are handed over beforehand
    // as a script that runs on the open dialog.
    driver.scripts.push_back([&](CWnd* dlg) {
        // Finding the combo shows that the hook ran before the script did.
        hookSeen = dlg->GetDlgItem(1000) != nullptr;
        static_cast<CListBox*>(dlg->GetDlgItem(202))->SetCurSel(0);
        testsupport::Click(dlg->GetDlgItem(204));
        testsupport::Click(dlg->GetDlgItem(205));
        testsupport::Click(dlg->GetDlgItem(IDOK));
    });
    {
        // The driver is in force within these braces only, around the one call that opens a
        // dialog.
        testsupport::DriverScope scope(&driver);
        bar.GetToolBarCtrl().Customize();
    }
    SetCustomizeHook(old);
    EXPECT_TRUE(hookSeen);
    std::vector<int> infoItems;
    for (auto& [code, item] : bar.asked)
        if (code == TBN_GETBUTTONINFO) infoItems.push_back(item);
    // Four buttons are offered, so indexes 0 to 3 are answered with TRUE and 4 ends the questions;
    // each index is asked once.
    EXPECT_EQ(infoItems, (std::vector<int>{0, 1, 2, 3, 4}));
    const std::vector<int> codes = bar.Codes();
    // The position of the first such code, or codes.size() if it was never sent. "Less than size"
    // in the checks below therefore means that the notification arrived.
    auto pos = [&](int code) { return std::find(codes.begin(), codes.end(), code) - codes.begin(); };
    ASSERT_LT(pos(TBN_QUERYDELETE), static_cast<long>(codes.size()));
    // The owner is asked before the button goes, and told of the change afterwards.
    EXPECT_LT(pos(TBN_QUERYDELETE), pos(TBN_TOOLBARCHANGE));
    EXPECT_LT(pos(TBN_TOOLBARCHANGE), static_cast<long>(codes.size()));
    EXPECT_LT(pos(TBN_RESET), static_cast<long>(codes.size()));
    // Four items less the one removed. CustomBar only records TBN_RESET and puts nothing back, so
    // the reset does not change the count.
    EXPECT_EQ(bar.GetCount(), 3) << "the first button was removed";
    g_hookCombo.reset();
    bar.DestroyWindow();
}

// ---- status bar panes

class OwnerStatus : public CStatusBar {
public:
    // For each pane drawn, the itemID it was given, which the test expects to be the pane's id and
    // not its index, and its rectangle.
    std::vector<std::pair<UINT, CRect>> drawn;
    void DrawItem(LPDRAWITEMSTRUCT d) override { drawn.emplace_back(d->itemID, CRect(d->rcItem)); }
};

TEST_F(Bars, StatusBarOwnerDrawnPanesTopPlacementAndFontHeight) {
    OwnerStatus status;
    ASSERT_TRUE(status.Create(frame));
    const UINT panes[] = {ID_SEPARATOR, 59137, 59138};
    status.SetIndicators(panes, 3);
    // Set after SetIndicators, which creates the panes these indexes refer to.
    status.SetPaneStyle(1, SBPS_OWNERDRAW);
    status.SetPaneStyle(2, SBPS_OWNERDRAW);
    frame->RecalcLayout();
    // Renders the widget at once, so DrawItem has been called when this returns, without waiting
    // for a paint event.
    status.Widget()->grab();
    // Pane 0 is not owner-drawn, so two entries come from three panes, and entry i - 1 belongs to
    // pane i.
    ASSERT_EQ(status.drawn.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        CRect rc;
        status.GetItemRect(i, &rc);
        EXPECT_EQ(status.drawn[static_cast<size_t>(i - 1)].first, panes[i]);
        EXPECT_EQ(status.drawn[static_cast<size_t>(i - 1)].second, rc) << i;
    }
    EXPECT_GE(WindowRect(&status).top, ViewRect().bottom);

    status.SetStyleBits(0, CBRS_ALIGN_TOP);
    // Lays the frame out again, so that the bar's new side shows in the rectangles compared next.
    frame->RecalcLayout();
    EXPECT_LE(WindowRect(&status).bottom, ViewRect().top);

    CFont small, big;
    // A negative height gives the character height in pixels. 28 is twice 14, and the bar must
    // grow by the same factor, so a fixed margin added to its height would fail the check.
    small.CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "宋体");
    big.CreateFont(-28, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "宋体");
    status.SetFont(&small);
    const int h1 = WindowRect(&status).Height();
    status.SetFont(&big);
    EXPECT_EQ(WindowRect(&status).Height(), 2 * h1);
    // The fonts are declared after the bar and so are destroyed before it; closing the window
    // first means it no longer uses them then.
    status.DestroyWindow();
}


// ---- bar state in the profile

struct Arrangement {
    std::vector<std::vector<std::vector<UINT>>> sides;  // per dock bar: rows of ids
    std::vector<CPoint> floating;                      // frames' top-left, by bar
    std::vector<bool> visible;
    // Compares the three members in turn; the != used by ASSERT_NE follows from it.
    bool operator==(const Arrangement&) const = default;
};

class BarState : public Bars {
protected:
    // Builds the arrangement the state tests start from: 130 and 311 in one row at the top, 353
    // above 149 at the left, 142 at the bottom but hidden, and 502 floating at (300, 200).
    void SetUp() override {
        Bars::SetUp();
        profile = (TempDir() / "state.ini").string();
        // The folder is shared by the tests of one process, so state left by an earlier test must
        // go before the path is set.
        std::filesystem::remove(profile);
        SetProfilePath(profile.c_str());
        frame->EnableDocking(CBRS_ALIGN_ANY);
        // The order fixes the indexes in bars: 0 is 130, 1 is 353, 2 is 142, 3 is 149, 4 is 311
        // and 5 is 502. The tests use these indexes.
        const std::pair<UINT, DWORD> made[] = {{130, 0x50402800}, {353, 0x50401400}, {142, 0x50408200},
                                               {149, 0x50401400}, {311, 0x50402800}, {502, 0x50402800}};
        for (auto [id, style] : made) {
            CToolBar* bar = MakeBar(id, style);
            bar->EnableDocking(CBRS_ALIGN_ANY);
            frame->DockControlBar(bar);
            bars.push_back(bar);
        }
        // Read after all six are docked, because each docking can move the bars docked before it.
        CRect at = WindowRect(bars[1]);
        at.OffsetRect(0, 1);
        frame->DockControlBar(bars[3], AFX_IDW_DOCKBAR_LEFT, &at);  // below 353
        at = WindowRect(bars[0]);
        at.OffsetRect(1, 0);
        frame->DockControlBar(bars[4], AFX_IDW_DOCKBAR_TOP, &at);  // right of 130
        frame->FloatControlBar(bars[5], CPoint(300, 200));
        frame->ShowControlBar(bars[2], FALSE, FALSE);
    }
    void TearDown() override {
        SetProfilePath("");
        Bars::TearDown();
    }
    // Takes a snapshot that can be compared with another. The sides come in the order top, left,
    // bottom, right, so sides[0] is the top and sides[1] the left.
    Arrangement Take() const {
        Arrangement a;
        for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_RIGHT}) {
            // The dock bars exist because SetUp has called EnableDocking; the cast relies on these
            // four ids belonging to dock bars.
            auto* dock = static_cast<CDockBar*>(frame->GetControlBar(id));
            std::vector<std::vector<UINT>> rows;
            for (auto& row : dock->Rows()) {
                rows.emplace_back();
                for (CControlBar* b : row) rows.back().push_back(static_cast<UINT>(b->GetDlgCtrlID()));
            }
            a.sides.push_back(rows);
        }
        for (CToolBar* b : bars) {
            // A docked bar is entered as (-1, -1), which keeps one entry per bar and makes a
            // change between docked and floating show up as a difference.
            CRect rc(-1, -1, -1, -1);
            if (b->IsFloating()) b->GetParentFrame()->GetWindowRect(&rc);
            a.floating.push_back(rc.TopLeft());
            // isHidden tells whether the bar itself was hidden, while isVisible would also depend
            // on its parents being shown.
            a.visible.push_back(!b->Widget()->isHidden());
        }
        return a;
    }
    // Undoes each feature of the starting arrangement: everything goes to the top and is shown, so
    // nothing is at the left, floating or hidden any more. Loading then has to bring all of it
    // back.
    void Rearrange() {
        for (CToolBar* b : bars) {
            frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP);
            frame->ShowControlBar(b, TRUE, FALSE);
        }
        QCoreApplication::processEvents();
    }
    std::string profile;
    std::vector<CToolBar*> bars;
};

TEST_F(BarState, SavedAndLoadedGivesBackSidesRowsOrderFloatingAndVisibility) {
    const Arrangement before = Take();
    // Pins the start down as well, since two equal but wrong snapshots would pass the comparison
    // at the end.
    ASSERT_EQ(before.sides[0], (std::vector<std::vector<UINT>>{{130, 311}}));
    ASSERT_EQ(before.sides[1], (std::vector<std::vector<UINT>>{{353, 149}}));
    frame->SaveBarState("DrawingBarSet00000");
    // The state is spread over sections: one with the suffix -Summary that holds the count, and
    // -Bar0, -Bar1 and so on with one BarID each.
    const int n = GetProfileInt("DrawingBarSet00000-Summary", "Bars", 0);
    // More than six are allowed, because dock bars have sections of their own; the loop below
    // looks for the top one.
    EXPECT_GE(n, 6);
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(GetProfileInt(("DrawingBarSet00000-Bar" + std::to_string(i)).c_str(), "BarID", 0));
    for (UINT id : {130u, 353u, 142u, 149u, 311u, 502u, AFX_IDW_DOCKBAR_TOP})
        EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<int>(id)), ids.end()) << id;

    Rearrange();
    // If rearranging had changed nothing, loading would prove nothing.
    ASSERT_NE(Take(), before);
    frame->LoadBarState("DrawingBarSet00000");
    QCoreApplication::processEvents();
    const Arrangement after = Take();
    // Compared one by one, so that a failure names the part that differs.
    EXPECT_EQ(after.sides, before.sides);
    EXPECT_EQ(after.floating, before.floating);
    EXPECT_EQ(after.visible, before.visible);
}

// A bar saved hidden at a place that the shown bar before it now covers (a
// bar that has grown since the state was saved): loading lays the row out
// without it, so that its saved place comes back unchanged; shown again it
// follows the bar before it.
TEST_F(BarState, AHiddenBarKeepsItsSavedPlaceUnderALongerBarBeforeIt) {
    CToolBar* hidden = bars[2];
    CToolBar* before = bars[4];  // 311, right of 130 in the top row
    // Shown while it is being placed, so that it takes up its place in the row, and hidden again
    // afterwards.
    frame->ShowControlBar(hidden, TRUE, FALSE);
    CRect at = WindowRect(before);
    // Starts one pixel past the other bar's right edge: with that bar from 100 to 200, the
    // rectangle begins at 201.
    at.OffsetRect(at.Width() + 1, 0);
    frame->DockControlBar(hidden, AFX_IDW_DOCKBAR_TOP, &at);
    frame->ShowControlBar(hidden, FALSE, FALSE);
    QCoreApplication::processEvents();
    frame->SaveBarState("DrawingBarSet00000");
    std::string hiddenSection, beforeSection;
    // The sections are found by their BarID, as their order is not something to rely on.
    for (int i = 0, n = GetProfileInt("DrawingBarSet00000-Summary", "Bars", 0); i < n; ++i) {
        const std::string sec = "DrawingBarSet00000-Bar" + std::to_string(i);
        const int id = GetProfileInt(sec.c_str(), "BarID", 0);
        if (id == 142) hiddenSection = sec;
        if (id == 311) beforeSection = sec;
    }
    ASSERT_FALSE(hiddenSection.empty());
    ASSERT_FALSE(beforeSection.empty());
    // The default is 1, so a missing entry fails here just as a bar saved as shown would.
    ASSERT_EQ(GetProfileInt(hiddenSection.c_str(), "Visible", 1), 0);
    const int beforeAt = GetProfileInt(beforeSection.c_str(), "XPos", -1);
    // Halfway into the bar before it: at 100 with a width of 80 this gives 140, inside the 100 to
    // 180 which that bar covers.
    const int place = beforeAt + WindowRect(before).Width() / 2;
    WriteProfileInt(hiddenSection.c_str(), "XPos", place);

    Rearrange();
    frame->LoadBarState("DrawingBarSet00000");
    QCoreApplication::processEvents();
    EXPECT_TRUE(hidden->Widget()->isHidden());
    // Relative to the parent widget, as the saved XPos is, and not in screen coordinates like
    // WindowRect.
    EXPECT_EQ(hidden->Widget()->pos().x(), place);
    // A second save shows that loading did not quietly move the hidden bar; otherwise its place
    // could drift with each save and load.
    frame->SaveBarState("DrawingBarSet00000");
    EXPECT_EQ(GetProfileInt(hiddenSection.c_str(), "XPos", -1), place) << "saved again unchanged";
    EXPECT_EQ(GetProfileInt(beforeSection.c_str(), "XPos", -1), beforeAt);

    frame->ShowControlBar(hidden, TRUE, FALSE);
    QCoreApplication::processEvents();
    EXPECT_GE(WindowRect(hidden).left, WindowRect(before).right) << "shown, it follows the bar before it";
}

TEST_F(BarState, ADamagedStateRestoresTheRestAllOnScreen) {
    frame->SaveBarState("DrawingBarSet00000");
    const int n = GetProfileInt("DrawingBarSet00000-Summary", "Bars", 0);
    // An unknown bar, a floating frame far off every screen, and a count
    // promising sections that are not there.
    for (int i = 0; i < n; ++i) {
        const std::string sec = "DrawingBarSet00000-Bar" + std::to_string(i);
        const int id = GetProfileInt(sec.c_str(), "BarID", 0);
        // The frame has no bar with the id 9999, so this section must be skipped, and 311 is then
        // named by no section.
        if (id == 311) WriteProfileInt(sec.c_str(), "BarID", 9999);
        if (id == 502) {
            WriteProfileInt(sec.c_str(), "XPos", -50000);
            WriteProfileInt(sec.c_str(), "YPos", 90000);
        }
    }
    // With n at 10 the count says 15, while the sections end at -Bar9. Loading must get past the
    // five that are missing.
    WriteProfileInt("DrawingBarSet00000-Summary", "Bars", n + 5);
    Rearrange();
    frame->LoadBarState("DrawingBarSet00000");
    QCoreApplication::processEvents();
    const Arrangement after = Take();
    EXPECT_EQ(after.sides[1], (std::vector<std::vector<UINT>>{{353, 149}}));
    ASSERT_TRUE(bars[5]->IsFloating());
    CRect mini;
    bars[5]->GetParentFrame()->GetWindowRect(&mini);
    const CRect screen = stitchora::win::VirtualScreenRect();
    // Checks the top-left corner, so the frame's caption can be reached again; the saved -50000
    // and 90000 must not have been taken over.
    EXPECT_TRUE(screen.PtInRect(mini.TopLeft())) << mini.left << "," << mini.top;
    EXPECT_FALSE(after.visible[2]);
    // Rearrange showed 311 just before the load, and no section names it any more.
    EXPECT_TRUE(after.visible[4]) << "the bar the state does not name stays as it was";
}


// ---- menus: prompts of highlighted items and owner-drawn items

TEST_F(Bars, HighlightedMenuItemPromptsUntilTheMenuClosesAndOwnerDrawnItems) {
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    const UINT panes[] = {ID_SEPARATOR};
    status.SetIndicators(panes, 1);
    // Set once the status bar has its pane, so that the idle text is there to return when the menu
    // closes.
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    frame->BuildMenu();
    auto* mw = qobject_cast<QMainWindow*>(frame->Widget());
    ASSERT_TRUE(mw);
    // value(0) gives null for an empty list, so the index is used only when there is an entry.
    QMenu* file = mw->menuBar()->actions().value(0) ? mw->menuBar()->actions()[0]->menu() : nullptr;
    ASSERT_TRUE(file);
    // popup returns at once, unlike exec, so the test can go on working with the open menu.
    file->popup(QPoint(10, 10));
    EXPECT_EQ(frame->popups, (std::vector<UINT>{2}));
    QAction* save = nullptr;
    QWidgetAction* owner = nullptr;
    // The command is found by the id in the action's data, the owner-drawn item by its type.
    for (QAction* a : file->actions()) {
        if (a->data().toUInt() == ID_SAVE) save = a;
        if (auto* w = qobject_cast<QWidgetAction*>(a)) owner = w;
    }
    ASSERT_TRUE(save && owner);
    // Raises the signal that a highlight by pointer or key would, without needing the item's
    // position.
    save->hover();
    EXPECT_EQ(status.GetPaneText(0), "保存画稿");
    ASSERT_FALSE(frame->measured.empty());  // asked each time the popup is built
    EXPECT_EQ(frame->measured.back(), 77u);
    QWidget* item = owner->defaultWidget();
    EXPECT_EQ(item->sizeHint(), QSize(90, 20));
    // The widget is taken on its own, outside the menu's layout, so it gets its size by hand. grab
    // then draws it at exactly that size, which the rectangle below confirms.
    item->resize(90, 20);
    item->grab();
    ASSERT_FALSE(frame->drawn.empty());
    EXPECT_EQ(frame->drawn.back().first, 77u);
    EXPECT_EQ(frame->drawn.back().second, CRect(0, 0, 90, 20));
    // Closing the menu must bring back the idle text and report the end of the menu loop exactly
    // once.
    file->hide();
    EXPECT_EQ(status.GetPaneText(0), "就绪");
    EXPECT_EQ(frame->menuLoopsEnded, 1);
    status.DestroyWindow();
}

// A rebuilt menu bar keeps only the menus of its last build: the menus of
// the earlier ones go, not only their entries on the bar.
TEST_F(Bars, RebuildingTheMenuBarLeavesOneSetOfMenus) {
    frame->BuildMenu();
    auto* mw = qobject_cast<QMainWindow*>(frame->Widget());
    ASSERT_TRUE(mw);
    // With the one in BuildMenu this makes six builds, so leftovers would show as more than one
    // menu.
    for (int i = 0; i < 5; ++i) frame->DrawMenuBar();
    // Menus given up with deleteLater go when this event is delivered; counted before that, they
    // would still be children of the bar.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Direct children only, so the menus owned by the bar itself are counted and nothing nested
    // inside them.
    EXPECT_EQ(mw->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(mw->menuBar()->actions().size(), 1);
}

}  // namespace

}  // namespace test_file_platform_win_bars_test
