// The program's toolbars in a real main window: their right-click menu, the
// customise dialog with its text and icon choices and its Reset, and the
// arrangement kept in the profile across a restart, driven as a person
// would.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "platform/win/sysinfo.h"
#include "platform/win/controls/controls.h"
#include "platform/win/menu.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/controls/toolbarex.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>

namespace test_file_shell_toolbarex_test {

using namespace mainframetest;
using namespace testsupport;

namespace {

constexpr UINT kCloseButton = IDOK;  // "关闭(&C)"
constexpr UINT kResetButton = 205;
constexpr UINT kRemoveButton = 204;
constexpr UINT kCurrentList = 202;

// Answers the modal dialogs by script and the popup menus with a command,
// keeping what each menu showed.
class BarDriver : public DialogDriver {
public:
    struct Item {
        std::string text;
        UINT id;
        bool checked;
    };
    UINT ChoosePopupItem(const CMenu& menu) override {
        items.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            const UINT id = menu.GetMenuItemID(i);
            items.push_back({text.c_str(), id, (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0});
        }
        return choose;
    }
    std::vector<Item> items;
    UINT choose = 0;
};

class ToolBarTest : public MainFrameTest {
protected:
    CToolBarEx& Standard() { return frame->GetToolBar(0); }
    static std::vector<int> Commands(CToolBarEx& bar) {
        std::vector<int> ids;
        for (const TBBUTTON& b : bar.m_buttons) ids.push_back(b.idCommand);
        return ids;
    }
    static int ShownLabels(CToolBarEx& bar) {
        int n = 0;
        for (const TBBUTTON& b : bar.m_buttons) n += (b.fsStyle & BTNS_SHOWTEXT) && b.iString >= 0 ? 1 : 0;
        return n;
    }
    std::string ProfileText() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void RightClick(CWnd& bar, CPoint at) { MouseAt(&bar, QEvent::MouseButtonPress, QPoint(at.x, at.y), Qt::RightButton); }
    // Makes the main window anew, as a restart does.
    void Restart() {
        CloseFrame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame = new RecordingFrame;
        frame->record = &record;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        winApp.m_pMainWnd = frame;
        frame->SetProfile(&app);
        frame->InitFrameState();
        frame->InitFrameSettings();
    }
    BarDriver bars;
};

// A press, move or release of the left button at a screen point, given to
// a window's outer widget (a mini frame's edges and caption are its own).
void MouseOnFrame(CWnd* w, QEvent::Type type, QPoint global) {
    QWidget* target = w->Widget();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(target->mapFromGlobal(global)), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

CRect ScreenRect(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    return r;
}

// Drags an edge of a floating bar's mini frame by (dx, dy) as a person does.
void DragEdge(CWnd* mini, QPoint edge, QPoint by) {
    MouseOnFrame(mini, QEvent::MouseButtonPress, edge);
    MouseOnFrame(mini, QEvent::MouseMove, edge + by / 2);
    MouseOnFrame(mini, QEvent::MouseMove, edge + by);
    MouseOnFrame(mini, QEvent::MouseButtonRelease, edge + by);
    QCoreApplication::processEvents();
}

// The distinct tops of the shown buttons: the bar's rows.
std::vector<int> RowTops(CToolBar& bar) {
    std::vector<int> tops;
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (bar.m_buttons[size_t(i)].fsStyle & TBSTYLE_SEP) continue;
        CRect r;
        bar.GetItemRect(i, &r);
        if (std::find(tops.begin(), tops.end(), r.top) == tops.end()) tops.push_back(r.top);
    }
    std::sort(tops.begin(), tops.end());
    return tops;
}

void ExpectButtonsInside(CToolBar& bar, const char* what) {
    CRect client;
    bar.GetClientRect(&client);
    for (int i = 0; i < bar.GetCount(); ++i) {
        CRect r;
        bar.GetItemRect(i, &r);
        if (r.IsRectEmpty()) continue;
        EXPECT_LE(r.right, client.right) << what << " " << i;
        EXPECT_LE(r.bottom, client.bottom) << what << " " << i;
    }
}

}  // namespace

TEST_F(ToolBarTest, TheRightClickMenuListsTheToolbarsAndOpensTheCustomiseDialog) {
    DriverScope scope(&bars);
    CToolBarEx& bar = Standard();
    ASSERT_EQ(bar.GetDlgCtrlID(), 130);
    CRect first;
    bar.GetItemRect(0, &first);
    const std::vector<int> before = Commands(bar);
    const int width = first.Width();

    // The menu: every toolbar (checked when shown), a separator, "&Customize...".
    bars.choose = 0;
    RightClick(bar, first.CenterPoint());
    ASSERT_GE(bars.items.size(), 3u);
    EXPECT_EQ(bars.items.back().text, "&Customize...");
    EXPECT_EQ(bars.items.back().id, CToolBarEx::kCustomizeCommand);
    EXPECT_EQ(bars.items[bars.items.size() - 2].id, 0u) << "a separator before it";
    std::vector<UINT> listed;
    for (size_t i = 0; i + 2 < bars.items.size(); ++i) listed.push_back(bars.items[i].id);
    for (UINT id : {130u, 353u, 142u, 149u, 502u, 311u, 315u, 351u, 336u})
        EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    EXPECT_EQ(bars.items[0].text, std::string(bar.GetWindowText().c_str()));
    EXPECT_TRUE(bars.items[0].checked);

    // "&Customize..." opens the customise dialog with the two choices;
    // "Selective Text on Right" shows the labels at once.
    bool open = false;
    int labelsWhileOpen = 0, widthWhileOpen = 0;
    std::string title, textChoice, iconChoice;
    bars.scripts.push_back([&](CWnd* w) {
        CCustomizeDialog* dlg = CToolBarEx::GetOpenCustomizeDialog();
        open = dlg != nullptr;
        if (!dlg) return;
        title = w->GetWindowText().c_str();
        CString text, icon;
        dlg->m_comboText->GetLBText(dlg->m_comboText->GetCurSel(), text);
        dlg->m_comboIcon->GetLBText(dlg->m_comboIcon->GetCurSel(), icon);
        textChoice = text.c_str();
        iconChoice = icon.c_str();
        ChooseItem(dlg->m_comboText.get(), 1);
        labelsWhileOpen = ShownLabels(bar);
        CRect now;
        bar.GetItemRect(0, &now);
        widthWhileOpen = now.Width();
        Click(w->GetDlgItem(kCloseButton));
    });
    bars.choose = CToolBarEx::kCustomizeCommand;
    RightClick(bar, first.CenterPoint());
    EXPECT_TRUE(open);
    EXPECT_NE(title.find(" - " + std::string(bar.GetWindowText().c_str())), std::string::npos) << title;
    EXPECT_EQ(textChoice, "No Text Labels");
    EXPECT_EQ(iconChoice, "Small Icons");
    EXPECT_GT(labelsWhileOpen, 0);
    EXPECT_GT(widthWhileOpen, width) << "a label to the right widens the button";
    EXPECT_EQ(bar.GetTextOptions(), CToolBarEx::kTextOnRight);
    EXPECT_EQ(Commands(bar), before);
    EXPECT_NE(GetProfileString("DrawingBarSet00001-Bar0", "Customize", "").GetLength(), 0) << "saved on closing";

    // After a restart the bar shows its labels again.
    Restart();
    CToolBarEx& again = Standard();
    EXPECT_EQ(again.GetTextOptions(), CToolBarEx::kTextOnRight);
    EXPECT_EQ(ShownLabels(again), labelsWhileOpen);
    EXPECT_EQ(Commands(again), before);
}

TEST_F(ToolBarTest, ResetBringsBackTheStartUpButtonsWithoutLabelsAndSmallIcons) {
    DriverScope scope(&bars);
    CToolBarEx& bar = Standard();
    const std::vector<int> before = Commands(bar);
    std::vector<int> afterRemove, afterReset;
    int textAfterReset = -1, iconAfterReset = -1;
    bars.scripts.push_back([&](CWnd* w) {
        CCustomizeDialog* dlg = CToolBarEx::GetOpenCustomizeDialog();
        ASSERT_NE(dlg, nullptr);
        ChooseItem(dlg->m_comboText.get(), 0);
        ChooseItem(dlg->m_comboIcon.get(), 1);
        ChooseItem(static_cast<CListBox*>(w->GetDlgItem(kCurrentList)), 0);
        Click(w->GetDlgItem(kRemoveButton));
        afterRemove = Commands(bar);
        Click(w->GetDlgItem(kResetButton));
        afterReset = Commands(bar);
        textAfterReset = dlg->m_comboText->GetCurSel();
        iconAfterReset = dlg->m_comboIcon->GetCurSel();
        Click(w->GetDlgItem(kCloseButton));
    });
    bar.Customize();
    EXPECT_EQ(afterRemove.size() + 1, before.size());
    EXPECT_EQ(afterReset, before);
    EXPECT_EQ(textAfterReset, CToolBarEx::kNoTextLabels);
    EXPECT_EQ(iconAfterReset, CToolBarEx::kSmallIcons);
    EXPECT_EQ(bar.GetTextOptions(), CToolBarEx::kNoTextLabels);
    EXPECT_EQ(bar.GetIconOptions(), CToolBarEx::kSmallIcons);
    EXPECT_EQ(bar.m_sizeImage.cx, 16);
    EXPECT_EQ(ShownLabels(bar), 0);
}

TEST_F(ToolBarTest, LargeIconsApplyWhenTheDialogCloses) {
    DriverScope scope(&bars);
    CToolBarEx& bar = Standard();
    int iconWhileOpen = -1;
    bars.scripts.push_back([&](CWnd* w) {
        ChooseItem(CToolBarEx::GetOpenCustomizeDialog()->m_comboIcon.get(), 1);
        iconWhileOpen = bar.GetIconOptions();
        Click(w->GetDlgItem(kCloseButton));
    });
    bar.Customize();
    EXPECT_EQ(iconWhileOpen, CToolBarEx::kSmallIcons);
    EXPECT_EQ(bar.GetIconOptions(), CToolBarEx::kLargeIcons);
    EXPECT_EQ(bar.m_sizeImage.cx, 24);
    EXPECT_EQ(bar.m_sizeImage.cy, 24);
    // The buttons' drawings are made at the large size.
    const QPixmap large = bar.ButtonPicture(0, 1.0);
    EXPECT_FALSE(large.isNull());
    EXPECT_EQ(large.width(), 24);
}

TEST_F(ToolBarTest, ABarOutsideTheFramesListNeverTouchesTheProfile) {
    DriverScope scope(&bars);
    CToolBarEx stray;
    ASSERT_TRUE(stray.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), 4321));
    ASSERT_TRUE(stray.LoadToolBar(130));
    stray.InitCustomisation();
    EXPECT_TRUE(stray.GetStateSection().IsEmpty());
    bars.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(kCloseButton)); });
    stray.Customize();
    stray.SaveState();
    EXPECT_EQ(ProfileText().find("Customize"), std::string::npos);
    stray.DestroyWindow();
}

