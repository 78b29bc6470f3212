// The buttons of the stitch panels on the property bar of a main frame with
// a design window, clicked as a person clicks them: the page switches, the
// sheets they open on a selected object or a tool's default, the centre
// line, the guide mirrors, the boundary menu and the switches, and the
// enabling the frame's update handlers decide.
#include <gtest/gtest.h>

#include <string>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/settings.h"
#include "objects/curves/edcurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/menu.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/winprivate.h"
#include "shell/panelcommands.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "stitchobjects/tape.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/shell/barclick.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "ui/bars/propertybar.h"
#include "view/tooltable.h"
#include "view/tools/punching/punchinput.h"
#include "ui/bars/runshapepanels.h"
#include "ui/bars/shapebarpanels.h"
#include "ui/bars/stitchparampanels.h"
#include "ui/bars/tapebarpanel.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>

namespace test_file_shell_panelcommands_test {

namespace {

using guidetest::Outline;
using guidetest::WithGuides;
using testsupport::Click;
using testsupport::TypeInto;

// The command id of undo, sent with Command rather than clicked on the bar, so a test can take
// back the step it has just recorded.
constexpr UINT kUndo = 57643;

// Answers the sheets from scripts and the popup menus with a chosen item,
// keeping what each menu showed.
class PanelDriver : public testsupport::DialogDriver {
public:
    // The three lists run in parallel: index i in each belongs to the menu item at position i. The
    // tests compare whole lists, so the order of the items counts as well as what they hold.
    struct MenuSeen {
        std::vector<UINT> ids;
        std::vector<bool> pictures, checked;
    };
    // Stands in for a person at the menu. It notes what the menu holds, runs onMenu if one is set,
    // and returns choose. With choose at 0 nothing is chosen. The value is not reset afterwards,
    // so it answers each later menu until a test changes it.
    UINT ChoosePopupItem(const CMenu& menu) override {
        MenuSeen seen;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(i);
            const QImage* picture = menu.GetMenuItemBitmap(static_cast<UINT>(i), MF_BYPOSITION);
            seen.ids.push_back(id);
            // An item counts as having a picture only if it has an image that is not null and its
            // state also carries MF_BITMAP. The image is looked up by position but the state by
            // id, so the ids within one menu must differ for the lists to be right.
            seen.pictures.push_back(picture && !picture->isNull() && (menu.GetMenuState(id, MF_BYCOMMAND) & MF_BITMAP));
            seen.checked.push_back((menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0);
        }
        menus.push_back(seen);
        if (onMenu) onMenu(menu);
        return choose;
    }
    std::vector<MenuSeen> menus;
    UINT choose = 0;
    // Called while the menu is being answered, after it has been noted in menus. A test sets it to
    // look at the CMenu itself, as the picture test does to draw it.
    std::function<void(const CMenu&)> onMenu;
};

class PanelCommands : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    // The view has to be the child's active view before a button is tried: the update handlers
    // turn the bar's buttons off when there is none, as the rules test checks near its end.
    void SetUp() override {
        OpenFrame();
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override { CloseFrame(); }

    CPropertyBar* Bar() { return main->GetPropertyBar(); }
    // A column 60 mm long and 4 mm wide from (10, 10) mm, its stitches made;
    // its rails of the curve class given.
    template <class Rail = CCurve, class Column = CSatin>
    Column* AddColumn() {
        // Lengths are in hundredths of a millimetre: x from 1000 to 7000 is the 60 mm, y from 1000
        // to 1400 the 4 mm. Rail decides the class of both guides, which matters to the
        // centre-line button: it is off for CCurve rails and on for CEdCurve ones.
        auto* column = new Column;
        WithGuides(*column, {{Outline<Rail>({{1000, 1000}, {7000, 1000}}), kRoleOutline},
                             {Outline<Rail>({{1000, 1400}, {7000, 1400}}), kRoleOutline}});
        column->GenerateStitches();
        column->RecalcBounds(1);
        return Add(column);
    }
    template <class Obj>
    Obj* AddFill() {
        // A square of 30 mm a side with its near corner at (10, 10) mm, given as a single outline
        // guide. As in AddColumn, the stitches are made before the bounds are worked out and the
        // object joins the design last.
        auto* obj = new Obj;
        WithGuides(*obj, {{Outline({{1000, 1000}, {4000, 1000}, {4000, 4000}, {1000, 4000}}, true), kRoleOutline}});
        obj->GenerateStitches();
        obj->RecalcBounds(1);
        return Add(obj);
    }
    // The object selected with the pick tool: the bar shows its panel.
    void Pick(CObject* obj) {
        Select({obj});
        view->Status().UpdatePropertyBar();
    }
    // The idle update, then a click on the bar's button (a toolbar button
    // or a control standing in an item) where a person sees it.
    void ClickBar(UINT id) { testsupport::ClickPropertyBarItem(*main, *Bar(), id); }
    // The update handler's decision for the id.
    CTestCmdUI State(UINT id) {
        // Sends the same update message the frame gets for its buttons, but with a local object to
        // receive the answer, so a test can read the enabling and the check mark without looking
        // at the button.
        CTestCmdUI state;
        state.m_nID = id;
        main->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    }
    // True only if a handler really decided and decided for enabling. False therefore covers two
    // cases, a handler that disabled the id and one that left it alone; tests that look at the
    // enabled flag itself go through State.
    bool On(UINT id) {
        const CTestCmdUI s = State(id);
        return s.m_bEnableChanged && s.m_bEnabled;
    }
    // m_nUndoDone counts the steps done, so the newest of them stands at that number less one:
    // with three done, index 2. With none done there is no record to look up and the name is
    // empty.
    std::string LastStepName() const {
        const CUndoRecord* r = view->Editing().m_nUndoDone > 0 ? static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(
                                                           view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)))
                                                     : nullptr;
        return r ? static_cast<const char*>(r->m_strName) : "";
    }
    // Looks at the front of the design's list on each call, so a test need not rely on a pointer
    // taken before an edit or an undo. The design must hold at least one object, and a front
    // object of another class gives null.
    template <class T>
    T* First() {
        return dynamic_cast<T*>(Objects().front());
    }
    // The parameter controls are children of the active page, while OK and Cancel belong to the
    // sheet itself, so scripts look in two places. The cast is unchecked: pass only a window known
    // to be a property sheet.
    static CWnd* PageOf(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActivePage(); }

