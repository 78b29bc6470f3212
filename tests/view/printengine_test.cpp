// The print engine on a recording DC that answers as the PDF printer does
// (A4, 600 dpi, margins 5 mm): page geometry, the design facts, the text
// routines, the process sheet's colour table and values that would break
// the layout.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/printing/printview.h"
#include "print/printengine.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "view/drawcontext.h"

namespace test_file_view_printengine_test {

namespace fs = std::filesystem;

// Records every call and measures the page as the PDF printer does.
class PdfPageDC : public CRecordingDC {
public:
    PdfPageDC() : CRecordingDC(1, 1) { SetDeviceResolution(600, 600); }
    int GetDeviceCaps(int index) const override {
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return 600;
        case PHYSICALWIDTH: return 4958;
        case PHYSICALHEIGHT: return 7017;
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY: return 117;
        case HORZRES: return 4724;
        case VERTRES: return 6783;
        default: return CRecordingDC::GetDeviceCaps(index);
        }
    }
    std::vector<const GdiCall*> Texts() const {
        std::vector<const GdiCall*> out;
        for (const GdiCall& c : Calls())
            if (c.name == "TextOut") out.push_back(&c);
        return out;
    }
};

class PrintEngineTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        OpenFrame();
        engine = view->State().GetPrintEngine();
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override {
        engine->OnEndPrinting();
        CloseFrame();
    }
    // A design of one stitch run per colour, as read from a DST file.
    void ImportColours(int colours) {
        std::vector<unsigned char> dst(512, ' ');
        for (int c = 0; c < colours; ++c) {
            for (int i = 0; i < 10; ++i) dst.insert(dst.end(), {0x01, 0x00, 0x03});
            if (c + 1 < colours) dst.insert(dst.end(), {0x00, 0x00, 0xC3});
        }
        dst.insert(dst.end(), {0x00, 0x00, 0xF3});
        const fs::path file = fs::temp_directory_path() / ("stitchora_colours_" + std::to_string(::getpid()) + ".dst");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(dst.data()), dst.size());
        ASSERT_TRUE(doc.ImportFile(file.string().c_str(), -1, 0));
        fs::remove(file);
    }
    int Begin() { return engine->OnBeginPrinting(&dc, &info); }

    ScopedWorkBuffer buffer;  // the machine readers work in it
    CPrintEngine* engine = nullptr;
    PdfPageDC dc;
    CPrintInfo info;
    testsupport::DialogDriver driver;
};

TEST_F(PrintEngineTest, PageGeometryOfThePdfPrinter) {
    testsupport::DriverScope scope(&driver);
    CPrintParams& p = engine->m_params;
    Begin();
    // The title band of template 0 lies on top of the area.
    EXPECT_EQ(CRect(engine->m_rcPrint), CRect(119, 437, 4605, 6428));
    EXPECT_EQ(engine->m_nTitleY, 237);
    EXPECT_EQ(engine->m_nPageHeadY, 166);
    EXPECT_EQ(engine->m_nPageFootY, 6721);
    EXPECT_EQ(std::vector<int>(engine->m_nColumnX, engine->m_nColumnX + 5), (std::vector<int>{119, 1240, 2362, 3483, 4605}));
    EXPECT_EQ(info.GetMaxPage(), 1u);

    p.nTemplate = 2;
    Begin();
    EXPECT_EQ(engine->m_rcPrint.top, 717);
    p.nTemplate = 0;
    p.tp0_bSelect[1] = 0;
    Begin();
    EXPECT_EQ(engine->m_rcPrint.top, 237);
    p.nTop = 4;
    Begin();
    EXPECT_EQ(engine->m_rcPrint.top, 0);
    EXPECT_TRUE(driver.boxes.empty());

    // Pages run across first, then down.
    engine->m_nPagesAcross = 3;
    engine->m_nPagesDown = 2;
    engine->m_nPageCount = 6;
    int row = 0, column = 0;
    info.m_nCurPage = 5;
    EXPECT_EQ(engine->GetPagePosition(&info, &row, &column), 1);
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(2, 2));
    info.m_nCurPage = 6;
    engine->GetPagePosition(&info, &row, &column);
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(2, 3));
}