TEST_F(ToolBarTest, StoredArrangementsLoadWholeOrNotAtAll) {
    CToolBarEx& bar = Standard();
    const std::vector<int> start = Commands(bar);
    // A saved arrangement with the third button gone and labels on the right.
    CToolBarCtrl& ctrl = bar.GetToolBarCtrl();
    ctrl.DeleteButton(2);
    bar.SetTextOptions(CToolBarEx::kTextOnRight, TRUE);
    bar.SaveState();
    const CString saved = GetProfileString("DrawingBarSet00001-Bar0", "Customize", "");
    ASSERT_GT(saved.GetLength(), 16);
    const std::vector<int> arranged = Commands(bar);

    // The same buttons as the platform writes them without the options (an
    // arrangement of the program before the options were kept).
    const std::string hex = saved.c_str();
    std::string noOptions = hex.substr(0, 8) + "00000000" + hex.substr(32);

    struct Case {
        const char* what;
        std::string blob;
        bool loads;
        std::vector<int> buttons;
        int text;
    };
    const Case cases[] = {
        {"whole", hex, true, arranged, CToolBarEx::kTextOnRight},
        {"without options", noOptions, true, arranged, CToolBarEx::kNoTextLabels},
        {"truncated", hex.substr(0, hex.size() - 6), false, start, CToolBarEx::kNoTextLabels},
        {"wrong magic", "00" + hex.substr(2), false, start, CToolBarEx::kNoTextLabels},
        {"not hex", "zz" + hex.substr(2), false, start, CToolBarEx::kNoTextLabels},
    };
    for (const Case& c : cases) {
        // Start from the start-up arrangement without labels.
        while (ctrl.GetButtonCount() > 0) ctrl.DeleteButton(0);
        for (const auto& r : bar.GetRecords())
            if (r.inDefaultSet) ctrl.InsertButton(ctrl.GetButtonCount(), &r.button);
        bar.SetTextOptions(CToolBarEx::kNoTextLabels, TRUE);
        WriteProfileString("DrawingBarSet00001-Bar0", "Customize", c.blob.c_str());
        EXPECT_EQ(bar.RestoreState() != FALSE, c.loads) << c.what;
        EXPECT_EQ(Commands(bar), c.buttons) << c.what;
        EXPECT_EQ(bar.GetTextOptions(), c.text) << c.what;
    }
}

