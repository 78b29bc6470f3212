// A drop-shaped sequin in a design window: a kind set to "偏心水滴" on the
// sequin page shows as a drop in the simulated punching display.
#include <gtest/gtest.h>

#include "foundation/sequin.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/dialog_driver.h"
#include "tests/view/viewframe.h"
#include "ui/sheets/sequinpages.h"

namespace test_file_view_sequindrop_test {

using namespace testsupport;

namespace {

// Both ids are sent to the view further down, and then only when the display switch they belong to
// is still off.
constexpr UINT kShowCodeSymbols = 32919;
constexpr UINT kSimulatedPunching = 32912;
constexpr int kKindOneStyle = 5259;
constexpr int kDropStyleItem = 2;  // "偏心水滴"
constexpr COLORREF kKindColour = RGB(220, 40, 90);

// Makes a horizontal two-node curve. The nodes go straight into the list, so the bounds are worked
// out afterwards by hand. The curve is allocated here and handed over to the satin through
// AddGuide.
CCurve* Rail(int x0, int y, int x1) {
    auto* c = new CCurve;
    c->m_nodes.AddTail(CurveNode(x0, y, 0, 0));
    c->m_nodes.AddTail(CurveNode(x1, y, 0, 0));
    c->RecalcBoundsFromNodes(TRUE);
    return c;
}

// Confirming the sequin sheet writes to the program-wide sequin settings, so the fixture copies
// the settings and function codes before the frame opens and puts them back once it is closed.
class SequinDropInView : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        savedSettings = g_SequinSettings;
        savedCodes = g_SequinFunctionCodes;
        OpenFrame();
    }
    void TearDown() override {
        CloseFrame();
        g_SequinSettings = savedSettings;
        g_SequinFunctionCodes = savedCodes;
    }
    SequinSettings savedSettings{};
    SequinFunctionCodes savedCodes{};
};

}  // namespace

TEST_F(SequinDropInView, AKindSetToADropShowsAsADropWithItsHoleOpen) {
    doc.m_output.machine.nType = kMachineEmbroidery;  // its format carries sequin code 15
    doc.m_output.machine.ValidateFormat();
    doc.m_dZoom = 2.0;  // 2 / 10 pixels per design unit: 20 per millimetre
    view->Viewport().RefreshScrollSizes();
    POINT at = {200, 120};
    // The needle point starts from a window pixel and is turned into design units, so it lies
    // inside the visible part whatever the scroll position is.
    view->Viewport().DeviceToDesign(at);
    // A satin whose one needle point drops a sequin of kind 1.
    auto* satin = new CSatin;
    // The rails are 1000 units long and 100 apart. At 0.2 pixels per unit that is 200 by 20
    // pixels, reaching 100 pixels to either side of the needle point.
    satin->AddGuide(Rail(at.x - 500, at.y, at.x + 500), kRoleOutline);
    satin->AddGuide(Rail(at.x - 500, at.y + 100, at.x + 500), kRoleOutline);
    auto* block = new CNeedleStitch(3);
    NeedlePoint p(kPointStitch, 15);
    p.x = at.x;
    p.y = at.y;
    block->Points().AddTail(p);
    satin->m_stitch.Blocks().AddTail(block);
    satin->RecalcBounds(1);
    Add(satin);

    // Kind 1 is index 0 in the settings. The pixel checks at the end look for this colour.
    g_SequinSettings.colors[0] = kKindColour;
    DialogDriver driver;
    DriverScope scope(&driver);
    CAutoSequinSheet sheet("", view, 1);
    // The script has to be queued before DoModal, which does not return until the sheet is closed.
    // It reaches the sheet through the captured reference, not through its argument.
    driver.scripts.push_back([&](CWnd*) {
        ChooseComboItem(sheet.m_paraPage.GetDlgItem(kKindOneStyle), kDropStyleItem);
        Click(sheet.GetDlgItem(IDOK));
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    ASSERT_EQ(g_SequinSettings.styles[0], kSequinEccentricDrop);

    if (!view->m_display.showCodeSymbols) Command(kShowCodeSymbols);
    if (!view->m_display.threadDisplay) Command(kSimulatedPunching);
    ASSERT_TRUE(view->m_display.showCodeSymbols);
    ASSERT_TRUE(view->m_display.threadDisplay);
    view->Invalidate(FALSE);
    // UpdateWindow paints at once, so the image copied next already holds the drop.
    view->UpdateWindow();
    const QImage shown = view->ShownImage().copy();
    POINT d = {p.x, p.y};
    view->Viewport().DesignToDevice(d);
    const QRgb kind = qRgb(GetRValue(kKindColour), GetGValue(kKindColour), GetBValue(kKindColour));
    // At 20 pixels per millimetre, 108 pixels is 5.4 mm below the needle point.
    EXPECT_EQ(shown.pixel(d.x, d.y + 108), kind) << "the wide end";
    EXPECT_EQ(shown.pixel(d.x - 25, d.y + 70), kind) << "beside the left edge";
    // The comparison pixel lies 150 pixels to the right, past the satin's end at 100, so it shows
    // plain background. An equal colour near the needle point means nothing was painted over the
    // hole.
    EXPECT_EQ(shown.pixel(d.x + 6, d.y + 6), shown.pixel(d.x + 150, d.y)) << "the hole is open";
}

}  // namespace test_file_view_sequindrop_test
