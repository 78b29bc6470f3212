// The text's panel of the property bar on the bar's test host.
#include <gtest/gtest.h>

// Before the Qt headers: their "slots" keyword would take a field's name.
#include "document/drawingdoc.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <vector>

#include "document/objectparamset.h"
#include "foundation/units.h"
#include "lettering/facelist.h"
#include "lettering/fontlib.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "platform/win/docview.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/workbuffer.h"
#include "tests/ui/texttestsupport.h"
#include "ui/bars/textpanel.h"
#include "ui/sheets/textsheet.h"
#include "view/drawingview.h"

namespace test_file_ui_textpanel_test {

using texttest::CommitInput;
using texttest::MakeText;

namespace {

// Checks the text panel of the property bar in both directions: what it shows of a text or of the
// default cell for new texts, and what its controls change. The last argument of Create and Update
// picks the source, 1 for the given text and 0 for the default cell. With no view the panel writes
// straight to the text; with a view each change becomes an undo step in the design. The fixture
// supplies the frame, a folder with two letter libraries and a saved copy of the default cell's
// font, which is shared by the whole program and has to be restored.
class TextBarPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        g_nDisplayUnit = kUnitMM;
        // Several tests index this list or take its last entry, so an empty one stops the test
        // here.
        ASSERT_FALSE(InstalledFaces().empty());
        // A library folder of our own with two libraries in it.
        m_shipped = std::filesystem::temp_directory_path() / "textpanel_test_fontlib";
        // A run that broke off may have left files behind, and the face list must hold exactly the
        // two libraries written below.
        std::filesystem::remove_all(m_shipped);
        std::filesystem::create_directories(m_shipped);
        // The stream is a temporary, so each file is closed and complete before the folder is made
        // known. The plus binds tighter than the shift, and std::string keeps its zero bytes, so
        // they are written too.
        for (const char* name : {"BlockLetters", "Script"})
            std::ofstream(m_shipped / (std::string(name) + ".CFL"), std::ios::binary)
                << "CORVANTIS_FONT" + std::string(30, '\0');  // a library's head, no letters yet
        SetShippedFontLibFolder(CString(m_shipped.string().c_str()));
        // The default cell takes a shown face in default mode: it is put
        // back after each test.
        m_defaultCell = dynamic_cast<CWord*>(GetGlobalObjectParams().GetDefaultObject(CWord::kTypeCode));
        ASSERT_NE(nullptr, m_defaultCell);
        m_savedDefault = m_defaultCell->m_font;
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp failed, and then the cell may not have
        // been found yet.
        if (m_defaultCell) m_defaultCell->m_font = m_savedDefault;
        SetShippedFontLibFolder(CString());
        std::filesystem::remove_all(m_shipped);
        frame->DestroyWindow();
        // Deletions that destroying the windows has queued are carried out now, before the next
        // test builds its own frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Collects the entries in list order, so comparing two results checks the order and the number
    // of entries as well as the texts.
    static std::vector<CString> Items(CComboBox& combo) {
        std::vector<CString> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.push_back(text);
        }
        return out;
    }
    // Reads the entry at the selected index, not the window text. A face that is merely displayed
    // without being selected in the list would not pass.
    static CString Selected(CComboBox& combo) {
        CString text;
        combo.GetLBText(combo.GetCurSel(), text);
        return text;
    }
    CFrameWnd* frame = nullptr;
    ScopedWorkBuffer buffer;
    std::filesystem::path m_shipped;
    CWord* m_defaultCell = nullptr;
    TextFontSpec m_savedDefault;
};

