/*
 * Checks a layer's stored bytes, its locks and flags, its names and the choice of when it is
 * drawn. The storage cases compare a default layer with bytes written out by hand, then damage
 * those bytes in one place at a time to see which cause the load reports. The other cases set
 * flags or rectangles directly on a layer and look at the answer or at the objects it holds.
 * Objects made with new are handed to a layer or group and not deleted here. The language
 * catalogue is shared by the whole process, so the case that loads one resets it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "document/layer.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "platform/base/stringtable.h"
#include "stitch/needlestitch.h"
#include "tests/support/archivebytes.h"
#include "tests/support/dialog_driver.h"
#include "tests/objects/painttestsupport.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/drawcontext.h"
#include "view/grid.h"

namespace test_file_document_layer_test {

using testsupport::Bytes;

namespace {

void Append(Bytes& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(static_cast<BYTE>(b));
}

// A default layer's header behind its version word: type -1, centre and
// bounds zero, flags 1, 1, 1, 0.
Bytes DefaultHeaderRecord() {
    Bytes b(4 + 56, 0);
    for (int i = 4; i < 8; ++i) b[i] = 0xFF;
    b[4 + 48] = 1;
    b[4 + 49] = 1;
    b[4 + 50] = 1;
    return b;
}

// The 86 bytes of a default layer: its version word (4), the header record (60), then the
// attribute record from byte 64. That holds a version word, the name as a length byte of 5 and
// five GBK bytes, six flags, four bytes of colour and a two-byte object count of 0. The stitch
// rectangle has no place in it.
Bytes DefaultLayerBytes() {
    Bytes b = {0, 0, 0, 0};
    const Bytes header = DefaultHeaderRecord();
    b.insert(b.end(), header.begin(), header.end());
    Append(b, {0, 0, 0, 0, 0x05, 0xB5, 0xDA, 0x31, 0xB2, 0xE3, 1, 1, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0});
    return b;
}

// Turns the outcome of a load into a value a table can compare: the cause of the archive
// exception, or none if the load went through.
int LoadError(const Bytes& bytes) {
    CLayer layer;
    try {
        testsupport::LoadWith(bytes, [&](CArchive& ar) { layer.Serialize(ar); });
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

}  // namespace

TEST(Layer, DefaultLayerStoredForm) {
    CLayer layer;
    EXPECT_EQ(layer.m_strName, CString("第1层"));
    EXPECT_EQ(layer.m_pen.Color(), RGB(255, 255, 255));
    EXPECT_EQ(testsupport::Store(layer), DefaultLayerBytes());
}

TEST(Layer, RoundTripKeepsObjectsAndStoredRectangle) {
    CLayer layer(CString("A"));
    layer.m_flags[CLayer::kEditable] = 0;
    layer.m_flags[CLayer::kMonochrome] = 1;
    layer.m_colour = RGB(10, 20, 30);
    layer.AddObject(new CLine(0, 0, 100, 50));
    layer.AddObject(new CCircle(200, 200, 50.0));
    // Set after the objects are added, so that the stored rectangle differs from the one they
    // cover. A load that recomputed the bounds would then fail the comparison below.
    layer.m_header.bounds = {1, 2, 3, 4};  // no longer what the objects cover
    layer.m_rcStitch = {5, 6, 7, 8};
    const Bytes bytes = testsupport::Store(layer);

    CLayer read;
    EXPECT_EQ(testsupport::LoadWith(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    EXPECT_EQ(read.m_strName, CString("A"));
    // The default flags are 1, 1, 1, 0, 0, 0; kEditable clears the third and kMonochrome sets the
    // sixth.
    EXPECT_EQ(std::vector<BYTE>(read.m_flags, read.m_flags + 6), (std::vector<BYTE>{1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(read.m_colour, RGB(10, 20, 30));
    // Only m_colour was changed before storing, so the pen must have been set from it during the
    // load.
    EXPECT_EQ(read.m_pen.Color(), RGB(10, 20, 30));
    ASSERT_EQ(read.m_objects.GetCount(), 2);
    EXPECT_STREQ(read.m_objects.GetHead()->GetRuntimeClass()->m_lpszClassName, "CLine");
    EXPECT_STREQ(read.m_objects.GetTail()->GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_TRUE(EqualRect(&read.m_header.bounds, &layer.m_header.bounds));
    const RECT none = {0, 0, 0, 0};
    EXPECT_TRUE(EqualRect(&read.m_rcStitch, &none)) << "recomputed from objects without stitches";
}

TEST(Layer, BadRecordsFailTheLoad) {
    Bytes layerVersion1 = DefaultLayerBytes();
    layerVersion1[0] = 1;
    Bytes attrVersion1 = DefaultLayerBytes();
    // The attribute record follows the layer's version word (4 bytes) and the header record (60),
    // so this is the low byte of its version.
    attrVersion1[4 + 60] = 1;

    CLayer withStitch;
    // Storing accepts a needle-point block in the list; it is the load that refuses it.
    withStitch.AppendObject(new CNeedleStitch);
    const Bytes needleInList = testsupport::Store(withStitch);
    Bytes truncated = DefaultLayerBytes();
    // Takes away the two-byte object count and the last byte of the colour, so the data ends
    // inside a field.
    truncated.resize(truncated.size() - 3);

    struct Row {
        const char* name;
        Bytes bytes;
        int cause;
    };
    const Row rows[] = {
        {"layer record version 1", layerVersion1, CArchiveException::badVersion},
        {"attribute record version 1", attrVersion1, CArchiveException::badVersion},
        {"needle-point block in the object list", needleInList, CArchiveException::badClass},
        {"cut short", truncated, CArchiveException::endOfFile},
    };
    for (const Row& r : rows) EXPECT_EQ(LoadError(r.bytes), r.cause) << r.name;
}

TEST(Layer, BuiltinLayersKeepStoredNamesAndShowTranslatedOnes) {
    CLayer grid(CLayer::kGridLayer, RGB(1, 2, 3));
    EXPECT_TRUE(grid.IsGridLayer());
    ASSERT_NE(grid.GetGridObject(), nullptr);
    EXPECT_EQ(grid.GetGridObject()->m_bShow, 1);
    EXPECT_EQ(grid.GetGridObject()->m_colour, RGB(1, 2, 3));

    const auto dir = std::filesystem::temp_directory_path() / ("layer_lang_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "en.txt";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("3576\tGrid\n3720\tCannot\n", f);
    std::fclose(f);
    ASSERT_TRUE(LoadLanguageStringTable(path.c_str()));
    // Taken while the catalogue is loaded. The catalogue is reset before the checks, so the
    // desktop layer below answers with its built-in name, and the grid's stored name is seen to be
    // untouched by the translation.
    const CString shown = grid.GetDisplayName();
    ResetLanguageStringTable();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(shown, CString("Grid"));
    EXPECT_EQ(grid.m_strName, CString("栅格层"));
    EXPECT_EQ(CLayer(CLayer::kDesktopLayer, 0).GetDisplayName(), CString("桌面层"));
}

TEST(Layer, AllowedChanges) {
    CLayer grid(CLayer::kGridLayer, 0);
    CLayer guides(CLayer::kGuideLineLayer, 0);
    CLayer desktop(CLayer::kDesktopLayer, 0);
    CLayer plain;
    CLayer locked;
    locked.m_flags[CLayer::kEditable] = 0;
    CLayer selected;
    auto* curve = new CCurve;
    curve->m_bSelected = 1;
    selected.AddObject(curve);
    struct Row {
        const char* name;
        const CLayer& layer;
        int mask;
    };
    // Compared with the empty ordinary layer, a locked one lacks 0x20, and one with a selected
    // curve has 0xC0 more. The three built-in layers lack 0x31, and the grid lacks 0x02 as well.
    const Row rows[] = {{"grid", grid, 0x70C},       {"guide lines", guides, 0x70E}, {"desktop", desktop, 0x70E},
                        {"ordinary", plain, 0x73F},  {"locked", locked, 0x71F},      {"selected", selected, 0x7FF}};
    for (const Row& r : rows) {
        int mask = 0;
        r.layer.GetAllowedChanges(mask);
        EXPECT_EQ(mask, r.mask) << r.name;
    }
}

TEST(Layer, CheckEditableNamesTheLockedLayer) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CLayer layer(CString("A"));
    EXPECT_EQ(layer.CheckEditable(1), 1);
    layer.m_flags[CLayer::kEditable] = 0;
    EXPECT_EQ(layer.CheckEditable(0), 0);
    EXPECT_TRUE(driver.boxes.empty());
    // The argument decides whether a refusal is shown: the same locked layer gave no box with 0
    // and gives one with 1.
    EXPECT_EQ(layer.CheckEditable(1), 0);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], std::string("不能完成此操作\n层'A'被锁住或不可见"));
}

TEST(Layer, OffsetMovesOrRecomputesTheStitchRectangle) {
    CLayer layer;
    layer.AddObject(new CLine(0, 0, 10, 10));
    // A line has no stitches, so recomputing would give an empty rectangle. Finding this one
    // shifted by (5, 7) shows that it was moved.
    layer.m_rcStitch = {1, 1, 2, 2};
    layer.Offset(5, 7);
    const RECT moved = {6, 8, 7, 9};
    EXPECT_TRUE(EqualRect(&layer.m_rcStitch, &moved));
    const RECT bounds = {5, 7, 15, 17};
    EXPECT_TRUE(EqualRect(&layer.m_header.bounds, &bounds));
}

TEST(Layer, FlagsReachObjectsInsideGroups) {
    CLayer layer;
    auto* group = new CGroup;
    auto* inner = new CCurve;
    group->AddObject(inner);
    auto* line = new CGuideLine(CGuideLine::kHorizontal, 0.0, 0.0, 0.0);
    layer.AddObject(group);
    layer.AddObject(line);
    layer.m_flags[CLayer::kVisible] = 0;
    layer.m_flags[CLayer::kEditable] = 0;
    // Both layer flags are off, but the mask names only visibility, so the objects stay editable.
    // The change has to pass through the group to reach the curve inside.
    layer.PropagateFlagsToObjects(DrawObjectHeader::kLayerVisible);
    EXPECT_EQ(group->m_header.visible, 0);
    EXPECT_EQ(inner->m_header.visible, 0);
    EXPECT_EQ(inner->m_header.editable, 1) << "not in the mask";
    EXPECT_EQ(line->m_header.visible, 0);
    CLayer guides(CLayer::kGuideLineLayer, 0);
    // The guide line lies two groups deep, so a search that looked only at a group's direct
    // members would miss it.
    auto* nested = new CGroup;
    auto* outer = new CGroup;
    nested->AddObject(new CGuideLine);
    outer->AddObject(nested);
    guides.AddObject(outer);
    EXPECT_TRUE(guides.HoldsGuideLine());
    EXPECT_TRUE(outer->ContainsGuideLine());
}

TEST(Layer, WhenALayerIsDrawnInFull) {
    DrawContext screen;
    screen.paintRect = {0, 0, 100, 100};
    DrawContext printing = screen;
    printing.bPrinting = 1;
    DisplaySwitches simulatedSwitches;
    simulatedSwitches.shadedPicture = 1;
    DrawContext simulated = screen;
    simulated.pSwitches = &simulatedSwitches;

    CLayer inside;
    inside.AddObject(new CLine(10, 10, 20, 20));
    CLayer outside;
    outside.AddObject(new CLine(1000, 1000, 1100, 1100));
    CLayer hidden;
    hidden.AddObject(new CLine(10, 10, 20, 20));
    hidden.m_flags[CLayer::kVisible] = 0;
    CLayer notPrinted;
    notPrinted.AddObject(new CLine(10, 10, 20, 20));
    notPrinted.m_flags[CLayer::kPrintable] = 0;
    CLayer grid(CLayer::kGridLayer, 0);
    // Puts the bounds well outside the 100 by 100 paint rectangle, so that only an exemption from
    // the bounds test lets this layer draw. The guide layer below gets the same bounds.
    grid.m_header.bounds = {1000, 1000, 1100, 1100};
    CLayer guides(CLayer::kGuideLineLayer, 0);
    guides.AddObject(new CGuideLine(CGuideLine::kVertical, 5000.0, 0.0, 0.0));
    guides.m_header.bounds = {1000, 1000, 1100, 1100};
    CLayer empty;

    struct Row {
        const char* name;
        const CLayer& layer;
        const DrawContext& ctx;
        bool drawn;
    };
    // A hidden layer is refused in every display tried here. The printable flag counts only while
    // printing, and lying outside the paint rectangle rules out an ordinary layer except in the
    // simulated display.
    const Row rows[] = {
        {"inside", inside, screen, true},           {"outside", outside, screen, false},
        {"hidden", hidden, screen, false},          {"not printable on screen", notPrinted, screen, true},
        {"not printable printing", notPrinted, printing, false},
        {"grid anywhere", grid, screen, true},      {"guide lines anywhere", guides, screen, true},
        {"empty", empty, screen, false},
        {"outside in the simulated display", outside, simulated, true},
        {"hidden in the simulated display", hidden, simulated, false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.layer.DrawsInFull(&r.ctx), r.drawn) << r.name;
}

TEST(Layer, DesignThumbnailDrawsEveryLayerIntoTheGivenBitmap) {
    Painter p;
    // Makes the painter's own DC the off-screen one, so the thumbnail's drawing calls are recorded
    // where Count can find them.
    p.ctx.pOffscreenDC = &p.dc;
    CObList layers;
    CLayer first;
    first.AddObject(new CLine(0, 0, 1000, 500));
    CLayer second;
    second.AddObject(new CLine(0, 500, 1000, 0));
    layers.AddTail(&first);
    layers.AddTail(&second);
    const RECT area = {0, 0, 1000, 500};
    // The bitmap selected into the memory DC is drawn into; none is made.
    ASSERT_EQ(RenderDesignThumbnail(&p.ctx, nullptr, 1, layers, area, 110, 60, 5, 5, 0, 0, 0, 0), 1);
    // Margins of 5 leave 100 by 50 pixels, spanned by 99 and 49 steps. The width would allow 99 /
    // 1000 = 0.099 and the height 49 / 500 = 0.098; the smaller is used, so the whole area fits.
    EXPECT_DOUBLE_EQ(p.ctx.mapping.zoomNum, 49.0 / 500);  // the height limits the fit
    EXPECT_EQ(p.Count("Polyline") + p.Count("LineTo"), 2) << "one line of each layer";

    // An area without height gives no scale to divide by and is refused. So is the width of 10
    // further down, which the two margins of 5 use up.
    const RECT flat = {0, 0, 1000, 0};
    EXPECT_EQ(RenderDesignThumbnail(&p.ctx, nullptr, 1, layers, flat, 110, 60, 5, 5, 0, 0, 0, 0), 0);
    EXPECT_EQ(RenderDesignThumbnail(&p.ctx, nullptr, 1, layers, area, 10, 60, 5, 5, 0, 0, 0, 0), 0);
    EXPECT_EQ(RenderDesignThumbnail(&p.ctx, nullptr, 0, layers, area, 110, 60, 5, 5, 0, 0, 0, 0), 0)
        << "no bitmap to make";
    // The list holds pointers to layers on the stack, which are destroyed before it; emptying it
    // first leaves no dangling pointers.
    layers.RemoveAll();
}

}  // namespace test_file_document_layer_test
