// The insert-text dialog (286), driven as a person would, with satin
// letter libraries in a private data folder; and command 32953 of the view,
// which opens it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "lettering/text.h"
#include "tests/lettering/letteringtestsupport.h"
#include "ui/sheets/artshapepage.h"
#include "ui/dialogs/inserttextdlg.h"
#include "ui/sheets/textsheet.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"
#include <QImage>
#include <QInputMethodEvent>

namespace test_file_ui_inserttext_test {

using namespace lettertest;
using namespace testsupport;

namespace {

// Ids of the dialog's controls: the face's name, the text, the size and the list of faces.
constexpr int kIdFace = 1037;
constexpr int kIdText = 1038;
constexpr int kIdSize = 1039;
constexpr int kIdFaceList = 1050;

// Writes a library holding one stroke for each character code.
void WriteLibrary(const char* face, std::initializer_list<int> codes) {
    // Each code is written by a call of its own and adds to the same file, so a library can be
    // built up letter by letter. A code may be one byte or a double-byte one such as 0xD0E5.
    for (int code : codes) {
        CWord cell;
        MakeLibraryCell(cell, code, face, {MakeStroke(100, 200, 1100)});
        CString path;
        // An ASSERT that fails here ends only this helper; the test that called it runs on.
        ASSERT_TRUE(UserFontLibPath(CString(face), path));
        ASSERT_TRUE(cell.WriteToFontLibrary(path, 0, 0, 600, 1000, 10));
    }
}
void WriteLibrary(const char* face, const char* letters) {
    // The cast keeps bytes above 127 from turning into negative codes where char is signed.
    for (const char* p = letters; *p; ++p) WriteLibrary(face, {static_cast<unsigned char>(*p)});
}

std::string TextOf(CWnd* dlg, int id) {
    CString s;
    dlg->GetDlgItemText(id, s);
    return s.c_str();
}

// Sets an edit's whole text at once, as a paste does.
void PasteInto(CWnd* dlg, int id, const char* text) { dlg->GetDlgItem(id)->SetWindowText(text); }

// Adds a dialog driver to the private data folder of the base fixture. The driver is a member, so
// TearDown must take it out of the window layer before the fixture is destroyed.
class InsertTextTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // Fixed base units make the dialogs the same size whatever font the machine has. TearDown
        // sets them back to zero so that other tests are not affected.
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        previous = stitchora::win::SetTestDriver(&driver);
    }
    void TearDown() override {
        stitchora::win::SetTestDriver(previous);
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        LibraryTest::TearDown();
    }
    DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
};

TEST_F(InsertTextTest, ThePreviewShowsTheSizeRoundedUpToTwentyMillimetres) {
    struct Row {
        double size;
        int side;
    };
    // The fraction is dropped before rounding: 20.5 counts as 20 and stays at 20, while 25 goes up
    // to 40. 20 is also the smallest side, so 0.5 gives 20.
    const Row rows[] = {{25.0, 40}, {10.0, 20}, {20.0, 20}, {20.5, 20}, {0.5, 20}, {999.0, 1000}};
    for (const Row& r : rows) EXPECT_EQ(r.side, CInsertTextDlg::PreviewSideMM(r.size)) << r.size;
}

