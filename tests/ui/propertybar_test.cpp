// The property bar on its own frame: the item builders, the common stitch
// part, the general, page and zoom bars.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Before the Qt headers: their "slots" keyword would take a field's name.
#include "document/drawingdoc.h"

#include <QCoreApplication>

#include "foundation/restext.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/docview.h"
#include "platform/base/stringtable.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "ui/bars/generalbarpanel.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/shapebarpanels.h"
#include "ui/bars/stitchbarpanel.h"
#include "ui/bars/twopagepanel.h"

namespace test_file_ui_propertybar_test {

namespace {

// Each test gets a fresh top-level frame to put its bars on. The bars and controls are locals of
// the test body, so they are destroyed before TearDown destroys the frame under them; a bar kept
// as a fixture member would outlive its parent window.
class PropertyBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        // A failed assertion here skips the test body, but TearDown still runs. The frame is
        // stored before the check, so TearDown has a pointer to work with in that case too.
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    }
    void TearDown() override {
        frame->DestroyWindow();
        // The fixture runs no event loop, so objects handed to deleteLater would stay queued.
        // Asking for this event type by name with no receiver deletes them for every object now,
        // so no widget of this test is left over when the next one builds its frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static int Width(CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        return r.Width();
    }
    // The rectangle is in the bar's client coordinates while GetWindowRect answers in screen
    // coordinates. Widths can be compared across the two, but edges need ClientToScreen first.
    static int ItemWidth(CPropertyBar& bar, int item) {
        CRect r;
        bar.GetItemRect(item, &r);
        return r.Width();
    }
    // The texts come back in list order, so comparing the vector also checks the order and the
    // number of entries.
    static std::vector<CString> Entries(CComboBox& combo) {
        std::vector<CString> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.push_back(text);
        }
        return out;
    }
    static CString Text(CWnd* w) {
        CString text;
        // A missing control gives an empty text, so a GetDlgItem that finds nothing shows up as a
        // failed comparison and not as a crash.
        if (w) w->GetWindowText(text);
        return text;
    }
    // A bar with a window and n placeholder items.
    void Items(CPropertyBar& bar, int n) {
        // An ASSERT inside this void helper returns from the helper only; the calling test goes
        // on. The builders then fail their own ASSERT_EQ(1, ...) checks if the items are not
        // there.
        ASSERT_EQ(1, bar.EnsureBarWindow());
        std::vector<UINT> ids(static_cast<size_t>(n), CPropertyBar::kPlaceholder);
        ASSERT_TRUE(bar.SetButtons(ids.data(), n));
    }
    CFrameWnd* frame = nullptr;
};

// ---------------------------------------------------------------- builders

TEST_F(PropertyBarTest, EditPairsLeaveRoomForTheirSpinsAndStepByATwentieth) {
    struct Case {
        int item, width, editWidth;
    };
    // Both rows ask for the same item width, yet item 4 leaves 83 - 49 = 34 beside the edit and
    // item 6 leaves 83 - 36 = 47. The room kept depends on the item's index, which is why the bar
    // needs eight items and not just one.
    for (const Case c : {Case{4, 83, 49}, Case{6, 83, 36}}) {
        // The bar is declared before the edits and spins. Locals die in reverse order, so the
        // controls go before the bar that holds them; the other tests keep the same order.
        CPropertyBar bar(frame);
        Items(bar, 8);
        CEditEx top, bottom;
        CEditSpinButton topSpin, bottomSpin;
        ASSERT_EQ(1, bar.AddEditPairWithSpins(c.item, 1.0, 2.0, top, 5001, bottom, 5002, topSpin, 5003, bottomSpin,
                                              5004, c.width));
        EXPECT_EQ(c.width, ItemWidth(bar, c.item)) << c.item;
        EXPECT_EQ(c.editWidth, Width(top)) << c.item;
        EXPECT_EQ(c.editWidth, Width(bottom)) << c.item;
        // The step of a spin click is one over this divisor, so 20 gives 1 / 20 = 0.05.
        EXPECT_EQ(20.0, top.m_dSpinDivisor);
        EXPECT_EQ(20.0, bottom.m_dSpinDivisor);
        EXPECT_EQ(CString("1.00"), Text(&top));
        // One click moves the value by 1/20.
        ASSERT_TRUE(topSpin.StepBy(1));
        // The absolute difference accepts both 0.95 and 1.05: the size of the step is fixed here,
        // its direction is not.
        EXPECT_NEAR(0.05, std::fabs(top.GetValue() - 1.0), 1e-9);
        // Of a pair only the upper edit is a Tab stop; the lower one is left out of the Tab order.
        EXPECT_TRUE(top.GetStyle() & WS_TABSTOP);
        EXPECT_FALSE(bottom.GetStyle() & WS_TABSTOP);
    }
}

