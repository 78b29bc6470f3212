// The design-file search over a temporary tree, driven as a person would:
// what it lists, where it descends, and the previews of the rows clicked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "platform/win/keystate.h"
#include "tests/shell/mainframefixture.h"
#include "ui/dialogs/filesearchpage.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_filesearchpage_test {

using namespace mainframetest;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

using Page = CFileBrowsePage;

// A DST file: the 512-byte header, then 3-byte records; two colour blocks.
std::string DstBytes() {
    std::string b(512, '\0');
    const unsigned char records[] = {0x04, 0x00, 0x03, 0x04, 0x00, 0x03, 0x00, 0x00, 0xC3,
                                     0x04, 0x00, 0x03, 0x04, 0x00, 0x03, 0x00, 0x00, 0xF3};
    // The length is given because the records contain zero bytes, at which a C string would end.
    // Six records of 3 bytes make the file 530 bytes long.
    b.append(reinterpret_cast<const char*>(records), sizeof records);
    return b;
}

// Builds a folder tree inside the fixture's temporary directory. A test writes files there, then
// opens the search sheet through Run and works on its page from a script: Search fills in the
// fields and clicks, Rows and RowOf read the list back. Documents that a preview opens are counted
// through the main frame, before and after the sheet closes.
class FileSearch : public MainFrameTest {
protected:
    void SetUp() override {
        // The base class comes first because tree is placed under the directory that it provides.
        MainFrameTest::SetUp();
        tree = dir / "tree";
        fs::create_directories(tree);
    }
    void Write(const fs::path& p, const std::string& bytes) {
        // Makes the missing parents, so a test can name a file several folders down at once.
        fs::create_directories(p.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the full size is on
        // disk before any search. Binary mode keeps the bytes as given.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Runs the search sheet; the script acts on the page while it is open.
    void Run(const std::function<void(CPropertySheet&, Page&)>& script) {
        // A driver for each call, so no script or message is left over from an earlier one. The
        // script has to click OK or Cancel on the sheet, or DoModal does not return.
        DialogDriver dialogs;
        DriverScope scope(&dialogs);
        CFileBrowseSheet sheet(frame);
        dialogs.scripts.push_back([&](CWnd*) { script(sheet, sheet.m_page); });
        sheet.DoModal();
    }
    static void Search(Page& p, const std::string& folder, const char* pattern) {
        // The pattern is typed like a user's input while the folder is set directly. The tests
        // read the rows as soon as the click returns, so the search must be finished by then.
        TypeInto(p.GetDlgItem(Page::kIdPattern), pattern);
        p.SetDlgItemText(Page::kIdFolder, folder.c_str());
        Click(p.GetDlgItem(Page::kIdSearch));
    }
    static std::vector<std::string> Rows(Page& p, int column = 0) {
        std::vector<std::string> out;
        for (int i = 0; i < p.m_list.GetItemCount(); ++i) out.push_back(p.m_list.GetItemText(i, column).c_str());
        return out;
    }
    // Compares column 0, which holds the full path. A file not listed gives -1, and callers that
    // need the row check for it or rely on the file being found.
    static int RowOf(Page& p, const fs::path& file) {
        const auto rows = Rows(p);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == file.string()) return int(i);
        return -1;
    }
    fs::path tree;
};

}  // namespace

TEST_F(FileSearch, MatchesInAFolderStopTheDescentAndLinksAreNotFollowed) {
    // The matching files mix upper and lower case, so the one pattern "*.DST" also shows that case
    // does not count.
    Write(tree / "top.DST", std::string(2047, 'x'));
    Write(tree / "sub" / "deep.dst", "x");
    Write(tree / "other" / "a.dst", "x");
    Write(tree / "other" / "inner" / "b.DST", "x");
    Write(tree / "other" / "inner" / "c.txt", "x");
    // This link leads back up to the tree and would make a search that followed it go round in
    // circles. The next one would list the contents of "other" a second time.
    fs::create_directory_symlink("..", tree / "other" / "loop");
    fs::create_directory_symlink(tree / "other", tree / "again");
    struct Row {
        // Starting at the tree finds top.DST alone, although deeper folders hold matches. Starting
        // at "other" finds a.dst alone, although inner/b.DST matches as well.
        fs::path start;
        std::vector<std::string> found;
    } rows[] = {
        {tree, {(tree / "top.DST").string()}},
        {tree / "other", {(tree / "other" / "a.dst").string()}},
    };
    Run([&](CPropertySheet& sheet, Page& p) {
        for (const Row& r : rows) {
            Search(p, r.start.string(), "*.DST");
            EXPECT_EQ(Rows(p), r.found) << r.start;
        }
        // Without a match in the start folder: both sub-folders, never the
        // linked ones.
        fs::remove(tree / "top.DST");
        Search(p, tree.string(), "*.DST");
        std::vector<std::string> got = Rows(p);
        // The order in which a file system lists folders is not fixed, so the rows are sorted
        // before the comparison.
        std::sort(got.begin(), got.end());
        // b.DST is still missing: the rule holds again in "other", whose own match ends the
        // descent there.
        EXPECT_EQ(got, (std::vector<std::string>{(tree / "other" / "a.dst").string(), (tree / "sub" / "deep.dst").string()}));
        EXPECT_EQ(std::string(p.GetDlgItem(Page::kIdReport)->GetWindowText().c_str()), "共搜索到 2个文件");
        Click(sheet.GetDlgItem(IDOK));
    });
}

