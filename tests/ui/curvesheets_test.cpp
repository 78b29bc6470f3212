// The sheets of the curves drawn from parameters, driven as a person would:
// the offset curve, the polygon and star, the three-point arc, the ellipse
// and the two-sided curve, and how every curve sheet looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "machine/outputparams.h"
#include "objects/curves/bezier.h"
#include "objects/curves/spline.h"
#include "platform/win/dialogs/propsheet.h"
#include "shell/mainframeshared.h"
#include "tests/support/archivebytes.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/sheettabs.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "ui/sheets/curveshapepages.h"

namespace test_file_ui_curvesheets_test {

using namespace testsupport;

namespace {

// Each test queues a lambda in driver.scripts and then calls DoModal. The lambda works the open
// sheet and ends with OK or Cancel, which lets DoModal return. It writes what it saw into locals
// captured by reference, and these are checked once the sheet has closed.
class CurveSheets : public TemplateTest {
protected:
    void TearDown() override {
        // UseLinkingMachine sets this global. Clearing it here keeps its machine out of the next
        // test, also when a failed ASSERT ends the test body early.
        g_pfnActiveOutputParams = nullptr;
        TemplateTest::TearDown();
    }
    // A machine that keeps the link code: the link lists act.
    static void UseLinkingMachine() {
        // Static for two reasons: the lambda below may use it without a capture, and the pointer
        // it hands out stays valid after this function returns.
        static OutputParams linking;
        linking.machine.nType = kMachineQuilting;
        linking.machine.nDataFormat = 2002;
        g_pfnActiveOutputParams = [] { return static_cast<const OutputParams*>(&linking); };
    }
    ScopedWorkBuffer buffer;
    // gtest builds a new fixture object for each test, so scripts and message boxes recorded here
    // are not carried from one test into the next.
    DialogDriver driver;
};

// The cast is unchecked, so pass the window a script receives, which is the property sheet, and
// not one of its pages.
CWnd* Page(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActivePage(); }
std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
bool Checked(CWnd* page, int id) { return static_cast<CDialog*>(page)->IsDlgButtonChecked(id) != 0; }
// Gives the text of the chosen item, or an empty string when nothing is chosen: GetCurSel is then
// negative and the list is not asked.
std::string ComboText(CWnd* page, int id) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
    CString s;
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), s);
    return s.c_str();
}
// The ids of the list that are enabled (or not).
std::vector<int> EnabledOf(CWnd* page, std::initializer_list<int> ids, bool enabled = true) {
    // The result keeps the order of ids, so a test can compare it with the same list written out.
    // With enabled false it gathers the greyed controls, and a result as long as ids then means
    // that not one of them was active.
    std::vector<int> out;
    for (int id : ids)
        if (Enabled(page, id) == enabled) out.push_back(id);
    return out;
}
// Leaves the edit for another control: its range check runs.
void Leave(CWnd* page, int from, int to) {
    // The focus has to enter the edit first, because a control that never had the focus cannot
    // lose it, and the check hangs on that loss.
    page->GetDlgItem(from)->SetFocus();
    page->GetDlgItem(to)->SetFocus();
}

// An offset curve over an L of two lines: down 20 mm, right 40 mm.
std::unique_ptr<CEdCurve> MakeOffsetCurve(BYTE side, double width1, double width2) {
    // Coordinates are hundredths of a millimetre with y growing downwards, so 2000 is 20 mm. In
    // side, 1 means the first side, 2 the second and 3 both. Side and widths are set before
    // Regenerate, and the bounds are taken last, from the finished shape.
    auto c = std::make_unique<CEdCurve>();
    for (POINT p : {POINT{0, 0}, POINT{0, 2000}, POINT{4000, 2000}}) c->AppendNode(p.x, p.y, 0, 0);
    c->m_nSideMode = side;
    c->m_dWidth1 = width1;
    c->m_dWidth2 = width2;
    c->Regenerate();
    c->RecalcBounds(TRUE);
    return c;
}

