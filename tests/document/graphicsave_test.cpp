// Saving the design as a graphic by format: metafiles of the drawn design,
// DXF and plotter files of the export geometry, the geometry the export
// options collect, and the design drawn fitted into a rectangle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "exchange/exportgeometry.h"
#include "exchange/vectorreaders.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/ellipse.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/gdi/dc.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/support/workbuffer.h"

namespace test_file_document_graphicsave_test {

namespace {

// Makes corner nodes in the order given. The geometry is brought up to date before the curve is
// closed. The caller owns the result.
CCurve* Curve(std::initializer_list<POINT> points, bool closed) {
    auto* curve = new CCurve;
    for (POINT p : points) curve->AppendNode(p.x, p.y, kNodeCorner, 0);
    curve->RecalcGeometry(TRUE);
    if (closed) curve->Close(nullptr);
    return curve;
}

// A CObList does not delete what it points to, so this wrapper does so at the end of the scope.
// Only objects that nobody else owns may be put in it.
struct OwnedList {
    ~OwnedList() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    std::vector<CObject*> Items() const {
        std::vector<CObject*> out;
        for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p));
        return out;
    }
    CObList list;
};

// Binary mode keeps each byte and the exact length. A file that can't be opened gives an empty
// string, not an error.
std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Puts a 32-bit number together from bytes stored low byte first, starting with the highest: 01 00
// 00 00 gives 1. The index is not checked, so callers make sure first that the data is long
// enough.
unsigned U32(const std::string& b, size_t at) {
    unsigned v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

class GraphicSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The options and colours are globals, so they are kept here and put back in TearDown.
        saved = g_graphSettings;
        savedFore = m_sysForeColor;
        savedBack = m_sysBackColor;
        m_sysForeColor = RGB(0, 0, 0);
        m_sysBackColor = RGB(255, 255, 255);
        // Every test starts with the export options off and turns on what it needs.
        g_graphSettings.rwPara_bSObjOutline = g_graphSettings.rwPara_bRunSP = g_graphSettings.rwPara_bStitch = 0;
        g_graphSettings.rwPara_bClose = g_graphSettings.rwPara_iEdCurveMode = 0;
        // The process id and the test name keep runs apart that take place at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_graphic_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        layer = new CLayer(CString("A"));
        // Goes behind the four layers a new document already has; the document owns it from here
        // on.
        doc.m_layers.AddTail(layer);
    }
    void TearDown() override {
        g_graphSettings = saved;
        m_sysForeColor = savedFore;
        m_sysBackColor = savedBack;
        std::filesystem::remove_all(dir);
    }
    void Add(CObject* obj) {
        layer->AddObject(obj);
        RECT ext;
        // Recomputed after each object, so that what is exported or drawn next is measured with
        // that object included.
        doc.RecalcExtent(&ext, 1, 0);
    }
    std::string PathOf(const char* name) const { return (dir / name).string(); }
    // Reads a saved metafile back as the program opens one.
    void ReadBack(const std::string& path, OwnedList& layers) {
        CRecordingDC dc;
        RECT bounds;
        // A failed read leaves just this helper, so the callers assert the number of layers before
        // they touch the list.
        ASSERT_TRUE(CMetafileReader(path.c_str(), &dc).Read(layers.list, bounds));
    }

    GraphSettings saved;
    COLORREF savedFore = 0, savedBack = 0;
    std::filesystem::path dir;
    ScopedWorkBuffer buffer;
    CDrawingDoc doc;
    CLayer* layer = nullptr;
};

CRun* NewRun(std::initializer_list<POINT> pts) {
    auto* run = new CRun;
    // The outline runs straight to x = 5000 and has two nodes whatever the needle points are, so a
    // result with the outline can be told from one with the needle points by its node count.
    run->AddGuide(Curve({{0, 0}, {5000, 0}}, false), 1);
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts.begin(), static_cast<int>(pts.size()), 0));
    // The needle block was put in directly, so the flags and bounds are brought up to date by
    // hand, first those of the stitch data, then those of the object around it.
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    run->RecalcBounds();
    return run;
}

}  // namespace