    // These three members are destroyed in reverse order: the scope goes first, while the driver
    // it points to still exists. Declaring scope above driver would leave it with a pointer to a
    // driver already gone.
    ScopedWorkBuffer workBuffer{size_t{1} << 22};
    PanelDriver driver;
    testsupport::DriverScope scope{&driver};
};

// Saves and gives back the link-line option.
class GlobalLinkOption {
public:
    // The option is a global shared by the whole test program. Giving it back in the destructor
    // covers a test that leaves early at a failed ASSERT too. It needs a named local; an unnamed
    // temporary would restore the old value at once.
    explicit GlobalLinkOption(int on) : m_old(m_bGlobalLinkPara) { m_bGlobalLinkPara = on; }
    ~GlobalLinkOption() { m_bGlobalLinkPara = m_old; }

private:
    int m_old;
};

}  // namespace

// ---- sheets ----

TEST_F(PanelCommands, ASelectedSatinsSheetsChangeItOnOkAsOneUndoStep) {
    GlobalLinkOption option(0);
    CSatin* satin = AddColumn();
    satin->m_link.LockMode = 2;
    satin->m_link.LockMode2 = 1;
    // Starts from 0 so that choosing entry 1 in the insert sheet further down is a real change
    // that can be seen in the object.
    satin->m_params.insert.state = 0;
    Pick(satin);
    ASSERT_NE(nullptr, dynamic_cast<CSatinBarPanel*>(Bar()->GetKindPanel(202)));
    const int before = view->Editing().m_nUndoDone;

    std::string caption;
    // The script is queued before the click, because the click opens the sheet and the driver
    // answers it from the queue. This first one types a value and cancels, so the lock length must
    // stay at 3.0 and no step may appear.
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        TypeInto(PageOf(w)->GetDlgItem(1090), "5");
        Click(w->GetDlgItem(IDCANCEL));
    });
    ClickBar(2587);
    EXPECT_EQ("连接线", caption);
    EXPECT_DOUBLE_EQ(3.0, First<CSatin>()->m_link.LockLength);
    EXPECT_EQ(before, view->Editing().m_nUndoDone) << "cancel";

    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(PageOf(w)->GetDlgItem(1090), "5");
        Click(w->GetDlgItem(IDOK));
    });
    ClickBar(2587);
    EXPECT_DOUBLE_EQ(5.0, First<CSatin>()->m_link.LockLength);
    EXPECT_EQ(before + 1, view->Editing().m_nUndoDone);
    // rfind with start 0 gives 0 only when the name begins with these words, so a step name with
    // more text after them passes as well.
    EXPECT_EQ(0u, LastStepName().rfind("修改参数", 0)) << LastStepName();
    Command(kUndo);
    EXPECT_DOUBLE_EQ(3.0, First<CSatin>()->m_link.LockLength) << "undo gives the object back";

    // The insert sheet "插针" on the selected satin.
    Pick(First<CSatin>());
    // The count is taken afresh because the undo above has moved it; the sheets that follow are
    // measured from here, one step each.
    const int beforeInsert = view->Editing().m_nUndoDone;
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        testsupport::ChooseComboItem(PageOf(w)->GetDlgItem(1005), 1);
        Click(w->GetDlgItem(IDOK));
    });
    ClickBar(2493);
    EXPECT_EQ("插针", caption);
    EXPECT_EQ(1, First<CSatin>()->m_params.insert.state);
    EXPECT_EQ(beforeInsert + 1, view->Editing().m_nUndoDone);

    // The density sheet's record comes back whole on OK.
    Pick(First<CSatin>());
    // Set straight on the object after the bar has shown it, so the sheet must read the value when
    // it opens and write it back unchanged. OK without any edit still records a step, which makes
    // the count beforeInsert + 2.
    First<CSatin>()->m_params.density.spacing = 0.35;
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    ClickBar(2491);
    EXPECT_DOUBLE_EQ(0.35, First<CSatin>()->m_params.density.spacing);
    EXPECT_EQ(beforeInsert + 2, view->Editing().m_nUndoDone);
}

