// Stitch-type conversion and the replacement edits on a document with a
// view: where the new objects stand, what the undo step holds and that undo
// puts the design back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/archivebytes.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "library/motif.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "objects/stitchfill.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"
#include "view/drawingview.h"
// After the design headers: the driver brings the GUI library's keyword macros.
#include "../support/dialog_driver.h"

namespace test_file_document_convert_test {

using namespace guidetest;

namespace {

// Handed to Record() as the number of the step to come. The finished step may carry another: a
// satin turned to tatami keeps 1500, while a polygon turned to satin ends as kFillStitchType,
// 1400.
constexpr int kConvertType = 1500;
constexpr int kFillStitchType = 1400;
constexpr int kToGraphicsType = 1304;

// Puts a motif into the global g_pCurMotifClip for the length of a scope. It does not own the
// motif, and the destructor writes null instead of the former value, so two slots must not be
// nested. Declare the slot after the motif: it is then destroyed first, and the global does not
// outlive what it points to.
struct MotifSlot {
    explicit MotifSlot(CMotif* m) { g_pCurMotifClip = m; }
    ~MotifSlot() { g_pCurMotifClip = nullptr; }
};

// Gives the tests one document with one view and a single layer "A", so that an object is named by
// its index in layer 0. Undo steps are kept by the view's Editing() part, not by the document,
// which is why the undo checks go through the view.
class Conversion : public WithWorkBuffer {
protected:
    CDrawingDoc doc;
    // On the heap because TearDown deletes it while doc still exists; the fixture's members are
    // destroyed after TearDown has run.
    CDrawingView* view = new CDrawingView;
    OptionGuard options;