TEST_F(GraphicSaveTest, EnhancedMetafileOfTheDesignReadsBackAsItsCurve) {
    Add(Curve({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}, true));
    const std::string path = PathOf("a.emf");
    ASSERT_EQ(doc.ExportVectorFile(path.c_str(), kFileEMF), 1);
    const std::string b = Contents(path);
    // An ASSERT, since the reads below go to fixed offsets without checking the length.
    ASSERT_GE(b.size(), 108u);
    EXPECT_EQ(U32(b, 0), 1u);
    // Offsets 24 to 36 hold the frame of the picture, in hundredths of a millimetre. A design unit
    // has the same size, so 3000 by 2000 units appear unchanged as 30 by 20 mm.
    EXPECT_EQ(U32(b, 24), 0u);
    EXPECT_EQ(U32(b, 28), 0u);
    EXPECT_EQ(U32(b, 32), 3000u);
    EXPECT_EQ(U32(b, 36), 2000u);
    EXPECT_EQ(U32(b, 40), 0x464D4520u);
    // The header stores the size of the whole file, so this also catches a file cut short or with
    // bytes left over at its end.
    EXPECT_EQ(U32(b, 48), b.size());
    // The closing record is 20 bytes long and starts with its type, which is why the type is found
    // 20 bytes before the end.
    EXPECT_EQ(U32(b, b.size() - 20), 14u);  // EMR_EOF last
    // The description: the program's name in UTF-16.
    const unsigned chars = U32(b, 60), off = U32(b, 64);
    ASSERT_GT(chars, 1u);
    EXPECT_EQ(static_cast<unsigned char>(b[off]) | static_cast<unsigned char>(b[off + 1]) << 8, 0x79D1);  // "科"

    OwnedList layers;
    ReadBack(path, layers);
    ASSERT_EQ(layers.list.GetCount(), 1);
    auto* read = static_cast<CLayer*>(layers.list.GetHead());
    EXPECT_EQ(read->m_strName, CString("EMF File"));
    ASSERT_EQ(read->m_objects.GetCount(), 1);
    CObject* curve = read->m_objects.GetHead();
    EXPECT_NE(dynamic_cast<CCurve*>(curve), nullptr);
    EXPECT_TRUE(IsObjectClosed(curve));
    const RECT r = read->m_header.bounds;
    // The reader centres the picture on the origin: 3000 by 2000 becomes -1500 to 1500 and -1000
    // to 1000. One unit either way is allowed for rounding.
    EXPECT_NEAR(r.left, -1500, 1);
    EXPECT_NEAR(r.top, -1000, 1);
    EXPECT_NEAR(r.right, 1500, 1);
    EXPECT_NEAR(r.bottom, 1000, 1);
}

TEST_F(GraphicSaveTest, WindowsMetafileOfTheDesignHasNoPlaceableHeader) {
    Add(Curve({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}, true));
    const std::string path = PathOf("a.wmf");
    ASSERT_EQ(doc.ExportVectorFile(path.c_str(), kFileWMF), 1);
    const std::string b = Contents(path);
    ASSERT_GT(b.size(), 24u);
    // The length is passed explicitly because the bytes contain zeros, and a string made from the
    // literal alone would end at the first one.
    EXPECT_EQ(b.substr(0, 6), std::string("\x01\x00\x09\x00\x00\x03", 6));
    EXPECT_EQ(b.substr(b.size() - 6), std::string("\x03\x00\x00\x00\x00\x00", 6));
    // These four bytes open a placeable header. They are searched for in the whole file, not just
    // at its start.
    EXPECT_EQ(b.find(std::string("\xD7\xCD\xC6\x9A", 4)), std::string::npos);
    OwnedList layers;
    ReadBack(path, layers);
    ASSERT_EQ(layers.list.GetCount(), 1);
    auto* read = static_cast<CLayer*>(layers.list.GetHead());
    EXPECT_EQ(read->m_strName, CString("WMF File"));
    ASSERT_EQ(read->m_objects.GetCount(), 1);
    EXPECT_TRUE(IsObjectClosed(read->m_objects.GetHead()));
    const RECT r = read->m_header.bounds;
    // Centred on the origin like the enhanced format, although this file has no placeable header
    // to give its size.
    EXPECT_NEAR(r.left, -1500, 1);
    EXPECT_NEAR(r.right, 1500, 1);
    EXPECT_NEAR(r.top, -1000, 1);
    EXPECT_NEAR(r.bottom, 1000, 1);
}

