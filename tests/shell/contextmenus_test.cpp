// The context menus of the design view, as the popup driver sees them.
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/records_header.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "shell/mainframe.h"
#include "tests/shell/mainframefixture.h"
#include "view/drawingview.h"
#include "view/toolids.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>

namespace test_file_shell_contextmenus_test {

namespace {

using namespace mainframetest;
constexpr int kStitchEditTool = 33;

// One item of a shown menu: its command (0 separator, -1 popup) and, for a
// popup, its items.
struct Shown {
    int id;
    std::string text;
    // A vector of the struct still being defined, which std::vector permits since C++17, so the
    // tree of popups is held by value.
    std::vector<Shown> items;
};

// Walks the menu by position and recurses into each submenu, so the result is a tree of plain
// values that can still be compared after the menu itself is gone.
std::vector<Shown> Capture(const CMenu& menu) {
    std::vector<Shown> out;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        Shown s{static_cast<int>(menu.GetMenuItemID(i)), "", {}};
        CString text;
        // Asked by position because separators and popups have no command of their own to look the
        // text up with.
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        s.text = text.c_str();
        if (CMenu* sub = menu.GetSubMenu(i)) {
            // Marks a popup whatever GetMenuItemID gave for it; Offers and the tests that look a
            // popup up by its text rely on this -1.
            s.id = -1;
            s.items = Capture(*sub);
        }
        out.push_back(s);
    }
    return out;
}

// Top level only: a popup adds its -1 and a separator its 0, and nothing inside a popup is listed.
std::vector<int> Ids(const std::vector<Shown>& items) {
    std::vector<int> ids;
    for (const Shown& s : items) ids.push_back(s.id);
    return ids;
}

// Searches depth first through nested popups, so a hit says nothing about where the command sits.
// Meaningful for real command ids: 0 would match a separator and -1 the first popup.
bool Offers(const std::vector<Shown>& items, int id) {
    for (const Shown& s : items)
        if (s.id == id || (s.id == -1 && Offers(s.items, id))) return true;
    return false;
}

// Records every popup shown and chooses nothing.
class PopupRecorder : public AnswerDriver {
public:
    // One tree for each popup, in the order shown. RightClick empties this list but leaves
    // tracking alone, which therefore covers the whole test.
    std::vector<std::vector<Shown>> shown;
    // Whether the frame marked a menu as tracked while each one was open.
    std::vector<int> tracking;
    // Runs while the menu is still open, which is the one moment when its items and the frame's
    // tracking flag can be read together. Returning 0 means no choice, and -1 in tracking means
    // there was no main frame.
    UINT ChoosePopupItem(const CMenu& menu) override {
        shown.push_back(Capture(menu));
        CMainFrame* frame = GetMainFrame();
        tracking.push_back(frame ? frame->IsMenuTracking() : -1);
        return 0;
    }
};

// Gives each test a main frame with one empty design, the pick tool active and the recorder in
// place of a person. Tests put objects in with Add and read the resulting menu with RightClick.
class ContextMenuTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // Installed before the first design opens, so a popup shown from then on goes to the
        // recorder.
        stitchora::win::SetTestDriver(&popups);
        doc = NewDesign();
        // A failed ASSERT in SetUp makes the test framework skip the test body, so the bodies may
        // use doc, view and layer without checking them.
        ASSERT_NE(doc, nullptr);
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        // A known starting tool, as the menu depends on it; the stitch edit test overwrites it.
        view->m_nTool = toolid::kPick;
        layer = doc->GetCurrentLayer();
        ASSERT_NE(layer, nullptr);
    }
    // Two nodes, 500 wide and 300 high from (x, 0): Polyline(2000) runs from x 2000 to 2500, so
    // the objects the tests place 1000 or more apart do not overlap. The new object is handed to a
    // design or a group by the caller.
    CObject* Polyline(int x) {
        const POINT nodes[] = {{x, 0}, {x + 500, 300}};
        return new CPolyLine(nodes, 2);
    }
    // Adds the object to the design; selected, it becomes the current one
    // when alone.
    ObjectPos Add(CObject* obj, bool selected) {
        ObjectPos pos;
        EXPECT_TRUE(doc->InsertObject(obj, pos, 0, 0));
        if (selected) {
            // The object's own mark and the view's count are two separate records of the
            // selection, and the test keeps them in step itself.
            SetObjectSelected(obj, 1, nullptr, nullptr, nullptr);
            ++view->m_nSelCount;
            // Done for the first selected object only: when a and then b are added selected, the
            // count goes to 2 and the current position stays on a.
            if (view->m_nSelCount == 1) doc->SetCurrentPos(pos.layer, pos.object);
        }
        return pos;
    }
    // A right click in the middle of the view; the menu shown, empty when
    // none.
    std::vector<Shown> RightClick() {
        // Without this, back() below could return the menu of an earlier click when this one shows
        // none.
        popups.shown.clear();
        CRect rc;
        view->GetClientRect(&rc);
        // Client coordinates, as WM_RBUTTONUP carries them; OnContextMenu, called directly in
        // other tests, takes screen coordinates.
        POINT p = {rc.Width() / 2, rc.Height() / 2};
        view->SendMessage(WM_RBUTTONUP, 0, MAKELONG(p.x, p.y));
        // Lets work left in the event queue by the click finish before the recorder is read.
        QCoreApplication::processEvents();
        // The counterpart of the recorder's tracking list: the flag has to be down again once the
        // menu is closed.
        EXPECT_EQ(frame->IsMenuTracking(), 0);
        return popups.shown.empty() ? std::vector<Shown>{} : popups.shown.back();
    }

    PopupRecorder popups;
    CDrawingDoc* doc = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(ContextMenuTest, NothingSelectedGivesTheBlankMenu) {
    const std::vector<Shown> menu = RightClick();
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().id, 32867);
    EXPECT_EQ(menu.front().text, "全屏显示\tF9");
    EXPECT_EQ(menu.back().id, 5069);
    EXPECT_TRUE(Offers(menu, 57635));
    // Delete is copied from the design windows' menu, shortcut included.
    bool deleteFound = false;
    for (const Shown& s : menu)
        if (s.id == 32902) deleteFound = s.text == "删除(&D)\tDel";
    EXPECT_TRUE(deleteFound);
    // The paste popup holds the seven paste modes.
    bool pasteFound = false;
    for (const Shown& s : menu) {
        // A popup has no command id, so it is recognised by its label.
        if (s.id != -1 || s.text != "粘贴") continue;
        pasteFound = true;
        // Compares order as well as content, and a separator among the modes would show up as a 0.
        EXPECT_EQ(Ids(s.items), (std::vector<int>{1180, 1182, 1181, 5276, 1170, 1171, 5304}));
    }
    EXPECT_TRUE(pasteFound);
    // Nothing hidden or locked in an empty design: no object-state popup.
    EXPECT_FALSE(Offers(menu, 5058));
    // A list of exactly one 1 means that a single popup was shown in this test and that the frame
    // was marked as tracking while it was open.
    EXPECT_EQ(popups.tracking, std::vector<int>{1});
}