TEST_F(ToolBarTest, CustomiseDialogLooksAsItsTemplateSays) {
    DriverScope scope(&bars);
    bars.scripts.push_back([&](CWnd* w) {
        CCustomizeDialog* dlg = CToolBarEx::GetOpenCustomizeDialog();
        ASSERT_NE(dlg, nullptr);
        CRect client, panel;
        w->GetClientRect(&client);
        dlg->GetWindowRect(&panel);
        w->ScreenToClient(&panel);
        EXPECT_TRUE(client.PtInRect(panel.TopLeft())) << "the choices lie in the client area";
        EXPECT_LE(panel.right, client.right);
        EXPECT_LE(panel.bottom, client.bottom);
        CheckControlsApartAndWhole(w->ClientWidget(), "customize_toolbar");
        Click(w->GetDlgItem(kCloseButton));
    });
    Standard().Customize();
}

TEST_F(ToolBarTest, ChildControlsTakeNoRoomInAnUprightBar) {
    CNcMachineBar* machine = frame->GetMachineBar();
    ASSERT_NE(machine, nullptr);
    const CSize upright = machine->CalcFixedLayout(FALSE, FALSE);
    const CSize lying = machine->CalcFixedLayout(FALSE, TRUE);
    // The same bar without the separators that hold its lists.
    CToolBarCtrl& ctrl = machine->GetToolBarCtrl();
    int placeholders = 0;
    for (int i = ctrl.GetButtonCount() - 1; i >= 0; --i) {
        TBBUTTON b;
        ctrl.GetButton(i, &b);
        if ((b.fsStyle & TBSTYLE_SEP) && b.idCommand != 0) {
            ctrl.DeleteButton(i);
            ++placeholders;
        }
    }
    ASSERT_GT(placeholders, 0);
    EXPECT_EQ(machine->CalcFixedLayout(FALSE, FALSE).cy, upright.cy) << "no room, no gaps";
    EXPECT_LT(machine->CalcFixedLayout(FALSE, TRUE).cx, lying.cx) << "lying, the lists take their widths";
}

