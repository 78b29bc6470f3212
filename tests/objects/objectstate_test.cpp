/*
 * Exercises the free functions that select, edit, filter, colour and count drawing objects through
 * a base pointer, whatever class stands behind it. A test builds objects, fills in a request,
 * filter or draw context, and compares the answer and the fields that the call changed. The
 * selecting and filtering functions answer 1 or 0. State carries over inside a test: one object or
 * filter serves several assertions in a row, so moving a line can change what the later ones see.
 * The last two tests count elements through tables of rows.
 */
#include <gtest/gtest.h>

#include "foundation/objectcriteria.h"
#include "image/image.h"
#include "library/motif.h"
#include "objects/oleobj.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "view/drawcontext.h"

namespace test_file_objects_objectstate_test {

namespace {

// The cross shape: a stitch object served as the others are.
class CCrossShape : public CStitchRun {
    DECLARE_DYNAMIC(CCrossShape)
};
// The macro pair gives the class its own runtime class, which carries the name "CCrossShape" and
// links to CStitchRun. Without it GetRuntimeClass() would report the base, which the selection
// functions refuse.
IMPLEMENT_DYNAMIC(CCrossShape, CStitchRun)

class CSpiral : public CCurve {
    DECLARE_DYNAMIC(CSpiral)
};
// Deriving from a served class is not enough: a CCurve can be selected, yet this subclass gets a
// null answer in the test below.
IMPLEMENT_DYNAMIC(CSpiral, CCurve)

TEST(ObjectSelection, CrossShapesAreSelectedAndEditedAsStitchObjects) {
    CCrossShape cross;
    RECT r{};
    POINT handle{};
    EXPECT_EQ(1, SetObjectSelected(&cross, 1, &r, &handle, nullptr));
    EXPECT_EQ(1, cross.m_bSelected);
    EXPECT_EQ(1, SetObjectEditing(&cross, 1, nullptr));
    EXPECT_EQ(1, cross.m_bEditing);
    EXPECT_NE(nullptr, GetObjectPart(&cross, kPartStitch));

    CSpiral spiral;
    // Both start at 5 so that the zeros checked below prove the refused call still writes its
    // outputs.
    int selected = 5, editing = 5;
    EXPECT_EQ(nullptr, GetObjectStateFlags(&spiral, selected, editing));
    EXPECT_EQ(0, selected);
    EXPECT_EQ(0, editing);
}

TEST(ObjectSelection, StitchPickSettings) {
    CRun run;
    CPolyLine line;
    PickRequest r;
    StitchPickSettings stitchOnly;
    // This switch refuses even a stitch object such as CRun, so it does not mean that stitch
    // objects pass the selection.
    stitchOnly.stitchOnly = 1;
    r.pStitchPick = &stitchOnly;
    EXPECT_EQ(0, IsObjectSelectable(&run, &r));
    StitchPickSettings attributes;
    attributes.filterAttributes = 1;
    r.pStitchPick = &attributes;
    EXPECT_EQ(1, IsObjectSelectable(&run, &r));  // no colour criteria: every block passes
    EXPECT_EQ(1, IsObjectSelectable(&line, &r));
}

TEST(ObjectFilter, TypeSwitches) {
    TypeSwitches f;
    // One flag is set and the rest keep their initial clear state. Type 4 passes by its flag, 17,
    // 201 and 10000 are refused by theirs, and 16, 19, 220 and -1 pass because no flag governs
    // them. A null filter lets 17 through.
    f.flags[TypeSwitches::PositionOfType(4)] = 1;
    EXPECT_EQ(0, IsTypeInFilter(17, &f));  // its flag is clear
    EXPECT_EQ(1, IsTypeInFilter(16, &f));  // characters and two-sided curves have no flag
    EXPECT_EQ(1, IsTypeInFilter(19, &f));
    EXPECT_EQ(1, IsTypeInFilter(4, &f));
    EXPECT_EQ(0, IsTypeInFilter(201, &f));
    EXPECT_EQ(1, IsTypeInFilter(220, &f));
    EXPECT_EQ(0, IsTypeInFilter(10000, &f));
    EXPECT_EQ(1, IsTypeInFilter(-1, &f));
    EXPECT_EQ(1, IsTypeInFilter(17, nullptr));
    // The flag for all vector shapes overrules the single ones: type 17 passes now although its
    // own flag is still clear.
    f.flags[TypeSwitches::kAllVectorShapes] = 1;
    EXPECT_EQ(1, IsTypeInFilter(17, &f));

    TypeSwitches locks;
    // In this mode the flags are read the other way round. Type 201 passes with its own flag
    // clear, and type 100 is refused because its lock is set.
    locks.flags[TypeSwitches::kLocksOnly] = 1;
    locks.flags[TypeSwitches::kPicturesLocked] = 1;
    EXPECT_EQ(0, IsTypeInFilter(100, &locks));
    EXPECT_EQ(1, IsTypeInFilter(201, &locks));
    locks.flags[TypeSwitches::kIgnoreLocks] = 1;
    EXPECT_EQ(1, IsTypeInFilter(100, &locks));
}

TEST(ObjectFilter, DrawableWhilePrinting) {
    DrawObjectHeader h;
    h.type = 11;
    h.printable = 0;
    DrawContext printing;
    printing.bPrinting = 1;
    // The force value does not overrule the printable flag: 0 comes back with the pointer and with
    // null. The same header is drawable on the screen, where printable is not asked.
    const int force = 1;
    EXPECT_EQ(0, IsObjectDrawable(&h, &force, &printing));
    EXPECT_EQ(0, IsObjectDrawable(&h, nullptr, &printing));
    DrawContext screen;
    EXPECT_EQ(1, IsObjectDrawable(&h, &force, &screen));
    EXPECT_EQ(1, IsObjectDrawable(nullptr, nullptr, &printing));
    // Invisible refuses even without a draw context and with force at 1.
    h.visible = 0;
    EXPECT_EQ(0, IsObjectDrawable(&h, &force, nullptr));

    // Pictures only: a polyline is refused, a switched picture drawn.
    DrawObjectHeader picture;
    picture.type = 100;
    DrawContext pictures;
    pictures.pictureOleMode = 1;
    pictures.drawPictures = 1;
    // Both flags are restored so that the refusal below can come from the pictures mode alone.
    h.visible = 1;
    h.printable = 1;
    EXPECT_EQ(0, IsObjectDrawable(&h, &force, &pictures));
    EXPECT_EQ(1, IsObjectDrawable(&picture, &force, &pictures));
}

TEST(ObjectSelection, DeselectingIsNeverRefused) {
    CPolyLine line;
    line.m_bSelected = 1;
    // No flag is set here, so a polyline, type 11, is refused when the filter is asked.
    TypeSwitches none;
    PickRequest refuse;
    refuse.pTypeFilter = &none;
    EXPECT_EQ(0, IsObjectSelectable(&line, &refuse));
    // The four numbers are two pairs, one for selection and one for editing: a switch that says
    // whether to apply, then the value. 1, 1, 0, 0 selects and leaves editing alone, 1, 0, 0, 0
    // deselects, and 0, 1, 0, 1 applies nothing and returns 0.
    EXPECT_EQ(0, SetObjectSelectEdit(&line, 1, 1, 0, 0, &refuse));
    EXPECT_EQ(1, line.m_bSelected);
    EXPECT_EQ(1, SetObjectSelectEdit(&line, 1, 0, 0, 0, &refuse));
    EXPECT_EQ(0, line.m_bSelected);
    EXPECT_EQ(0, SetObjectSelectEdit(&line, 0, 1, 0, 1, nullptr));

    EXPECT_EQ(1, SetObjectSelectEdit(&line, 1, 1, 1, 1, nullptr));
    int selected = 0, editing = 0;
    EXPECT_NE(nullptr, GetObjectStateFlags(&line, selected, editing));
    EXPECT_EQ(1, selected);
    EXPECT_EQ(1, editing);

    // The object's own header refuses too, without a request.
    line.m_header.editable = 0;
    EXPECT_EQ(0, IsObjectSelectable(&line, nullptr));
}

TEST(ObjectSelection, GroupsAndStitchObjects) {
    CGroup group;
    // The plain call does not edit a group. The deep one below reaches the member, and for a
    // polyline it sets the node editing flag.
    EXPECT_EQ(0, SetObjectEditing(&group, 1, nullptr));
    EXPECT_EQ(0, group.m_bEditing);
    auto* member = new CPolyLine;
    group.AddObject(member);
    EXPECT_EQ(1, SetObjectEditingDeep(&group, 1, nullptr));
    EXPECT_EQ(1, member->m_bNodeEditing);

    CRun run;
    RECT r;
    POINT handle;
    EXPECT_EQ(1, SetObjectSelected(&run, 1, &r, &handle, nullptr));
    EXPECT_EQ(1, run.m_bSelected);
    // CRun and CCrossShape derive from this class and are accepted, so a test by inheritance would
    // wrongly let the base through.
    CStitchRun base;  // the stitch base is not served
    EXPECT_EQ(0, SetObjectSelected(&base, 1, &r, &handle, nullptr));
    EXPECT_EQ(nullptr, GetObjectHeader(&base));
}

TEST(ObjectStyle, SnapColourTakesTheFirstOfEqualEntries) {
    CPolyLine line;
    // Red 100 lies 10 from both 90 and 110, with green and blue equal, so entries 0 and 1 tie and
    // index 0 must win. The colour and the palette index change together.
    line.m_style.colour = RGB(100, 100, 100);
    const COLORREF table[] = {RGB(90, 100, 100), RGB(110, 100, 100), RGB(0, 0, 0)};
    EXPECT_EQ(1, SnapObjectColorToTable(&line, table, 3));
    EXPECT_EQ(0, line.m_style.paletteIndex);
    EXPECT_EQ(table[0], line.m_style.colour);
    CTape tape;
    EXPECT_EQ(0, SnapObjectColorToTable(&tape, table, 3));
}

TEST(ObjectState, VisibleStateOfAGroup) {
    CGroup group;
    auto* tape = new CTape;
    // The width of 10 shows the effect: after the state call both the group and this member report
    // a right edge of 0, while the tape still counts as one element.
    tape->m_header.bounds = {0, 0, 10, 10};
    group.AddObject(tape);
    EXPECT_EQ(1, SetObjectVisibleState(&group, 1));
    RECT r;
    GetObjectRect(&group, r);
    EXPECT_EQ(0, r.right);
    GetObjectRect(tape, r);
    EXPECT_EQ(0, r.right);
    EXPECT_EQ(1, CountObjectElements(&group));
}

// A picture and an OLE object are one element each; a motif counts the
// outlines it holds, like a vector pattern.
TEST(ObjectState, ElementCountsOfPicturesOleObjectsAndMotifs) {
    CImage image;
    COleObj ole;
    CMotif motif;
    motif.m_objects.AddTail(new CCurve);
    motif.m_objects.AddTail(new CPolyLine);
    // The group adds up its members, 1 for the picture and 1 for the OLE object, and does not
    // count itself.
    CGroup group;
    group.AddObject(new CImage);
    group.AddObject(new COleObj);
    struct Row {
        const char* name;
        CObject* obj;
        int count;
    };
    const Row rows[] = {{"picture", &image, 1}, {"OLE object", &ole, 1}, {"motif", &motif, 2}, {"group", &group, 2}};
    for (const Row& r : rows) EXPECT_EQ(r.count, CountObjectElements(r.obj)) << r.name;
}

// A point, a line, a rectangle, a trapezium and a circle are one element
// each, so a stitch object counts its entry point and cross lines among its
// guides and a group of simple shapes counts its members.
TEST(ObjectState, ElementCountsOfSimpleShapes) {
    CPOINT point(5, 5);
    CLine line(0, 0, 10, 0);
    CRectangle rectangle;
    CTrapezia trapezium;
    CCircle circle(0, 0, 10.0);
    CGroup group;
    group.AddObject(new CLine(0, 0, 0, 10));
    group.AddObject(new CPOINT(1, 1));
    CRun run;
    // Two nodes still make one outline. The run's total is 1 outline, 2 cross lines and 1 entry
    // point, which gives 4 and equals its guide count.
    auto* outline = new CCurve;
    outline->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    outline->m_nodes.AddTail(CurveNode(50, 0, 0, 0));
    run.AddGuide(outline, kRoleOutline);
    run.AddGuide(new CLine(0, 0, 0, 10), kRoleCrossLine);
    run.AddGuide(new CLine(50, 0, 50, 10), kRoleCrossLine);
    run.AddGuide(new CPOINT(0, 0), kRoleEntryPoint);
    struct Row {
        const char* name;
        CObject* obj;
        int count;
    };
    const Row rows[] = {{"point", &point, 1},         {"line", &line, 1},   {"rectangle", &rectangle, 1},
                        {"trapezium", &trapezium, 1}, {"circle", &circle, 1}, {"group", &group, 2},
                        {"run", &run, 4}};
    for (const Row& r : rows) EXPECT_EQ(r.count, CountObjectElements(r.obj)) << r.name;
    EXPECT_EQ(4, run.GetGuideCount());
}

}  // namespace

}  // namespace test_file_objects_objectstate_test