// LibA holds A and B, LibB only A. The two ways to meet a missing letter end differently: a new
// text with one is refused as a whole, while a change of library keeps the letters it has.
TEST_F(InsertTextTest, TypedTextBecomesALibraryTextAndMissingLettersAreRefused) {
    WriteLibrary("LibA", "AB");
    WriteLibrary("LibB", "A");
    CInsertTextDlg dlg(1, {CString("LibA"), CString("LibB")});
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ("LibA", TextOf(w, kIdFace));
        EXPECT_EQ("10.00", TextOf(w, kIdSize));
        EXPECT_FALSE(w->GetDlgItem(1043)->IsWindowEnabled()) << "no bold for libraries";
        TypeInto(w->GetDlgItem(kIdText), "AB");
        EXPECT_EQ("AB", TextOf(w, kIdText));
        // A letter the library lacks is refused and the text stays.
        PasteInto(w, kIdText, "ABC");
        ASSERT_EQ(1u, driver.boxes.size());
        EXPECT_EQ("以下输入文字在挨针字库中不存在: \nC", driver.boxes[0]);
        EXPECT_EQ("AB", TextOf(w, kIdText));
        // A library without B keeps only the held letters.
        ClickListItem(w->GetDlgItem(kIdFaceList), 1);
        EXPECT_EQ("LibB", TextOf(w, kIdFace));
        ASSERT_EQ(2u, driver.boxes.size());
        EXPECT_EQ("以下输入文字在挨针字库中不存在: \nB", driver.boxes[1]);
        EXPECT_EQ("A", TextOf(w, kIdText));
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    // TakeText hands the finished text over to the caller, who owns it from here on.
    std::unique_ptr<CText> text = dlg.TakeText();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(CString("A"), text->GetText());
    EXPECT_EQ(2, text->GetLibraryModeState());
}

TEST_F(InsertTextTest, TheInputMethodCommitsChineseIntoTheTextBox) {
    WriteLibrary("LibA", {0xD0E5, 0xBBA8});  // 绣 and 花 in GBK
    CInsertTextDlg dlg(1, {CString("LibA")});
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* edit = w->GetDlgItem(kIdText);
        edit->SetFocus();
        // An input method delivers finished characters in one event and not as key presses, so the
        // event is made by hand. sendEvent returns once it has been handled, and the text can be
        // read straight after.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("绣花"));
        QApplication::sendEvent(edit->ClientWidget(), &commit);
        EXPECT_EQ("绣花", TextOf(w, kIdText));
        EXPECT_TRUE(driver.boxes.empty());
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    std::unique_ptr<CText> text = dlg.TakeText();
    ASSERT_NE(nullptr, text);
    // Two characters are counted, not the four bytes they take in GBK.
    EXPECT_EQ(2, text->GetCharCount(1));
}

