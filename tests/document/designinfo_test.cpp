// Design information from compiled records, the layer pane's text, and the
// pictures of a whole design: thumbnail, preview and simulated picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/designreport.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/linkline.h"
#include "foundation/sequin.h"
#include "foundation/workbuffer.h"
#include "objects/shapes/line.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/ctrlmsg.h"
#include "stitch/blockdraw.h"
#include "stitchobjects/run.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/dialog_driver.h"
#include "tests/document/outputtestsupport.h"
#include "view/shaded/c3dstitch.h"
#include "view/drawingview.h"
#include "view/shaded/shaderenderer.h"
// Last: Qt defines words that the model headers use.
#include <QImage>

namespace test_file_document_designinfo_test {

using namespace outputtest;

namespace {

StitchRecord R(int kind, int code, int x, int y, int colour) {
    StitchRecord r;
    StitchRecord::Init(r, kind, code, colour);
    r.x = x;
    r.y = y;
    return r;
}
StitchRecord S(int x, int y, int colour = 1) { return R(0, 255, x, y, colour); }
StitchRecord J(int x, int y, int colour = 1) { return R(1, 255, x, y, colour); }
StitchRecord F(int code, int colour = 1) { return R(255, code, 0, 0, colour); }

class DesignInfoTest : public OutputFixture {
protected:
    std::unique_ptr<DesignInfo> Stats(const std::vector<StitchRecord>& recs) {
        OutputParams p = DstParams(m_doc);
        EXPECT_EQ(p.ApplyDefaults(), 1);
        auto info = std::make_unique<DesignInfo>();
        m_doc.InitDesignInfo(*info);
        m_doc.ComputeRecordStatistics(recs.data(), static_cast<int>(recs.size()), p, *info);
        return info;
    }
};

TEST_F(DesignInfoTest, StitchLengthThreadAndColourChanges) {
    ThreadLengthRatios& ratios = g_embroiderySysParams.threadLength;
    ratios.iType = 1;
    const auto one = Stats({S(0, 0), S(100, 0), S(100, 100)});
    EXPECT_DOUBLE_EQ(one->upperThreadLength, 1.6666666666666667 * 200);
    EXPECT_DOUBLE_EQ(one->threadLength, 1.6666666666666667 * 200 + 0.6666666666666666 * 200);
    EXPECT_EQ(one->statWords[DesignInfo::kStitches], 3);
    EXPECT_EQ(one->recordCount, 3);
    EXPECT_EQ(CRect(one->stitchRect), CRect(0, 0, 100, 100));
    ratios.iType = 0;
    ratios.Sur_Real_Ther_Ratio = 5.0;
    EXPECT_DOUBLE_EQ(Stats({S(0, 0), S(100, 0), S(100, 100)})->upperThreadLength, 3.0 * 200);

    const auto runs = Stats({S(0, 0, 1), S(10, 0, 1), S(20, 0, 2), S(30, 0, 2), S(40, 0, 1), S(50, 0, 1)});
    EXPECT_EQ(runs->statWords[DesignInfo::kColourChanges], 2);
    EXPECT_EQ(runs->statWords[DesignInfo::kColoursUsed], 2);
    const auto stop = Stats({S(0, 0), S(10, 0), F(3), S(20, 0), S(30, 0)});
    EXPECT_EQ(stop->statWords[DesignInfo::kColourChanges], 0);
}

TEST_F(DesignInfoTest, JumpRunsLongEnoughAreTrims) {
    g_embroiderySysParams.threadLength.iType = 2;  // surface factor 2
    const auto three = Stats({S(0, 0), S(100, 0), J(200, 0), J(300, 0), J(400, 0), S(400, 0), S(450, 0)});
    EXPECT_EQ(three->statWords[DesignInfo::kTrims], 1);
    EXPECT_EQ(three->statWords[DesignInfo::kJumps], 3);
    EXPECT_DOUBLE_EQ(three->upperThreadLength, 2.0 * 150);
    const auto two = Stats({S(0, 0), S(100, 0), J(200, 0), J(300, 0), S(300, 0)});
    EXPECT_EQ(two->statWords[DesignInfo::kTrims], 0);
    EXPECT_EQ(two->statWords[DesignInfo::kJumps], 2);
    EXPECT_DOUBLE_EQ(two->upperThreadLength, 2.0 * 300);
}

// Code 83 drops a sequin on the two devices whose codes the sequin settings
// hold: a stitch carrying it and the function code itself each count one
// sequin of both those kinds.
TEST_F(DesignInfoTest, MultiDeviceSequinCodeCountsBothDevicesKinds) {
    const SequinFunctionCodes kept = g_SequinFunctionCodes;
    g_SequinFunctionCodes.codeA = 51;
    g_SequinFunctionCodes.codeB = 56;
    StitchRecord carried = S(10, 0);
    carried.code = 83;
    const auto info = Stats({S(0, 0), carried, F(83), S(20, 0)});
    g_SequinFunctionCodes = kept;
    EXPECT_EQ(info->sequinCounts[0], 0);  // 15
    EXPECT_EQ(info->sequinCounts[1], 2);  // 51
    EXPECT_EQ(info->sequinCounts[4], 2);  // 56
}

// The walk keeps the lengths of steps it met before; over steps that repeat,
// recur after others and never recur, the thread length is still the sum of
// hypot over every step, to the last bit.
TEST_F(DesignInfoTest, ThreadLengthIsTheSumOfEveryStepsLength) {
    g_embroiderySysParams.threadLength.iType = 2;  // surface factor 2
    std::vector<StitchRecord> recs;
    unsigned seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range)) - range / 2;
    };
    int x = 0, y = 0;
    for (int i = 0; i < 6000; ++i) {
        int dx, dy;
        switch (i / 1000) {
        case 0: dx = 20, dy = i % 2 ? 25 : -25; break;  // a satin's two slants
        case 1: dx = next(4000), dy = next(4000); break;  // steps that hardly recur
        case 2: dx = next(7), dy = next(7); break;        // few steps, met in any order
        case 3: dx = next(2000000), dy = next(2000000); break;
        default: dx = next(200) * 61, dy = next(200) * 61; break;  // many land in the same slot
        }
        x += dx;
        y += dy;
        recs.push_back(S(x, y));
    }
    double plain = 0.0;
    for (size_t i = 1; i < recs.size(); ++i)
        plain += std::hypot(double(recs[i].x) - recs[i - 1].x, double(recs[i].y) - recs[i - 1].y);
    EXPECT_EQ(Stats(recs)->upperThreadLength, 2.0 * plain);
}

