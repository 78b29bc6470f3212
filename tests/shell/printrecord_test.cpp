// The print parameters of a design's view travel with the design file as a
// person saves and opens it in the real window: File › 保存, 关闭, File ›
// 打开. A new view starts from the print defaults of the profile.
#include <filesystem>
#include <string>

#include "app_test_support.h"
#include "platform/base/profile.h"
#include "print/printengine.h"
#include "tests/support/printrecord.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_printrecord_test {

using namespace ::apptest;

namespace {

// The started program walked from the test's own folder, so that the file
// dialogs show it.
class PrintRecordWalk : public StartedProgram {
protected:
    void SetUp() override {
        AppTest::SetUp();
        folder = std::make_unique<RunInFolder>(dir);
        ASSERT_TRUE(folder->Entered());
        // The defaults a new view starts from.
        ASSERT_TRUE(WritePrivateProfileString("PRINT_PARA_DEFAULT", "nBottom", "21.500000",
                                              (dir / "Stitchora.ini").c_str()));
        ASSERT_TRUE(WritePrivateProfileString("PRINT_PARA_DEFAULT", "PRINT_ITEM_CLIENT", "默认客户",
                                              (dir / "Stitchora.ini").c_str()));
        Start();
    }
    void TearDown() override {
        Stop();
        folder.reset();
        AppTest::TearDown();
    }
    static CPrintParams& Params(CDrawingView* v) { return v->State().GetPrintEngine()->m_params; }
    // File › 保存 (a new design asks for its name), then 关闭.
    void SaveAndClose(const char* name, bool asksName) {
        if (asksName) driver.scripts.push_back([name](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, name); });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "保存(&S)"}));
        ASSERT_TRUE(driver.scripts.empty());
        ASSERT_TRUE(std::filesystem::exists(dir / name));
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "关闭"}));
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->GetActiveDrawingView(), nullptr);
    }
    CDrawingView* Open(const char* name) {
        driver.scripts.push_back([name](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, name); });
        EXPECT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
        QCoreApplication::processEvents();
        return frame->GetActiveDrawingView();
    }

    std::unique_ptr<RunInFolder> folder;
};

}  // namespace

TEST_F(PrintRecordWalk, PrintParametersComeBackFromTheSavedDesign) {
    CPrintParams& p = Params(view);
    EXPECT_EQ(p.nBottom, 21.5) << "the new view took the profile's defaults";
    EXPECT_EQ(p.strItemText[4], CString("默认客户"));

    testsupport::ChangeEveryGroup(p);
    p.lstSheets.front().tp2_sDate = "12/16";
    const testsupport::Bytes saved = testsupport::StoredPrintParams(p);
    SaveAndClose("印.hvd", true);

    CDrawingView* opened = Open("印.hvd");
    ASSERT_NE(opened, nullptr);
    CPrintParams& back = Params(opened);
    EXPECT_EQ(testsupport::StoredPrintParams(back), saved);
    EXPECT_EQ(back.nSelectCount, 30) << "recounted from the stored selection";
    EXPECT_EQ(back.strTitleType, CString("宋体"));
    EXPECT_EQ(back.curSheet.tp2_sChgColor[15][5], CString("绿"));
    ASSERT_EQ(back.lstSheets.size(), 2u);
    EXPECT_EQ(back.lstSheets.front().tp2_sDate, CString("12/16"));

    // A process-sheet template is not kept by the file.
    back.nTemplate = 2;
    opened->GetDrawingDoc()->SetModifiedFlag(TRUE);
    SaveAndClose("印.hvd", false);
    CDrawingView* again = Open("印.hvd");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Params(again).nTemplate, 0);
    EXPECT_EQ(Params(again).nTop, 12.5);
    for (const Box& b : driver.recorded) ADD_FAILURE() << b.text;
}

}  // namespace test_file_shell_printrecord_test