TEST_F(PanelCommands, TheSatinToolsDefaultTakesTheSheetsValuesWithoutAStep) {
    GlobalLinkOption option(0);
    // With nothing selected and this tool set, the bar shows the default object of kind 202
    // instead of an object of the design. Edits then go to that default, which is why the undo
    // count stays at 0 below.
    view->m_nTool = 28;
    view->Status().ShowToolDefaultOnBar();
    auto* def = dynamic_cast<CSatin*>(main->GetObjectParams().GetDefaultObject(202));
    ASSERT_NE(nullptr, def);
    def->m_link.LockMode = 2;
    def->m_link.LockMode2 = 1;
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(PageOf(w)->GetDlgItem(1090), "4");
        Click(w->GetDlgItem(IDOK));
    });
    ClickBar(2587);
    EXPECT_DOUBLE_EQ(4.0, def->m_link.LockLength);
    EXPECT_EQ(0, view->Editing().m_nUndoDone);
    // What the satin tool draws next starts from the default.
    std::unique_ptr<CObject> next(CloneObject(def));
    EXPECT_DOUBLE_EQ(4.0, dynamic_cast<CSatin*>(next.get())->m_link.LockLength);
}

TEST_F(PanelCommands, TheLinkLineButtonOpensTheOptionsPageForADefaultWithTheGlobalOption) {
    // With the option on, the same button leads to two places: for a tool's default it opens the
    // options sheet with its one link-line page, for a selected satin the object's own link-line
    // sheet. Both halves of the test run under this one setting.
    GlobalLinkOption option(1);
    view->m_nTool = 28;
    view->Status().ShowToolDefaultOnBar();
    std::string caption, tab;
    int pages = 0;
    driver.scripts.push_back([&](CWnd* w) {
        auto* sheet = static_cast<CPropertySheet*>(w);
        caption = w->GetWindowText().c_str();
        pages = sheet->GetPageCount();
        tab = sheet->GetActivePage()->GetWindowText().c_str();
        Click(w->GetDlgItem(IDCANCEL));
    });
    ClickBar(2587);
    EXPECT_EQ("选项", caption);
    EXPECT_EQ(1, pages);
    EXPECT_EQ("连接线", tab);

    CSatin* satin = AddColumn();
    Pick(satin);
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        Click(w->GetDlgItem(IDCANCEL));
    });
    ClickBar(2587);
    EXPECT_EQ("连接线", caption);
}

// ---- pages ----