// The placement controls a default object leaves greyed.
constexpr std::initializer_list<int> kPlacement = {1103, 1104, 1105, 1106, 1107, 1108, 1109, 1000, 1001, 1257};

}  // namespace

// ---------------------------------------------------------------- offset curve

TEST_F(CurveSheets, OffsetCurveSidesWidthsAndReversal) {
    DriverScope scope(&driver);
    // List item n stands for side mode n + 1. In the first row the missing second width is filled
    // from the first, 0 becoming 300. In the second, reversal alone turns side 1 into side 2 and
    // swaps the widths, 300 and 200 becoming 200 and 300. In the third, moving to the second side
    // swaps the widths too, so the 300 goes with the line.
    struct Row {
        const char* name;
        BYTE side;
        double width1, width2;
        int choose;  // side list item, -1 none
        bool reverse;
        BYTE wantSide;
        double want1, want2;
    } rows[] = {{"one side to both, no second width", 1, 300, 0, 2, false, 3, 300, 300},
                {"reversed", 1, 300, 200, -1, true, 2, 200, 300},
                {"second side only", 1, 300, 200, 1, false, 2, 200, 300}};
    for (const Row& r : rows) {
        auto curve = MakeOffsetCurve(r.side, r.width1, r.width2);
        // Copied before the sheet opens, since a reversal changes which node is the head.
        const POINT head{curve->m_nodes.GetHead().x, curve->m_nodes.GetHead().y};
        CEdCurveSheet sheet(nullptr, curve.get(), 1, 0);
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* page = Page(w);
            if (r.choose >= 0) ChooseComboItem(page->GetDlgItem(1005), r.choose);
            if (r.reverse) Click(page->GetDlgItem(1129));
            Click(w->GetDlgItem(IDOK));
        });
        ASSERT_EQ(IDOK, sheet.DoModal()) << r.name;
        EXPECT_EQ(r.wantSide, curve->m_nSideMode) << r.name;
        EXPECT_DOUBLE_EQ(r.want1, curve->m_dWidth1) << r.name;
        EXPECT_DOUBLE_EQ(r.want2, curve->m_dWidth2) << r.name;
        // Checks both ways: the old head must be the new tail exactly when reversal was ticked.
        // The L starts at (0, 0) and ends at (4000, 2000), so the two ends cannot be confused.
        EXPECT_EQ(r.reverse, curve->m_nodes.GetTail().y == head.y && curve->m_nodes.GetTail().x == head.x) << r.name;
        EXPECT_FALSE(curve->m_Side1.m_nodes.IsEmpty() && curve->m_Side2.m_nodes.IsEmpty()) << r.name;
        // Reopened, the sheet shows the new sides and an unticked reversal.
        CEdCurveSheet again(nullptr, curve.get(), 1, 0);
        // Starts as the wrong answer, so the check below fails if the script never gets to read
        // the box.
        bool reverseTicked = true;
        std::string shown;
        driver.scripts.push_back([&](CWnd* w) {
            reverseTicked = Checked(Page(w), 1129);
            shown = ComboText(Page(w), 1005);
            Click(w->GetDlgItem(IDCANCEL));
        });
        again.DoModal();
        EXPECT_FALSE(reverseTicked) << r.name;
        // Two texts are enough because the rows end only in mode 2 or 3.
        EXPECT_EQ(r.wantSide == 2 ? "第二侧有等距线" : "两侧都有等距线", shown) << r.name;
    }
}

