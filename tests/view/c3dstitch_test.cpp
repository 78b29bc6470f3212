// The stitch simulation: its settings, the shaded-thread segment, the
// picture of a whole design, and the built-in picture when it is off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/settings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/docview.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "stitch/stitchrecord.h"
#include "tests/document/outputtestsupport.h"
#include "view/shaded/c3dstitch.h"
#include "view/shaded/shaderenderer.h"

namespace test_file_view_c3dstitch_test {

namespace {

// Tests the two ways a C3DStitch draws: GetBitmap turns a whole array of stitch records into a new
// bitmap, and LineTo shades one segment onto a device context. The Simulation fixture gives it a
// red and a blue thread, a white background and a fixed screen scale, so the expected pixels can
// be worked out by hand. The BuiltInPicture tests go through the document's RenderSimulation
// instead, where a global switch chooses between the built-in renderer and the installed
// simulation. Scale, switch and installed simulation are global state, so each test that changes
// them has to set them again before it ends.
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 20, 20);
constexpr COLORREF kBlue = RGB(20, 20, 200);

StitchRecord Rec(int kind, int code, int x, int y, int value) {
    StitchRecord r;
    StitchRecord::Init(r, kind, code, value);
    r.x = x;
    r.y = y;
    return r;
}
// The last argument is an index into the fixture's colours, 0 for red and 1 for blue.
StitchRecord S(int x, int y, int c) { return Rec(0, 255, x, y, c); }
StitchRecord J(int x, int y, int c) { return Rec(1, 255, x, y, c); }
// The record carries the index of the colour that follows it, so value 1 makes the next stitches
// blue.
StitchRecord Change(int x, int y, int c) { return Rec(255, 4, x, y, c); }

class Simulation : public ::testing::Test {
protected:
    C3DStitch sim;
    COLORREF colours[C3DStitch::kColours] = {};
    // Read while the fixture is constructed, before SetUp overwrites the global, so TearDown can
    // restore it.
    double keptScale = g_dScreenMMPerPixel;

    void SetUp() override {
        // 1000 design units are 10 mm, which is 40 pixels at this scale.
        g_dScreenMMPerPixel = 0.25;  // 0.04 pixels per design unit
        colours[0] = kRed;
        colours[1] = kBlue;
        sim.SetColorList(colours, C3DStitch::kColours);
        sim.SetBkColor(kBack);
    }
    void TearDown() override { g_dScreenMMPerPixel = keptScale; }

    // Selects the bitmap into a DC of its own, so the caller must no longer have it selected
    // elsewhere. The guard is declared after the DC and is therefore destroyed before it.
    static COLORREF At(CBitmap& bitmap, int x, int y) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmapGuard guard(&dc, &bitmap);
        return dc.GetPixel(x, y);
    }
};

TEST_F(Simulation, SettingsArriveAsPercentAndAreKeptInRange) {
    struct Row {
        int percent, setting;
    } rows[] = {{0, -10}, {100, 10}, {50, 0}, {75, 5}, {-400, -10}, {900, 10}};
    for (const Row& r : rows) {
        sim.SetBright(r.percent);
        sim.SetContrast(r.percent);
        EXPECT_EQ(sim.GetBright(), r.setting) << r.percent;
        EXPECT_EQ(sim.GetContrast(), r.setting) << r.percent;
    }
    sim.SetThreadWidth(0);
    EXPECT_EQ(sim.GetThreadWidth(), 1);
    sim.SetThreadWidth(9);
    EXPECT_EQ(sim.GetThreadWidth(), 3);
    // An angle that is too large is cut to 360, not wrapped round to 140.
    sim.SetLightAngle(500);
    EXPECT_EQ(sim.GetLightAngle(), 360);
}

