// The stitch objects' panels on the property bar of a main frame with a
// design window: their own pages, what typed values do to the object, the
// undo list and the tool defaults, and the common page's geometry edits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "library/motif.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/shapebarpanels.h"
#include "ui/bars/stitchparampanels.h"
#include "view/toolids.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>

namespace test_file_shell_stitchpanels_test {

namespace {

using guidetest::Outline;
using guidetest::WithGuides;

constexpr UINT kUndo = 57643;

// The system step limits, put back after each test.
class SystemLimits {
public:
    // Copies the whole global structure and puts it back in the destructor. The fixture holds one
    // as a member and the test framework makes a new fixture for each test, so a test may change
    // g_embroiderySysParams and leave it changed.
    SystemLimits() : m_saved(g_embroiderySysParams) {}
    ~SystemLimits() { g_embroiderySysParams = m_saved; }

private:
    EmbroiderySysParams m_saved;
};

// A test brings an object to the bar either directly with Show or by selecting it with ClickOn.
// Type and Choose then change a control and send the bar the message a person's action would send.
// The test reads the result from the object, from the control's text and from the view's undo
// count, because a value may be right in one of them and wrong in another.
class StitchPanels : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        OpenFrame();
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override { CloseFrame(); }

    CPropertyBar* Bar() { return main->GetPropertyBar(); }
    // A closed square outline of side 3000 at x, y, its stitches made.
    template <class Obj>
    Obj* AddFill(int x = 1000, int y = 1000) {
        // The outline comes first because the stitches are made from it, and the bounds are worked
        // out last because ClickOn aims by them. AddFill(6000, 1000) gives a square from x 6000 to
        // 9000, clear of the default one.
        auto* obj = new Obj;
        WithGuides(*obj, {{Outline({{x, y}, {x + 3000, y}, {x + 3000, y + 3000}, {x, y + 3000}}, true), kRoleOutline}});
        obj->GenerateStitches();
        obj->RecalcBounds(1);
        return Add(obj);
    }
    // A pick-tool click on the object's left edge.
    void ClickOn(const CObject* obj) {
        RECT r{};
        GetObjectRect(obj, r);
        // The middle of the left side, for the default square about (1000, 2500) in design units.
        // DesignToDevice then changes p in place to the device position the click needs.
        POINT p{r.left, (r.top + r.bottom) / 2};
        view->Viewport().DesignToDevice(p);
        // Set before the click, as the view may be left with another tool, which would take the
        // click for its own work.
        view->m_nTool = 1;
        testsupport::MoveAndClick(view, QPoint(p.x, p.y));
    }
    // The panel of the kind after the bar showed the object.
    CStitchParamPanel* Show(CObject* obj, int enable = 1) {
        // enable is 1 for an object of the design and 0 for a tool's default. This decides whether
        // an edit makes an undo step and which lists can be used.
        Bar()->ShowObject(view, obj, main, enable);
        // The result is null when the bar has no panel for the kind or the panel is of another
        // class, so callers check it before use.
        return dynamic_cast<CStitchParamPanel*>(Bar()->GetKindPanel(GetObjectType(obj)));
    }
    // Text typed into a control, then the control left as a person leaves
    // it: the bar hears of it.
    void Type(CWnd* control, const char* text) {
        ASSERT_NE(nullptr, control);
        control->SetWindowText(text);
        // Setting the text alone commits nothing; the panel takes the value when it hears that the
        // control lost the focus. One test relies on this to change a second edit silently.
        Notify(control, EN_KILLFOCUS);
    }
    void Notify(CWnd* control, UINT code) {
        // The usual layout of WM_COMMAND: notification code in the high word, control id in the
        // low word, control handle in lParam. The mask keeps an id wider than 16 bits from
        // spilling into the code.
        Bar()->SendMessage(WM_COMMAND, static_cast<WPARAM>((code << 16) | (control->GetDlgCtrlID() & 0xFFFF)),
                           reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }
    void Choose(CComboBox* combo, int index) {
        ASSERT_NE(nullptr, combo);
        combo->SetCurSel(index);
        // A combo box sends no selection message when its choice is set by program, so it is sent
        // here. An index of -1 leaves the list without a choice.
        Notify(combo, CBN_SELCHANGE);
    }
    std::string LastStepName() const {
        if (view->Editing().m_nUndoDone < 1) return "";
        // m_nUndoDone counts the steps in force, so the latest is at that count less one: with 2
        // done it is index 1. After an undo the list may go on past it with steps to redo, so its
        // tail would be the wrong one.
        const auto* r = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)));
        return static_cast<const char*>(r->m_strName);
    }
    // The spin beside an edit of the page.
    CNumberSpin* SpinOf(CStitchParamPanel* panel, UINT editId) {
        for (const stitchpage::Group& g : panel->Groups()) {
            // A group can hold two edits, each with its own spin. Zero stands for no spin, and the
            // search then goes on to the next group.
            const UINT spin = editId == g.id1 ? g.spin1 : editId == g.id2 ? g.spin2 : 0;
            if (spin) return dynamic_cast<CNumberSpin*>(Bar()->GetDlgItem(spin));
        }
        return nullptr;
    }
    static std::string Entry(CComboBox* c, int i) {
        CString text;
        c->GetLBText(i, text);
        return static_cast<const char*>(text);
    }
    // A missing control gives "(none)", so a comparison fails with a readable text instead of
    // following a null pointer.
    static std::string Text(CWnd* w) { return w ? static_cast<const char*>(w->GetWindowText()) : "(none)"; }

    ScopedWorkBuffer workBuffer{size_t{1} << 22};
    SystemLimits limits;
};

