// A design punched in the real window with the program's default machine
// (全自动单针, a quilting machine whose data is a path) and saved: the
// design information dialog, the process sheet and the open dialog's
// information show the same figures of it. The machine is given the
// outlines, not the stitches: the information dialog's "针数" counts the
// machine's records, which is what the sheet's and the open dialog's "针数"
// show, and its "运针数" the needle points; the thread is as long as the
// outlines.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app_test_support.h"
#include "document/designinfo.h"
#include "document/designreport.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/restext.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/printing/printdialog.h"
#include "platform/win/printing/printer.h"
#include "print/printengine.h"
#include "print/printparams.h"
#include "shell/mainframe.h"
#include "stitchobjects/fillobjects.h"
#include "ui/dialogs/designinfodlg.h"
#include "view/drawingview.h"
#include "view/viewport.h"
#include "view/viewstate.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "toolwalk.h"

namespace test_file_shell_quiltfigures_test {

using namespace ::apptest;

namespace {

constexpr int kOpenInfoBox = 1287;     // the open dialog's "画稿信息"
constexpr int kOpenStitchField = 1291;  // its "针数:"

class QuiltFigures : public ToolWalk {
protected:
    // A tatami punched into a rectangle drawn across the window.
    void PunchTatami(POINT from, POINT to) {
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
        DrawBox(from, to);
        std::vector<CRectangle*> shapes = ObjectsOf<CRectangle>();
        ASSERT_FALSE(shapes.empty());
        view->Selection().ClearSelection(0);
        const ObjectPos pos = doc->FindObjectPos(shapes.back());
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
        view->SendMessage(WM_COMMAND, 5023);  // 他他米
    }
    // The value of the information dialog's row whose label starts with label.
    static std::string Row(CWnd* dlg, const std::string& label) {
        auto* list = dynamic_cast<CListBox*>(dlg->GetDlgItem(CDocInfoDlg::kIdList));
        if (!list) return "no list";
        for (int i = 0; i < list->GetCount(); ++i) {
            const auto* line = reinterpret_cast<const InfoLine*>(list->GetItemData(i));
            if (line && line->kind == InfoLine::kValue && std::string(line->label.c_str()) == label)
                return line->value.c_str();
        }
        return "missing";
    }
    // 文件 › 打印 answered with a PDF file: the words printed on its pages.
    std::string PrintedWords(const std::string& name) {
        const std::filesystem::path pdf = dir / (name + ".pdf"), text = dir / (name + ".txt");
        driver.printForms.push_back(
            [pdf](QDialog& form) { EXPECT_TRUE(testsupport::PrintToPdf(form, pdf.string())); });
        EXPECT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打印(&P)..."}));
        EXPECT_TRUE(driver.printForms.empty());
        const std::string command = "pdftotext -raw '" + pdf.string() + "' '" + text.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(text);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The word printed after the colon that follows label, up to the next
    // blank. (The text taken from the file may spell a character of the
    // label in another form: "长" comes back as its radical.)
    static std::string After(const std::string& words, const std::string& label) {
        const size_t at = words.find(label);
        if (at == std::string::npos) return "no " + label;
        const size_t colon = words.find(':', at);
        if (colon == std::string::npos) return "no colon after " + label;
        size_t from = words.find_first_not_of(' ', colon + 1);
        if (from == std::string::npos) return "";
        const size_t to = words.find_first_of(" \n", from);
        return words.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
};

}  // namespace

TEST_F(QuiltFigures, InformationProcessSheetAndOpenDialogAgreeInQuiltingMode) {
    ASSERT_EQ(doc->m_output.machine.nType, kMachineQuilting) << "the program's default machine";
    PunchTatami({cx - 30, cy - 20}, {cx + 30, cy + 20});
    PunchTatami({cx - 20, cy + 30}, {cx + 25, cy + 50});
    ASSERT_EQ(ObjectsOf<CCeed>().size(), 2u);
    const std::string path = (dir / "quilt.hvd").string();
    driver.scripts.push_back([&](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, path.c_str()); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
    // What the machine is given of the design: the figures every place
    // should show.
    DesignInfo info;
    doc->CollectDesignInfo(info);
    ASSERT_GT(info.recordCount, 0);

    // 文件 › 画稿信息: "针数" counts the machine's records, "运针数" its
    // needle points.
    std::string records, needles, bobbin, top;
    const auto label = [](UINT id) { return std::string(LoadResString(id, 0).c_str()) + ":"; };
    driver.scripts.push_back([&](CWnd* dlg) {
        records = Row(dlg, label(3926));
        needles = Row(dlg, label(4381));
        bobbin = Row(dlg, label(3924));
        top = Row(dlg, label(3923));
        dlg->SendMessage(WM_COMMAND, IDCANCEL);
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "画稿信息(&I)"}));
    EXPECT_EQ(records, std::to_string(info.recordCount));
    EXPECT_EQ(needles, std::to_string(info.statWords[DesignInfo::kStitches]));

    // 文件 › 打印版面设置: the process sheet's "针数" and thread lengths.
    driver.scripts.push_back([&](CWnd* dlg) { dlg->SendMessage(WM_COMMAND, IDCANCEL); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打印版面设置"}));
    CPrintEngine* engine = view->State().GetPrintEngine();
    ASSERT_NE(engine, nullptr);
    const CPrintParams& sheet = engine->m_params;
    EXPECT_EQ(std::string(sheet.strItemText[13].c_str()), records) << "the sheet's 针数";
    // The dialog gives whole machine units (0.1 mm here), the sheet the
    // length itself: the same thread either way, and a path of some
    // centimetres is never 0.00.
    const double precision = doc->m_output.machine.dPrecision;
    EXPECT_NEAR(std::atof(sheet.strItemText[15].c_str()), std::atof(bobbin.c_str()), precision) << bobbin;
    EXPECT_NEAR(std::atof(sheet.strItemText[16].c_str()), std::atof(top.c_str()), precision) << top;
    EXPECT_GT(std::atof(sheet.strItemText[15].c_str()), 100.0) << "底线长";

    // 文件 › 打开 with 画稿信息 ticked and the saved design picked.
    std::string opened;
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* box = w->GetParent();
        auto* infoBox = static_cast<CButton*>(w->GetDlgItem(kOpenInfoBox));
        if (infoBox && infoBox->GetCheck() != BST_CHECKED) testsupport::Click(infoBox);
        // The design's folder typed into the name, then the design picked.
        testsupport::TypeInto(box->GetDlgItem(IDC_FILE_NAME), dir.string().c_str());
        testsupport::Click(box->GetDlgItem(IDOK));
        auto* list = static_cast<CListBox*>(box->GetDlgItem(IDC_FILE_LIST));
        testsupport::ClickListItem(list, list->FindStringExact(-1, "quilt.hvd"));
        opened = w->GetDlgItem(kOpenStitchField)->GetWindowText().c_str();
        testsupport::Click(box->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
    EXPECT_EQ(opened, records) << "the open dialog's 针数";
    for (const std::string& b : driver.boxes) ADD_FAILURE() << b;
}

// The same figures on paper: 文件 › 打印 of the design sheet with its item
// table and of the customer process sheet, in the default quilting machine,
// prints the "针数" and "底线长" that 文件 › 画稿信息 shows.
TEST_F(QuiltFigures, PrintedDesignSheetAndProcessSheetShowTheInformationFigures) {
    if (!stitchora::win::SystemPrinterNames().empty()) GTEST_SKIP() << "a system printer is installed";
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is missing";
    stitchora::win::ResetCurrentPrinter();
    ASSERT_EQ(doc->m_output.machine.nType, kMachineQuilting) << "the program's default machine";
    PunchTatami({cx - 30, cy - 20}, {cx + 30, cy + 20});
    ASSERT_EQ(ObjectsOf<CCeed>().size(), 1u);
    std::string records, bobbin;
    driver.scripts.push_back([&](CWnd* dlg) {
        records = Row(dlg, std::string(LoadResString(3926, 0).c_str()) + ":");
        bobbin = Row(dlg, std::string(LoadResString(3924, 0).c_str()) + ":");
        dlg->SendMessage(WM_COMMAND, IDCANCEL);
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "画稿信息(&I)"}));
    ASSERT_GT(std::atoi(records.c_str()), 0) << records;
    ASSERT_GT(std::atof(bobbin.c_str()), 0.0) << bobbin;

    // The design sheet with the stitch count and the bobbin thread in its
    // item table, in millimetres.
    CPrintParams& p = view->State().GetPrintEngine()->m_params;
    p.nTemplate = 0;
    p.tp0_nUnit = 0;
    for (int item : {13, 15}) {
        p.tp0_bSelect[item] = 1;
        p.tp0_nOrder[item] = ++p.nSelectCount;
    }
    const std::string sheet = PrintedWords("quilt_designsheet");
    EXPECT_EQ(After(sheet, "针数"), records) << sheet;
    const std::string printedBobbin = After(sheet, "底线");
    EXPECT_NEAR(std::atof(printedBobbin.c_str()), std::atof(bobbin.c_str()), doc->m_output.machine.dPrecision)
        << printedBobbin;
    EXPECT_GT(std::atof(printedBobbin.c_str()), 0.0) << sheet;

    // The customer process sheet.
    p.nTemplate = 2;
    const std::string process = PrintedWords("quilt_processsheet");
    EXPECT_EQ(After(process, "针数"), records) << process;
    for (const std::string& b : driver.boxes) ADD_FAILURE() << b;
}

}  // namespace test_file_shell_quiltfigures_test