    void SetUp() override {
        WithWorkBuffer::SetUp();
        doc.AddView(view);
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The layers a new document starts with have been removed, so "A" gets index 0, the layer
        // index that At(), MakeCurrent() and PosOf() have built in.
        doc.m_layers.AddTail(new CLayer(CString("A")));
        // List positions of the deleted layers are no longer valid, so the current layer must be
        // set again from the new list.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    }
    void TearDown() override {
        delete view;
        WithWorkBuffer::TearDown();
    }
    CLayer* Layer() { return static_cast<CLayer*>(doc.m_layers.GetHead()); }
    CObject* At(int i) { return doc.GetObjectAtIndices(0, i); }
    int Count() { return static_cast<int>(Layer()->m_objects.GetCount()); }
    void Add(CObject* obj) { Layer()->AddObject(obj); }
    // Most document conversions below work on the current object, so this has to come first. The
    // ASSERT leaves just this helper when the index does not exist; the calling test goes on.
    void MakeCurrent(int i) {
        ObjectPos pos;
        ASSERT_TRUE(doc.IndicesToPos({0, i}, pos, 1));
        doc.SetCurrentPos(pos.layer, pos.object);
    }
    // The result of the lookup is not checked here, so pass the index of an existing object. Take
    // positions before the conversion, since indices shift once objects are replaced.
    ObjectPos PosOf(int i) {
        ObjectPos pos;
        doc.IndicesToPos({0, i}, pos, 1);
        return pos;
    }
    // Callers give the type as a number: 202 goes with ConvertToSatin, 209 with tatami, 210 with
    // the copy fill, 211 with the motif fill and 212 with the edge satin.
    CObject* Default(int type) { return GetObjectParamsIf(view).GetDefaultObject(type); }
    // The newest step is the tail of the list. The pointer is borrowed: the list keeps the step,
    // and the result is null while nothing has been recorded.
    CUndoRecord* LastStep() {
        return view->Editing().m_undoList.IsEmpty() ? nullptr : static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail());
    }
    // Opens the undo context that a conversion writes its step into. Without this call a
    // conversion still works but leaves the undo list empty; pair it with StopRecording() before
    // looking at the step or undoing it.
    void Record(int type) { doc.SetUndoContext(1, type, 0); }
    void StopRecording() { doc.SetUndoContext(0, 0, 0); }
};

// A closed square with one corner at the origin. 100 units are 1 mm, so the default side of 1000
// is 10 mm.
CPolygon* Square(int size = 1000) {
    return Outline<CPolygon>({{0, 0}, {size, 0}, {size, size}, {0, size}}, true, 0);
}

// Builds a satin whose three needle points are written by hand instead of generated, so the
// conversions can be tested without depending on the satin generator. The outline becomes a guide
// of the satin and must not be added to the layer as well.
CSatin* SatinOn(CObject* outline, int colour) {
    auto* satin = new CSatin;
    satin->AddGuide(outline, kRoleOutline);
    AddStitches(*satin, {{0, 0}, {100, 0}, {100, 100}});
    // BlockAt() has to read p before GetNext() moves it on; the comma keeps both in that order
    // within one statement.
    for (POSITION p = satin->m_stitch.Blocks().GetHeadPosition(); p;)
        CStitch::BlockAt(satin->m_stitch.Blocks(), p)->SetAttr(colour), satin->m_stitch.Blocks().GetNext(p);
    // The colour is set on the blocks and as the leading attribute, so both places agree whichever
    // one a conversion reads.
    satin->m_stitch.SetLeadingAttr(colour);
    satin->RecalcBounds(1);
    return satin;
}

// An offset curve along (0, 0)-(1000, 0) with both sides; null when it
// cannot be generated.
CEdCurve* OffsetLine() {
    // The caller owns the result and has to check it for null before using it as an outline.
    auto* offset = new CEdCurve;
    offset->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    offset->m_nodes.AddTail(CurveNode(1000, 0, 0, 0));
    // Unequal widths put the two sides at different distances from the base line.
    offset->m_dWidth1 = 200.0;
    offset->m_dWidth2 = 150.0;
    if (offset->Regenerate()) return offset;
    delete offset;
    return nullptr;
}

// A text of one character per square (side 300, 500 apart), each cell a
// closed outline; a cell of none is a blank.
CText* SquaresText(int cells, int role) {
    auto* text = new CText;
    text->m_bOwnLinkLine = 1;
    text->m_style.role = role;
    for (int i = 0; i < cells; ++i) {
        // Cell 0 spans x 0 to 300 and cell 1 spans 500 to 800, which leaves a gap of 200 between
        // neighbours.
        const int x = i * 500;
        auto* cell = new CWord;
        cell->m_outlines.AddTail(Outline<CPolyLine>({{x, 0}, {x + 300, 0}, {x + 300, 300}, {x, 300}}, true, 0));
        cell->m_nCode = 'A';
        // The cell's bounds are worked out before the text's own bounds are updated after the
        // loop. With cells = 0 the loop does not run and the text has no characters, the case that
        // SeparateCurrentObject() refuses.
        cell->RecalcBounds(0);
        text->m_chars.AddTail(cell);
    }
    text->UpdateBounds(1);
    return text;
}

// A copy fill laying five copies of a two-segment shape along 0..1000.
CDupFill* ShapeCopyFill() {
    auto* motif = new CMotif;
    motif->m_objects.AddTail(Outline<CPolyLine>({{0, 0}, {50, -20}, {100, 0}}, false, 0));
    // The reference line of the motif is as long as the shape itself, 100 units.
    motif->m_refEnd = {100, 0};
    auto* fill = new CDupFill;
    fill->AddGuide(Outline({{0, 0}, {1000, 0}}, false, 0), kRoleOutline);
    fill->AddPattern(motif, kTypeMotif);
    // In millimetres: a step of 2.0 is 200 units, and the guide of 1000 units then takes 1000 /
    // 200 = 5 copies, the number the separation test expects.
    fill->m_params.step = 2.0;
    fill->m_params.spacing = 2.0;
    fill->m_params.baseDivision = 1;
    return fill;
}

// Lists the object types in layer order, so one comparison shows changes in count, kind and order
// together.
std::vector<int> Types(CLayer* layer) {
    std::vector<int> out;
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) out.push_back(GetObjectType(layer->m_objects.GetNext(p)));
    return out;
}

}  // namespace

