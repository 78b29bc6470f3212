// The output record stream of drawing objects: needle points of stitch
// objects and tapes, outlines of shapes and of stitch objects' guides, each
// object as one section of 12-byte records after its 16-byte header.
#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "lettering/text.h"
#include "machine/outputparams.h"
#include "objects/curves/altercurve.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/rectangle.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objecttype.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "stitch/compile.h"
#include "stitch/stitchcontainer.h"

namespace {

// Writes drawing objects into a memory arena as sections of records, and finds where an object's
// output begins and ends. Callers enter through the stitch writer, the outline writer or the one
// that picks between them from the output parameters; a group sends its members back through the
// same writer, so nesting needs no extra code. The object count, the record count and the section
// written last are threaded through the calls, because opening a section needs the one before it.
// The writers all end in one routine that opens a section, appends its records and closes it.
constexpr int kQuiltingOutput = 2;
constexpr int kOutlineFormat = 2002;
// The quilting formats whose outlines have start and end points.
constexpr int kFirstOutlineFormat = 2001;
constexpr int kLastOutlineFormat = 2004;
constexpr BYTE kMarkedFlag = StitchRecord::kPicked;

// Both fields have to match: a record of kind 255 with another code is not a colour change.
bool IsColourChange(const StitchRecord& r) { return r.kind == 255 && r.code == kCodeColorChange; }

// Works on a copy, so the caller's record keeps its design coordinates and flags. The mode bits of
// the source are dropped and replaced by the section-inner mode; the other flag bits pass through.
StitchRecord StreamRecord(const StitchRecord& src, bool marked, double unitMM, bool convert) {
    StitchRecord r = src;
    // Conversion touches the position alone. With convert off the coordinates go out exactly as
    // the source holds them.
    if (convert) {
        const CPoint p = DesignToUnitsXY(src.x, src.y, unitMM);
        r.x = p.x;
        r.y = p.y;
    }
    if (marked) r.flags |= kMarkedFlag;
    r.flags = static_cast<BYTE>((r.flags & ~StitchRecord::kModeMask) | StitchRecord::kSectionInner);
    return r;
}

// Both conditions are needed: the outline switch has no effect while the machine type is not the
// quilting one.
bool WantsOutlines(const OutputParams& out) {
    return out.machine.nType == kQuiltingOutput && out.quilting.bOutStitchObjOutline;
}

// Passes each member the latest section written so far, so a member that writes nothing leaves no
// gap in the chain. With last = A and three members that write B, nothing and C, they receive A, B
// and B, and the result is C. If no member writes, the incoming section comes back, so a non-null
// result does not prove that something was added.
template <class Fn>
CompiledSection* ChainMembers(const CObList& list, CompiledSection* last, Fn&& fn) {
    // An empty group answers null, unlike a group whose members wrote nothing, which answers the
    // incoming section.
    if (list.IsEmpty()) return nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (CompiledSection* written = fn(list.GetNext(pos), last)) last = written;
    return last;
}

}  // namespace

// Writes n records as one section. Missing records, a count of zero or less, or a missing counter
// gives null before the arena or the counters are touched.
CompiledSection* AppendObjectRecords(CObject* obj, const StitchRecord* recs, int n, CMemArena& arena,
                                     const OutputParams& out, int* objects, int* records, CompiledSection* last,
                                     int convert) {
    if (!recs || n <= 0 || !objects || !records) return nullptr;
    int start = *records;
    StitchRecord* prev = nullptr;
    // The previous record is found by stepping back one record from the top of the arena. This
    // holds only while the last thing allocated there is a record, so nothing else may be
    // allocated between two sections once the record count is above zero.
    if (start > 0) prev = reinterpret_cast<StitchRecord*>(static_cast<char*>(arena.GetTop()) - sizeof(StitchRecord));
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    const bool marked = selected || editing;
    const double unitMM = out.machine.dPrecision;

    // The first record is prepared before the section is opened, because the opening needs its
    // value and its finished form.
    StitchRecord first = StreamRecord(recs[0], marked, unitMM, convert != 0);
    // A change is requested only when the setting is on, a previous record exists and the values
    // differ. Previous value 3 and first value 5 ask for one; 3 and 3 do not. An object that
    // already begins with a colour change record does not get a second one.
    const bool change = m_bPostStitchLinkLineNeedle && prev && first.value != prev->value && !IsColourChange(first);
    // The record count, the start and the first record are handed over by address, so the opening
    // can adjust them before the records follow. Read them again after this call rather than
    // keeping earlier copies.
    CompiledSection* header = OpenObjectSection(arena, obj, records, last, prev, change, first.value,
                                                prev ? prev->flags : 0, &start, &first);
    // Allocation and count go together here. The close works from the count, so a record added
    // without raising it would fall outside the section.
    auto append = [&](const StitchRecord& r) {
        *static_cast<StitchRecord*>(arena.Alloc(1, sizeof(StitchRecord))) = r;
        ++*records;
    };
    // The first record goes in as it stands. Sending it through StreamRecord again would convert
    // its coordinates twice.
    append(first);
    for (int i = 1; i < n; ++i) append(StreamRecord(recs[i], marked, unitMM, convert != 0));
    // The section's extent comes from the start and the running count: if they stand at 10 after
    // the opening, three records close it with 10 and 13.
    return CloseObjectSection(header, objects, *records, start);
}