TEST_F(TextBarPanelTest, ShowsTheTextsGeometryFontAndSwitches) {
    auto text = MakeText("AB", nullptr, 12.5);
    text->m_bArtText = 1;
    // Only the first of the two cells is made bold, and that is enough for the bold button to show
    // as checked. The flags are set before Create because the panel reads them there.
    text->GetChar(0, 0)->m_font.bold = 1;
    CPropertyBar bar(frame);
    CTextBarPanel panel(&bar);
    ASSERT_EQ(1, panel.Create(nullptr, text.get(), frame, 1));
    EXPECT_EQ(CString("属性条: 文本"), bar.GetTitle());
    ASSERT_EQ(CTextBarPanel::kButtonTableSize, bar.GetCount());
    struct Button {
        int item;
        UINT id;
        // Positions 21 to 23 are bold, italic and art text. Just bold and art text were set above,
        // so the middle one has to be unchecked.
        bool checked;
    } buttons[] = {{21, 3022, true}, {22, 3023, false}, {23, 3026, true}};
    for (const Button& b : buttons) {
        EXPECT_EQ(b.id, bar.GetItemID(b.item));
        EXPECT_TRUE(bar.GetButtonStyle(b.item) & TBBS_CHECKBOX) << b.id;
        EXPECT_EQ(b.checked, (bar.GetButtonStyle(b.item) & TBBS_CHECKED) != 0) << b.id;
    }
    // The header is in design units of 0.01 mm. The expected centre goes through the conversion
    // the display uses, and 0.005 allows for half of the second decimal.
    const DrawObjectHeader& h = text->m_header;
    struct Edit {
        CEditEx& edit;
        double value, divisor, maximum, minimum;
    } edits[] = {
        {panel.m_editX, DesignToDisplayUnits(h.centreX, true), 10.0, 1000000.0, -1000000.0},
        {panel.m_editY, DesignToDisplayUnits(h.centreY, true), 10.0, 1000000.0, -1000000.0},
        {panel.m_editScaleX, 100.0, 0.2, 100000.0, 0.0},
        {panel.m_editScaleY, 100.0, 0.2, 100000.0, 0.0},
        {panel.m_editAngle, 0.0, 0.2, 360.0, -360.0},
    };
    for (const Edit& e : edits) {
        EXPECT_NEAR(e.value, e.edit.GetValue(), 0.005) << e.edit.GetDlgCtrlID();
        // Limits and divisors are compared exactly, which works for 0.2 because both sides are the
        // same literal value stored without arithmetic.
        EXPECT_EQ(e.divisor, e.edit.m_dSpinDivisor) << e.edit.GetDlgCtrlID();
        EXPECT_EQ(e.maximum, e.edit.m_dMaximum) << e.edit.GetDlgCtrlID();
        EXPECT_EQ(e.minimum, e.edit.m_dMinimum) << e.edit.GetDlgCtrlID();
    }
    EXPECT_NEAR((h.bounds.right - h.bounds.left) * 0.01, panel.m_editWidth.GetValue(), 0.005);
    EXPECT_EQ(0.1, panel.m_editWidth.m_dMinimum);
    for (UINT id : {3018u, 3019u, 3027u}) EXPECT_NE(nullptr, bar.GetDlgItem(static_cast<int>(id))) << id;

    CRect face;
    panel.m_comboFace.GetWindowRect(&face);
    EXPECT_EQ(140, face.Width());
    EXPECT_EQ(InstalledFaces(), Items(panel.m_comboFace));
    EXPECT_EQ(text->GetChar(0, 0)->m_font.face, Selected(panel.m_comboFace));
    // 12.5 is not one of the 17 standard sizes, so it stands in front of them with two decimals,
    // which makes 18 entries with the text's own size at index 0.
    const std::vector<CString> sizes{"12.50", "6",  "7",  "8",  "9",  "10", "11",  "12",  "14",
                                     "16",    "18", "24", "36", "48", "72", "100", "150", "200"};
    EXPECT_EQ(sizes, Items(panel.m_comboSize));
    EXPECT_EQ(0, panel.m_comboSize.GetCurSel());
    EXPECT_EQ(CString("12.50"), panel.m_comboSize.GetWindowText());

    // Another text: its values replace the shown ones.
    auto other = MakeText("C", nullptr, 20.0);
    // The entry for the old size is replaced, not kept beside the new one, so the list stays at 18
    // entries. The new text has no art text flag, and its button is cleared.
    panel.Update(nullptr, other.get(), frame, 1);
    EXPECT_EQ(CString("20.00"), panel.m_comboSize.GetWindowText());
    EXPECT_EQ(sizes.size(), Items(panel.m_comboSize).size());
    EXPECT_NEAR(DesignToDisplayUnits(other->m_header.centreX, true), panel.m_editX.GetValue(), 0.005);
    EXPECT_FALSE(bar.GetButtonStyle(23) & TBBS_CHECKED);
}

