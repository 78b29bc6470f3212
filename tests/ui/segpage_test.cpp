// The segmentation page and its sheet, driven as a person would: which
// controls each type enables, what the count edit says of a wrong count,
// what OK hands back and what Cancel leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/sheets/segpage.h"

namespace test_file_ui_segpage_test {

using namespace testsupport;

namespace {

using Page = CSegPage;

// Only type and count are set. The ratios, lengths and stagger fields keep what SatinSplitParams
// starts with, and the OK case below counts on ratios of 1 and lengths of 3.0.
SatinSplitParams Block(int type, int count) {
    SatinSplitParams b;
    b.type = type;
    b.count = count;
    return b;
}

bool Enabled(Page& p, int id) { return p.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Replaces the whole text of an edit by typing over it, as a person does
// who selects it all first.
void TypeOver(CWnd* edit, const char* text) {
    // PressKey and Type name no target window, so the edit must have the focus before the keys are
    // sent.
    edit->SetFocus();
    PressKey(Qt::Key_A, Qt::ControlModifier);
    Type(text);
}

class SegPageTest : public TemplateTest {
protected:
    // Opens the sheet and runs the script while DoModal is waiting. The script has to end by
    // pressing OK or Cancel, or DoModal would not return. Capturing sheet and script by reference
    // works because both outlive that call.
    INT_PTR Run(CSegSheet& sheet, const std::function<void(CSegSheet&, Page&)>& script) {
        DriverScope scope(&driver);
        driver.scripts.push_back([&](CWnd*) { script(sheet, sheet.m_page); });
        return sheet.DoModal();
    }
    DialogDriver driver;
};

}  // namespace

TEST_F(SegPageTest, EachTypeEnablesItsControls) {
    // Type 0 means no segmentation, so the page opens with nearly everything disabled although a
    // count of 4 is given.
    CSegSheet sheet(nullptr, Block(0, 4));
    Run(sheet, [&](CSegSheet& s, Page& p) {
        // Before any type: only the combo box.
        for (int id : {Page::kIdTypeLabel, Page::kIdCount, Page::kIdCountSpin, Page::kIdFirstRatio, Page::kIdLength1,
                       Page::kIdInterval})
            EXPECT_FALSE(Enabled(p, id)) << id;
        EXPECT_TRUE(Enabled(p, Page::kIdType));
        EXPECT_FALSE(Enabled(p, Page::kIdEveryOtherRow)) << "the stagger choice follows its check box";

        ChooseComboItem(p.GetDlgItem(Page::kIdType), 2);  // "比值分段"
        // The count decides how many ratio edits are enabled: with 4 segments these are the edits
        // at offsets 0 to 3, each with its spin at the same offset.
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(Enabled(p, Page::kIdFirstRatio + k)) << k;
            EXPECT_TRUE(Enabled(p, Page::kIdFirstRatioSpin + k)) << k;
        }
        for (int id : {1117, 1131, 1118, 1119}) EXPECT_FALSE(Enabled(p, id)) << id;
        EXPECT_TRUE(Enabled(p, Page::kIdRatioGroup));
        EXPECT_TRUE(Enabled(p, Page::kIdCount));

        ChooseComboItem(p.GetDlgItem(Page::kIdType), 3);  // "两边定长"
        for (int id : {Page::kIdLengthGroup, Page::kIdLength1, Page::kIdLength2, Page::kIdLengthLabel1})
            EXPECT_TRUE(Enabled(p, id)) << id;
        // Fixed lengths and ratios exclude each other, so the ratio edits enabled a moment ago
        // must all be disabled again.
        for (int k = 0; k < Page::kRatios; ++k) EXPECT_FALSE(Enabled(p, Page::kIdFirstRatio + k)) << k;

        // The two stagger choices depend on this check box alone. Returning to type 0 disables the
        // check box but does not touch the choices, which is why they are still enabled further
        // down.
        Click(p.GetDlgItem(Page::kIdInterval));
        EXPECT_TRUE(Enabled(p, Page::kIdEveryOtherRow));
        EXPECT_TRUE(Enabled(p, Page::kIdAlternating));

        ChooseComboItem(p.GetDlgItem(Page::kIdType), 0);  // "不分段"
        for (int id : {Page::kIdTypeLabel, Page::kIdCountLabel, Page::kIdCount, Page::kIdRatioGroup,
                       Page::kIdFirstRatio, Page::kIdLengthGroup, Page::kIdLength1, Page::kIdInterval})
            EXPECT_FALSE(Enabled(p, id)) << id;
        EXPECT_TRUE(Enabled(p, Page::kIdType));
        EXPECT_TRUE(Enabled(p, Page::kIdEveryOtherRow)) << "as the check box left them";
        EXPECT_TRUE(Enabled(p, Page::kIdAlternating));
        Click(s.GetDlgItem(IDCANCEL));
    });
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(SegPageTest, TheCountEditTellsAWrongCountAndKeepsTheLastGoodOne) {
    CSegSheet sheet(nullptr, Block(2, 4));
    Run(sheet, [&](CSegSheet& s, Page& p) {
        CWnd* count = p.GetDlgItem(Page::kIdCount);
        // The allowed range is 2 to 5. The value is checked while typing, so the message appears
        // without leaving the edit or pressing OK.
        TypeOver(count, "1");
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0], " 所 输 入 的 整 数 应 大 于 等 于 2 且 小 于 等 于 5 ！");
        EXPECT_EQ(p.m_block.count, 4);
        TypeOver(count, "");
        // Typing an empty string sends no characters and only leaves the text selected. Backspace
        // is what empties the edit and brings up the second message, the one for a missing number.
        PressKey(Qt::Key_Backspace);
        ASSERT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(driver.boxes[1], " 请 输 入 一 个 大 于 等 于 2 且 小 于 等 于 5 的 整 数 ！  ");
        EXPECT_EQ(p.m_block.count, 4);
        // A good value adds no message, so the number of boxes stays at 2. The enabled ratio edits
        // follow at once: offset 2 is the last of three, offset 3 is now disabled.
        TypeOver(count, "3");
        EXPECT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(p.m_block.count, 3);
        EXPECT_TRUE(Enabled(p, Page::kIdFirstRatio + 2));
        EXPECT_FALSE(Enabled(p, Page::kIdFirstRatio + 3));
        Click(s.GetDlgItem(IDCANCEL));
    });
}