TEST_F(Simulation, PictureOfTwoColoursWithTheirSwitches) {
    RECT a, b;
    // A single record has no second point to draw to, so there is no picture.
    const StitchRecord one[] = {S(0, 0, 0)};
    EXPECT_EQ(sim.GetBitmap(one, 1, nullptr, 0, &a, &b), nullptr);

    // Red along y = 1000 (pixel row 0), a colour change, blue down x = 2000
    // (pixel column 40); a jump widens the extent to 3000.
    const std::vector<StitchRecord> design = {J(1000, 1000, 0), S(2000, 1000, 0), Change(2000, 1000, 1),
                                              S(2000, 2000, 1), J(3000, 3000, 1)};
    CProgressCtrl progress;
    sim.SetProgressCtrl(&progress);
    std::unique_ptr<CBitmap> picture(sim.GetBitmap(design.data(), 5, nullptr, 0, &a, &b));
    // The simulation belongs to the fixture and outlives the local progress control, so the
    // pointer is taken back here.
    sim.SetProgressCtrl(nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(progress.GetPos(), 100);
    // The first rectangle is the extent in design units, jumps included. The second is the picture
    // in pixels: 2000 units * 0.04 = 80, plus 1.
    EXPECT_EQ(CRect(a), CRect(1000, 1000, 3000, 3000));
    EXPECT_EQ(CRect(b), CRect(0, 0, 81, 81));
    // Pixel (20, 0) is design point (1500, 1000), halfway along the red stitch; (40, 20) is (2000,
    // 1500), halfway down the blue one. Shading alters the exact colours, so only the stronger
    // channel is checked.
    const COLORREF red = At(*picture, 20, 0), blue = At(*picture, 40, 20);
    EXPECT_NE(red, kBack);
    EXPECT_GT(GetRValue(red), GetBValue(red));
    EXPECT_NE(blue, kBack);
    EXPECT_GT(GetBValue(blue), GetRValue(blue));
    // This is design point (2500, 2500), right on the path of the last jump: a jump leaves no
    // thread.
    EXPECT_EQ(At(*picture, 60, 60), kBack);

    // Per-colour display: the blue colour in state 1 is left out.
    BYTE states[C3DStitch::kColours] = {};
    // The states are indexed by colour, as the colour list is; state 2 still draws the red.
    states[0] = 2;
    states[1] = 1;
    std::unique_ptr<CBitmap> mono(sim.GetBitmap(design.data(), 5, states, C3DStitch::kColours, &a, &b));
    ASSERT_NE(mono, nullptr);
    EXPECT_NE(At(*mono, 20, 0), kBack);
    EXPECT_EQ(At(*mono, 40, 20), kBack);

    // A record longer than the step limit is a move.
    sim.SetMaxStep(500);
    std::unique_ptr<CBitmap> moves(sim.GetBitmap(design.data(), 5, nullptr, 0, &a, &b));
    ASSERT_NE(moves, nullptr);
    // The red stitch is 1000 units long, twice the limit, so it disappears.
    EXPECT_EQ(At(*moves, 20, 0), kBack);
    // Called twice on purpose: releasing when nothing is left must do no harm.
    sim.DeleteContent();
    sim.DeleteContent();
}

TEST_F(Simulation, AHugeDesignIsPicturedAtALowerResolution) {
    // 20 m wide: 80,000 pixels at real size.
    const StitchRecord design[] = {S(0, 0, 0), S(2000000, 3000, 0)};
    RECT a, b;
    std::unique_ptr<CBitmap> picture(sim.GetBitmap(design, 2, nullptr, 0, &a, &b));
    ASSERT_NE(picture, nullptr);
    // The extent stays in full design units; only the pixel rectangle is reduced.
    EXPECT_EQ(CRect(a), CRect(0, 0, 2000000, 3000));
    EXPECT_LE(b.right, 8192);
    // The lower bound shows that the picture is shrunk just to the 8192 limit and no further.
    EXPECT_GE(b.right, 8190);
    EXPECT_LE(b.bottom, 8192);
}

TEST_F(Simulation, ShadedSegmentToThePointMovesTheCurrentPosition) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 40, 30));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmapGuard guard(&dc, &bitmap);
    dc.FillSolidRect(0, 0, 40, 30, kBack);
    // A width of 3 pixels around y = 10 covers rows 9 to 11, which the loop below checks.
    sim.SetThreadWidthDC(3);
    sim.SetCurNeedle(1);
    dc.MoveTo(10, 10);
    sim.LineTo(&dc, CPoint(30, 10));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(30, 10));
    for (int x = 10; x < 30; ++x)
        for (int y = 9; y <= 11; ++y) {
            const COLORREF c = dc.GetPixel(x, y);
            EXPECT_NE(c, kBack) << x << "," << y;
            EXPECT_GT(GetBValue(c), GetRValue(c)) << x << "," << y;
        }
    // Row 13 lies below the thread and column 35 beyond its end, so both keep the background.
    EXPECT_EQ(dc.GetPixel(20, 13), kBack);
    EXPECT_EQ(dc.GetPixel(35, 10), kBack);
    // Lit from the upper left (45 degrees), the stitch's two ends differ.
    EXPECT_NE(dc.GetPixel(11, 10), dc.GetPixel(28, 10));
    sim.DeleteContent();
}