TEST_F(GraphicSaveTest, AFailedMetafileSaveKeepsTheEarlierFile) {
    const std::string path = PathOf("kept.emf");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // export begins.
    std::ofstream(path, std::ios::binary) << "earlier";
    // An empty design draws nothing: no file is made, the old one stays.
    EXPECT_EQ(doc.ExportVectorFile(path.c_str(), kFileEMF), 0);
    EXPECT_EQ(Contents(path), "earlier");
    // A folder that does not exist cannot take the file.
    Add(Curve({{0, 0}, {3000, 0}}, false));
    EXPECT_EQ(doc.ExportVectorFile(PathOf("missing/a.emf").c_str(), kFileEMF), 0);
}

TEST_F(GraphicSaveTest, FormatsReachTheirWritersWithTheCollectedGeometry) {
    Add(Curve({{0, 0}, {3000, 0}, {3000, 2000}}, false));
    const std::string dxf = PathOf("a.dxf"), plt = PathOf("a.plt");
    EXPECT_EQ(doc.ExportVectorFile(dxf.c_str(), kFileDXF), 1);
    EXPECT_NE(Contents(dxf).find("POLYLINE"), std::string::npos);
    EXPECT_EQ(doc.ExportVectorFile(plt.c_str(), kFilePLT), 1);
    EXPECT_FALSE(Contents(plt).empty());
    // Looked at after both exports: the value is still that of DXF although PLT was written last.
    EXPECT_EQ(g_graphSettings.runtimeWord, kFileDXF);
}

TEST_F(GraphicSaveTest, StitchObjectsWithEveryFlagOffWriteNothing) {
    // A stitch object gives geometry only through the options, which SetUp has turned off, while
    // the plain curves of the other tests are exported regardless. With nothing collected, the
    // export answers 0 and makes no file.
    Add(NewRun({{0, 0}, {100, 0}, {200, 50}}));
    for (int code : {kFileDXF, kFilePLT}) {
        const std::string path = PathOf(code == kFileDXF ? "s.dxf" : "s.plt");
        EXPECT_EQ(doc.ExportVectorFile(path.c_str(), code), 0) << code;
        EXPECT_FALSE(std::filesystem::exists(path)) << code;
    }
}