TEST_F(SegPageTest, OkHandsTheEditedBlockBackAndCancelLeavesIt) {
    // Both ways out start from an equal block and make the same main edits, so the difference in
    // the result comes from the button pressed.
    for (const bool ok : {true, false}) {
        const SatinSplitParams given = Block(1, 3);
        CSegSheet sheet(nullptr, given);
        const INT_PTR result = Run(sheet, [&](CSegSheet& s, Page& p) {
            ChooseComboItem(p.GetDlgItem(Page::kIdType), 2);  // "比值分段"
            TypeOver(p.GetDlgItem(Page::kIdFirstRatio), "3");
            Click(p.GetDlgItem(Page::kIdInterval));
            Click(p.GetDlgItem(Page::kIdEveryOtherRow));
            if (!ok) TypeOver(p.GetDlgItem(Page::kIdFirstRatio + 1), "");  // left half-typed
            Click(s.GetDlgItem(ok ? IDOK : IDCANCEL));
        });
        EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
        // The driver belongs to the fixture and is shared by both passes, so a message from either
        // one would still be in the list here.
        EXPECT_TRUE(driver.boxes.empty()) << ok;
        const SatinSplitParams& b = sheet.m_block;
        if (!ok) {
            // Comparing the raw bytes covers every field, including those the script never
            // touched.
            EXPECT_EQ(std::memcmp(&b, &given, sizeof b), 0) << "byte for byte";
            continue;
        }
        EXPECT_EQ(b.type, 2);
        EXPECT_EQ(b.count, 3);
        // Only the first ratio was typed over. The other four must come back as 1, also those past
        // the count of 3.
        const int ratios[5] = {3, 1, 1, 1, 1};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(b.ratios[k], ratios[k]) << k;
        EXPECT_DOUBLE_EQ(b.fixedLength1, 3.0);
        EXPECT_DOUBLE_EQ(b.fixedLength2, 3.0);
        // Choosing every other row sets the first flag and leaves the second at 0. The second
        // belongs to the alternating choice.
        EXPECT_EQ(b.staggered, 1);
        EXPECT_EQ(b.staggering, 0);
    }
}

TEST_F(SegPageTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(Page::IDD, t));
    // A count of 5, the largest allowed, is used with the ratio type for the look check.
    CSegSheet sheet(nullptr, Block(2, 5));
    Run(sheet, [&](CSegSheet& s, Page& p) {
        CheckDialogLook(p, t.cx, t.cy, "dialog_110");
        CheckControlsAtTemplateRects(p, t);
        Click(s.GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_segpage_test