// ---- the pages ----

struct PageRow {
    CObject* (*make)();
    int kind;
    const char* title;
    // Counts the separators as well as the page command, which is the last item.
    int items;
    UINT command;
    // The first and last of the 22 ids the page hands its common part. The ids between them are
    // compared in full for the tatami and the motif fill.
    UINT firstCommon, lastCommon;
};

template <class T>
CObject* Make() {
    // Gives constructors of different classes one function type, so the table can hold them side
    // by side.
    return new T;
}

const PageRow kPages[] = {
    {Make<CManual>, 200, "手动单针", 15, 2870, 2873, 2939},
    {Make<CRun>, 201, "单针", 27, 2334, 2349, 2373},
    {Make<CSatin>, 202, "挨针", 35, 2610, 2618, 2797},
    {Make<CTASatin>, 203, "三角挨针", 33, 2611, 2619, 2798},
    {Make<CStereo>, 204, "立体绣", 22, 2612, 2621, 2799},
    {Make<CJumpSat>, 205, "跳线挨针", 28, 2614, 2620, 2801},
    {Make<CEChar>, 206, "E字绣", 25, 2613, 2622, 2800},
    {Make<CTurnCeed>, 207, "挨他他米", 32, 2615, 2623, 2802},
    {Make<CCurveCeed>, 208, "曲线他他米", 27, 2616, 2624, 2804},
    {Make<CCeed>, 209, "他他米", 29, 2617, 2625, 2803},
    {Make<CDupFill>, 210, "复版", 27, 2871, 2874, 2941},
    {Make<CMotifFill>, 211, "主题花纹填充", 20, 2872, 2875, 2940},
    {Make<CEdgeSat>, 212, "挨针包边", 33, 3028, 3029, 3050},
    {Make<CHelicedShape>, 221, "螺纹针", 21, 3429, 3404, 3426},
};

// Every own page: its title, its items (separators, the page command last),
// the ids it hands its common part, and every control of its table made
// on the bar with its string.
TEST_F(StitchPanels, EachOwnPageCarriesItsTitleItemsCommandAndControls) {
    for (const PageRow& row : kPages) {
        SCOPED_TRACE(row.title);
        CObject* obj = Add(row.make());
        CStitchParamPanel* panel = Show(obj);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(row.kind, panel->GetPanelKind());
        EXPECT_EQ(std::string("属性条: ") + row.title, std::string(Bar()->GetTitle()));
        ASSERT_EQ(row.items, Bar()->GetCount());
        for (int i = 0; i + 1 < row.items; ++i) {
            // style starts at 0, so an item whose data is not filled in fails the separator check
            // instead of passing on a leftover value.
            UINT id = 1, style = 0;
            int image = 0;
            Bar()->GetButtonInfo(i, id, style, image);
            EXPECT_TRUE(style & TBBS_SEPARATOR) << i;
        }
        EXPECT_EQ(row.command, Bar()->GetItemID(row.items - 1));
        EXPECT_FALSE(LoadResString(row.command, 0).IsEmpty());
        const auto& ids = panel->Common().Ids();
        ASSERT_EQ(22u, ids.size());
        EXPECT_EQ(row.firstCommon, ids.front());
        EXPECT_EQ(row.lastCommon, ids.back());
        for (const stitchpage::Group& g : panel->Groups()) {
            // A group may use one control or two; an id of 0 marks the unused place.
            for (UINT id : {g.id1, g.id2}) {
                if (!id) continue;
                EXPECT_NE(nullptr, Bar()->GetDlgItem(id)) << id;
                // The run's variable-length box shows a caption string of
                // its own and has no prompt or tooltip.
                constexpr UINT kVariableLengthBox = 668;
                // Compares two truth values: the one named box must have no string, and any other
                // control must have one.
                EXPECT_EQ(id == kVariableLengthBox, LoadResString(id, 0).IsEmpty()) << id;
            }
            for (UINT text : {g.text1, g.text2})
                if (text && g.kind != stitchpage::Group::kIconCombo) {
                    EXPECT_FALSE(LoadResString(text, 0).IsEmpty()) << text;
                }
        }
        // Showing the panel wrote nothing into the object.
        EXPECT_EQ(0, view->Editing().m_nUndoDone);
    }
    // Compared in order as well as in content: the ids go by position and are not sorted, as 2969
    // between 2644 and 2652 shows.
    const std::vector<UINT> tatami = {2625, 2635, 2644, 2969, 2652, 2660, 2668, 2684, 2676, 2691, 2708,
                                      2724, 2713, 2732, 2740, 2748, 2756, 2764, 2780, 2788, 2796, 2803};
    auto* panel = Show(Add(new CCeed));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(tatami, panel->Common().Ids());
    // The motif fill's rotation spin keeps the id its bar template gives it.
    const std::vector<UINT> motif = {2875, 2878, 2881, 2964, 2884, 2887, 2890, 2895, 2893, 2898, 2905,
                                     2911, 2907, 2914, 2923, 2916, 2926, 2920, 2935, 2185, 2938, 2940};
    panel = Show(Add(new CMotifFill));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(motif, panel->Common().Ids());
}

