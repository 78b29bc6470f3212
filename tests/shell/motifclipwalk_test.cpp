// The motif clipboard as a person uses it in the real main window: a satin
// punched and selected, copied by 库 > 复制到小花样剪贴板 under a name of
// its own, shown as a thumbnail by 库 > 打开小花样剪贴板, made twice as wide
// with its ratio kept, and taken by the next motif fill. With
// $STITCHORA_UICHECK_DIR set the clipboard window and the design leave
// their pictures there.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "library/motif.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "shell/mainframe.h"
#include "document/objectparamset.h"
#include "foundation/linkline.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "ui/controls/clippreview.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "ui/dialogs/motifnamedlg.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/stitchparampanels.h"
#include "objects/fillpatterns.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_motifclipwalk_test {

using namespace ::apptest;

namespace {

// The program on a clipboard folder of the test's own, so that the
// clipboard starts empty.
class MotifClipWalk : public StartedProgram {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldData = old;
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        Start();
    }
    void TearDown() override {
        Stop();
        if (oldData.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        AppTest::TearDown();
    }
    void Click(int x, int y) {
        testsupport::MouseAt(view, QEvent::MouseMove, QPoint(x, y), Qt::NoButton);
        testsupport::MouseAt(view, QEvent::MouseButtonPress, QPoint(x, y));
        testsupport::MouseAt(view, QEvent::MouseButtonRelease, QPoint(x, y));
    }
    // Presses the bar's button, chooses item 2 (on OK) or 1 (on Cancel) in
    // the clipboard dialog's list and closes it with that button: after
    // either, item 2 is the current one (the chosen item on OK, the one
    // current before on Cancel).
    template <class Dialog>
    void ChooseThroughTheBar(UINT command, POSITION& current, const CObList& clips, const char* what) {
        for (UINT button : {UINT(IDOK), UINT(IDCANCEL)}) {
            driver.scripts.push_back([&](CWnd* w) {
                auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(Dialog::kListId)));
                ASSERT_NE(list, nullptr);
                testsupport::ChooseItem(list, button == IDOK ? 2 : 1);
                testsupport::Click(w->GetDlgItem(int(button)));
            });
            frame->SendMessage(WM_COMMAND, command, 0);
            ASSERT_TRUE(driver.scripts.empty()) << "the " << what << " clipboard opened";
            EXPECT_EQ(current, clips.FindIndex(2)) << button;
        }
    }
    // The window's picture, when pictures are asked for.
    static void Picture(CWnd* w, const char* name) {
        const char* folder = std::getenv("STITCHORA_UICHECK_DIR");
        if (!folder || !*folder) return;
        QCoreApplication::processEvents();
        w->Widget()->grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
    template <class T>
    std::vector<T*> ObjectsOf() {
        std::vector<T*> found;
        for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
            auto* layer = static_cast<CLayer*>(doc->m_layers.GetNext(lp));
            for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
                if (auto* t = dynamic_cast<T*>(layer->m_objects.GetNext(p))) found.push_back(t);
        }
        return found;
    }

    std::string oldData;
};

// Pixels of the row's thumbnail that are neither see-through nor the
// list's background: the drawing on it.
int DrawnThumbnailPixels(CListCtrl* list, int row) {
    CImageList* images = list->GetImageList(LVSIL_NORMAL);
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    if (!images || !list->GetItem(&item)) return 0;
    const QImage picture = images->Rendered(item.iImage, ILD_NORMAL, list->GetBkColor());
    const COLORREF bk = list->GetBkColor();
    const QRgb background = qRgb(GetRValue(bk), GetGValue(bk), GetBValue(bk));
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            drawn += qAlpha(p) != 0 && (p | 0xFF000000u) != (background | 0xFF000000u) ? 1 : 0;
        }
    return drawn;
}

}  // namespace

