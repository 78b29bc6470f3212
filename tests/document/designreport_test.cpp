// The design information report: the line format and the content of its
// sections for new, stitched and hand-filled designs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "document/designinfo.h"
#include "document/designreport.h"
#include "tests/document/outputtestsupport.h"

namespace test_file_document_designreport_test {

using namespace outputtest;

namespace {

// Copies the row's text into a std::string, so the checks below compare by content and can use
// substr and back.
std::string TextOf(const InfoLine& line) { return line.Text().c_str(); }

// The row texts of a section.
std::vector<std::string> Texts(const CDesignReport& report, int section) {
    // Rows keep their order in the section, and a blank line comes out as an empty string, which
    // is why expected lists end in "".
    std::vector<std::string> out;
    for (const InfoLine& line : report.Lines(section)) out.push_back(TextOf(line));
    return out;
}

// The label must match in full, and the first match wins. The pointer refers to a line held by the
// report, so use it before the report is built again. It is null when no label matches.
const InfoLine* FindLabel(const CDesignReport& report, int section, const std::string& label) {
    for (const InfoLine& line : report.Lines(section))
        if (std::string(line.label.c_str()) == label) return &line;
    return nullptr;
}

// The eight digits are the kind, the mark, then three digits each for label and value length.
// Lengths count characters, not UTF-8 bytes: "层数:" with "4" gives 2, 0, 003, 001. Heading and text
// lines leave both lengths at zero, and a default line has no prefix at all.
TEST(DesignReportLine, PrefixCountsCharactersAndDropsLongLengths) {
    const std::string longText(1200, 'p');
    const struct {
        InfoLine line;
        const char* text;
    } rows[] = {
        {CDesignReport::MakeHeadingLine("[文档]"), "00000000[文档]"},
        {CDesignReport::MakeTextLine("无针法对象", false), "10000000无针法对象"},
        {CDesignReport::MakeTextLine("#3", true), "11000000#3"},
        {CDesignReport::MakeValueLine("层数:", "4", false), "20003001层数:4"},
        {CDesignReport::MakeValueLine("    #03(3),2 针", "1.00mm", true), "21014006    #03(3),2 针1.00mm"},
        {InfoLine(), ""},
    };
    for (const auto& row : rows) EXPECT_EQ(TextOf(row.line), row.text) << row.text;
    // A value of 1000 characters or more leaves its field at "000" and the
    // record keeps the text whole.
    const InfoLine path = CDesignReport::MakeValueLine("文件名和位置:", longText.c_str(), false);
    EXPECT_EQ(TextOf(path).substr(0, 8), "20007000");
    EXPECT_EQ(path.value.GetLength(), 1200);
    // The same limit holds for the label: its field falls to 000 while the value's 001 stays.
    EXPECT_EQ(TextOf(CDesignReport::MakeValueLine(longText.c_str(), "1", false)).substr(0, 8), "20000001");
}

class DesignReportTest : public OutputFixture {
protected:
    // A record as the document starts it, with a stitched 10 x 10 mm area.
    std::unique_ptr<DesignInfo> Stitched() {
        // The rectangle is in units of the precision, so 100 units at 0.1 make 10 mm. Tests fill
        // in the counts they need before BuildFrom.
        auto info = std::make_unique<DesignInfo>();
        m_doc.InitDesignInfo(*info);
        info->precision = 0.1;
        info->stitchRect = {0, 0, 100, 100};
        return info;
    }
    CDesignReport m_report;
};

TEST_F(DesignReportTest, NewDocument) {
    m_doc.SetTitle("无标题1");
    m_report.Build(&m_doc);
    const std::vector<std::string> file = Texts(m_report, CDesignReport::kFile);
    // With no file behind the document, its title stands in for the path; 无标题1 has four
    // characters, hence 004.
    EXPECT_EQ(file, (std::vector<std::string>{"00000000[文件]", "20007004文件名和位置:无标题1", ""}));
    const std::vector<std::string> doc = Texts(m_report, CDesignReport::kDocument);
    ASSERT_GE(doc.size(), 2u);
    EXPECT_EQ(doc[0], "00000000[文档]");
    // Grid, guide-line, desktop and one ordinary layer: the grid layer is
    // not counted.
    EXPECT_EQ(doc[1], "20003001层数:3");
    EXPECT_EQ(TextOf(*FindLabel(m_report, CDesignReport::kDocument, "页面:")).substr(8),
              "页面:A3(457.20x304.80)mm");
    // Nothing stitched: the text line and only the first three lines of the
    // machine pattern.
    EXPECT_EQ(Texts(m_report, CDesignReport::kStitchObjects),
              (std::vector<std::string>{"00000000[针法对象]", "10000000无针法对象", ""}));
    const std::vector<std::string> pattern = Texts(m_report, CDesignReport::kMachinePattern);
    ASSERT_EQ(pattern.size(), 5u);
    EXPECT_EQ(pattern[0], "00000000[花版信息]");
    // Only the labels of the machine and data format rows are compared, so the test does not fix
    // their values.
    EXPECT_EQ(pattern[1].substr(8, std::string("机器:").size()), "机器:");
    EXPECT_EQ(pattern[2].substr(8, std::string("数据格式:").size()), "数据格式:");
    EXPECT_EQ(pattern[3], "20005011花版大小:0.00x0.00mm");
    EXPECT_EQ(Texts(m_report, CDesignReport::kGraphics)[1], "10000000无图形对象");
}

TEST_F(DesignReportTest, ThreadColoursInUseAreMarkedLines) {
    // Colour indexes count from zero while the report numbers from one: indexes 2 and 41 show as
    // #03 and #42.
    m_doc.m_output = DstParams(m_doc);
    AddTape(m_doc, 2, {{0, 0}, {100, 0}, {100, 100}});
    AddTape(m_doc, 41, {{200, 0}, {300, 0}, {300, 100}});
    m_report.Build(&m_doc);
    std::vector<std::string> marked;
    for (const InfoLine& line : m_report.Lines(CDesignReport::kMachinePattern))
        if (line.IsMarked()) marked.push_back(line.label.Left(8).c_str());
    ASSERT_GE(marked.size(), 2u);
    EXPECT_EQ(marked[0], "    #03(");
    EXPECT_EQ(marked[1], "    #42(");
}

TEST_F(DesignReportTest, StitchKindsStopsAndSequins) {
    auto info = Stitched();
    info->stats.nStitchObjects = 2;
    // The first number of a pair is the object count and the second the stitch count, shown
    // together as "2 (460 针)".
    info->stats.pairs[1][0] = 2;  // run
    info->stats.pairs[1][1] = 460;
    info->stats.pairs[19][0] = 5;  // two-links shapes are not shown
    info->colourCount[0] = 10;
    // Index 99 shows as #100, so the two-digit padding must widen for it.
    info->colourCount[99] = 1;
    // Each block starts with its colour index and stitch count. The fourth number picks the
    // ending: 4 adds (换色), while 255 leaves the row ending in 针.
    info->colourBlocks = {{0, 10, 100.0, 4, 0}, {0, 0, 0.0, 4, 0}, {6, 3, 30.0, 255, 0}};
    for (int i = 0; i < DesignInfo::kSequinKinds; ++i) info->sequinCounts[i] = i + 1;
    m_report.BuildFrom(m_doc, *info);

    const InfoLine* run = FindLabel(m_report, CDesignReport::kStitchObjects, "单针:");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(std::string(run->value.c_str()), "2 (460 针)");
    EXPECT_EQ(m_report.LineCount(CDesignReport::kStitchObjects), 5);  // heading, count, length, run, blank

    std::vector<std::string> colours, stops;
    // Colour rows and stop rows are both marked, so the unmarked kind of row cannot tell them
    // apart; the first text line in the section is taken as the border between them.
    bool inStops = false;
    for (const InfoLine& line : m_report.Lines(CDesignReport::kMachinePattern)) {
        if (line.kind == InfoLine::kText) inStops = true;
        if (line.IsMarked()) (inStops ? stops : colours).push_back(line.label.c_str());
    }
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1].substr(0, 9), "    #100(");
    ASSERT_EQ(stops.size(), 2u);  // the empty run is left out
    EXPECT_EQ(stops[0].substr(stops[0].size() - std::string("(换色)").size()), "(换色)");
    EXPECT_EQ(stops[1].substr(0, 8), "    #07(");
    // back() yields one byte, so this compares just the last byte of the UTF-8 character.
    EXPECT_EQ(stops[1].back(), std::string("针").back());

