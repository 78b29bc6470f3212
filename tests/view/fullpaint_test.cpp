// A design of a million stitches painted whole in a real design window: the
// picture the paint writes straight into the back buffer is the picture of
// the device context's own line calls.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <memory>

#include "bench/drawbenchsupport.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/settings.h"
#include "platform/gdi/dc.h"
#include "platform/win/winapp.h"
#include "stitch/needledraw.h"
#include "tests/support/uicheck.h"
#include "view/drawingview.h"

namespace test_file_view_fullpaint_test {

namespace {

constexpr int kViewSize = 800;

}  // namespace

// The window's own paint (stitch lines and needle-point crosses written
// into the back buffer) against the same paint drawn into a context whose
// clip of more than one rectangle keeps every line in the context's own
// calls: the same picture, but the one pixel the clip leaves out and the
// crosses the window leaves out on or beside the pixel of one drawn (each
// pixel missing lies beside one of its colour, and few are missing). Both
// pictures are kept for a look.
TEST(FullPaint, MillionStitchesShowTheContextsOwnPicture) {
    CWinApp app;
    RecreateDisplayPens(RGB(0, 0, 0));
    const int savedBuffer = g_bSndDisplayBuffer;
    g_bSndDisplayBuffer = 1;
    auto doc = std::make_unique<CDrawingDoc>();
    auto* layer = new CLayer(CString("stitches"));
    layer->AddObject(drawbench::MillionStitchSatin());
    doc->m_layers.AddTail(layer);
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    auto* view = new CDrawingView;
    doc->AddView(view);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kViewSize, kViewSize), frame, 1));
    view->OnInitialUpdate();
    view->Viewport().OnZoomAllObjects();
    view->Invalidate(FALSE);
    view->UpdateWindow();
    const QImage shown = view->ShownImage().copy();

    QImage own(shown.size(), QImage::Format_RGB32);
    own.fill(Qt::black);
    {
        CDC dc;
        dc.AttachImage(&own);
        dc.ExcludeClipRect(0, 0, 1, 1);
        g_bSndDisplayBuffer = 0;
        view->OnDraw(&dc);
        g_bSndDisplayBuffer = 1;
    }
    QImage ownCompared = own.convertToFormat(QImage::Format_RGB32);
    ownCompared.setPixel(0, 0, shown.pixel(0, 0));
    int differing = 0, astray = 0, stitched = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb want = ownCompared.pixel(x, y);
            if (shown.pixel(x, y) != want) {
                ++differing;
                bool beside = false;
                for (int v = std::max(0, y - 1); v <= std::min(shown.height() - 1, y + 1); ++v)
                    for (int u = std::max(0, x - 1); u <= std::min(shown.width() - 1, x + 1); ++u)
                        beside |= shown.pixel(u, v) == want;
                astray += !beside;
            }
            const QRgb c = shown.pixel(x, y) & 0xFFFFFFu;
            stitched += c != (shown.pixel(0, 0) & 0xFFFFFFu) && c != 0xFFFFFFu && c != 0x808080u;
        }
    EXPECT_EQ(astray, 0);
    EXPECT_LT(differing, stitched / 20);
    // The design covers much of the window: the comparison is of stitches.
    EXPECT_GT(stitched, kViewSize * kViewSize / 10);

    QDir().mkpath(testsupport::UiCheckFolder());
    shown.save(testsupport::UiCheckFolder() + "/million-stitches-window.png");
    own.save(testsupport::UiCheckFolder() + "/million-stitches-context-lines.png");
    // The crosses kept for the next paint (8 bytes for most of the points)
    // are given back with the view.
    EXPECT_GT(KeptCrossesBytes(), size_t{1} << 20);
    frame->DestroyWindow();
    EXPECT_EQ(KeptCrossesBytes(), 0u);
    g_bSndDisplayBuffer = savedBuffer;
}

}  // namespace test_file_view_fullpaint_test