TEST_F(PanelCommands, ThePageButtonsSwitchPagesInTheSameBarWindow) {
    CSatin* satin = AddColumn();
    Pick(satin);
    auto* panel = dynamic_cast<CSatinBarPanel*>(Bar()->GetKindPanel(202));
    ASSERT_NE(nullptr, panel);
    // Remembered so that the checks after each page switch can tell that the bar is still the same
    // window and has not been docked or floated anew.
    const HWND window = Bar()->GetSafeHwnd();
    const BOOL floating = Bar()->IsFloating();
    ClickBar(2610);
    EXPECT_FALSE(panel->IsOwnPageShown());
    EXPECT_TRUE(panel->Common().IsShown());
    EXPECT_EQ(window, Bar()->GetSafeHwnd());
    EXPECT_EQ(floating, Bar()->IsFloating());
    EXPECT_EQ(2618u, Bar()->GetItemID(0)) << "the stitch-page button leads the common page";
    // The program going to the back and coming to the front again names the
    // same design window active once more: the bar keeps its page.
    auto* area = main->Widget()->findChild<QMdiArea*>();
    ASSERT_NE(nullptr, area);
    QMdiSubWindow* sub = area->activeSubWindow();
    ASSERT_NE(nullptr, sub);
    // The signals are sent by hand, so the area's own active window does not change; the frame
    // only hears of no window and then of the same one again. Treating that as a new window would
    // put the panel back on its own page.
    Q_EMIT area->subWindowActivated(nullptr);
    Q_EMIT area->subWindowActivated(sub);
    EXPECT_EQ(panel, Bar()->GetKindPanel(202));
    EXPECT_FALSE(panel->IsOwnPageShown());

    // Another satin keeps the common page.
    CSatin* other = AddColumn();
    Pick(other);
    EXPECT_EQ(panel, Bar()->GetKindPanel(202));
    EXPECT_FALSE(panel->IsOwnPageShown());
    EXPECT_EQ(other, panel->Common().GetObject());

    ClickBar(2618);
    EXPECT_TRUE(panel->IsOwnPageShown());
    EXPECT_EQ(window, Bar()->GetSafeHwnd());

    // A bird's panel alike.
    auto* bird = new CBirdShape;
    WithGuides(*bird, {{Outline<CEdCurve>({{1000, 1000}, {5000, 1000}}), kRoleOutline}});
    bird->GenerateStitches();
    bird->RecalcBounds(1);
    Add(bird);
    Pick(bird);
    auto* birdPanel = dynamic_cast<CBirdShapeBarPanel*>(Bar()->GetKindPanel(218));
    ASSERT_NE(nullptr, birdPanel);
    // 3330 and 3305 do for the bird's panel what 2610 and 2618 do for the satin's: the first
    // leaves the object's own page, the second returns to it.
    ClickBar(3330);
    EXPECT_FALSE(birdPanel->IsOwnPageShown());
    ClickBar(3305);
    EXPECT_TRUE(birdPanel->IsOwnPageShown());
    EXPECT_EQ(window, Bar()->GetSafeHwnd());
}

// ---- rules ----

TEST_F(PanelCommands, TheUpdateRulesEnableWhatTheShownObjectAllows) {
    struct RepeatRow {
        int repeat;
        bool on;
    } repeats[] = {{1, false}, {2, false}, {3, true}, {5, true}, {8, false}, {9, true}};
    auto* astroid = Add(new CAstroidShape);
    auto* run = Add(new CRun);
    CSatin* satin = AddColumn();
    for (const RepeatRow& r : repeats) {
        // One row sets the same repeat on all three objects, so each value is tried against the
        // button of each kind. Of the values here 3, 5 and 9 allow it and 1, 2 and 8 do not.
        astroid->m_params.repeat = run->m_params.repeat = satin->m_params.repeat = r.repeat;
        Bar()->ShowObject(view, astroid, main, 1);
        EXPECT_EQ(r.on, On(4367)) << r.repeat;
        Bar()->ShowObject(view, run, main, 1);
        EXPECT_EQ(r.on, On(3360)) << r.repeat;
        Bar()->ShowObject(view, satin, main, 1);
        EXPECT_EQ(r.on, On(61703)) << r.repeat;
    }
    run->m_params.repeat = 3;
    run->m_params.wholeRepeat = 0;
    Bar()->ShowObject(view, run, main, 1);
    EXPECT_TRUE(On(61702));
    // The object is changed here without being shown again: the handler reads the shown object's
    // present values each time it is asked, so the answer turns at once. The check mark of 3360
    // follows the same flag.
    run->m_params.wholeRepeat = 1;
    EXPECT_FALSE(On(61702)) << "whole repeat on";
    EXPECT_EQ(1, State(3360).m_nCheck);

    // The centre line follows the first outline guide's class.
    Bar()->ShowObject(view, satin, main, 1);
    EXPECT_FALSE(On(2821)) << "plain curve rails";
    auto* offsetSatin = AddColumn<CEdCurve>();
    Bar()->ShowObject(view, offsetSatin, main, 1);
    EXPECT_TRUE(On(2821)) << "offset-curve rails";

    // The satin tool's default: the texture list yes, the general sheet no.
    view->m_nTool = 28;
    view->Status().ShowToolDefaultOnBar();
    EXPECT_TRUE(On(2805));
    EXPECT_FALSE(State(2602).m_bEnabled);

    // The special shapes' parameters need a fill or one of the two line kinds.
    CSpecialShape shape;
    struct ShapeRow {
        int mode, kind;
        bool on;
    } shapes[] = {{CSpecialShape::kVectorMode, 101, false},
                  {CSpecialShape::kVectorMode, 301, true},
                  {CSpecialShape::kVectorMode, 302, true},
                  {CSpecialShape::kStitchMode, 101, true}};
    // The shape lives on the stack and is not part of the design, hence the 0 at the end. It is
    // shown once and then changed in place by the loop. Kind 101 is off in vector mode and on in
    // stitch mode, so the mode alone can decide.
    Bar()->ShowObject(view, &shape, main, 0);
    for (const ShapeRow& r : shapes) {
        shape.m_nMode = r.mode;
        shape.m_nKind = r.kind;
        EXPECT_EQ(r.on, On(661)) << r.mode << " " << r.kind;
    }

    // The tape's buttons wait for a tape of the design.
    auto* tape = Add(new CTape);
    Bar()->ShowObject(view, tape, main, 0);
    EXPECT_FALSE(State(3355).m_bEnabled);
    Bar()->ShowObject(view, tape, main, 1);
    EXPECT_TRUE(On(3355));
    EXPECT_TRUE(On(3356));

    // Without an active view everything is off.
    child->SetActiveView(nullptr);
    Bar()->ShowObject(view, satin, main, 1);
    for (UINT id : {2610u, 2618u, 2821u, 2587u, 2602u, 2491u, 61703u}) EXPECT_FALSE(State(id).m_bEnabled) << id;
    child->SetActiveView(view);
}