TEST_F(GraphicSaveTest, CollectedGeometryFollowsTheExportOptions) {
    // A copy is enough, because CollectExportGeometry gets its options as an argument; the globals
    // stay as SetUp left them.
    GraphSettings o = g_graphSettings;
    // A satin between two open rails.
    CSatin satin;
    satin.AddGuide(Curve({{0, 0}, {1000, 0}}, false), 1);
    satin.AddGuide(Curve({{0, 300}, {1000, 300}}, false), 1);
    // The table below holds borrowed pointers to this and the other sources, all of which outlive
    // the loop.
    std::unique_ptr<CRun> run(NewRun({{0, 0}, {100, 0}, {200, 50}}));
    CRectangle rectangle(0, 0, 2000, 1000);
    CCircle circle(3000, 500, 400);
    CEllipse ellipse;
    ellipse.SetBoundingRect(4000, 0, 6000, 800, FALSE);
    CGroup group;
    group.AddObject(new CLine(0, 0, 100, 0));
    group.AddObject(new CLine(0, 50, 100, 50));
    // A firstType of -1 goes with an empty result, and a firstNodes of 0 means that the node count
    // is not checked. With the needle option the run gives its three needle points instead of the
    // two-node outline. The stitch option adds a second curve behind the outline. The closed
    // option turns the satin's two rails into one closed curve of five nodes.
    struct Row {
        const char* name;
        CObject* obj;
        int outline, needle, stitches, closed;
        size_t count;
        int firstType;
        bool firstClosed;
        int firstNodes;
    } rows[] = {
        {"every flag off", run.get(), 0, 0, 0, 0, 0, -1, false, 0},
        {"satin outline", &satin, 1, 0, 0, 0, 2, CCurve::kTypeCode, false, 2},
        {"satin closed figure", &satin, 1, 0, 0, 1, 1, CCurve::kTypeCode, true, 5},
        {"run needle positions", run.get(), 1, 1, 0, 0, 1, CCurve::kTypeCode, false, 3},
        {"run outline", run.get(), 1, 0, 0, 0, 1, CCurve::kTypeCode, false, 2},
        {"run outline and stitches", run.get(), 1, 0, 1, 0, 2, CCurve::kTypeCode, false, 2},
        {"group of two lines", &group, 0, 0, 0, 0, 2, CCurve::kTypeCode, false, 2},
        // The shapes as the closed curves the writers take, whatever the flags.
        {"rectangle", &rectangle, 0, 0, 0, 0, 1, CCurve::kTypeCode, true, 0},
        {"circle", &circle, 0, 0, 0, 0, 1, CCurve::kTypeCode, true, 0},
        {"ellipse", &ellipse, 0, 0, 0, 0, 1, CCurve::kTypeCode, true, 0},
    };
    for (const Row& r : rows) {
        o.rwPara_bSObjOutline = r.outline;
        o.rwPara_bRunSP = r.needle;
        o.rwPara_bStitch = r.stitches;
        o.rwPara_bClose = r.closed;
        OwnedList out;
        CollectExportGeometry(r.obj, out.list, o);
        ASSERT_EQ(static_cast<size_t>(out.list.GetCount()), r.count) << r.name;
        // An empty list has no head to look at, so the row ends here.
        if (!r.count) continue;
        CObject* first = out.list.GetHead();
        EXPECT_EQ(GetObjectType(first), r.firstType) << r.name;
        EXPECT_EQ(IsObjectClosed(first) != 0, r.firstClosed) << r.name;
        if (r.firstNodes) { EXPECT_EQ(static_cast<CCurve*>(first)->GetNodeCount(), r.firstNodes) << r.name; }
        // The results have to be new objects, since OwnedList deletes them; a source handed back
        // would be destroyed twice.
        EXPECT_NE(first, r.obj) << r.name;
    }
}

