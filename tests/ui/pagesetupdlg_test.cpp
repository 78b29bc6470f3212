// The page setup dialog driven as a person would.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/profile.h"
#include "platform/win/controls/controls.h"
#include "tests/support/dialog_driver.h"
#include "ui/print/pagesetupdlg.h"

// After the program's headers: Qt's keyword macros would clash with them.
#include <QImage>

namespace test_file_ui_pagesetupdlg_test {

using namespace testsupport;

namespace {

class PageSetup : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        const std::string path = ProfilePath();
        std::remove(path.c_str());
        SetProfilePath(path.c_str());
    }
    void TearDown() override {
        SetProfilePath("");
        std::remove(ProfilePath().c_str());
        TemplateTest::TearDown();
    }
    static std::string ProfilePath() {
        return (std::filesystem::temp_directory_path() / "pagesetupdlg_test.ini").string();
    }
    // Runs the dialog with one script; the result code.
    INT_PTR Run(const std::function<void(CWnd*)>& script) {
        DriverScope scope(&driver);
        dlg = std::make_unique<CPageSetUpDlg>(nullptr, &doc);
        driver.scripts.push_back(script);
        return dlg->DoModal();
    }
    CDrawingDoc doc;
    DialogDriver driver;
    std::unique_ptr<CPageSetUpDlg> dlg;
};

std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }
double Value(CWnd* w, int id) { return std::atof(Text(w, id).c_str()); }
bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
int Selected(CWnd* w, int id) { return static_cast<CComboBox*>(w->GetDlgItem(id))->GetCurSel(); }

}  // namespace

TEST_F(PageSetup, PaperTypesUnitsAndTheSavedDefaults) {
    Run([&](CWnd* w) {
        ChooseComboItem(w->GetDlgItem(1004), 4);  // inch
        ChooseComboItem(w->GetDlgItem(1000), 3);  // A2
        EXPECT_DOUBLE_EQ(24.0, Value(w, 1002));
        EXPECT_DOUBLE_EQ(18.0, Value(w, 1003));
        EXPECT_EQ(3, Selected(w, 1000));  // a chosen paper type stays
        Click(w->GetDlgItem(1231));
        ChooseComboItem(w->GetDlgItem(1004), 2);  // cm
        EXPECT_EQ("60.960", Text(w, 1002));
        EXPECT_EQ("45.720", Text(w, 1003));
        TypeInto(w->GetDlgItem(1002), "50");
        EXPECT_EQ(CPageSetUpDlg::kCustomPaper, Selected(w, 1000));
        Click(w->GetDlgItem(IDCANCEL));
    });
    std::ifstream in(ProfilePath());
    std::stringstream text;
    text << in.rdbuf();
    for (const char* line : {"PageType=3", "PageW=24.000000", "PageUnit=4"})
        EXPECT_NE(std::string::npos, text.str().find(line)) << line;
}

TEST_F(PageSetup, StretchedPictureDisablesColourScaleAndPosition) {
    Run([&](CWnd* w) {
        Click(w->GetDlgItem(1343));
        Click(w->GetDlgItem(1350));
        for (int id : {1009, 1351, 1347, 1348}) EXPECT_FALSE(Enabled(w, id)) << id;
        EXPECT_TRUE(Enabled(w, 1308));
        EXPECT_FALSE(Enabled(w, 1344));  // no picture file
        Click(w->GetDlgItem(1349));
        for (int id : {1351, 1347, 1348}) EXPECT_TRUE(Enabled(w, id)) << id;
        Click(w->GetDlgItem(IDCANCEL));
    });
}

TEST_F(PageSetup, PreviewFollowsTheOrientation) {
    struct Row {
        int radio;
        bool taller;
    } rows[] = {{1006, true}, {1005, false}};
    for (const Row& r : rows) {
        CRect page;
        Run([&](CWnd* w) {
            ChooseComboItem(w->GetDlgItem(1000), 0);  // A00
            Click(w->GetDlgItem(r.radio));
            page = static_cast<CPageSetUpDlg*>(w)->GetPreviewPage();
            Click(w->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.taller, page.Height() > page.Width()) << r.radio;
    }
}

TEST_F(PageSetup, CancelLeavesThePageAndBackground) {
    const PageSize page = doc.m_header.m_page;
    Run([&](CWnd* w) {
        ChooseComboItem(w->GetDlgItem(1000), 1);
        Click(w->GetDlgItem(1343));
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(page.preset, doc.m_header.m_page.preset);
    EXPECT_EQ(page.width, doc.m_header.m_page.width);
    EXPECT_EQ(0, doc.m_bkImage.iMode);

    EXPECT_EQ(IDOK, Run([&](CWnd* w) {
                  Click(w->GetDlgItem(1343));
                  Click(w->GetDlgItem(1349));
                  TypeInto(w->GetDlgItem(1347), "12.5");
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ(1, doc.m_bkImage.iMode);
    EXPECT_EQ(1, doc.m_bkImage.image.iDisplayMode);
    EXPECT_EQ(1250, doc.m_bkImage.image.tlpt.x);
    EXPECT_EQ(page.width, doc.m_header.m_page.width);  // the command applies the page
}

TEST_F(PageSetup, PreviewShowsTheDesignInsideThePage) {
    struct Row {
        const char* name;
        bool withLine;
        bool drawn;
    } rows[] = {{"a design of one line", true, true}, {"layers without objects", false, false}};
    for (const Row& r : rows) {
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        auto* layer = new CLayer(CString("A"));
        if (r.withLine) {
            auto* line = new CLine(0, 0, 4000, 3000);
            SetObjectColor(line, RGB(255, 0, 0), -1);
            layer->AddObject(line);
        }
        doc.m_layers.AddTail(layer);
        doc.RecalcExtent(nullptr, 1, 0);
        int inked = 0;
        CRect page;
        Run([&](CWnd* w) {
            auto* dialog = static_cast<CPageSetUpDlg*>(w);
            page = dialog->GetPreviewPage();
            const QImage* image = dialog->m_preview.Image();
            ASSERT_NE(image, nullptr) << r.name;
            // Inside the frame only the design differs from the white page.
            for (int y = page.top + 1; y < page.bottom - 1; ++y)
                for (int x = page.left + 1; x < page.right - 1; ++x)
                    if ((image->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++inked;
            Click(w->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.drawn, inked > 0) << r.name;
    }
}

}  // namespace test_file_ui_pagesetupdlg_test