TEST_F(ToolBarTest, AFloatingBarDraggedNarrowerWrapsAtItsSeparatorsFirst) {
    CToolBarEx& bar = Standard();
    // The groups of the bar: the buttons between separators.
    std::vector<std::pair<int, int>> groups;  // first and last index
    for (int i = 0; i < bar.GetCount(); ++i) {
        const bool sep = (bar.m_buttons[size_t(i)].fsStyle & TBSTYLE_SEP) != 0;
        if (sep) continue;
        if (groups.empty() || (bar.m_buttons[size_t(i - 1)].fsStyle & TBSTYLE_SEP)) groups.push_back({i, i});
        groups.back().second = i;
    }
    ASSERT_GE(groups.size(), 3u);
    ASSERT_GE(groups[1].second - groups[1].first, 1) << "a second group of two buttons or more";
    frame->FloatControlBar(&bar, CPoint(200, 200), CBRS_ALIGN_TOP);
    ASSERT_TRUE(bar.IsFloating());
    CRect a, b;
    bar.GetItemRect(groups[1].first, &a);
    bar.GetItemRect(groups[1].second, &b);
    CRect start;
    bar.GetItemRect(groups[0].first, &start);
    // Room for the first group and half the second: the second starts the
    // next row whole.
    const int width = (a.left + b.right) / 2 - start.left;
    const CSize size = bar.CalcDynamicLayout(width, LM_HORZ | LM_COMMIT);
    bar.MoveWindow(0, 0, size.cx, size.cy);
    CRect first, second, last;
    bar.GetItemRect(groups[1].first, &first);
    bar.GetItemRect(groups[1].second, &second);
    bar.GetItemRect(groups[0].first, &last);
    EXPECT_GT(first.top, last.top) << "the second group moved down";
    EXPECT_EQ(first.top, second.top) << "and stayed together";
    EXPECT_EQ(first.left, 0);
    CRect client;
    bar.GetClientRect(&client);
    for (int i = 0; i < bar.GetCount(); ++i) {
        CRect r;
        bar.GetItemRect(i, &r);
        EXPECT_LE(r.right, std::max<int>(client.right, width)) << i;
    }
}

