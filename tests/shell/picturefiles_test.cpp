// Picture files read and saved as a person does it in the real main window:
// 图象 › 读入 answered with a PNG, a TIFF and a JPEG places each picture with
// a click; 图象 › 保存 of the selected picture as PCX and as JPEG writes
// files that read back at its size, with no message.
#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "image/image.h"
#include "image/rasterimage.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/controls/commctrl.h"
#include "shell/mainframe.h"
#include "tests/support/dialog_driver.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_picturefiles_test {

using namespace ::apptest;

namespace {

// Entries of the read dialog's types: BMP, GIF, PCX, TGA, TIF, JPG, all files.
constexpr DWORD kReadTif = 5;
constexpr DWORD kReadJpg = 6;
constexpr DWORD kReadAll = 7;
// Entries of the save dialog's types: BMP, PCX, TGA, JPG.
constexpr DWORD kSavePcx = 2;
constexpr DWORD kSaveJpg = 4;

int CountPictures(CDrawingDoc& doc) {
    int n = 0;
    for (POSITION p = doc.m_layers.GetHeadPosition(); p;) {
        CLayer* layer = static_cast<CLayer*>(doc.m_layers.GetNext(p));
        for (POSITION q = layer->m_objects.GetHeadPosition(); q;)
            n += ObjectTypeOf(layer->m_objects.GetNext(q)) == ObjectType::Image;
    }
    return n;
}

class PictureFilesTest : public WalkInTestFolder {
protected:
    void Start(CStitchoraApp& app) { StartAtDesktopSize(app, view, doc); }
    void Click(POINT p) { testsupport::MoveAndClick(view, QPoint(p.x, p.y)); }
    // 图象 › 读入 of the file, and a click in the middle of the view.
    void ReadAndPlace(const char* name, DWORD typeEntry) {
        menus.scripts.push_back([=](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, name, typeEntry); });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"图象(&I)", "读入(&R)"}));
        ASSERT_TRUE(view->PlacementPart().m_pReadInObject) << name << (menus.boxes.empty() ? "" : ": " + menus.boxes.back());
        CRect client;
        view->GetClientRect(&client);
        Click({client.Width() / 2, client.Height() / 2});
        EXPECT_FALSE(view->PlacementPart().m_pReadInObject);
    }

    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
};

}  // namespace

TEST_F(PictureFilesTest, PicturesOfEachTypeAreReadPlacedAndSaved) {
    CStitchoraApp app(0x0804);
    Start(app);

    QImage image(12, 9, QImage::Format_RGB32);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) image.setPixel(x, y, qRgb(x * 20, y * 25, 90));
    ASSERT_TRUE(image.save(QString::fromStdString((dir / "p.png").string()), "PNG"));
    CRasterImage raster;
    ASSERT_NE(raster.Allocate(12, 9, 24, 0), nullptr);
    // The TIFF reader takes uncompressed and PackBits data: an 8-bit grey
    // picture is written with PackBits.
    CRasterImage grey;
    ASSERT_NE(grey.Allocate(12, 9, 8, 0), nullptr);
    grey.SetGreyPalette();
    ASSERT_TRUE(grey.SaveToFile((dir / "g.tif").c_str(), kRasterTiff));
    ASSERT_TRUE(raster.SaveToFile((dir / "p.jpg").c_str(), kRasterJpeg));

    const int before = CountPictures(*doc);
    ReadAndPlace("p.png", kReadAll);
    ReadAndPlace("g.tif", kReadTif);
    ReadAndPlace("p.jpg", kReadJpg);
    EXPECT_EQ(CountPictures(*doc), before + 3);
    EXPECT_TRUE(menus.boxes.empty());

    // The last picture placed is the selected one.
    CObject* current = doc->GetCurrentObject();
    ASSERT_TRUE(current && ObjectTypeOf(current) == ObjectType::Image);
    for (auto [name, entry] : {std::pair{"s.PCX", kSavePcx}, std::pair{"s.JPG", kSaveJpg}}) {
        SCOPED_TRACE(name);
        menus.scripts.push_back([=](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, name, entry); });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"图象(&I)", "保存(&S)"}));
        ASSERT_TRUE(std::filesystem::exists(dir / name));
        CImage back;
        ASSERT_EQ(back.LoadPictureFile((dir / name).c_str()), 1);
        BITMAPINFOHEADER h{};
        ASSERT_TRUE(back.GetDibHeader(h));
        EXPECT_EQ(h.biWidth, 12);
        EXPECT_EQ(h.biHeight, 9);
    }
    EXPECT_TRUE(menus.boxes.empty());
}

}  // namespace test_file_shell_picturefiles_test