TEST_F(TextBarPanelTest, TheFaceListFollowsTheCellsMode) {
    struct Row {
        const char* name;
        int libraryCells;  // every visible cell a library cell
        const char* face;
        int objectMode;
        bool libraryList;
        // In object mode the text's cells decide between library and installed faces. In default
        // mode the default cell decides, so the last row gets the installed list although the text
        // itself has library cells, with Script placed in front of it.
        bool faceFirst;  // the list lacks the face: it is shown first
    } rows[] = {
        {"installed face", 0, nullptr, 1, false, false},
        {"library cells", 1, "Script", 1, true, false},
        {"missing face", 0, "NoSuchFace", 1, false, true},
        {"letter library as the default of new texts", 1, "Script", 0, false, true},
    };
    for (const Row& r : rows) {
        auto text = MakeText("AB");
        for (int i = 0; i < text->GetCharCount(0); ++i) {
            CWord* cell = text->GetChar(i, 0);
            if (r.libraryCells) cell->SetModeValue(CWord::kLibraryMode);
            if (r.face) cell->m_font.face = r.face;
        }
        // The default cell is shared, so this face stays in force after the row, until TearDown
        // puts the saved font back.
        if (!r.objectMode && r.face) m_defaultCell->m_font.face = r.face;
        // This is a copy of the name, taken before the panel exists. The comparison at the end of
        // the loop can therefore notice a panel that writes to the cell it shows.
        const CString shown = r.objectMode ? text->GetChar(0, 0)->m_font.face : m_defaultCell->m_font.face;
        CPropertyBar bar(frame);
        CTextBarPanel panel(&bar);
        ASSERT_EQ(1, panel.Create(nullptr, text.get(), frame, r.objectMode)) << r.name;
        std::vector<CString> expected =
            r.libraryList ? std::vector<CString>{"BlockLetters", "Script"} : InstalledFaces();
        // A face missing from the list is added at index 0 so that it can be selected. For
        // NoSuchFace the list is NoSuchFace followed by the installed faces.
        if (r.faceFirst) expected.insert(expected.begin(), shown);
        EXPECT_EQ(expected, Items(panel.m_comboFace)) << r.name;
        EXPECT_EQ(shown, Selected(panel.m_comboFace)) << r.name;
        // Showing again puts the face in once.
        panel.Update(nullptr, text.get(), frame, r.objectMode);
        EXPECT_EQ(expected, Items(panel.m_comboFace)) << r.name;
        EXPECT_EQ(shown, Selected(panel.m_comboFace)) << r.name;
        // Showing never changes the text nor the default of new texts.
        if (r.face) {
            // The second cell is looked at here because the panel displays the first; neither may
            // be altered by showing.
            EXPECT_EQ(CString(r.face), text->GetChar(1, 0)->m_font.face) << r.name;
        }
        EXPECT_EQ(shown, r.objectMode ? text->GetChar(0, 0)->m_font.face : m_defaultCell->m_font.face) << r.name;
    }
}