// ---- centre line and mirrors ----

TEST_F(PanelCommands, TheCentreLineSheetSetsTheSatinsCentreLineInOneStep) {
    auto* satin = AddColumn<CEdCurve>();
    Pick(satin);
    const int before = view->Editing().m_nUndoDone;
    // The curve keeps widths in hundredths of a millimetre: the 1 typed into 1257 is expected back
    // as 100.0 and the 2 typed into 1247 as 200.0. Shared by the cancelled and the accepted run,
    // so only the closing button differs.
    auto widths = [&](CWnd* w) {
        CWnd* page = PageOf(w);
        TypeInto(page->GetDlgItem(1233), "3");
        TypeInto(page->GetDlgItem(1257), "1");
        TypeInto(page->GetDlgItem(1247), "2");
    };
    driver.scripts.push_back([&](CWnd* w) {
        widths(w);
        Click(w->GetDlgItem(IDCANCEL));
    });
    // Read before the click, while the script is only queued. After the cancel the width is read
    // again through First and must equal this one.
    const double oldWidth = dynamic_cast<CEdCurve*>(satin->GetGuideOfRole(1))->m_dWidth1;
    ClickBar(2821);
    EXPECT_EQ(before, view->Editing().m_nUndoDone);
    EXPECT_DOUBLE_EQ(oldWidth, dynamic_cast<CEdCurve*>(First<CSatin>()->GetGuideOfRole(1))->m_dWidth1);

    driver.scripts.push_back([&](CWnd* w) {
        widths(w);
        Click(w->GetDlgItem(IDOK));
    });
    ClickBar(2821);
    auto* line = dynamic_cast<CEdCurve*>(First<CSatin>()->GetGuideOfRole(1));
    ASSERT_NE(nullptr, line);
    EXPECT_DOUBLE_EQ(100.0, line->m_dWidth1);
    EXPECT_DOUBLE_EQ(200.0, line->m_dWidth2);
    EXPECT_EQ(before + 1, view->Editing().m_nUndoDone);

    // The satin tool's default centre line, without a step.
    view->Selection().ClearSelection(1);
    view->m_nTool = 28;
    view->Status().ShowToolDefaultOnBar();
    driver.scripts.push_back([&](CWnd* w) {
        widths(w);
        Click(w->GetDlgItem(IDOK));
    });
    ClickBar(2821);
    CEdCurve* def = main->GetObjectParams().GetTextureCurve(202);
    ASSERT_NE(nullptr, def);
    EXPECT_DOUBLE_EQ(100.0, def->m_dWidth1);
    EXPECT_DOUBLE_EQ(200.0, def->m_dWidth2);
    EXPECT_EQ(before + 1, view->Editing().m_nUndoDone);
}