// Writes needle points whatever the outline settings say. A group passes the request to its
// members; an object without a stitch container gives null and leaves the stream alone.
CompiledSection* AppendObjectStitchRecords(CObject* obj, CMemArena& arena, const OutputParams& out, int* objects,
                                           int* records, CompiledSection* last, int convert) {
    if (ObjectTypeOf(obj) == ObjectType::Group)
        return static_cast<CGroup*>(obj)->CompileStitches(arena, out, objects, records, last, convert);
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return nullptr;
    return stitch->CompileForOutput(obj, arena, out, objects, records, last, convert);
}

// The outline writers of the shapes and curve classes: their records go to
// the stream as one object block.
namespace {

// An empty array needs no test here, since a count of zero makes AppendObjectRecords return null.
CompiledSection* AppendRecordArray(CObject* obj, const CArray<StitchRecord, const StitchRecord&>& recs,
                                   CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                   CompiledSection* last, int convert) {
    return AppendObjectRecords(obj, recs.GetData(), static_cast<int>(recs.GetSize()), arena, out, objects, records,
                               last, convert);
}

// A simple shape's outline records as one object block; null when it made
// none.
template <class Shape>
CompiledSection* AppendShapeOutline(CObject* obj, CMemArena& arena, const OutputParams& out, int* objects,
                                    int* records, CompiledSection* last, int convert) {
    // The records are collected locally first, so a shape that fails to make an outline leaves no
    // half-written section in the arena. The cast is unchecked: Shape must be the class that
    // belongs to the object's type, which the switch in AppendObjectOutlineRecords ensures.
    CArray<StitchRecord, const StitchRecord&> recs;
    if (!static_cast<const Shape*>(obj)->CompileOutline(&out, recs)) return nullptr;
    return AppendRecordArray(obj, recs, arena, out, objects, records, last, convert);
}

}  // namespace

// Picks the outline writer by object type. The casts are unchecked, so a type may be added to a
// case only if its objects really are of the class named there.
CompiledSection* AppendObjectOutlineRecords(CObject* obj, CMemArena& arena, const OutputParams& out, int* objects,
                                            int* records, CompiledSection* last, int convert) {
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Point: return AppendShapeOutline<CPOINT>(obj, arena, out, objects, records, last, convert);
    case ObjectType::Line: return AppendShapeOutline<CLine>(obj, arena, out, objects, records, last, convert);
    case ObjectType::Rectangle: case ObjectType::Trapezia:
        return AppendShapeOutline<CRectangle>(obj, arena, out, objects, records, last, convert);
    case ObjectType::Circle: return AppendShapeOutline<CCircle>(obj, arena, out, objects, records, last, convert);
    // These six types share the curve class and therefore one writer.
    case ObjectType::Curve: case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::Spline:
    case ObjectType::Bezier: case ObjectType::Arc3:
        return static_cast<CCurve*>(obj)->AppendOutlineRecords(arena, out, objects, records, last, convert);
    case ObjectType::PolyLine:
        return static_cast<CPolyLine*>(obj)->AppendOutlineRecords(arena, out, objects, records, last, convert);
    case ObjectType::EdCurve:
        return static_cast<CEdCurve*>(obj)->AppendOutlineRecords(arena, out, objects, records, last, convert);
    case ObjectType::AlterCurve:
        return static_cast<CAlterCurve*>(obj)->AppendOutlineRecords(arena, out, objects, records, last, convert);
    case ObjectType::Text: return static_cast<CText*>(obj)->OutputOutlines(arena, out, objects, records, last, convert);
    case ObjectType::Word:
        return static_cast<CWord*>(obj)->ExportOutline(arena, out, objects, records, last, convert, obj);
    case ObjectType::Group:
        return static_cast<CGroup*>(obj)->CompileOutline(arena, out, objects, records, last, convert);
    // Objects with stitches give their guide outline here, not their needle points, so they must
    // all derive from the stitch run class.
    CASE_STITCH_OBJECT_TYPES:
    case ObjectType::StitchRun: case ObjectType::StitchFill:
        return static_cast<CStitchRun*>(obj)->AppendGuideOutlineRecords(arena, out, objects, records, last, convert);
    // Pictures, tapes and OLE objects have no outline to sew.
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Stroke: case ObjectType::Image:
    case ObjectType::Tape: case ObjectType::Ole: case ObjectType::None: case ObjectType::Spiral:
    case ObjectType::Mesh: case ObjectType::SpecialShape:
    CASE_PATTERN_OBJECT_TYPES:
        return nullptr;
    }
    // Reached when the type value matches none of the cases above.
    return nullptr;
}