// The bar shows the text tool's default text with a face of the program's
// own letter libraries, which no system font list holds: the default of
// new texts keeps it, however often the panel is shown.
TEST_F(TextBarPanelTest, ShowingTheDefaultTextKeepsALetterLibraryFace) {
    m_defaultCell->m_font.face = "Script";
    CPropertyBar bar(frame);
    // No view, text or frame is given and the mode is 0, so the bar makes the panel in its own
    // window and takes the values from the default cell.
    bar.ShowTextPanel(nullptr, nullptr, nullptr, 0);
    CTextBarPanel* panel = bar.GetTextPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(1, panel->IsCreated());
    EXPECT_EQ(CString("Script"), Selected(panel->m_comboFace));
    bar.ShowTextPanel(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(CString("Script"), m_defaultCell->m_font.face);
    // A face the person chooses does become the default.
    testsupport::ChooseItem(&panel->m_comboFace, 1);
    // The list reads Script, then the installed faces, so entry 1 is the first installed face.
    EXPECT_EQ(InstalledFaces()[0], m_defaultCell->m_font.face);
}

TEST_F(TextBarPanelTest, WithoutCellsTheDefaultCellIsShown) {
    CWord* def = m_defaultCell;
    // The last installed face is used so that, with several faces, a list that simply selected its
    // first entry would fail.
    def->m_font.face = InstalledFaces().back();
    def->m_font.size = 10.0;
    CText empty;
    CPropertyBar bar(frame);
    CTextBarPanel panel(&bar);
    ASSERT_EQ(1, panel.Create(nullptr, &empty, frame, 0));
    // The pointers are compared: the panel must work on the shared default cell itself, not on a
    // copy, or its changes would not reach new texts.
    EXPECT_EQ(def, panel.GetCurrentCell());
    EXPECT_EQ(0, panel.IsLibrary());
    EXPECT_EQ(InstalledFaces().back(), Selected(panel.m_comboFace));
    EXPECT_EQ(CString("10.00"), panel.m_comboSize.GetWindowText());
}

TEST_F(TextBarPanelTest, TheBarShowsTextsOnTheTextPanel) {
    auto text = MakeText("A");
    CPropertyBar bar(frame);
    EXPECT_EQ(1, bar.ShowObject(nullptr, text.get(), nullptr, 1));
    ASSERT_NE(nullptr, bar.GetTextPanel());
    EXPECT_EQ(1, bar.GetTextPanel()->IsCreated());
    EXPECT_EQ(CString("属性条: 文本"), bar.GetTitle());
    // A second text updates the same panel.
    CTextBarPanel* first = bar.GetTextPanel();
    auto other = MakeText("B", nullptr, 30.0);
    bar.ShowObject(nullptr, other.get(), nullptr, 1);
    // The same pointer shows that the bar refilled the existing panel and did not build another.
    // Its controls therefore keep their windows between two texts.
    EXPECT_EQ(first, bar.GetTextPanel());
    EXPECT_EQ(CString("30.00"), first->m_comboSize.GetWindowText());
    // Another kind takes the text panel away.
    bar.ShowKindPanel(kTypeCurve, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(nullptr, bar.GetTextPanel());
}

TEST_F(TextBarPanelTest, ChosenFaceAndSizeAndTheSheetReachTheText) {
    // Entry 1 is chosen below, so there must be a second face for the choice to be a change.
    ASSERT_GE(InstalledFaces().size(), 2u);
    auto text = MakeText("AB");
    CPropertyBar bar(frame);
    bar.ShowObject(nullptr, text.get(), nullptr, 1);
    CTextBarPanel& panel = *bar.GetTextPanel();
    testsupport::ChooseItem(&panel.m_comboFace, 1);
    // A size picked from the open list: one choice, one notification.
    panel.m_comboSize.SetCurSel(11);  // "24"
    // SetCurSel sends no notification by itself, so the message a real choice causes is sent by
    // hand: the control's id in the low word, the event in the high word and the list's window in
    // the other parameter. Index 11 is 24 because the text's own size takes index 0.
    bar.SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(CTextBarPanel::kSize, CBN_SELCHANGE)),
                    reinterpret_cast<LPARAM>(panel.m_comboSize.GetSafeHwnd()));
    // A choice applies to the whole text, so the check goes over the cells and not just the first
    // one, which the panel shows.
    for (int i = 0; i < text->GetCharCount(0); ++i) {
        EXPECT_EQ(InstalledFaces()[1], text->GetChar(i, 0)->m_font.face) << i;
        EXPECT_DOUBLE_EQ(24.0, text->GetChar(i, 0)->m_font.size) << i;
    }
    EXPECT_EQ(CString("24.00"), panel.m_comboSize.GetWindowText());

    // The sheet works on a copy: Cancel leaves the text, OK brings the
    // edits over.
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    // Cancel has to come first. It expects the original spacing of 0.1, which would be gone once
    // OK has stored 1.5.
    for (UINT button : {IDCANCEL, IDOK}) {
        driver.scripts.push_back([&](CWnd* w) {
            auto* sheet = static_cast<CTextSheet*>(w);
            sheet->SetActivePage(&sheet->m_editPage);
            // The page takes the spacing in percent, so 150 becomes a factor of 1.5 in the layout.
            testsupport::TypeInto(sheet->m_editPage.GetDlgItem(CTextEditPage::kLetterSpacing), "150");
            testsupport::Click(w->GetDlgItem(static_cast<int>(button)));
        });
        // The frame's command of the sheet button runs it on the shown text.
        panel.OpenTextSheet();
        EXPECT_DOUBLE_EQ(button == IDOK ? 1.5 : 0.1, text->m_layout.charGap) << button;
    }
    // OK hands over the whole page, so what was not edited, the string and the size chosen before,
    // must survive it.
    EXPECT_EQ(CString("AB"), text->GetText());
    EXPECT_DOUBLE_EQ(24.0, text->GetChar(0, 0)->m_font.size);
}

