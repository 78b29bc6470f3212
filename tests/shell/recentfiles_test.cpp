// The recent files of the 文件 menu as a person builds them in the real
// window: every design saved (另存为 and 保存) or opened enters the list,
// the newest first; a design file that cannot be read is refused and never
// enters it, so that the next start reopens the last good design.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_recentfiles_test {

using namespace ::apptest;
namespace fs = std::filesystem;

namespace {

// The file names of the 文件 menu's numbered items, as the menu shows them.
std::vector<std::string> RecentInMenu(CWnd* frame) {
    std::vector<std::string> names;
    auto* window = qobject_cast<QMainWindow*>(frame->Widget());
    if (!window) return names;
    for (QAction* top : window->menuBar()->actions()) {
        if (top->text() != QStringLiteral("文件(&F)") || !top->menu()) continue;
        Q_EMIT top->menu()->aboutToShow();
        for (QAction* item : top->menu()->actions()) {
            const QString text = item->text();
            if (text.size() > 3 && text[0] == QLatin1Char('&') && text[1].isDigit() && text[2] == QLatin1Char(' '))
                names.push_back(fs::path(text.mid(3).toStdString()).filename().string());
        }
    }
    return names;
}

class RecentFilesTest : public WalkInTestFolder {
protected:
    void Answer(const char* name) {
        menus.scripts.push_back([name](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, name); });
    }
};

}  // namespace

TEST_F(RecentFilesTest, SavedAndOpenedDesignsEnterTheListARefusedOneNever) {
    {
        CStitchoraApp app(0x0804);
        CDrawingView* view = nullptr;
        CDrawingDoc* doc = nullptr;
        StartAtDesktopSize(app, view, doc);
        EXPECT_TRUE(RecentInMenu(frame).empty());

        Answer("a.hvd");
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
        ASSERT_TRUE(fs::exists(dir / "a.hvd"));
        EXPECT_EQ(RecentInMenu(frame), (std::vector<std::string>{"a.hvd"})) << "saved as";
        Answer("b.hvd");
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
        EXPECT_EQ(RecentInMenu(frame), (std::vector<std::string>{"b.hvd", "a.hvd"})) << "saved as again";

        Answer("a.hvd");
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
        CDrawingView* opened = frame->GetActiveDrawingView();
        ASSERT_NE(opened, view);
        EXPECT_EQ(RecentInMenu(frame), (std::vector<std::string>{"a.hvd", "b.hvd"})) << "opened";
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "关闭"}));
        ASSERT_EQ(frame->GetActiveDrawingView(), view);
        doc->SetModifiedFlag(TRUE);
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "保存(&S)"}));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(RecentInMenu(frame), (std::vector<std::string>{"b.hvd", "a.hvd"})) << "saved";

        // A design file cut short: its head passes, its reader refuses it.
        {
            std::ifstream in(dir / "b.hvd", std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ASSERT_GT(bytes.size(), 200u);
            std::ofstream(dir / "cut.hvd", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        }
        const size_t boxes = menus.boxes.size();
        Answer("cut.hvd");
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
        EXPECT_GT(menus.boxes.size(), boxes) << "the refusal is told";
        menus.boxes.resize(boxes);
        EXPECT_EQ(frame->GetActiveDrawingView(), view);
        EXPECT_EQ(RecentInMenu(frame), (std::vector<std::string>{"b.hvd", "a.hvd"})) << "refused";
        ExitProgram(app);
    }
    // The next start reopens the last design saved, in a design window.
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    StartAtDesktopSize(app, view, doc);
    EXPECT_EQ(fs::path(doc->GetPathName().c_str()).filename(), "b.hvd");
    EXPECT_EQ(RecentInMenu(frame), (std::vector<std::string>{"b.hvd", "a.hvd"}));
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    ExitProgram(app);
}

// A design already open comes forward when its file is opened again, from
// the recent files, 打开 or a second start: one window, one copy to edit.
TEST_F(RecentFilesTest, AnOpenDesignComesForwardInsteadOfASecondCopy) {
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    StartAtDesktopSize(app, view, doc);
    Answer("a.hvd");
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
    doc->SetModifiedFlag(TRUE);  // an edit the second copy would not have
    const auto designs = [&] { return app.GetFirstDocTemplate()->Documents().size(); };
    const std::string path = (dir / "a.hvd").string();
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"recent", [&] { ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "&1"})); }},
        {"open", [&] {
             Answer("a.hvd");
             ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
         }},
        {"second start", [&] { EXPECT_TRUE(CStitchoraApp::OpenHandedOverFile(path.c_str())); }},
        {"another spelling", [&] { ASSERT_TRUE(app.OpenDocumentFile((dir / "." / "a.hvd").string().c_str())); }},
    };
    for (const auto& [road, open] : roads) {
        SCOPED_TRACE(road);
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "新建(&N)"}));
        ASSERT_NE(frame->GetActiveDrawingView(), view);
        const size_t before = designs();
        open();
        EXPECT_EQ(designs(), before);
        EXPECT_EQ(frame->GetActiveDrawingView(), view);
        EXPECT_TRUE(doc->IsModified()) << "the open copy, not the file read again";
    }
    EXPECT_EQ(RecentInMenu(frame).front(), "a.hvd");
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    doc->SetModifiedFlag(FALSE);
    ExitProgram(app);
}

}  // namespace test_file_shell_recentfiles_test