// A run of segments (a block's stitches) takes the pixels once: the picture
// and the rectangle reported changed are those of the segments drawn one by
// one, with the mapping and clip in force; a bitmap selected in the middle
// of the run gets the segments after it.
TEST_F(Simulation, ARunOfSegmentsDrawsWhatSegmentsOneByOneDraw) {
    struct ReportingDC : CDC {
        CRect drawn;
        // Joins every rectangle the DC reports as drawn, so that both ways of drawing can be
        // compared by their total.
        void OnDrawn(const RECT& rc) override { drawn.UnionRect(&drawn, &rc); }
    };
    // The repeated point gives a segment of zero length, and the last three points lie outside the
    // bitmap, so their segments are cut.
    const CPoint path[] = {{3, 4}, {30, 9}, {5, 14}, {33, 19}, {33, 19}, {2, 27}, {60, 2}, {-8, 20}, {21, 40}};
    // Draws the same path with or without the BeginSegments and EndSegments bracket. The thread
    // colour alternates per segment, so a run also has to follow colour changes.
    auto draw = [&](bool run, CBitmap* switchTo) {
        auto bitmap = std::make_unique<CBitmap>();
        EXPECT_TRUE(bitmap->CreateCompatibleBitmap(nullptr, 48, 36));
        ReportingDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(bitmap.get());
        dc.FillSolidRect(0, 0, 48, 36, kBack);
        dc.SetWindowOrg(-2, -1);
        dc.IntersectClipRect(1, 1, 44, 33);
        sim.SetThreadWidthDC(2);
        dc.MoveTo(path[0]);
        if (run) sim.BeginSegments(&dc);
        for (size_t i = 1; i < std::size(path); ++i) {
            sim.SetCurNeedle(int(i % 2));
            // The first four segments go to the first bitmap, the one ending at path[5] and those
            // after it to the other.
            if (switchTo && i == 5) dc.SelectObject(switchTo);
            sim.LineTo(&dc, path[i]);
        }
        // The run ends while the DC still has its bitmap selected, before the position and the
        // pixels are looked at.
        if (run) sim.EndSegments();
        EXPECT_EQ(dc.GetCurrentPosition(), path[std::size(path) - 1]);
        // Frees the bitmap drawn on last, so that At can select it into another DC.
        dc.SelectObject(old);
        return std::make_pair(std::move(bitmap), dc.drawn);
    };
    auto pixels = [](CBitmap& b) {
        std::vector<COLORREF> v;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 48; ++x) v.push_back(At(b, x, y));
        return v;
    };
    auto single = draw(false, nullptr);
    auto batched = draw(true, nullptr);
    EXPECT_EQ(pixels(*single.first), pixels(*batched.first));
    EXPECT_EQ(single.second, batched.second);
    // Without this, two empty rectangles would also pass as equal.
    EXPECT_FALSE(single.second.IsRectEmpty());

    CBitmap second, secondRun;
    // Both bitmaps start with the same background, so a difference can only come from the
    // segments.
    for (CBitmap* b : {&second, &secondRun}) {
        ASSERT_TRUE(b->CreateCompatibleBitmap(nullptr, 48, 36));
        CDC fill;
        fill.CreateCompatibleDC(nullptr);
        CBitmapGuard guard(&fill, b);
        fill.FillSolidRect(0, 0, 48, 36, kBack);
    }
    auto firstPart = draw(false, &second);
    auto firstPartRun = draw(true, &secondRun);
    EXPECT_EQ(pixels(*firstPart.first), pixels(*firstPartRun.first));
    EXPECT_EQ(pixels(second), pixels(secondRun));
    // Shows that the switch took effect and the two bitmaps hold different parts of the path.
    EXPECT_NE(pixels(second), pixels(*firstPart.first));
    sim.DeleteContent();
}

