// The text property sheet and its text edit page, answered by the driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/restext.h"
#include "foundation/sheetstartpage.h"
#include "lettering/facelist.h"
#include "platform/base/profile.h"
#include "shell/objectproperties.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/workbuffer.h"
#include "tests/ui/texttestsupport.h"
#include "ui/sheets/textsheet.h"

namespace test_file_ui_textsheet_test {

using namespace testsupport;
using texttest::CommitInput;
using texttest::MakeText;

namespace {

// Runs the text property sheet and checks which pages it has, what its edit page shows and
// accepts, and when changes reach the text. The pages work on values of their own; a text changes
// when its owner applies the edit page after OK, as the Run helper does, or when the properties
// command does so itself. Scripts run inside DoModal and leave their findings in local variables,
// which are compared once the sheet has closed. A profile file made for the fixture holds the page
// the sheet was last closed on, so tests do not influence each other.
std::string Escaped(const CString& s) {
    std::string out;
    for (const char* p = s.c_str(); *p; ++p) out += *p == '\r' ? std::string("\\r") : *p == '\n' ? std::string("\\n") : std::string(1, *p);
    return out;
}

// The messages are compared byte for byte with this text. The size test also checks that it equals
// the string from the resources.
constexpr char kInvalidSize[] = "输入字号值无效,正确范围：1 ~ 999";

class TextSheetTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        m_path = (std::filesystem::temp_directory_path() / "textsheet_test.ini").string();
        // A file left by a broken run could hold a start page, so it is removed before the profile
        // is pointed at it.
        std::remove(m_path.c_str());
        SetProfilePath(m_path.c_str());
    }
    void TearDown() override {
        SetProfilePath("");
        std::remove(m_path.c_str());
        TemplateTest::TearDown();
    }
    // Opens the sheet on the text; the script gets the sheet and the edit
    // page (null when the sheet has none), then the button is pressed.
    int Run(CText* text, const std::function<void(CTextSheet&, CTextEditPage*)>& script, UINT button = IDOK,
            CTextSheet** keep = nullptr) {
        CTextSheet sheet(text, 0, "", nullptr, 0, 0);
        driver.scripts.push_back([&](CWnd*) {
            // A page that was not added to the sheet has a negative index. The script then gets
            // null and must check it before use.
            CTextEditPage* page = sheet.GetPageIndex(&sheet.m_editPage) >= 0 ? &sheet.m_editPage : nullptr;
            if (page) sheet.SetActivePage(page);
            script(sheet, page);
            Click(sheet.GetDlgItem(static_cast<int>(button)));
        });
        const int result = static_cast<int>(sheet.DoModal());
        // OK alone leaves the text as it was. Applying the page is the owner's part, and Run plays
        // the owner here.
        if (result == IDOK) sheet.m_editPage.Apply();
        return result;
    }
    static std::vector<CString> Captions(CPropertySheet& sheet) {
        std::vector<CString> out;
        for (int i = 0; i < sheet.GetPageCount(); ++i) out.push_back(sheet.GetPage(i)->GetTabText());
        return out;
    }
    // Replaces the size box's text as a person does: all selected, then
    // typed over.
    static void TypeSize(CTextEditPage* page, const char* typed) {
        // The keys go to the focused window. With everything selected, the first typed character
        // replaces the old size and the rest follow it.
        page->m_comboSize.SetFocus();
        PressKey(Qt::Key_A, Qt::ControlModifier);
        Type(typed);
    }
    std::string m_path;
    ScopedWorkBuffer buffer;
    DialogDriver driver;
    DriverScope scope{&driver};
};

// The border and fill pages are there in each row. The edit page needs a visible letter: a blank
// or an empty string is not enough. A text with both the art text flag and a link line of its own
// gets the two further pages in front.
TEST_F(TextSheetTest, PagesFollowWhatTheTextCarries) {
    struct Row {
        const char* text;
        int artText;
        int ownLink;
        std::vector<CString> captions;
    } rows[] = {
        {"AB", 0, 0, {"编辑字母", "外框", "填充"}},
        {" ", 0, 0, {"外框", "填充"}},
        {"", 1, 1, {"艺术字形状", "连接线", "外框", "填充"}},
        {"A", 1, 1, {"艺术字形状", "连接线", "编辑字母", "外框", "填充"}},
    };
    for (const Row& r : rows) {
        auto text = MakeText(r.text);
        text->m_bArtText = r.artText;
        text->m_bOwnLinkLine = r.ownLink;
        std::vector<CString> captions;
        // The captions are collected while the sheet is open, and Cancel keeps the run from
        // changing the text.
        Run(text.get(), [&](CTextSheet& sheet, CTextEditPage*) { captions = Captions(sheet); }, IDCANCEL);
        EXPECT_EQ(r.captions, captions) << '"' << r.text << '"';
    }
}

