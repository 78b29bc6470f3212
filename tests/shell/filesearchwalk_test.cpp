// The design-file search in the running program: a DST file and a DAT file
// found by the search open, each in a design window of its own, and are
// previewed when their row is clicked; Cancel closes them again.
#include <filesystem>
#include <fstream>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "shell/mainframe.h"
#include "ui/dialogs/filesearchpage.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_filesearchwalk_test {

using namespace ::apptest;
namespace fs = std::filesystem;

namespace {

// A DST file: the 512-byte header, then 3-byte records; two colour blocks.
std::string DstBytes() {
    std::string b(512, '\0');
    const unsigned char records[] = {0x04, 0x00, 0x03, 0x04, 0x00, 0x03, 0x00, 0x00, 0xC3,
                                     0x04, 0x00, 0x03, 0x04, 0x00, 0x03, 0x00, 0x00, 0xF3};
    b.append(reinterpret_cast<const char*>(records), sizeof records);
    return b;
}

using FileSearchWalk = WalkInTestFolder;

}  // namespace

TEST_F(FileSearchWalk, ClickedMachineFilesPreviewInTheProgram) {
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAtDesktopSize(app, view, doc));
    const fs::path tree = dir / "tree";
    fs::create_directories(tree);
    const struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {{"two.DST", DstBytes()}, {"line.DAT", "0 0 0 100 0 0 0 0 300\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = tree / row.name;
        std::ofstream(file, std::ios::binary) << row.bytes;
        const size_t before = CMainFrame::OpenDrawingDocuments().size();
        menus.recorded.clear();
        CFileBrowseSheet sheet(frame);
        menus.scripts.push_back([&](CWnd*) {
            CFileBrowsePage& p = sheet.m_page;
            testsupport::TypeInto(p.GetDlgItem(CFileBrowsePage::kIdPattern), row.name);
            p.SetDlgItemText(CFileBrowsePage::kIdFolder, tree.c_str());
            testsupport::Click(p.GetDlgItem(CFileBrowsePage::kIdSearch));
            ASSERT_EQ(p.m_list.GetItemCount(), 1);
            testsupport::ChooseItem(&p.m_list, 0);
            EXPECT_EQ(p.m_bPreviewShown, 1);
            EXPECT_EQ(std::string(p.m_strOpenedPath.c_str()), file.string());
            EXPECT_EQ(CMainFrame::OpenDrawingDocuments().size(), before + 1);
            testsupport::Click(sheet.GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
        EXPECT_TRUE(menus.recorded.empty()) << (menus.recorded.empty() ? "" : menus.recorded[0].text);
        EXPECT_EQ(CMainFrame::OpenDrawingDocuments().size(), before);
    }
    ExitProgram(app);
}

}  // namespace test_file_shell_filesearchwalk_test