TEST_F(ContextMenuTest, TheStitchEditToolShowsItsMenuWithStitchesOrCtrl) {
    struct Row {
        const char* name;
        bool ctrl;
        int first;
    };
    // With neither stitches nor Ctrl the tool falls back to the blank menu, whose first command is
    // the same 32867 as with nothing selected; Ctrl alone is enough for the tool's own menu.
    const Row rows[] = {{"no stitches", false, 32867}, {"Ctrl held", true, 33049}};
    view->m_nTool = kStitchEditTool;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts Ctrl into the key table directly, so no real keyboard state is involved.
        if (row.ctrl) stitchora::win::NoteKeyDown(VK_CONTROL);
        // The frame's request itself: the tool's own right-button handling
        // is the view's.
        popups.shown.clear();
        CRect rc;
        view->GetClientRect(&rc);
        POINT centre = {rc.Width() / 2, rc.Height() / 2};
        // OnContextMenu expects a screen point, so the middle of the client area is converted
        // first.
        view->ClientToScreen(&centre);
        frame->OnContextMenu(view, CPoint(centre.x, centre.y));
        const std::vector<Shown> menu = popups.shown.empty() ? std::vector<Shown>{} : popups.shown.back();
        // Comes before the ASSERT below, because a failing ASSERT leaves the function and Ctrl
        // would stay down for whatever runs next.
        stitchora::win::ResetKeyTable();
        ASSERT_FALSE(menu.empty());
        EXPECT_EQ(menu.front().id, row.first);
    }
}

