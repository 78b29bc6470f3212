// The About box, driven as a person would: its texts, its cut height and
// its link, which opens https addresses only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/restext.h"
#include "platform/win/winres.h"
#include "shell/aboutdlg.h"
#include "shell/stitchoraapp.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_shell_aboutdlg_test {

using namespace testsupport;

namespace {

// The address comes from the test instead of the place the dialog reads it from, so a test decides
// what a click on the icon is given.
class AboutWithAddress : public CAboutDlg {
public:
    explicit AboutWithAddress(const char* address) : m_address(address) {}

protected:
    CString ReadWebAddress() const override { return m_address; }

private:
    CString m_address;
};

// The id must name a control of the box, because the result of GetDlgItem is used unchecked.
std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }

TEST(AboutBox, ShowsTheTitleAndKeepsItsCutHeight) {
    DialogDriver driver;
    DriverScope scope(&driver);
    const std::string title = LoadResString(57352, 0).c_str();
    std::vector<int> heights;
    // The box is opened twice from fresh objects, so a cut that added up from one opening to the
    // next would show as two different heights.
    for (int opening = 0; opening < 2; ++opening) {
        AboutWithAddress dlg("");
        // DoModal blocks until the box closes, so the checks are queued first and run inside it.
        // The click on IDOK at the end is what lets DoModal return.
        driver.scripts.push_back([&](CWnd* w) {
            EXPECT_EQ(std::string(w->GetWindowText().c_str()), title);
            // One name and version: the window's title and what --version
            // prints.
            EXPECT_EQ(Text(w, CAboutDlg::kIdTitle), title + " V5.1.0.1 Beta");
            EXPECT_EQ(Text(w, CAboutDlg::kIdTitle), std::string(ProgramNameAndVersion()));
            // The program's icon on its button.
            auto* icon = dynamic_cast<CButton*>(w->GetDlgItem(CAboutDlg::kIdIcon));
            ASSERT_NE(icon, nullptr);
            EXPECT_NE(icon->GetIcon(), nullptr);
            EXPECT_EQ(stitchora::win::IconImage(icon->GetIcon()).width(), 32);
            EXPECT_EQ(Text(w, CAboutDlg::kIdVisitLabel), "点击访问公司官网");
            EXPECT_EQ(Text(w, CAboutDlg::kIdGoSee), "去看看");
            CRect window, edge;
            w->GetWindowRect(&window);
            w->GetDlgItem(CAboutDlg::kIdCutAt)->GetWindowRect(&edge);
            EXPECT_EQ(window.bottom, edge.top) << "the box ends where control 5296 begins";
            heights.push_back(window.Height());
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    // Two entries prove that the script ran to its end in both openings, and they make the two
    // index accesses below valid.
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_GT(heights[0], 0);
}

TEST(AboutBox, TheIconOpensOnlyHttpsAddressesAndLeavesTheBoxOpen) {
    DialogDriver driver;
    DriverScope scope(&driver);
    struct Row {
        const char* address;
        bool opens;
    } rows[] = {{"https://example.org/stitchora", true},
                {"http://example.org/stitchora", false},
                {"file:///etc/passwd", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.address);
        AboutWithAddress dlg(r.address);
        std::vector<std::string> opened;
        // Records the address and reports success, so no browser is started and the test sees
        // exactly what would have been opened.
        dlg.SetUrlOpener([&](const CString& a) {
            opened.push_back(a.c_str());
            return true;
        });
        // Visibility is checked between the two clicks. After the second one the box would be
        // closed whatever the icon did.
        driver.scripts.push_back([&](CWnd* w) {
            Click(w->GetDlgItem(CAboutDlg::kIdIcon));
            EXPECT_TRUE(w->IsWindowVisible()) << "the box stays open";
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Comparing whole lists checks the count as well as the text: the https row must give one
        // entry, equal to its address, and the http and file rows must give none.
        EXPECT_EQ(opened, r.opens ? std::vector<std::string>{r.address} : std::vector<std::string>{});
    }
}

TEST(AboutBox, LooksAsItsTemplateSays) {
    DialogDriver driver;
    DriverScope scope(&driver);
    AboutWithAddress dlg("");
    // The look is checked from within the script, while the box is on screen, and the click then
    // ends DoModal.
    driver.scripts.push_back([&](CWnd* w) {
        // Only the part above control 5296 (150 dialog units down) shows.
        CheckDialogLook(dlg, 245, 150, "dialog_100");
        Click(w->GetDlgItem(IDOK));
    });
    dlg.DoModal();
}

}  // namespace

}  // namespace test_file_shell_aboutdlg_test
