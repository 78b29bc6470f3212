// The main road as a person first walks it in the real window: a satin
// column punched from 花版 > 输入针法 > 挨针 with four clicks, a word typed
// with the letter tool and sewn as satin letters, a second word filled with
// tatami, the design saved as "x.dst" while the type list shows the design
// type, and "x.dst" opened again. With $STITCHORA_UICHECK_DIR set each step
// leaves its picture there.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "view/commands/commandgroups.h"
#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "lettering/fontlib.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "shell/mainframe.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/tape.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

#include <QImage>

namespace test_file_shell_firstuse_test {

using namespace ::apptest;

namespace {

// The letter tool: its command stays greyed, and the handler behind it
// chooses the tool.
void ChooseLetterTool(CDrawingView* view) {
    view->OnToolCommand(CommandNumber(CommandId::ToolText));
    QCoreApplication::processEvents();
}

int CountStitches(CDrawingDoc& doc) {
    int n = 0;
    for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;)
            if (const CStitch* s = GetObjectStitch(objects.GetNext(p))) n += s->CountPointsOfKind(kPointStitch, 0);
    }
    return n;
}

// The first text of the design whose visible letters spell the word.
CText* FindWord(CDrawingDoc& doc, const char* letters) {
    for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;) {
            auto* text = dynamic_cast<CText*>(objects.GetNext(p));
            if (!text || text->GetCharCount(1) != static_cast<int>(std::strlen(letters))) continue;
            bool same = true;
            for (int i = 0; letters[i] && same; ++i) same = text->GetChar(i, 1)->m_nCode == letters[i];
            if (same) return text;
        }
    }
    return nullptr;
}

// The object's box in the window's pixels.
QRect WindowBox(CDrawingView* view, CObject* obj) {
    RECT r = GetObjectHeader(obj)->bounds;
    view->Viewport().DesignRectToDevice(r);
    return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                 QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom)));
}

QImage Grab(CDrawingView* view) {
    QCoreApplication::processEvents();
    return view->ClientWidget()->grab().toImage();
}

int ChangedPixels(const QImage& before, const QImage& after, const QRect& box) {
    int n = 0;
    const QRect inside = box.intersected(before.rect()).intersected(after.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) n += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return n;
}

class FirstUseTest : public WalkInTestFolder {
protected:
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

};

TEST_F(FirstUseTest, PunchTypeSaveAsDstAndOpenAgain) {
    CStitchoraApp app(0x0804);
    app.SetInstanceFolder((dir / "run").c_str());
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    // The main window stays maximised as the start shows it: a frame
    // larger than the screen is fitted inside it once it has come to rest,
    // which would move the window under the walk's clicks.
    frame->RecalcLayout();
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
    Click(view, cx - 60, cy - 50);
    Click(view, cx + 60, cy - 50);
    Key(Qt::Key_Return);
    Click(view, cx - 60, cy - 30);
    Click(view, cx + 60, cy - 30);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    const int satinStitches = CountStitches(*doc);
    EXPECT_GT(satinStitches, 20) << "the satin column has its stitches";
    Picture(frame, "1-satin");

    // The letter tool: a click places the caret, the word is typed, Esc
    // puts it into the design. The tool types in a face whose satin
    // letters are shipped, so 挨针 from the object menu sews the word at
    // once; F2 brings everything into the window first.
    ChooseLetterTool(view);
    Click(view, cx - 60, cy + 10);
    testsupport::Type("Stitch");
    Key(Qt::Key_Escape);
    CText* word = FindWord(*doc, "Stitch");
    ASSERT_NE(word, nullptr) << "the typed word is in the design";
    const CString face = word->GetChar(0, 1)->m_font.face;
    const std::vector<CString> libraries = ListFontLibraries();
    EXPECT_NE(std::find(libraries.begin(), libraries.end(), face), libraries.end()) << face.c_str();
    Key(Qt::Key_F2);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    const QRect box = WindowBox(view, word);
    Click(view, box.center().x(), box.center().y());
    EXPECT_EQ(view->m_nSelCount, 1);
    const QImage outlines = Grab(view);
    menus.wanted = "挨针";
    Click(view, box.center().x(), box.center().y(), Qt::RightButton);
    // The menu posts its command, as a menu of the desktop does.
    QCoreApplication::processEvents();
    const int afterSatinLetters = CountStitches(*doc);
    EXPECT_GT(afterSatinLetters, satinStitches + 100) << "the word is sewn as satin letters";
    EXPECT_EQ(FindWord(*doc, "Stitch"), nullptr) << "the word became the satin's text guide";
    const QImage sewn = Grab(view);
    EXPECT_GT(ChangedPixels(outlines, sewn, box), box.width() * box.height() / 20)
        << "the stitches show in the word's box";
    Picture(frame, "2-letters");
    // A close look at the sewn word, then everything in the window again.
    view->Viewport().ZoomToRect(box.left() - 10, box.top() - 10, box.right() + 10, box.bottom() + 10, 0);
    Picture(frame, "2-letters-near");
    Key(Qt::Key_F2);

    // A second word filled with 他他米 from the same menu.
    ChooseLetterTool(view);
    Click(view, box.right() + 3 * box.width() / 2, box.bottom());
    testsupport::Type("Fill");
    Key(Qt::Key_Escape);
    CText* second = FindWord(*doc, "Fill");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    const QRect fillBox = WindowBox(view, second);
    Click(view, fillBox.center().x(), 15);  // off every object: nothing stays selected
    Click(view, fillBox.center().x(), fillBox.center().y());
    EXPECT_EQ(view->m_nSelCount, 1);
    menus.wanted = "他他米";
    Click(view, fillBox.center().x(), fillBox.center().y(), Qt::RightButton);
    QCoreApplication::processEvents();
    const int afterLetters = CountStitches(*doc);
    EXPECT_GT(afterLetters, afterSatinLetters + 100) << "the word is filled with tatami";
    Picture(frame, "3-tatami");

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

    // The machine file keeps the stitches alone: the design stays unsaved
    // under its name, and closing it asks; its objects are let go. Then
    // "x.dst" is opened with the type list on the design type: its stitches
    // show at once. (A file still open would only bring its window forward.)
    EXPECT_TRUE(doc->IsModified());
    const size_t boxesBefore = menus.boxes.size();
    menus.boxAnswer = IDNO;
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "关闭"}));
    menus.boxAnswer = IDOK;
    ASSERT_EQ(menus.boxes.size(), boxesBefore + 1);
    EXPECT_NE(menus.boxes.back().find("x.dst"), std::string::npos) << menus.boxes.back();
    menus.boxes.pop_back();
    ASSERT_EQ(frame->GetActiveDrawingView(), nullptr);
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "x.dst", 1); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)...\tCtrl+O"}));
    CDrawingView* opened = frame->GetActiveDrawingView();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->CommandGroups().Placement().m_bPlacementPending) << "no click is needed to see it";
    EXPECT_GT(CountStitches(*opened->GetDrawingDoc()), afterLetters / 2);
    Picture(frame, "4-opened");
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}

}  // namespace
}  // namespace test_file_shell_firstuse_test
