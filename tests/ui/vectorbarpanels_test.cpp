// The property bar's panels of the vector objects on a bar of their own
// frame: what each builds, what it shows of its object and which values
// its edits refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/restext.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "platform/win/docview.h"
#include "tests/support/dialog_driver.h"
#include "ui/bars/curvebarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/vectorbarpanels.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>
#include <QImage>

namespace test_file_ui_vectorbarpanels_test {

namespace {

using testsupport::DialogDriver;
using testsupport::DriverScope;

// Gives an object's header a centre and bounds (design units).
void Place(DrawObjectHeader& h, int left, int top, int right, int bottom) {
    // The sums are halved as doubles, so bounds of odd total keep their half unit: left 0 and
    // right 5 give a centre of 2.5, where an integer division would give 2.
    h.bounds = RECT{left, top, right, bottom};
    h.centreX = (left + right) / 2.0;
    h.centreY = (top + bottom) / 2.0;
}

// Each test gets a fresh frame and property bar, so no panel built by one test is seen by the
// next. Tests show an object through Show, read the panel's controls through Text and the picture
// helpers, and try the limits of its edits through Leave.
class VectorPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        // A fatal failure here skips the test body, but TearDown still runs; the bar is then a
        // null pointer, which reset accepts.
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        bar = std::make_unique<CPropertyBar>(frame);
    }
    void TearDown() override {
        // The bar was built on the frame, so it goes before the frame's window is destroyed.
        bar.reset();
        frame->DestroyWindow();
        // No event loop runs between tests, so objects queued with deleteLater would live on into
        // the next one. Sending the deferred deletes by hand, for every receiver, ends them here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the object and returns the active panel as the type asked for. The result is null when
    // another kind of panel is active, so callers test it with ASSERT_NE before using it. An
    // enable of 1 is passed for an object of the design, 0 for a tool's default object.
    template <class Panel>
    Panel* Show(CObject& object, int enable) {
        EXPECT_EQ(1, bar->ShowObject(nullptr, &object, nullptr, enable));
        int group = -1, kind = -1;
        return dynamic_cast<Panel*>(bar->GetActivePanel(group, kind));
    }
    static CString Text(CWnd& w) { return w.GetWindowText(); }
    // Whether the bar's first n button pictures are those of the bitmap.
    bool ShowsPictures(UINT bitmap, int n) {
        CToolBar reference;
        // The sizes are copied before the bitmap is loaded, so that the reference bar cuts the
        // strip into pictures of the same size as the bar under test.
        reference.SetSizes(bar->m_sizeButton, bar->m_sizeImage);
        if (!reference.LoadBitmap(bitmap)) return false;
        for (int i = 0; i < n; ++i) {
            const QImage shown = bar->GetButtonImage(i);
            // A missing picture counts as a difference. Without the null test two absent pictures
            // would compare equal and the check would pass on an empty bar.
            if (shown.isNull() || shown != reference.GetButtonImage(i)) return false;
        }
        return true;
    }
    // The control lies inside its bar item.
    bool InItem(CWnd& control, int item) {
        CRect r, c;
        bar->GetItemRect(item, &r);
        control.GetWindowRect(&c);
        // Item rectangles are in the bar's client coordinates and window rectangles in screen
        // coordinates, so the control's is converted first. Only the horizontal extent is
        // compared; a control taller than its item still passes.
        bar->ScreenToClient(&c);
        return c.left >= r.left && c.right <= r.right;
    }
    // The boxes an edit raises when a value is typed into it and it is left.
    std::vector<std::string> Leave(CWnd& edit, const char* text, CWnd& next) {
        DialogDriver driver;
        DriverScope scope(&driver);
        // The edit must hold the focus first, because it is the move to the next control that
        // makes it check its value. The driver is local, so each call reports only the boxes of
        // its own edit.
        edit.SetFocus();
        edit.SetWindowText(text);
        next.SetFocus();
        return driver.boxes;
    }
    static bool IsRangeMessage(const std::vector<std::string>& boxes) {
        // Only the start of the message is compared, as rfind with position 0 is a prefix test.
        // Exactly one box is wanted, so a refusal that is reported twice fails as well.
        const std::string head = LoadResString(3735, 0).c_str();
        return boxes.size() == 1 && boxes[0].rfind(head, 0) == 0;
    }
    CFrameWnd* frame = nullptr;
    std::unique_ptr<CPropertyBar> bar;
};

// ---------------------------------------------------------------- arc

TEST_F(VectorPanelTest, ArcPanelShowsTheLineTypeAndItsParameters) {
    CArc3 arc;
    Place(arc.m_header, 1000, 1000, 5000, 3000);
    // The type list has four entries, so 7 lies past its end and the panel has to fall back on the
    // last one.
    arc.m_nArcMode = 7;
    auto* panel = Show<CArc3BarPanel>(arc, 1);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(27, bar->GetCount());
    EXPECT_EQ(CSize(57, 24), bar->m_sizeButton);
    EXPECT_TRUE(ShowsPictures(186, 1));
    // Apart from the close button the items are separators, which serve as the space that the
    // panel's controls are laid over.
    for (int i = 0; i < bar->GetCount(); ++i)
        EXPECT_EQ(i == CArc3BarPanel::kCloseItem, !(bar->GetButtonStyle(i) & TBBS_SEPARATOR)) << i;
    EXPECT_EQ(2258u, bar->GetItemID(15));
    // Each control is tied to a separator item: the item carries the control's id and the control
    // has to lie within the item's width.
    struct Placed {
        int item;
        UINT id;
        CWnd* control;
    } placed[] = {{18, 2404, &panel->m_cmbType},
                  {21, 2525, &panel->m_editTypeLength},
                  {24, 3003, &panel->m_editTypeHeight},
                  {26, 3095, &panel->m_chkForward}};
    for (const Placed& p : placed) {
        EXPECT_EQ(p.id, bar->GetItemID(p.item)) << p.item;
        EXPECT_TRUE(InItem(*p.control, p.item)) << p.item;
    }
    EXPECT_EQ(CString("属性条: 圆弧"), bar->GetTitle());
    EXPECT_EQ(4, panel->m_cmbType.GetCount());
    EXPECT_EQ(CString("拱型线"), Text(panel->m_cmbType)) << "a type past the list shows the last";
    // A type below 0 falls back on the first entry. The same object is shown again, so this also
    // checks that the panel rereads its object rather than keeping the earlier values.
    arc.m_nArcMode = -1;
    bar->ShowObject(nullptr, &arc, nullptr, 1);
    EXPECT_EQ(CString("普通型"), Text(panel->m_cmbType));
    EXPECT_EQ(CString("0.00"), Text(panel->m_editTypeLength)) << "an ordinary arc has no length";

    // The length edit keeps to 0.01 .. 250.
    for (const char* typed : {"260", "0.005"})
        EXPECT_TRUE(IsRangeMessage(Leave(panel->m_editTypeLength, typed, panel->m_editTypeHeight))) << typed;
    // A value within the limits raises no box, which shows that the refusals above come from the
    // numbers and not from leaving the edit.
    EXPECT_TRUE(Leave(panel->m_editTypeLength, "12", panel->m_editTypeHeight).empty());
}

// The arc, circle and offset curve keep centre and size at 0 or more.
TEST_F(VectorPanelTest, ArcCircleAndOffsetCurveTakeNoCentreOrSizeBelowZero) {
    CArc3 arc;
    Place(arc.m_header, 1000, 1000, 5000, 3000);
    CCircle circle(5000, 5000, 2000.0);
    CEdCurve curve;
    Place(curve.m_header, 0, 0, 3000, 1000);
    // The three kinds have panels of different classes, so the table holds them as plain objects
    // and the loop reaches their common edits through the shared base class.
    struct Row {
        CObject* object;
        const char* title;
    } rows[] = {{&arc, "属性条: 圆弧"}, {&circle, "属性条: 圆"}, {&curve, "属性条: 等距线"}};
    for (const Row& r : rows) {
        ASSERT_EQ(1, bar->ShowObject(nullptr, r.object, nullptr, 1)) << r.title;
        int group = -1, kind = -1;
        auto* panel = dynamic_cast<CVectorBarPanel*>(bar->GetActivePanel(group, kind));
        ASSERT_NE(nullptr, panel) << r.title;
        EXPECT_EQ(CString(r.title), bar->GetTitle());
        CShapeBarPanel& c = panel->m_common;
        for (CEditEx* edit : {&c.m_editX, &c.m_editY, &c.m_editWidth, &c.m_editHeight}) {
            // The focus goes to the scale edit because it is not among the four under test, so
            // each of them is really left. After the refusal the edit holds the limit itself, 0,
            // in place of the typed -1.
            EXPECT_TRUE(IsRangeMessage(Leave(*edit, "-1", c.m_editScaleX))) << r.title << " " << edit->GetDlgCtrlID();
            EXPECT_EQ(CString("0"), Text(*edit)) << r.title << " " << edit->GetDlgCtrlID();
        }
        // The limit is inclusive: 0 passes without a box.
        EXPECT_TRUE(Leave(c.m_editX, "0", c.m_editScaleX).empty()) << r.title;
    }
}

// Follows SetArcType on both kinds of object: with enable 0 it writes the type into the object and
// loads that type's parameters, with enable 1 the object keeps its type.
TEST_F(VectorPanelTest, ArcTypeIsChosenForTheToolsDefaultOnly) {
    CArc3 def;
    // The parameters are stored one place below their type: type 2 reads m_params[1] and type 1
    // reads m_params[0]. The values differ, so a wrong index shows in the texts below.
    def.m_params[1] = ArcModeParams{7.5, 0.4, 1};
    def.m_params[0] = ArcModeParams{3.25, 0.2, 0};
    auto* panel = Show<CArc3BarPanel>(def, 0);
    ASSERT_NE(nullptr, panel);
    panel->SetArcType(2);
    EXPECT_EQ(2, def.m_nArcMode);
    EXPECT_EQ(CString("7.50"), Text(panel->m_editTypeLength));
    EXPECT_EQ(CString("0.40"), Text(panel->m_editTypeHeight));
    // The greatest height depends on the type: 0.5 for type 2 and 0.25 for type 1. The limit has
    // to change along with the type, or the edit would go on accepting heights meant for the other
    // one.
    EXPECT_EQ(0.5, panel->m_editTypeHeight.m_dMaximum);
    panel->SetArcType(1);
    EXPECT_EQ(1, def.m_nArcMode);
    EXPECT_EQ(0.25, panel->m_editTypeHeight.m_dMaximum);
    EXPECT_EQ(CString("3.25"), Text(panel->m_editTypeLength));
    panel->SetArcType(9);
    EXPECT_EQ(3, def.m_nArcMode) << "held to the list";

    CArc3 drawn;
    Place(drawn.m_header, 0, 0, 100, 100);
    // The bar reuses its panel for a second object of the same kind, so the pointer taken above
    // stays valid. Only the object behind it changes.
    ASSERT_EQ(panel, Show<CArc3BarPanel>(drawn, 1));
    panel->SetArcType(2);
    EXPECT_EQ(0, drawn.m_nArcMode) << "an arc of the design keeps its type";
    // The height limit follows the chosen type even here, although the arc itself still has type
    // 0.
    EXPECT_EQ(0.5, panel->m_editTypeHeight.m_dMaximum);
}

// ---------------------------------------------------------------- circle

TEST_F(VectorPanelTest, CircleShowsItsRadiusAndDirectionAndNeverTurns) {
    // Lengths are shown as hundredths of the design units with two decimals: 2468.4 is 24.684 and
    // appears as 24.68.
    CCircle circle(5000, 5000, 2468.4);
    circle.m_bClockwise = 1;
    auto* panel = Show<CCircleBarPanel>(circle, 1);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(28, bar->GetCount());
    EXPECT_EQ(2346u, bar->GetItemID(CCircleBarPanel::kDirectionItem));
    // The mask keeps the button's type and drops its state, such as pressed or disabled, which the
    // toolbar style holds in its higher bits.
    EXPECT_EQ(static_cast<UINT>(TBBS_CHECKBOX), bar->GetButtonStyle(CCircleBarPanel::kDirectionItem) & 0xFF);
    EXPECT_EQ(2323u, bar->GetItemID(CCircleBarPanel::kConvertItem));
    EXPECT_EQ(CString("24.68"), Text(panel->m_editRadius));
    for (UINT id : {2314u, 2315u, 2321u, 2322u}) {
        CWnd* control = bar->GetDlgItem(id);
        // The controls have to exist and be disabled; being absent is not enough. The assertion
        // stops the test before a null pointer is used.
        ASSERT_NE(nullptr, control) << id;
        EXPECT_FALSE(control->IsWindowEnabled()) << id;
    }
    EXPECT_TRUE(ShowsPictures(526, 2));
    // The start angle is refused at 361 and taken at -360, so a full negative turn is still within
    // the limits.
    EXPECT_TRUE(IsRangeMessage(Leave(panel->m_editStartAngle, "361", panel->m_editRadius)));
    EXPECT_TRUE(Leave(panel->m_editStartAngle, "-360", panel->m_editRadius).empty());

    // A second circle with the other direction, and then the first one again, show that the
    // pictures change both ways and are not just set when the panel is built.
    CCircle other(-3000, 1000, 100.0);
    other.m_bClockwise = 0;
    ASSERT_EQ(panel, Show<CCircleBarPanel>(other, 1));
    EXPECT_TRUE(ShowsPictures(535, 2));
    EXPECT_EQ(CString("1.00"), Text(panel->m_editRadius));
    // A centre below zero is shown as it is, although the same edit refuses one that is typed:
    // -3000 units appear as -30.00.
    EXPECT_EQ(CString("-30.00"), Text(panel->m_common.m_editX));
    ASSERT_EQ(panel, Show<CCircleBarPanel>(circle, 1));
    EXPECT_TRUE(ShowsPictures(526, 2));
}

// ---------------------------------------------------------------- ellipse

TEST_F(VectorPanelTest, EllipsePressesTheButtonOfItsKind) {
    CEllipse ellipse;
    Place(ellipse.m_header, 0, 0, 4000, 2000);
    auto* panel = Show<CEllipseBarPanel>(ellipse, 1);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(30, bar->GetCount());
    // These three buttons form a group in which one is pressed at a time; item 23 is a checkbox
    // that switches by itself.
    for (int item : {15, 16, 17}) EXPECT_EQ(static_cast<UINT>(TBBS_CHECKGROUP), bar->GetButtonStyle(item) & 0xFF);
    EXPECT_EQ(static_cast<UINT>(TBBS_CHECKBOX), bar->GetButtonStyle(23) & 0xFF);
    EXPECT_EQ((std::vector<UINT>{2129, 2130, 2159, 2131}),
              (std::vector<UINT>{bar->GetItemID(15), bar->GetItemID(16), bar->GetItemID(17), bar->GetItemID(23)}));
    // Start and end decide first whether the ellipse is whole: 30 to 390 is a full turn, and 30 to
    // 30.15 is close enough to count as one, while 30 to 29.5 is not. Only a partial ellipse is
    // then split by the closed flag, 1 pressing 2130 and 0 pressing 2159.
    struct Row {
        double start, end;
        int closed;
        UINT pressed;
    } rows[] = {
        {30, 120, 1, 2130}, {30, 120, 0, 2159}, {30, 390, 1, 2129}, {30, 30.15, 0, 2129}, {30, 29.5, 1, 2130},
        {30, 29.5, 0, 2159},
    };
    for (const Row& r : rows) {
        ellipse.m_dStartAngle = r.start;
        ellipse.m_dEndAngle = r.end;
        ellipse.m_bClosed = static_cast<BYTE>(r.closed);
        bar->ShowObject(nullptr, &ellipse, nullptr, 1);
        // All three buttons are checked in each row, so a button left pressed by the row before is
        // caught too.
        for (UINT id : {2129u, 2130u, 2159u})
            EXPECT_EQ(id == r.pressed, !!bar->GetToolBarCtrl().IsButtonChecked(static_cast<int>(id)))
                << r.start << " " << r.end << " " << r.closed << " " << id;
    }
    // The end angle comes from the last row of the table, 29.5.
    EXPECT_EQ(CString("29.50"), Text(panel->m_editEndAngle));
    // The direction picks between two bitmaps: 182 for 1 and 184 for 0.
    ellipse.m_nDirection = 1;
    bar->ShowObject(nullptr, &ellipse, nullptr, 1);
    EXPECT_TRUE(ShowsPictures(182, 5));
    ellipse.m_nDirection = 0;
    bar->ShowObject(nullptr, &ellipse, nullptr, 1);
    EXPECT_TRUE(ShowsPictures(184, 5));
    // The ellipse keeps the edits' own limits: a negative centre is taken.
    EXPECT_TRUE(Leave(panel->m_common.m_editX, "-12", panel->m_common.m_editY).empty());
}

// ---------------------------------------------------------------- offset curve

TEST_F(VectorPanelTest, OffsetCurveShowsItsSidesAndWidths) {
    CEdCurve curve;
    Place(curve.m_header, 0, 0, 3000, 1000);
    curve.m_nSideMode = 2;
    // The widths are in design units and shown divided by 100, so 250 appears as 2.50 and 75 as
    // 0.75.
    curve.m_dWidth1 = 250;
    curve.m_dWidth2 = 75;
    auto* panel = Show<CEdCurveBarPanel>(curve, 1);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(22, bar->GetCount());
    EXPECT_EQ(2207u, bar->GetItemID(CEdCurveBarPanel::kCloseItem));
    EXPECT_EQ(CString("属性条: 等距线"), bar->GetTitle());
    EXPECT_EQ(CString("第二侧有等距线"), Text(panel->m_cmbType));
    EXPECT_EQ(CString("2.50"), Text(panel->m_editSide1));
    EXPECT_EQ(CString("0.75"), Text(panel->m_editSide2));
    // A side mode past the list shows the last entry, both sides.
    curve.m_nSideMode = 7;
    bar->ShowObject(nullptr, &curve, nullptr, 1);
    EXPECT_EQ(CString("两侧都有等距线"), Text(panel->m_cmbType));
    // The side mode is the list index plus one, held to 3: index 0 gives 1, index 2 gives 3, and
    // index 5, beyond the list, also gives 3.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 3}),
              (std::vector<int>{CEdCurveBarPanel::SideFromComboIndex(0), CEdCurveBarPanel::SideFromComboIndex(1),
                                CEdCurveBarPanel::SideFromComboIndex(2), CEdCurveBarPanel::SideFromComboIndex(5)}));
    EXPECT_TRUE(IsRangeMessage(Leave(panel->m_editSide1, "-1", panel->m_editSide2)));
}

