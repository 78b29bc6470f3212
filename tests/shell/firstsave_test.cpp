// The first save of a new design in the real window: 文件 › 保存 shows the
// Save As dialog with its type list, starting in the folder the last save
// went to; a name typed without extension becomes a design file, which the
// open dialog's default type then lists.
#include <filesystem>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_firstsave_test {

using namespace ::apptest;

namespace {

class FirstSave : public WalkInTestFolder {
protected:
    void SetUp() override {
        WalkInTestFolder::SetUp();
        if (HasFatalFailure()) return;
        StartAtDesktopSize(app, view, doc);
    }
    void TearDown() override {
        ExitProgram(app);
        WalkInTestFolder::TearDown();
    }
    // A rectangle dragged out in the active design window and finished by
    // a click where the drag let go.
    void DrawRectangle() {
        CDrawingView* active = frame->GetActiveDrawingView();
        ASSERT_NE(active, nullptr);
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
        const QPoint from(200, 150), to(400, 300);
        testsupport::MouseAt(active, QEvent::MouseMove, from, Qt::NoButton);
        testsupport::MouseAt(active, QEvent::MouseButtonPress, from);
        testsupport::MouseAt(active, QEvent::MouseMove, to, Qt::LeftButton);
        testsupport::MouseAt(active, QEvent::MouseButtonRelease, to);
        testsupport::MouseAt(active, QEvent::MouseButtonPress, to);
        testsupport::MouseAt(active, QEvent::MouseButtonRelease, to);
    }
    // What a file dialog showed when it opened.
    struct Shown {
        std::string folder;
        int types = -1;
        std::vector<std::string> names;
    };
    static Shown Look(CWnd* dlg) {
        Shown s;
        auto* file = dynamic_cast<CFileDialog*>(dlg);
        if (file) s.folder = file->GetFolderPath().c_str();
        while (s.folder.size() > 1 && s.folder.back() == '/') s.folder.pop_back();
        CWnd* box = dlg->GetParent();
        s.types = static_cast<CComboBox*>(box->GetDlgItem(IDC_FILE_TYPES))->GetCount();
        auto* list = static_cast<CListBox*>(box->GetDlgItem(IDC_FILE_LIST));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString name;
            list->GetText(i, name);
            s.names.push_back(name.c_str());
        }
        return s;
    }

    CStitchoraApp app{0x0804};
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
};

TEST_F(FirstSave, ANewDesignIsSavedThroughTheSaveAsDialog) {
    const std::filesystem::path folder = dir / "designs";
    std::filesystem::create_directories(folder);
    // A design saved with Save As into the folder.
    DrawRectangle();
    const std::string first = (folder / "first").string();
    Shown saveAs;
    menus.scripts.push_back([&](CWnd* dlg) {
        saveAs = Look(dlg);
        testsupport::AnswerFileDialog(dlg, first.c_str(), 1);
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
    EXPECT_EQ(saveAs.types, 7);
    ASSERT_TRUE(std::filesystem::exists(folder / "first.HVD"));

    // A new design, saved for the first time.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "新建(&N)"}));
    CDrawingDoc* fresh = frame->GetActiveDrawingView() ? frame->GetActiveDrawingView()->GetDrawingDoc() : nullptr;
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, doc);
    ASSERT_TRUE(fresh->GetPathName().IsEmpty());
    DrawRectangle();
    Shown save;
    menus.scripts.push_back([&](CWnd* dlg) {
        save = Look(dlg);
        testsupport::AnswerFileDialog(dlg, "plain");
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "保存(&S)"}));
    EXPECT_EQ(save.types, 7) << "the type list of Save As";
    EXPECT_EQ(std::filesystem::path(save.folder), folder) << "where the last save went";
    EXPECT_TRUE(std::filesystem::exists(folder / "plain.HVD")) << "the design type's extension";
    EXPECT_FALSE(std::filesystem::exists(folder / "plain"));
    EXPECT_EQ(std::filesystem::path(fresh->GetPathName().c_str()), folder / "plain.HVD");
    EXPECT_FALSE(fresh->IsModified());

    // The open dialog's default type lists it.
    Shown open;
    const std::string folderText = folder.string();
    menus.scripts.push_back([&](CWnd* dlg) {
        CWnd* box = dlg->GetParent();
        testsupport::TypeInto(box->GetDlgItem(IDC_FILE_NAME), folderText.c_str());
        testsupport::Click(box->GetDlgItem(IDOK));
        open = Look(dlg);
        testsupport::Click(box->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
    EXPECT_NE(std::find(open.names.begin(), open.names.end(), "plain.HVD"), open.names.end());
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
}

}  // namespace
}  // namespace test_file_shell_firstsave_test