TEST_F(Conversion, PolygonBecomesASatinAtItsPlaceAndUndoPutsItBack) {
    Add(new CLine(0, 0, 10, 10));
    CPolygon* polygon = Square();
    Add(polygon);
    Add(new CLine(5, 5, 20, 20));
    // Stored before the conversion, to prove at the end that the polygon came back from undo with
    // its content unchanged and not just at the same address.
    const testsupport::Bytes polygonBytes = testsupport::Store(*polygon);
    MakeCurrent(1);
    // With both options off the satin must get neither entry nor exit points and no cross line;
    // the sum checked below is 0 for that reason.
    g_embroiderySysParams.bSatinEntryPt = 0;
    g_embroiderySysParams.bCreateDefaultDirection = 0;
    Record(kConvertType);
    ObjectPos out;
    CObject* satin = doc.ConvertToSatin(Default(202), nullptr, out);
    StopRecording();
    ASSERT_NE(satin, nullptr);
    EXPECT_EQ(At(1), satin);
    EXPECT_EQ(doc.GetObjectAtPos(out), satin);
    auto* run = static_cast<CStitchRun*>(satin);
    ASSERT_EQ(run->CountGuidesOfRole(kRoleOutline), 1);
    // While recording, the undo step holds the original polygon, so the satin has to work on a
    // copy. Sharing the pointer would give one object two holders.
    EXPECT_NE(run->GetGuideOfRole(kRoleOutline), polygon);
    EXPECT_EQ(run->CountGuidesOfRole(kRoleEntryPoint) + run->CountGuidesOfRole(kRoleExitPoint) +
                  run->CountGuidesOfRole(kRoleCrossLine),
              0);
    CUndoRecord* step = LastStep();
    ASSERT_NE(step, nullptr);
    // Recording began under 1500, but a fill made from an outline is filed as 1400, under a name
    // that includes the kind of the source object.
    EXPECT_EQ(step->m_nNumber, kFillStitchType);
    EXPECT_EQ(std::string(step->m_strName), "填充针迹 (多边形)");
    ASSERT_EQ(step->m_objects.GetCount(), 1);
    EXPECT_EQ(step->m_objects.GetHead(), polygon);
    // Undo returns the same polygon object, not a copy, to index 1 between the two lines.
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(At(1), polygon);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(testsupport::Store(*At(1)), polygonBytes);
}

TEST_F(Conversion, PunchOptionsDecideTheEntryPointsAndWithoutRecordingTheOutlineItselfIsTheGuide) {
    CPolygon* polygon = Square();
    Add(polygon);
    MakeCurrent(0);
    // Entry points on, default direction off: one entry and one exit point are expected, but no
    // cross line. The two options work independently.
    g_embroiderySysParams.bSatinEntryPt = 1;
    g_embroiderySysParams.bCreateDefaultDirection = 0;
    ObjectPos out;
    auto* satin = static_cast<CStitchRun*>(doc.ConvertToSatin(Default(202), nullptr, out));
    ASSERT_NE(satin, nullptr);
    // No Record() call came before, so no undo step needs the polygon and it moves into the satin
    // itself. After such a conversion the pointer belongs to the satin.
    EXPECT_EQ(satin->GetGuideOfRole(kRoleOutline), polygon);
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleEntryPoint), 1);
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleExitPoint), 1);
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleCrossLine), 0);
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(Conversion, SatinBecomesATatamiWithItsOutlineLinkAndColour) {
    // Colour 7 and lock type 3 are marks that must turn up again on the tatami.
    CSatin* satin = SatinOn(Square(), 7);
    satin->m_link.LockType = 3;
    Add(satin);
    MakeCurrent(0);
    Record(kConvertType);
    ObjectPos out;
    const RECT rect = {0, 0, 900, 600};
    auto* tatami = dynamic_cast<CCeed*>(doc.ConvertToTatami(Default(209), &rect, out));
    StopRecording();
    ASSERT_NE(tatami, nullptr);
    EXPECT_EQ(At(0), tatami);
    ASSERT_EQ(tatami->CountGuidesOfRole(kRoleOutline), 1);
    // Compared by stored bytes because the tatami has its own copy. The satin may still be read
    // here: the recorded step holds it.
    EXPECT_EQ(testsupport::Store(*tatami->GetGuideOfRole(kRoleOutline)),
              testsupport::Store(*satin->GetGuideOfRole(kRoleOutline)));
    EXPECT_EQ(tatami->m_link.LockType, 3);
    EXPECT_EQ(tatami->m_stitch.GetLeadingAttr(), 7);
    ASSERT_NE(LastStep(), nullptr);
    // A source that is already a stitch object leaves the step's number at 1500, unlike the
    // polygon above, which changes it to 1400.
    EXPECT_EQ(LastStep()->m_nNumber, kConvertType);
    EXPECT_EQ(LastStep()->m_objects.GetHead(), satin);
}

