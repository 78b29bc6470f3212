// The sheets of the rectangle, circle, trapezium, mesh, spiral, embedded
// object and motif, driven as a person would, and their look.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "library/motif.h"
#include "machine/outputparams.h"
#include "objects/oleobj.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/menu.h"
#include "platform/win/dialogs/propsheet.h"
#include "shell/mainframeshared.h"
#include "shell/objectproperties.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "ui/sheets/vectorshapemeshpages.h"
#include "ui/sheets/vectorshapepages.h"
#include "ui/sheets/vectorsheetole.h"

namespace test_file_ui_shapesheets_test {

using namespace testsupport;

namespace {

// Opens the property sheets of the shapes modally, operates their controls from a script, and
// checks what was displayed and what reached the object. A test makes a DriverScope, builds an
// object and its sheet, and passes a script to Run, which queues it and blocks in DoModal until
// the script closes the sheet with OK or Cancel. Scripts copy texts and states into locals of the
// test, because the controls are gone once DoModal returns; most checks follow after that. The
// sheets' last constructor argument marks a tool's default object when it is 1, which restricts
// the fields that can be edited.
class ShapeSheets : public TemplateTest {
protected:
    void TearDown() override {
        // The link-kind test ends on a row that installs FilteringMachine; clearing the pointer
        // here keeps that machine out of the tests that follow.
        g_pfnActiveOutputParams = nullptr;
        TemplateTest::TearDown();
    }
    // Runs the sheet with the script on its first page.
    int Run(CPropertySheet& sheet, const std::function<void(CWnd* sheet, CWnd* page)>& script) {
        // The script is captured by reference, which holds because Run does not return before the
        // modal sheet has closed. The driver passes the sheet window, from which the active page
        // is taken.
        driver.scripts.push_back([&](CWnd* w) { script(w, static_cast<CPropertySheet*>(w)->GetActivePage()); });
        return static_cast<int>(sheet.DoModal());
    }
    DialogDriver driver;
};

// The control must exist on the page, since the result of GetDlgItem is used directly. The text is
// copied into the std::string before the temporary it came from is destroyed.
std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// Any state other than unchecked counts as checked, including the indeterminate state of a
// three-state box.
bool Checked(CWnd* page, int id) { return static_cast<CDialog*>(page)->IsDlgButtonChecked(id) != 0; }
std::string ComboText(CWnd* page, int id) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
    CString s;
    // With nothing selected GetCurSel returns a negative index, and the result stays empty.
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), s);
    return s.c_str();
}
std::vector<int> EnabledOf(CWnd* page, std::initializer_list<int> ids) {
    std::vector<int> out;
    // The result keeps the order in which the ids were asked for, so expected lists must follow
    // that order to compare equal.
    for (int id : ids)
        if (Enabled(page, id)) out.push_back(id);
    return out;
}
// Replaces an edit's text as a person who selects it and types over it.
void TypeOver(CWnd* edit, const char* text) {
    // Key presses go to the focused control, so the focus comes first; Ctrl+A then selects the old
    // text and the typing replaces it. The focus stays on this edit afterwards, which matters to
    // the trapezium tests.
    edit->SetFocus();
    PressKey(Qt::Key_A, Qt::ControlModifier);
    Type(text);
}

// An embedded object placed over the rectangle.
std::unique_ptr<COleObj> MakeOle(const RECT& r) {
    auto ole = std::make_unique<COleObj>(r);
    // The bounds are written before UpdateCentre is called on the same header. For 0, 0, 4000,
    // 2000 the centre is (2000, 1000), the position from which the embedded-object test measures
    // its move.
    ole->m_header.bounds = r;
    DrawObjectHeader::UpdateCentre(&ole->m_header, 1);
    return ole;
}

// A trapezium of the cap r1 5, r2 10, h 12 mm.
std::unique_ptr<CTrapezia> MakeTrapezium() {
    auto t = std::make_unique<CTrapezia>();
    t->SetFromCorners(0, 0, 6000, 2000);
    // The measures are in hundredths of a millimetre, so 500 opens as "5.00". UpdateShape comes
    // last so that the outline is made from these three values.
    t->m_dTopRadius = 500;
    t->m_dBottomRadius = 1000;
    t->m_dCapHeight = 1200;
    t->UpdateShape();
    return t;
}