// Makes the records first and opens a section only if that succeeds, so a failed curve returns
// null with the counters unchanged.
CompiledSection* CCurve::AppendOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                              CompiledSection* last, int convert) {
    CArray<StitchRecord, const StitchRecord&> recs;
    if (!MakeOutlineRecords(&out, recs)) return nullptr;
    return AppendRecordArray(this, recs, arena, out, objects, records, last, convert);
}

// Follows the same course as the plain curve but takes its records from the vertex maker.
CompiledSection* CPolyLine::AppendOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects,
                                                 int* records, CompiledSection* last, int convert) {
    CArray<StitchRecord, const StitchRecord&> recs;
    if (!MakeVertexRecords(&out, recs)) return nullptr;
    return AppendRecordArray(this, recs, arena, out, objects, records, last, convert);
}

// Each side goes through the dispatch as an object of its own and so becomes its own section. A
// side that writes nothing is passed over; if none writes, the incoming section is returned.
CompiledSection* CAlterCurve::AppendOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects,
                                                   int* records, CompiledSection* last, int convert) {
    for (CCurve& side : m_side)
        if (CompiledSection* written = AppendObjectOutlineRecords(&side, arena, out, objects, records, last, convert))
            last = written;
    return last;
}

CompiledSection* CEdCurve::AppendOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                                CompiledSection* last, int convert) {
    // The mode indexes a table of three rows below, so any other value has to be turned away
    // first.
    if (m_nSideMode != kFirstSide && m_nSideMode != kSecondSide && m_nSideMode != kBothSides) return nullptr;
    // The source is written by the plain curve's writer (the dispatch would
    // come back here).
    const auto writeSource = [&](CompiledSection* k) {
        return CCurve::AppendOutlineRecords(arena, out, objects, records, k, convert);
    };
    // The sides are separate objects, so the dispatch can choose the writer that fits their type.
    const auto writeSide = [&](CCurve& side, CompiledSection* k) {
        return AppendObjectOutlineRecords(&side, arena, out, objects, records, k, convert);
    };
    // The rows stand in the order first side, second side, both sides, and the index relies on
    // those constants being consecutive. Within a row the order is the output order: the
    // second-side mode writes the source and then m_Side2, while the both-sides mode leaves the
    // source out.
    CCurve* const sides[][2] = {{&m_Side1, this}, {this, &m_Side2}, {&m_Side1, &m_Side2}};
    for (CCurve* curve : sides[m_nSideMode - kFirstSide]) {
        CompiledSection* written = curve == this ? writeSource(last) : writeSide(*curve, last);
        if (written) last = written;
    }
    return last;
}