// The one-edit builders: where the edit ends leaves the spin its room, a
// spin click of a decimal edit moves it by a twentieth.
TEST_F(PropertyBarTest, SingleEditsEndWhereTheirBuilderSaysAndStepByATwentieth) {
    struct Case {
        const char* name;
        int width, itemWidth, editWidth;
    };
    // The width column is what the builder is asked for, and 0 stands for a builder that takes no
    // width. The plain and wide edits leave 34 for the spin: 68 - 34 = 34 and 83 - 34 = 49. A
    // request of 20 is raised to an item of 40, which leaves an edit of 40 - 34 = 6. The half edit
    // takes half of its item, 70 / 2 = 35.
    const Case cases[] = {{"edit", 0, 68, 34}, {"wide", 83, 83, 49}, {"wide, narrow item", 20, 40, 6},
                          {"half", 70, 70, 35}};
    for (const Case& c : cases) {
        CPropertyBar bar(frame);
        Items(bar, 2);
        CEditEx edit;
        CEditSpinButton spin;
        int item = 0;
        const std::string name = c.name;
        // The name picks the builder. Both wide rows match neither comparison and fall through to
        // the last branch, so a new row with another name would run the wide builder too.
        if (name == "edit") ASSERT_EQ(1, bar.AddEditWithSpin(0, 1.0, edit, 5001, spin, 5002));
        else if (name == "half") ASSERT_EQ(1, bar.AddHalfEditWithSpin(0, 1.0, edit, 5001, spin, 5002, c.width));
        else ASSERT_EQ(1, bar.AddWideEditWithSpin(item, 1.0, c.width, edit, 5001, spin, 5002));
        EXPECT_EQ(c.itemWidth, ItemWidth(bar, 0)) << c.name;
        EXPECT_EQ(c.editWidth, Width(edit)) << c.name;
        ASSERT_TRUE(spin.StepBy(1)) << c.name;
        EXPECT_NEAR(0.05, std::fabs(edit.GetValue() - 1.0), 1e-9) << c.name;
    }
}

// The two builders are chained through one running item index. The icon with its edit takes items
// 0 and 1 and leaves the index at 2, and the pair starts from there, hence the four placeholders.
TEST_F(PropertyBarTest, IntegerEditsShowWholeNumbersAndKeepTheirLeast) {
    CPropertyBar bar(frame);
    Items(bar, 4);
    CStatic icon, pairIcon;
    CBitmap picture, pairPicture;
    CIntEdit single, top, bottom;
    CIntSpinButton spin, topSpin, bottomSpin;
    int item = 0;
    ASSERT_EQ(1, bar.AddIconIntEdit(item, 7, 70, icon, 5010, picture, 157, single, 5011, spin, 5012));
    EXPECT_EQ(2, item);
    EXPECT_EQ(CString("7"), Text(&single));
    EXPECT_EQ(70 - 34, Width(single));
    // The least value belongs to the builder: a single edit starts at 1, while both edits of a
    // pair may go down to 0. Code that reuses a builder for another quantity gets its limit along
    // with it.
    EXPECT_EQ(1, single.m_nMinimum);
    ASSERT_EQ(1, bar.AddIconIntEditPair(item, 3, 4, 83, pairIcon, 5013, pairPicture, 157, top, 5014, bottom, 5015,
                                        topSpin, 5016, bottomSpin, 5017));
    EXPECT_EQ(CString("3"), Text(&top));
    EXPECT_EQ(CString("4"), Text(&bottom));
    EXPECT_EQ(83 - 34, Width(top));
    EXPECT_EQ(0, top.m_nMinimum);
    EXPECT_EQ(0, bottom.m_nMinimum);
    // The pictures are loaded into the caller's bitmap objects; both must hold a handle once the
    // builders return.
    EXPECT_TRUE(picture && pairPicture);
}

// A check box over a labelled edit: the item is as wide as the box's text
// and 45 more, the edit 34 wide right of its label.
TEST_F(PropertyBarTest, CheckWithEditPutsTheEditBesideItsLabel) {
    CPropertyBar bar(frame);
    Items(bar, 1);
    CButton box;
    CStatic label;
    CEditEx edit;
    CEditSpinButton spin;
    int item = 0;
    const char* text = "整体重复";
    ASSERT_EQ(1, bar.AddCheckWithEdit(item, 2.5, 1, text, box, 5020, label, 2350, edit, 5021, spin, 5022, 1));
    EXPECT_EQ(1, item);
    // The text's width depends on the font in use, so the expected width is measured at run time
    // with the bar's own label font. A fixed number would hold on one machine only.
    EXPECT_EQ(bar.MeasureText(text, bar.LabelFont()) + 45, ItemWidth(bar, 0));
    EXPECT_EQ(1, box.GetCheck());
    CRect l, e;
    label.GetWindowRect(&l);
    edit.GetWindowRect(&e);
    // Both rectangles are in screen coordinates, so their edges compare directly: two pixels lie
    // between the label and the edit.
    EXPECT_EQ(l.right + 2, e.left);
    EXPECT_EQ(34, e.Width());
    EXPECT_EQ(CString("2.50"), Text(&edit));
}

