// The text tool typed as a person would: the tool's command, a click, characters
// from the keyboard and the desktop's input method, Enter, Backspace, Esc,
// and undo of the inserted text. Offscreen, default cell of 10 mm.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/restext.h"
#include "lettering/text.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "tests/support/workbuffer.h"
// Qt last: its keywords would rename members of the document.
#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

namespace test_file_view_texttool_test {

namespace {

constexpr int kClientW = 400;
constexpr int kClientH = 300;
constexpr int kLine = 1000;       // caret height of the 10-mm default cell
constexpr int kLineGap = 500;     // the default text's line gap, half a line

class Quiet : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        shown.push_back(r.text);
        return IDOK;
    }
    std::vector<CString> shown;
};

class TextToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        view->SetFocus();
        // The view keeps command 32848 greyed; its handler, which stays,
        // chooses the tool.
        view->OnToolCommand(CommandNumber(CommandId::ToolText));
        ASSERT_EQ(toolid::kText, view->m_nTool);
    }
    void TearDown() override {
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(previous);
    }

    void ClickAt(int x, int y) {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(x, y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(x, y));
    }
    void Char(UINT c) { view->SendMessage(WM_CHAR, c, 1); }
    void Key(UINT vk) { view->SendMessage(WM_KEYDOWN, vk, 1); }
    // The desktop's input method commits text into the view.
    void Commit(const char* utf8) {
        QInputMethodEvent e;
        e.setCommitString(QString::fromUtf8(utf8));
        QApplication::sendEvent(view->ClientWidget(), &e);
    }
    POINT DesignOf(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    int Cells() const {
        const CText* t = view->Tools().GetTextInProgress();
        return t ? static_cast<int>(t->m_chars.GetCount()) : 0;
    }
    int CodeAt(int i) const {
        const CText* t = view->Tools().GetTextInProgress();
        return static_cast<const CWord*>(t->m_chars.GetAt(t->m_chars.FindIndex(i)))->m_nCode;
    }

    ScopedWorkBuffer buffer;  // glyph outlines flatten into it
    Quiet driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(TextToolTest, AClickPlacesTheCaretWhereTheInputMethodOpens) {
    ClickAt(100, 120);
    const POINT at = DesignOf(100, 120);
    EXPECT_EQ(at.x, view->Tools().TextTool().Input().caret.x);
    EXPECT_EQ(at.y, view->Tools().TextTool().Input().caret.y);
    RECT caret;
    BOOL shown = FALSE;
    ASSERT_EQ(view, GetCaretWindow(&caret, &shown));
    EXPECT_TRUE(shown);
    // 2 px wide, the cell's height at the zoom, standing on the baseline.
    RECT expected = {at.x, at.y - kLine, at.x, at.y};
    view->Viewport().DesignRectToDevice(expected);
    EXPECT_EQ(expected.left, caret.left);
    EXPECT_EQ(expected.top, caret.top);
    EXPECT_EQ(2, caret.right - caret.left);
    EXPECT_EQ(expected.bottom - expected.top, caret.bottom - caret.top);

    QWidget* w = view->ClientWidget();
    EXPECT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodQueryEvent q(Qt::ImCursorRectangle | Qt::ImEnabled);
    QApplication::sendEvent(w, &q);
    EXPECT_EQ(QRect(caret.left, caret.top, 2, caret.bottom - caret.top), q.value(Qt::ImCursorRectangle).toRect());
    EXPECT_TRUE(q.value(Qt::ImEnabled).toBool());

    // Another tool takes the caret and the input method away.
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolPick));
    EXPECT_EQ(nullptr, GetCaretWindow(nullptr, nullptr));
    EXPECT_FALSE(w->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(TextToolTest, CommittedCharactersBecomeCellsWithTheirGbkCodes) {
    ClickAt(50, 150);
    Commit("中绣");
    ASSERT_EQ(2, Cells());
    EXPECT_EQ(0xD6D0, CodeAt(0));
    EXPECT_EQ(0xD0E5, CodeAt(1));
    EXPECT_EQ(1, view->Tools().IsTextEditingWithText(*view));
    // A character GBK cannot hold makes no cell.
    Commit("\xF0\x9F\x98\x80");
    EXPECT_EQ(2, Cells());
}

TEST_F(TextToolTest, ATypedCharacterIsDrawnAtOnceAndMovesTheCaret) {
    ClickAt(50, 150);
    view->UpdateWindow();
    const QImage before = view->ShownImage().copy();
    const POINT start = view->Tools().TextTool().Input().caret;
    Char('H');
    ASSERT_EQ(1, Cells());
    EXPECT_NE(before, view->ShownImage());
    const CText* t = view->Tools().GetTextInProgress();
    const CWord* h = static_cast<const CWord*>(t->m_chars.GetHead());
    ASSERT_TRUE(h->IsVisibleChar());
    // The next character starts after the glyph and a tenth of the advance.
    EXPECT_EQ(h->m_header.bounds.right + 100, view->Tools().TextTool().Input().caret.x);
    EXPECT_EQ(start.y, view->Tools().TextTool().Input().caret.y);
    // A click while characters are typed leaves the caret.
    const POINT typed = view->Tools().TextTool().Input().caret;
    ClickAt(300, 40);
    EXPECT_EQ(typed.x, view->Tools().TextTool().Input().caret.x);
    EXPECT_EQ(typed.y, view->Tools().TextTool().Input().caret.y);
}

TEST_F(TextToolTest, EnterMovesTheCaretDownAndBackspaceReturnsToTheLineStart) {
    ClickAt(50, 100);
    const POINT start = view->Tools().TextTool().Input().caret;
    Char(13);  // before any character: one line of 10 mm and 4 units lower
    EXPECT_EQ(0, Cells());
    EXPECT_EQ(nullptr, view->Tools().GetTextInProgress());
    EXPECT_EQ(start.x, view->Tools().TextTool().Input().caret.x);
    EXPECT_EQ(start.y + kLine + 4, view->Tools().TextTool().Input().caret.y);

    const POINT lineStart = view->Tools().TextTool().Input().caret;
    Char('A');
    Char('B');
    Char(13);
    ASSERT_EQ(3, Cells());
    EXPECT_EQ(13, CodeAt(2));
    EXPECT_EQ(lineStart.x, view->Tools().TextTool().Input().caret.x);
    EXPECT_EQ(lineStart.y + kLine + kLineGap, view->Tools().TextTool().Input().caret.y);
    Char('C');
    EXPECT_NE(lineStart.x, view->Tools().TextTool().Input().caret.x);
    Key(VK_BACK);  // back to the line break
    EXPECT_EQ(3, Cells());
    EXPECT_EQ(lineStart.x, view->Tools().TextTool().Input().caret.x);
    Key(VK_BACK);
    Key(VK_BACK);
    Key(VK_BACK);  // empty again
    EXPECT_EQ(0, Cells());
    EXPECT_EQ(lineStart.x, view->Tools().TextTool().Input().caret.x);
}

TEST_F(TextToolTest, EscInsertsOneTextAsOneUndoStep) {
    ClickAt(50, 150);
    const int steps = static_cast<int>(view->Editing().m_undoList.GetCount());
    Char('A');
    Char(' ');
    Char('B');
    Key(VK_ESCAPE);
    EXPECT_EQ(nullptr, view->Tools().GetTextInProgress());
    ASSERT_EQ(1, layer->m_objects.GetCount());
    auto* text = dynamic_cast<CText*>(layer->m_objects.GetHead());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(CString("A B"), text->GetText());
    EXPECT_EQ(0, static_cast<int>(text->m_nEditing));
    EXPECT_EQ(steps + 1, static_cast<int>(view->Editing().m_undoList.GetCount()));
    ASSERT_TRUE(view->Editing().UndoLastStep());
    EXPECT_EQ(0, layer->m_objects.GetCount());
}

// A finished text is an art text exactly when the frame's default says so.
TEST_F(TextToolTest, AFinishedTextTakesTheFramesArtTextDefault) {
    const int saved = g_letteringFrame.bArtTextDefault;
    for (int art : {0, 1}) {
        g_letteringFrame.bArtTextDefault = art;
        ClickAt(50, 150);
        Char('A');
        Key(VK_ESCAPE);
        auto* text = dynamic_cast<CText*>(layer->m_objects.GetTail());
        ASSERT_NE(nullptr, text) << art;
        EXPECT_EQ(art, text->m_bArtText);
    }
    g_letteringFrame.bArtTextDefault = saved;
}

TEST_F(TextToolTest, OnlyBreaksTypedInsertNothing) {
    ClickAt(50, 150);
    Char(' ');
    Char(13);
    Char(' ');
    Key(VK_ESCAPE);
    EXPECT_EQ(0, layer->m_objects.GetCount());
    EXPECT_EQ(0, static_cast<int>(view->Editing().m_undoList.GetCount()));
    EXPECT_EQ(nullptr, view->Tools().GetTextInProgress());
}

// Typing asks what a click of a drawing tool asks: with texts hidden from
// the display nothing is typed and the user is told why; with the layer
// locked nothing is typed either.
TEST_F(TextToolTest, TypingIsRefusedWhileTextsAreHiddenOrTheLayerLocked) {
    ClickAt(50, 150);
    const TypeSwitches kept = view->m_typeSwitches;
    view->m_typeSwitches.flags[TypeSwitches::kLocksOnly] = 0;
    view->m_typeSwitches.flags[TypeSwitches::kAllVectorShapes] = 0;
    view->m_typeSwitches.flags[TypeSwitches::PositionOfType(CText::kTypeCode)] = 0;
    driver.shown.clear();
    Char('A');
    EXPECT_EQ(nullptr, view->Tools().GetTextInProgress());
    ASSERT_EQ(1u, driver.shown.size());
    EXPECT_EQ(LoadResString(3686, 0), driver.shown[0]);
    view->m_typeSwitches = kept;

    layer->m_flags[CLayer::kEditable] = 0;
    Char('A');
    EXPECT_EQ(nullptr, view->Tools().GetTextInProgress());
    layer->m_flags[CLayer::kEditable] = 1;
    Char('A');
    EXPECT_EQ(1, Cells());
}

TEST_F(TextToolTest, LeavingTheToolFinishesTheInput) {
    ClickAt(50, 150);
    Char('Z');
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolPick));
    ASSERT_EQ(1, layer->m_objects.GetCount());
    EXPECT_EQ(nullptr, view->Tools().GetTextInProgress());
}

TEST_F(TextToolTest, APastedStringBecomesATextCentredOnThePoint) {
    EXPECT_EQ(nullptr, view->Tools().TextTool().MakeTextFromString(CString(""), POINT{0, 0}));
    EXPECT_EQ(nullptr, view->Tools().TextTool().MakeTextFromString(CString("   "), POINT{0, 0})) << "no extent";
    std::unique_ptr<CText> text(view->Tools().TextTool().MakeTextFromString(CString("AB"), POINT{5000, 3000}));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(CString("AB"), text->GetText());
    const RECT& b = text->m_header.bounds;
    EXPECT_NEAR(5000, (b.left + b.right) / 2, 1);
    EXPECT_NEAR(3000, (b.top + b.bottom) / 2, 1);
}

}  // namespace

}  // namespace test_file_view_texttool_test