// A design whose compiled records do not fit the buffer the program starts
// with still reports its real stitch count and thread length: the buffer
// grows for the compilation as it does for an export.
TEST_F(DesignInfoTest, ALargeDesignCountsAllItsStitches) {
    std::vector<POINT> stitches;
    for (int i = 0; i < 20000; ++i) stitches.push_back({(i % 200) * 100 + (i / 200) % 2 * 50, (i / 200) * 100});
    AddTape(m_doc, 1, stitches);
    m_doc.m_output = DstParams(m_doc);
    ASSERT_EQ(m_doc.m_output.ApplyDefaults(), 1);
    DesignInfo roomy;
    m_doc.InitDesignInfo(roomy);
    CollectCompiledStatistics(m_doc, roomy);
    ASSERT_GE(roomy.statWords[DesignInfo::kStitches], 20000);

    ASSERT_TRUE(CreateWorkBuffer(4096));
    DesignInfo grown;
    m_doc.InitDesignInfo(grown);
    CollectCompiledStatistics(m_doc, grown);
    EXPECT_GT(g_mainWorkBuffer.nSize, 4096u);
    DestroyWorkBuffer();
    EXPECT_EQ(grown.statWords[DesignInfo::kStitches], roomy.statWords[DesignInfo::kStitches]);
    EXPECT_DOUBLE_EQ(grown.threadLength, roomy.threadLength);
    EXPECT_GT(grown.threadLength, 0.0);
}

TEST_F(DesignInfoTest, LayerPaneText) {
    CLayer* layer = m_doc.GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    layer->m_strName = "A";
    for (int i = 0; i < 3; ++i) layer->AddObject(new CLine(0, 0, 100 * (i + 1), 0));
    CString text;
    m_doc.GetLayerInfoText(text, 2 | 8);
    EXPECT_STREQ(text, "A 3个对象");
    m_doc.GetLayerInfoText(text, 1 | 2 | 8);
    EXPECT_STREQ(text, "当前层: A");
}

