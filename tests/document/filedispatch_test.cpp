// Opening and saving by extension: machine and vector formats through their
// registered handlers (recording doubles here), the design file itself, the
// refused extensions and the DAT question of dialog 345.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "foundation/helpers.h"
#include "shell/saveformat.h"
#include "view/drawingview.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "../support/dialog_driver.h"

namespace test_file_document_filedispatch_test {

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

struct Call {
    std::string path;
    int code;
};
// Global because the handlers are plain functions and can't reach the fixture; SetUp empties it
// for each test.
std::vector<Call> g_calls;

// Answers 1 for success, so the document carries on as after a real export although no file is
// written.
int RecordWrite(CDrawingDoc&, const char* path, int code) {
    g_calls.push_back({path, code});
    return 1;
}

int RecordRead(CDrawingView&, const char* path, int code, int) {
    g_calls.push_back({path, code});
    return 1;
}

class FileDispatch : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        g_calls.clear();
        saveformat::Clear();
        m_dir = fs::temp_directory_path() / ("stitchora_dispatch_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_doc.AddView(&m_view);
        for (int code : {2104, 2106, 2001, 2111, 2000}) RegisterDesignFileWriter(code, RecordWrite);
        RegisterDesignFileReader(2200, RecordRead);
    }
    void TearDown() override {
        // The registrations outlive the fixture. A null writer takes the double out again, and
        // RegisterMachineFileImport puts the program's own readers back over the one for 2200.
        for (int code : {2104, 2106, 2001, 2111, 2000}) RegisterDesignFileWriter(code, nullptr);
        RegisterMachineFileImport();
        saveformat::Clear();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        TemplateTest::TearDown();
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }

    fs::path m_dir;
    CDrawingDoc m_doc;
    // Declared after m_doc and therefore destroyed before it, so the document is still there when
    // the view goes.
    CDrawingView m_view;
};

}  // namespace

TEST_F(FileDispatch, DatWithAChosenFormatExportsWithoutAsking) {
    DialogDriver driver;
    DriverScope scope(&driver);
    saveformat::Set(2106);
    ASSERT_TRUE(m_doc.OnSaveDocument(Path("x.dat").c_str()));
    ASSERT_EQ(g_calls.size(), 1u);
    // The format set beforehand reaches the writer as its code, and no box has been shown.
    EXPECT_EQ(g_calls[0].code, 2106);
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(FileDispatch, DatWithoutAFormatAsksAndCancelChangesNothing) {
    DialogDriver driver;
    DriverScope scope(&driver);
    const OutputParams before = m_doc.m_output;
    int entries = 0, selected = -1;
    std::string caption;
    // Runs while the dialog is open. It copies out what the checks below need, then has to close
    // the dialog itself, since OnSaveDocument does not return before that.
    driver.scripts.push_back([&](CWnd* w) {
        auto* list = static_cast<CComboBox*>(w->GetDlgItem(1267));
        entries = list->GetCount();
        selected = list->GetCurSel();
        caption = w->GetWindowText().c_str();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_FALSE(m_doc.OnSaveDocument(Path("x.dat").c_str()));
    EXPECT_EQ(caption, "确认文件类型");
    EXPECT_EQ(entries, 4);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(m_doc.m_output.machine.nDataFormat, before.machine.nDataFormat);
    EXPECT_EQ(m_doc.m_output.machine.nType, before.machine.nType);
}

TEST_F(FileDispatch, ExtensionsDecideTheWay) {
    DialogDriver driver;
    DriverScope scope(&driver);
    EXPECT_FALSE(m_doc.OnSaveDocument(Path("x.pes").c_str()));
    EXPECT_FALSE(fs::exists(Path("x.pes")));
    ASSERT_TRUE(m_doc.OnSaveDocument(Path("X.hvd").c_str()));
    int version = -1;
    EXPECT_TRUE(IsDesignFile(Path("X.hvd").c_str(), version));
    EXPECT_EQ(version, 426);
    // A format without a writer says so and writes nothing.
    EXPECT_FALSE(m_doc.OnSaveDocument(Path("x.dst").c_str()));
    // One box for all the saves so far: the refused .pes fails without a message.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_FALSE(fs::exists(Path("x.dst")));

    // The file doesn't exist and need not, since the recording reader never opens it.
    ASSERT_TRUE(m_doc.OnOpenDocument(Path("y.dst").c_str()));
    // This one call is the read. None of the saves above, the .hvd included, went through a
    // recording writer.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].code, 2200);
    EXPECT_EQ(m_doc.m_output.machine.nType, 0);
    EXPECT_EQ(m_doc.m_output.machine.nDataFormat, 2200);
    // Only the program's own disk browser reads a floppy folder.
    EXPECT_FALSE(m_doc.OnOpenDocument("/tmp/@ A:\\/z.abc"));
}

namespace {

// Records every name the document takes.
class NamedDoc : public CDrawingDoc {
public:
    void SetPathName(LPCTSTR path, BOOL addToRecent = TRUE) override {
        // Noted before the base class acts, so the list has the names as they were passed in,
        // including those replaced again later.
        names.push_back(path);
        CDrawingDoc::SetPathName(path, addToRecent);
    }
    std::vector<std::string> names;
};

class SaveAsDriver : public DialogDriver {
public:
    int ChooseFile(CFileDialog& dlg) override {
        // The dialog gets a pointer into chosen, not a copy, so the string must stay unchanged
        // while the dialog data is in use.
        dlg.m_ofn.lpstrFile = chosen.c_str();
        dlg.m_ofn.nFilterIndex = filterIndex;
        return IDOK;
    }
    std::string chosen;
    DWORD filterIndex = 1;
};

}  // namespace

TEST_F(FileDispatch, SaveAsNcOfAnUnchangedDesignKeepsItsName) {
    SaveAsDriver driver;
    DriverScope scope(&driver);
    NamedDoc doc;
    CDrawingView view;
    doc.AddView(&view);
    const std::string old = Path("old.hvd");
    doc.SetPathName(old.c_str());
    doc.SetModifiedFlag(FALSE);
    // Setting the old name above was recorded as well; clearing makes names[0] the first name
    // taken by the save itself.
    doc.names.clear();
    driver.chosen = Path("x.nc");
    doc.OnFileSaveAs();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].code, 2000);
    // The document takes at least two names on the way: first Prog.nc in the chosen folder, not
    // the chosen x.nc, and in the end its old name again. An export therefore leaves the design's
    // path and its unmodified state alone.
    ASSERT_GE(doc.names.size(), 2u);
    EXPECT_EQ(doc.names[0], Path("Prog.nc"));
    EXPECT_EQ(std::string(doc.GetPathName().c_str()), old);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace test_file_document_filedispatch_test
