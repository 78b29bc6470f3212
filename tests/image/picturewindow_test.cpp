// A background picture in the real program, as a person meets it: a design
// holding a compressed picture opened through the File menu shows the
// picture's pixels in its window; the picture turned with the selection
// frame's rotate handle shows its turned copy; the Picture menu's restore
// brings the upright picture back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "tests/image/picturedesign.h"
#include "tests/shell/menudriving.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QImage>
#include <QWidget>

namespace test_file_image_picturewindow_test {

using Bytes = std::vector<std::uint8_t>;
constexpr double kPi = 3.14159265358979323846;
// Corner handles stand this far outside the frame, in window pixels.
constexpr int kHandleOut = 2 * 4 + 1;

class PictureWindowTest : public apptest::StartedProgram {
protected:
    QImage Screen() { return view->ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    CImage* Picture() {
        for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
            auto* layer = static_cast<CLayer*>(doc->m_layers.GetNext(lp));
            for (POSITION op = layer->m_objects.GetHeadPosition(); op;) {
                CObject* obj = layer->m_objects.GetNext(op);
                if (GetObjectType(obj) == CImage::kTypeCode) return static_cast<CImage*>(obj);
            }
        }
        return nullptr;
    }
    POINT Win(POINT design) {
        view->Viewport().DesignToDevice(design);
        return design;
    }
    void Mouse(UINT msg, POINT p, UINT flags) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(p.x, p.y)); }
    void Click(POINT p) {
        Mouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, p, 0);
    }
    // The colour of a picture pixel (x, y from the top) in the window.
    static QRgb Expected(const Bytes& dib, int width, int height, int x, int y) {
        const size_t at = 40 + bmpfixture::RowBytes(width, 24) * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
        return qRgb(dib[at + 2], dib[at + 1], dib[at]);
    }
};