TEST_F(ContextMenuTest, OnePolylineStartsWithItsCurveConversions) {
    Add(Polyline(0), true);
    const std::vector<Shown> menu = RightClick();
    // Guards the four index accesses that follow.
    ASSERT_GE(menu.size(), 4u);
    // Three conversions and then a separator: the 0 shows that the section ends there for a lone
    // polyline.
    EXPECT_EQ((std::vector<int>{menu[0].id, menu[1].id, menu[2].id, menu[3].id}),
              (std::vector<int>{5000, 5001, 5003, 0}));
    EXPECT_EQ(menu[0].text, "转化成组合曲线\tCtrl+Q");
    EXPECT_EQ(menu.back().id, 5012);
    EXPECT_FALSE(Offers(menu, 5069)) << "not a group";
    EXPECT_TRUE(Offers(menu, 32933)) << "the mirror popup of the main menu's items";
}

TEST_F(ContextMenuTest, AGroupOffersUngroupAndTheSortPopupWithReverse) {
    auto* group = new CGroup;
    group->AddObject(Polyline(0));
    // The members lie at x 0 to 500 and 1000 to 1500. The group itself is the one object added and
    // selected, so the count is 1 and this is the single-object menu.
    group->AddObject(Polyline(1000));
    Add(group, true);
    const std::vector<Shown> menu = RightClick();
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(menu[0].id, 2163);
    EXPECT_EQ(menu[1].id, 2164);
    bool sortFound = false;
    for (const Shown& s : menu) {
        if (s.id != -1 || s.text != "排序") continue;
        sortFound = true;
        // front() and back() on an empty vector are undefined, hence ASSERT and not EXPECT.
        ASSERT_FALSE(s.items.empty());
        EXPECT_EQ(s.items.back().id, 5011);
        EXPECT_EQ(s.items.front().text, "置前(&F)\tShift+PgUp");
    }
    EXPECT_TRUE(sortFound);
    EXPECT_EQ(menu.back().id, 5069);
}

TEST_F(ContextMenuTest, ObjectStatesFollowTheSelectionAndTheDesign) {
    struct Row {
        const char* name;
        bool lockSelected;
        bool hideOther;
        std::vector<int> offered;
        std::vector<int> absent;
    };
    // Each row names commands that must appear and commands that must not, so an item offered in
    // every state would fail. 5057 is there for unlocked objects and gone when both are locked;
    // 5064 behaves the other way round.
    const Row rows[] = {
        {"plain", false, false, {5054, 5057}, {5064, 5058}},
        {"all locked", true, false, {5064, 5061}, {5057}},
        {"hidden object in the design", false, true, {5058}, {5064}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one design, so it is emptied between them. The current position goes
        // first, since it refers to an object about to be deleted, and the count restarts because
        // Add counts up from it.
        doc->ClearCurrentPos();
        view->m_nSelCount = 0;
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        CObject* a = Polyline(0);
        CObject* b = Polyline(2000);
        Add(a, true);
        Add(b, true);
        if (row.lockSelected) {
            // Locked after insertion and selection, so both steps work on ordinary objects.
            GetObjectHeader(a)->locked = 1;
            GetObjectHeader(b)->locked = 1;
        }
        if (row.hideOther) {
            CObject* hidden = Polyline(4000);
            // Added unselected, so the selection is still a and b: 5058 has to come from looking
            // through the design and not through the selection.
            Add(hidden, false);
            GetObjectHeader(hidden)->visible = 0;
        }
        const std::vector<Shown> menu = RightClick();
        ASSERT_FALSE(menu.empty());
        // Two objects are selected in every row, so the menu opens with 2162 instead of a command
        // for a single curve or group.
        EXPECT_EQ(menu.front().id, 2162) << "several objects";
        for (int id : row.offered) EXPECT_TRUE(Offers(menu, id)) << id;
        for (int id : row.absent) EXPECT_FALSE(Offers(menu, id)) << id;
    }
}

TEST_F(ContextMenuTest, TheConversionPopupNeverEndsOnASeparator) {
    struct Row {
        int mask;
        std::vector<int> ids;
    };
    // The bits pick the items and a separator stands between groups that both have some. 0x1 alone
    // gives 5014 with no trailing 0; adding 0x4 gives 5014, 0, 5016.
    const Row rows[] = {
        {0x1, {5014}},
        {0x1 | 0x4, {5014, 0, 5016}},
        {0x2 | 0x100000, {5015, 0, 5078}},
        {0x80000 | 0x200, {5079, 0, 5023}},
    };
    // One popup serves all rows on purpose: the exact comparison fails if a fill leaves items of
    // the previous row behind.
    CMenu popup;
    popup.CreatePopupMenu();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mask);
        EXPECT_EQ(CMainFrame::FillConversionMenu(&popup, row.mask), 1);
        EXPECT_EQ(Ids(Capture(popup)), row.ids);
    }
    // An empty mask returns 0 and still clears the popup, which held the three items of the last
    // row.
    EXPECT_EQ(CMainFrame::FillConversionMenu(&popup, 0), 0);
    EXPECT_EQ(popup.GetMenuItemCount(), 0);
    popup.DestroyMenu();
}