TEST_F(InsertTextTest, SizesThatAreNoNumberFromOneTo999AreRefused) {
    WriteLibrary("LibA", "A");
    CInsertTextDlg dlg(1, {CString("LibA")});
    driver.scripts.push_back([&](CWnd* w) {
        PasteInto(w, kIdSize, "12.5");
        // The size reaches the member while the dialog is still open, without OK.
        EXPECT_DOUBLE_EQ(12.5, dlg.m_dSize);
        // One value below the range, one above it and one with a letter behind the number. Each
        // must give one message and put back the last good size, written with two decimals.
        for (const char* bad : {"0", "1000", "12a"}) {
            // The messages are cleared in each round so that the count of one holds for this value
            // alone.
            driver.boxes.clear();
            PasteInto(w, kIdSize, bad);
            ASSERT_EQ(1u, driver.boxes.size()) << bad;
            EXPECT_EQ("输入字号值无效,正确范围：1 ~ 999", driver.boxes[0]) << bad;
            EXPECT_DOUBLE_EQ(12.5, dlg.m_dSize) << bad;
            EXPECT_EQ("12.50", TextOf(w, kIdSize)) << bad;
        }
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// Button 1040 with art text on: the shape chosen in the text sheet becomes
// the new text's shape; cancelled, the shape stays.
TEST_F(InsertTextTest, TheArtTextButtonChoosesTheShapeInTheTextSheet) {
    WriteLibrary("LibA", "A");
    for (UINT answer : {IDCANCEL, IDOK}) {
        CInsertTextDlg dlg(1, {CString("LibA")});
        CString title;
        // This script is for the insert dialog and must be queued first. Its click on 1040 opens
        // the text sheet, the second script works that sheet, and only when it has closed does the
        // click return and the first script go on to Cancel.
        driver.scripts.push_back([&](CWnd* w) {
            EXPECT_FALSE(w->GetDlgItem(1040)->IsWindowEnabled());
            Click(w->GetDlgItem(1083));
            // Button 1040 works only while art text is switched on by 1083, so the script checks
            // it before and after that click.
            ASSERT_TRUE(w->GetDlgItem(1040)->IsWindowEnabled());
            Click(w->GetDlgItem(1040));
            Click(w->GetDlgItem(IDCANCEL));
        });
        driver.scripts.push_back([&](CWnd* w) {
            auto* sheet = static_cast<CTextSheet*>(w);
            title = sheet->GetWindowText();
            ASSERT_EQ(&sheet->m_artShapePage, sheet->GetActivePage());
            Click(sheet->m_artShapePage.GetDlgItem(CArtTextShapePage::ButtonIdOfShape(31)));
            Click(w->GetDlgItem(static_cast<int>(answer)));
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ(CString("艺术文本属性"), title) << answer;
        // Only OK in the sheet brings shape 31 over; Cancel leaves the 0 it started with. The
        // insert dialog itself is cancelled in both rounds, and its member still tells the choice.
        EXPECT_EQ(answer == IDOK ? 31 : 0, dlg.m_nArtShape) << answer;
    }
}

// Neither library can be refreshed, and each gets a message of its own, so the first failure must
// not end the run through the list.
TEST_F(InsertTextTest, TheHiddenRefreshButtonNamesEachLibraryItCouldNotRefresh) {
    WriteLibrary("LibA", "A");
    WriteLibrary("LibB", "A");
    CInsertTextDlg dlg(1, {CString("LibA"), CString("LibB")});
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_FALSE(w->GetDlgItem(1250)->IsWindowVisible());
        // No installed face carries these names: nothing can be refreshed.
        w->SendMessage(WM_COMMAND, 1250);
        ASSERT_EQ(2u, driver.boxes.size());
        EXPECT_EQ("Failed to Set Para For Satin Lib:\n\t'LibA'", driver.boxes[0]);
        EXPECT_EQ("Failed to Set Para For Satin Lib:\n\t'LibB'", driver.boxes[1]);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// Adds a document with one layer and a view in a frame, so that the command can be followed from
// the dialog to the object in the layer. The document is a member and is still there when TearDown
// destroys the frame and its child view.
class InsertTextCommandTest : public InsertTextTest {
protected:
    void SetUp() override {
        InsertTextTest::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 1));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        // Inserted objects go to the current layer, and the tests count them in this one.
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
    }
    void TearDown() override {
        frame->DestroyWindow();
        InsertTextTest::TearDown();
    }
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(InsertTextCommandTest, WithoutLibrariesOrWithTextsHiddenNothingOpens) {
    // No library has been written yet, so the command must stop with a message. No script is
    // queued, because no dialog may open.
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::PatternInsertText));
    ASSERT_EQ(1u, driver.boxes.size());
    EXPECT_EQ("无挨针字母库!", driver.boxes[0]);
    WriteLibrary("LibA", "A");
    CText probe;
    TypeSwitches& shown = view->m_typeSwitches;
    // The two switches that show everything must be off as well as the text's own. The assertion
    // below makes sure that the filter really rejects a text before the command is tried.
    shown.flags[TypeSwitches::kShowAll] = shown.flags[TypeSwitches::kShowAllVector] = 0;
    shown.flags[TypeSwitches::PositionOfType(CText::kTypeCode)] = 0;
    ASSERT_FALSE(view->Filter().PassesObjectFilter(&probe));
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::PatternInsertText));
    ASSERT_EQ(2u, driver.boxes.size());
    EXPECT_EQ("输入对象类型被禁止显示!", driver.boxes[1]);
    EXPECT_TRUE(driver.scripts.empty());
}

TEST_F(InsertTextCommandTest, TheTextGoesToThePlacementToolAndAnEmptyOneNowhere) {
    WriteLibrary("LibA", "A");
    // Once nothing is typed at all and once only blanks. OK must count both as no text, with
    // nothing to place and the tool not changed to 51.
    for (const char* blank : {"", "   "}) {
        driver.scripts.push_back([blank](CWnd* w) {
            if (*blank) TypeInto(w->GetDlgItem(kIdText), blank);
            Click(w->GetDlgItem(IDOK));
        });
        view->SendMessage(WM_COMMAND, CommandNumber(CommandId::PatternInsertText));
        EXPECT_EQ(nullptr, view->PlacementPart().m_pReadInObject) << "a text of blanks inserts nothing: '" << blank << "'";
        EXPECT_NE(51, view->m_nTool);
    }
    driver.scripts.push_back([](CWnd* w) {
        TypeInto(w->GetDlgItem(kIdText), "A");
        Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::PatternInsertText));
    // The view still owns the text; the pointer is only borrowed for the checks.
    auto* text = dynamic_cast<CText*>(view->PlacementPart().m_pReadInObject.get());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(CString("A"), text->GetText());
    EXPECT_EQ(51, view->m_nTool);
    EXPECT_EQ(1, view->PlacementPart().m_nReadInKind);
    EXPECT_EQ(0, layer->m_objects.GetCount()) << "placed by the user later";
}

TEST_F(InsertTextCommandTest, AClickPutsTheTextDownAsOneStep) {
    WriteLibrary("LibA", "A");
    // The tool starts as 16 so that the 1 at the end shows a real change to the pick tool, and not
    // a return to the tool used before.
    view->m_nTool = 16;
    driver.scripts.push_back([](CWnd* w) {
        TypeInto(w->GetDlgItem(kIdText), "A");
        Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::PatternInsertText));
    ASSERT_EQ(51, view->m_nTool);
    // Kept to show later that the very same object ends up in the layer and not a copy of it.
    CObject* text = view->PlacementPart().m_pReadInObject.get();
    // Every move draws the text with its outline and takes it off again.
    const QImage before = view->ShownImage().copy();
    // Two moves, so that the second has to take off what the first one drew before it draws the
    // text at the new place.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(100, 100));
    view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(140, 120));
    const QImage shown = view->ShownImage().copy();
    EXPECT_NE(before, shown);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(140, 120));
    view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(140, 120));
    ASSERT_EQ(1, layer->m_objects.GetCount());
    EXPECT_EQ(text, layer->m_objects.GetHead());
    // The layer has the object now, so the placement must have let go of it.
    EXPECT_EQ(nullptr, view->PlacementPart().m_pReadInObject);
    // The whole insertion must be one entry in the undo list, carrying the command's number and
    // name.
    ASSERT_EQ(1, view->Editing().m_undoList.GetCount());
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(1000, step->m_nNumber);
    EXPECT_EQ(32953, step->m_nCommand);
    EXPECT_EQ(std::string("插入文字"), std::string(step->m_strName));
    // The pick tool follows the insertion.
    EXPECT_EQ(1, view->m_nTool);
}

// A text that is still waiting to be placed must not be pushed out by a new one. The dialog's text
// is dropped, the first stays pending and the layer stays empty.
TEST_F(InsertTextCommandTest, APendingReadInRefusesAnotherText) {
    WriteLibrary("LibA", "A");
    auto* first = new CText;
    first->m_header.bounds = {0, 0, 500, 300};
    // From here the view's placement part owns the first text, so the test does not delete it.
    ASSERT_EQ(1, view->PlacementPart().BeginReadInPlacement(first, 1));
    // The dialog's clicks reach the dialog, not the capturing view.
    ReleaseCapture();
    driver.scripts.push_back([](CWnd* w) {
        TypeInto(w->GetDlgItem(kIdText), "A");
        Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::PatternInsertText));
    EXPECT_EQ(first, view->PlacementPart().m_pReadInObject.get());
    EXPECT_EQ(0, layer->m_objects.GetCount());
}

}  // namespace

}  // namespace test_file_ui_inserttext_test