// The extent of the pixels that differ from the background.
RECT DrawnArea(const CBitmap& bitmap, COLORREF background) {
    const QImage& image = *bitmap.Image();
    RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const QRgb bg = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (bg & 0xFFFFFF)) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x);
                r.bottom = std::max<LONG>(r.bottom, y);
            }
    return r;
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST_F(DesignInfoTest, ThumbnailSitsInItsBoxInsideTheControl) {
    auto* square = new CRectangle(0, 0, 1000, 1000);
    square->m_style.colour = RGB(0, 0, 0);
    m_doc.GetCurrentLayer()->AddObject(square);
    m_doc.RecalcExtent(nullptr, 0, 0);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | SS_BITMAP, CRect(0, 0, 120, 90), &owner, 1));
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_EQ(m_doc.DrawThumbnail(&picture, bitmap, &screen, 0, 0, kWhite), 1);
    EXPECT_EQ(picture.GetBitmap(), &bitmap);
    // Box 80 x 80 centred in 120 x 90, the design in its inner 72 x 74.
    const RECT drawn = DrawnArea(bitmap, kWhite);
    EXPECT_NEAR(drawn.left, 24, 1);
    EXPECT_NEAR(drawn.right, 96, 1);
    EXPECT_NEAR(drawn.top, 9, 1);
    EXPECT_NEAR(drawn.bottom, 81, 1);
    owner.DestroyWindow();
}

TEST_F(DesignInfoTest, PreviewOfALineWithoutHeight) {
    auto* line = new CLine(0, 0, 1000, 0);
    line->m_style.colour = RGB(0, 0, 0);
    m_doc.GetCurrentLayer()->AddObject(line);
    m_doc.RecalcExtent(nullptr, 0, 0);
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_EQ(m_doc.RenderPreview(RECT{0, 0, 80, 60}, bitmap, &screen, 80, 60, 6, 4, kWhite), 1);
    const RECT drawn = DrawnArea(bitmap, kWhite);
    EXPECT_NEAR(drawn.left, 6, 1);
    EXPECT_NEAR(drawn.right, 74, 1);
    EXPECT_LE(drawn.bottom - drawn.top, 1);
    EXPECT_NEAR(drawn.top, 30, 1);
}

// Previews drawn without a view draw the stitches in their thread colours,
// not in the device's default pen.
TEST_F(DesignInfoTest, PreviewDrawsStitchesInThreadColours) {
    m_doc.m_threadColors[1] = RGB(255, 0, 0);
    AddTape(m_doc, 1, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}});
    m_doc.RecalcExtent(nullptr, 1, 0);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | SS_BITMAP, CRect(0, 0, 120, 90), &owner, 1));
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    const auto count = [](const CBitmap& bitmap, QRgb colour) {
        const QImage& image = *bitmap.Image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "preview" : "thumbnail");
        CBitmap bitmap;
        if (kind == 0) ASSERT_EQ(m_doc.RenderPreview(RECT{0, 0, 80, 60}, bitmap, &screen, 80, 60, 6, 4, kWhite), 1);
        else ASSERT_EQ(m_doc.DrawThumbnail(&picture, bitmap, &screen, 0, 0, kWhite), 1);
        ASSERT_NE(bitmap.Image(), nullptr);
        EXPECT_GT(count(bitmap, qRgb(255, 0, 0)), 0);
        EXPECT_EQ(count(bitmap, qRgb(0, 0, 0)), 0);
    }
    owner.DestroyWindow();
}

