// The save dialog of a satin letter (278), driven as a person would.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/dialogs/dlgtemplate.h"
#include "tests/lettering/letteringtestsupport.h"
#include "ui/dialogs/savesatinletterdlg.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"

namespace test_file_ui_savesatinletterdlg_test {

using namespace lettertest;
using namespace testsupport;

namespace {

std::string TextOf(CWnd* dlg, int id) {
    CString s;
    dlg->GetDlgItemText(id, s);
    return s.c_str();
}

// A click at a point of the dialog with modifier keys held, as a person
// holding Ctrl or Shift clicks.
void ClickWith(CWnd* dlg, QPoint p, Qt::KeyboardModifiers mods) {
    // Mouse positions are relative to the widget that receives the event, so p must be in client
    // coordinates, as PreviewRect returns them.
    QWidget* target = dlg->ClientWidget();
    // One key stands for the modifiers: if Ctrl and Shift are both given, only the Ctrl key press
    // is sent, while mods still carries both.
    const int key = mods & Qt::ControlModifier ? Qt::Key_Control : Qt::Key_Shift;
    SendKey(QEvent::KeyPress, key, mods);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The fifth argument is the button that caused the event and the next one the buttons
        // still held, so a release names the left button but holds none.
        QMouseEvent e(type, QPointF(p), QPointF(target->mapToGlobal(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, mods);
        QApplication::sendEvent(target, &e);
    }
    SendKey(QEvent::KeyRelease, key, Qt::NoModifier);
}

// GetWindowRect answers in screen coordinates. They are converted to the dialog's client area
// because the clicks are sent to the dialog itself and not to the preview control.
CRect PreviewRect(CWnd* dlg) {
    CRect r;
    dlg->GetDlgItem(1081)->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return r;
}

class SaveSatinLetterTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
    }
    void TearDown() override {
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        LibraryTest::TearDown();
    }
    // A letter 'A' of library face with a box 10 mm high.
    static void MakeLetter(CWord& cell, const char* face) { MakeLibraryCell(cell, 'A', face, {MakeStroke(100, 200, 1200)}); }
    // Stores the letter's record with its base point (box-relative, design
    // units), reference size 6 x 8 mm and spacing 20.
    void StoreRecord(CWord& cell, const char* face) {
        // The library call gets the base point in the letter's own coordinates, so the box corner
        // is added to the relative values. In units of 0.01 mm, 20 and 900 are 0.20 mm and 9 mm,
        // and 600 x 800 is the 6 x 8 mm reference size.
        const RECT box = cell.m_header.bounds;
        ASSERT_TRUE(cell.WriteToFontLibrary(CString(LibraryFile(face).c_str()), box.left + 20, box.top + 900, 600, 800, 20));
    }
    ScopedWorkBuffer workBuffer;  // the curves are drawn through it
    DialogDriver driver;
    // Members are built in the order written and destroyed in reverse, so scope must stay below
    // driver: it takes the driver's address and has to go before it.
    DriverScope scope{&driver};
};

TEST_F(SaveSatinLetterTest, AStoredLetterShowsItsRecordScaledToTheLetterAndTakesTheChosenLibraryAndCharacter) {
    // LibB needs a stored letter of its own before the dialog opens, because the script later
    // looks for that name in the list.
    CWord other;
    MakeLetter(other, "LibB");
    StoreRecord(other, "LibB");
    CWord cell;
    MakeLetter(cell, "LibA");
    StoreRecord(cell, "LibA");
    // The scale is letter size over reference height, 10 / 8 = 1.25. Height, width and base y are
    // multiplied by it, while base x and the spacing stay as stored.
    cell.m_font.size = 10.0;  // the record's reference height is 8 mm
    CSaveSatinLetterDlg dlg;
    dlg.m_pLetter = &cell;
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(TextOf(w, 1042), "A");
        EXPECT_EQ(TextOf(w, 1041), "LibA");
        EXPECT_EQ(TextOf(w, 1181), "0.20") << "base x is not scaled";
        EXPECT_EQ(TextOf(w, 1182), "11.25") << "9 mm x 1.25";
        EXPECT_EQ(TextOf(w, 1184), "10.00") << "8 mm x 1.25";
        EXPECT_EQ(TextOf(w, 1183), "7.50") << "6 mm x 1.25";
        EXPECT_EQ(TextOf(w, 1187), "20");
        auto* list = static_cast<CListBox*>(w->GetDlgItem(1089));
        // A start index of -1 searches from the first item. A missing name gives a negative index,
        // which must not reach ClickListItem.
        const int b = list->FindStringExact(-1, "LibB");
        ASSERT_GE(b, 0);
        ClickListItem(list, b);
        EXPECT_EQ(TextOf(w, 1041), "LibB");
        TypeInto(w->GetDlgItem(1042), "绣");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(driver.boxes.empty());
    // A character outside ASCII is kept as its two GBK bytes in one number, lead byte high: D0 and
    // E5 make 0xD0E5.
    EXPECT_EQ(cell.m_nCode, 0xD0E5);
    EXPECT_EQ(cell.m_font.face, CString("LibB"));
    // The dialog's members hold the scaled millimetres as shown, not the stored 9 mm, and can
    // still be read after the window has closed.
    EXPECT_DOUBLE_EQ(dlg.m_dBaseY, 11.25);
    EXPECT_EQ(dlg.m_nSpacing, 20);
}

TEST_F(SaveSatinLetterTest, ANewLetterStartsAtItsBoxAndClicksSetPointAndSizes) {
    CWord cell;
    MakeLetter(cell, "NotStored");
    const RECT box = cell.m_header.bounds;
    // Box sides are in 0.01 mm, so a side of 1000 becomes 10.0 mm. The expected texts are
    // formatted with two decimals because the edits are compared as strings.
    cell.m_font.size = (box.bottom - box.top) * 0.01;
    CString height, width;
    height.Format("%.2f", (box.bottom - box.top) * 0.01);
    width.Format("%.2f", (box.right - box.left) * 0.01);
    CSaveSatinLetterDlg dlg;
    dlg.m_pLetter = &cell;
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(TextOf(w, 1181), "0.00");
        EXPECT_EQ(TextOf(w, 1182), height.c_str()) << "the bottom-left corner";
        EXPECT_EQ(TextOf(w, 1184), height.c_str());
        EXPECT_EQ(TextOf(w, 1183), width.c_str());
        EXPECT_EQ(TextOf(w, 1186), height.c_str()) << "the letter's own height";
        const CRect r = PreviewRect(w);
        // Ctrl+click to the left of the base point: nothing changes.
        ClickWith(w, QPoint(r.left + 2, r.CenterPoint().y), Qt::ControlModifier);
        EXPECT_EQ(TextOf(w, 1183), width.c_str());
        EXPECT_EQ(TextOf(w, 1181), "0.00");
        // Shift+click above the base point: the reference height.
        ClickWith(w, QPoint(r.CenterPoint().x, r.CenterPoint().y), Qt::ShiftModifier);
        const double h = std::stod(TextOf(w, 1184));
        // The click is in the middle of the preview and the base point at the bottom of the box,
        // so about half the box height is expected. For a box of 10 mm the check takes 3.5 to 6.5
        // mm, which leaves room for whole pixels and for how the box sits in the preview.
        EXPECT_NEAR(h, (box.bottom - box.top) * 0.01 / 2, 1.5);
        EXPECT_EQ(TextOf(w, 1182), height.c_str()) << "the base point stays";
        // A plain click moves the base point.
        Click(w, QPoint(r.CenterPoint().x, r.CenterPoint().y));
        // Base y is measured downwards from the top of the box, so moving from the bottom-left
        // corner to the middle halves it.
        EXPECT_NEAR(std::stod(TextOf(w, 1182)), (box.bottom - box.top) * 0.01 / 2, 1.5);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(cell.m_nCode, 'A') << "Cancel leaves the letter";
}

// The base point and the reference size step by 0.01 mm a spin notch.
TEST_F(SaveSatinLetterTest, SpinArrowsStepAHundredthOfAMillimetre) {
    CWord cell;
    MakeLetter(cell, "NotStored");
    CSaveSatinLetterDlg dlg;
    dlg.m_pLetter = &cell;
    driver.scripts.push_back([&](CWnd* w) {
        // Each value is read just before its own click, so the check does not depend on the
        // starting size or on earlier steps in the loop.
        for (int id : {1181, 1182, 1183, 1184}) {
            const double before = std::stod(TextOf(w, id));
            CWnd* spin = BuddySpinOf(w, id);
            ASSERT_NE(spin, nullptr) << id;
            ClickSpinArrow(spin, true);
            // The texts are decimal but the difference is binary, so 0.01 is compared with a tiny
            // tolerance instead of exactly.
            EXPECT_NEAR(std::stod(TextOf(w, id)) - before, 0.01, 1e-9) << id;
        }
        Click(w->GetDlgItem(IDCANCEL));
    });
    dlg.DoModal();
}

TEST_F(SaveSatinLetterTest, RefusesACharacterOrLibraryNameThatCannotBeStored) {
    CWord cell;
    MakeLetter(cell, "LibA");
    CSaveSatinLetterDlg dlg;
    dlg.m_pLetter = &cell;
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1041), "../x");
        Click(w->GetDlgItem(IDOK));
        // The count is asserted before the message is read, since boxes[0] does not exist if
        // nothing was shown. The list grows over the whole test, so the second refusal is entry 1.
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0], "存放到字母库失败!");
        TypeInto(w->GetDlgItem(1041), "LibC");
        TypeInto(w->GetDlgItem(1042), "한");  // GBK holds no Hangul
        Click(w->GetDlgItem(IDOK));
        ASSERT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(driver.boxes[1], "这个字符不能存入字母库，请换一个字符。");
        // Only the character is typed again: the library name LibC from the step before is still
        // in its edit and is the one saved.
        TypeInto(w->GetDlgItem(1042), "Z");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(cell.m_font.face, CString("LibC"));
    EXPECT_EQ(cell.m_nCode, 'Z');
}

TEST_F(SaveSatinLetterTest, LooksAsItsTemplateSays) {
    // The template is loaded a second time, apart from the dialog, so that the size and control
    // positions on screen are compared with the resource and not with themselves.
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CSaveSatinLetterDlg::IDD, t));
    CWord cell;
    MakeLetter(cell, "LibA");
    CSaveSatinLetterDlg dlg;
    dlg.m_pLetter = &cell;
    driver.scripts.push_back([&](CWnd* w) {
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_278");
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace

}  // namespace test_file_ui_savesatinletterdlg_test