TEST_F(TextSheetTest, ShowsTheTextAndAppliesOnlyWhenTheOwnerAsks) {
    auto text = MakeText("AB\rC", nullptr, 12.0);
    const CString face = text->GetChar(0, 0)->m_font.face;
    CString shownText, shownSize, shownFace, shownLength, shownLetter;
    // The sheet is built here and not through Run, because Run applies the page right after OK and
    // the state in between is what is checked.
    CTextSheet sheet(text.get(), 0, "", nullptr, 0, 0);
    driver.scripts.push_back([&](CWnd*) {
        CTextEditPage& page = sheet.m_editPage;
        sheet.SetActivePage(&page);
        shownText = page.GetDlgItem(CTextEditPage::kString)->GetWindowText();
        shownSize = page.m_comboSize.GetWindowText();
        shownFace = page.m_comboFace.GetWindowText();
        shownLength = page.GetDlgItem(CTextEditPage::kOutlineLength)->GetWindowText();
        shownLetter = page.GetDlgItem(CTextEditPage::kLetterSpacing)->GetWindowText();
        TypeInto(page.GetDlgItem(CTextEditPage::kLetterSpacing), "150");
        TypeInto(page.GetDlgItem(CTextEditPage::kLineSpacing), "80");
        CWnd* edit = page.GetDlgItem(CTextEditPage::kString);
        edit->SetFocus();
        // Ctrl+End puts the caret behind the last letter, so Return and D add a third line and do
        // not split an existing one.
        PressKey(Qt::Key_End, Qt::ControlModifier);
        PressKey(Qt::Key_Return, Qt::NoModifier, "\r");
        Type("D");
        Click(sheet.GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, sheet.DoModal());
    // The text separates lines with a carriage return alone, while the edit shows a carriage
    // return and a line feed. Apply has to turn them back, which the later comparison checks.
    EXPECT_EQ(CString("AB\r\nC"), shownText);
    EXPECT_EQ(CString("12.00"), shownSize);
    EXPECT_EQ(face, shownFace);
    CString length;
    // The length is computed before Apply, while the text is still the one the page measured. The
    // factor 0.01 turns design units into millimetres.
    length.Format("%.2f", text->GetLength() * 0.01);
    EXPECT_EQ(length, shownLength);
    EXPECT_EQ(CString("10.00"), shownLetter);
    // Nothing reaches the text before the owner applies the page.
    EXPECT_EQ(CString("AB\rC"), text->GetText());
    EXPECT_DOUBLE_EQ(0.1, text->m_layout.charGap);
    sheet.m_editPage.Apply();
    EXPECT_EQ(std::string("AB\rC\rD"), std::string(text->GetText().c_str())) << Escaped(text->GetText());
    // Spacings are percentages on the page and factors in the layout: 10.00 stood for 0.1, 150
    // becomes 1.5 and 80 becomes 0.8.
    EXPECT_DOUBLE_EQ(1.5, text->m_layout.charGap);
    EXPECT_DOUBLE_EQ(0.8, text->m_layout.lineGap);
    EXPECT_DOUBLE_EQ(12.0, text->GetChar(0, 0)->m_font.size);
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(TextSheetTest, TypedSizesOutsideOneTo999AreRefused) {
    auto text = MakeText("A");
    // Each key is checked: a refused key leaves what was typed before it.
    struct Row {
        const char* typed;
        double size;         // in force afterwards
        int refusals;        // messages shown
        // A size that is not in the list is placed at its front while typing. For 36 the first key
        // gives 3, which is put there; 36 is already an entry, so 3 remains first. For 1000 the
        // sizes 1, 10 and 100 are accepted in turn and the fourth key is refused, which leaves 100
        // in force.
        const char* first;   // the size box's first entry afterwards
    } rows[] = {{"12.5", 12.5, 0, "12.5"},
                {"0", 10.0, 1, "10.00"},
                {"1000", 100.0, 1, "1"},  // "10" and "100" are entries of their own
                {"12a", 12.0, 1, "1"},
                {"36", 36.0, 0, "3"}};
    for (const Row& r : rows) {
        driver.boxes.clear();
        double size = 0.0;
        CString entry;
        // Cancel closes the sheet, so the text keeps its size of 10 for the next row; the row that
        // types 0 relies on that.
        Run(text.get(), [&](CTextSheet&, CTextEditPage* page) {
            ASSERT_NE(page, nullptr);
            TypeSize(page, r.typed);
            size = page->m_dSize;
            page->m_comboSize.GetLBText(0, entry);
        }, IDCANCEL);
        EXPECT_DOUBLE_EQ(r.size, size) << r.typed;
        ASSERT_EQ(static_cast<size_t>(r.refusals), driver.boxes.size()) << r.typed;
        for (const std::string& box : driver.boxes) EXPECT_EQ(kInvalidSize, box) << r.typed;
        EXPECT_EQ(CString(r.first), entry) << r.typed;
    }
    EXPECT_EQ(CString(kInvalidSize), CString(LoadResString(CTextEditPage::kInvalidSizeMessage, 0)));
}

TEST_F(TextSheetTest, PreviewFaceOfALibraryThatIsNoInstalledFace) {
    struct Row {
        const char* face;
        int library;
        std::vector<CString> installed;
        // A library face has no installed font to draw with, so Courier New stands in if it is
        // installed, and otherwise Arial in this list. An installed name is kept even with the
        // library flag, and without the flag the name is returned unchanged.
        const char* preview;
    } rows[] = {
        {"MyLetters", 1, {"Arial", "Courier New"}, "Courier New"},
        {"MyLetters", 1, {"Arial", "DejaVu Sans"}, "Arial"},
        {"Arial", 1, {"Arial", "Courier New"}, "Arial"},
        {"MyLetters", 0, {"Arial", "Courier New"}, "MyLetters"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CString(r.preview), TextPreviewFace(r.face, r.library, r.installed)) << r.face << r.library;

    // A text of library cells: bold and italic are off, the preview is the
    // stand-in face.
    auto text = MakeText("AB");
    for (int i = 0; i < text->GetCharCount(0); ++i) {
        text->GetChar(i, 0)->SetModeValue(CWord::kLibraryMode);
        text->GetChar(i, 0)->m_font.face = "MyLetters";
    }
    CHARFORMAT cf;
    // It starts as TRUE so that a script that stops early fails the check below and does not pass
    // by accident.
    BOOL boldEnabled = TRUE;
    Run(text.get(), [&](CTextSheet&, CTextEditPage* page) {
        // A failed assertion in a script returns from the script alone. Run still presses its
        // button afterwards, so the sheet closes.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(1, page->m_bLibrary);
        page->m_editString.GetDefaultCharFormat(cf);
        boldEnabled = page->m_btnBold.IsWindowEnabled();
    }, IDCANCEL);
    EXPECT_EQ(TextPreviewFace("MyLetters", 1, InstalledFaces()), CString(cf.szFaceName));
    EXPECT_FALSE(boldEnabled);
}

TEST_F(TextSheetTest, BoldAndItalicToggleTheirButtonsAndReachTheText) {
    auto text = MakeText("A");
    Run(text.get(), [&](CTextSheet&, CTextEditPage* page) {
        ASSERT_NE(page, nullptr);
        Click(&page->m_btnBold);
        EXPECT_TRUE(page->m_btnBold.GetState() & BST_PUSHED);
        EXPECT_FALSE(page->m_btnItalic.GetState() & BST_PUSHED);
        Click(&page->m_btnItalic);
        // The second click takes italic back, so the test covers switching off as well as on.
        Click(&page->m_btnItalic);
        CHARFORMAT cf;
        page->m_editString.GetDefaultCharFormat(cf);
        EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
        EXPECT_FALSE(cf.dwEffects & CFE_ITALIC);
    });
    // Run used its default button OK and applied the page, so the pushed state has become the font
    // flag of the letter.
    EXPECT_EQ(1, text->GetChar(0, 0)->m_font.bold);
    EXPECT_EQ(0, text->GetChar(0, 0)->m_font.italic);
}

TEST_F(TextSheetTest, InputMethodTextReachesTheString) {
    auto text = MakeText("A");
    CString shown;
    Run(text.get(), [&](CTextSheet&, CTextEditPage* page) {
        ASSERT_NE(page, nullptr);
        CWnd* edit = page->GetDlgItem(CTextEditPage::kString);
        edit->SetWindowText("");
        CommitInput(edit, "绣花");
        shown = edit->GetWindowText();
        // The page's own string follows the input at once, without waiting for OK or a change of
        // focus.
        EXPECT_EQ(CString("绣花"), page->m_strText);
    }, IDCANCEL);
    EXPECT_EQ(CString("绣花"), shown);
}

TEST_F(TextSheetTest, ReopensOnThePageItWasClosedOn) {
    auto text = MakeText("A");
    text->m_bArtText = 1;
    // Run activates the edit page before it calls the script, so the tab chosen here is the last
    // active page. It is stored although the sheet is cancelled.
    Run(text.get(), [&](CTextSheet& sheet, CTextEditPage*) { ChooseTab(sheet.GetTabControl(), 2); }, IDCANCEL);
    EXPECT_EQ(2, StoredSheetStartPage(CTextSheet::kStartPageKey, 4));
    int openedOn = -1;
    // Run would switch to the edit page before the script could look, so this sheet is opened
    // directly and its first active page is read untouched.
    CTextSheet sheet(text.get(), 0, "", nullptr, 0, 0);
    driver.scripts.push_back([&](CWnd* w) {
        openedOn = sheet.GetActiveIndex();
        Click(w->GetDlgItem(IDCANCEL));
    });
    sheet.DoModal();
    EXPECT_EQ(2, openedOn);
}

// The sheet of the object-properties command: what its pages changed is in
// the text when it returns with OK, the new string as well as a new shape.
TEST_F(TextSheetTest, ThePropertiesCommandsSheetRebuildsTheTextOnOk) {
    auto text = MakeText("AB");
    driver.scripts.push_back([&](CWnd* w) {
        // The command builds the sheet itself, so the script knows it just as the window it is
        // given. The checked cast keeps it from driving a window of another type.
        auto* sheet = dynamic_cast<CTextSheet*>(w);
        if (!sheet) return;
        sheet->SetActivePage(&sheet->m_editPage);
        CWnd* edit = sheet->m_editPage.GetDlgItem(CTextEditPage::kString);
        edit->SetFocus();
        PressKey(Qt::Key_End, Qt::ControlModifier);
        Type("C");
        Click(sheet->GetDlgItem(IDOK));
    });
    // No Apply is called here: when the command returns with OK, the new string must already be in
    // the text.
    ASSERT_EQ(IDOK, EditObjectProperties(text.get(), nullptr, 1, 0));
    EXPECT_EQ(CString("ABC"), text->GetText());

    auto art = MakeText("AB");
    art->m_bArtText = 1;
    art->m_nArtShape = 0;
    art->ReapplyArtText();
    // The rectangle is copied, because OK lays the letters out again and their bounds change with
    // it.
    const RECT straight = art->GetChar(0, 1)->m_header.bounds;
    driver.scripts.push_back([&](CWnd* w) {
        auto* sheet = dynamic_cast<CTextSheet*>(w);
        if (!sheet) return;
        sheet->SetActivePage(&sheet->m_artShapePage);
        Click(sheet->m_artShapePage.GetDlgItem(static_cast<int>(CArtTextShapePage::ButtonIdOfShape(25))));
        Click(sheet->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, EditObjectProperties(art.get(), nullptr, 1, 0));
    EXPECT_EQ(25, art->m_nArtShape);
    // The top guide of shape 25 dips toward the middle: the first letter
    // no longer starts at the text's top.
    EXPECT_GT(art->GetChar(0, 1)->m_header.bounds.top, straight.top);
}

}  // namespace

}  // namespace test_file_ui_textsheet_test