// An edge satin turned to tatami fills the area it was drawn around, as
// the outline itself turned to tatami does, not the thin band of its edge.
TEST_F(Conversion, EdgeSatinBecomesATatamiOfTheWholeArea) {
    constexpr int kSide = 6500;  // 65 mm
    const RECT rect = {0, 0, kSide, kSide};
    Add(new CRectangle(0, 0, kSide, kSide));
    MakeCurrent(0);
    ObjectPos out;
    // The outline is turned to tatami directly first; its needle point count is the measure for
    // the roundabout way through the edge satin.
    auto* direct = dynamic_cast<CCeed*>(doc.ConvertToTatami(Default(209), &rect, out));
    ASSERT_NE(direct, nullptr);
    const int wanted = direct->m_stitch.GetPointCount();
    // Makes sure the fill is large enough for the relative tolerance below to mean something.
    ASSERT_GT(wanted, 1000);

    // The direct result stays at index 0, so the second rectangle and what becomes of it are found
    // at index 1.
    Add(new CRectangle(0, 0, kSide, kSide));
    MakeCurrent(1);
    ASSERT_NE(doc.ConvertToEdgeSatin(Default(212), nullptr, out), nullptr);
    // The edge satin has taken the rectangle's place, so it is made current afresh before the
    // second conversion.
    MakeCurrent(1);
    auto* fromEdge = dynamic_cast<CCeed*>(doc.ConvertToTatami(Default(209), &rect, out));
    ASSERT_NE(fromEdge, nullptr);
    ASSERT_EQ(fromEdge->CountGuidesOfRole(kRoleOutline), 1);
    const CObject* outline = fromEdge->GetGuideOfRole(kRoleOutline);
    // The guide must be the closed outline itself. An offset curve here would mean that the tatami
    // fills the band along the edge.
    EXPECT_EQ(dynamic_cast<const CEdCurve*>(outline), nullptr);
    EXPECT_EQ(IsObjectClosed(outline), 1);
    const int got = fromEdge->m_stitch.GetPointCount();
    // A tenth of the direct count is allowed as difference: with 2000 points wanted, 1800 to 2200
    // pass.
    EXPECT_NEAR(got, wanted, wanted / 10) << got << " against " << wanted;
}

