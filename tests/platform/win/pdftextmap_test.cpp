#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/gdi/gdiobj.h"
#include "platform/win/printing/pdftextmap.h"
#include "platform/win/printing/printer.h"

namespace test_file_platform_win_pdftextmap_test {

namespace fs = std::filesystem;
using stitchora::win::MendPdfTextMaps;

namespace {

// A PDF of the writer's layout: one ToUnicode table, a cross-reference
// table with the objects' offsets, the startxref offset.
std::string Pdf(const std::string& cmapBlocks) {
    const std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                             "/CMapName /Adobe-Identity-UCS def\n1 begincodespacerange\n<0000> <FFFF>\n"
                             "endcodespacerange\n" +
                             cmapBlocks + "endcmap\nend\nend\n";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 3 0 R >>",
        "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream",
        "<< /Type /Pages /Kids [] /Count 0 >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t o : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
        pdf += line;
    }
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// The table's text between "stream" and "endstream" of object 2.
std::string TableOf(const std::string& pdf) {
    const size_t at = pdf.find("2 0 obj");
    const size_t data = pdf.find("stream\n", at) + 7;
    return pdf.substr(data, pdf.find("endstream", data) - data);
}

// Every "n" entry of the cross-reference table points at "k 0 obj" of its
// own number, and startxref at the table; the table's length is its own.
void ExpectConsistent(const std::string& pdf) {
    const size_t start = pdf.rfind("startxref");
    const size_t xref = std::stoul(pdf.substr(start + 10));
    ASSERT_EQ(pdf.compare(xref, 4, "xref"), 0);
    const std::regex entry(R"((\d{10}) 00000 n )");
    const std::string table = pdf.substr(xref, start - xref);
    int number = 1;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), entry); it != std::sregex_iterator(); ++it, ++number) {
        const std::string head = std::to_string(number) + " 0 obj";
        EXPECT_EQ(pdf.compare(std::stoul((*it)[1].str()), head.size(), head), 0) << head;
    }
    EXPECT_EQ(number, 4);
    const size_t at = pdf.find("2 0 obj");
    const size_t length = std::stoul(pdf.substr(pdf.find("/Length", at) + 8));
    const size_t data = pdf.find("stream\n", at) + 7;
    EXPECT_EQ(pdf.compare(data + length, 10, "\nendstream"), 0);
}

}  // namespace

TEST(PdfTextMap, RadicalsOfTheTableBecomeTheIdeographsTheyStandFor) {
    struct Row {
        const char* name;
        const char* blocks;
        const char* expected;  // the mended table's character lines
    };
    const Row rows[] = {
        // 大小 颜色 as the writer names them: an array of a range.
        {"array", "2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0005> [<2F24> <2F29> <0009> <989C> <2F8A> ]\nendbfrange\n",
         "<0000> <0000>\n<0001> <5927>\n<0002> <5C0F>\n<0003> <0009>\n<0004> <989C>\n<0005> <8272>\n"},
        // 大女 as one range starting at the radical of 大.
        {"range", "1 beginbfrange\n<0001> <0002> <2F24>\nendbfrange\n", "<0001> <5927>\n<0002> <5973>\n"},
        // Single characters; 日 and an ideograph that is no look-alike.
        {"chars", "2 beginbfchar\n<0007> <2F47>\n<0008> <671F>\nendbfchar\n", "<0007> <65E5>\n<0008> <671F>\n"},
        // A radical of the supplement with an ideograph of its own (⺟ 母).
        {"supplement", "1 beginbfchar\n<0003> <2E9F>\nendbfchar\n", "<0003> <6BCD>\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string mended = MendPdfTextMaps(Pdf(row.blocks));
        const std::string table = TableOf(mended);
        EXPECT_NE(table.find(row.expected), std::string::npos) << table;
        EXPECT_EQ(table.find("<2F"), std::string::npos) << table;
        EXPECT_NE(table.find("/CMapName /Adobe-Identity-UCS def"), std::string::npos);
        EXPECT_NE(table.find("endcmap"), std::string::npos);
        ExpectConsistent(mended);
    }
}

TEST(PdfTextMap, FilesWithNothingToMendOrOfAnotherLayoutStayAsTheyAre) {
    const std::string plain = Pdf("1 beginbfchar\n<0001> <5927>\nendbfchar\n");
    EXPECT_EQ(MendPdfTextMaps(plain), plain);
    // A radical without an ideograph of its own (⺈) stays.
    const std::string hook = Pdf("1 beginbfchar\n<0001> <2E88>\nendbfchar\n");
    EXPECT_EQ(MendPdfTextMaps(hook), hook);
    std::string compressed = Pdf("1 beginbfchar\n<0001> <2F24>\nendbfchar\n");
    compressed.replace(compressed.find("<< /Length"), 2, "<< /Filter /FlateDecode");
    EXPECT_EQ(MendPdfTextMaps(compressed), compressed);
    const std::string truncated = Pdf("1 beginbfchar\n<0001> <2F24>\nendbfchar\n").substr(0, 300);
    EXPECT_EQ(MendPdfTextMaps(truncated), truncated);
    EXPECT_EQ(MendPdfTextMaps(""), "");
}

// Chinese texts printed into a PDF file extract as the characters they are.
TEST(PdfTextMap, PrintedChineseTextsAreFoundInThePdf) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    const fs::path dir = fs::temp_directory_path() / ("stitchora_pdftext_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path pdf = dir / "texts.pdf";
    stitchora::win::PrinterSetup setup;  // the PDF printer
    setup.outputFile = CString(pdf.string());
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreateDC(setup));
    ASSERT_GT(dc.StartDoc("texts"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-120, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体"));
    CFont* old = dc.SelectObject(&font);
    dc.TextOut(200, 200, CString("大小: 126 x 95"));
    dc.TextOut(200, 400, CString("颜色 日期 母"));
    dc.SelectObject(old);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    const fs::path text = dir / "texts.txt";
    ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    std::ifstream in(text, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string found = ss.str();
    for (const char* word : {"大小", "颜色", "日期", "母"}) EXPECT_NE(found.find(word), std::string::npos) << word << " in " << found;
    EXPECT_EQ(found.find("\xE2\xBC"), std::string::npos) << found;  // no Kangxi radical
    fs::remove_all(dir);
}

}  // namespace test_file_platform_win_pdftextmap_test