// The last constructor argument is 1 here, which opens the sheet for default settings instead of a
// drawn curve. Placement, length and reversal have no meaning then, while the controls of the
// offset itself must stay usable and still reach the object through OK.
TEST_F(CurveSheets, OffsetCurveDefaultKeepsTheOffsetControls) {
    DriverScope scope(&driver);
    // Set before the sheet is built, because the enabled list below counts on 1307, and that needs
    // a machine that keeps the link code.
    UseLinkingMachine();
    auto curve = MakeOffsetCurve(3, 200, 200);
    CEdCurveSheet sheet(nullptr, curve.get(), 1, 1);
    std::vector<int> enabled, disabled;
    // The expected text is empty, so the string starts as something else. Otherwise a length that
    // was never read would pass.
    std::string length = "x";
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = Page(w);
        disabled = EnabledOf(page, {1103, 1104, 1105, 1106, 1107, 1108, 1109, 1000, 1001, 1257, 1002, 1129}, false);
        enabled = EnabledOf(page, {1005, 1006, 1007, 1274, 1307});
        length = Text(page, 1110);
        Click(page->GetDlgItem(1274));
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, sheet.DoModal());
    // Twelve is the number of ids asked about above, so every one of them has to be greyed. Change
    // both together.
    EXPECT_EQ(12u, disabled.size());
    EXPECT_EQ((std::vector<int>{1005, 1006, 1007, 1274, 1307}), enabled);
    EXPECT_EQ("", length);
    EXPECT_EQ(1, curve->m_bSwapSides);
}

// ---------------------------------------------------------------- polygon

TEST_F(CurveSheets, PolygonStarRuleAndVertexCount) {
    DriverScope scope(&driver);
    CPolygon polygon;
    polygon.m_nVertexCount = 5;
    polygon.FinishDrag({0, 0}, {2000, 2000}, FALSE);
    CPolygonSheet sheet(nullptr, &polygon, 1, 0);
    // What one typed vertex count did to the page. The script fills a row for each count, and the
    // rows are compared after the sheet has closed.
    struct Seen {
        std::string typed;
        bool starEnabled;
        int range;  // after choosing the star, -1 when it cannot be chosen
    };
    std::vector<Seen> seen;
    std::string caption;
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        CWnd* page = Page(w);
        auto* slider = static_cast<CSliderCtrl*>(page->GetDlgItem(1012));
        for (const char* typed : {"10", "12", "4", "2"}) {
            // Back to the plain polygon first, so that each count is tried from the same state and
            // not with the star left over from the round before.
            Click(page->GetDlgItem(1013));
            TypeInto(page->GetDlgItem(1010), typed);
            // Read straight after typing, with no other click between: the star button has to
            // follow the count as it is entered. Counts 10 and 12 allow a star, 4 and 2 do not.
            Seen s{typed, Enabled(page, 1014), -1};
            if (s.starEnabled) {
                Click(page->GetDlgItem(1014));
                // The slider is read only after the star has been chosen. Its end depends on the
                // count: 2 for 10 vertices and 6 for 12.
                s.range = slider->GetRangeMax();
            }
            seen.push_back(s);
        }
        // Star, then polygon again before OK; a count past the limit.
        TypeInto(page->GetDlgItem(1010), "7");
        Click(page->GetDlgItem(1014));
        Click(page->GetDlgItem(1013));
        // OK takes this count instead of refusing it: the sheet closes with IDOK and the polygon
        // ends up with 500 vertices.
        TypeInto(page->GetDlgItem(1010), "100000");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ("多边形", caption);
    struct Want {
        bool starEnabled;
        int range;
    } want[] = {{true, 2}, {true, 6}, {false, -1}, {false, -1}};
    // An ASSERT, because the loop below indexes seen and must not run past a shorter vector.
    ASSERT_EQ(4u, seen.size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(want[i].starEnabled, seen[i].starEnabled) << seen[i].typed;
        EXPECT_EQ(want[i].range, seen[i].range) << seen[i].typed;
    }
    // The star was chosen and then given up before OK, so only the last choice may be stored.
    EXPECT_EQ(0, polygon.m_nStarMode);
    EXPECT_EQ(500, polygon.m_nVertexCount);
}