TEST_F(PropertyBarTest, SliderAndPlainEditShowThePosition) {
    CPropertyBar bar(frame);
    Items(bar, 3);
    CStatic icon;
    CBitmap picture;
    CSliderCtrl slider;
    CEdit edit;
    int item = 0;
    // After the item index come the position 4, the range 1 to 9, the width 100 of the slider's
    // item and the width 30 of the edit. Icon, slider and edit take one item apiece, so the index
    // ends at 3.
    ASSERT_EQ(1, bar.AddIconSliderEdit(item, 4, 1, 9, 100, 30, icon, 5030, picture, 157, slider, 5031, edit, 5032));
    EXPECT_EQ(3, item);
    EXPECT_EQ(100, ItemWidth(bar, 1));
    EXPECT_EQ(1, slider.GetRangeMin());
    EXPECT_EQ(9, slider.GetRangeMax());
    EXPECT_EQ(4, slider.GetPos());
    EXPECT_EQ(2, slider.GetPageSize());
    EXPECT_EQ(1, slider.GetLineSize());
    EXPECT_EQ(CString("4"), Text(&edit));
    EXPECT_EQ(30, Width(edit));
}

// The labelled button pair leaves its buttons in the next item, which the
// caller keeps for them.
TEST_F(PropertyBarTest, LabeledButtonPairPutsItsButtonsPastItsLabels) {
    CPropertyBar bar(frame);
    Items(bar, 2);
    CStatic topLabel, bottomLabel;
    CButton top, bottom;
    CBitmap topPicture, bottomPicture;
    int item = 0;
    ASSERT_EQ(1, bar.AddLabeledButtonPair(item, 20, topLabel, 2350, top, 5040, topPicture, 155, bottomLabel, 2353,
                                          bottom, 5041, bottomPicture, 154));
    // The index moves by one although the builder also draws over the next item. A caller that
    // puts something else at the returned index would cover the two buttons, so it has to skip
    // that item.
    EXPECT_EQ(1, item);
    CRect labels, t, b;
    bar.GetItemRect(0, &labels);
    // The item's rectangle is in client coordinates and the buttons' rectangles are in screen
    // coordinates, so it is converted before the edges are compared.
    bar.ClientToScreen(&labels);
    top.GetWindowRect(&t);
    bottom.GetWindowRect(&b);
    EXPECT_EQ(labels.right, t.left);
    EXPECT_EQ(labels.right, b.left);
    EXPECT_EQ(20, t.Width());
    EXPECT_LT(t.top, b.top);
    EXPECT_TRUE(topPicture && bottomPicture);
}

TEST_F(PropertyBarTest, MeasuredCheckBoxTakesItsTextAndTheMark) {
    CPropertyBar bar(frame);
    Items(bar, 2);
    CButton box;
    int item = 0;
    const char* text = "跳针";
    ASSERT_EQ(1, bar.AddCheckBox(item, 60, 24, text, box, 5010, 1, 1));
    EXPECT_EQ(1, item);
    // With the last argument set, the given width of 60 is ignored and the item becomes the
    // measured text plus 18 for the mark.
    EXPECT_EQ(bar.MeasureText(text, bar.LabelFont()) + 18, ItemWidth(bar, 0));
    EXPECT_EQ(1, box.GetCheck());
    // Not measured: the given width.
    CButton plain;
    ASSERT_EQ(1, bar.AddCheckBox(item, 60, 24, text, plain, 5011, 0));
    EXPECT_EQ(60, ItemWidth(bar, 1));
}

TEST_F(PropertyBarTest, LabelledListsEndTheirLabelWithOneColon) {
    struct Case {
        const char* label;
        const char* shown;
    };
    // A colon is added only where the label lacks one, so callers may pass resource texts of
    // either form and never get two.
    for (const Case c : {Case{"类型", "类型:"}, Case{"类型:", "类型:"}}) {
        CPropertyBar bar(frame);
        Items(bar, 2);
        CStatic label;
        CComboBox combo;
        int item = 0;
        ASSERT_EQ(1, bar.AddLabeledCombo(item, 30, 60, 100, c.label, 0xFFFF, label, combo, 5020));
        EXPECT_EQ(CString(c.shown), Text(&label));
    }
}

TEST_F(PropertyBarTest, APanelThatCannotBeBuiltLeavesNoPanelBehind) {
    CBirdShape bird;
    CPropertyBar orphan(nullptr);  // no frame: no bar window can be made
    EXPECT_EQ(0, orphan.ShowObject(nullptr, &bird, nullptr, 1));
    EXPECT_EQ(nullptr, orphan.GetKindPanel(218));
    // The start values differ from the expected answers 0 and -1, so the checks below prove that
    // GetActivePanel writes both outputs even when it returns null.
    int group = -1, kind = 0;
    EXPECT_EQ(nullptr, orphan.GetActivePanel(group, kind));
    EXPECT_EQ(0, group);
    EXPECT_EQ(-1, kind);
    // On a bar with a window it is built.
    CPropertyBar bar(frame);
    EXPECT_EQ(1, bar.ShowObject(nullptr, &bird, nullptr, 1));
    EXPECT_NE(nullptr, bar.GetKindPanel(218));
    // A group takes the bird panel's place with the general bar.
    CGroup group2;
    // A bar holds one panel at a time, and showing an object of another kind drops the old one. A
    // panel pointer fetched before such a change has to be fetched again.
    EXPECT_EQ(1, bar.ShowObject(nullptr, &group2, nullptr, 1));
    EXPECT_NE(nullptr, bar.GetGroupPanel(CPropertyBar::kGroupGeneral));
    EXPECT_EQ(nullptr, bar.GetKindPanel(218));
}

