// Reading plotter files: HPGL and DMPL statements, pens and their colours,
// units and axes, the placement of the result, and hostile files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/layer.h"
#include "exchange/pltreader.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "tests/exchange/importfixture.h"

namespace test_file_exchange_pltreader_test {

namespace {

// STITCHORA_TEST_DATA is a macro that must come from the build as a string literal; without it
// this file does not compile.
const std::filesystem::path kData = std::filesystem::path(STITCHORA_TEST_DATA) / "plt";

// Binary mode keeps carriage returns and control bytes as stored. A file that cannot be opened
// yields an empty string rather than an error, so callers have to check for that.
std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using Points = std::vector<std::pair<int, int>>;

// Copies the nodes in list order into plain pairs, so that a whole polyline can be compared with
// one literal. The cast is unchecked: the object passed in must really be a CCurve.
Points NodesOf(const CObject* obj) {
    Points out;
    const auto* curve = static_cast<const CCurve*>(obj);
    for (POSITION p = curve->m_nodes.GetHeadPosition(); p;) {
        const CurveNode& n = curve->m_nodes.GetNext(p);
        out.emplace_back(n.x, n.y);
    }
    return out;
}

using Drawing = exchange_test::ImportedDrawing;

class PltReaderTest : public exchange_test::ImportReaderTest {
protected:
    void SetUp() override {
        ImportReaderTest::SetUp();
        // The settings are global and the tests change them, so each test starts from the defaults
        // here instead of inheriting, say, a switched-off centring.
        g_graphSettings.plotter = PlotterFileSettings();
    }
    // Keeps the reader's result in the drawing instead of asserting on it, so tests of failing
    // input can use it too. The reader takes its settings from the global, which therefore has to
    // be set before this call.
    std::unique_ptr<Drawing> Read(const std::string& path) {
        auto d = std::make_unique<Drawing>();
        CPlotFileReader reader(path.c_str());
        d->read = reader.Read(d->layers, d->extent);
        return d;
    }
    std::unique_ptr<Drawing> ReadText(const std::string& text) { return Read(Write("drawing.plt", text)); }
    // Nothing is centred: the points are where the file put them.
    void Unplaced() { g_graphSettings.plotter.PLT_ir_mvori = 0; }
};

}  // namespace

TEST_F(PltReaderTest, AnHpglSquareBecomesOneBluePolylineCentredInItsLayer) {
    for (const bool centre : {false, true}) {
        g_graphSettings.plotter.PLT_ir_mvori = centre ? 1 : 0;
        const auto d = Read((kData / "hpgl_square_pen5.plt").string());
        ASSERT_TRUE(d->read);
        ASSERT_EQ(d->layers.GetCount(), 1);
        EXPECT_EQ(std::string(static_cast<CLayer*>(d->layers.GetHead())->m_strName), "第1层");
        ASSERT_EQ(d->Objects().size(), 1u);
        CObject* line = d->Objects()[0];
        EXPECT_NE(dynamic_cast<CPolyLine*>(line), nullptr);
        EXPECT_EQ(GetObjectRoleField(line)->colour, RGB(0, 0, 255));
        EXPECT_EQ(GetObjectRoleField(line)->paletteIndex, 5);
        if (centre) {
            // The same three points as in the uncentred branch, shifted by their middle: x runs
            // from 0 to 5080 and y from -2540 to 0, so (2540, -1270) is subtracted and (0, 0)
            // becomes (-2540, 1270). Y grows downwards, which makes 1270 the bottom.
            EXPECT_EQ(NodesOf(line), (Points{{-2540, 1270}, {2540, 1270}, {2540, -1270}}));
            EXPECT_EQ(d->extent.left, -2540);
            EXPECT_EQ(d->extent.bottom, 1270);
        } else {
            EXPECT_EQ(NodesOf(line), (Points{{0, 0}, {5080, 0}, {5080, -2540}}));
        }
    }
}

// ---------------------------------------------------------------- statements

struct TextCase {
    const char* name;
    std::string text;
    // Runs after the defaults and Unplaced() have been applied, so a case states only what
    // differs.
    std::function<void(PlotterFileSettings&)> settings;
    Points nodes;
    COLORREF colour;  // 1: the foreground, 2: the background
    int palette;
};

TEST_F(PltReaderTest, StatementsDrawAsTheirCommandsSay) {
    constexpr COLORREF kFore = 1, kBack = 2;
    const auto none = [](PlotterFileSettings&) {};
    // At the default 1016 units per inch a unit is 2540 / 1016 = 2.5 hundredths of a millimetre,
    // and y changes sign: 100,100 becomes (250, -250). At 10 per inch, 100 units give 25400. SP1
    // has palette index 1, but DMPL counts from L0, so L1 has index 2. With no pen chosen, HPGL
    // draws in the background colour and DMPL in the foreground. The literal is split after \x04
    // because the hex escape would otherwise swallow the digits that follow.
    const std::vector<TextCase> cases = {
        {"relative moves without a pen", "PU100,100;PD;PR50,0,0,50;PU;", none,
         {{250, -250}, {375, -250}, {375, -375}}, kBack, 0},
        {"pen 12 wraps to pen 4", "SP12;PD10,0;", none, {{0, 0}, {25, 0}}, RGB(255, 255, 0), 4},
        {"pen 10 wraps to pen 2", "SP10;PD10,0;", none, {{0, 0}, {25, 0}}, RGB(255, 0, 0), 2},
        {"pen 8 falls back to the foreground", "SP8;PD10,0;", none, {{0, 0}, {25, 0}}, kFore, 1},
        {"an odd last parameter is passed over", "SP1;PD10,10,20;", none, {{0, 0}, {25, -25}}, kFore, 1},
        {"fractions are cut off", "SP1;PD10.9,0;", none, {{0, 0}, {25, 0}}, kFore, 1},
        {"a pen-down statement followed by absolute pairs draws on", "SP2;PD;PA100,100;PU;", none,
         {{0, 0}, {250, -250}}, RGB(255, 0, 0), 2},
        {"the other axes", "SP1;PD0,100;",
         [](PlotterFileSettings& s) { s.PLT_ir_cdtype = 1; }, {{0, 0}, {-250, 0}}, kFore, 1},
        {"the other axes turn x downwards", "SP1;PD100,0;",
         [](PlotterFileSettings& s) { s.PLT_ir_cdtype = 1; }, {{0, 0}, {0, -250}}, kFore, 1},
        {"units below 10 per inch count as 10", "SP1;PD100,0;",
         [](PlotterFileSettings& s) { s.PLT_ir_unit = 5; }, {{0, 0}, {25400, 0}}, kFore, 1},
        {"carriage returns before line feeds", "SP1\r\nPD100,0\r\n", none, {{0, 0}, {250, 0}}, kFore, 1},
        {"DMPL: a bare line of numbers goes on with the pen-down", ";:H A L1,\nU0,0 D400,0,400,400\n0,400\n@\n", none,
         {{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}}, RGB(255, 0, 0), 2},
        {"DMPL: L0, is the foreground", ";:L0,U100,100D200,100,200,200\n300,300\n", none,
         {{250, -250}, {500, -250}, {500, -500}, {750, -750}}, kFore, 1},
        {"DMPL: L3, is yellow", ";:L3,D100,0", none, {{0, 0}, {250, 0}}, RGB(255, 255, 0), 4},
        {"DMPL: L9, is cyan", ";:L9,D100,0", none, {{0, 0}, {250, 0}}, RGB(0, 255, 255), 7},
        {"DMPL: a feed moves the following absolute points", ";:L1,F100 U0,0D100,0", none,
         {{250, 0}, {500, 0}}, RGB(255, 0, 0), 2},
        {"DMPL: a device sequence in a pen-up move is a blank", ";:U100,S(S10)xyz\x04" "100D200,100", none,
         {{250, -250}, {500, -250}}, kFore, 1},
        {"blanks and line ends before ;: still make DMPL", " \n\n ;:A L1,D100,0", none, {{0, 0}, {250, 0}},
         RGB(255, 0, 0), 2},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's changes; the unit or axes of one case would otherwise distort
        // the next.
        g_graphSettings.plotter = PlotterFileSettings();
        Unplaced();
        c.settings(g_graphSettings.plotter);
        const auto d = ReadText(c.text);
        ASSERT_TRUE(d->read);
        ASSERT_EQ(d->Objects().size(), 1u);
        CObject* line = d->Objects()[0];
        EXPECT_EQ(NodesOf(line), c.nodes);
        const COLORREF colour = c.colour == kFore ? m_sysForeColor : c.colour == kBack ? m_sysBackColor : c.colour;
        EXPECT_EQ(GetObjectRoleField(line)->colour, colour);
        EXPECT_EQ(GetObjectRoleField(line)->paletteIndex, c.palette);
    }
}

TEST_F(PltReaderTest, ASemicolonBlankColonIsHpgl) {
    Unplaced();
    // Read as HPGL, "PD" draws; read as DMPL the statement would be "P".
    const auto d = ReadText("; :SP1;PD100,0;");
    ASSERT_TRUE(d->read);
    ASSERT_EQ(d->Objects().size(), 1u);
    EXPECT_EQ(NodesOf(d->Objects()[0]), (Points{{0, 0}, {250, 0}}));
}

TEST_F(PltReaderTest, PenUpStatementsEndTheirPolyline) {
    Unplaced();
    // Both PU and a PA without parameters close the current polyline, but the position is kept:
    // the second line starts at (250, 0), where the first ended, and the third at (0, -250).
    const auto d = ReadText("SP1;PD100,0;PU;PD0,100;PA;PD200,200;");
    const auto objects = d->Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(NodesOf(objects[0]), (Points{{0, 0}, {250, 0}}));
    EXPECT_EQ(NodesOf(objects[1]), (Points{{250, 0}, {0, -250}}));
    EXPECT_EQ(NodesOf(objects[2]), (Points{{0, -250}, {500, -500}}));
}

TEST_F(PltReaderTest, TheSplittersCutStatementsIntoTokens) {
    // One vector serves several calls, so the comparisons also show that a splitter drops the
    // tokens of the call before.
    std::vector<std::string> tokens;
    EXPECT_EQ(SplitHpglStatement(" PD100,200; ", tokens), 3);
    EXPECT_EQ(tokens, (std::vector<std::string>{"PD", "100", "200"}));
    EXPECT_EQ(SplitHpglStatement("PA-5 +6;", tokens), 3);
    EXPECT_EQ(tokens, (std::vector<std::string>{"PA", "-5", "+6"}));
    EXPECT_EQ(SplitHpglStatement(";", tokens), 0);
    // A semicolon does not separate in DMPL, so "0;400" stays one token, whereas the HPGL splitter
    // drops the closing semicolon.
    EXPECT_EQ(SplitDmplStatement("D400,0;400", tokens), 3);
    EXPECT_EQ(tokens, (std::vector<std::string>{"D", "400", "0;400"}));
}

// ---------------------------------------------------------------- placement

TEST_F(PltReaderTest, ALongDrawingIsShrunkOnlyWhenTheSettingsSaySo) {
    // 4,000 mm at 1016 units per inch: 160,000 units.
    for (const int shrink : {1, 0}) {
        g_graphSettings.plotter.PLT_ir_zmmax = shrink;
        const auto d = ReadText("SP1;PD160000,0;");
        ASSERT_TRUE(d->read);
        // 160,000 units times 2.5 are 400000. Centring is left on, so the left edge is minus half
        // the width in both cases.
        EXPECT_EQ(d->extent.right - d->extent.left, shrink ? 327600 : 400000);
        EXPECT_EQ(d->extent.left, shrink ? -163800 : -200000);
    }
}

TEST_F(PltReaderTest, ALayerIsNamedAfterTheLayersAlreadyInTheList) {
    Unplaced();
    // Read() of the fixture always starts with an empty drawing, so this test drives the reader
    // itself to have a layer in the list beforehand.
    Drawing d;
    d.layers.AddTail(new CLayer(CString("theirs")));
    const auto p = dir / "one.plt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reader opens the file.
    std::ofstream(p, std::ios::binary) << "SP1;PD100,0;";
    CPlotFileReader reader(p.string().c_str());
    ASSERT_TRUE(reader.Read(d.layers, d.extent));
    ASSERT_EQ(d.layers.GetCount(), 2);
    EXPECT_EQ(std::string(static_cast<CLayer*>(d.layers.GetTail())->m_strName), "第2层");
}

// ---------------------------------------------------------------- failures

TEST_F(PltReaderTest, WhatCannotBeReadAddsNoLayer) {
    // The last two files have valid statements but only move with the pen up; a drawing without a
    // line counts as a failed read.
    for (const std::string& path :
         {(dir / "missing.plt").string(), std::string(), Write("empty.plt", ""),
          Write("nopen.plt", "IN;SP1;PU100,100;PA5,5;"), Write("dmplnopen.plt", ";:U100,100@")}) {
        SCOPED_TRACE(path);
        const auto d = Read(path);
        EXPECT_FALSE(d->read);
        EXPECT_TRUE(d->layers.IsEmpty());
        EXPECT_EQ(d->extent.left, 0);
        EXPECT_EQ(d->extent.right, 0);
    }
}

TEST_F(PltReaderTest, AStatementWithoutSeparatorIsCutAndReadOn) {
    Unplaced();
    // 10,239 characters of padding and then a statement of its own.
    std::string text = "SP1;PD";
    // Together with "PD" this makes exactly kMaxStatement characters, so the cut falls right
    // before the next "PD". The zeros form a single unpaired number, which adds no point.
    text += std::string(CPlotFileReader::kMaxStatement - 2, '0');
    text += "PD100,0;";
    text += std::string(20'000, 'x');
    text += ";PU;";
    const auto d = ReadText(text);
    ASSERT_TRUE(d->read);
    ASSERT_EQ(d->Objects().size(), 1u);
    EXPECT_EQ(NodesOf(d->Objects()[0]), (Points{{0, 0}, {250, 0}}));
}

TEST_F(PltReaderTest, EveryTruncationOfTheSampleFilesReads) {
    for (const char* name : {"hpgl_square_pen5.plt", "hpgl_relative_nopen.plt", "dmpl_red.plt", "square_model1.plt",
                             "square_model3_origin.plt", "square_dmpl.plt", "line_pages_dmpl_roll.plt"}) {
        const std::string whole = Contents(kData / name);
        // An empty string would run the loop below just once and pass without testing the sample.
        ASSERT_FALSE(whole.empty()) << name;
        // Runs from the empty text up to and including the whole file. A cut may or may not leave
        // something to draw, so only the outcome of a failed read is checked.
        for (size_t n = 0; n <= whole.size(); ++n) {
            const auto d = ReadText(whole.substr(0, n));
            if (!d->read) {
                EXPECT_TRUE(d->layers.IsEmpty());
            }
        }
    }
}

TEST_F(PltReaderTest, HugeNumbersStayWithinTheDrawingRange) {
    // The first pair exceeds 32 bits, and the relative moves then add the largest 32-bit integer
    // twice to a position that is already far out.
    const auto d = ReadText("SP1;PD99999999999,-99999999999;PR2147483647,2147483647,2147483647,2147483647;");
    ASSERT_TRUE(d->read);
    // Widened before subtracting, since the difference of two extreme edges could itself overflow
    // and look small.
    EXPECT_LE(d->extent.right - static_cast<long long>(d->extent.left), 327600);
}

}  // namespace test_file_exchange_pltreader_test
