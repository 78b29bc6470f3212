// The main road as a person first walks it in the real window: a satin
// column punched from 花版 > 输入针法 > 挨针 with four clicks, a word typed
// with the letter tool (and offered the tatami fill), the design saved as
// "x.dst" while the type list shows the design type, and "x.dst" opened
// again. With $STITCHORA_UICHECK_DIR set each step leaves its picture there.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "lettering/text.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "shell/mainframe.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/tape.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace test_file_shell_firstuse_test {

using namespace ::apptest;

namespace {

// Answers the object menu with the first item whose text begins so.
class MenuDriver : public RecordingDriver {
public:
    UINT ChoosePopupItem(const CMenu& menu) override {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            if (const CMenu* sub = menu.GetSubMenu(i))
                if (const UINT id = ChoosePopupItem(*sub)) return id;
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            if (!wanted.empty() && std::string(text.c_str()).rfind(wanted, 0) == 0) return menu.GetMenuItemID(i);
        }
        return 0;
    }
    std::string wanted;
};

int CountStitches(CDrawingDoc& doc) {
    int n = 0;
    for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;)
            if (const CStitch* s = GetObjectStitch(objects.GetNext(p))) n += s->CountPointsOfKind(kPointStitch, 0);
    }
    return n;
}

class FirstUseTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        kept = here;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        stitchora::win::SetTestDriver(&menus);
    }
    void TearDown() override {
        stitchora::win::SetTestDriver(&driver);
        [[maybe_unused]] const int back = chdir(kept.c_str());
        AppTest::TearDown();
    }
    // The main window's picture, when pictures are asked for.
    void Picture(CWnd* frame, const char* name) {
        const char* folder = std::getenv("STITCHORA_UICHECK_DIR");
        if (!folder || !*folder) return;
        QCoreApplication::processEvents();
        frame->Widget()->grab().save(QString::fromUtf8(folder) + "/firstuse-" + name + ".png");
    }
    void Click(CDrawingView* view, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        testsupport::MouseAt(view, QEvent::MouseMove, QPoint(x, y), Qt::NoButton);
        testsupport::MouseAt(view, QEvent::MouseButtonPress, QPoint(x, y), button);
        testsupport::MouseAt(view, QEvent::MouseButtonRelease, QPoint(x, y), button);
    }
    void Key(int qtKey) { testsupport::PressKey(qtKey); }

    std::string kept;
    MenuDriver menus;
};

TEST_F(FirstUseTest, PunchTypeSaveAsDstAndOpenAgain) {
    CStitchoraApp app(0x0804);
    app.SetInstanceFolder((dir / "run").c_str());
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    frame->Widget()->resize(1100, 800);
    QCoreApplication::processEvents();
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    auto* doc = view->GetDrawingDoc();
    view->SetFocus();

    // 花版 > 输入针法 > 挨针, then the two rails (two clicks and Enter
    // each), Enter for the default direction and Enter for the entry and
    // exit points.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"花版(&P)", "输入针法", "挨针"}));
    EXPECT_EQ(view->m_nTool, 28);
    CRect client;
    view->GetClientRect(&client);
    const int cx = client.Width() / 2, cy = client.Height() / 2;
    Click(view, cx - 150, cy - 120);
    Click(view, cx + 150, cy - 120);
    Key(Qt::Key_Return);
    Click(view, cx - 150, cy - 60);
    Click(view, cx + 150, cy - 60);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    const int satinStitches = CountStitches(*doc);
    EXPECT_GT(satinStitches, 20) << "the satin column has its stitches";
    Picture(frame, "1-satin");

    // The letter tool: a click places the caret, the word is typed, Esc
    // puts it into the design; the object menu fills it with tatami.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "字母"}));
    Click(view, cx - 150, cy + 120);
    testsupport::Type("Stitch");
    Key(Qt::Key_Escape);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    Click(view, cx - 145, cy + 118);
    int words = 0;
    for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc->m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;)
            if (auto* text = dynamic_cast<CText*>(objects.GetNext(p))) words += text->GetCharCount(1) == 6 ? 1 : 0;
    }
    EXPECT_EQ(words, 1) << "the typed word is in the design";
    menus.wanted = "他他米";
    Click(view, cx - 145, cy + 118, Qt::RightButton);
    const int afterLetters = CountStitches(*doc);
    Picture(frame, "2-letters");

    // Save As "x.dst" while the type list shows the design type.
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "x.dst", 1); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
    const auto written = dir / "x.dst";
    ASSERT_TRUE(std::filesystem::exists(written));
    std::ifstream in(written, std::ios::binary);
    char head[3] = {};
    in.read(head, 3);
    EXPECT_EQ(std::string(head, 3), "LA:") << "a DST was written";
    EXPECT_FALSE(std::filesystem::exists(dir / "x.dst.HVD"));

    // Open "x.dst" with the type list on the design type: its stitches show
    // at once.
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "x.dst", 1); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)...\tCtrl+O"}));
    CDrawingView* opened = frame->GetActiveDrawingView();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, view);
    EXPECT_FALSE(opened->m_bPlacementPending) << "no click is needed to see it";
    EXPECT_GT(CountStitches(*opened->GetDrawingDoc()), afterLetters / 2);
    Picture(frame, "3-opened");
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}

}  // namespace
}  // namespace test_file_shell_firstuse_test