// Bound to the current text of a design: a chosen face, a moved centre and a
// mirror button are one undo step of the view each, and undo gives back the
// text as it was before each of them.
TEST_F(TextBarPanelTest, ChangesOfTheCurrentTextGoThroughTheView) {
    using namespace testsupport;
    ASSERT_GE(InstalledFaces().size(), 2u);
    DialogDriver driver;
    DriverScope scope(&driver);
    CDrawingDoc doc;
    auto* view = new CDrawingView;
    doc.AddView(view);
    // The text is released from its smart pointer because the document takes it over; the test
    // never deletes it.
    CText* text = MakeText("AB").release();
    ObjectPos at;
    ASSERT_TRUE(doc.InsertObject(text, at, 0, 0));
    doc.m_curPos = at;
    // The document and the view each keep their own current position. Both are set to the inserted
    // text so that the panel's edits find it as the current one.
    view->m_curObject = at;
    const CString face = text->GetChar(0, 0)->m_font.face;
    const double centreX = text->m_header.centreX;
    const int firstX = text->GetChar(0, 0)->m_header.bounds.left;
    // Steps are counted from here, so whatever the insertion recorded does not matter.
    const int start = view->Editing().m_undoList.GetCount();
    {
        // The inner block ends the panel and the bar before the undo steps run and before the view
        // they were given is deleted.
        CPropertyBar bar(frame);
        CTextBarPanel panel(&bar);
        ASSERT_EQ(1, panel.Create(view, text, frame, 1));
        // Picks whichever of the first two faces is not in use, so the choice is a real change and
        // leaves an undo step.
        const int other = face == InstalledFaces()[0] ? 1 : 0;
        panel.m_comboFace.SetCurSel(other);
        bar.SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(CTextBarPanel::kFace, CBN_SELCHANGE)),
                        reinterpret_cast<LPARAM>(panel.m_comboFace.GetSafeHwnd()));
        // An edit through the view may put another object in the text's place, so the pointer is
        // fetched again by position after every change.
        text = static_cast<CText*>(doc.GetObjectAtPos(at));
        EXPECT_EQ(InstalledFaces()[other], text->GetChar(0, 0)->m_font.face);
        EXPECT_EQ(start + 1, view->Editing().m_undoList.GetCount());
        panel.Update(view, text, frame, 1);
        TypeInto(&panel.m_editX, "50");
        // Typing alone does not commit the value; the edit has to lose the focus. 50 mm then
        // becomes a centre of 5000 design units.
        panel.m_editY.SetFocus();
        text = static_cast<CText*>(doc.GetObjectAtPos(at));
        EXPECT_NEAR(5000.0, text->m_header.centreX, 1.0);
        EXPECT_EQ(start + 2, view->Editing().m_undoList.GetCount());
        panel.MirrorText(true);
        text = static_cast<CText*>(doc.GetObjectAtPos(at));
        // The left side is the place the first letter would have if the text had just moved. With
        // a start at 100 and a centre at 600 that is 100 - 600 + 5000 = 4500; mirrored, the letter
        // must be somewhere else.
        EXPECT_NE(firstX - RoundToNearest(centreX) + 5000, text->GetChar(0, 0)->m_header.bounds.left);
        EXPECT_EQ(start + 3, view->Editing().m_undoList.GetCount());
        panel.DestroyControls();
    }
    // Three changes made three steps, so three undos return to the state recorded at the start:
    // face, centre and first letter.
    for (int i = 0; i < 3; ++i) EXPECT_NE(0, view->Editing().UndoLastStep()) << i;
    EXPECT_TRUE(driver.boxes.empty());
    text = static_cast<CText*>(doc.GetObjectAtPos(at));
    EXPECT_NEAR(centreX, text->m_header.centreX, 1.0);
    EXPECT_EQ(firstX, text->GetChar(0, 0)->m_header.bounds.left);
    EXPECT_EQ(face, text->GetChar(0, 0)->m_font.face);
    // The view is taken off the document before it is deleted, since the document lives to the end
    // of the test and would keep a dangling pointer.
    doc.RemoveView(view);
    delete view;
}

