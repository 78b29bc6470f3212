// The text tool typed through a real input method of the desktop (ibus with
// its pinyin engine), as a Chinese digitizer types: the letters compose at
// the caret, Space commits the first candidate, and the characters become
// the text's cells.
//
// It runs where the suite's process has ibus for its input method: started
// with QT_IM_MODULE=ibus, IBUS_ADDRESS (`ibus address`) and IBUS_DAEMON_PID
// of a running ibus-daemon whose engine is libpinyin (`ibus engine
// libpinyin`). Elsewhere it says why it did not run.
#include "tests/desktop/program.h"

#include <cstdlib>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "platform/win/composition.h"
#include "view/drawingview.h"

#include <QWidget>

namespace test_file_desktop_inputmethod_test {

using desktoptest::ProgramTest;

class InputMethodTest : public ProgramTest {
protected:
    QPoint InView(double fx, double fy) {
        QWidget* w = view->ClientWidget();
        return w->mapToGlobal(QPoint(static_cast<int>(w->width() * fx), static_cast<int>(w->height() * fy)));
    }
    int Cells() const {
        const CText* t = view->Tools().GetTextInProgress();
        return t ? static_cast<int>(t->m_chars.GetCount()) : 0;
    }
    CDrawingView* view = nullptr;
};

TEST_F(InputMethodTest, PinyinTypedIntoTheTextToolBecomesChineseCells) {
    const char* module = std::getenv("QT_IM_MODULE");
    if (!module || std::string(module) != "ibus" || !std::getenv("IBUS_ADDRESS") || !std::getenv("IBUS_DAEMON_PID"))
        GTEST_SKIP() << "no input method: run with QT_IM_MODULE=ibus, IBUS_ADDRESS and IBUS_DAEMON_PID of an ibus-daemon";
    view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    // The menus keep the letter command greyed; its handler chooses the tool.
    view->OnToolCommand(CommandNumber(CommandId::ToolText));
    desktop::ClickAt(InView(0.3, 0.4));
    desktop::Pump(300);
    desktop::Type("zhongguo");
    ASSERT_TRUE(desktop::WaitUntil([&] { return !stitchora::win::CompositionText(view).IsEmpty(); }, 5000))
        << "the input method composed nothing";
    EXPECT_EQ(Cells(), 0) << "letters being composed are no characters yet";
    desktop::Pump(300);
    desktop::Screenshot("textinput_ibus_composing");
    desktop::Key("space");
    ASSERT_TRUE(desktop::WaitUntil([&] { return Cells() >= 2; }, 5000)) << "nothing was committed";
    EXPECT_TRUE(stitchora::win::CompositionText(view).IsEmpty());
    const CText* text = view->Tools().GetTextInProgress();
    for (POSITION pos = text->m_chars.GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CWord*>(text->m_chars.GetNext(pos));
        EXPECT_GE(cell->m_nCode, 0x8140) << "a double-byte character";
    }
    desktop::Pump(300);
    desktop::Screenshot("textinput_ibus_committed");
}

}  // namespace test_file_desktop_inputmethod_test
