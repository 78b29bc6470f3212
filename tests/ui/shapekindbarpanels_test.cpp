// The property bar's panels of the rectangle, the trapezium, the mesh and
// the spiral on a bar of their own frame: what each builds and what it
// shows of its object.
#include <gtest/gtest.h>

#include "objects/shapes/mesh.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "objects/shapes/trapezium.h"
#include "platform/win/docview.h"
#include "ui/bars/meshspiralbarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/rectanglebarpanel.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>
#include <QImage>

namespace test_file_ui_shapekindbarpanels_test {

namespace {

// Puts a property bar on a frame window for each test, hands it shapes through Show, and reads the
// resulting panel back from the bar and its child controls. Show lets the bar choose the panel and
// returns the active one cast to the class the test expects, so a wrong panel arrives as null.
// Buttons, ShowsPictures, InItem and Pressed look at the same bar from the toolbar side. The tests
// show several objects in a row, and that order matters: later steps check whether the panel left
// by an earlier one is kept, cleared or rebuilt.
class ShapeKindPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        bar = std::make_unique<CPropertyBar>(frame);
    }
    void TearDown() override {
        // The bar was constructed on the frame, so it is released while that window still exists.
        bar.reset();
        frame->DestroyWindow();
        // Deletions that Qt has deferred wait for an event loop; delivering them here keeps them
        // from lingering into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the object; the panel the bar then shows and the kind it
    // reports.
    template <class Panel>
    Panel* Show(CObject& object, int enable, int* kind = nullptr) {
        // A result other than 1 is recorded but does not end the test, so callers still check the
        // returned pointer before they use it.
        EXPECT_EQ(1, bar->ShowObject(nullptr, &object, nullptr, enable));
        int group = -1, shownKind = -1;
        auto* panel = dynamic_cast<Panel*>(bar->GetActivePanel(group, shownKind));
        if (kind) *kind = shownKind;
        return panel;
    }
    // The items that are bar buttons, as (item, id) pairs.
    std::vector<std::pair<int, UINT>> Buttons() {
        std::vector<std::pair<int, UINT>> buttons;
        // Separator items are skipped because the panels use them as room for child controls; what
        // remains are the real buttons with their positions.
        for (int i = 0; i < bar->GetCount(); ++i)
            if (!(bar->GetButtonStyle(i) & TBBS_SEPARATOR)) buttons.emplace_back(i, bar->GetItemID(i));
        return buttons;
    }
    // Whether the bar's first n button pictures are those of the bitmap.
    bool ShowsPictures(UINT bitmap, int n) {
        CToolBar reference;
        // The sizes are copied before the bitmap is loaded because they decide how the strip is
        // cut into pictures; with other sizes the same bitmap would not match.
        reference.SetSizes(bar->m_sizeButton, bar->m_sizeImage);
        if (!reference.LoadBitmap(bitmap)) return false;
        for (int i = 0; i < n; ++i) {
            const QImage shown = bar->GetButtonImage(i);
            // Two null images compare equal in Qt, so a missing picture is refused before the
            // comparison.
            if (shown.isNull() || shown != reference.GetButtonImage(i)) return false;
        }
        return true;
    }
    // The control lies inside its bar item.
    bool InItem(CWnd& control, int item) {
        CRect r, c;
        bar->GetItemRect(item, &r);
        control.GetWindowRect(&c);
        // The window rectangle comes in screen coordinates and the item rectangle in the bar's
        // own, so one must be converted. The test then looks at the left and right edges only; a
        // control taller than its item still passes.
        bar->ScreenToClient(&c);
        return c.left >= r.left && c.right <= r.right;
    }
    // Looks the button up by command id, whereas GetButtonStyle and GetItemRect above take the
    // item's position.
    bool Pressed(UINT id) { return bar->GetToolBarCtrl().IsButtonChecked(static_cast<int>(id)) != FALSE; }
    CFrameWnd* frame = nullptr;
    std::unique_ptr<CPropertyBar> bar;
};

// A rectangle of the design, 40 x 20 mm about (30, 20) mm.
template <class Shape>
void PlaceShape(Shape& shape, int corner) {
    // Coordinates are hundredths of a millimetre: 5000 - 1000 = 4000 is shown as 40.00, and the
    // middle (1000 + 5000) / 2 = 3000 as 30.00.
    shape.SetFromCorners(1000, 1000, 5000, 3000);
    shape.m_nCornerPercent = corner;
}

// ---------------------------------------------------------------- rectangle and trapezium

TEST_F(ShapeKindPanelTest, RectangleAndTrapeziumPanelsShowTheirCornersUnderTheirOwnTitles) {
    CRectangle rectangle;
    PlaceShape(rectangle, 35);
    CTrapezia trapezium;
    PlaceShape(trapezium, 60);
    struct Case {
        CObject* object;
        int kind;
        const char* title;
        int corner;
    } cases[] = {{&rectangle, kTypeRectangle, "属性条: 矩形", 35}, {&trapezium, kTypeTrapezia, "属性条: 扇形", 60}};
    // Both kinds come back as the same panel class, so the reported kind, the title and the corner
    // value are what tells them apart.
    for (const Case& c : cases) {
        int kind = -1;
        auto* panel = Show<CRectangleBarPanel>(*c.object, 1, &kind);
        ASSERT_NE(nullptr, panel) << c.title;
        EXPECT_EQ(c.kind, kind) << c.title;
        EXPECT_EQ(CString(c.title), bar->GetTitle());
        EXPECT_EQ(23, bar->GetCount()) << c.title;
        EXPECT_EQ(CSize(25, 24), bar->m_sizeButton);
        // One comparison covers the number of buttons, the position and the id: anything but a
        // single button 2051 at item 22 fails.
        const std::vector<std::pair<int, UINT>> convertOnly = {{22, 2051u}};
        EXPECT_EQ(convertOnly, Buttons()) << c.title << ": 22 separators, then the convert button";
        EXPECT_TRUE(ShowsPictures(152, 1));
        struct Placed {
            int item;
            CWnd* control;
        } placed[] = {{1, &panel->m_common.m_editX},   {4, &panel->m_common.m_editWidth},
                      {6, &panel->m_common.m_editScaleX}, {10, &panel->m_common.m_editRotate},
                      {13, &panel->m_common.m_btnMirrorH}, {15, &panel->m_stcCornerIcon},
                      {16, &panel->m_sldCorner},        {17, &panel->m_editCorner},
                      {19, &panel->m_btnFront},         {20, &panel->m_btnBack}};
        for (const Placed& p : placed) EXPECT_TRUE(InItem(*p.control, p.item)) << c.title << " " << p.item;
        // The controls are looked up on the bar itself, so they must be its direct children and
        // not sit inside a window of the panel.
        for (UINT id : {2043u, 2044u, 2048u, 2050u, 2053u, 2054u, 2058u, 2060u, 2061u, 2063u, 2064u, 2065u, 2066u})
            EXPECT_NE(nullptr, bar->GetDlgItem(id)) << c.title << " " << id;
        EXPECT_EQ(CString("置  前"), panel->m_btnFront.GetWindowText());
        EXPECT_EQ(CString("置  后"), panel->m_btnBack.GetWindowText());
        EXPECT_EQ(CString("30.00"), panel->m_common.m_editX.GetWindowText());
        EXPECT_EQ(CString("20.00"), panel->m_common.m_editY.GetWindowText());
        EXPECT_EQ(CString("40.00"), panel->m_common.m_editWidth.GetWindowText());
        EXPECT_EQ(CString("20.00"), panel->m_common.m_editHeight.GetWindowText());
        EXPECT_EQ(c.corner, panel->m_sldCorner.GetPos()) << c.title;
        EXPECT_EQ(0, panel->m_sldCorner.GetRangeMin());
        EXPECT_EQ(100, panel->m_sldCorner.GetRangeMax());
        // The corner is a whole percentage and appears without decimals, as "35", unlike the
        // millimetre fields above.
        EXPECT_EQ(CString(std::to_string(c.corner).c_str()), panel->m_editCorner.GetWindowText());
        EXPECT_EQ(static_cast<CObject*>(panel->m_pObject), c.object);
        EXPECT_EQ(1, panel->m_bReady);
    }

    // Another rectangle refreshes the rectangles' panel in place.
    auto* panel = Show<CRectangleBarPanel>(rectangle, 1);
    // The loop ended on the trapezium, so this call has to bring the rectangle's panel back before
    // the refresh can be tested.
    ASSERT_NE(nullptr, panel);
    CRectangle sharp;
    PlaceShape(sharp, 0);
    // The same pointer proves that the panel was reused. Passing 0 for enable must reach
    // m_bEnable, while the corner controls still take the new object's value.
    ASSERT_EQ(panel, Show<CRectangleBarPanel>(sharp, 0));
    EXPECT_EQ(0, panel->m_sldCorner.GetPos());
    EXPECT_EQ(CString("0"), panel->m_editCorner.GetWindowText());
    EXPECT_EQ(0, panel->m_bEnable) << "a tool's default rectangle";
    EXPECT_EQ(nullptr, bar->GetKindPanel(kTypeTrapezia)) << "one panel at a time";
}

// ---------------------------------------------------------------- mesh and spiral

TEST_F(ShapeKindPanelTest, MeshAndSpiralShareOnePanelThatShowsEither) {
    EXPECT_TRUE(CPropertyBar::HasKindPanel(kTypeMesh));
    EXPECT_TRUE(CPropertyBar::HasKindPanel(kTypeSpiral));
    CSpiral spiral;
    // The three values differ from what the panel shows without a spiral (4 turns, factor 1), so a
    // panel that ignored the object would be noticed.
    spiral.m_nTurns = 7;
    spiral.m_nKind = CSpiral::kExpanding;
    spiral.m_nFactor = 37;
    int kind = -1;
    auto* panel = Show<CMeshSpiralBarPanel>(spiral, 0, &kind);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(kTypeSpiral, kind);
    EXPECT_EQ(CString("属性条: 网格、螺旋线工具"), bar->GetTitle());
    EXPECT_EQ(12, bar->GetCount());
    const std::vector<std::pair<int, UINT>> kinds = {{6, 2998u}, {7, 2999u}};
    EXPECT_EQ(kinds, Buttons()) << "the two spiral kinds are the seventh and eighth items";
    // The check-group style makes the two buttons exclude each other, which the Pressed checks
    // below rely on.
    for (int item : {6, 7}) EXPECT_TRUE(bar->GetButtonStyle(item) & TBBS_CHECKGROUP) << item;
    EXPECT_TRUE(ShowsPictures(521, 2));
    EXPECT_EQ(CString("4"), panel->m_editColumns.GetWindowText()) << "no mesh: 4 columns";
    EXPECT_EQ(CString("3"), panel->m_editRows.GetWindowText()) << "no mesh: 3 rows";
    EXPECT_EQ(CString("7"), panel->m_editTurns.GetWindowText());
    EXPECT_FALSE(Pressed(2998));
    EXPECT_TRUE(Pressed(2999));
    EXPECT_EQ(37, panel->m_sldFactor.GetPos());
    EXPECT_EQ(CString("37"), panel->m_editFactor.GetWindowText());
    EXPECT_EQ(1, panel->m_sldFactor.GetRangeMin());
    EXPECT_EQ(100, panel->m_sldFactor.GetRangeMax());
    struct Range {
        CIntEdit* edit;
        int item, maximum;
    } ranges[] = {{&panel->m_editColumns, 1, 50},
                  {&panel->m_editRows, 1, 50},
                  {&panel->m_editTurns, 4, 100},
                  {&panel->m_editFactor, 11, 100}};
    // Columns and rows share item 1, so a failure message that names item 1 can mean either edit.
    for (const Range& r : ranges) {
        EXPECT_EQ(1, r.edit->m_nMinimum) << r.item;
        EXPECT_EQ(r.maximum, r.edit->m_nMaximum) << r.item;
        EXPECT_TRUE(InItem(*r.edit, r.item)) << r.item;
    }
    for (int item : {0, 3, 9}) {
        CRect r;
        bar->GetItemRect(item, &r);
        EXPECT_EQ(16, r.Width()) << "picture item " << item;
    }
    EXPECT_TRUE(InItem(panel->m_sldFactor, 10));
    // The flag repeats the enable argument: 0 here, and 1 for the mesh that is shown next.
    EXPECT_EQ(0, panel->m_bObjectFlag) << "the tool's default spiral";

    // A mesh takes the same panel; the spiral is forgotten.
    CMesh mesh;
    mesh.m_nColumns = 9;
    mesh.m_nRows = 2;
    ASSERT_EQ(panel, Show<CMeshSpiralBarPanel>(mesh, 1, &kind));
    EXPECT_EQ(kTypeMesh, kind);
    EXPECT_EQ(CString("9"), panel->m_editColumns.GetWindowText());
    EXPECT_EQ(CString("2"), panel->m_editRows.GetWindowText());
    // The panel holds one object at a time. Showing a mesh clears the spiral pointer, and showing
    // a spiral afterwards clears the mesh pointer.
    EXPECT_EQ(&mesh, panel->m_pMesh);
    EXPECT_EQ(nullptr, panel->m_pSpiral);
    EXPECT_EQ(1, panel->m_bObjectFlag);

    // An equally spaced spiral presses the other button.
    CSpiral plain;
    plain.m_nKind = CSpiral::kEquidistant;
    ASSERT_EQ(panel, Show<CMeshSpiralBarPanel>(plain, 1, &kind));
    EXPECT_EQ(kTypeSpiral, kind);
    EXPECT_TRUE(Pressed(2998));
    EXPECT_FALSE(Pressed(2999));
    EXPECT_EQ(nullptr, panel->m_pMesh);

    // Built for a mesh first, the spiral's controls show their defaults.
    bar->DestroyOtherPanel(CPropertyBar::kGroupNone, -1);
    // The pointer is fetched again because the earlier one belonged to the panel just destroyed.
    panel = Show<CMeshSpiralBarPanel>(mesh, 1);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(CString("4"), panel->m_editTurns.GetWindowText());
    EXPECT_EQ(1, panel->m_sldFactor.GetPos());
    EXPECT_EQ(CString("1"), panel->m_editFactor.GetWindowText());
}

}  // namespace

}  // namespace test_file_ui_shapekindbarpanels_test
