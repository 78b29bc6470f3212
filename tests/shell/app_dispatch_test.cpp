// A file chosen by extension reaches its own reader in the document: the
// machine formats each have theirs, and the DST reader takes only DST.
#include <vector>

#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "view/drawingview.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "app_test_support.h"

namespace test_file_shell_app_dispatch_test {

using namespace ::apptest;

namespace apptest {
namespace {

std::vector<int> g_reads;

int RecordRead(CDrawingView&, const char*, int code, int) {
    g_reads.push_back(code);
    return 1;
}

constexpr int kReaders[] = {2200, 2201, 2206, 2100, 2104, 2001};

TEST_F(AppTest, EachFormatReachesItsOwnReader) {
    for (int code : kReaders) RegisterDesignFileReader(code, RecordRead);
    CStitchoraApp app(0x0804);
    CDrawingDoc doc;
    CDrawingView view;
    doc.AddView(&view);
    struct Row {
        const char* name;
        int code;
    } rows[] = {{"z.exp", 2206}, {"z.pat", 2100}, {"z.dsb", 2201}, {"z.dst", 2200}};
    for (const Row& r : rows) {
        g_reads.clear();
        const std::string path = Write(r.name, "data");
        CString ext(std::filesystem::path(path).extension().string().substr(1).c_str());
        ASSERT_TRUE(app.ChooseFileFormat(ext, TRUE, r.name)) << r.name;
        EXPECT_EQ(CStitchoraApp::GetSaveFormat(), r.code) << r.name;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str())) << r.name;
        CStitchoraApp::ClearSaveFormat();
        EXPECT_EQ(g_reads, std::vector<int>{r.code}) << r.name;
    }
    // A DAT file is read as the format chosen for it.
    g_reads.clear();
    CStitchoraApp::SetSaveFormat(2104);
    ASSERT_TRUE(doc.OnOpenDocument(Write("y.dat", "data").c_str()));
    CStitchoraApp::ClearSaveFormat();
    EXPECT_EQ(g_reads, std::vector<int>{2104});
    doc.RemoveView(&view);
    for (int code : kReaders) RegisterDesignFileReader(code, nullptr);
    RegisterMachineFileImport();
}

}  // namespace
}  // namespace apptest

}  // namespace test_file_shell_app_dispatch_test