TEST_F(Conversion, OutlinesBecomeOneTatamiAtTheLastPlaceWithEntryExitAndDirectionLine) {
    Add(Square(1000));
    // Stands between the two outlines and is not selected. Afterwards it moves from index 1 to 0,
    // and the tatami follows at 1.
    Add(new CLine(0, 0, 5, 5));
    Add(Outline<CPolygon>({{200, 200}, {400, 200}, {400, 400}}, true, 0));
    CObject* first = At(0);
    CObject* second = At(2);
    CObjectPosArray positions;
    positions.Add(PosOf(0));
    positions.Add(PosOf(2));
    // Unlike ConvertToSatin(), this conversion is expected to add one entry and one exit point
    // even with the option off.
    g_embroiderySysParams.bSatinEntryPt = 0;
    const RECT rect = {0, 0, 1000, 1000};
    Record(kConvertType);
    ObjectPos out;
    auto* tatami = static_cast<CStitchRun*>(doc.ConvertOutlinesToTatami(positions, &rect, Default(209), out));
    StopRecording();
    ASSERT_NE(tatami, nullptr);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(At(1), tatami);
    EXPECT_EQ(doc.GetCurrentObject(), tatami);
    ASSERT_EQ(tatami->CountGuidesOfRole(kRoleOutline), 2);
    // Copies in selection order: the same nodes, now in the outline role.
    for (int i = 0; i < 2; ++i) {
        auto* guide = static_cast<CCurve*>(tatami->GetNthGuideOfRole(kRoleOutline, i));
        // The sources were taken out of the layer, but the recorded step holds them, so they can
        // still be compared with the copies.
        const auto* source = static_cast<CCurve*>(i == 0 ? first : second);
        ASSERT_EQ(guide->m_nodes.GetCount(), source->m_nodes.GetCount());
        EXPECT_EQ(guide->m_nodes.GetTail().x, source->m_nodes.GetTail().x);
        EXPECT_EQ(guide->m_nodes.GetTail().y, source->m_nodes.GetTail().y);
    }
    EXPECT_EQ(tatami->CountGuidesOfRole(kRoleEntryPoint), 1);
    EXPECT_EQ(tatami->CountGuidesOfRole(kRoleExitPoint), 1);
    auto* line = dynamic_cast<CLine*>(tatami->GetGuideOfRole(kRoleCrossLine));
    ASSERT_NE(line, nullptr);
    POINT a{}, b{};
    ASSERT_TRUE(GetObjectEndPoints(line, &a, &b));
    // The direction line lies just outside the area: it starts at the smallest x, 5 units beyond
    // the largest y (1000 + 5 = 1005), and runs 50 units along x.
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 1005);
    EXPECT_EQ(b.x, 50);
    EXPECT_EQ(b.y, 1005);
    EXPECT_EQ(LastStep()->m_nNumber, kFillStitchType);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    // One undo takes the tatami out and puts both outlines back to their separate places, 0 and 2,
    // around the line.
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(At(0), first);
    EXPECT_EQ(At(2), second);
}

TEST_F(Conversion, CopyFillTakesStepAndSpacingFromTheMotifsReferenceLine) {
    Add(Square());
    MakeCurrent(0);
    CMotif motif;
    motif.m_refStart = {0, 0};
    // The line is sqrt(600² + 800²) = 1000 units long, that is 10 mm, which is the 10.0 expected
    // for both step and spacing.
    motif.m_refEnd = {600, 800};
    MotifSlot slot(&motif);
    ObjectPos out;
    auto* dup = dynamic_cast<CDupFill*>(doc.ConvertToCopyFill(Default(210), out));
    ASSERT_NE(dup, nullptr);
    EXPECT_DOUBLE_EQ(dup->m_params.step, 10.0);
    EXPECT_DOUBLE_EQ(dup->m_params.spacing, 10.0);
    // The words carried the reference line into the generation, which then
    // leaves the first copy's placement in them.
}

