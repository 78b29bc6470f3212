// The text panel's switch buttons reach the panel through the main frame,
// to which the property bar sends its button clicks.
#include <gtest/gtest.h>

#include "tests/shell/mainframefixture.h"
#include "document/objectparamset.h"
#include "lettering/text.h"
#include "platform/win/cmdtarget.h"
#include "shell/mainframeshared.h"
#include "tests/support/dialog_driver.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/textpanel.h"
#include "ui/sheets/artshapepage.h"
#include "ui/sheets/textsheet.h"

namespace test_file_shell_mainframetext_test {

namespace {

using namespace mainframetest;

TEST_F(MainFrameTest, TheBarsArtTextButtonSwitchesTheDefaultOfNewTexts) {
    const int saved = g_letteringFrame.bArtTextDefault;
    g_letteringFrame.bArtTextDefault = 0;
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    bar->ShowTextPanel(nullptr, nullptr, frame, 0);
    ASSERT_NE(nullptr, bar->GetTextPanel());
    // As the bar sends a click of its button: the id, from the bar.
    frame->SendMessage(WM_COMMAND, CTextBarPanel::kArtText, reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(1, g_letteringFrame.bArtTextDefault);
    // Without a design window the button is off: a command of the id does
    // nothing.
    frame->SendMessage(WM_COMMAND, CTextBarPanel::kArtText, 0);
    EXPECT_EQ(1, g_letteringFrame.bArtTextDefault);
    g_letteringFrame.bArtTextDefault = saved;
}

// With the text tool and nothing selected, the sheet button sets what the
// texts drawn next take: it is offered while they are art texts, and its
// sheet then is the art text's, whose shape the next art texts take.
TEST_F(MainFrameTest, TheTextToolsSheetButtonChoosesTheShapeOfNewArtTexts) {
    const int savedArt = g_letteringFrame.bArtTextDefault;
    g_letteringFrame.bArtTextDefault = 0;
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(nullptr, doc);
    CDrawingView* view = doc->GetFirstDrawingView();
    ASSERT_NE(nullptr, view);
    auto* def = dynamic_cast<CText*>(GetObjectParamsIf(view).GetDefaultObject(CText::kTypeCode));
    ASSERT_NE(nullptr, def);
    const int savedShape = def->m_nArtShape, ownArt = def->m_bArtText;
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, def, 1);
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    bar->ShowKindPanel(kTypeText, view, def, frame, 0);
    ASSERT_NE(nullptr, bar->GetTextPanel());
    const auto enabled = [&](UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_bEnabled;
    };
    const auto click = [&](UINT id) {
        frame->SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    };
    EXPECT_FALSE(enabled(CTextBarPanel::kOther));
    click(CTextBarPanel::kArtText);
    ASSERT_EQ(1, g_letteringFrame.bArtTextDefault);
    EXPECT_TRUE(enabled(CTextBarPanel::kOther));

    const int shape = savedShape == 5 ? 6 : 5;
    testsupport::DialogDriver sheets;
    testsupport::DriverScope scope(&sheets);
    CString caption;
    int artPage = -1;
    sheets.scripts.push_back([&](CWnd* w) {
        auto* sheet = static_cast<CTextSheet*>(w);
        caption = sheet->GetWindowText();
        artPage = sheet->GetPageIndex(&sheet->m_artShapePage);
        if (artPage >= 0) {
            sheet->SetActivePage(artPage);
            if (CWnd* b = sheet->m_artShapePage.GetDlgItem(static_cast<int>(CArtTextShapePage::ButtonIdOfShape(shape))))
                testsupport::Click(b);
        }
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    click(CTextBarPanel::kOther);
    EXPECT_EQ(CString("艺术文本属性"), caption);
    EXPECT_GE(artPage, 0);
    EXPECT_EQ(shape, def->m_nArtShape);
    // The switch of new texts stays the bar's.
    EXPECT_EQ(ownArt, def->m_bArtText);

    def->m_nArtShape = savedShape;
    g_letteringFrame.bArtTextDefault = savedArt;
}

}  // namespace

}  // namespace test_file_shell_mainframetext_test
