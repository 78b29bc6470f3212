#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/digitizerreports.h"

namespace test_file_machine_digitizerreports_test {

namespace {

std::vector<DigitizerReport> Decode(int format, const std::string& bytes) {
    CDigitizerReportDecoder d(format);
    std::vector<DigitizerReport> out;
    d.Feed(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()), out);
    return out;
}

std::string Binary(int button, int x, int y) {
    return std::string{static_cast<char>(0x80 | button), static_cast<char>(x & 0x7F),
                       static_cast<char>(x >> 7), static_cast<char>(y & 0x7F),
                       static_cast<char>(y >> 7)};
}

void ExpectReports(const std::vector<DigitizerReport>& got, const std::vector<DigitizerReport>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << i;
        EXPECT_EQ(got[i].y, want[i].y) << i;
        EXPECT_EQ(got[i].button, want[i].button) << i;
    }
}

}  // namespace

TEST(DigitizerReportDecoder, BothFormsDecodeAndSkipGarbage) {
    const std::vector<DigitizerReport> two = {{11430, 7620, 0}, {11430, 7620, 3}};
    ExpectReports(Decode(kDigitizerFormatAscii, "11430,7620,0\r\n11430,7620,3\r\n"), two);
    ExpectReports(Decode(kDigitizerFormatBinary, Binary(0, 11430, 7620) + Binary(3, 11430, 7620)), two);
    // lines that are no report, an unknown button and an overlong line go
    ExpectReports(Decode(kDigitizerFormatAscii, "zz\r\n11430,7620,0\r\n1,2,17\r\n" + std::string(70, '7') +
                                                    ",1,1\r\n,,\r\n11430,7620,3\r\n"),
                  two);
    // data bytes with no lead, a report cut short by a new lead, button 31
    ExpectReports(Decode(kDigitizerFormatBinary, std::string("\x01\x7f", 2) + Binary(0, 11430, 7620) +
                                                     std::string("\x85\x01", 2) + Binary(31, 1, 1) +
                                                     Binary(3, 11430, 7620)),
                  two);
    // a report split over two reads
    CDigitizerReportDecoder d(kDigitizerFormatBinary);
    std::vector<DigitizerReport> out;
    const std::string b = Binary(16, 100, 200);
    d.Feed(reinterpret_cast<const BYTE*>(b.data()), 2, out);
    EXPECT_TRUE(out.empty());
    d.Feed(reinterpret_cast<const BYTE*>(b.data()) + 2, 3, out);
    ExpectReports(out, {{100, 200, 16}});
}

TEST(DigitizerReportDecoder, TabletToScreen) {
    const CSize counts = DigitizerTabletCounts(4, 1270, 1270);
    EXPECT_EQ(counts, CSize(22860, 15240));
    EXPECT_EQ(DigitizerReportToScreen({11430, 7620, 0}, counts, 1280, 1024, 0), CPoint(640, 512));
    EXPECT_EQ(DigitizerReportToScreen({0, 0, 0}, counts, 1280, 1024, 1), CPoint(0, 1023));
    EXPECT_EQ(DigitizerReportToScreen({30000, 16000, 0}, counts, 1280, 1024, 0), CPoint(1279, 1023));
    EXPECT_EQ(DigitizerReportToScreen({1, 1, 0}, CSize(0, 0), 1280, 1024, 0), CPoint(0, 0));
}

TEST(DigitizerPointerMapping, RegionAndPlainTablet) {
    DigitizerPointerMapping m;
    m.screenW = 1280;
    m.screenH = 1024;
    m.screenRegion = true;
    m.regionTopLeft = {100, 200};
    m.regionBottomRight = {1100, 700};
    POINT p;
    ASSERT_TRUE(MapDigitizerToScreen(m, 600, 450, p));
    EXPECT_EQ(CPoint(p), CPoint(640, 512));
    EXPECT_EQ(CPoint(NormaliseInjectionPoint(p, 1280, 1024)), CPoint(32767, 32767));
    // outside the region, with no view to map it, there is no screen point;
    // with one it is the view's point, not scaled by the region
    EXPECT_FALSE(MapDigitizerToScreen(m, 50, 450, p));
    m.hasViewPoint = true;
    m.viewPoint = {3000, -5};
    ASSERT_TRUE(MapDigitizerToScreen(m, 50, 450, p));
    EXPECT_EQ(CPoint(p), CPoint(1279, 0));

    DigitizerPointerMapping plain;
    plain.screenW = 1920;
    plain.screenH = 1080;
    plain.tabletWidth = 4572;
    plain.tabletHeight = 3048;
    ASSERT_TRUE(MapDigitizerToScreen(plain, 400, 300, p));
    EXPECT_EQ(CPoint(p), CPoint(400, 300));
    EXPECT_EQ(CPoint(NormaliseInjectionPoint(p, 1920, 1080)), CPoint(13653, 18204));
    ASSERT_TRUE(MapDigitizerToScreen(plain, 3000, 2000, p));
    EXPECT_EQ(CPoint(p), CPoint(1919, 1079));
}

TEST(DigitizerPointerMapping, TabletAreaStretchesTheBandOutside) {
    DigitizerPointerMapping m;
    m.screenW = 1000;
    m.screenH = 800;
    m.tabletArea = true;
    m.hasViewPoint = true;
    m.visibleArea = {200, 100, 600, 500};
    m.wholeTablet = {100, 0, 900, 700};
    POINT p;
    m.insideArea = true;
    m.viewPoint = {300, 200};
    ASSERT_TRUE(MapDigitizerToScreen(m, 0, 0, p));
    EXPECT_EQ(CPoint(p), CPoint(300, 200));
    m.insideArea = false;
    // left: f = 200 / 100 = 2; right: f = max(1, 400 / 300); top: f = 1;
    // bottom: f = max(1, 300 / 200)
    m.viewPoint = {150, 600};
    ASSERT_TRUE(MapDigitizerToScreen(m, 0, 0, p));
    EXPECT_EQ(CPoint(p), CPoint(100, 650));
    m.viewPoint = {690, 90};
    ASSERT_TRUE(MapDigitizerToScreen(m, 0, 0, p));
    EXPECT_EQ(CPoint(p), CPoint(720, 90));
}

}  // namespace test_file_machine_digitizerreports_test