    const InfoLine* y = FindLabel(m_report, CDesignReport::kMachinePattern, "+Y,-Y:");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(std::string(y->value.c_str()), "0.00mm , -10.00mm");
    const InfoLine* all = FindLabel(m_report, CDesignReport::kMachinePattern, "亮片数(全部):");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(std::string(all->value.c_str()), "21");
    // The test never sets the total: BuildFrom writes it into the record it is given, as
    // 1+2+3+4+5+6 = 21.
    EXPECT_EQ(info->sequinTotal, 21);
    const InfoLine* sixth = FindLabel(m_report, CDesignReport::kMachinePattern, "亮片数(6):");
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(std::string(sixth->value.c_str()), "6");
}

TEST_F(DesignReportTest, FileSectionShowsSizeAndLocalTimes) {
    const std::string path = Path("a.hvd");
    // The temporary stream closes at the end of this statement, so the data is written before the
    // times are set and cannot change them afterwards.
    std::ofstream(path, std::ios::binary) << std::string(2047, 'x');
    const timespec times[2] = {{1704164645, 0}, {1704164645, 0}};  // 2024-01-02 03:04:05 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const char* oldTz = std::getenv("TZ");
    // A copy is kept because setenv may invalidate the pointer from getenv.
    const std::string keep = oldTz ? oldTz : "";
    // POSIX counts offsets west of UTC, so CST-8 is eight hours ahead and 03:04:05 UTC reads
    // 11:04:05.
    setenv("TZ", "CST-8", 1);
    tzset();
    auto info = Stitched();
    info->fileName = path.c_str();
    m_report.BuildFrom(m_doc, *info);
    // The zone is put back before any assertion can leave the test early, so later tests in this
    // process keep their own local time.
    if (oldTz) setenv("TZ", keep.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    const std::vector<std::string> file = Texts(m_report, CDesignReport::kFile);
    ASSERT_EQ(file.size(), 7u);
    EXPECT_EQ(file[1].substr(8), "文件名和位置:" + path);
    // Whole kilobytes are rounded down: 2047 bytes is one short of 2 KB and shows as 1KB.
    EXPECT_EQ(file[2].substr(8), "文件大小:1KB (2047 bytes)");
    EXPECT_EQ(file[4].substr(8), "访问时间:24-01-02 11:04:05");
    EXPECT_EQ(file[5].substr(8), "修改时间:24-01-02 11:04:05");

    info->fileName = Path("missing.hvd").c_str();
    m_doc.SetTitle("missing");
    m_report.BuildFrom(m_doc, *info);
    // When the path names no existing file, the row shows the title, here "missing" without the
    // extension.
    EXPECT_EQ(Texts(m_report, CDesignReport::kFile)[1], "20007007文件名和位置:missing");
}

TEST_F(DesignReportTest, NoDocumentNoLines) {
    m_report.Build(nullptr);
    // Without a document even the headings and closing blank lines are absent.
    for (int s = 0; s < CDesignReport::kSectionCount; ++s) EXPECT_EQ(m_report.LineCount(s), 0) << s;
}

}  // namespace

}  // namespace test_file_document_designreport_test