// The preview through the document's drawing view draws with the view's
// display switches: its stitch-point marks reach past the stitches that the
// plain preview draws, and hidden stitches stay out of the picture.
TEST_F(DesignInfoTest, PreviewWithViewTakesTheViewsDisplaySwitches) {
    AddTape(m_doc, 1, {{0, 0}, {1000, 0}, {1000, 500}});
    m_doc.RecalcExtent(nullptr, 1, 0);
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    EXPECT_EQ(m_doc.RenderPreviewWithView(RECT{0, 0, 80, 60}, bitmap, &screen, 80, 60, 6, 4, kWhite), 0);
    ASSERT_EQ(m_doc.RenderPreview(RECT{0, 0, 80, 60}, bitmap, &screen, 80, 60, 6, 4, kWhite), 1);
    const RECT plain = DrawnArea(bitmap, kWhite);
    EXPECT_NEAR(plain.left, 6, 1);
    EXPECT_NEAR(plain.right, 74, 1);

    auto* view = new CDrawingView;
    m_doc.AddView(view);
    view->m_display.stitchesHidden = 0;
    ASSERT_EQ(m_doc.RenderPreviewWithView(RECT{0, 0, 80, 60}, bitmap, &screen, 80, 60, 6, 4, kWhite), 1);
    const RECT marked = DrawnArea(bitmap, kWhite);
    EXPECT_LT(marked.left, plain.left);
    EXPECT_GT(marked.right, plain.right);
    view->m_display.stitchesHidden = 1;
    ASSERT_EQ(m_doc.RenderPreviewWithView(RECT{0, 0, 80, 60}, bitmap, &screen, 80, 60, 6, 4, kWhite), 1);
    const RECT hidden = DrawnArea(bitmap, kWhite);
    EXPECT_GT(hidden.left, hidden.right);  // nothing drawn
    m_doc.RemoveView(view);
    delete view;
}

class RecordingStitch : public C3DStitch {
public:
    void SetBright(int v) override { bright = v; }
    void SetContrast(int v) override { contrast = v; }
    CBitmap* GetBitmap(const StitchRecord* p, int n, const BYTE* s, int sn, RECT* a, RECT* b) override {
        ++pictures;
        return C3DStitch::GetBitmap(p, n, s, sn, a, b);
    }
    int bright = -1, contrast = -1, pictures = 0;
};

TEST_F(DesignInfoTest, SimulatedPictureSettingsAndTooFewPositions) {
    RecordingStitch recorder;
    Set3DStitch(&recorder);
    CStitchShadeRenderer& settings = GetStitchShadeRenderer();
    const int keptBrightness = settings.m_Brightness, keptContrast = settings.m_nContrast;
    settings.m_Brightness = -10;
    settings.m_nContrast = 10;
    AddTape(m_doc, 2, {{0, 0}, {1000, 0}, {1000, 1000}});
    double factor = 0;
    RECT a, b;
    std::unique_ptr<CBitmap> picture(m_doc.RenderSimulation(kWhite, 1.5, &factor, &a, &b));
    EXPECT_NE(picture, nullptr);
    EXPECT_EQ(recorder.bright, 0);
    EXPECT_EQ(recorder.contrast, 100);
    EXPECT_DOUBLE_EQ(factor, 15.0);

    CDrawingDoc single;
    AddTape(single, 2, {{0, 0}});
    recorder.pictures = 0;
    EXPECT_EQ(single.RenderSimulation(kWhite, 1.0, &factor, &a, &b), nullptr);
    EXPECT_EQ(recorder.pictures, 0);
    settings.m_Brightness = keptBrightness;
    settings.m_nContrast = keptContrast;
    Set3DStitch(nullptr);
}