// A satin the satin tool is drawing takes what the default's centre-line
// sheet sets, as the default does, without a step.
TEST_F(PanelCommands, TheDefaultsCentreLineSheetReachesTheSatinUnderInput) {
    view->m_nTool = 28;
    view->Status().ShowToolDefaultOnBar();
    auto* drawn = new CSatin;
    WithGuides(*drawn, {{Outline<CEdCurve>({{1000, 1000}, {7000, 1000}}), kRoleOutline}});
    // Placing the satin in the slot by hand makes it the object under input for kind 202, without
    // drawing it with the mouse. The sheet is then expected to set the centre line on two objects,
    // this one and the default.
    view->Tools().Punch().Slot(202) = drawn;  // the tool host owns it
    ASSERT_EQ(drawn, view->Tools().GetObjectUnderInput(202));
    const int before = view->Editing().m_nUndoDone;
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = PageOf(w);
        TypeInto(page->GetDlgItem(1233), "3");
        TypeInto(page->GetDlgItem(1257), "1");
        TypeInto(page->GetDlgItem(1247), "2");
        Click(w->GetDlgItem(IDOK));
    });
    ClickBar(2821);
    // A button that is off would open no sheet and leave the script in the queue. Checking this
    // first tells that case apart from a sheet that opened but did not reach the drawn satin.
    ASSERT_TRUE(driver.scripts.empty()) << "the sheet opened";
    auto* line = dynamic_cast<CEdCurve*>(drawn->GetGuideOfRole(1));
    ASSERT_NE(nullptr, line);
    EXPECT_DOUBLE_EQ(100.0, line->m_dWidth1);
    EXPECT_DOUBLE_EQ(200.0, line->m_dWidth2);
    CEdCurve* def = main->GetObjectParams().GetTextureCurve(202);
    ASSERT_NE(nullptr, def);
    EXPECT_DOUBLE_EQ(100.0, def->m_dWidth1);
    EXPECT_EQ(before, view->Editing().m_nUndoDone);
}

TEST_F(PanelCommands, TheMirrorsTurnEveryGuideOnceAboutTheObjectsCentreInOneStep) {
    // Four guides of three curve classes, so a mirror that passed over one class, or went only for
    // the first guide, would show in the comparison below.
    auto* run = new CRun;
    WithGuides(*run, {{Outline({{1000, 1000}, {3000, 2000}}), kRoleOutline},
                      {Outline<CEdCurve>({{1500, 1200}, {2500, 1800}}), kRoleOutline},
                      {Outline<CEdCurve>({{1200, 1500}, {2800, 1500}}), kRoleOutline},
                      {Outline<CPolyLine>({{1000, 2000}, {1600, 1000}}), kRoleOutline}});
    run->GenerateStitches();
    run->RecalcBounds(1);
    Add(run);
    Pick(run);
    ClickBar(2334);
    // A copy, not a pointer, because the mirror works on the very object the header describes. The
    // expected positions must come from the centre as it was before the click.
    const DrawObjectHeader header = *GetObjectHeader(run);
    std::vector<std::vector<int>> xs;
    for (POSITION p = run->m_guides.GetHeadPosition(); p;) {
        auto* curve = dynamic_cast<CCurve*>(run->m_guides.GetNext(p));
        ASSERT_NE(nullptr, curve);
        std::vector<int> nodes;
        for (POSITION n = curve->m_nodes.GetHeadPosition(); n;) nodes.push_back(curve->m_nodes.GetNext(n).x);
        xs.push_back(nodes);
    }
    const int before = view->Editing().m_nUndoDone;
    ClickBar(2372);
    EXPECT_EQ(before + 1, view->Editing().m_nUndoDone);
    size_t g = 0;
    for (POSITION p = First<CRun>()->m_guides.GetHeadPosition(); p; ++g) {
        auto* curve = dynamic_cast<CCurve*>(First<CRun>()->m_guides.GetNext(p));
        size_t i = 0;
        // A node at x lands at twice the centre less x: with the centre at 2000, a node at 1500
        // goes to 2500. A guide turned twice would be back at 1500 and fail. The allowance of 1
        // takes up rounding to whole units.
        for (POSITION n = curve->m_nodes.GetHeadPosition(); n; ++i)
            EXPECT_NEAR(2 * header.centreX - xs[g][i], curve->m_nodes.GetNext(n).x, 1) << "guide " << g;
    }

    // Without guides nothing changes and nothing is recorded.
    auto* bare = Add(new CRun);
    guidetest::AddStitches(*bare, {{500, 500}, {900, 500}});
    bare->RecalcBounds(1);
    Pick(bare);
    auto* panel = dynamic_cast<CRunBarPanel*>(Bar()->GetKindPanel(201));
    ASSERT_NE(nullptr, panel);
    panel->SwitchPage(1);
    const int beforeBare = view->Editing().m_nUndoDone;
    // The two functions are called directly rather than through their buttons, so that their own
    // handling of an object without guides is tried whatever the enabling rules say.
    panelcmd::MirrorGuidesH(&panel->Common());
    panelcmd::MirrorGuidesV(&panel->Common());
    EXPECT_EQ(beforeBare, view->Editing().m_nUndoDone);
}

// ---- further kinds ----