TEST_F(PrintEngineTest, DesignFacts) {
    CPrintParams& p = engine->m_params;
    DesignInfo& d = engine->m_designInfo;
    d.precision = 0.1;
    d.colourBlocks = {{3, 10, 100.0, 4, 0}, {3, 5, 50.0, 4, 0}, {7, 8, 80.0, 9, 0}};
    d.colourCount[3] = 15;
    d.colourLength[3] = 150.0;
    d.colourCount[7] = 8;
    d.colourLength[7] = 80.0;
    d.statWords[DesignInfo::kColourChanges] = 2;
    d.extent = {0, 0, 12345, 6780};

    p.bChgColorSequence = 0;
    engine->FillDesignFacts(&doc);
    EXPECT_EQ(p.nPrintColorCount, 2);
    EXPECT_EQ(std::string(p.strItemText[14]), "2");
    EXPECT_EQ(std::string(p.strItemLabel[14]), "颜色");
    p.bChgColorSequence = 1;
    engine->FillDesignFacts(&doc);
    EXPECT_EQ(p.nPrintColorCount, 3);
    EXPECT_EQ(std::string(p.strItemLabel[14]), "换色数");
    p.bChgColorSequence = 2;
    engine->FillDesignFacts(&doc);
    EXPECT_EQ(p.nPrintColorCount, 2);
    EXPECT_EQ(std::string(p.strItemText[14]), "1");

    p.tp0_nUnit = 1;
    engine->FillDesignFacts(&doc);
    EXPECT_EQ(std::string(p.strItemText[8]).rfind("12.345 x 6.780", 0), 0u) << p.strItemText[8].c_str();
    p.tp0_nUnit = 3;
    engine->FillDesignFacts(&doc);
    EXPECT_EQ(std::string(p.strItemText[8]).rfind("4.8602 x 2.6692", 0), 0u) << p.strItemText[8].c_str();
    // An end point above the start prints a positive y.
    d.firstStitch = {0, 0};
    d.lastStitch = {100, -50};
    p.tp0_nUnit = 0;
    engine->FillDesignFacts(&doc);
    EXPECT_EQ(std::string(p.strItemText[10]), "10.00,5.00");
}

TEST_F(PrintEngineTest, TextRoutines) {
    testsupport::DriverScope scope(&driver);
    CPrintParams& p = engine->m_params;
    Begin();
    CFont* oldFont = dc.SelectObject(engine->m_pContentFont.get());
    dc.ClearCalls();
    engine->DrawTextLine(&dc, &info, 1000, "ABC", 80, 0, 500, 0);
    engine->DrawTextLine(&dc, &info, 1000, "ABC", 80, 0, 50, 0);
    engine->DrawTextLine(&dc, &info, 1000, "第&D日", 80, 0, 1, 0);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    auto texts = dc.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->args[0], 497);
    EXPECT_EQ(texts[1]->args[0], 119);
    EXPECT_EQ(texts[2]->text, "第" + std::to_string(local.tm_mday) + "日");

    // The blank of a spaced text is a gap of a quarter to half the height.
    for (const auto& [spacing, gap] : {std::pair{2, 20}, std::pair{60, 40}}) {
        dc.ClearCalls();
        DrawSpacedText(&dc, 100, 100, "A B", 80, spacing, -1, nullptr, 0);
        texts = dc.Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1]->args[0] - (100 + dc.GetTextExtent("A").cx), gap) << spacing;
    }

    // A Chinese address wider than the row breaks between characters (in a
    // user item, which prints its text alone).
    std::string address;
    for (int i = 0; i < 120; ++i) address += "地址路";
    for (int& order : p.tp0_nOrder) order = 0;
    p.tp0_nOrder[29] = 1;
    p.strItemText[29] = address.c_str();
    const int order[] = {29};
    dc.ClearCalls();
    const int rows = DrawItemTable(&dc, order, 1, 0, 500, p, engine->m_nColumnX, 0);
    texts = dc.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(rows, static_cast<int>(texts.size()));
    std::string joined;
    for (const GdiCall* t : texts) {
        joined += t->text;
        EXPECT_LT(t->args[0] + dc.GetTextExtent(t->text.c_str()).cx - 3, engine->m_nColumnX[4]);
    }
    EXPECT_EQ(joined, address);

    // More rows than the page holds: the message on the printing pass only.
    dc.SelectObject(oldFont);
    p.nLineSpace = 3000;
    p.tp0_nOrder[4] = 2;
    driver.boxes.clear();
    EXPECT_EQ(Begin(), 0);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(engine->PrintPage(&dc, &info, 0), 0);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "打印纸容纳不下要打印内容，不能进行打印！");
}