// A save draws its two preview pictures from one walk of the stitches that
// keeps only those leaving a pixel of either picture. The pictures are the
// ones each draws walking every stitch, pixel for pixel: the lines are drawn
// without anti-aliasing, and a stitch left out lies in the pixel of the one
// kept before it, where its line has no length. Large designs do leave
// stitches out; a tiny one, at many pixels to the design unit, is walked by
// each picture itself.
TEST_F(DesignInfoTest, SavedPreviewsDrawnFromTheSharedWalkAreTheFullWalksPictures) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    const auto poly = [](std::vector<POINT> points, bool closed) {
        auto* line = new CPolyLine(points.data(), static_cast<int>(points.size()));
        line->m_bClosed = closed ? 1 : 0;
        return line;
    };
    // A run of short stitches from a to b, with a jump in its middle.
    const auto walk = [](CNeedleStitch& block, POINT a, POINT b, int step, bool jumpMidway) {
        const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step));
        for (int i = 0; i <= n; ++i) {
            const bool jump = jumpMidway && i > n / 2 - 3 && i <= n / 2;
            NeedlePoint p(jump ? kPointJump : kPointStitch, kCodeNone, a.x + (b.x - a.x) * i / n,
                          a.y + (b.y - a.y) * i / n + (i % 2) * 7);
            block.Points().AddTail(p);
        }
    };
    struct Case {
        const char* name;
        std::function<void(CDrawingDoc&)> build;
        bool passesOver;
    };
    const Case cases[] = {
        {"satin column of a metre, 3 mm wide",
         [&](CDrawingDoc& doc) {
             auto* satin = new CSatin;
             satin->AddGuide(poly({{0, 0}, {100000, 20000}}, false), kRoleOutline);
             satin->AddGuide(poly({{0, 300}, {100000, 20300}}, false), kRoleOutline);
             ASSERT_EQ(satin->GenerateStitches(), 1);
             doc.GetCurrentLayer()->AddObject(satin);
         },
         true},
        {"tatami fill of a metre by 60 cm, in rows 4 mm apart",
         [&](CDrawingDoc& doc) {
             auto* ceed = new CCeed;
             ceed->m_params.maxStep = 3.0;
             ceed->m_params.density = 4.0;
             ceed->AddGuide(poly({{0, 0}, {100000, 0}, {100000, 60000}, {0, 60000}}, true), kRoleOutline);
             ASSERT_EQ(ceed->GenerateStitches(), 1);
             doc.GetCurrentLayer()->AddObject(ceed);
         },
         true},
        {"running stitch with jumps, trims and colour changes",
         [&](CDrawingDoc& doc) {
             auto* tape = new CTape;
             const POINT corners[] = {{0, 0}, {60000, 0}, {60000, 30000}, {5000, 30000}, {5000, 8000}, {40000, 8000}};
             for (int k = 0; k + 1 < 6; ++k) {
                 auto* block = new CNeedleStitch(k % 3 + 1);
                 if (k > 0) block->Points().AddTail(NeedlePoint(kPointFunctionCode, kCodeColorChange));
                 walk(*block, corners[k], corners[k + 1], 9, k % 2 == 1);
                 if (k == 2) {
                     block->Points().AddTail(NeedlePoint(kPointFunctionCode, kCodeTrim));
                     walk(*block, {30000, 30000}, {30000, 15000}, 300, false);
                 }
                 tape->m_stitch.Blocks().AddTail(block);
             }
             tape->UpdateBounds(1);
             doc.GetCurrentLayer()->AddObject(tape);
             // A second object away from the first: the connection starts
             // from the first one's last stitch.
             AddTape(doc, 4, {{70000, 40000}, {70010, 40003}, {70020, 40000}, {90000, 45000}});
         },
         true},
        {"tiny", [](CDrawingDoc& doc) { AddTape(doc, 1, {{0, 0}, {40, 10}, {80, 0}, {60, 30}}); }, false},
        {"empty", [](CDrawingDoc&) {}, false},
    };
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawingDoc doc;
        c.build(doc);
        doc.UpdateHeader(1, 0, 0);
        const DesignHeader& h = doc.m_header;
        const RECT small = {0, 0, 32, 32}, large = {0, 0, 80, 60};
        const auto draw = [&](const RECT& r) {
            CBitmap bitmap;
            EXPECT_EQ(doc.RenderPreview(r, bitmap, &screen, r.right, r.bottom, h.m_nPreviewMarginX,
                                        h.m_nPreviewMarginY, h.m_clrPreviewBack),
                      1);
            return bitmap.Image() ? *bitmap.Image() : QImage();
        };
        const ViewMapping mappings[] = {
            doc.PreviewMapping(small, 32, 32, h.m_nPreviewMarginX, h.m_nPreviewMarginY),
            doc.PreviewMapping(large, 80, 60, h.m_nPreviewMarginX, h.m_nPreviewMarginY)};
        QImage sharedSmall, sharedLarge;
        long long passedOver = 0;
        {
            const SharedPreviewRuns shared(mappings, 2, true);
            sharedSmall = draw(small);
            sharedLarge = draw(large);
            passedOver = shared.PassedOver();
        }
        const QImage fullSmall = draw(small), fullLarge = draw(large);
        ASSERT_FALSE(fullLarge.isNull());
        EXPECT_TRUE(sharedSmall == fullSmall);
        EXPECT_TRUE(sharedLarge == fullLarge);
        EXPECT_EQ(passedOver > 0, c.passesOver) << passedOver;
        // Something was drawn, so that equal pictures mean something.
        CBitmap fullBitmap;
        ASSERT_TRUE(fullBitmap.CreateFromImage(fullLarge));
        if (c.passesOver) {
            const RECT drawn = DrawnArea(fullBitmap, h.m_clrPreviewBack);
            EXPECT_GT(drawn.right - drawn.left, 40);
        }
        // The save's own pictures are these.
        doc.UpdateHeader(0, 1, 1);
        CDibmp expected;
        ASSERT_TRUE(expected.LoadPicture(fullBitmap));
        EXPECT_EQ(doc.m_header.m_iconLarge.m_bytes, expected.m_bytes);
    }
}