// Chooses between stitches and outline. An object with stitches gives its needle points unless
// quilting outlines are switched on; an object without them gives an outline only for the quilting
// machine in format 2002, and null otherwise. A plain curve in format 2001 therefore writes
// nothing.
CompiledSection* AppendObjectOutputRecords(CObject* obj, CMemArena& arena, const OutputParams& out, int* objects,
                                           int* records, CompiledSection* last, int convert) {
    if (ObjectTypeOf(obj) == ObjectType::Group)
        return static_cast<CGroup*>(obj)->CompileForMachine(arena, out, objects, records, last, convert);
    if (CStitch* stitch = GetObjectStitch(obj)) {
        if (!WantsOutlines(out)) return stitch->CompileForOutput(obj, arena, out, objects, records, last, convert);
        return AppendObjectOutlineRecords(obj, arena, out, objects, records, last, convert);
    }
    // The format must match exactly here, whereas GetObjectStartEndPoints accepts the whole range
    // from 2001 to 2004.
    if (out.machine.nType == kQuiltingOutput && out.machine.nDataFormat == kOutlineFormat)
        return AppendObjectOutlineRecords(obj, arena, out, objects, records, last, convert);
    return nullptr;
}

// Members go through the stitch writer, so a nested group comes back to this method with the chain
// intact.
CompiledSection* CGroup::CompileStitches(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                         CompiledSection* last, int convert) {
    return ChainMembers(m_members, last, [&](CObject* m, CompiledSection* k) {
        return AppendObjectStitchRecords(m, arena, out, objects, records, k, convert);
    });
}

// Same walk with the outline writer, so each member is written according to its own type.
CompiledSection* CGroup::CompileOutline(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                        CompiledSection* last, int convert) {
    return ChainMembers(m_members, last, [&](CObject* m, CompiledSection* k) {
        return AppendObjectOutlineRecords(m, arena, out, objects, records, k, convert);
    });
}

// Here the choice between stitches and outline is made member by member, so one group can hold
// both kinds of section.
CompiledSection* CGroup::CompileForMachine(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                           CompiledSection* last, int convert) {
    return ChainMembers(m_members, last, [&](CObject* m, CompiledSection* k) {
        return AppendObjectOutputRecords(m, arena, out, objects, records, k, convert);
    });
}

namespace {

// An object without a style field does not have the role, so the null test must come before the
// read.
bool IsRoleOne(CObject* obj) {
    const ObjectStyle* style = GetObjectRoleField(obj);
    return style && style->role == kRoleOutline;
}

// The first (last) point of the first (last) member of role 1 that answers.
int GroupStartEndPoints(const CObList& members, const OutputParams& out, POINT* first, POINT* last) {
    // Both ends are gathered in local points, so a group without an answering member returns 0 and
    // leaves the caller's points as they were.
    POINT a{}, b{};
    bool found = false;
    for (POSITION pos = members.GetHeadPosition(); pos && !found;) {
        CObject* m = members.GetNext(pos);
        found = IsRoleOne(m) && GetObjectStartEndPoints(m, out, &a, &b);
    }
    if (!found) return 0;
    *first = a;
    // The second walk runs from the tail and takes the end point of the first member that answers.
    // With a single such member, both points come from it.
    for (POSITION pos = members.GetTailPosition(); pos;) {
        CObject* m = members.GetPrev(pos);
        if (IsRoleOne(m) && GetObjectStartEndPoints(m, out, &a, &b)) break;
    }
    *last = b;
    return 1;
}

}  // namespace

// Answers 0 when the object has no output ends under these parameters. A stitch object gives its
// first and last needle points, or its geometric end points when outlines are wanted; other
// objects need the quilting machine and a format from 2001 to 2004.
int GetObjectStartEndPoints(CObject* obj, const OutputParams& out, POINT* first, POINT* last) {
    if (ObjectTypeOf(obj) == ObjectType::Group)
        return GroupStartEndPoints(static_cast<CGroup*>(obj)->m_members, out, first, last);
    if (CStitch* stitch = GetObjectStitch(obj)) {
        if (!WantsOutlines(out)) {
            const NeedlePoint* a = stitch->GetFirstPoint(0);
            const NeedlePoint* b = stitch->GetLastPoint(0);
            // Both ends must exist before either is stored, so a container without points does not
            // change the caller's values.
            if (!a || !b) return 0;
            *first = POINT{a->x, a->y};
            *last = POINT{b->x, b->y};
            return 1;
        }
    } else if (out.machine.nType != kQuiltingOutput || out.machine.nDataFormat < kFirstOutlineFormat ||
               out.machine.nDataFormat > kLastOutlineFormat) {
        return 0;
    }
    return GetObjectEndPoints(obj, first, last);
}