const OutputParams* FilteringMachine() {
    // Static storage keeps the returned pointer valid after the call. The function itself is what
    // the tests install in g_pfnActiveOutputParams.
    static OutputParams other;
    other.machine.nType = kMachineQuilting;
    other.machine.nDataFormat = 2001;
    return &other;
}

}  // namespace

// ---------------------------------------------------------------- rectangle

TEST_F(ShapeSheets, LinkKindOutsideTheListIsShownAndKeptUntilPicked) {
    DriverScope scope(&driver);
    // A stored kind of 5 is displayed as 翻头跨步 and -1 as 跨步, yet OK must leave the stored byte
    // alone unless an entry is picked. In the third row picking entry 0 replaces the 5 with 0.
    struct Row {
        signed char stored;
        const char* shown;
        int pick;  // -1: none
        signed char written;
        bool filtering;
    } rows[] = {{5, "翻头跨步", -1, 5, false},
                {-1, "跨步", -1, -1, false},
                {5, "翻头跨步", 0, 0, false},
                {3, "翻头跨步", -1, 3, true}};
    for (const Row& r : rows) {
        // Assigned again in every row, so a row without the filtering machine does not inherit the
        // hook of the one before.
        g_pfnActiveOutputParams = r.filtering ? FilteringMachine : static_cast<const OutputParams* (*)()>(nullptr);
        CRectangle rect(0, 0, 4000, 2000);
        rect.m_nLinkKind = static_cast<BYTE>(r.stored);
        CRectangleSheet sheet(nullptr, &rect, 1, 0);
        std::string shown;
        // Starts as the opposite of the expected state, so a script that never ran would fail the
        // check.
        bool enabled = r.filtering;
        Run(sheet, [&](CWnd* w, CWnd* page) {
            shown = ComboText(page, 1307);
            enabled = Enabled(page, 1307);
            if (r.pick >= 0) ChooseComboItem(page->GetDlgItem(1307), r.pick);
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(r.shown, shown) << int(r.stored);
        EXPECT_EQ(!r.filtering, enabled) << int(r.stored);
        // The field is an unsigned byte, so -1 is held as 255; both sides are compared in that
        // form.
        EXPECT_EQ(static_cast<BYTE>(r.written), rect.m_nLinkKind) << int(r.stored);
    }
}

TEST_F(ShapeSheets, RectangleCornerSliderAndDefaultObject) {
    DriverScope scope(&driver);
    CRectangle rect(0, 0, 4000, 2000);
    rect.SetCornerPercent(40);
    {
        CRectangleSheet sheet(nullptr, &rect, 1, 0);
        std::string length, opened, corner;
        int slider = -1;
        Run(sheet, [&](CWnd* w, CWnd* page) {
            length = Text(page, 1110);
            opened = Text(page, 1016);
            slider = static_cast<CSliderCtrl*>(page->GetDlgItem(1017))->GetPos();
            // From here on the name means the slider control; the line above still wrote the
            // position into the outer integer of the same name.
            auto* slider = page->GetDlgItem(1017);
            slider->SetFocus();
            // Home moves the slider to its minimum. The edit must follow at once, as its text is
            // read before OK is clicked.
            PressKey(Qt::Key_Home);
            corner = Text(page, 1016);
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ("40", opened);
        EXPECT_EQ(40, slider);
        EXPECT_EQ("0", corner);
        EXPECT_EQ(0, rect.m_nCornerPercent);
        // The outline of a 40 x 20 mm rectangle with rounded corners is
        // shorter than 120 mm.
        EXPECT_FALSE(length.empty());
        EXPECT_LT(std::stod(length), 120.0);
    }
    // The same rectangle is opened as a default object. Corner and link kind can still be edited,
    // while the size and position fields are disabled and no outline length is given.
    CRectangleSheet sheet(nullptr, &rect, 1, 1);
    std::vector<int> enabled;
    // The non-empty start value shows that the empty text was really read from the page.
    std::string length = "x";
    Run(sheet, [&](CWnd* w, CWnd* page) {
        enabled = EnabledOf(page, {1103, 1104, 1105, 1106, 1107, 1108, 1109, 1000, 1001, 1257, 1016, 1017, 1307});
        length = Text(page, 1110);
        TypeInto(page->GetDlgItem(1016), "20");
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ((std::vector<int>{1016, 1017, 1307}), enabled);
    EXPECT_EQ("", length);
    EXPECT_EQ(20, rect.m_nCornerPercent);
}

// ---------------------------------------------------------------- circle

TEST_F(ShapeSheets, CircleRadiusDrivesTheSizeAndOkScalesAboutTheCentre) {
    DriverScope scope(&driver);
    // A radius of 1000 hundredths opens as "10.00", and the centre lies off the origin so that
    // scaling about the wrong point would move it.
    CCircle circle(1000, 2000, 1000.0);
    std::string caption, w1103, h1105, p1104, p1106, radius;
    std::vector<int> enabled;
    bool ratio = false;
    CCircleSheet sheet(nullptr, &circle, 1, 0);
    ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CWnd* page) {
                  caption = w->GetWindowText().c_str();
                  radius = Text(page, 1004);
                  enabled = EnabledOf(page, {1109, 1000, 1001, 1257, 1103, 1107});
                  ratio = Checked(page, 1257);
                  // The dependent fields are read before OK, so they must follow the typing
                  // itself. Radius 15 against 10 gives a width of 2 * 15 = 30.00 and a scale of 15
                  // / 10 = 150.00 percent.
                  TypeInto(page->GetDlgItem(1004), "15");
                  w1103 = Text(page, 1103);
                  h1105 = Text(page, 1105);
                  p1104 = Text(page, 1104);
                  p1106 = Text(page, 1106);
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ("圆", caption);
    EXPECT_EQ("10.00", radius);
    EXPECT_EQ((std::vector<int>{1103, 1107}), enabled);
    // The ratio box 1257 is ticked and yet missing from the enabled list: a circle keeps its
    // proportions and the user cannot change that.
    EXPECT_TRUE(ratio);
    EXPECT_EQ("30.00", w1103);
    EXPECT_EQ("30.00", h1105);
    EXPECT_EQ("150.00", p1104);
    EXPECT_EQ(p1104, p1106);
    const RECT& b = circle.m_header.bounds;
    // The width of 3000 is twice the new radius of 1500. With the centre still at (1000, 2000),
    // the circle has grown equally to all sides.
    EXPECT_EQ(3000, b.right - b.left);
    EXPECT_EQ(3000, b.bottom - b.top);
    EXPECT_EQ(1000, circle.m_cx);
    EXPECT_EQ(2000, circle.m_cy);
    EXPECT_DOUBLE_EQ(1500.0, circle.m_radius);
}

TEST_F(ShapeSheets, CircleDirectionAloneRebuildsTheKeyPoints) {
    DriverScope scope(&driver);
    CCircle circle(0, 0, 1000.0);
    circle.m_bClockwise = 1;
    circle.SetStartAngle(30.0);
    // Copied after the start angle is set, so this is the point belonging to 30 degrees. Reversing
    // the direction must leave it, the angle and the radius as they are.
    const POINT start = circle.m_keyPoints[4];
    CCircleSheet sheet(nullptr, &circle, 1, 0);
    Run(sheet, [&](CWnd* w, CWnd* page) {
        // This is the only control touched, so OK has to notice a change of direction without any
        // change of size or position.
        Click(page->GetDlgItem(1031));
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(0, circle.m_bClockwise);
    EXPECT_DOUBLE_EQ(30.0, circle.m_startAngle);
    EXPECT_EQ(start.x, circle.m_keyPoints[4].x);
    EXPECT_EQ(start.y, circle.m_keyPoints[4].y);
    EXPECT_DOUBLE_EQ(1000.0, circle.m_radius);
}

// ---------------------------------------------------------------- trapezium

TEST_F(ShapeSheets, TrapeziumChordsFollowTheFocusAndOkReshapesIt) {
    DriverScope scope(&driver);
    auto trapezium = MakeTrapezium();
    CTrapeziaSheet sheet(nullptr, trapezium.get(), 1, 0);
    std::string caption, tab, opened[3], before[2], after[2], kept;
    ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CWnd* page) {
                  caption = w->GetWindowText().c_str();
                  tab = static_cast<CPropertySheet*>(w)->GetPage(0)->GetTabText().c_str();
                  opened[0] = Text(page, 1112);
                  opened[1] = Text(page, 1113);
                  opened[2] = Text(page, 5156);
                  // Radii 6 and 9 with height 4 give round figures: the slant is sqrt(3 * 3 + 4 *
                  // 4) = 5, so the unrolled cone has radii 10 and 15 and an angle of 216 degrees.
                  // The chords are 2 * 10 * sin 108 = 19.02 and 2 * 15 * sin 108 = 28.53.
                  TypeOver(page->GetDlgItem(1112), "6");
                  TypeOver(page->GetDlgItem(1113), "9");
                  TypeOver(page->GetDlgItem(5156), "4");
                  page->GetDlgItem(1112)->SetFocus();
                  // The chord fields are not recalculated while typing; these readings show the
                  // state before the timer message.
                  before[0] = Text(page, 1111);
                  before[1] = Text(page, 5155);
                  // The page's 300 ms timer comes due.
                  page->SendMessage(WM_TIMER, CTrapeziaPage::kChordTimer);
                  // SendMessage returns after the handler has run, so the new chords can be read
                  // at once and the test need not wait for the real timer.
                  after[0] = Text(page, 1111);
                  after[1] = Text(page, 5155);
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ("扇形", caption);
    EXPECT_EQ("`", tab);
    EXPECT_EQ("5.00", opened[0]);
    EXPECT_EQ("10.00", opened[1]);
    EXPECT_EQ("12.00", opened[2]);
    EXPECT_NE("19.02", before[0]);
    EXPECT_EQ("19.02", after[0]);
    EXPECT_EQ("28.53", after[1]);
    EXPECT_DOUBLE_EQ(600.0, trapezium->m_dTopRadius);
    EXPECT_DOUBLE_EQ(900.0, trapezium->m_dBottomRadius);
    EXPECT_DOUBLE_EQ(400.0, trapezium->m_dCapHeight);
    const RECT& b = trapezium->m_header.bounds;
    // The box is as wide as the larger chord, 28.53 mm. Its height is the distance between the
    // chords, 5 * |cos 108| = 1.545 mm or about 155 units; the tolerance of 1 absorbs rounding.
    EXPECT_NEAR(2853, b.right - b.left, 1);
    EXPECT_NEAR(155, b.bottom - b.top, 1);
}

TEST_F(ShapeSheets, TrapeziumRadiiStayOrderedAndTypingSurvivesTheTimer) {
    DriverScope scope(&driver);
    auto trapezium = MakeTrapezium();
    // The lower radius becomes 15.00, which is the bound that the typed upper radius runs into.
    trapezium->m_dBottomRadius = 1500;
    CTrapeziaSheet sheet(nullptr, trapezium.get(), 1, 0);
    std::string upper, typed, chord;
    Run(sheet, [&](CWnd* w, CWnd* page) {
        TypeOver(page->GetDlgItem(1112), "30");
        // Read while the edit still has the focus: the typed 30 has already been held to 14.9, a
        // tenth below the lower radius.
        upper = Text(page, 1112);
        page->GetDlgItem(5156)->SetFocus();
        TypeOver(page->GetDlgItem(5156), "8");
        page->SendMessage(WM_TIMER, CTrapeziaPage::kChordTimer);
        // The timer recalculates the chords from the focused edit but must not reformat it; "8"
        // turning into "8.00" would disturb someone still typing.
        typed = Text(page, 5156);
        chord = Text(page, 1111);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ("14.9", upper);
    EXPECT_EQ("8", typed);
    double w1 = 0.0, w2 = 0.0;
    // The expected chord is calculated with the held value 14.9, not the typed 30, and is then
    // rounded and formatted for comparison with the page's text.
    CTrapezia::ComputeChordWidths(14.9, 15.0, 8.0, &w1, &w2);
    EXPECT_EQ(std::string(stitchora::win::FormatDouble(RoundTrapeziaHundredths(w1)).c_str()), chord);
    // Cancel discards everything, including the value that was corrected during typing.
    EXPECT_DOUBLE_EQ(500.0, trapezium->m_dTopRadius);
}

TEST_F(ShapeSheets, DefaultTrapeziumLeavesOnlyTheLinkKind) {
    DriverScope scope(&driver);
    auto trapezium = MakeTrapezium();
    CTrapeziaSheet sheet(nullptr, trapezium.get(), 1, 1);
    std::vector<int> enabled;
    Run(sheet, [&](CWnd* w, CWnd* page) {
        // The three measures and the placement fields are all asked for, so the single id 1307 in
        // the result shows that each of the others is disabled.
        enabled = EnabledOf(page, {1112, 1113, 5156, 1107, 1108, 1109, 1000, 1001, 1307});
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ((std::vector<int>{1307}), enabled);
}

// ---------------------------------------------------------------- embedded object and motif

TEST_F(ShapeSheets, EmbeddedObjectMovesDirectlyOrLeavesItsMatrix) {
    DriverScope scope(&driver);
    for (int direct : {1, 0}) {
        auto ole = MakeOle(RECT{0, 0, 4000, 2000});
        COleObjSheet sheet(nullptr, ole.get(), 1, 0);
        // With 1 the sheet moves the object itself; with 0 the object stays put and the move is
        // left in the page's matrix.
        sheet.m_page.m_bApplyDirect = direct;
        std::vector<int> enabled;
        ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CWnd* page) {
                      enabled = EnabledOf(page, {1103, 1107, 1109, 1000, 1001});
                      // The centre starts at (20.00, 10.00) mm, so 25.556 and 7.5 mean a move of
                      // 5.556 and -2.5 mm, or 555.6 and -250 units.
                      TypeInto(page->GetDlgItem(1107), "25.556");
                      TypeInto(page->GetDlgItem(1108), "7.5");
                      Click(w->GetDlgItem(IDOK));
                  }));
        EXPECT_EQ((std::vector<int>{1103, 1107}), enabled);
        const RECT& b = ole->m_header.bounds;
        // The integer bounds take the rounded move, 555.6 becoming 556, while the matrix checked
        // below keeps the fraction.
        EXPECT_EQ(direct ? 556 : 0, b.left) << direct;
        EXPECT_EQ(direct ? -250 : 0, b.top) << direct;
        EXPECT_EQ(direct ? 4556 : 4000, b.right) << direct;
        // Transforming the origin leaves just the translation part of the matrix, which must be
        // the same in both modes.
        DPoint p{0.0, 0.0};
        TransformPointD(p, sheet.m_page.m_matrix);
        EXPECT_NEAR(555.6, p.x, 1e-6) << direct;
        EXPECT_NEAR(-250.0, p.y, 1e-6) << direct;
    }
    auto ole = MakeOle(RECT{0, 0, 4000, 2000});
    COleObjSheet none(nullptr, ole.get(), 1, 1);
    // A default embedded object has nothing to edit, so its sheet is given no page and is not run
    // here.
    EXPECT_EQ(0, none.GetPageCount());
}

TEST_F(ShapeSheets, MotifPatternOpensTheMotifSheet) {
    DriverScope scope(&driver);
    CMotif motif;
    std::string caption;
    int pages = 0;
    // The script is queued directly instead of through Run, because EditPatternPropertiesSheet
    // creates and opens the sheet itself.
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        pages = static_cast<CPropertySheet*>(w)->GetPageCount();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, EditPatternPropertiesSheet(&motif, nullptr, 1));
    EXPECT_EQ("主题花纹", caption);
    EXPECT_EQ(1, pages);
}

// ---------------------------------------------------------------- mesh and spiral

TEST_F(ShapeSheets, MeshCountsOpenClampedAndAreWrittenOnlyWhenEdited) {
    DriverScope scope(&driver);
    // Zero rows are displayed as 1 but stay 0 when the field is untouched, so opening and
    // confirming does not alter the mesh. A typed 75 is limited to 50, and 7 is stored as it
    // stands.
    struct Row {
        int rows;
        const char* typed;  // null: untouched
        int flag;
        int shown;
        int written;
    } cases[] = {{0, nullptr, 0, 1, 0}, {3, "75", 0, 3, 50}, {3, "7", 1, 3, 7}};
    for (const Row& r : cases) {
        CMesh mesh;
        mesh.m_nRows = r.rows;
        mesh.m_nEndCode = 1;
        CMeshSheet sheet(nullptr, &mesh, 1, r.flag);
        std::string shown;
        std::vector<int> enabled;
        ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CWnd* page) {
                      shown = Text(page, 1177);
                      enabled = EnabledOf(page, {1103, 1104, 1105, 1106, 1107, 1108, 1109, 1000, 1001, 1177, 1179});
                      if (r.typed) TypeInto(page->GetDlgItem(1177), r.typed);
                      Click(w->GetDlgItem(IDOK));
                  }));
        EXPECT_EQ(std::to_string(r.shown), shown) << r.rows;
        // The placement fields are disabled for either value of the flag; a mesh offers its two
        // counts and nothing else from this list.
        EXPECT_EQ((std::vector<int>{1177, 1179}), enabled) << r.rows;
        EXPECT_EQ(r.written, mesh.m_nRows) << r.rows;
        // The end code was set to 1 beforehand and must survive OK, since the script does not
        // touch it.
        EXPECT_EQ(1, mesh.m_nEndCode);
    }
}

TEST_F(ShapeSheets, SpiralKindFactorAndTurns) {
    DriverScope scope(&driver);
    ScopedWorkBuffer buffer;
    {
        CSpiral spiral;
        spiral.m_nTurns = 250;
        // Each start value is the opposite of what is expected, so the checks depend on the script
        // having run.
        bool slider = true, edit = true, enabledAfter = false;
        std::string turns, factor;
        CSpiralSheet sheet(nullptr, &spiral, 1, 0);
        ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CWnd* page) {
                      slider = Enabled(page, 1174);
                      edit = Enabled(page, 1175);
                      turns = Text(page, 1172);
                      // Choosing the expanding kind is what enables the factor slider and its
                      // edit; both are disabled for the kind a new spiral has.
                      Click(page->GetDlgItem(1171));
                      enabledAfter = Enabled(page, 1174) && Enabled(page, 1175);
                      page->GetDlgItem(1174)->SetFocus();
                      PressKey(Qt::Key_Home);
                      // Home puts the slider at 1, and 36 steps to the right bring it to 37.
                      for (int i = 1; i < 37; ++i) PressKey(Qt::Key_Right);
                      factor = Text(page, 1175);
                      Click(w->GetDlgItem(IDOK));
                  }));
        EXPECT_FALSE(slider);
        EXPECT_FALSE(edit);
        EXPECT_TRUE(enabledAfter);
        EXPECT_EQ("100", turns);
        EXPECT_EQ("37", factor);
        // The page displayed 100, but the turns field was not edited, so the stored 250 is kept.
        EXPECT_EQ(250, spiral.m_nTurns);
        EXPECT_EQ(CSpiral::kExpanding, spiral.m_nKind);
        EXPECT_EQ(37, spiral.m_nFactor);
    }
    // A placed spiral takes the outline of its new turns.
    CSpiral spiral;
    spiral.SetBoundingRect(0, 0, 4000, 4000, FALSE);
    // The outline has twelve nodes for each turn and one more to close the count: 49 for the
    // initial 4 turns, 73 after 6 is typed.
    ASSERT_EQ(12 * 4 + 1, spiral.GetNodeCount());
    CSpiralSheet sheet(nullptr, &spiral, 1, 0);
    Run(sheet, [&](CWnd* w, CWnd* page) {
        TypeInto(page->GetDlgItem(1172), "6");
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(6, spiral.m_nTurns);
    EXPECT_EQ(12 * 6 + 1, spiral.GetNodeCount());
    // Typed beyond the tool's limit, the turns stay within it.
    CSpiralSheet again(nullptr, &spiral, 1, 0);
    Run(again, [&](CWnd* w, CWnd* page) {
        TypeInto(page->GetDlgItem(1172), "150");
        Click(w->GetDlgItem(IDOK));
    });
    // A typed 150 is limited to 100, in contrast to the untouched 250 above.
    EXPECT_EQ(100, spiral.m_nTurns);
}

// ---------------------------------------------------------------- property commands

TEST_F(ShapeSheets, PropertyCommandsOpenTheShapeSheets) {
    DriverScope scope(&driver);
    CRectangle rect(0, 0, 100, 100);
    CCircle circle(0, 0, 100.0);
    auto trapezium = MakeTrapezium();
    CMesh mesh;
    CSpiral spiral;
    COleObj ole(RECT{0, 0, 100, 100});
    // Each caption belongs to one sheet class, so it shows which sheet EditObjectProperties chose
    // for the object.
    const struct {
        CObject* object;
        const char* caption;
    } rows[] = {{&rect, "矩形"},  {&circle, "圆"},  {trapezium.get(), "扇形"},
                {&mesh, "网格"},  {&spiral, "螺旋形"}, {&ole, "OLE对象"}};
    for (const auto& r : rows) {
        std::string caption;
        // EditObjectProperties does not return until its sheet closes, so the script must be
        // queued before the call. A failed expectation names the row by its caption.
        driver.scripts.push_back([&](CWnd* w) {
            caption = w->GetWindowText().c_str();
            Click(w->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(IDCANCEL, EditObjectProperties(r.object, nullptr, 1, 0)) << r.caption;
        EXPECT_EQ(r.caption, caption);
    }
}

// ---------------------------------------------------------------- look

TEST_F(ShapeSheets, LooksAsItsTemplateSays) {
    DriverScope scope(&driver);
    ScopedWorkBuffer buffer;
    CRectangle rect(0, 0, 4000, 2000);
    CCircle circle(0, 0, 1000.0);
    auto trapezium = MakeTrapezium();
    CMesh mesh;
    CSpiral spiral;
    auto ole = MakeOle(RECT{0, 0, 4000, 2000});
    auto check = [&](CPropertySheet& sheet, UINT id, const std::function<void(CDialog&)>& more = {}) {
        // The id is captured by value and the rest by reference, which holds because check stays
        // in DoModal while the script runs.
        driver.scripts.push_back([&, id](CWnd* w) {
            auto* page = static_cast<CDialog*>(static_cast<CPropertySheet*>(w)->GetActivePage());
            stitchora::win::DialogTemplate t;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t));
            const std::string name = "dialog_" + std::to_string(id);
            // The size comes from the template itself, so the page is measured against its
            // resource and not against numbers repeated here.
            CheckDialogLook(*page, t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(*page, t);
            // An empty function tests false, so sheets without extra checks simply leave the
            // argument out.
            if (more) more(*page);
            Click(w->GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
    };
    CRectangleSheet rectSheet(nullptr, &rect, 1, 0);
    check(rectSheet, 153);
    CCircleSheet circleSheet(nullptr, &circle, 1, 0);
    check(circleSheet, 106);
    COleObjSheet oleSheet(nullptr, ole.get(), 1, 0);
    check(oleSheet, 297);
    CMeshSheet meshSheet(nullptr, &mesh, 1, 0);
    check(meshSheet, 312);
    CSpiralSheet spiralSheet(nullptr, &spiral, 1, 0);
    check(spiralSheet, 311);
    CTrapeziaSheet trapeziumSheet(nullptr, trapezium.get(), 1, 0);
    check(trapeziumSheet, 391, [](CDialog& page) {
        // The picture lies at the place of 5157; its white ground shows the
        // page's own face, its lines do not.
        CRect place;
        page.GetDlgItem(5157)->GetWindowRect(&place);
        // The picture's place is converted to page coordinates, as the grabbed image starts at the
        // page's client corner.
        page.ScreenToClient(&place);
        const QImage shown = page.ClientWidget()->grab().toImage();
        const QImage picture(QString::fromUtf8(stitchora::win::ResourceDir()) + "/bitmaps/402.bmp");
        ASSERT_FALSE(picture.isNull());
        // A pixel near the corner, away from the controls, supplies the face colour that white
        // areas must match.
        const QRgb face = shown.pixel(1, 1);
        int white = 0, ink = 0;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3) {
                // The alpha byte is forced to opaque, so the comparison concerns colour alone even
                // if the bitmap carries no alpha.
                const QRgb p = picture.pixel(x, y) | 0xFF000000u, s = shown.pixel(place.left + x, place.top + y);
                if (p == 0xFFFFFFFFu) {
                    EXPECT_EQ(face, s) << x << "," << y;
                    ++white;
                } else {
                    EXPECT_EQ(p, s | 0xFF000000u) << x << "," << y;
                    ++ink;
                }
            }
        // Without at least one sample of each sort, one of the two branches would have passed
        // without being tested.
        EXPECT_GT(white, 0);
        EXPECT_GT(ink, 0);
    });
}

}  // namespace test_file_ui_shapesheets_test