// The value of the report line whose label starts with label.
CString ReportValue(const CDesignReport& report, const char* label) {
    for (int s = 0; s < CDesignReport::kSectionCount; ++s)
        for (const InfoLine& line : report.Lines(s))
            if (line.kind == InfoLine::kValue && std::string(line.label).rfind(label, 0) == 0) return line.value;
    return "";
}

// In the program's default output (quilting, a path format) the information
// dialog, the process sheet and the open dialog's preview all show the
// same figures, and a path of metres has a thread length.
TEST_F(DesignInfoTest, QuiltingPathDesignGivesOneSetOfFigures) {
    ASSERT_EQ(m_doc.m_output.machine.nType, kMachineQuilting);
    auto* run = new CRun;
    std::vector<POINT> points;
    for (int i = 0; i <= 8; ++i) points.push_back({i * 2000, (i % 2) * 1500});
    run->AddGuide(new CPolyLine(points.data(), static_cast<int>(points.size())), kRoleOutline);
    ASSERT_EQ(run->GenerateStitches(), 1);
    m_doc.GetCurrentLayer()->AddObject(run);
    m_doc.RecalcExtent(nullptr, 0, 0);
    const OutputParams before = m_doc.m_output;

    // What the process sheet, its settings page and the open dialog collect.
    auto plain = std::make_unique<DesignInfo>();
    m_doc.CollectDesignInfo(*plain);
    // The document's own settings are left as they were.
    EXPECT_EQ(m_doc.m_output.machine.nFormatCategory, before.machine.nFormatCategory);
    EXPECT_EQ(m_doc.m_output.machine.bRawOutput, before.machine.bRawOutput);
    EXPECT_EQ(m_doc.m_output.machine.dMaxStepWork, before.machine.dMaxStepWork);
    CDesignReport report;
    report.Build(&m_doc);
    auto again = std::make_unique<DesignInfo>();
    m_doc.CollectDesignInfo(*again);

    // The same figures before and after the report, and in the report.
    EXPECT_EQ(again->statWords[DesignInfo::kStitches], plain->statWords[DesignInfo::kStitches]);
    EXPECT_EQ(again->recordCount, plain->recordCount);
    EXPECT_DOUBLE_EQ(again->threadLength, plain->threadLength);
    EXPECT_DOUBLE_EQ(again->bobbinThreadLength, plain->bobbinThreadLength);
    CString count;
    count.Format("%d", plain->statWords[DesignInfo::kStitches]);
    EXPECT_STREQ(ReportValue(report, "运针数"), count);
    // The path: 8 legs of 2000 x 1500 design units, 2500 each, in machine units.
    const double path = 8 * 2500 * g_dDesignUnitMM / m_doc.m_output.machine.dPrecision;
    double s = 1.0, u = 1.0;
    ThreadLengthRatios::Apply(g_embroiderySysParams.threadLength, s, u);
    EXPECT_NEAR(plain->upperThreadLength, s * path, 1.0);
    EXPECT_NEAR(plain->bobbinThreadLength, u * path, 1.0);
    EXPECT_NE(ReportValue(report, "绣线总长"), "0.00mm");
    EXPECT_NE(ReportValue(report, "绣线总长"), "");
}

}  // namespace

}  // namespace test_file_document_designinfo_test