TEST_F(PanelCommands, TheBoundaryMenuShowsFourPicturesAndRecordsAChangedType) {
    auto* turn = AddColumn<CCurve, CTurnCeed>();
    turn->m_params.boundaryType = 2;
    Pick(turn);
    auto* panel = dynamic_cast<CTurnCeedBarPanel*>(Bar()->GetKindPanel(207));
    ASSERT_NE(nullptr, panel);
    const int before = view->Editing().m_nUndoDone;
    ClickBar(2972);
    ASSERT_EQ(1u, driver.menus.size());
    EXPECT_EQ((std::vector<UINT>{2509, 2510, 2511, 3455}), driver.menus[0].ids);
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), driver.menus[0].pictures);
    EXPECT_EQ((std::vector<bool>{false, false, true, false}), driver.menus[0].checked);
    // choose is still 0 here, as when a person closes the menu without picking anything. The check
    // mark above stands at index 2 because the column's boundary type is 2.
    EXPECT_EQ(before, view->Editing().m_nUndoDone) << "nothing chosen";

    driver.choose = 2511;  // the type it has
    ClickBar(2972);
    // Lets whatever the choice has put in the event queue run before the count is read. Without
    // it, a step recorded late would go unnoticed here and upset the loop below.
    QCoreApplication::processEvents();
    EXPECT_EQ(before, view->Editing().m_nUndoDone);

    // Both tables are indexed by boundary type. The last entry of each breaks the run of numbers,
    // so neither an item nor a picture can be worked out by adding the type to the first one.
    const UINT pictures[] = {512, 513, 514, 553};
    const UINT items[] = {2509, 2510, 2511, 3455};
    // The column has type 2 at this point, so the order 0, 3, 1 makes each choice differ from the
    // one before it. That gives exactly three steps; a repeated type would record none, as the
    // choice of 2511 has just shown.
    for (int type : {0, 3, 1}) {
        driver.choose = items[type];
        ClickBar(2972);
        QCoreApplication::processEvents();
        EXPECT_EQ(type, First<CTurnCeed>()->m_params.boundaryType);
        panel = dynamic_cast<CTurnCeedBarPanel*>(Bar()->GetKindPanel(207));
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(pictures[type], panel->ShownBorderPicture());
    }
    EXPECT_EQ(before + 3, view->Editing().m_nUndoDone);

    // The tatami tool's default: no step.
    view->Selection().ClearSelection(1);
    auto* def = dynamic_cast<CCeed*>(main->GetObjectParams().GetDefaultObject(209));
    ASSERT_NE(nullptr, def);
    def->m_params.boundaryType = 0;
    Bar()->ShowObject(view, def, main, 0);
    driver.choose = 2627;
    const int beforeDefault = view->Editing().m_nUndoDone;
    ClickBar(2971);
    QCoreApplication::processEvents();
    EXPECT_EQ(1, def->m_params.boundaryType);
    EXPECT_EQ(beforeDefault, view->Editing().m_nUndoDone);
}