TEST_F(MotifClipWalk, ASatinCopiedResizedWithItsRatioAndTakenByTheNextMotifFill) {
    CRect client;
    view->GetClientRect(&client);
    const int cx = client.Width() / 2, cy = client.Height() / 2;

    // A satin column: two rails, each two clicks and Enter, then Enter for
    // the direction and the entry and exit points.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"花版(&P)", "输入针法", "挨针"}));
    Click(cx - 20, cy - 60);
    Click(cx + 20, cy - 60);
    testsupport::PressKey(Qt::Key_Return);
    Click(cx - 20, cy - 50);
    Click(cx + 20, cy - 50);
    for (int i = 0; i < 4; ++i) testsupport::PressKey(Qt::Key_Return);
    const auto satins = ObjectsOf<CSatin>();
    ASSERT_EQ(satins.size(), 1u);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    RECT box{};
    ASSERT_TRUE(GetObjectRect(satins[0], box));
    RECT shown = box;
    view->Viewport().DesignRectToDevice(shown);
    Click((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
    ASSERT_EQ(view->m_nSelCount, 1);

    // Copied with the default reference line under the name typed.
    driver.boxAnswer = IDNO;
    driver.scripts.push_back([](CWnd* w) {
        testsupport::TypeInto(w->GetDlgItem(CMotifNameDlg::kIdName), "缎");
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"库(&B)", "复制到小花样剪贴板"}));
    ASSERT_TRUE(driver.scripts.empty()) << "the name was asked";
    ASSERT_EQ(driver.recorded.size(), 1u) << "the reference line was asked";
    EXPECT_EQ(driver.recorded[0].text, "输入参考线?(否,则采用缺省参考线)");
    CMotif* motif = frame->GetCurMotifClip();
    ASSERT_NE(motif, nullptr);
    EXPECT_STREQ(motif->m_strName.c_str(), "缎");
    const double width = motif->m_dWidth, height = motif->m_dHeight;
    EXPECT_NEAR(width, box.right - box.left, 1.0);
    EXPECT_NEAR(height, box.bottom - box.top, 1.0);
    ASSERT_GT(height, 0.0);

    // Its thumbnail in the window; the width doubled with the ratio kept.
    std::string shownHeight;
    int drawn = 0;
    driver.scripts.push_back([&](CWnd* w) {
        auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(CMotifDlg::kListId)));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 1);
        drawn = DrawnThumbnailPixels(list, 0);
        Picture(w, "motifclip-180-copied-satin");
        testsupport::Click(w->GetDlgItem(1257));
        testsupport::TypeInto(w->GetDlgItem(1004), FormatMillimetres(2.0 * width * g_dDesignUnitMM).c_str());
        shownHeight = w->GetDlgItem(1005)->GetWindowText().c_str();
        Picture(w, "motifclip-180-doubled");
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"库(&B)", "打开小花样剪贴板"}));
    ASSERT_TRUE(driver.scripts.empty()) << "the motif clipboard opened";
    EXPECT_GT(drawn, 20) << "the satin is drawn on its thumbnail";
    EXPECT_EQ(shownHeight, FormatMillimetres(2.0 * height * g_dDesignUnitMM).c_str());
    ASSERT_EQ(frame->GetCurMotifClip(), motif);
    EXPECT_NEAR(motif->m_dWidth, 2.0 * width, 1.0);
    EXPECT_NEAR(motif->m_dHeight, 2.0 * height, 1.0);
    RECT doubled{};
    ASSERT_TRUE(motif->GetBoundRect(doubled));
    EXPECT_NEAR(doubled.right - doubled.left, 2.0 * width, 2.0) << "its objects are twice as large";
    EXPECT_NEAR(doubled.bottom - doubled.top, 2.0 * height, 2.0);

    // The next motif fill: an outline of four clicks, then Enter until it
    // is in the design (the outline closes, the entry and exit points take
    // their defaults).
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"花版(&P)", "输入针法", "主题花纹填充"}));
    Click(cx - 80, cy - 20);
    Click(cx + 80, cy - 20);
    Click(cx + 80, cy + 100);
    Click(cx - 80, cy + 100);
    for (int i = 0; i < 6 && ObjectsOf<CMotifFill>().empty(); ++i) testsupport::PressKey(Qt::Key_Return);
    const auto fills = ObjectsOf<CMotifFill>();
    ASSERT_EQ(fills.size(), 1u);
    const CMotif* taken = fills[0]->GetMotifPattern();
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken, motif) << "the fill holds a copy";
    EXPECT_NEAR(taken->m_dWidth, 2.0 * width, 1.0);
    EXPECT_NEAR(taken->m_dHeight, 2.0 * height, 1.0);
    EXPECT_EQ(taken->m_objects.GetCount(), motif->m_objects.GetCount());
    Picture(frame, "motifclip-fill");
}