// ---------------------------------------------------------------- common stitch part

class StitchCommonTest : public PropertyBarTest {
protected:
    // A guide of the role (0: a group, which has no role at all).
    CObject* AddGuide(CStitchFill& object, int role) {
        CObject* guide;
        if (role == 0) {
            guide = new CGroup;
        } else {
            auto* curve = new CCurve;
            // The node positions come from the number of guides already in the list, so no two
            // curves lie on the same spot. The guide at index 2, for example, runs from (200, 0)
            // to (250, 80).
            curve->AppendNode(100 * static_cast<int>(object.m_guides.GetCount()), 0, 0, 0);
            curve->AppendNode(100 * static_cast<int>(object.m_guides.GetCount()) + 50, 80, 0, 0);
            SetObjectRole(curve, role);
            guide = curve;
        }
        object.m_guides.AddTail(guide);
        return guide;
    }
    // The index counts guides, not entries of the element list. It has to be below the number of
    // guides, as the walk does not check for the end of the list.
    POSITION GuideAt(CStitchFill& object, int index) {
        POSITION pos = object.m_guides.GetHeadPosition();
        for (int i = 0; i < index; ++i) object.m_guides.GetNext(pos);
        return pos;
    }
    // Roles 1, 703, 17, 15, 704, none, 16, 16: six elements.
    void Fill(CStitchFill& object) {
        // Role 15 and the group without a role are guides but no elements, so the two ways of
        // counting drift apart. Guides 0, 1, 2, 4, 6 and 7 are the elements 0 to 5; guides 3 and 5
        // have no entry. The tests below rely on this mapping, so a change to the order here
        // changes their indexes.
        for (int role : {1, 703, 17, 15, 704, 0, 16, 16}) AddGuide(object, role);
    }
};

TEST_F(StitchCommonTest, BirdListsItsElementsByRoleAndFollowsPickedGuides) {
    CBirdShape bird;
    Fill(bird);
    CPropertyBar bar(frame);
    ASSERT_EQ(1, bar.ShowObject(nullptr, &bird, nullptr, 1));
    auto* panel = dynamic_cast<CBirdShapeBarPanel*>(bar.GetKindPanel(218));
    ASSERT_NE(nullptr, panel);
    // Page 1 is the common stitch part and page 0 the shape's own page. The switch comes first
    // because the item count and the first button checked below are those of the common page.
    ASSERT_EQ(1, panel->SwitchPage(1));
    CStitchBarPanel& common = panel->Common();
    EXPECT_EQ(&common, bar.GetStitchCommon(218));
    EXPECT_EQ(CStitchBarPanel::kItemCount, bar.GetCount());
    EXPECT_EQ(3305u, bar.GetItemID(0));
    // The mask keeps the style bits and drops the state flags, which MFC puts in the high word, so
    // the button's current state does not disturb the comparison.
    EXPECT_EQ(TBBS_BUTTON, bar.GetButtonStyle(0) & 0xFF);
    // The number in front counts within a role, not within the list: the two guides of role 16
    // become 1 and 2, while the other roles occur once and show 1.
    EXPECT_EQ((std::vector<CString>{"1-针法轮廓", "1-斜纹纹理边界", "1-挨针纹理边界", "1-主题花纹边界", "1-矢量纹理",
                                    "2-矢量纹理"}),
              Entries(common.m_cmbElement));
    EXPECT_EQ(0, common.m_cmbElement.GetCurSel());
    EXPECT_TRUE(common.m_cmbGraphic.IsWindowEnabled());

    // Past the last element the last stays current.
    common.SelectElement(9);
    EXPECT_EQ(bird.m_guides.GetAt(GuideAt(bird, 7)), common.m_pElement);

    // A guide picked in the view: the fourth is the element of entry 3.
    common.SelectElement(0);
    EXPECT_EQ(1, bar.SyncElementFromPosition(&bird, GuideAt(bird, 4)));
    EXPECT_EQ(3, common.m_cmbElement.GetCurSel());
    EXPECT_EQ(1, common.m_bPatternArea);
    CBirdShape other;
    Fill(other);
    // A position is accepted only if it belongs to the object the panel shows. The other bird has
    // the same guides at the same indexes, yet its position is refused, and a refused call leaves
    // the list's selection at entry 3.
    EXPECT_EQ(0, bar.SyncElementFromPosition(&other, GuideAt(other, 4)));
    EXPECT_EQ(0, bar.SyncElementFromPosition(&bird, GuideAt(bird, 3)));  // role 15: no element
    EXPECT_EQ(3, common.m_cmbElement.GetCurSel());
}