TEST_F(CurveSheets, PolygonDefaultKeepsCountKindAndSharpness) {
    DriverScope scope(&driver);
    CPolygon polygon;
    polygon.m_nVertexCount = 7;
    polygon.m_nStarMode = 1;
    polygon.m_nStarParam = 2;
    CPolygonSheet sheet(nullptr, &polygon, 1, 1);
    std::vector<int> enabled, disabled;
    int range = 0;
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = Page(w);
        disabled = EnabledOf(page, kPlacement, false);
        enabled = EnabledOf(page, {1010, 1013, 1014, 1011, 1012});
        // Read without touching the star button: a star already stored must give the slider its
        // range as the page opens.
        range = static_cast<CSliderCtrl*>(page->GetDlgItem(1012))->GetRangeMax();
        Click(w->GetDlgItem(IDCANCEL));
    });
    sheet.DoModal();
    // Ten is the length of kPlacement. An id added there changes this count and the one in the
    // ellipse test.
    EXPECT_EQ(10u, disabled.size());
    EXPECT_EQ((std::vector<int>{1010, 1013, 1014, 1011, 1012}), enabled);
    EXPECT_EQ(CPolygon::FindStarStep(7), range);
}

// ---------------------------------------------------------------- arc

TEST_F(CurveSheets, ArcTypeIsChosenOnlyForTheDefaultArc) {
    DriverScope scope(&driver);
    CArc3 drawn;
    drawn.m_nArcMode = 1;
    {
        CArc3Sheet sheet(nullptr, &drawn, 1, 0);
        std::vector<int> enabled;
        std::string caption;
        driver.scripts.push_back([&](CWnd* w) {
            caption = w->GetWindowText().c_str();
            // A drawn arc leaves the type list and the edits beside it greyed, so the expected
            // result is an empty list.
            enabled = EnabledOf(Page(w), {1267, 1110, 1111, 1130});
            Click(w->GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
        EXPECT_EQ("圆弧", caption);
        EXPECT_TRUE(enabled.empty());
    }
    CArc3 def;
    def.m_nArcMode = 1;
    CArc3Sheet sheet(nullptr, &def, 1, 1);
    std::string wave[2], back[2];
    double waveLimit = 0, backLimit = 0;
    std::vector<std::string> boxes;
    driver.scripts.push_back([&](CWnd* w) {
        auto* page = static_cast<CArc3Page*>(Page(w));
        // The arc starts as type 1. Going to item 2 first makes the later choice of item 1 a real
        // change, which has to refill the edits with that type's own figures.
        ChooseComboItem(page->GetDlgItem(1267), 2);
        // Both types share these two edits, so the texts and the limit are copied before the next
        // choice overwrites them.
        wave[0] = Text(page, 1110);
        wave[1] = Text(page, 1111);
        waveLimit = page->m_ratio.m_dMaximum;
        ChooseComboItem(page->GetDlgItem(1267), 1);
        back[0] = Text(page, 1110);
        back[1] = Text(page, 1111);
        backLimit = page->m_ratio.m_dMaximum;
        // 0.3 lies between the two limits: allowed under 0.5 for item 2, too large under 0.25 for
        // item 1. Its refusal shows that the check uses the limit of the type now chosen.
        TypeInto(page->GetDlgItem(1111), "0.3");
        Leave(page, 1111, 1110);
        // Copied at this point, so that the count covers leaving the edit and nothing that OK
        // might add later.
        boxes = driver.boxes;
        TypeInto(page->GetDlgItem(1111), "0.15");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ("5.00", wave[0]);
    EXPECT_EQ("0.33", wave[1]);
    EXPECT_DOUBLE_EQ(0.5, waveLimit);
    EXPECT_EQ("10.00", back[0]);
    EXPECT_EQ("0.20", back[1]);
    EXPECT_DOUBLE_EQ(0.25, backLimit);
    EXPECT_EQ(1u, boxes.size()) << "0.3 is past the S-line's limit";
    EXPECT_EQ(1, def.m_nArcMode);
    EXPECT_DOUBLE_EQ(0.15, def.m_params[0].heightRatio);

    // Stored types that match no ordinary choice must still show an entry. With nothing selected
    // ComboText would return an empty string and the comparison would fail.
    for (int stored : {7, -1}) {
        CArc3 odd;
        odd.m_nArcMode = stored;
        CArc3Sheet oddSheet(nullptr, &odd, 1, 1);
        std::string shown;
        driver.scripts.push_back([&](CWnd* w) {
            shown = ComboText(Page(w), 1267);
            Click(w->GetDlgItem(IDCANCEL));
        });
        oddSheet.DoModal();
        EXPECT_EQ(stored == 7 ? "拱型线" : "普通型", shown);
    }
}

// ---------------------------------------------------------------- ellipse

TEST_F(CurveSheets, EllipseKindsFollowTheAngles) {
    DriverScope scope(&driver);
    CEllipse ellipse;
    ellipse.SetBoundingRect(0, 0, 4000, 2000, FALSE);
    CEllipseSheet sheet(nullptr, &ellipse, 1, 0);
    std::string caption;
    double pie[2] = {}, arc[2] = {};
    int pieClosed = -1, arcClosed = -1;
    double full[2] = {};
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        // Cast to the page's own class so that angles and closed flag are read from its members as
        // numbers, and not from rounded edit texts.
        auto* page = static_cast<CEllipsePage*>(Page(w));
        // A whole ellipse has no span to keep, so choosing the pie has to supply one: 0 to 270
        // degrees, closed. Going on to the arc keeps those angles and only clears the closed flag.
        Click(page->GetDlgItem(1025));
        pie[0] = page->m_dStartAngle, pie[1] = page->m_dEndAngle, pieClosed = page->m_bClosed;
        Click(page->GetDlgItem(1026));
        arc[0] = page->m_dStartAngle, arc[1] = page->m_dEndAngle, arcClosed = page->m_bClosed;
        // Makes the start differ from what the buttons filled in, before the whole ellipse is
        // chosen again. That choice must leave start and end equal, whatever their value.
        TypeInto(page->GetDlgItem(1027), "30");
        Click(page->GetDlgItem(1024));
        full[0] = page->m_dStartAngle, full[1] = page->m_dEndAngle;
        Click(w->GetDlgItem(IDCANCEL));
    });
    sheet.DoModal();
    EXPECT_EQ("椭圆", caption);
    // The flag is turned into a double so that one comparison covers all three values. It began as
    // -1, which matches neither kind.
    EXPECT_EQ((std::vector<double>{0.0, 270.0, 1}), (std::vector<double>{pie[0], pie[1], double(pieClosed)}));
    EXPECT_EQ((std::vector<double>{0.0, 270.0, 0}), (std::vector<double>{arc[0], arc[1], double(arcClosed)}));
    EXPECT_EQ(full[0], full[1]);
}

// The span counts as typed: 30 to 30.2 is an arc (or a pie when closed),
// though 30.2 - 30 falls just below 0.2 in doubles.
TEST_F(CurveSheets, EllipseKindOfTypedAngles) {
    DriverScope scope(&driver);
    // A span of 0.1 degrees still counts as the whole ellipse, while 0.2 is already a piece. An
    // end below the start runs on past 360, so 10 to 9.9 spans 359.9 degrees and is an arc or a
    // pie. From 0 to 360 the ellipse is whole again.
    struct Row {
        const char *start, *end;
        int closed;
        UINT kind;  // the radio shown: 1024 ellipse, 1025 pie, 1026 arc
    } rows[] = {
        {"30", "30.1", 0, 1024}, {"30", "30.2", 0, 1026}, {"30", "30.2", 1, 1025},
        {"10", "9.9", 0, 1026},  {"10", "9.9", 1, 1025},  {"0", "360", 0, 1024},
    };
    for (const Row& r : rows) {
        CEllipse ellipse;
        ellipse.SetBoundingRect(0, 0, 4000, 2000, FALSE);
        ellipse.m_bClosed = static_cast<BYTE>(r.closed);
        CEllipseSheet sheet(nullptr, &ellipse, 1, 0);
        std::vector<UINT> shown;
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* page = Page(w);
            TypeInto(page->GetDlgItem(1027), r.start);
            TypeInto(page->GetDlgItem(1028), r.end);
            // Gathers every ticked button instead of asking for the expected one, so two ticked at
            // once, or none, fail as well.
            for (UINT id : {1024u, 1025u, 1026u})
                if (Checked(page, static_cast<int>(id))) shown.push_back(id);
            Click(w->GetDlgItem(IDOK));
        });
        sheet.DoModal();
        const std::string row = std::string(r.start) + " to " + r.end + (r.closed ? " closed" : " open");
        EXPECT_EQ(shown, std::vector<UINT>{r.kind}) << row;
        // The kinds count from 0 in the order of the buttons: 1024 is 0, 1025 is 1, 1026 is 2.
        // Asked after OK, this shows that the stored angles give the same kind as the page did.
        EXPECT_EQ(ellipse.GetArcKind(), static_cast<int>(r.kind - 1024)) << row;
    }
}

// Saves the ellipse as bytes, so that any change to what is stored shows up, even one no single
// field check would name. The untouched OK has to come first, because the second pass alters the
// same object for good.
TEST_F(CurveSheets, EllipseRebuildsOnlyWhatChanged) {
    DriverScope scope(&driver);
    CEllipse pie;
    pie.m_dStartAngle = 0.0;
    pie.m_dEndAngle = 270.0;
    pie.SetBoundingRect(0, 0, 4000, 2000, FALSE);
    const Bytes before = Store(pie);
    for (bool turn : {false, true}) {
        CEllipseSheet sheet(nullptr, &pie, 1, 0);
        driver.scripts.push_back([&](CWnd* w) {
            if (turn) Click(Page(w)->GetDlgItem(1031));
            Click(w->GetDlgItem(IDOK));
        });
        ASSERT_EQ(IDOK, sheet.DoModal());
        if (!turn) { EXPECT_EQ(before, Store(pie)) << "nothing changed, nothing rebuilt"; }
    }
    EXPECT_EQ(0, pie.m_nDirection);
    EXPECT_NE(before, Store(pie));
    // Rebuilt the other way round: the arc's first point is its old last
    // one before the centre.
    CEllipse reference;
    // Angles and direction are set before SetBoundingRect, as the shape is laid out from them. The
    // turned pie has to agree in node count and first node with one built in this direction from
    // the start.
    reference.m_dStartAngle = 0.0;
    reference.m_dEndAngle = 270.0;
    reference.m_nDirection = 0;
    reference.SetBoundingRect(0, 0, 4000, 2000, FALSE);
    ASSERT_EQ(reference.m_nodes.GetCount(), pie.m_nodes.GetCount());
    EXPECT_EQ(reference.m_nodes.GetHead().x, pie.m_nodes.GetHead().x);
    EXPECT_EQ(reference.m_nodes.GetHead().y, pie.m_nodes.GetHead().y);

    UseLinkingMachine();
    // The same drawn pie, now opened as a default object: the last argument alone decides that its
    // placement is greyed.
    CEllipseSheet def(nullptr, &pie, 1, 1);
    std::vector<int> enabled, disabled;
    driver.scripts.push_back([&](CWnd* w) {
        disabled = EnabledOf(Page(w), kPlacement, false);
        enabled = EnabledOf(Page(w), {1024, 1025, 1026, 1027, 1028, 1030, 1031, 1307});
        Click(w->GetDlgItem(IDCANCEL));
    });
    def.DoModal();
    EXPECT_EQ(10u, disabled.size());
    EXPECT_EQ(8u, enabled.size());
}

// ---------------------------------------------------------------- two-sided curve

TEST_F(CurveSheets, TwoSidedCurveScalesEachAxisAndReversesBothSides) {
    DriverScope scope(&driver);
    CAlterCurve curve;
    // Two level lines from x 0 to 2000, side 0 at y 0 and side 1 at y 1000, so the whole is 2000
    // wide and 1000 high.
    for (int i = 0; i < 3; ++i) {
        curve.m_side[0].AppendNode(i * 1000, 0, 0, 0);
        curve.m_side[1].AppendNode(i * 1000, 1000, 0, 0);
    }
    // The bounds of each side are worked out before those of the curve that holds them.
    for (CCurve& side : curve.m_side) side.RecalcBoundsFromNodes(TRUE);
    curve.RecalcBounds(TRUE);
    CAlterCurveSheet sheet(nullptr, &curve, 1, 0);
    std::vector<std::string> tabs;
    std::string caption;
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        tabs = SheetTabs(w);
        // 200 percent on one axis only: the height must go from 1000 to 2000 while the width stays
        // 2000.
        TypeInto(Page(w)->GetDlgItem(1106), "200");
        Click(Page(w)->GetDlgItem(1129));
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ("对边曲线", caption);
    EXPECT_EQ((std::vector<std::string>{"属性"}), tabs);
    const RECT& b = curve.m_header.bounds;
    EXPECT_EQ(2000, b.right - b.left);
    EXPECT_EQ(2000, b.bottom - b.top);
    // Each side turned round in its place.
    EXPECT_EQ(2000, curve.m_side[0].m_nodes.GetHead().x);
    EXPECT_EQ(2000, curve.m_side[1].m_nodes.GetHead().x);
    // Both heads moved from x 0 to 2000, yet side 0 is still above side 1, so reversal did not
    // swap the sides.
    EXPECT_LT(curve.m_side[0].m_nodes.GetHead().y, curve.m_side[1].m_nodes.GetHead().y);

    CAlterCurveSheet def(nullptr, &curve, 1, 1);
    std::vector<int> enabled;
    std::string length = "x";
    driver.scripts.push_back([&](CWnd* w) {
        enabled = EnabledOf(Page(w), {1103, 1104, 1105, 1106, 1107, 1108, 1109, 1000, 1001, 1129});
        length = Text(Page(w), 1110);
        Click(w->GetDlgItem(IDCANCEL));
    });
    def.DoModal();
    EXPECT_TRUE(enabled.empty());
    EXPECT_EQ("", length);
}

// ---------------------------------------------------------------- look

TEST_F(CurveSheets, LooksAsItsTemplateSays) {
    DriverScope scope(&driver);
    auto offset = MakeOffsetCurve(3, 200, 200);
    CPolygon polygon;
    polygon.FinishDrag({0, 0}, {2000, 2000}, FALSE);
    CArc3 arc;
    CEllipse ellipse;
    ellipse.SetBoundingRect(0, 0, 4000, 2000, FALSE);
    CAlterCurve twoSided;
    CSpline spline;
    CTBezier bezier;
    // Opens a sheet, compares its page with the dialog template of the given number and cancels.
    // The number also makes the picture's name, such as dialog_105. The script may refer to the
    // parameters of this lambda because DoModal runs it before the call ends.
    auto check = [&](CPropertySheet& sheet, UINT id) {
        driver.scripts.push_back([&, id](CWnd* w) {
            auto* page = static_cast<CDialog*>(Page(w));
            stitchora::win::DialogTemplate t;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t));
            const std::string name = "dialog_" + std::to_string(id);
            CheckDialogLook(*page, t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(*page, t);
            Click(w->GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
    };
    CEdCurveSheet offsetSheet(nullptr, offset.get(), 1, 0);
    check(offsetSheet, 105);
    CPolygonSheet polygonSheet(nullptr, &polygon, 1, 0);
    check(polygonSheet, 150);
    // Opened as a default arc, since the type list and its edits are active only there.
    CArc3Sheet arcSheet(nullptr, &arc, 1, 1);
    check(arcSheet, 156);
    CEllipseSheet ellipseSheet(nullptr, &ellipse, 1, 0);
    check(ellipseSheet, 181);
    // This curve, the spline and the Bezier are given no nodes, so their sheets must also open on
    // empty objects.
    CAlterCurveSheet twoSidedSheet(nullptr, &twoSided, 1, 0);
    check(twoSidedSheet, 313);
    CSplineSheet splineSheet(nullptr, &spline, 1, 0);
    check(splineSheet, 154);
    CTBezierSheet bezierSheet(nullptr, &bezier, 1, 0);
    check(bezierSheet, 155);
}

}  // namespace test_file_ui_curvesheets_test
