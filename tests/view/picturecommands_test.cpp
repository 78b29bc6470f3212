// Reading a picture offscreen: the read dialog's file types and the type
// and folder it remembers by type code (also after Cancel), a file no
// reader takes, a view that hides pictures, and the command's update rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/objectcriteria.h"
#include "foundation/profileaccess.h"
#include "objects/objectdispatch.h"
#include "platform/win/filedialog.h"
#include "platform/win/winapp.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/tempprofile.h"
#include "view/drawingview.h"

namespace test_file_view_picturecommands_test {

constexpr UINT kReadPicture = 32903;

// What the read dialog showed when it ran.
struct Seen {
    std::string title;
    std::vector<std::string> types;
    int selected = -1;
    bool ran = false;
};

class PictureCommandsTest : public TempProfileTest {
protected:
    static void SetUpTestSuite() { stitchora::win::AddDialogTemplateFolder(STITCHORA_TEST_DATA "/dialogs"); }
    void SetUp() override {
        TempProfileTest::SetUp();
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), frame, 1));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        view->m_nTool = 1;
        view->m_nToolState = 0;
    }
    void TearDown() override {
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(previous);
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        TempProfileTest::TearDown();
    }
    // Runs 32903; the dialog is answered by choosing the type entry
    // (1-based, 0 keeps it) and typing name, or Cancel when name is empty.
    Seen Read(int typeEntry, const std::string& name) {
        Seen seen;
        driver.scripts.push_back([&](CWnd* w) {
            seen.ran = true;
            auto* dlg = dynamic_cast<CFileDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            seen.title = dlg->m_ofn.lpstrTitle.c_str();
            auto* types = static_cast<CComboBox*>(w->GetParent()->GetDlgItem(IDC_FILE_TYPES));
            seen.selected = types->GetCurSel();
            for (int i = 0; i < types->GetCount(); ++i) {
                CString text;
                types->GetLBText(i, text);
                seen.types.push_back(text.c_str());
            }
            if (typeEntry > 0) testsupport::ChooseComboItem(types, typeEntry - 1);
            if (name.empty()) testsupport::Click(w->GetParent()->GetDlgItem(IDCANCEL));
            else testsupport::AnswerFileDialog(w, name.c_str());
        });
        view->SendMessage(WM_COMMAND, kReadPicture, 0);
        driver.scripts.clear();
        return seen;
    }
    int StoredType() { return app.GetProfileIntText("DIALOG", "ReadImage_nFilterIndex", -99); }

    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(PictureCommandsTest, TheReadDialogRemembersTheTypeCodeAlsoAfterCancel) {
    const Seen first = Read(4, "");
    ASSERT_TRUE(first.ran);
    EXPECT_EQ(first.title, "读入图象");
    EXPECT_EQ(first.types, (std::vector<std::string>{"(*.BMP) Windows Bitmap (BMP)", "(*.GIF) CompuServe (GIF)",
                                                     "(*.PCX) PaintBrush (PCX)", "(*.TGA) Targa Bitmap (TGA)",
                                                     "(*.TIF) TIFF Bitmap (TIF)", "(*.JPG) JPEG Bitmap (JPG)",
                                                     "(*.*) All Files"}));
    EXPECT_EQ(first.selected, 0);
    EXPECT_EQ(StoredType(), 1003) << "the type code, not the entry";

    struct Case {
        int stored;
        int opensOn;
    };
    const Case cases[] = {{1003, 3}, {1005, 5}, {-1, 6}, {2000, 0}};
    for (const Case& c : cases) {
        app.WriteProfileIntText("DIALOG", "ReadImage_nFilterIndex", c.stored);
        EXPECT_EQ(Read(0, "").selected, c.opensOn) << c.stored;
    }
    Read(7, "");
    EXPECT_EQ(StoredType(), -1) << "all files";
}

TEST_F(PictureCommandsTest, AFileNoReaderTakesIsReportedAndNothingIsPlaced) {
    const std::string path = (dir / "broken.bmp").string();
    std::ofstream(path, std::ios::binary) << "BM not a picture";
    Read(0, path);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "非法图象格式,不能打开: " + path);
    EXPECT_EQ(view->m_nTool, 1);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_EQ(app.GetProfileText("DIALOG", "ReadImage_FullPathName", ""), CString(dir.string()) + "/");
}

TEST_F(PictureCommandsTest, HiddenPicturesOrABusyToolKeepTheDialogAway) {
    view->m_typeSwitches = TypeSwitches{};
    ASSERT_FALSE(IsTypeInFilter(kTypeImage, &view->m_typeSwitches));
    EXPECT_FALSE(Read(0, "").ran);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "输入图象对象类型被禁止显示!");

    CTestCmdUI ui;
    ui.m_nID = kReadPicture;
    view->OnCmdMsg(kReadPicture, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_TRUE(ui.m_bEnabled);
    view->m_nToolState = 3;
    view->OnCmdMsg(kReadPicture, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_FALSE(ui.m_bEnabled);
}

}  // namespace test_file_view_picturecommands_test