// Short stitches of whole-pixel ends, of several steps and widths, drawn
// wholly inside the picture (where a stitch of the same step drawn before
// gives its pixels, moved) and cut by the clip (drawn on their own): the
// same pixels on the clip's side, wherever the stitch lies.
TEST_F(Simulation, AStitchShowsTheSamePixelsWholeAndCutByTheClip) {
    const CPoint steps[] = {{2, 1}, {1, 2}, {-3, 2}, {5, 0}, {0, 4}, {7, -3}, {1, 1}, {-20, -9}, {2, -1}};
    auto draw = [&](CPoint from, CPoint step, int width, bool cut) {
        CBitmap bitmap;
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 48, 48));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmapGuard guard(&dc, &bitmap);
        dc.FillSolidRect(0, 0, 48, 48, kBack);
        // The right edge is exclusive: from x = 24 the clip keeps columns 0 to 24.
        if (cut) dc.IntersectClipRect(0, 0, from.x + 1, 48);
        sim.SetThreadWidthDC(width);
        sim.SetCurNeedle(0);
        dc.MoveTo(from);
        sim.LineTo(&dc, from + step);
        // GetPixel does not read outside the clip, so the clip is lifted before the pixels are
        // collected.
        dc.SelectClipRgn(nullptr);
        std::vector<COLORREF> v;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) v.push_back(dc.GetPixel(x, y));
        return v;
    };
    for (int width : {1, 2, 3})
        for (const CPoint& step : steps) {
            const auto whole = draw(CPoint(24, 24), step, width, false);
            // The same step, moved by (1, -2) and drawn after the first, so pixels kept from that
            // stitch can be used again.
            const auto again = draw(CPoint(25, 22), step, width, false);
            const auto cut = draw(CPoint(24, 24), step, width, true);
            int shown = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) {
                    const COLORREF w = whole[y * 48 + x];
                    shown += w != kBack;
                    // Pixel (x, y) of the first picture must be found at (x + 1, y - 2) in the
                    // moved one; places that fall outside the bitmap are skipped.
                    if (x + 1 < 48 && y - 2 >= 0) {
                        EXPECT_EQ(w, again[(y - 2) * 48 + x + 1]) << x << "," << y;
                    }
                    EXPECT_EQ(cut[y * 48 + x], x <= 24 ? w : kBack) << width << " " << step.x << "," << step.y;
                }
            // Keeps the comparisons from passing on pictures without any thread.
            EXPECT_GT(shown, 0);
        }
    sim.DeleteContent();
}

TEST_F(Simulation, AClipOfSeveralRectanglesGetsAPlainThreadLine) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 40, 30));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmapGuard guard(&dc, &bitmap);
    dc.FillSolidRect(0, 0, 40, 30, kBack);
    CRgn left, right, both;
    left.CreateRectRgn(0, 0, 15, 30);
    right.CreateRectRgn(20, 0, 40, 30);
    // CombineRgn needs a destination region that already exists; its first shape is replaced.
    both.CreateRectRgn(0, 0, 1, 1);
    both.CombineRgn(&left, &right, RGN_OR);
    dc.SelectClipRgn(&both);
    sim.SetThreadWidthDC(1);
    sim.SetCurNeedle(0);
    dc.MoveTo(5, 10);
    sim.LineTo(&dc, CPoint(35, 10));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(35, 10));
    // The exact thread colour is expected here, since the plain line is not shaded.
    EXPECT_EQ(dc.GetPixel(10, 10), kRed);
    EXPECT_EQ(dc.GetPixel(25, 10), kRed);
    // Column 17 is in the gap between the two rectangles and can be read only once the clip is
    // gone.
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(dc.GetPixel(17, 10), kBack);
}

