// A print layout sheet run over a new design on the PDF printer (A4,
// 600 dpi, 5 mm edges), as the print-layout command runs it, with a
// driver that answers its dialogs, message boxes and popup menus.
#pragma once
#include <functional>
#include <vector>

#include "foundation/units.h"
#include "platform/win/menu.h"
#include "platform/win/printing/printer.h"
#include "tests/shell/mainframefixture.h"
#include "ui/print/printsheet.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"

namespace printsheettest {

// Answers dialogs and message boxes; a popup menu answers the command in
// choose after its checked entries are recorded.
class SheetDriver : public testsupport::DialogDriver {
public:
    UINT ChoosePopupItem(const CMenu& menu) override {
        checked.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(i);
            if (id && id != static_cast<UINT>(-1) && (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED))
                checked.push_back(id);
        }
        return choose;
    }
    std::vector<UINT> checked;
    UINT choose = 0;
};

class PrintSheetFixture : public mainframetest::MainFrameTest {
protected:
    void SetUp() override {
        if (!stitchora::win::SystemPrinterNames().empty()) GTEST_SKIP() << "a system printer is installed";
        MainFrameTest::SetUp();
        stitchora::win::ResetCurrentPrinter();
        shownUnit = g_nDisplayUnit;
        doc = NewDesign();
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        // A design shows lengths in its grid's unit: the next test starts
        // with the unit it had.
        g_nDisplayUnit = shownUnit;
    }
    // Runs a sheet over the record as the print-layout command does; the
    // script acts while it is open. The record the sheet ends with is
    // taken, and the request of its print buttons.
    INT_PTR Run(const CPrintParams& p, const std::function<void(CPrintSheet&)>& script, int* request = nullptr) {
        CPrintSheet sheet(p, "打印版面设置", frame, 0);
        sheet.m_pView = view;
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        testsupport::DriverScope scope(&dialogs);
        dialogs.scripts.push_back([&](CWnd*) { script(sheet); });
        const INT_PTR result = sheet.DoModal();
        EXPECT_TRUE(dialogs.scripts.empty());
        taken.CopyFrom(sheet.m_PrintParams);
        if (request) *request = sheet.m_nPrintRequest;
        return result;
    }

    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled(); }

    CDrawingDoc* doc = nullptr;
    CDrawingView* view = nullptr;
    SheetDriver dialogs;
    CPrintParams taken;
    int shownUnit = kUnitMM;
};

}  // namespace printsheettest
