// Characters reaching the text tool as a person's desktop delivers them:
// keys that carry whole Chinese characters, and an input method composing
// letters (shown at the caret) and committing what they became. Offscreen.
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "platform/win/composition.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
// Qt last: its keywords would rename members of the document.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace test_file_view_textinput_test {

namespace {

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 1));
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        auto* layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        view->SetFocus();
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
    void Key(UINT vk) { view->SendMessage(WM_KEYDOWN, vk, 1); }
    int Cells() const {
        const CText* t = view->Tools().GetTextInProgress();
        return t ? static_cast<int>(t->m_chars.GetCount()) : 0;
    }
    int CodeAt(int i) const {
        const CText* t = view->Tools().GetTextInProgress();
        return static_cast<const CWord*>(t->m_chars.GetAt(t->m_chars.FindIndex(i)))->m_nCode;
    }

    ScopedWorkBuffer buffer;  // glyph outlines flatten into it
    stitchora::win::TestDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
};

// Keys that carry whole Chinese characters: a keyboard layout typing them
// (the key is the character's own code) or text another program sends
// (no key at all).
TEST_F(TextInputTest, KeysCarryingChineseTextBecomeCellsWithTheirGbkCodes) {
    struct Row {
        const char* name;
        int key;
        const char* text;
        std::vector<int> codes;
    };
    const Row rows[] = {
        {"text without a key", 0, "绣花机", {0xD0E5, 0xBBA8, 0xBBFA}},
        {"the character's own key", 0x7EE3, "绣", {0xD0E5}},
        {"an unknown key", Qt::Key_unknown, "花机", {0xBBA8, 0xBBFA}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClickAt(50, 150);
        QKeyEvent press(QEvent::KeyPress, row.key, Qt::NoModifier, QString::fromUtf8(row.text));
        QApplication::sendEvent(view->ClientWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, row.key, Qt::NoModifier, QString::fromUtf8(row.text));
        QApplication::sendEvent(view->ClientWidget(), &release);
        ASSERT_EQ(static_cast<int>(row.codes.size()), Cells());
        for (size_t i = 0; i < row.codes.size(); ++i) EXPECT_EQ(row.codes[i], CodeAt(static_cast<int>(i)));
        Key(VK_ESCAPE);  // into the design, and the next row starts afresh
        EXPECT_EQ(0, Cells());
    }
}

// The letters an input method is composing show at the caret and are no
// characters yet; what they become is typed when the method commits it.
TEST_F(TextInputTest, TheCompositionShowsAtTheCaretUntilItIsCommitted) {
    ClickAt(50, 150);
    view->UpdateWindow();
    const QImage before = view->ClientWidget()->grab().toImage();
    QList<QInputMethodEvent::Attribute> cursor{{QInputMethodEvent::Cursor, 3, 1}};
    QInputMethodEvent composing(QString::fromUtf8("xiu"), cursor);
    QApplication::sendEvent(view->ClientWidget(), &composing);
    EXPECT_EQ(CString("xiu"), stitchora::win::CompositionText(view));
    EXPECT_EQ(0, Cells());
    // Drawn over the design at the caret, on the window's next paint.
    const QImage grabbed = view->ClientWidget()->grab().toImage();
    RECT caret;
    ASSERT_EQ(view, GetCaretWindow(&caret, nullptr));
    // Beside the caret, on the line it stands on.
    const QRect beside(caret.right + 2, caret.bottom - 30, 30, 30);
    int dark = 0;
    for (int y = beside.top(); y <= beside.bottom(); ++y)
        for (int x = beside.left(); x <= beside.right(); ++x)
            if (qGray(grabbed.pixel(x, y)) < 100) ++dark;
    int white = 0, changed = 0;
    for (int y = beside.top(); y <= beside.bottom(); ++y)
        for (int x = beside.left(); x <= beside.right(); ++x) {
            if (grabbed.pixel(x, y) == qRgb(255, 255, 255)) ++white;
            if (grabbed.pixel(x, y) != before.pixel(x, y)) ++changed;
        }
    EXPECT_GT(dark, 10) << "the composed letters";
    EXPECT_GT(white, 100) << "the composition's box";
    EXPECT_GT(changed, 20) << "drawn over what the design showed";
    QDir().mkpath(testsupport::UiCheckFolder());
    EXPECT_TRUE(grabbed.save(testsupport::UiCheckFolder() + "/texttool_composition.png", "PNG"));

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("绣"));
    QApplication::sendEvent(view->ClientWidget(), &commit);
    EXPECT_EQ(CString(), stitchora::win::CompositionText(view));
    ASSERT_EQ(1, Cells());
    EXPECT_EQ(0xD0E5, CodeAt(0));
    // A composition left open goes with the tool.
    QApplication::sendEvent(view->ClientWidget(), &composing);
    EXPECT_EQ(CString("xiu"), stitchora::win::CompositionText(view));
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolPick));
    EXPECT_EQ(CString(), stitchora::win::CompositionText(view));
}

}  // namespace

}  // namespace test_file_view_textinput_test