// Back on the common page after the own page, the list shows the first
// element and that element is the one shown and edited, whether the panel
// kept its object or took one with fewer elements meanwhile.
TEST_F(StitchCommonTest, CommonPageComesBackOnTheElementItsListShows) {
    for (const bool sameObject : {true, false}) {
        CBirdShape bird, small;
        Fill(bird);
        // Two elements only, so the entry 3 chosen on the bigger bird does not exist here. An
        // index kept over the change of object would point past the end.
        for (int role : {1, 17}) AddGuide(small, role);
        CPropertyBar bar(frame);
        ASSERT_EQ(1, bar.ShowObject(nullptr, &bird, nullptr, 1));
        auto* panel = dynamic_cast<CBirdShapeBarPanel*>(bar.GetKindPanel(218));
        ASSERT_NE(nullptr, panel);
        ASSERT_EQ(1, panel->SwitchPage(1));
        CStitchBarPanel& common = panel->Common();
        common.m_cmbElement.SetCurSel(3);
        // Setting the selection from code sends no change notification, as with any Windows combo
        // box, so the handler is called by hand to do what a user's pick would do.
        common.OnElementSelChange();
        ASSERT_EQ(bird.m_guides.GetAt(GuideAt(bird, 4)), common.m_pElement);
        ASSERT_EQ(1, panel->SwitchPage(0));
        CBirdShape& shown = sameObject ? bird : small;
        if (!sameObject) {
            // The object changes while the own page is in front. The second shape is of the same
            // kind, so the panel is reused and the pointer fetched above stays good for the switch
            // back.
            ASSERT_EQ(1, bar.ShowObject(nullptr, &small, nullptr, 1));
        }
        ASSERT_EQ(1, panel->SwitchPage(1));
        EXPECT_EQ(0, common.m_cmbElement.GetCurSel()) << sameObject;
        EXPECT_EQ(0, common.m_nElement) << sameObject;
        EXPECT_EQ(shown.m_guides.GetAt(GuideAt(shown, 0)), common.m_pElement) << sameObject;
        // Both objects begin with a guide of role 1, the outline, so the flag has to be 0 in both
        // passes, whatever element was current before the switch.
        EXPECT_EQ(0, common.m_bNotOutline) << sameObject;
    }
}

// Every control of a shape's common part carries its prompt and, for the
// buttons, edits and lists, a tooltip after the line break; the param button
// reads "针法参数" and the delete button "删除主纹理".
TEST_F(StitchCommonTest, EveryShapesCommonPartHasItsPromptsAndTooltips) {
    CMaltShape malt;
    CWaveShape wave;
    CLinksShape links;
    CTwoLinksShape twoLinks;
    CTriangleShape triangle;
    CSquareShape square;
    CBirdShape bird;
    CAstroidShape astroid;
    CCrossShape cross;
    // The list's type is spelled out because the addresses have different pointer types, from
    // which a plain braced list could not deduce a common one.
    for (CObject* shape : std::initializer_list<CObject*>{&malt, &wave, &links, &twoLinks, &triangle, &square, &bird,
                                                          &astroid, &cross}) {
        const int kind = GetObjectType(shape);
        CPropertyBar bar(frame);
        ASSERT_EQ(1, bar.ShowObject(nullptr, shape, nullptr, 1)) << kind;
        auto* panel = dynamic_cast<CTwoPagePanel*>(bar.GetKindPanel(kind));
        ASSERT_NE(nullptr, panel) << kind;
        ASSERT_EQ(1, panel->SwitchPage(1)) << kind;
        const CStitchBarPanel& common = panel->Common();
        // The two links' ids have no strings: their controls show no prompt
        // and no tooltip.
        if (kind == CTwoLinksShape::kType) {
            for (int which = 0; which < CStitchBarPanel::kIdCount; ++which)
                EXPECT_EQ(nullptr, FindResourceString(common.Id(which))) << kind << " id " << common.Id(which);
            continue;
        }
        for (int which = 0; which < CStitchBarPanel::kIdCount; ++which) {
            const UINT id = common.Id(which);
            const char* text = FindResourceString(id);
            ASSERT_NE(nullptr, text) << kind << " id " << id;
            const bool spin = which == CStitchBarPanel::kXSpin || which == CStitchBarPanel::kYSpin ||
                              which == CStitchBarPanel::kWidthSpin || which == CStitchBarPanel::kHeightSpin ||
                              which == CStitchBarPanel::kScaleXSpin || which == CStitchBarPanel::kScaleYSpin ||
                              which == CStitchBarPanel::kRotateSpin;
            // The check works in both directions: a spin's string must have no line break, and the
            // string of any other control must have one. A new spin id has to join the condition
            // above, or it is expected to carry a tooltip.
            EXPECT_EQ(!spin, std::strchr(text, '\n') != nullptr) << kind << " id " << id;
        }
        EXPECT_EQ(CString("针法参数"), LoadResString(common.Id(CStitchBarPanel::kParam), 2)) << kind;
        // The astroid's delete button names the chosen texture, as the run's and the satins' do.
        EXPECT_EQ(CString(kind == 219 ? "删除选中纹理" : "删除主纹理"), LoadResString(common.Id(CStitchBarPanel::kDelete), 1))
            << kind;
    }
}