TEST_F(StitchPanels, TatamiPageShowsBorderTypeAndTheThreeTextureModes) {
    auto* ceed = Add(new CCeed);
    ceed->m_params.boundaryType = 2;
    CStitchParamPanel* panel = Show(ceed);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(29, Bar()->GetCount());
    EXPECT_EQ(514u, panel->ShownBorderPicture());
    ASSERT_NE(nullptr, panel->Button(2971));
    EXPECT_NE(nullptr, panel->Button(2971)->GetBitmap());
    ceed->m_params.boundaryType = 3;
    // Showing the same object again refreshes the panel already there, so the pointer from the
    // first Show stays in use.
    Bar()->ShowObject(view, ceed, main, 1);
    EXPECT_EQ(553u, panel->ShownBorderPicture());
    ceed->m_params.boundaryType = 7;
    Bar()->ShowObject(view, ceed, main, 1);
    EXPECT_EQ(512u, panel->ShownBorderPicture()) << "an unknown type shows type 0's picture";

    CComboBox* texture = panel->Combo(2812);
    ASSERT_NE(nullptr, texture);
    ASSERT_EQ(3, texture->GetCount());
    const char* names[] = {"无纹路", "斜纹", "图案"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(names[i], Entry(texture, i));
    EXPECT_FALSE(texture->IsWindowEnabled()) << "a design object";
    Bar()->ShowObject(view, ceed, main, 0);
    EXPECT_TRUE(texture->IsWindowEnabled()) << "a tool's default";
}

TEST_F(StitchPanels, EditsTakeTheirRangesAndStepByTheirSpins) {
    // Set before the pages are shown. The checks below use exactly these two limits, 0.5 and 10,
    // as the values a spin must not pass.
    g_embroiderySysParams.dMaxStep0 = 0.5;
    g_embroiderySysParams.dMaxStep1 = 10;
    // Every maximum-step edit refuses spins beyond the system limits.
    const UINT maxSteps[] = {2828, 2381, 2534, 2538, 2542, 2546, 2550, 2554, 2558, 2829, 2830, 3059, 3430};
    int checked = 0;
    for (const PageRow& row : kPages) {
        CStitchParamPanel* panel = Show(Add(row.make()));
        ASSERT_NE(nullptr, panel);
        for (UINT id : maxSteps) {
            // Most pages have just one of these edits or none, so a null result is expected and
            // passed over.
            CEditEx* edit = panel->Edit(id);
            if (!edit) continue;
            ++checked;
            CNumberSpin* spin = SpinOf(panel, id);
            ASSERT_NE(nullptr, spin) << id;
            edit->SetValue(10);
            // StepBy reports false when the step would leave the range: 10 cannot go up and 0.5
            // cannot go down. From 0.5 one step up is allowed and gives 0.55.
            EXPECT_FALSE(spin->StepBy(1)) << id;
            edit->SetValue(0.5);
            EXPECT_FALSE(spin->StepBy(-1)) << id;
            EXPECT_TRUE(spin->StepBy(1)) << id;
            EXPECT_EQ("0.55", Text(edit)) << id << ": one step is 0.05";
        }
    }
    // One hit for each of the 13 ids. Without this count, an edit that had vanished from its page
    // would be skipped unnoticed.
    EXPECT_EQ(13, checked);

    // The run: split type 3 is "小等分", the repeat count refuses 0 and 101,
    // the chord height steps by 0.01.
    auto* run = Add(new CRun);
    run->m_params.division = 3;
    CStitchParamPanel* panel = Show(run);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("小等分", Text(panel->Combo(2340)));
    for (const char* typed : {"0", "101", "", "-"}) {
        // The edit falls back to the stored 1 for values out of range and for text that is no
        // number, and no undo step is made for them.
        Type(panel->IntEdit(2338), typed);
        EXPECT_EQ(1, run->m_params.repeat) << typed;
        EXPECT_EQ("1", Text(panel->IntEdit(2338))) << typed;
    }
    EXPECT_EQ(0, view->Editing().m_nUndoDone);
    EXPECT_EQ("0.08", Text(panel->Edit(669))) << "π/36 shows as stored";
    panel->Edit(669)->SetValue(0.2);
    CNumberSpin* chordSpin = SpinOf(panel, 669);
    ASSERT_NE(nullptr, chordSpin);
    EXPECT_TRUE(chordSpin->StepBy(1));
    EXPECT_EQ("0.21", Text(panel->Edit(669)));

    // Raised satin: 2 to 100 segments.
    auto* stereo = Add(new CStereo);
    panel = Show(stereo);
    ASSERT_NE(nullptr, panel);
    for (const char* typed : {"1", "101"}) {
        Type(panel->IntEdit(2504), typed);
        // The object starts with 3 segments and keeps them when 1 or 101 is typed. The 100 typed
        // next is the upper end and is taken.
        EXPECT_EQ(3, stereo->m_params.segments) << typed;
    }
    Type(panel->IntEdit(2504), "100");
    EXPECT_EQ(100, stereo->m_params.segments);

    // Copy fill's lists.
    panel = Show(Add(new CDupFill));
    ASSERT_NE(nullptr, panel);
    // Joins the entries with a bar after each one, so a single comparison covers their number,
    // order and text. A null list gives an empty string and fails.
    auto entries = [](CComboBox* c) {
        std::string all;
        for (int i = 0; c && i < c->GetCount(); ++i) all += Entry(c, i) + "|";
        return all;
    };
    EXPECT_EQ("弧长|弦长|", entries(panel->Combo(2942)));
    EXPECT_EQ("自动|残余|同步|", entries(panel->Combo(2956)));
    const std::string mirrored(LoadResString(4386, 0));
    EXPECT_EQ("不镜像|镜像|" + mirrored + "1|" + mirrored + "2|", entries(panel->Combo(3454)));

    // E-stitch counts 1 to 20.
    auto* echar = Add(new CEChar);
    // At a minimum step of 0.01 the count has no limit from the spacing, so 20 is tested against
    // the fixed range alone.
    echar->m_params.minStep = 0.01;
    panel = Show(echar);
    ASSERT_NE(nullptr, panel);
    for (const char* typed : {"0", "21"}) {
        Type(panel->IntEdit(2507), typed);
        EXPECT_EQ(1, echar->m_params.singleCount) << typed;
    }
    Type(panel->IntEdit(2507), "20");
    EXPECT_EQ(20, echar->m_params.singleCount);
}

TEST_F(StitchPanels, PagesSwitchAndRefreshTheShownPage) {
    auto* first = AddFill<CCeed>(1000, 1000);
    auto* second = AddFill<CCeed>(6000, 1000);
    second->m_params.density = 0.75;
    CStitchParamPanel* panel = Show(first);
    ASSERT_NE(nullptr, panel);
    // Page 1 is the common page and page 0 the kind's own.
    ASSERT_EQ(1, panel->SwitchPage(1));
    EXPECT_EQ(first, panel->Common().GetObject());
    // The second object arrives while the own page is hidden. Going back to page 0 must then show
    // 0.75, the density of the second object, and not what the page held for the first.
    Bar()->ShowObject(view, second, main, 1);
    EXPECT_FALSE(panel->IsOwnPageShown());
    EXPECT_EQ(second, panel->Common().GetObject()) << "the common page shows the latest";
    ASSERT_EQ(1, panel->SwitchPage(0));
    EXPECT_EQ("0.75", Text(panel->Edit(2567))) << "the own page is built for the latest";

    auto* motif = Add(new CMotifFill);
    // The two switches get opposite values, so a mix-up of the boxes would be seen.
    motif->m_params.clip = 0;
    motif->m_params.stopRotation = 1;
    panel = Show(motif);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(0, panel->Button(2866)->GetCheck());
    EXPECT_EQ(1, panel->Button(2867)->GetCheck());

    auto* edge = Add(new CEdgeSat);
    // The main texture type is read from the parameter set and not from the object, which is why
    // it is set on the frame.
    main->GetObjectParams().m_nEdgeSatMainTextType = 2;
    panel = Show(edge);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(2, panel->Combo(3062)->GetCurSel());
    EXPECT_FALSE(panel->Combo(3062)->IsWindowEnabled());
}

TEST_F(StitchPanels, CopyFillToolDefaultTakesTheMotifsReferenceLength) {
    CDupFill* def = static_cast<CDupFill*>(main->GetObjectParams().GetDefaultObject(210));
    ASSERT_NE(nullptr, def);
    def->m_params.step = def->m_params.spacing = 2.0;
    auto* panel = dynamic_cast<CDupFillBarPanel*>(Show(def, 0));
    ASSERT_NE(nullptr, panel);
    auto* motif = new CMotif;
    motif->m_refEnd = POINT{static_cast<LONG>(std::lround(7.25 / g_dDesignUnitMM)), 0};
    // The clip list keeps this very object: the changes made to motif further down have their
    // effect on the next fit.
    main->AddMotifClip(motif);

    // With the option off the fit must leave the default as it was, so this is tried first, while
    // the step is still 2.0.
    g_embroiderySysParams.bDupFillAutoAdjStepSpace = 0;
    panel->FitStepToMotif();
    EXPECT_DOUBLE_EQ(2.0, def->m_params.step) << "option off";
    g_embroiderySysParams.bDupFillAutoAdjStepSpace = 1;
    panel->FitStepToMotif();
    EXPECT_NEAR(7.25, def->m_params.step, 1e-9);
    EXPECT_NEAR(7.25, def->m_params.spacing, 1e-9);
    EXPECT_EQ("7.25", Text(panel->Edit(2848)));
    EXPECT_EQ("7.25", Text(panel->Edit(2850)));

    // A line shorter than one unit: the diagonal, never below 0.1.
    motif->m_refEnd = POINT{0, 0};
    // With width and height at 0 the diagonal is 0 too, so the result can only be the lower bound
    // of 0.1.
    motif->m_dWidth = motif->m_dHeight = 0;
    panel->FitStepToMotif();
    EXPECT_NEAR(0.1, def->m_params.step, 1e-9);
}

// ---- the whole path ----

TEST_F(StitchPanels, ATatamiClickedTakesTypedDensityAsOneUndoStepEachTime) {
    auto* ceed = AddFill<CCeed>();
    ClickOn(ceed);
    ASSERT_EQ(1, view->m_nSelCount);
    auto* panel = dynamic_cast<CCeedBarPanel*>(Bar()->GetKindPanel(209));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("0.40", Text(panel->Edit(2567)));
    const int before = view->Editing().m_nUndoDone;
    Type(panel->Edit(2567), "0.5");
    EXPECT_DOUBLE_EQ(0.5, ceed->m_params.density);
    EXPECT_EQ(before + 1, view->Editing().m_nUndoDone);
    // rfind with position 0 looks for the text at the start only, so this checks how the step's
    // name begins and leaves the rest of it open.
    EXPECT_EQ(0u, LastStepName().rfind("修改参数", 0)) << LastStepName();
    Type(panel->Edit(2567), "0.5");
    EXPECT_EQ(before + 2, view->Editing().m_nUndoDone) << "the same value again is one more step";
    Type(panel->Edit(2567), "abc");
    EXPECT_EQ(before + 2, view->Editing().m_nUndoDone) << "no number: nothing";
    EXPECT_EQ("0.50", Text(panel->Edit(2567)));
    view->SendMessage(WM_COMMAND, kUndo);
    view->SendMessage(WM_COMMAND, kUndo);
    // The object is fetched from the document again after an undo, and the pointer from before it
    // is not used any more.
    auto* back = dynamic_cast<CCeed*>(doc.GetObjectAtPos(doc.FindObjectPos(Objects().front())));
    ASSERT_NE(nullptr, back);
    EXPECT_DOUBLE_EQ(0.4, back->m_params.density);

    // The tool's default: stored only.
    CCeed* def = static_cast<CCeed*>(main->GetObjectParams().GetDefaultObject(209));
    ASSERT_NE(nullptr, def);
    panel = dynamic_cast<CCeedBarPanel*>(Show(def, 0));
    ASSERT_NE(nullptr, panel);
    const int steps = view->Editing().m_nUndoDone;
    // With a default shown, the same typing changes the value but leaves the undo count alone,
    // since a tool's default is no part of the design.
    Type(panel->Edit(2567), "0.5");
    EXPECT_DOUBLE_EQ(0.5, def->m_params.density);
    EXPECT_EQ(steps, view->Editing().m_nUndoDone);
    // Copying the default hands its parameters to the new object, which is how a typed value gets
    // into later ones.
    CCeed drawn(*def);
    EXPECT_DOUBLE_EQ(0.5, drawn.m_params.density) << "the next tatami takes it";

    // The curve tatami's density is one undo step like every other value.
    auto* curve = AddFill<CCurveCeed>(8000, 1000);
    ClickOn(curve);
    auto* curvePanel = dynamic_cast<CStitchParamPanel*>(Bar()->GetKindPanel(208));
    ASSERT_NE(nullptr, curvePanel);
    const int curveSteps = view->Editing().m_nUndoDone;
    Type(curvePanel->Edit(2566), "0.8");
    EXPECT_DOUBLE_EQ(0.8, curve->m_params.density);
    EXPECT_EQ(curveSteps + 1, view->Editing().m_nUndoDone);
    EXPECT_EQ(0u, LastStepName().rfind("修改参数", 0)) << LastStepName();
}

// Undo and redo of a typed density give the bar the value they give back.
TEST_F(StitchPanels, TheBarShowsTheDensityThatUndoAndRedoGiveBack) {
    auto* ceed = AddFill<CCeed>();
    ClickOn(ceed);
    ASSERT_EQ(1, view->m_nSelCount);
    // Asks the bar for the panel on each call, as undo and redo may bring another object to the
    // bar.
    const auto shown = [&] {
        auto* panel = dynamic_cast<CCeedBarPanel*>(Bar()->GetKindPanel(209));
        return panel ? Text(panel->Edit(2567)) : std::string("<no panel>");
    };
    EXPECT_EQ("0.40", shown());
    auto* panel = dynamic_cast<CCeedBarPanel*>(Bar()->GetKindPanel(209));
    ASSERT_NE(nullptr, panel);
    Type(panel->Edit(2567), "0.55");
    EXPECT_EQ("0.55", shown());
    view->SendMessage(WM_COMMAND, kUndo);
    EXPECT_DOUBLE_EQ(0.4, dynamic_cast<CCeed*>(Objects().front())->m_params.density);
    EXPECT_EQ("0.40", shown()) << "after undo";
    view->SendMessage(WM_COMMAND, 57644);
    EXPECT_DOUBLE_EQ(0.55, dynamic_cast<CCeed*>(Objects().front())->m_params.density);
    EXPECT_EQ("0.55", shown()) << "after redo";
}

// Choosing the run tool shows its default; a typed step goes into it only.
TEST_F(StitchPanels, TheRunToolsDefaultTakesTypedValuesWithoutUndo) {
    view->m_nTool = toolid::kRunStitch;
    view->Status().ShowToolDefaultOnBar();
    auto* panel = dynamic_cast<CRunBarPanel*>(Bar()->GetKindPanel(201));
    ASSERT_NE(nullptr, panel);
    auto* def = dynamic_cast<CRun*>(main->GetObjectParams().GetDefaultObject(201));
    ASSERT_NE(nullptr, def);
    Type(panel->Edit(2379), "3.5");
    EXPECT_DOUBLE_EQ(3.5, def->m_params.step);
    // The list counts from 0 and the stored division from 1, so index 1 becomes 2.
    Choose(panel->Combo(2340), 1);
    EXPECT_EQ(2, def->m_params.division);
    EXPECT_EQ(0, view->Editing().m_nUndoDone);
}

TEST_F(StitchPanels, EStitchCountFollowsSpacingAndMinimumStep) {
    auto* echar = AddFill<CEChar>();
    echar->m_params.density = 1.5;
    // Set before the click, so the panel opens with these values. They allow 1.5 / 0.4 = 3.75
    // minimum steps in the spacing, of which whole ones count: 3. The 5 typed below is therefore
    // held to 3.
    echar->m_params.minStep = 0.4;
    ClickOn(echar);
    auto* panel = dynamic_cast<CECharBarPanel*>(Bar()->GetKindPanel(206));
    ASSERT_NE(nullptr, panel);
    Type(panel->IntEdit(2507), "5");
    EXPECT_EQ(3, echar->m_params.singleCount);
    EXPECT_EQ("3", Text(panel->IntEdit(2507)));
    const int steps = view->Editing().m_nUndoDone;
    Type(panel->IntEdit(2507), "4");
    EXPECT_EQ(steps, view->Editing().m_nUndoDone) << "held to 3 again: nothing changed";

    // The smaller spacing allows 0.7 / 0.4 = 1.75, so the count drops from 3 to 1 along with it.
    // Both changes belong to one undo step, and the single undo below brings both back.
    Type(panel->Edit(2565), "0.7");
    EXPECT_DOUBLE_EQ(0.7, echar->m_params.density);
    EXPECT_EQ(1, echar->m_params.singleCount);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    view->SendMessage(WM_COMMAND, kUndo);
    auto* back = dynamic_cast<CEChar*>(Objects().front());
    ASSERT_NE(nullptr, back);
    EXPECT_DOUBLE_EQ(1.5, back->m_params.density);
    EXPECT_EQ(3, back->m_params.singleCount);

    // The undo may have put another object in place, so it is selected again and the panel fetched
    // anew before more typing.
    ClickOn(back);
    panel = dynamic_cast<CECharBarPanel*>(Bar()->GetKindPanel(206));
    ASSERT_NE(nullptr, panel);
    Type(panel->Edit(2548), "0.01");
    Type(panel->IntEdit(2507), "17");
    EXPECT_EQ(17, back->m_params.singleCount) << "no limit at a minimum step of 0.01";
    // 0.6 / 0.5 = 1.2 gives 1. A result of -1 means that there is no limit and must not be used as
    // a count.
    EXPECT_EQ(1, CECharBarPanel::CountLimit(0.6, 0.5));
    EXPECT_EQ(-1, CECharBarPanel::CountLimit(0.6, 0.01));
}

TEST_F(StitchPanels, ListsStoreTheirChoices) {
    auto* run = Add(new CRun);
    WithGuides(*run, {{Outline({{1000, 1000}, {4000, 1000}}), kRoleOutline}});
    // This run is put together by hand because AddFill makes a closed square. The bounds are
    // needed all the same, or the click would have no place to aim at.
    run->RecalcBounds(1);
    ClickOn(run);
    auto* panel = dynamic_cast<CStitchParamPanel*>(Bar()->GetKindPanel(201));
    ASSERT_NE(nullptr, panel);
    for (int index : {0, 1, 2}) {
        Choose(panel->Combo(2340), index);
        // Fetched again after each choice, in case the edit put another object into the design.
        auto* shown = dynamic_cast<CRun*>(Objects().front());
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(index + 1, shown->m_params.division);
    }

    // A texture list without a choice takes "斜纹" into the parameter set.
    auto* ceed = AddFill<CCeed>(6000, 1000);
    ClickOn(ceed);
    auto* tatami = dynamic_cast<CStitchParamPanel*>(Bar()->GetKindPanel(209));
    ASSERT_NE(nullptr, tatami);
    // Starts at 0, so the 1 expected below can only come from the choice that was missing.
    main->GetObjectParams().m_nCeedMainTextType = 0;
    const int steps = view->Editing().m_nUndoDone;
    Choose(tatami->Combo(2812), -1);
    EXPECT_EQ(1, main->GetObjectParams().m_nCeedMainTextType);
    EXPECT_EQ(steps, view->Editing().m_nUndoDone) << "the object is not touched";

    // The element list on a default stores its index.
    CCeed* def = static_cast<CCeed*>(main->GetObjectParams().GetDefaultObject(209));
    tatami = Show(def, 0);
    ASSERT_NE(nullptr, tatami);
    ASSERT_EQ(1, tatami->SwitchPage(1));
    // Here the index is stored unchanged, unlike the run's division, and it goes into the
    // parameter set and not into the default object.
    Choose(&tatami->Common().m_cmbElement, 3);
    EXPECT_EQ(3, main->GetObjectParams().m_nStitchEleType);
}

// On a tool's default the element list shows the element kind new objects
// take, the one the parameter set holds, when the page opens and when it is
// refreshed.
TEST_F(StitchPanels, TheDefaultsElementListShowsTheChosenKind) {
    CObjectParamSet& params = main->GetObjectParams();
    const int kept = params.m_nStitchEleType;
    auto* def = static_cast<CCeed*>(params.GetDefaultObject(209));
    for (int choice = 0; choice < 5; ++choice) {
        params.m_nStitchEleType = choice;
        CStitchParamPanel* tatami = Show(def, 0);
        ASSERT_NE(nullptr, tatami);
        ASSERT_EQ(1, tatami->SwitchPage(1));
        EXPECT_EQ(choice, tatami->Common().m_cmbElement.GetCurSel()) << "opened, kind " << choice;
        // Getting the same panel back shows that this second call refreshes the open page, a
        // different path from opening it.
        ASSERT_EQ(tatami, Show(def, 0));
        EXPECT_EQ(choice, tatami->Common().m_cmbElement.GetCurSel()) << "refreshed, kind " << choice;
        // Back to the own page, so the next round opens the common page anew instead of refreshing
        // it.
        ASSERT_EQ(1, tatami->SwitchPage(0));
    }
    params.m_nStitchEleType = kept;
}

// The common page's geometry edits on a tatami's outline and on a bird's.
TEST_F(StitchPanels, TheCommonPageMovesScalesAndTurnsTheElement) {
    auto* ceed = AddFill<CCeed>(1000, 1000);
    ClickOn(ceed);
    auto* panel = dynamic_cast<CTwoPagePanel*>(Bar()->GetKindPanel(209));
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(1, panel->SwitchPage(1));
    CStitchBarPanel& common = panel->Common();
    // The first guide of the first object, looked up on each call because edits and undo may
    // replace the object.
    auto outline = [&] {
        auto* c = dynamic_cast<CStitchRun*>(Objects().front());
        return c ? c->m_guides.GetHead() : nullptr;
    };
    auto rect = [&] {
        RECT r{};
        GetObjectRect(outline(), r);
        return CRect(r);
    };
    const CRect start = rect();
    const int steps = view->Editing().m_nUndoDone;

    // Shown values and 100 % change nothing; an emptied X neither.
    Type(&common.m_editScaleX, "100");
    Type(&common.m_editX, common.m_editX.GetWindowText());
    Type(&common.m_editX, "");
    EXPECT_EQ(steps, view->Editing().m_nUndoDone);
    EXPECT_EQ(start, rect());
    EXPECT_FALSE(Text(&common.m_editX).empty()) << "the shown value comes back";

    // 200 % wide, 0 % high: the height keeps its size.
    common.m_editScaleY.SetWindowText("0");
    Type(&common.m_editScaleX, "200");
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_EQ(0u, LastStepName().rfind("修改参数", 0)) << LastStepName();
    // The side of about 3000 becomes about 6000 while the height stays. The tolerance of 2 units
    // leaves room for rounding to whole design units.
    EXPECT_NEAR(2 * start.Width(), rect().Width(), 2);
    EXPECT_NEAR(start.Height(), rect().Height(), 2);
    EXPECT_EQ("100", Text(&common.m_editScaleX)) << "the refresh shows 100 again";

    // A quarter turn clockwise on the screen: the wide rectangle stands up,
    // and the edit shows 0 again.
    const CRect wide = rect();
    Type(&common.m_editRotate, "90");
    EXPECT_EQ(steps + 2, view->Editing().m_nUndoDone);
    // A quarter turn swaps the sides: about 6000 by 3000 becomes 3000 by 6000.
    EXPECT_NEAR(wide.Height(), rect().Width(), 2);
    EXPECT_NEAR(wide.Width(), rect().Height(), 2);
    EXPECT_EQ("0", Text(&common.m_editRotate));

    // Centre X typed: the element's centre lands there.
    const double x = DesignToDisplayUnits(rect().CenterPoint().x, true) + 10;
    CString typed;
    typed.Format("%.2f", x);
    Type(&common.m_editX, typed);
    EXPECT_EQ(steps + 3, view->Editing().m_nUndoDone);
    EXPECT_NEAR(x, DesignToDisplayUnits(rect().CenterPoint().x, true), 0.02);

    view->SendMessage(WM_COMMAND, kUndo);
    view->SendMessage(WM_COMMAND, kUndo);
    view->SendMessage(WM_COMMAND, kUndo);
    // Three edits made three steps, so three undos lead back. The comparison is exact, without the
    // tolerance the edits needed.
    EXPECT_EQ(start, rect()) << "undo gives the outline back";
}

TEST_F(StitchPanels, AWidthForAFlatElementScalesOnlyTheWidth) {
    auto* bird = new CBirdShape;
    // Both rails are level lines, so the first one has a width of 3000 and a height of 0. A scale
    // worked out as new height over old height would have nothing to divide by, and the edit has
    // to leave the height out.
    WithGuides(*bird, {{Outline({{1000, 1000}, {4000, 1000}}), kRoleOutline},
                       {Outline({{1000, 2000}, {4000, 2000}}), kRoleOutline}});
    bird->GenerateStitches();
    bird->RecalcBounds(1);
    Add(bird);
    ClickOn(bird);
    auto* panel = dynamic_cast<CTwoPagePanel*>(Bar()->GetKindPanel(218));
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(1, panel->SwitchPage(1));
    CStitchBarPanel& common = panel->Common();
    ASSERT_NE(nullptr, common.m_pElement);
    RECT r{};
    GetObjectRect(common.m_pElement, r);
    // The test means something only for an element without height, so this is settled before the
    // edit.
    ASSERT_EQ(r.top, r.bottom) << "a flat rail";
    const double width = DesignToDisplayUnitsInt(r.right - r.left, true);
    CString typed;
    typed.Format("%.2f", width * 2);
    const int steps = view->Editing().m_nUndoDone;
    Type(&common.m_editWidth, typed);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    auto* shown = dynamic_cast<CStitchRun*>(Objects().front());
    ASSERT_NE(nullptr, shown);
    GetObjectRect(shown->m_guides.GetHead(), r);
    EXPECT_NEAR(2 * width, DesignToDisplayUnitsInt(r.right - r.left, true), 0.05);
    EXPECT_EQ(r.top, r.bottom);
}

}  // namespace