TEST_F(PrintEngineTest, ProcessSheetColourTableRows) {
    testsupport::DriverScope scope(&driver);
    engine->m_params.nTemplate = 2;
    for (const auto& [colours, rows] : {std::pair{12, 5}, std::pair{9, 4}}) {
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        ImportColours(colours);
        Begin();
        dc.ClearCalls();
        EXPECT_EQ(engine->PrintPage(&dc, &info, 0), 0);
        // The table's lines across run from the left edge to the picture
        // column; the block lines across run to the right edge.
        const int left = engine->m_rcPrint.left;
        const int x2 = RoundHalfAway(left + (engine->m_rcPrint.right - left) * 0.3218390804597701);
        int across = 0;
        const auto& calls = dc.Calls();
        for (size_t i = 1; i < calls.size(); ++i)
            if (calls[i].name == "LineTo" && calls[i - 1].name == "MoveTo" && calls[i - 1].args[0] == left &&
                calls[i].args[0] == x2 && calls[i].args[1] == calls[i - 1].args[1])
                ++across;
        EXPECT_EQ(across, rows) << colours << " colours";
    }
}

TEST_F(PrintEngineTest, BadValues) {
    testsupport::DriverScope scope(&driver);
    CPrintParams& p = engine->m_params;
    p.tp0_fColumn = 15;
    Begin();
    EXPECT_EQ(PrintColumnCount(p), 10);
    EXPECT_EQ(engine->m_nColumnX[10], engine->m_rcPrint.right);
    EXPECT_EQ(engine->m_nColumnX[1], engine->m_rcPrint.left + (engine->m_rcPrint.right - engine->m_rcPrint.left) / 10);

    // A scale of 0 kept as a custom scale: the job still ends.
    p.tp0_nScaleSelect = 2;
    p.tp0_fScale = 0.0;
    p.tp0_nRuler = 0;
    view->OnBeginPrinting(&dc, &info);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    view->OnPrint(&dc, &info);
    view->OnEndPrinting(&dc, &info);

    // A page-head picture path naming a FIFO draws nothing and does not block.
    const fs::path fifo = fs::temp_directory_path() / ("stitchora_fifo_" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(IsSafePictureFile(fifo.string().c_str()));
    EXPECT_FALSE(IsSafePictureFile(fs::temp_directory_path().string().c_str()));
    p.bPageHeadImageFile = 1;
    p.sPHImageFilePath = fifo.string().c_str();
    DrawContext ctx;
    ctx.pDC = &dc;
    dc.ClearCalls();
    engine->DrawPageHeadPicture(&ctx, 100, p.sPHImageFilePath, 200, 0);
    EXPECT_TRUE(dc.Calls().empty());
    fs::remove(fifo);
}

}  // namespace test_file_view_printengine_test