// What the status bar and the tooltip say for a control of the bar: the
// element list and buttons of every stitch kind's graphic page, the special
// shapes' page buttons, the edge satin's single prompts and the vector
// panels' own edits and buttons.
TEST_F(PropertyBarTest, EveryControlShowsItsOwnPromptAndTooltip) {
    // One row gathers the ids that share a pair of texts. An empty tip means that the status bar
    // has a prompt but no tooltip appears; with both empty the control says nothing.
    struct Row {
        std::vector<UINT> ids;
        const char* prompt;
        const char* tip;
    };
    const Row rows[] = {
        {{2351, 2629, 2630, 2631, 2632, 2633, 2634, 2635, 2636, 2876, 2877, 2878, 3101, 3145, 3189, 3227, 3267, 3306,
          3362, 3405, 4328},
         "针迹要素", "针迹要素"},
        {{2352, 2637, 2638, 2639, 2640, 2641, 2642, 2643, 2644, 2879, 2880, 2881, 3102, 3146, 3190, 3228, 3268, 3307,
          3363, 3406, 4329},
         "针迹要素", "针迹要素"},
        {{2355, 2653, 2654, 2655, 2656, 2657, 2658, 2659, 2660, 2885, 2886, 2887, 3104, 3148, 3192, 3230, 3270, 3309,
          3365, 3408, 4332},
         "图素", "图素"},
        {{3125, 3169, 3213, 3251, 3291, 3330, 3386, 4315}, "图形参数", "图形参数"},
        {{3380, 3423}, "当前对象旋转角度,为正则顺时针旋转", "旋转角度"},
        {{3440}, "通用", "通用"},
        {{4330}, "删除选中纹理", "删除选中纹理"},
        {{3029}, "切换到针法参数属性条的按扭ID值", ""},
        {{3030}, "图素属性组合框", ""},
        {{3031}, "图素填充纹理参数按扭", ""},
        {{3032}, "删除主纹理按扭", ""},
        {{3034}, "图素参数按扭", ""},
        {{3035}, "图素中心点x坐标编辑框", ""},
        {{3036}, "图素中心点y坐标编辑框", ""},
        {{3039}, "图素宽编辑框", ""},
        {{3040}, "图素高编辑框", ""},
        {{3043}, "图素宽比例编辑框", ""},
        {{3044}, "图素高比例编辑框", ""},
        {{3047}, "图素旋转角度编辑框", ""},
        {{3049}, "图素水平镜像", ""},
        {{3050}, "图素垂直镜像", ""},
        {{3051}, "密度", ""},
        {{3052}, "插针", ""},
        {{3053}, "打底", ""},
        {{3054}, "分段", ""},
        {{3055}, "主纹理", ""},
        {{3056}, "中间线", ""},
        {{3057}, "连接线", ""},
        {{3058}, "通用", ""},
        {{2224}, "对象尺寸大小", ""},
        {{2233}, "当前对象旋转角度", ""},
        {{2150}, "起始角度", "起始角度"},
        {{2151}, "终止角度", "终止角度"},
        {{2154, 2328}, "将当前对象置前", "置前"},
        {{2155, 2329}, "将当前对象置后", "置后"},
        {{2316}, "当前对象的半径", "当前对象的半径"},
        {{2320}, "起始角", "起始角"},
        {{2404}, "类型", "类型"},
        {{2525}, "长度", "长度"},
        {{3003}, "高度", "高度"},
        {{3095}, "正向", "正向"},
        // The run's variable-length box (its caption is a string of its
        // own) and the two links' buttons and edits say nothing.
        {{668, 5114, 5116, 5118, 5119, 5133, 5135, 5139, 5148}, "", ""},
    };
    // No panel is shown and no item is made: the texts are looked up from the id alone.
    CPropertyBar bar(frame);
    for (const Row& row : rows)
        for (UINT id : row.ids) {
            // The strings are new for each id, so a lookup that leaves them untouched cannot pass
            // on the texts of the id before it.
            CString prompt, tip;
            bar.GetHoverTexts(id, prompt, tip);
            EXPECT_EQ(CString(row.prompt), prompt) << "id " << id;
            EXPECT_EQ(CString(row.tip), tip) << "id " << id;
        }
}

TEST_F(StitchCommonTest, ToolDefaultListsTheTextureKindsAndLocksTheGraphic) {
    CBirdShape bird;
    Fill(bird);
    CPropertyBar bar(frame);
    CStitchBarPanel common(&bar, CommonStitchPanelIds(3305, 3329));
    // The last argument chooses the mode. With 0 the list offers the five texture kinds, although
    // the bird has six elements of its own; with 1, as in the deletion test below, the panel works
    // on the object's elements.
    ASSERT_EQ(1, common.Create(nullptr, &bird, frame, 0));
    EXPECT_EQ((std::vector<CString>{"边界", "挨针", "矢量", "斜纹", "图案"}), Entries(common.m_cmbElement));
    EXPECT_FALSE(common.m_cmbGraphic.IsWindowEnabled());
    EXPECT_EQ(CString("针迹要素:"), Text(&common.m_stcElement));
}