TEST_F(PanelCommands, TheSwitchesRecordOneStepAndShowThePanelsState) {
    struct SwitchRow {
        CObject* object;
        int kind;
        UINT id;
        // Gives the address of the flag inside the object, so one loop can read flags of different
        // classes. The lambdas capture nothing and so convert to a plain function pointer.
        int* (*flag)(CObject*);
    };
    auto* manual = AddFill<CManual>();
    auto* motif = AddFill<CMotifFill>();
    const SwitchRow rows[] = {
        {manual, 200, 2841, [](CObject* o) { return &dynamic_cast<CManual*>(o)->m_params.jump; }},
        {motif, 211, 2866, [](CObject* o) { return &dynamic_cast<CMotifFill*>(o)->m_params.clip; }},
        {motif, 211, 2867, [](CObject* o) { return &dynamic_cast<CMotifFill*>(o)->m_params.stopRotation; }},
    };
    for (const SwitchRow& r : rows) {
        Pick(r.object);
        // Copied before the click, since the pointer leads to the very flag the click turns.
        // Reading it through r.object afterwards also requires that the switch changes the object
        // in place.
        const int was = *r.flag(r.object);
        const int before = view->Editing().m_nUndoDone;
        ClickBar(r.id);
        EXPECT_EQ(was ? 0 : 1, *r.flag(r.object)) << r.id;
        EXPECT_EQ(before + 1, view->Editing().m_nUndoDone) << r.id;
        auto* panel = dynamic_cast<CStitchParamPanel*>(Bar()->GetKindPanel(r.kind));
        ASSERT_NE(nullptr, panel);
        // The panel keeps a member of its own for each switch. It is checked beside the object's
        // flag and the update handler's check mark, so all three must agree after the click.
        ASSERT_NE(nullptr, panel->ToggleMember(r.id));
        EXPECT_EQ(was ? 0 : 1, *panel->ToggleMember(r.id));
        EXPECT_EQ(was ? 0 : 1, State(r.id).m_nCheck) << r.id;
    }

    // Keep function codes shows its new state at once, on a default too.
    auto* fill = AddFill<CDupFill>();
    // 1 runs the selected fill of the design, 0 the default object of kind 210, for which the
    // selection has to be cleared first.
    for (int enable : {1, 0}) {
        CDupFill* shown = fill;
        if (enable) {
            Pick(fill);
        } else {
            view->Selection().ClearSelection(1);
            shown = dynamic_cast<CDupFill*>(main->GetObjectParams().GetDefaultObject(210));
            ASSERT_NE(nullptr, shown);
            Bar()->ShowObject(view, shown, main, 0);
        }
        const int was = shown->m_params.keepCodes;
        ClickBar(2957);
        // The design also holds the manual and motif fills added earlier, so this fill is the last
        // in the list and First would not find it. A default is not in the list and is read
        // through its own pointer.
        CDupFill* now = enable ? dynamic_cast<CDupFill*>(Objects().back()) : shown;
        EXPECT_EQ(was ? 0 : 1, now->m_params.keepCodes) << enable;
        auto* panel = dynamic_cast<CStitchParamPanel*>(Bar()->GetKindPanel(210));
        ASSERT_NE(nullptr, panel);
        ASSERT_NE(nullptr, panel->Button(2957));
        EXPECT_EQ(was ? 0 : 1, panel->Button(2957)->GetCheck()) << enable;
    }
}

// ---- look ----

namespace {

// Adds nothing to the fixture; it gives the picture test a suite name of its own, so it can be run
// or left out by a filter.
class BarMenuLook : public PanelCommands {};

}  // namespace

// The boundary menu open under its button over a first-run frame: four
// pictures of the boundary types, the current one checked.
TEST_F(BarMenuLook, BarMenuOnAToolbarLooksAsItsTemplateSays) {
    // A fixed size gives the saved picture the same measure on each run.
    main->MoveWindow(0, 0, 1280, 1024);
    main->ShowWindow(SW_SHOW);
    auto* turn = AddColumn<CCurve, CTurnCeed>();
    turn->m_params.boundaryType = 1;
    Pick(turn);
    QImage picture;
    int actions = 0, withIcons = 0, checked = -1;
    driver.onMenu = [&](const CMenu& menu) {
        // The driver answers menus without putting them on the screen, so a real Qt menu is built
        // here from the same CMenu. The const_cast is needed because the builder takes a plain
        // pointer.
        std::unique_ptr<QMenu> qm(stitchora::win::BuildQMenu(const_cast<CMenu*>(&menu), nullptr, nullptr, nullptr));
        CRect r;
        // The rectangle of the bar's item 3 comes in the bar's own coordinates and has to be
        // turned into screen ones, which is what popup expects. Its lower left corner puts the
        // menu right under the button.
        Bar()->GetItemRect(3, &r);
        Bar()->ClientToScreen(&r);
        // popup returns at once, where exec would wait for a person. The events are then run so
        // that the menu is laid out and painted before it is grabbed.
        qm->popup(QPoint(r.left, r.bottom));
        QCoreApplication::processEvents();
        const QList<QAction*> list = qm->actions();
        actions = static_cast<int>(list.size());
        for (int i = 0; i < list.size(); ++i) {
            withIcons += list[i]->icon().isNull() ? 0 : 1;
            if (list[i]->isChecked()) checked = i;
        }
        QWidget* frameWidget = main->Widget();
        picture = frameWidget->grab().toImage();
        // The menu is a window of its own, so grabbing the frame does not include it. It is
        // grabbed apart and painted in at its place relative to the frame; the painter must be
        // ended before the image is saved.
        QPainter painter(&picture);
        painter.drawImage(frameWidget->mapFromGlobal(qm->pos()), qm->grab().toImage());
        painter.end();
        picture.save(testsupport::UiCheckFolder() + "/barmenu_boundary.png");
        qm->hide();
    };
    ClickBar(2972);
    // These values are filled in by onMenu during the click. If no menu had opened they would
    // still be 0, 0 and -1 and the checks would fail. The checked index is 1 because the boundary
    // type was set to 1.
    EXPECT_EQ(4, actions);
    EXPECT_EQ(4, withIcons);
    EXPECT_EQ(1, checked);
    EXPECT_FALSE(picture.isNull());
}

}  // namespace test_file_shell_panelcommands_test