// Bold and italic: each switch of a shown text is one undo step; the
// art-text switch is the default of new texts.
TEST_F(TextBarPanelTest, SwitchesToggleTheTextOrTheDefaultOfNewTexts) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CDrawingDoc doc;
    auto* view = new CDrawingView;
    doc.AddView(view);
    CText* text = MakeText("AB").release();
    ObjectPos at;
    ASSERT_TRUE(doc.InsertObject(text, at, 0, 0));
    doc.m_curPos = at;
    view->m_curObject = at;
    // Reads the second cell because the panel displays the first: a switch that changed just the
    // shown letter would go unnoticed otherwise. The text is looked up by position on every call.
    auto flags = [&] {
        auto* t = static_cast<CText*>(doc.GetObjectAtPos(at));
        const CWord* last = t->GetChar(1, 0);
        return std::vector<int>{last->m_font.bold, last->m_font.italic};
    };
    const std::vector<int> before = flags();
    const int start = view->Editing().m_undoList.GetCount();
    {
        CPropertyBar bar(frame);
        CTextBarPanel panel(&bar);
        ASSERT_EQ(1, panel.Create(view, text, frame, 1));
        for (int i = 0; i < 2; ++i) {
            // False switches bold and true switches italic. After pass i there are i + 1 new
            // steps, and the button at the matching offset from the bold item is checked.
            panel.ToggleFontFlag(i == 1);
            EXPECT_NE(before[static_cast<size_t>(i)], flags()[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(start + i + 1, view->Editing().m_undoList.GetCount()) << i;
            EXPECT_TRUE(bar.GetButtonStyle(CTextBarPanel::kBoldItem + i) & TBBS_CHECKED) << i;
        }
        // The art-text switch is no change of a text of the design.
        panel.ToggleArtTextDefault();
        // Still two steps: the third switch changes a setting for new texts and records nothing in
        // the design.
        EXPECT_EQ(start + 2, view->Editing().m_undoList.GetCount());
        panel.DestroyControls();
    }
    for (int i = 0; i < 2; ++i) EXPECT_NE(0, view->Editing().UndoLastStep()) << i;
    EXPECT_EQ(before, flags());
    EXPECT_TRUE(driver.boxes.empty());
    doc.RemoveView(view);
    delete view;

    const int savedDefault = g_letteringFrame.bArtTextDefault;
    // Starting from a known 0 makes the expected result of one toggle 1. The value is global, so
    // the one found here is put back at the end.
    g_letteringFrame.bArtTextDefault = 0;
    CPropertyBar bar(frame);
    CTextBarPanel panel(&bar);
    // Neither a view nor a text is given; in default mode the panel can still be created.
    ASSERT_EQ(1, panel.Create(nullptr, nullptr, frame, 0));
    panel.ToggleArtTextDefault();
    EXPECT_EQ(1, g_letteringFrame.bArtTextDefault);
    EXPECT_TRUE(bar.GetButtonStyle(CTextBarPanel::kBoldItem + 2) & TBBS_CHECKED);
    g_letteringFrame.bArtTextDefault = savedDefault;
}

TEST_F(TextBarPanelTest, InputMethodTextReachesTheSizeBox) {
    auto text = MakeText("A");
    CPropertyBar bar(frame);
    CTextBarPanel panel(&bar);
    ASSERT_EQ(1, panel.Create(nullptr, text.get(), frame, 1));
    // The box is emptied first, so the text found afterwards can come just from the input method.
    // It stays 12 and is not formatted as 12.00.
    panel.m_comboSize.SetWindowText("");
    CommitInput(&panel.m_comboSize, "12");
    EXPECT_EQ(CString("12"), panel.m_comboSize.GetWindowText());
}

}  // namespace

}  // namespace test_file_ui_textpanel_test