TEST_F(StitchCommonTest, DeletingAPatternAreaKeepsAPatternAnotherAreaUses) {
    CBirdShape bird;
    Fill(bird);
    auto* shared = new CCurve;
    bird.m_patterns.AddTail(shared);
    const POSITION pattern = bird.m_patterns.GetHeadPosition();
    // The link is a position in the object's pattern list, not a pointer to the pattern. Guides 1
    // and 4, of roles 703 and 704, share it, so the pattern has to stay in the list as long as one
    // of them is left.
    for (int guide : {1, 4}) GetObjectRoleField(bird.m_guides.GetAt(GuideAt(bird, guide)))->patternLink = pattern;
    CPropertyBar bar(frame);
    CStitchBarPanel common(&bar, CommonStitchPanelIds(3305, 3329));
    ASSERT_EQ(1, common.Create(nullptr, &bird, frame, 1));

    // Past the last of six elements nothing goes.
    common.DeleteElement(7);
    EXPECT_EQ(8, bird.m_guides.GetCount());
    EXPECT_EQ(1, bird.m_patterns.GetCount());
    // Elements run from 0 to 5, so 6 is the first index past the end. Both 6 and 7 would be good
    // guide indexes, so these calls also show that the argument counts elements.
    common.DeleteElement(6);
    EXPECT_EQ(8, bird.m_guides.GetCount());

    // The slant area goes; the motif area still uses the pattern.
    common.DeleteElement(1);
    EXPECT_EQ(7, bird.m_guides.GetCount());
    ASSERT_EQ(1, bird.m_patterns.GetCount());
    // The motif area goes too: nothing uses the pattern any more.
    common.DeleteElement(2);
    EXPECT_EQ(6, bird.m_guides.GetCount());
    EXPECT_EQ(0, bird.m_patterns.GetCount());
}

// ---------------------------------------------------------------- general bar

TEST_F(PropertyBarTest, GeneralBarShowsTheRectangleWithItsGroupingButtons) {
    CPropertyBar bar(frame);
    // The rectangle is in hundredths of a millimetre: 5000 - 1000 = 4000 shows as 40.00 and 4000 -
    // 2000 = 2000 as 20.00. The three flags that follow are for group, ungroup and ungroup all, in
    // that order.
    bar.ShowGeneralPanel(nullptr, RECT{1000, 2000, 5000, 4000}, 0, 1, 1);
    auto* general = static_cast<CGeneralBarPanel*>(bar.GetGroupPanel(CPropertyBar::kGroupGeneral));
    ASSERT_NE(nullptr, general);
    int group = -1, kind = 0;
    // The general bar is reported through the group number only; the returned panel pointer is
    // null although a panel is showing. Callers have to look at the group before they take null
    // for an empty bar.
    EXPECT_EQ(nullptr, bar.GetActivePanel(group, kind));
    EXPECT_EQ(CPropertyBar::kGroupGeneral, group);
    EXPECT_EQ(CGeneralBarPanel::kItemCount, bar.GetCount());
    for (int i = 0; i < bar.GetCount(); ++i) {
        const bool button = !(bar.GetButtonStyle(i) & TBBS_SEPARATOR);
        // Just one item is a real button. The others are separators, which a toolbar uses as space
        // for controls placed on it.
        EXPECT_EQ(i == CGeneralBarPanel::kBarButtonItem, button) << i;
    }
    EXPECT_EQ(2169u, bar.GetItemID(CGeneralBarPanel::kBarButtonItem));
    EXPECT_EQ(CString("成   组"), Text(bar.GetDlgItem(2162)));
    EXPECT_EQ(CString("不 成 组"), Text(bar.GetDlgItem(2163)));
    EXPECT_EQ(CString("全不成组"), Text(bar.GetDlgItem(2164)));
    EXPECT_EQ((std::vector<int>{0, 1, 1}),
              (std::vector<int>{general->m_bCanGroup, general->m_bCanUngroup, general->m_bCanUngroupAll}));
    EXPECT_EQ(CString("属性条: 多对象"), bar.GetTitle());
    CShapeBarPanel& c = general->m_common;
    EXPECT_EQ(CString("40.00"), Text(&c.m_editWidth));  // millimetres
    EXPECT_EQ(CString("20.00"), Text(&c.m_editHeight));
    // The step is one over the divisor, so 0.2 makes a click move the scale by 1 / 0.2 = 5.
    EXPECT_EQ(0.2, c.m_editScaleX.m_dSpinDivisor);
    EXPECT_EQ(99999.0, c.m_editScaleY.m_dMaximum);
    EXPECT_EQ(-3600000.0, c.m_editRotate.m_dMinimum);

    // The user typed a scale and an angle: a new selection keeps them.
    c.m_editScaleX.SetWindowText("150");
    c.m_editRotate.SetWindowText("30");
    bar.ShowGeneralPanel(nullptr, RECT{0, 0, 100, 300}, 1, 0, 0);
    EXPECT_EQ(general, bar.GetGroupPanel(CPropertyBar::kGroupGeneral));
    EXPECT_EQ(CString("1.00"), Text(&c.m_editWidth));
    EXPECT_EQ(CString("3.00"), Text(&c.m_editHeight));
    EXPECT_EQ(CString("150"), Text(&c.m_editScaleX));
    EXPECT_EQ(CString("30"), Text(&c.m_editRotate));
    EXPECT_EQ(1, general->m_bCanGroup);
}

// ---------------------------------------------------------------- page and zoom bars