TEST_F(Conversion, RefusalsChangeNothingAndRecordNoStep) {
    // Collects the message boxes in driver.boxes, so the test can count them and read their text.
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    auto* line = new CLine(0, 0, 1000, 0);
    Add(line);
    auto* group = new CGroup;
    group->AddObject(new CLine(0, 0, 10, 10));
    Add(group);
    Add(Square());
    // The index in a row refers to the layer built above: 0 is the line, 1 the group and 2 the
    // square. The rows share that layer without rebuilding it, which works because a refusal must
    // leave it as it was.
    struct Row {
        const char* name;
        int current;
        std::function<CObject*(ObjectPos&)> convert;
    };
    const std::vector<Row> rows = {
        {"motif fill without a motif", 2, [&](ObjectPos& o) { return doc.ConvertToMotifFill(Default(211), nullptr, o); }},
        {"edge satin of a straight line", 0, [&](ObjectPos& o) { return doc.ConvertToEdgeSatin(Default(212), nullptr, o); }},
        {"a group to satin", 1, [&](ObjectPos& o) { return doc.ConvertToSatin(Default(202), nullptr, o); }},
        {"an outline to tape", 2, [&](ObjectPos& o) { return doc.ConvertToTape(o); }},
        {"an unknown generic type", 2, [&](ObjectPos& o) { return doc.ConvertToStitchType(209, nullptr, o); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeCurrent(row.current);
        const std::vector<int> before = Types(Layer());
        // Recording is on during the refusal, so the empty undo list below shows that a refused
        // conversion leaves no empty step behind.
        Record(kConvertType);
        ObjectPos out;
        EXPECT_EQ(row.convert(out), nullptr);
        StopRecording();
        EXPECT_EQ(Types(Layer()), before);
        EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
    }
    EXPECT_EQ(At(0), line);
    // Counted over all five rows: the edge satin of a straight line is the one refusal that tells
    // the user; the others just return null.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "无法创建挨针包边轮廓！");
}

TEST_F(Conversion, HelicalStitchIsNotBuiltFromTwoRails) {
    Add(Outline<CCurve>({{0, 0}, {1000, 0}}, false, 0));
    Add(Outline<CCurve>({{0, 200}, {1000, 200}}, false, 0));
    CObjectPosArray positions;
    positions.Add(PosOf(0));
    positions.Add(PosOf(1));
    Record(kConvertType);
    ObjectPos out;
    // Two parallel rails would suit other stitch types; for 221 the call returns null, and both
    // curves stay in the layer as separate objects.
    EXPECT_EQ(doc.ConvertRailsToStitchType(positions, nullptr, 221, out), nullptr);
    StopRecording();
    EXPECT_EQ(Types(Layer()), (std::vector<int>{4, 4}));
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(Conversion, StitchObjectsBecomeTheirOutlinesInTheThreadColour) {
    doc.m_threadColors[4] = RGB(10, 20, 30);
    Add(SatinOn(Square(), 4));
    MakeCurrent(0);
    CObjectPosArray positions;
    positions.Add(PosOf(0));
    CObject* satin = At(0);
    Record(kToGraphicsType);
    // Returns 1 when something was converted and 0 when nothing was, as the test of a satin
    // without outlines shows.
    EXPECT_EQ(doc.ConvertToGraphics(positions), 1);
    StopRecording();
    ASSERT_EQ(Count(), 1);
    auto* curve = dynamic_cast<CCurve*>(At(0));
    ASSERT_NE(curve, nullptr);
    // Inside the satin the curve had the outline role; as a drawing object of its own it must have
    // role 0 again.
    EXPECT_EQ(GetObjectRoleField(curve)->role, 0);
    ASSERT_NE(LastStep(), nullptr);
    EXPECT_EQ(LastStep()->m_nNumber, kToGraphicsType);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(At(0), satin);
}

TEST_F(Conversion, SeveralStitchObjectsBecomeAllTheirOutlinesWithTheirFormerIndices) {
    for (int i = 0; i < 3; ++i) {
        CSatin* satin = SatinOn(Outline({{0, 0}, {1000, 0}}, false, 0), i);
        // Gives the satin a second outline, so three satins with two outlines each become 3 * 2 =
        // 6 objects.
        satin->AddGuide(Outline({{0, 200}, {1000, 200}}, false, 0), kRoleOutline);
        Add(satin);
    }
    CObjectPosArray positions;
    for (int i = 0; i < 3; ++i) positions.Add(PosOf(i));
    Record(kToGraphicsType);
    EXPECT_EQ(doc.ConvertToGraphics(positions), 1);
    StopRecording();
    EXPECT_EQ(Count(), 6);
    CUndoRecord* step = LastStep();
    ASSERT_NE(step, nullptr);
    std::vector<int> before;
    // The step notes the index each satin had before the conversion. Undo needs these numbers
    // because six curves now stand where three satins were.
    for (POSITION p = step->m_posBefore.GetHeadPosition(); p;) before.push_back(step->m_posBefore.GetNext(p).object);
    EXPECT_EQ(before, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Types(Layer()), (std::vector<int>{202, 202, 202}));
}

TEST_F(Conversion, ObjectWithoutOutlinesStaysWhenConvertedToGraphics) {
    auto* satin = new CSatin;
    // Stitches but no outline guide: there is nothing to turn into a drawing object, so the satin
    // has to stay instead of being lost.
    AddStitches(*satin, {{0, 0}, {100, 0}});
    Add(satin);
    CObjectPosArray positions;
    positions.Add(PosOf(0));
    Record(kToGraphicsType);
    EXPECT_EQ(doc.ConvertToGraphics(positions), 0);
    StopRecording();
    EXPECT_EQ(At(0), satin);
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(Conversion, OffsetCurveSeparatedToItsBaseLineBecomesAPlainCopy) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CEdCurve* offset = OffsetLine();
    ASSERT_NE(offset, nullptr);
    Add(offset);
    MakeCurrent(0);
    // Queued before the call, because SeparateCurrentObject() opens the dialog and does not return
    // until it is closed.
    driver.scripts.push_back([](CWnd* w) {
        testsupport::Click(w->GetDlgItem(1082));  // "全部" off
        testsupport::Click(w->GetDlgItem(1084));  // "基线" on
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    Record(1303);
    EXPECT_EQ(doc.SeparateCurrentObject(), 1);
    StopRecording();
    ASSERT_EQ(Count(), 1);
    auto* curve = dynamic_cast<CCurve*>(At(0));
    ASSERT_NE(curve, nullptr);
    // Checks the exact type; the cast above would also accept a class derived from CCurve.
    EXPECT_EQ(GetObjectType(curve), kTypeCurve);
    ASSERT_EQ(curve->m_nodes.GetCount(), 2);
    // The end of the base line itself, so neither of the two offset sides was taken.
    EXPECT_EQ(curve->m_nodes.GetTail().x, 1000);
}

TEST_F(Conversion, TextsCopyFillsAndLetteringFallApartIntoTheirParts) {
    struct Row {
        const char* name;
        std::function<CObject*()> make;
        std::vector<int> types;  // of the layer afterwards; empty: refused
    };
    const std::vector<Row> rows = {
        {"text: a plain outline per character", [] { return SquaresText(2, 0); }, {kTypePolyLine, kTypePolyLine}},
        {"run lettering: a run per character",
         [] {
             auto* run = new CRun;
             run->AddGuide(SquaresText(2, kRoleOutline), kRoleOutline);
             return run;
         },
         {CRun::kType, CRun::kType}},
        {"copy fill: its shape copies", [] { return ShapeCopyFill(); }, std::vector<int>(5, kTypePolyLine)},
        {"text without a visible character", [] { return SquaresText(0, 0); }, {}},
        {"plain line", [] { return new CLine(0, 0, 100, 0); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CObject* source = row.make();
        Add(source);
        MakeCurrent(0);
        // Earlier rows have already recorded steps, so a refusal is seen by this count staying the
        // same and not by an empty list.
        const int stepsDone = view->Editing().m_nUndoDone;
        Record(1303);
        const int done = doc.SeparateCurrentObject();
        StopRecording();
        // A row without types stands for a refusal: the result is 0 and the source object itself
        // stays in place.
        if (row.types.empty()) {
            EXPECT_EQ(done, 0);
            EXPECT_EQ(Count(), 1);
            EXPECT_EQ(At(0), source);
            EXPECT_EQ(view->Editing().m_nUndoDone, stepsDone);
        } else {
            EXPECT_EQ(done, 1);
            EXPECT_EQ(Types(Layer()), row.types);
            ASSERT_EQ(view->Editing().UndoLastStep(), 1);
            EXPECT_EQ(Types(Layer()), std::vector<int>{GetObjectType(source)});
            EXPECT_EQ(At(0), source);
        }
        // RemoveHead() unlinks the object without freeing it, so it is deleted here. The next row
        // needs an empty layer, as it makes index 0 current.
        delete Layer()->m_objects.RemoveHead();
        ASSERT_EQ(Count(), 0);
        // The current position still points at the list node just removed and must be cleared
        // before the next row.
        doc.ClearCurrentPos();
    }
}

TEST_F(Conversion, InPlaceReplacementKeepsTheIndexAndSwapRefusesAnEmptyLayer) {
    Add(new CLine(0, 0, 10, 10));
    Add(new CLine(0, 0, 20, 20));
    CObject* old = At(1);
    MakeCurrent(1);
    // The view has a current object of its own, which is brought in line with the document's
    // before the replacement.
    view->m_curObject = doc.m_curPos;
    CPolygon* polygon = Square();
    Record(1501);
    EXPECT_EQ(doc.ReplaceCurrentInPlace(polygon), 1);
    StopRecording();
    EXPECT_EQ(At(1), polygon);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(At(1), old);
    // Undo and redo exchange the same two objects; the polygon pointer is therefore still good
    // after both.
    ASSERT_EQ(view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(At(1), polygon);

    doc.m_layers.AddTail(new CLayer(CString("B")));
    // The layer position names the empty layer "B" while the object position comes from "A". The
    // swap must refuse on finding the layer empty.
    ObjectPos empty{doc.m_layers.GetTailPosition(), Layer()->m_objects.GetHeadPosition()};
    auto* line = new CLine(0, 0, 1, 1);
    EXPECT_EQ(doc.SwapObjectAt(empty, line, 1), nullptr);
    // The refused line was not taken over, so it still belongs to the test.
    delete line;
}

TEST_F(Conversion, SatinOnAnOffsetOrTwoSidedCurveGetsTwoRails) {
    struct Row {
        const char* name;
        std::function<CObject*()> outline;
        int crossLines;
    };
    const std::vector<Row> rows = {
        {"offset curve", [] { return static_cast<CObject*>(OffsetLine()); }, 0},
        {"two-sided curve: its inner node pair becomes a cross line",
         [] {
             // Node pairs stand at x = 0, 500 and 1000, one side at y = 0 and the other at y =
             // 200. Of the three pairs just the inner one, at 500, becomes a cross line.
             auto* alter = new CAlterCurve;
             for (int s = 0; s < 2; ++s)
                 for (int x : {0, 500, 1000}) alter->m_side[s].m_nodes.AddTail(CurveNode(x, s * 200, 0, 0));
             alter->RecalcBounds(TRUE);
             return static_cast<CObject*>(alter);
         },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CObject* outline = row.outline();
        // OffsetLine() gives null on failure, so the outline is checked before it becomes a guide.
        ASSERT_NE(outline, nullptr);
        auto* satin = new CSatin;
        satin->AddGuide(outline, kRoleOutline);
        Add(satin);
        MakeCurrent(0);
        Record(1303);
        EXPECT_EQ(doc.ConvertToTwoRailInput(), 1);
        StopRecording();
        auto* result = dynamic_cast<CSatin*>(At(0));
        ASSERT_NE(result, nullptr);
        // The conversion builds a new satin; the old one goes to the undo step and is the object
        // that undo puts back below.
        EXPECT_NE(result, satin);
        EXPECT_EQ(result->CountGuidesOfRole(kRoleOutline), 2);
        EXPECT_EQ(result->CountGuidesOfRole(kRoleCrossLine), row.crossLines);
        EXPECT_EQ(GetObjectType(result->GetNthGuideOfRole(kRoleOutline, 0)), kTypeCurve);
        ASSERT_EQ(view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(At(0), satin);
        delete Layer()->m_objects.RemoveHead();
        doc.ClearCurrentPos();
    }
}

TEST_F(Conversion, CurrentThreadColourIsTheEditedDesignsColourOfTheCurrentEntry) {
    struct Row {
        const char* name;
        bool editing;
        int index;
        int found;
        COLORREF colour;
    };
    // A colour that no row expects from the table. A failed lookup must leave the caller's
    // variable alone, which shows as this value.
    constexpr COLORREF kUnchanged = RGB(1, 1, 1);
    const Row rows[] = {
        {"entry 4 of the edited design", true, 4, 1, RGB(10, 20, 30)},
        {"no entry current", true, -1, 0, kUnchanged},
        {"entry beyond the thread table", true, DesignThreadTable::kSlots, 0, kUnchanged},
        {"no design being edited", false, 4, 0, kUnchanged},
    };
    doc.m_threadColors[4] = RGB(10, 20, 30);
    // Both globals are saved here and put back after the loop. The loop uses EXPECT and not
    // ASSERT, so a failing row cannot skip the restoring.
    CDrawingView* const savedView = GetActiveDrawingView();
    const int savedIndex = g_nCurrentColorIndex;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetActiveDrawingView(row.editing ? view : nullptr);
        g_nCurrentColorIndex = row.index;
        // Set again for each row, or the colour found by the first row would hide a later lookup
        // that writes nothing.
        COLORREF colour = kUnchanged;
        EXPECT_EQ(GetCurrentThreadColor(colour), row.found);
        EXPECT_EQ(colour, row.colour);
    }
    SetActiveDrawingView(savedView);
    g_nCurrentColorIndex = savedIndex;
}

}  // namespace test_file_document_convert_test