// ---------------------------------------------------------------- polygon

TEST_F(VectorPanelTest, PolygonFollowsTheStarRule) {
    CPolygon polygon;
    Place(polygon.m_header, 0, 0, 2000, 2000);
    // Four vertices cannot form a star, so the star mode set on the next line must have no effect:
    // m_bNoStar is 1 and m_bStar stays 0.
    polygon.m_nVertexCount = 4;
    polygon.m_nStarMode = 1;
    auto* panel = Show<CPolygonBarPanel>(polygon, 1);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(26, bar->GetCount());
    EXPECT_EQ(2105u, bar->GetItemID(CPolygonBarPanel::kStarItem));
    EXPECT_EQ(static_cast<UINT>(TBBS_CHECKBOX), bar->GetButtonStyle(CPolygonBarPanel::kStarItem) & 0xFF);
    EXPECT_EQ(1, panel->m_bNoStar);
    EXPECT_EQ(0, panel->m_bStar);
    EXPECT_EQ(0, panel->m_sldSmooth.GetRangeMin());
    EXPECT_EQ(100, panel->m_sldSmooth.GetRangeMax());
    EXPECT_TRUE(ShowsPictures(178, 1));

    // The last four numbers are what the panel derives. A star limits the slider by its vertices,
    // 9 giving 4 and 5 giving 2, and a plain polygon has 100. Six vertices refuse the star whether
    // or not its mode is set, so those two rows expect the same result. Seven allow one but have
    // the mode off, so nothing is locked.
    struct Row {
        int vertices, star, enable;
        int noStar, isStar, locked, maximum;
        UINT pictures;
    } rows[] = {
        {9, 1, 1, 0, 1, 0, 4, 181},   {5, 1, 0, 0, 1, 0, 2, 181}, {6, 1, 1, 1, 0, 1, 100, 178},
        {6, 0, 1, 1, 0, 1, 100, 178}, {7, 0, 0, 0, 0, 0, 100, 178},
    };
    for (const Row& r : rows) {
        polygon.m_nVertexCount = r.vertices;
        polygon.m_nStarMode = r.star;
        bar->ShowObject(nullptr, &polygon, nullptr, r.enable);
        EXPECT_EQ((std::vector<int>{r.noStar, r.isStar, r.locked, r.maximum}),
                  (std::vector<int>{panel->m_bNoStar, panel->m_bStar, panel->m_bSmoothLocked,
                                    panel->m_sldSmooth.GetRangeMax()}))
            << r.vertices << " " << r.star << " " << r.enable;
        EXPECT_TRUE(ShowsPictures(r.pictures, 1)) << r.vertices;
        EXPECT_EQ(CString(std::to_string(r.vertices).c_str()), Text(panel->m_editVertices));
    }

    // A plain polygon right after a star of 0 .. 2 shows its smoothness.
    polygon.m_nVertexCount = 5;
    polygon.m_nStarMode = 1;
    // The star leaves the slider with a range of 0 to 2. The next polygon has a value of 50, so
    // the range has to be widened before the position is set, or the slider would hold 50 down to
    // 2.
    polygon.m_nStarParam = 2;
    bar->ShowObject(nullptr, &polygon, nullptr, 1);
    ASSERT_EQ(2, panel->m_sldSmooth.GetRangeMax());
    CPolygon plain;
    plain.m_nVertexCount = 5;
    plain.m_nStarParam = 50;
    bar->ShowObject(nullptr, &plain, nullptr, 1);
    EXPECT_EQ(50, panel->m_sldSmooth.GetPos());
    EXPECT_EQ(100, panel->m_sldSmooth.GetRangeMax());
    EXPECT_EQ(CString("50"), Text(panel->m_editSmooth));
}