TEST_F(PropertyBarTest, PageBarWithoutADocumentShowsTheDefaultPage) {
    CPropertyBar bar(frame);
    bar.ShowPagePanel(nullptr, nullptr);
    // The cast is unchecked, so the group number and the panel type have to match; the null check
    // after it only catches a bar that shows another panel.
    auto* page = static_cast<CPageBarPanel*>(bar.GetGroupPanel(CPropertyBar::kGroupPage));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(CPageBarPanel::kItemCount, bar.GetCount());
    EXPECT_EQ(CString("A3"), Text(&page->m_cmbType));
    EXPECT_EQ(CString("0.1mm"), Text(&page->m_cmbUnit));
    EXPECT_EQ(CString("4572.00"), Text(&page->m_editWidth));
    EXPECT_EQ(CString("3048.00"), Text(&page->m_editHeight));
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonChecked(CPageBarPanel::kPortrait));
    EXPECT_EQ(CString("属性条: 页面设置"), bar.GetTitle());
}

TEST_F(PropertyBarTest, PageBarLimitsFollowTheUnit) {
    struct Case {
        int unit;
        double pageMost, distanceMost, divisor;
    };
    CPropertyBar bar(frame);
    bar.ShowPagePanel(nullptr, nullptr);
    auto* page = static_cast<CPageBarPanel*>(bar.GetGroupPanel(CPropertyBar::kGroupPage));
    ASSERT_NE(nullptr, page);
    // The limits are the same lengths in four units. Limit times divisor is constant: 3276 * 0.1,
    // 3.276 * 100, 327.6 * 1 and 32760 * 0.01 all give 327.6, and the distances all give 100. A
    // click therefore moves by the same length in each unit, and a new unit has to keep both
    // products.
    for (const Case c : {Case{1, 3276, 1000, 0.1}, Case{3, 3.276, 1, 100}, Case{2, 327.6, 100, 1},
                         Case{0, 32760, 10000, 0.01}}) {
        // One panel goes through the units in turn, so each call has to replace the limits and
        // divisors set by the one before.
        page->SetEditLimits(c.unit);
        EXPECT_NEAR(c.pageMost, page->m_editWidth.m_dMaximum, 1e-9) << c.unit;
        EXPECT_NEAR(c.distanceMost, page->m_editNudgeX.m_dMaximum, 1e-9) << c.unit;
        EXPECT_NEAR(c.distanceMost, page->m_editCopyY.m_dMaximum, 1e-9) << c.unit;
        EXPECT_NEAR(c.divisor, page->m_editHeight.m_dSpinDivisor, 1e-12) << c.unit;
        EXPECT_NEAR(c.divisor, page->m_editCopyX.m_dSpinDivisor, 1e-12) << c.unit;
    }
}

TEST_F(PropertyBarTest, PortraitIsCheckedAfterCreateEvenForALandscapePage) {
    // The document is declared before the bar, so it is still alive when the bar and its page
    // panel are destroyed.
    CDrawingDoc doc;
    doc.m_header.m_window.thwart = 0;
    CPropertyBar bar(frame);
    bar.ShowPagePanel(&doc, nullptr);
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonChecked(CPageBarPanel::kPortrait));
    EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonChecked(CPageBarPanel::kLandscape));
}

TEST_F(PropertyBarTest, ZoomListShowsTheZoomFirstAndUpdateReplacesOnlyIt) {
    CPropertyBar bar(frame);
    bar.ShowZoomPanel(nullptr);
    EXPECT_TRUE(bar.HasZoomPanel());
    auto* zoom = static_cast<CZoomBarPanel*>(bar.GetGroupPanel(CPropertyBar::kGroupZoom));
    ASSERT_NE(nullptr, zoom);
    EXPECT_EQ(CZoomBarPanel::kItemCount, bar.GetCount());
    EXPECT_EQ(CString("属性条: 视图工具"), bar.GetTitle());
    zoom->FillZoomCombo(0.004);
    EXPECT_EQ(CString("0.4%"), Entries(zoom->m_cmbZoom)[0]);
    // The second fill replaces the "0.4%" at the head and leaves the ten fixed entries as they
    // were; without that, every change of zoom would make the list longer.
    zoom->FillZoomCombo(2.5);
    EXPECT_EQ((std::vector<CString>{"250%", "页面", "页面宽", "页面高", "10%", "25%", "50%", "75%", "100%", "200%",
                                    "400%"}),
              Entries(zoom->m_cmbZoom));
    bar.ShowZoomPanel(nullptr);
    EXPECT_EQ(zoom, bar.GetGroupPanel(CPropertyBar::kGroupZoom));
    // With no view the zoom is taken as 1, so "100%" stands in the list twice: at the head as the
    // current zoom and further down as a fixed choice. A search by text finds the head entry
    // first.
    EXPECT_EQ((std::vector<CString>{"100%", "页面", "页面宽", "页面高", "10%", "25%", "50%", "75%", "100%", "200%",
                                    "400%"}),
              Entries(zoom->m_cmbZoom));
    // The page bar takes the zoom bar's place.
    bar.ShowPagePanel(nullptr, nullptr);
    EXPECT_FALSE(bar.HasZoomPanel());
}

}  // namespace

}  // namespace test_file_ui_propertybar_test
