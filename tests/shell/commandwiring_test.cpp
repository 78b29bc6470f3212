// Every command a person can reach through a menu, a toolbar button or a key
// of the resource files reaches a handler of the real main frame after a
// real start with one new design; and grouping by key records one undo step.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/group.h"
#include "objects/objectdispatch.h"
#include "objects/objecttype.h"
#include "objects/polyline.h"
#include "platform/win/menu.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "app_test_support.h"

namespace test_file_shell_commandwiring_test {

using namespace ::apptest;

namespace apptest {
namespace {

// Commands left without a handler by decision, each with its reason.
const std::map<UINT, const char*> kWithoutHandler = {
    {32842, "the natural pen has no drawing of its own; the item stays greyed"},
    {32936, "the line-select variant of the pick tool is never chosen by its command"},
    {32999, "reading a machine disk: the disk dialogs are not built yet"},
    {33000, "writing a machine disk: the disk dialogs are not built yet"},
    {33006, "connecting the digitizer: no digitizer link is built yet"},
    {33050, "the paper-tape punch and reader: its device link is not built yet"},
    {33051, "the disk drive link: its device link is not built yet"},
    {33052, "the embroidery machine link: its device link is not built yet"},
    {33135, "a button of the edit toolbar whose command is not built yet"},
    {33137, "a button of the edit toolbar whose command is not built yet"},
    {57611, "starts the vendor's management program, which does not exist here"},
    {57613, "starts the vendor's tutorial program, which does not exist here"},
    {57856, "inserting an embedded object: no object server can be started here"},
};

// Context menus of other windows: their commands go to those windows
// (the status bar, the layers window), not through the frame's routing.
const std::set<std::string> kOwnWindowMenus = {"141.menu", "144.menu"};

// The command ids of one resource file with the files that name them.
using IdSources = std::map<UINT, std::set<std::string>>;

void Collect(const std::filesystem::path& file, const std::regex& line, IdSources& out) {
    if (kOwnWindowMenus.count(file.filename())) return;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (std::regex_search(text, m, line)) out[static_cast<UINT>(std::stoul(m[1]))].insert(file.filename());
    }
}

IdSources ResourceCommandIds() {
    const std::filesystem::path root = stitchora::win::ResourceDir();
    struct Folder {
        const char* name;
        std::regex line;
    } folders[] = {
        {"menus", std::regex(R"(^\s*ITEM\s+(\d+))")},
        {"toolbars", std::regex(R"(^\s*button\s+(\d+))")},
        // Key, then the command, on lines that are not comments.
        {"accelerators", std::regex(R"(^\s*[^#\s]\S*\s+(\d+)\s*$)")},
    };
    IdSources ids;
    for (const Folder& f : folders)
        for (const auto& entry : std::filesystem::directory_iterator(root / f.name)) Collect(entry.path(), f.line, ids);
    return ids;
}

class CommandWiring : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = std::make_unique<CStitchoraApp>(0x0804);
        app->SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        CMDIChildWnd* child = frame->MDIGetActive();
        ASSERT_NE(child, nullptr) << "the start opens one new design";
        view = dynamic_cast<CDrawingView*>(child->GetActiveView());
        ASSERT_NE(view, nullptr);
        doc = dynamic_cast<CDrawingDoc*>(view->GetDocument());
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        if (app) {
            app->CloseAllDocuments(TRUE);
            if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
            app->m_pMainWnd = nullptr;
            app->ExitInstance();
            app.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }
    bool Handled(UINT id) {
        AFX_CMDHANDLERINFO info;
        return frame->OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
    }
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        if (!frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr)) return Handled(id);
        return state.m_bEnabled != FALSE;
    }
    CObject* AddPolyline(int x) {
        const POINT pts[] = {{x, 0}, {x + 1000, 500}, {x + 2000, 0}};
        CObject* line = new CPolyLine(pts, 3);
        CObject* kept = line;
        EXPECT_EQ(view->InsertNewObject(line, 0), 1);
        return kept;
    }

    std::unique_ptr<CStitchoraApp> app;
    CMDIFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
};

TEST_F(CommandWiring, EveryMenuToolbarAndKeyCommandReachesAHandler) {
    const IdSources ids = ResourceCommandIds();
    ASSERT_GT(ids.size(), 300u);
    std::vector<std::string> missing;
    for (const auto& [id, files] : ids) {
        if (Handled(id)) {
            EXPECT_EQ(kWithoutHandler.count(id), 0u) << id << " has a handler now: take it off the list";
            continue;
        }
        if (kWithoutHandler.count(id)) continue;
        std::string where;
        for (const std::string& f : files) where += " " + f;
        missing.push_back(std::to_string(id) + " (" + where + " )");
    }
    std::string text;
    for (const std::string& m : missing) text += m + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " commands without a handler:\n" << text;
    // Each exception is still offered somewhere: a stale row hides nothing.
    for (const auto& [id, reason] : kWithoutHandler) EXPECT_EQ(ids.count(id), 1u) << id << ": " << reason;
}

TEST_F(CommandWiring, GroupingByKeyIsOneUndoStepAndFollowsTheSelection) {
    constexpr UINT kGroup = 2162, kUngroup = 2163, kUngroupAll = 2164, kUndo = 57643;
    CObject* a = AddPolyline(0);
    CObject* b = AddPolyline(3000);
    view->OnEditSelectAll();
    ASSERT_EQ(view->m_nSelCount, 2);
    EXPECT_TRUE(Enabled(kGroup));
    EXPECT_FALSE(Enabled(kUngroup)) << "no group in the selection";
    EXPECT_FALSE(Enabled(kUngroupAll));
    const int stepsBefore = static_cast<int>(view->m_undoList.GetCount());

    view->SetFocus();
    testsupport::PressKey(Qt::Key_G, Qt::ControlModifier);
    QCoreApplication::processEvents();

    CLayer* layer = doc->GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    CObject* group = layer->m_objects.GetHead();
    ASSERT_EQ(ObjectTypeOf(group), ObjectType::Group);
    EXPECT_EQ(static_cast<CGroup*>(group)->m_members.GetCount(), 2);
    EXPECT_EQ(static_cast<int>(view->m_undoList.GetCount()), stepsBefore + 1);
    view->OnEditSelectAll();
    EXPECT_FALSE(Enabled(kGroup)) << "one object is no group";
    EXPECT_TRUE(Enabled(kUngroup));
    EXPECT_TRUE(Enabled(kUngroupAll));

    frame->SendMessage(WM_COMMAND, kUndo);
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    EXPECT_EQ(layer->m_objects.GetHead(), a);
    EXPECT_EQ(layer->m_objects.GetTail(), b);
}

}  // namespace
}  // namespace apptest

}  // namespace test_file_shell_commandwiring_test