TEST_F(GraphicSaveTest, OtherFormatsWriteNothing) {
    Add(Curve({{0, 0}, {3000, 0}}, false));
    const std::string path = PathOf("a.fiv");
    // The code belongs to none of the formats tested above; the call answers 0 and leaves no empty
    // file behind.
    EXPECT_EQ(doc.ExportVectorFile(path.c_str(), 205), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The box of every line and polyline point a recording saw.
RECT DrawnBox(const std::vector<GdiCall>& calls) {
    // The limits start the wrong way round, so the first point sets all four of them.
    long long l = LLONG_MAX, t = LLONG_MAX, r = LLONG_MIN, b = LLONG_MIN;
    for (const GdiCall& c : calls) {
        size_t first = 0;
        // Polyline and Polygon have one argument in front of their coordinates, which must not be
        // taken for an x value. Calls other than these and LineTo and MoveTo, such as the
        // background fill, are passed over, as they would widen the box.
        if (c.name == "Polyline" || c.name == "Polygon") first = 1;
        else if (c.name != "LineTo" && c.name != "MoveTo") continue;
        // Arguments are taken in pairs of x and y; a single one left at the end is ignored.
        for (size_t i = first; i + 1 < c.args.size(); i += 2) {
            l = std::min(l, c.args[i]);
            r = std::max(r, c.args[i]);
            t = std::min(t, c.args[i + 1]);
            b = std::max(b, c.args[i + 1]);
        }
    }
    return RECT{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

TEST_F(GraphicSaveTest, DesignIsDrawnFittedAndCentredInTheRectangle) {
    // A 3000 x 2000 design at zoom 0.15 takes 450 x 300 of a 600 x 300
    // rectangle, centred across it; wherever the design and the rectangle lie.
    const struct {
        // The scale is the smaller of the two ratios. For 600 by 300 that is min(0.2, 0.15), and
        // the spare 150 is split into 75 on each side. The second case moves the design and the
        // rectangle: 100 + 75 = 175, while the position of the design has no effect. For 300 by
        // 600 the scale is min(0.1, 0.3), giving 300 by 200 with (600 - 200) / 2 = 200 above and
        // below.
        POINT at;
        RECT rect;
        RECT drawn;
    } cases[] = {
        {{0, 0}, {0, 0, 600, 300}, {75, 0, 525, 300}},
        {{1000, -500}, {100, 50, 700, 350}, {175, 50, 625, 350}},
        {{0, 0}, {0, 0, 300, 600}, {0, 200, 300, 400}},
    };
    for (const auto& c : cases) {
        // A document of its own for each case, so the extent covers just this one rectangle.
        CDrawingDoc d;
        auto* l = new CLayer(CString("A"));
        d.m_layers.AddTail(l);
        const int x = c.at.x, y = c.at.y;
        l->AddObject(Curve({{x, y}, {x + 3000, y}, {x + 3000, y + 2000}, {x, y + 2000}}, true));
        RECT ext;
        d.RecalcExtent(&ext, 1, 0);
        CRecordingDC dc(800, 800);
        ASSERT_EQ(d.DrawIntoRect(c.rect, &dc, RGB(255, 255, 255), 0), 1);
        const RECT box = DrawnBox(dc.Calls());
        EXPECT_EQ(box.left, c.drawn.left) << c.rect.left;
        EXPECT_EQ(box.top, c.drawn.top) << c.rect.left;
        EXPECT_EQ(box.right, c.drawn.right) << c.rect.left;
        EXPECT_EQ(box.bottom, c.drawn.bottom) << c.rect.left;
    }
    CRecordingDC dc(10, 10);
    EXPECT_EQ(doc.DrawIntoRect(RECT{0, 0, 0, 300}, &dc, RGB(255, 255, 255), 0), 0);
    EXPECT_EQ(doc.DrawIntoRect(RECT{0, 0, 600, 300}, nullptr, RGB(255, 255, 255), 0), 0);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(GraphicSaveTest, DesignIsDrawnWithItsThreadColours) {
    // The stitches take the document's thread pens, as the design window
    // shows them, not a pen of their own.
    doc.m_threadColors[0] = RGB(10, 120, 230);
    Add(NewRun({{0, 0}, {1000, 0}, {2000, 500}}));
    CRecordingDC dc(600, 300);
    ASSERT_EQ(doc.DrawIntoRect(RECT{0, 0, 600, 300}, &dc, RGB(255, 255, 255), 1), 1);
    bool threadPen = false;
    // Stitches may be drawn by any of these three calls, so one call with the thread colour is
    // enough.
    for (const GdiCall& c : dc.Calls())
        if ((c.name == "Polyline" || c.name == "LineTo" || c.name == "PolyPolyline") && c.penColor == RGB(10, 120, 230))
            threadPen = true;
    EXPECT_TRUE(threadPen);
    // The background has to be filled before anything else, or it would cover the stitches.
    EXPECT_EQ(dc.Calls().front().name, "FillSolidRect");
}

}  // namespace test_file_document_graphicsave_test