// Checks both ways to a vertex count, typing and the spin buttons, at the two ends of the range.
TEST_F(VectorPanelTest, PolygonVerticesKeepToThreeToFiveHundred) {
    CPolygon polygon;
    auto* panel = Show<CPolygonBarPanel>(polygon, 1);
    ASSERT_NE(nullptr, panel);
    CIntEdit& edit = panel->m_editVertices;
    edit.SetWindowText("2");
    // The value is held to the limits when it is read, without the edit being left: 2 reads as 3
    // and 501 as 500.
    EXPECT_EQ(3, edit.GetValue());
    edit.SetWindowText("501");
    EXPECT_EQ(500, edit.GetValue());
    edit.SetWindowText("3");
    // At a limit the spin reports that it did not step and leaves the text alone, so it neither
    // passes the limit nor wraps round to the other end.
    EXPECT_FALSE(panel->m_spinVertices.StepBy(-1));
    EXPECT_EQ(CString("3"), Text(edit));
    edit.SetWindowText("500");
    EXPECT_FALSE(panel->m_spinVertices.StepBy(1));
    EXPECT_EQ(CString("500"), Text(edit));
    // Stepping away from the limit still works: 500 becomes 499.
    EXPECT_TRUE(panel->m_spinVertices.StepBy(-1));
    EXPECT_EQ(CString("499"), Text(edit));
}