TEST_F(ContextMenuTest, ARightClickATookConsumedShowsNoMenuAndTheNextOneDoes) {
    frame->m_bSuppressContextMenu = 1;  // as a tool leaves it
    EXPECT_TRUE(RightClick().empty());
    // The flag works once: the suppressed click resets it, so the next click shows a menu again.
    EXPECT_EQ(frame->m_bSuppressContextMenu, 0);
    EXPECT_FALSE(RightClick().empty());
    // Outside the view's client area: nothing.
    popups.shown.clear();
    frame->OnContextMenu(view, CPoint(-5000, -5000));
    EXPECT_TRUE(popups.shown.empty());
}

TEST_F(ContextMenuTest, FindsCommandsInTheMenuTree) {
    // Commands of the table: menus take no others.
    constexpr UINT a = 57600, b = 57601, c = 57603, absent = 57602;
    CMenu menu;
    // The tree: A holds a; B holds the popup C, with c in it, and then b.
    ASSERT_TRUE(menu.LoadMenuText("POPUP \"A\"\n ITEM 57600 \"a\"\nEND\nPOPUP \"B\"\n POPUP \"C\"\n  ITEM 57603 \"c\"\n END\n ITEM 57601 \"b\"\nEND\n"));
    // Neither a position nor the -1 of a failed search, so the checks below prove that the call
    // wrote it.
    int pos = -2;
    CMenu* holder = CMainFrame::FindMenuCommand(&menu, c, pos);
    ASSERT_NE(holder, nullptr);
    // The position is counted inside the popup that holds the command: c is item 0 of C, two
    // levels down.
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(CMainFrame::FindMenuCommand(&menu, absent, pos), nullptr);
    EXPECT_EQ(pos, -1);
    const UINT wanted[] = {b, a};
    // One matching command is enough, and the order of the popups decides, not that of the list: b
    // comes first in wanted, yet A at index 0 is found through a.
    EXPECT_EQ(CMainFrame::FindPopupWithCommand(&menu, wanted, 2), 0);
    // With a count of 1 the list is just b, which sits directly in B at index 1.
    EXPECT_EQ(CMainFrame::FindPopupWithCommand(&menu, wanted + 0, 1), 1);
    // c is no direct item of a top-level popup.
    const UINT nested[] = {c};
    EXPECT_EQ(CMainFrame::FindPopupWithCommand(&menu, nested, 1), -1);
    EXPECT_EQ(CMainFrame::FindPopupWithCommand(nullptr, wanted, 2), -1);
    EXPECT_EQ(CMainFrame::FindPopupWithCommand(&menu, wanted, 0), -1);
    menu.DestroyMenu();
}

TEST_F(ContextMenuTest, MenuTextsComeFromTheMainMenuWithOrWithoutShortcut) {
    struct Row {
        UINT command;
        int strip;
        int found;
        const char* text;
    };
    // Stripping removes the mnemonic in brackets as well as the tab and shortcut: "删除(&D)\tDel"
    // becomes "删除".
    const Row rows[] = {
        {32902, 0, 1, "删除(&D)\tDel"},
        {32902, 1, 1, "删除"},
        {32931, 1, 1, "水平镜像"},
        {57600, 0, 0, ""},  // not one of the copied texts
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.command) + " strip " + std::to_string(row.strip));
        CString text;
        EXPECT_EQ(frame->GetMenuItemText(row.command, text, row.strip), row.found);
        // For a command that is not found just the return value 0 is checked, not what the text
        // holds.
        if (row.found) {
            EXPECT_EQ(std::string(text.c_str()), row.text);
        }
    }
}

}  // namespace

}  // namespace test_file_shell_contextmenus_test