TEST_F(ToolBarTest, AFloatingBarDraggedByItsBottomEdgeTakesTheRowsOfThatHeight) {
    CToolBarEx& bar = Standard();
    frame->FloatControlBar(&bar, CPoint(200, 200), CBRS_ALIGN_TOP);
    ASSERT_TRUE(bar.IsFloating());
    CFrameWnd* mini = bar.GetParentFrame();
    ASSERT_NE(mini, frame);
    ASSERT_EQ(RowTops(bar).size(), 1u);
    const CRect oneRow = ScreenRect(&bar);

    // Narrowed by its right edge to a third, the bar stands in more rows:
    // the height it then has is one its rows can have.
    CRect m = ScreenRect(mini);
    DragEdge(mini, QPoint(m.right - 1, m.CenterPoint().y), QPoint(-2 * oneRow.Width() / 3, 0));
    const size_t rows = RowTops(bar).size();
    ASSERT_GE(rows, 3u);
    const CRect narrowed = ScreenRect(&bar);
    ExpectButtonsInside(bar, "narrowed");
    // A row that ends at a separator has the separator's width under it.
    for (int i = 0; i + 1 < bar.GetCount(); ++i) {
        const TBBUTTON& b = bar.m_buttons[size_t(i)];
        if (!(b.fsStyle & TBSTYLE_SEP) || !(b.fsState & TBSTATE_WRAP)) continue;
        CRect before, after;
        bar.GetItemRect(i - 1, &before);
        bar.GetItemRect(i + 1, &after);
        EXPECT_EQ(after.top, before.bottom + b.iBitmap) << i;
    }

    // Widened again it is one row; dragged by its bottom edge to the
    // height of those rows it takes exactly that height and as many rows.
    m = ScreenRect(mini);
    DragEdge(mini, QPoint(m.right - 1, m.CenterPoint().y), QPoint(oneRow.Width(), 0));
    ASSERT_EQ(RowTops(bar).size(), 1u);
    EXPECT_EQ(ScreenRect(&bar).Height(), oneRow.Height());
    m = ScreenRect(mini);
    DragEdge(mini, QPoint(m.CenterPoint().x, m.bottom - 1), QPoint(0, narrowed.Height() - oneRow.Height()));
    EXPECT_EQ(ScreenRect(&bar).Height(), narrowed.Height());
    EXPECT_EQ(RowTops(bar).size(), rows);
    EXPECT_LT(ScreenRect(&bar).Width(), oneRow.Width());
    ExpectButtonsInside(bar, "by height");
    // The mini frame holds the bar as it now is.
    EXPECT_EQ(ScreenRect(mini).Height() - ScreenRect(&bar).Height(), m.Height() - oneRow.Height());

    // A height no arrangement has gives the nearest one, never a bar
    // taller than its rows.
    m = ScreenRect(mini);
    DragEdge(mini, QPoint(m.CenterPoint().x, m.bottom - 1), QPoint(0, -5));
    CRect client;
    bar.GetClientRect(&client);
    const std::vector<int> tops = RowTops(bar);
    CRect lastButton;
    bar.GetItemRect(bar.GetCount() - 1, &lastButton);
    EXPECT_EQ(client.bottom, lastButton.bottom);
    ExpectButtonsInside(bar, "between");
}

