// The tape's panel of the property bar on the bar's test host.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/docview.h"
#include "stitchobjects/tape.h"
#include "ui/bars/tapebarpanel.h"

namespace test_file_ui_tapebarpanel_test {

namespace {

// Checks that the tape panel fills the property bar's controls from a tape and sets their limits,
// and that it stays uncreated when there is no bar window. The fixture supplies a frame window and
// a tape of two needle points, whose spread gives the size and centre to be shown. The first test
// puts a bar in the frame and a panel on the bar, then finds the controls through the bar by their
// ids.
class TapeBarPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        // A tape 100 mm wide and 50 mm high around (50 mm, 25 mm).
        auto* block = new CNeedleStitch(0);
        for (POINT p : {POINT{0, 0}, POINT{10000, 5000}}) {
            NeedlePoint n;
            n.x = p.x;
            n.y = p.y;
            block->Points().AddTail(n);
        }
        tape.m_stitch.Blocks().AddTail(block);
        // The bounds come from the points, so this follows AddTail: x from 0 to 10000 in units of
        // 0.01 mm makes 100 mm.
        tape.UpdateBounds(1);
    }
    void TearDown() override {
        frame->DestroyWindow();
        // No event loop runs here, so objects queued for deferred deletion would otherwise outlive
        // the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CFrameWnd* frame = nullptr;
    CTape tape;
};

TEST_F(TapeBarPanelTest, ShowsTheTapeInMillimetres) {
    // The unit is a global that the edits convert with, so it is set before the panel reads the
    // tape.
    g_nDisplayUnit = kUnitMM;
    CPropertyBar bar(frame);
    CTapeBarPanel panel(&bar);
    ASSERT_EQ(panel.Create(nullptr, &tape, frame, 1), 1);
    EXPECT_EQ(panel.IsCreated(), 1);
    struct Row {
        UINT id;
        double value;
    };
    const Row rows[] = {{CTapeBarPanel::kWidth, 100.0},  {CTapeBarPanel::kHeight, 50.0},
                        {CTapeBarPanel::kCentreX, 50.0}, {CTapeBarPanel::kCentreY, 25.0},
                        {CTapeBarPanel::kScaleX, 100.0}, {CTapeBarPanel::kScaleY, 100.0},
                        {CTapeBarPanel::kAngle, 0.0}};
    for (const Row& r : rows) {
        auto* edit = static_cast<CEditEx*>(bar.GetDlgItem(static_cast<int>(r.id)));
        ASSERT_NE(edit, nullptr) << r.id;
        EXPECT_DOUBLE_EQ(edit->GetValue(), r.value) << r.id;
    }
    EXPECT_EQ(bar.GetCount(), CTapeBarPanel::kButtonTableSize);
    EXPECT_EQ(bar.GetItemID(CTapeBarPanel::kButtonTableSize - 1), CTapeBarPanel::kRecognize);
    EXPECT_EQ(CString(LoadResString(CTapeBarPanel::kRecognize, 2)), CString("识别纸带"));
    EXPECT_EQ(bar.GetTitle(), CString("属性条: 外来纸带"));
    EXPECT_EQ(panel.m_editAngle.m_dMaximum, 359.0);
    EXPECT_EQ(panel.m_editScaleX.m_dSpinDivisor, 0.2);
    EXPECT_EQ(panel.m_editWidth.m_dMinimum, 0.1);
    EXPECT_NE(bar.GetDlgItem(CTapeBarPanel::kMirrorH), nullptr);
    EXPECT_NE(bar.GetDlgItem(CTapeBarPanel::kMirrorV), nullptr);
}

TEST_F(TapeBarPanelTest, WithoutABarWindowThePanelStaysUncreated) {
    CPropertyBar bar(nullptr);
    CTapeBarPanel panel(&bar);
    EXPECT_EQ(panel.Create(nullptr, &tape, nullptr, 1), 0);
    EXPECT_EQ(panel.IsCreated(), 0);
}

}  // namespace

}  // namespace test_file_ui_tapebarpanel_test