// A language catalogue whose count text asks for a string, or writes
// through an argument, is not the report's format: the built-in text is.
TEST_F(FileSearch, TheReportNeverFormatsWithAHostileCatalogueText) {
    Write(tree / "a.DST", DstBytes());
    for (const char* catalogue : {"catalogue-string-percent-s.txt", "catalogue-string-percent-n.txt"}) {
        ASSERT_TRUE(LoadLanguageStringTable((fs::path(STITCHORA_TEST_DATA) / "hostile" / catalogue).c_str()));
        Run([&](CPropertySheet& sheet, Page& p) {
            Search(p, tree.string(), "*.DST");
            EXPECT_EQ(std::string(p.GetDlgItem(Page::kIdReport)->GetWindowText().c_str()), "共搜索到 1个文件")
                << catalogue;
            Click(sheet.GetDlgItem(IDOK));
        });
        // The table is shared by the whole process, so the built-in texts are put back before the
        // next catalogue and the tests that follow.
        ResetLanguageStringTable();
    }
}

TEST_F(FileSearch, RowsShowWholeKilobytesAndLocalTime) {
    const fs::path file = tree / "a.DST";
    Write(file, std::string(2047, 'x'));
    // Eight hours east of universal time: a universal time shown would be
    // off by those hours.
    const char* oldZone = std::getenv("TZ");
    // Copied because setenv may overwrite the memory that getenv returned.
    const std::string keptZone = oldZone ? oldZone : "";
    // The sign in TZ runs against common usage: "CST-8" is eight hours ahead of universal time. It
    // takes effect through the tzset call that follows.
    setenv("TZ", "CST-8", 1);
    tzset();
    std::tm when{};
    // Years count from 1900 and months from 0, so the 2 set next is March, shown as 3 in the row.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 9;
    when.tm_hour = 7;
    when.tm_min = 5;
    when.tm_sec = 3;
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);  // local time
    // Sets both access and modification time, so the row shows this moment and not that of writing
    // the file.
    utimbuf times{t, t};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    Run([&](CPropertySheet& sheet, Page& p) {
        Search(p, tree.string(), "*.dst");
        ASSERT_EQ(p.m_list.GetItemCount(), 1);
        // Part of a kilobyte is dropped: 2047 bytes are one short of 2 KB and still show as 1 KB.
        EXPECT_EQ(Rows(p, 1)[0], "1 KB");
        // Month, day, hour, minute and second are written without leading zeros.
        EXPECT_EQ(Rows(p, 3)[0], "2024-3-9 7:5:3");
        Click(sheet.GetDlgItem(IDOK));
    });
    // An unset variable and an empty one mean different things, so it is removed again if it was
    // not there before.
    if (oldZone) setenv("TZ", keptZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(FileSearch, HoldingCtrlStopsTheSearch) {
    Write(tree / "a" / "x.DST", "x");
    Write(tree / "b" / "y.DST", "x");
    Run([&](CPropertySheet& sheet, Page& p) {
        // The key is marked down for the whole search and up again afterwards, so neither closing
        // the sheet nor a later test sees it held. Without it the two sub-folders would give two
        // rows.
        stitchora::win::NoteKeyDown(VK_CONTROL);
        Search(p, tree.string(), "*.DST");
        stitchora::win::NoteKeyUp(VK_CONTROL);
        EXPECT_EQ(p.m_list.GetItemCount(), 0);
        Click(sheet.GetDlgItem(IDOK));
    });
}

TEST_F(FileSearch, ClickedFilesPreviewAndCancelClosesWhatTheSearchOpened) {
    const fs::path dst = tree / "two.DST";
    const fs::path picture = tree / "photo.BMP";
    Write(dst, DstBytes());
    Write(picture, "BM");
    const size_t before = frame->OpenDrawingDocuments().size();
    Run([&](CPropertySheet& sheet, Page& p) {
        Search(p, tree.string(), "*.*");
        ASSERT_GE(RowOf(p, picture), 0);
        // The picture is listed but opens nothing, so it is clicked first, while the count of open
        // designs is still the starting one.
        ChooseItem(&p.m_list, RowOf(p, picture));
        EXPECT_EQ(p.m_bPreviewShown, 0) << "a picture makes no preview";
        EXPECT_EQ(frame->OpenDrawingDocuments().size(), before);

        ChooseItem(&p.m_list, RowOf(p, dst));
        EXPECT_EQ(p.m_bPreviewShown, 1);
        EXPECT_EQ(std::string(p.m_strOpenedPath.c_str()), dst.string());
        // The test file has two colour blocks, hence a maximum of 2.
        EXPECT_EQ(p.m_editOrder.m_dMaximum, 2.0) << "the order edit reaches every colour block";
        EXPECT_EQ(frame->OpenDrawingDocuments().size(), before + 1);
        Click(sheet.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(frame->OpenDrawingDocuments().size(), before) << "Cancel closes the design the search opened";
    // The page's fields are kept for the next search.
    EXPECT_EQ(std::string(GetProfileString(Page::kSection, "sFileName", "").c_str()), "*.*");
    EXPECT_EQ(std::string(GetProfileString(Page::kSection, "sFolder", "").c_str()), tree.string());
}

TEST_F(FileSearch, ADesignOpenBeforeStaysOpen) {
    CDrawingDoc* open = NewDesign();
    ASSERT_NE(open, nullptr);
    const fs::path design = tree / "kept.HVD";
    // The design is saved and given its path while its window stays open, so the search later
    // comes upon a file that is already open. FALSE keeps it off the list of recent files.
    ASSERT_TRUE(open->OnSaveDocument(design.c_str()));
    open->SetPathName(design.c_str(), FALSE);
    const size_t before = frame->OpenDrawingDocuments().size();
    Run([&](CPropertySheet& sheet, Page& p) {
        Search(p, tree.string(), "*.HVD");
        ChooseItem(&p.m_list, RowOf(p, design));
        // The page remembers a path only for a design that it opened itself. With none remembered,
        // Cancel has nothing to close.
        EXPECT_TRUE(p.m_strOpenedPath.IsEmpty()) << "not the search's own";
        Click(sheet.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(frame->OpenDrawingDocuments().size(), before);
    EXPECT_TRUE(frame->IsDocumentOpen(design.c_str()));
}

// The quilting formats preview as the embroidery files do: a DAT file (a
// line of 10 mm on the needle row) and a PEX file written from it open
// quietly in a design window of their own.
TEST_F(FileSearch, QuiltingFilesPreviewWithoutAMessage) {
    const fs::path dat = tree / "q.DAT";
    Write(dat, "0 0 0 100 0 0 0 0 300\n");
    const fs::path pex = tree / "p.PEX";
    {
        CDrawingDoc* source = NewDesign();
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->ImportFile(dat.c_str(), -1, 0));
        ASSERT_TRUE(source->OnSaveDocument(pex.c_str()));
        // Clears the modified state so that closing does not ask whether to save.
        source->SetModifiedFlag(FALSE);
        source->OnCloseDocument();
    }
    for (const fs::path& file : {dat, pex}) {
        SCOPED_TRACE(file.string());
        const size_t before = frame->OpenDrawingDocuments().size();
        // The steps of Run are written out here because the messages collected by this driver are
        // looked at after the sheet has closed.
        DialogDriver dialogs;
        DriverScope scope(&dialogs);
        CFileBrowseSheet sheet(frame);
        dialogs.scripts.push_back([&](CWnd*) {
            Page& p = sheet.m_page;
            // The pattern is made from the file's own extension, "*.DAT" or "*.PEX", so the file
            // is the only match and stands in row 0.
            Search(p, tree.string(), ("*" + file.extension().string()).c_str());
            ASSERT_EQ(RowOf(p, file), 0);
            ChooseItem(&p.m_list, 0);
            EXPECT_EQ(p.m_bPreviewShown, 1);
            EXPECT_EQ(std::string(p.m_strOpenedPath.c_str()), file.string());
            EXPECT_EQ(frame->OpenDrawingDocuments().size(), before + 1);
            Click(sheet.GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
        // A question or warning raised during import would have been recorded here. The
        // conditional keeps the message from indexing an empty list.
        EXPECT_TRUE(dialogs.boxes.empty()) << (dialogs.boxes.empty() ? "" : dialogs.boxes[0]);
        EXPECT_EQ(frame->OpenDrawingDocuments().size(), before);
    }
}

TEST_F(FileSearch, LooksAsItsTemplateSays) {
    Run([&](CPropertySheet& sheet, Page& p) {
        CheckDialogLook(p, 423, 332, "dialog_390");
        Click(sheet.GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_filesearchpage_test