TEST_F(ToolBarTest, ChildControlsFollowTheHideControlsSwitch) {
    CNcMachineBar* machine = frame->GetMachineBar();
    ASSERT_NE(machine, nullptr);
    CComboBox& list = machine->m_comboMachine;
    const int place = machine->CommandToIndex(CNcMachineBar::kIdMachineList);
    ASSERT_GE(place, 0);
    auto placeHidden = [&] { return (machine->m_buttons[size_t(place)].fsState & TBSTATE_HIDDEN) != 0; };
    frame->ShowWindow(SW_SHOWNORMAL);
    QCoreApplication::processEvents();

    // Docked at the left: the lists hide and their places take no room.
    frame->DockControlBar(machine, AFX_IDW_DOCKBAR_LEFT);
    QCoreApplication::processEvents();
    ASSERT_TRUE(machine->IsVertDocked());
    EXPECT_FALSE(list.IsWindowVisible());
    EXPECT_TRUE(placeHidden());
    const CSize hidden = machine->CalcFixedLayout(FALSE, FALSE);

    // Switched off, the lists stay in every place.
    machine->m_bHideControls = 0;
    machine->GetToolBarCtrl().AutoSize();
    EXPECT_TRUE(list.IsWindowVisible());
    EXPECT_FALSE(placeHidden());
    const CSize shown = machine->CalcFixedLayout(FALSE, FALSE);
    EXPECT_GT(shown.cx, hidden.cx + 100) << "the lists' places take their widths";

    // At the top each list stands at its place, centred down the row.
    machine->m_bHideControls = 1;
    frame->DockControlBar(machine, AFX_IDW_DOCKBAR_TOP);
    QCoreApplication::processEvents();
    EXPECT_FALSE(placeHidden());
    for (UINT id : {CNcMachineBar::kIdMachineLabel, CNcMachineBar::kIdMachineList, CNcMachineBar::kIdFormatList,
                    CNcMachineBar::kIdPrecisionList}) {
        CWnd* child = machine->GetDlgItem(static_cast<int>(id));
        ASSERT_NE(child, nullptr) << id;
        EXPECT_TRUE(child->IsWindowVisible()) << id;
        CRect item, r;
        machine->GetItemRect(machine->CommandToIndex(id), &item);
        child->GetWindowRect(&r);
        machine->ScreenToClient(&r);
        EXPECT_EQ(r.left, item.left) << id;
        EXPECT_GE(r.top, item.top) << id;
        EXPECT_LE(std::abs((r.top + r.bottom) - (item.top + item.bottom)), 1) << id;
    }
}

TEST_F(ToolBarTest, ControlPlaceholdersShowTheFaceColour) {
    CNcMachineBar* machine = frame->GetMachineBar();
    ASSERT_NE(machine, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    QCoreApplication::processEvents();
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    const QColor face(200, 30, 40);
    changed.setColor(QPalette::Button, face);
    QApplication::setPalette(changed);
    machine->SendMessage(0x0015 /* the system colours changed */);
    const QImage picture = machine->ClientWidget()->grab().toImage();
    QApplication::setPalette(before);
    machine->SendMessage(0x0015);

    CRect label, gap;
    machine->GetItemRect(machine->CommandToIndex(CNcMachineBar::kIdMachineLabel), &label);
    ASSERT_FALSE(label.IsRectEmpty());
    // Above the label's text the place shows the face colour ...
    EXPECT_EQ(QColor(picture.pixel(label.left + 1, label.top + 1)), face);
    // ... which a plain separator's place does not.
    int plain = -1;
    for (int i = 0; i < machine->GetCount() && plain < 0; ++i)
        if ((machine->m_buttons[size_t(i)].fsStyle & TBSTYLE_SEP) && machine->m_buttons[size_t(i)].idCommand == 0) plain = i;
    ASSERT_GE(plain, 0);
    machine->GetItemRect(plain, &gap);
    EXPECT_NE(QColor(picture.pixel(gap.left + 1, gap.top + 1)), face);
}

TEST(ToolBarLayout, AWrappedSeparatorFollowsTheCommonControlVersion) {
    struct Case {
        DWORD version;
        CSize size;
    };
    const CSize item(8, 22);
    const Case cases[] = {{MAKELONG(0, 4), CSize(0, 19)},
                          {MAKELONG(70, 4), CSize(0, 19)},
                          {MAKELONG(71, 4), CSize(0, 22)},
                          {MAKELONG(72, 4), CSize(0, 8)},
                          {MAKELONG(81, 5), CSize(0, 8)}};
    for (const Case& c : cases) EXPECT_EQ(CToolBarEx::WrappedSeparatorSize(item, c.version), c.size) << c.version;
}

TEST_F(ToolBarTest, TheBarsLayOutForThePlatformsCommonControlVersion) {
    EXPECT_EQ(CToolBarEx::GetLayoutVersion(), GetComCtlVersion());
}

}  // namespace test_file_shell_toolbarex_test