// ---------------------------------------------------------------- curve kinds

TEST_F(VectorPanelTest, CurveKindsBuildTheirOwnBars) {
    CCurve curve;
    curve.m_header.type = kTypeCurve;
    // These bounds give four different numbers, so swapped edits would show: centre 3000 and 2500,
    // width 4000, height 1000, which appear as 30.00, 25.00, 40.00 and 10.00.
    Place(curve.m_header, 1000, 2000, 5000, 3000);
    auto* panel = Show<CCurveBarPanel>(curve, 1);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(16, bar->GetCount());
    EXPECT_TRUE(ShowsPictures(527, 1));
    EXPECT_EQ(2298u, bar->GetItemID(15));
    EXPECT_EQ(CString("属性条: 组合曲线"), bar->GetTitle());
    CShapeBarPanel& c = panel->m_common;
    EXPECT_EQ((std::vector<CString>{"30.00", "25.00", "40.00", "10.00"}),
              (std::vector<CString>{Text(c.m_editX), Text(c.m_editY), Text(c.m_editWidth), Text(c.m_editHeight)}));
    // Centre and size take no value below 0.
    for (CEditEx* edit : {&c.m_editX, &c.m_editY, &c.m_editWidth, &c.m_editHeight}) {
        EXPECT_TRUE(IsRangeMessage(Leave(*edit, "-1", c.m_editScaleX))) << edit->GetDlgCtrlID();
        EXPECT_EQ(CString("0"), Text(*edit)) << edit->GetDlgCtrlID();
    }

    // A second curve: position and size again, the typed scale and angle stay.
    c.m_editScaleX.SetWindowText("150");
    c.m_editRotate.SetWindowText("30");
    CCurve second;
    second.m_header.type = kTypeCurve;
    Place(second.m_header, 0, 0, 1000, 500);
    ASSERT_EQ(panel, Show<CCurveBarPanel>(second, 1));
    // The refilled edits carry two decimals, while 150 and 30 keep the form they were typed in.
    // That tells text left alone from text written again with the same value.
    EXPECT_EQ((std::vector<CString>{"5.00", "2.50", "10.00", "5.00", "150", "30"}),
              (std::vector<CString>{Text(c.m_editX), Text(c.m_editY), Text(c.m_editWidth), Text(c.m_editHeight),
                                    Text(c.m_editScaleX), Text(c.m_editRotate)}));

    CPolyLine polyline;
    Place(polyline.m_header, 0, 0, 1000, 1000);
    // The polyline uses the same panel class as the curve but gets a panel of its own kind, and
    // the curve's panel is gone from the bar. From here on panel and c must not be used; p below
    // refers to the new panel.
    auto* polyPanel = Show<CCurveBarPanel>(polyline, 1);
    ASSERT_NE(nullptr, polyPanel);
    EXPECT_EQ(nullptr, bar->GetKindPanel(kTypeCurve)) << "one panel at a time";
    EXPECT_EQ(kTypePolyLine, polyPanel->GetPanelKind());
    EXPECT_EQ(16, bar->GetCount());
    EXPECT_TRUE(ShowsPictures(186, 1));
    EXPECT_EQ(2238u, bar->GetItemID(15));
    EXPECT_EQ(CString("属性条: 折线"), bar->GetTitle());
    CShapeBarPanel& p = polyPanel->m_common;
    EXPECT_TRUE(IsRangeMessage(Leave(p.m_editX, "-1", p.m_editScaleX)));
    EXPECT_TRUE(IsRangeMessage(Leave(p.m_editY, "-1", p.m_editScaleX)));
}

}  // namespace

}  // namespace test_file_ui_vectorbarpanels_test