// While the bar shows the copy-fill default, a motif chosen in
// 库 > 打开小花样剪贴板 gives that default its step and interval when the
// punching option asks for it.
TEST_F(MotifClipWalk, AMotifChosenInTheClipboardFitsTheCopyFillDefaultsStep) {
    auto* motif = new CMotif;
    motif->m_strName = "7.25";
    motif->m_refEnd = POINT{static_cast<LONG>(std::lround(7.25 / g_dDesignUnitMM)), 0};
    frame->AddMotifClip(motif);
    // The bar shows the copy-fill panel on its default object.
    auto* def = static_cast<CDupFill*>(frame->GetObjectParams().GetDefaultObject(210));
    ASSERT_NE(def, nullptr);
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, def, 1);
    frame->GetPropertyBar()->ShowKindPanel(210, view, def, frame, 0);
    int group = 0, kind = -1;
    ASSERT_NE(frame->GetPropertyBar()->GetActivePanel(group, kind), nullptr);
    ASSERT_EQ(kind, 210);
    def->m_params.step = def->m_params.spacing = 2.0;
    const int option = g_embroiderySysParams.bDupFillAutoAdjStepSpace;
    g_embroiderySysParams.bDupFillAutoAdjStepSpace = 1;
    driver.scripts.push_back([](CWnd* w) { testsupport::Click(w->GetDlgItem(IDOK)); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"库(&B)", "打开小花样剪贴板"}));
    g_embroiderySysParams.bDupFillAutoAdjStepSpace = option;
    ASSERT_TRUE(driver.scripts.empty()) << "the motif clipboard opened";
    EXPECT_NEAR(def->m_params.step, 7.25, 1e-9);
    EXPECT_NEAR(def->m_params.spacing, 7.25, 1e-9);
}

// The bar's motif button on the copy-fill default opens the motif
// clipboard as a chooser: the item chosen there and confirmed with OK
// becomes the current motif, and Cancel keeps the one that was current.
TEST_F(MotifClipWalk, TheBarsMotifButtonMakesTheChosenMotifCurrent) {
    for (const char* name : {"first", "second", "third"}) {
        auto* m = new CMotif;
        m->m_strName = name;
        frame->AddMotifClip(m);
    }
    frame->m_posCurMotif = frame->m_motifClips.GetHeadPosition();
    auto* def = static_cast<CDupFill*>(frame->GetObjectParams().GetDefaultObject(210));
    ASSERT_NE(def, nullptr);
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, def, 1);
    frame->GetPropertyBar()->ShowKindPanel(210, view, def, frame, 0);
    constexpr UINT kMotifButton = 2857;
    ChooseThroughTheBar<CMotifDlg>(kMotifButton, frame->m_posCurMotif, frame->m_motifClips, "motif");
}

// The tatami default's texture button with 图案 chosen opens the pattern
// clipboard: OK makes the chosen pattern current, Cancel keeps the one that
// was current.
TEST_F(MotifClipWalk, TheBarsTextureButtonMakesTheChosenPatternCurrent) {
    for (int i = 0; i < 3; ++i) frame->m_patternClips.AddTail(new CVectorPattern);
    frame->m_posCurPattern = frame->m_patternClips.GetHeadPosition();
    constexpr int kTatami = 209;
    constexpr UINT kTextureCombo = 2812, kTextureButton = 2601;
    CObject* def = frame->GetObjectParams().GetDefaultObject(kTatami);
    ASSERT_NE(def, nullptr);
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, def, 1);
    frame->GetPropertyBar()->ShowKindPanel(kTatami, view, def, frame, 0);
    int group = 0, kind = -1;
    auto* panel = dynamic_cast<CStitchParamPanel*>(frame->GetPropertyBar()->GetActivePanel(group, kind));
    ASSERT_NE(panel, nullptr);
    CComboBox* combo = panel->Combo(kTextureCombo);
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->GetCount(), 2);
    combo->SetCurSel(2);
    ChooseThroughTheBar<CPatternDlg>(kTextureButton, frame->m_posCurPattern, frame->m_patternClips, "pattern");
}

}  // namespace test_file_shell_motifclipwalk_test