namespace {

using namespace mainframetest;

// The run's, the tatami's and the copy fill's own pages at the first run in
// a 1280 x 1024 frame.
TEST_F(MainFrameTest, FirstRunStitchPanelBarsLooksAsItsTemplateSays) {
    // A fixed frame size gives the bar the same room on each run, so the layout checks do not
    // depend on the screen.
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->ShowWindow(SW_SHOW);
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    const auto check = [bar](const char* name) {
        // The layout is settled by events still waiting, so they are handled before the controls'
        // places are checked.
        QCoreApplication::processEvents();
        testsupport::CheckControlsApartAndWhole(bar->Widget(), name);
    };
    CRun run;
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, &run, 1);
    // There is no design window in this test, so the view is null; the bar must be able to show an
    // object without one.
    ASSERT_EQ(1, bar->ShowObject(nullptr, &run, frame, 1));
    check("propertybar_run");
    CCeed ceed;
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, &ceed, 1);
    ASSERT_EQ(1, bar->ShowObject(nullptr, &ceed, frame, 1));
    auto* tatami = dynamic_cast<CStitchParamPanel*>(bar->GetKindPanel(209));
    ASSERT_NE(nullptr, tatami);
    ASSERT_NE(nullptr, tatami->Button(2971));
    EXPECT_NE(nullptr, tatami->Button(2971)->GetBitmap());
    check("propertybar_tatami");
    CDupFill fill;
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, &fill, 1);
    ASSERT_EQ(1, bar->ShowObject(nullptr, &fill, frame, 1));
    check("propertybar_copyfill");
    // The shown objects are locals that end with this function, while the bar lives on in the
    // frame. The panels are removed first, so none is left showing an object that is gone.
    bar->DestroyOtherPanel(CPropertyBar::kGroupPage, -1);
}

}  // namespace

}  // namespace test_file_shell_stitchpanels_test