TEST_F(PictureWindowTest, ACompressedPictureOpensTurnsAndComesBackUpright) {
    // 20 × 10 pixels of 1 cm.
    const int w = 20, h = 10;
    const Bytes dib = picturedesign::Packed({w, h, 24, 0, 40, 100});
    const std::string path = (dir / "zip.hvd").string();
    {
        CDrawingDoc source;
        auto* picture = new CImage;
        ASSERT_EQ(picture->SetFromDib(dib.data(), dib.size()), 1);
        picture->Offset(1000, 1000);
        source.GetCurrentLayer()->AddObject(picture);
        ASSERT_TRUE(source.SaveDesignFile(path.c_str()));
    }
    std::ifstream in(path, std::ios::binary);
    const Bytes plain((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const Bytes zipped = picturedesign::WithZipBlock(plain, dib);
    ASSERT_FALSE(zipped.empty());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(zipped.data()), static_cast<std::streamsize>(zipped.size()));

    driver.scripts.push_back([&](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, path.c_str(), 1); });
    ASSERT_TRUE(apptest::ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
    QCoreApplication::processEvents();
    view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    doc = view->GetDrawingDoc();
    CImage* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_dib, dib);
    for (const auto& b : driver.boxes) ADD_FAILURE() << b;

    // The pixels show in the window: the middle of each picture pixel.
    view->Invalidate();
    QCoreApplication::processEvents();
    const RECT frameRect = picture->m_header.bounds;
    const auto pixelCentre = [&](int x, int y) {
        return Win(POINT{frameRect.left + (frameRect.right - frameRect.left) * (2 * x + 1) / (2 * w),
                         frameRect.top + (frameRect.bottom - frameRect.top) * (2 * y + 1) / (2 * h)});
    };
    const QImage opened = Screen();
    const POINT corner = Win(POINT{frameRect.left, frameRect.top});
    const POINT far = Win(POINT{frameRect.right, frameRect.bottom});
    ASSERT_GT(far.x - corner.x, 2 * w) << "at least two window pixels a picture pixel";
    int matching = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const POINT p = pixelCentre(x, y);
            matching += opened.pixel(p.x, p.y) == Expected(dib, w, h, x, y);
        }
    EXPECT_EQ(matching, w * h);

    // Selected with a rubber band around it, clicked inside for the rotate
    // handles, the top-left handle dragged 30° about the frame's centre.
    const POINT centre = Win(POINT{(frameRect.left + frameRect.right) / 2, (frameRect.top + frameRect.bottom) / 2});
    // The pick tool's button.
    frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(CommandId::ToolPick));
    ASSERT_EQ(view->m_nTool, 1) << "the pick tool";
    Mouse(WM_LBUTTONDOWN, POINT{corner.x - 20, corner.y - 20}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, POINT{centre.x, centre.y}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, POINT{far.x + 20, far.y + 20}, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, POINT{far.x + 20, far.y + 20}, 0);
    ASSERT_EQ(view->m_nSelCount, 1);
    Click(POINT{centre.x - 3, centre.y - 3});
    ASSERT_EQ(view->Selection().m_nFrameMode, 1);
    const POINT handle = {corner.x - kHandleOut, corner.y - kHandleOut};
    const double dx = handle.x - centre.x, dy = handle.y - centre.y;
    const double turn = -kPi / 6;  // counter-clockwise on the screen
    const POINT to = {centre.x + static_cast<int>(std::lround(dx * std::cos(turn) - dy * std::sin(turn))),
                      centre.y + static_cast<int>(std::lround(dx * std::sin(turn) + dy * std::cos(turn)))};
    Mouse(WM_LBUTTONDOWN, handle, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, POINT{(handle.x + to.x) / 2, (handle.y + to.y) / 2}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to, 0);
    QCoreApplication::processEvents();
    picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_bRotated, 1);
    EXPECT_FALSE(picture->m_rotDib.empty());
    EXPECT_GT(picture->m_nWidth, w) << "the turned copy is wider than the picture";
    view->Invalidate();
    QCoreApplication::processEvents();
    const QImage turned = Screen();
    // Around the middle the window still shows the picture's colours, but
    // turned: most no longer stand where the upright picture had them.
    std::vector<QRgb> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) colours.push_back(Expected(dib, w, h, x, y));
    int pictureColours = 0, unmoved = 0, inner = 0;
    for (int y = 3; y < h - 3; ++y)
        for (int x = 5; x < w - 5; ++x) {
            const POINT p = pixelCentre(x, y);
            const QRgb c = turned.pixel(p.x, p.y);
            ++inner;
            pictureColours += std::find(colours.begin(), colours.end(), c) != colours.end();
            unmoved += c == Expected(dib, w, h, x, y);
        }
    EXPECT_GE(pictureColours * 10, inner * 9) << pictureColours << " of " << inner;
    EXPECT_LE(unmoved * 2, inner) << unmoved << " of " << inner;

    ASSERT_TRUE(apptest::ChooseFromMenuBar(frame, {"图象(&I)", "恢复初始状态"}));
    QCoreApplication::processEvents();
    picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_bRotated, 0);
    EXPECT_TRUE(picture->m_rotDib.empty());
    // A click on the empty design takes the selection away, so that no
    // frame mark stands over a pixel read below (where they fall depends on
    // the window's size).
    const RECT restored = picture->m_header.bounds;
    const POINT beyond = Win(POINT{restored.right, restored.bottom});
    Click(POINT{beyond.x + 40, beyond.y + 40});
    ASSERT_EQ(view->m_nSelCount, 0);
    view->Invalidate();
    QCoreApplication::processEvents();
    const QImage upright = Screen();
    // Upright again, at the smaller of the turned frame's two scales: each
    // picture pixel in the window shows its own colour.
    const RECT back = picture->m_header.bounds;
    int seen = 0, uprightMatching = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const POINT p = Win(POINT{back.left + (back.right - back.left) * (2 * x + 1) / (2 * w),
                                      back.top + (back.bottom - back.top) * (2 * y + 1) / (2 * h)});
            if (!upright.valid(p.x, p.y)) continue;
            ++seen;
            uprightMatching += upright.pixel(p.x, p.y) == Expected(dib, w, h, x, y);
        }
    EXPECT_GE(seen, w * h / 2);
    EXPECT_EQ(uprightMatching, seen);
    for (const auto& b : driver.boxes) ADD_FAILURE() << b;
}

}  // namespace test_file_image_picturewindow_test