class BuiltInPicture : public outputtest::OutputFixture {};

TEST_F(BuiltInPicture, TheDocumentRendersWithTheBuiltInRendererWhenTheSimulationIsOff) {
    const double keptScale = g_dScreenMMPerPixel;
    g_dScreenMMPerPixel = 0.25;
    g_bUseSimulateLibrary = 0;
    m_doc.m_threadColors[2] = RGB(200, 30, 30);
    outputtest::AddTape(m_doc, 2, {{0, 0}, {1000, 0}, {1000, 1000}});
    double factor = 0;
    RECT a = {}, b = {};
    std::unique_ptr<CBitmap> picture(m_doc.RenderSimulation(kBack, 1.0, &factor, &a, &b));
    // The globals are set before the first ASSERT, because a failing ASSERT leaves the test at
    // once.
    g_bUseSimulateLibrary = 1;
    g_dScreenMMPerPixel = keptScale;
    ASSERT_NE(picture, nullptr);
    // The built-in picture is three times the real size: 1000 units are 40 pixels, drawn as 120.
    EXPECT_DOUBLE_EQ(factor, 3.0);
    EXPECT_EQ(CRect(a), CRect(0, 0, 1000, 1000));
    EXPECT_EQ(CRect(b), CRect(0, 0, 122, 122));  // 40 × 3 + 2
    // The first stitch runs along pixel row 1, the second down column 121.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmapGuard guard(&dc, picture.get());
    const COLORREF along = dc.GetPixel(61, 1), down = dc.GetPixel(120, 61);
    EXPECT_NE(along, kBack);
    EXPECT_GT(GetRValue(along), GetBValue(along));
    EXPECT_NE(down, kBack);
    // This point lies inside the corner formed by the two stitches, where no thread runs.
    EXPECT_EQ(dc.GetPixel(40, 80), kBack);
}

}  // namespace

namespace {

// Notes every progress control the picture is given.
class RecordingSimulation : public C3DStitch {
public:
    void SetProgressCtrl(CProgressCtrl* control) override {
        given.push_back(control);
        // The main window's bar is noted at the moment of the call, because it no longer exists
        // when the test checks it.
        shown.push_back(GetMainFrame() ? GetMainFrame()->GetStatusProgress() : nullptr);
        C3DStitch::SetProgressCtrl(control);
    }
    std::vector<CProgressCtrl*> given;
    std::vector<CProgressCtrl*> shown;  // the main window's bar at the time
};

}  // namespace

TEST_F(BuiltInPicture, TheSimulatedPictureReportsToTheStatusProgress) {
    CWinApp app;
    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    RecordingSimulation sim;
    // The installed simulation is a local object, so it must be uninstalled before the test
    // returns; this happens ahead of the ASSERTs.
    Set3DStitch(&sim);
    const double keptScale = g_dScreenMMPerPixel;
    g_dScreenMMPerPixel = 0.25;
    g_bUseSimulateLibrary = 1;
    outputtest::AddTape(m_doc, 2, {{0, 0}, {1000, 0}, {1000, 1000}});
    double factor = 0;
    RECT a = {}, b = {};
    std::unique_ptr<CBitmap> picture(m_doc.RenderSimulation(kBack, 1.0, &factor, &a, &b));
    g_dScreenMMPerPixel = keptScale;
    Set3DStitch(nullptr);
    ASSERT_NE(picture, nullptr);
    // Two calls are expected: one hands over the bar, the other takes it back with null.
    ASSERT_EQ(sim.given.size(), 2u);
    EXPECT_NE(sim.given.front(), nullptr);
    // The noted pointers are only compared, never followed, as the bar is gone by now.
    EXPECT_EQ(sim.given.front(), sim.shown.front()) << "the status line's bar";
    EXPECT_EQ(sim.given.back(), nullptr) << "not kept once the bar is gone";
    EXPECT_EQ(frame->GetStatusProgress(), nullptr);
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

}  // namespace test_file_view_c3dstitch_test
