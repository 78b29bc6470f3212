// A design saved as an enhanced metafile and merged back, as a person does
// it in the real main window: 另存为 with the type "(*.EMF)", 拼接画稿 of
// the file and a click that puts the curve down as one undo step; a file
// that is no metafile is refused with a message.
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "lettering/text.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/metafiledc.h"
#include "platform/win/controls/commctrl.h"
#include "shell/mainframe.h"
#include "tests/support/dialog_driver.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_metafilesave_test {

using namespace ::apptest;

namespace {

constexpr DWORD kMergeEmfEntry = 32;  // "(*.EMF)" of the merge dialog

// Answers a file dialog with the name after choosing the type whose text
// holds the pattern.
void AnswerWithType(CWnd* fileDialog, const char* name, const char* pattern) {
    CWnd* box = fileDialog->GetParent();
    auto* types = static_cast<CComboBox*>(box->GetDlgItem(IDC_FILE_TYPES));
    int index = 0;
    for (int i = 0; types && i < types->GetCount(); ++i) {
        CString text;
        types->GetLBText(i, text);
        if (std::string(text.c_str()).find(pattern) != std::string::npos) index = i + 1;
    }
    ASSERT_GT(index, 0) << pattern;
    testsupport::AnswerFileDialog(fileDialog, name, index);
}

int CountObjects(CDrawingDoc& doc) {
    int n = 0;
    for (POSITION p = doc.m_layers.GetHeadPosition(); p;)
        n += static_cast<int>(static_cast<CLayer*>(doc.m_layers.GetNext(p))->m_objects.GetCount());
    return n;
}

class MetafileSaveTest : public WalkInTestFolder {
protected:
    void Start(CStitchoraApp& app) { StartAtDesktopSize(app, view, doc); }
    void Click(POINT p) { testsupport::MoveAndClick(view, QPoint(p.x, p.y)); }

    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
};

}  // namespace

TEST_F(MetafileSaveTest, SavedAsEmfAndMergedBackAsOneStep) {
    CStitchoraApp app(0x0804);
    Start(app);
    // The design: one closed rectangle (0,0)-(3000,2000).
    auto* curve = new CCurve;
    for (POINT p : {POINT{0, 0}, POINT{3000, 0}, POINT{3000, 2000}, POINT{0, 2000}})
        curve->AppendNode(p.x, p.y, kNodeCorner, 0);
    curve->RecalcGeometry(TRUE);
    curve->Close(nullptr);
    doc->GetCurrentLayer()->AddObject(curve);
    RECT extent;
    doc->RecalcExtent(&extent, 1, 0);

    menus.scripts.push_back([](CWnd* dlg) { AnswerWithType(dlg, "a.emf", "(*.EMF)"); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
    const auto written = dir / "a.emf";
    ASSERT_TRUE(std::filesystem::exists(written));
    std::ifstream in(written, std::ios::binary);
    unsigned char head[44] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[0], 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 40), 4), " EMF");
    EXPECT_EQ(head[32] | head[33] << 8, 3000);

    // 拼接画稿 of the file: the curve waits for its place, a click puts it
    // down as one step, undo takes it away again.
    const int before = CountObjects(*doc);
    const int steps = static_cast<int>(view->Editing().m_undoList.GetCount());
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "a.emf", kMergeEmfEntry); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "拼接画稿(&E)"}));
    ASSERT_TRUE(view->CommandGroups().Placement().m_bPlacementPending);
    ASSERT_EQ(view->Editing().m_pending.objects.GetCount(), 1);
    CRect client;
    view->GetClientRect(&client);
    Click({client.Width() / 2, client.Height() / 2});
    EXPECT_FALSE(view->CommandGroups().Placement().m_bPlacementPending);
    EXPECT_EQ(CountObjects(*doc), before + 1);
    ASSERT_EQ(static_cast<int>(view->Editing().m_undoList.GetCount()), steps + 1);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "撤消(&U)"}));
    EXPECT_EQ(CountObjects(*doc), before);
    EXPECT_TRUE(menus.boxes.empty());

    // Forty bytes that are no metafile.
    {
        std::ofstream noise(dir / "noise.emf", std::ios::binary);
        for (int i = 0; i < 40; ++i) noise.put(static_cast<char>(i * 37 + 11));
    }
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "noise.emf", kMergeEmfEntry); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "拼接画稿(&E)"}));
    ASSERT_EQ(menus.boxes.size(), 1u);
    EXPECT_EQ(menus.boxes[0], "不能读取文件 \"noise.emf\"。");
    EXPECT_FALSE(view->CommandGroups().Placement().m_bPlacementPending);
    EXPECT_EQ(CountObjects(*doc), before);

    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}

TEST_F(MetafileSaveTest, ATextOfAMetafileIsOpenedAndMergedAsAText) {
    CStitchoraApp app(0x0804);
    Start(app);
    // A metafile that draws one text in the font its device context has.
    {
        CMetaFileDC dc;
        dc.Create(RECT{0, 0, 5000, 2000}, CString("t"));
        dc.TextOut(100, 100, CString("Ab"));
        const std::vector<BYTE> bits = dc.GetEnhancedBits();
        std::ofstream out(dir / "text.emf", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
    }
    const auto textsOf = [](const CObList& objects) {
        std::vector<std::string> texts;
        for (POSITION p = objects.GetHeadPosition(); p;)
            if (const auto* text = dynamic_cast<const CText*>(objects.GetNext(p))) texts.emplace_back(text->GetText().c_str());
        return texts;
    };

    // 打开: the file becomes a design of its own holding the text.
    menus.scripts.push_back([](CWnd* dlg) { AnswerWithType(dlg, "text.emf", "EMF"); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)...\tCtrl+O"}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(menus.boxes.empty()) << (menus.boxes.empty() ? "" : menus.boxes[0]);
    CDrawingView* opened = frame->GetActiveDrawingView();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->GetDrawingDoc(), doc);
    std::vector<std::string> texts;
    for (POSITION lp = opened->GetDrawingDoc()->m_layers.GetHeadPosition(); lp;)
        for (const std::string& t : textsOf(static_cast<CLayer*>(opened->GetDrawingDoc()->m_layers.GetNext(lp))->m_objects))
            texts.push_back(t);
    EXPECT_EQ(texts, std::vector<std::string>{"Ab"});

    // 拼接画稿: the text waits for its place.
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "text.emf", kMergeEmfEntry); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "拼接画稿(&E)"}));
    CDrawingView* active = frame->GetActiveDrawingView();
    ASSERT_TRUE(active->CommandGroups().Placement().m_bPlacementPending);
    EXPECT_EQ(textsOf(active->Editing().m_pending.objects), std::vector<std::string>{"Ab"});
    EXPECT_TRUE(menus.boxes.empty());

    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}

}  // namespace test_file_shell_metafilesave_test
