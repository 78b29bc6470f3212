// Every class the design file can hold, made by the factory the file reader
// uses, through every generic operation: drawn, moved, transformed,
// outlined, written as path records and stored. A class that joins the
// registry without a sample, or a kind that lost its row in a dispatcher,
// fails here.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/memarena.h"
#include "foundation/records_header.h"
#include "foundation/objectcriteria.h"
#include "geometry/matrix.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objecttype.h"
#include "objects/curves/polyline.h"
#include "objects/group.h"
#include "stitch/compile.h"
#include "tests/objects/classsamples.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_dispatchtable_test {

using namespace classsamples;

namespace {

// Draws the object fitted into a 200 x 200 picture; the pixels that differ
// from the blank picture.
int DrawnPixels(CObject* obj) {
    Painter p;
    p.dc.FillSolidRect(0, 0, 200, 200, RGB(30, 120, 200));
    const std::vector<COLORREF> blank = Pixels(p.dc, 200, 200);
    RECT r{};
    GetObjectRect(obj, r);
    const double scale = 160.0 / std::max<LONG>(1, std::max(r.right - r.left, r.bottom - r.top));
    p.ctx.mapping.zoomNum = scale;
    p.ctx.mapping.zoomDen = 1.0;
    p.ctx.mapping.originX = 20 - static_cast<int>(r.left * scale);
    p.ctx.mapping.originY = 20 - static_cast<int>(r.top * scale);
    DrawObject(obj, &p.ctx);
    const std::vector<COLORREF> after = Pixels(p.dc, 200, 200);
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) changed += after[i] != blank[i];
    return changed;
}

bool Moved(const RECT& before, const RECT& after, int dx, int dy) {
    return after.left == before.left + dx && after.top == before.top + dy && after.right == before.right + dx &&
           after.bottom == before.bottom + dy;
}

// Records of the object's outline under quilting output: the count.
int OutlineRecords(CObject* obj, std::vector<char>& buffer) {
    CMemArena arena;
    arena.Init(buffer.data(), buffer.size());
    OutputParams out;
    out.machine.nType = 2;
    out.machine.nDataFormat = 2002;
    int objects = 0, records = 0;
    AppendObjectOutlineRecords(obj, arena, out, &objects, &records, nullptr, 0);
    return records;
}

class DispatchTable : public WithWorkBuffer {
protected:
    std::vector<char> m_arena = std::vector<char>(1 << 20);
};

// The kinds whose expected answers differ from the drawing classes' rule,
// per operation.
bool IsVectorShape(ObjectType t) { return GetObjectCategory(ToTypeCode(t)) == 0; }
bool HasOutlineCurves(ObjectType t) { return t != ObjectType::Point && t != ObjectType::Line; }
bool WritesOutlineRecords(ObjectType t) {
    return t != ObjectType::Image && t != ObjectType::Tape && t != ObjectType::Ole;
}

TEST_F(DispatchTable, EveryClassReachesEveryDispatcher) {
    std::vector<std::string> problems;
    std::vector<Sample> samples = Samples(problems);
    std::set<ObjectType> seen;
    for (Sample& s : samples) {
        seen.insert(s.type);
        CObject* obj = s.obj.get();
        const std::string& n = s.name;
        // Needle points take the thread colours and the point its mark from
        // a design window: those are checked in a real window (view tests).
        const bool drawsHere = GetObjectCategory(ToTypeCode(s.type)) != 1 && s.type != ObjectType::Point;
        if (drawsHere && DrawnPixels(obj) == 0) problems.push_back(n + ": draws nothing");
        if (!GetObjectHeader(obj)) problems.push_back(n + ": no header");
        int selected = 0, editing = 0;
        if (!SetObjectSelected(obj, 1, nullptr, nullptr, nullptr) || !GetObjectStateFlags(obj, selected, editing) ||
            !selected)
            problems.push_back(n + ": not selected");
        SetObjectSelected(obj, 0, nullptr, nullptr, nullptr);

        RECT before{}, after{};
        GetObjectRect(obj, before);
        if (!OffsetObject(obj, 700, 300)) problems.push_back(n + ": not offset");
        GetObjectRect(obj, after);
        if (!Moved(before, after, 700, 300)) problems.push_back(n + ": offset bounds wrong");
        AffineMatrix back;
        MatrixTranslateD(back, -700.0, -300.0);
        RECT transformed{};
        if (!TransformObject(obj, &back, &transformed, 0, 0, 0, 0)) problems.push_back(n + ": not transformed");
        else if (!Moved(before, transformed, 0, 0)) problems.push_back(n + ": transformed bounds wrong");

        if (IsVectorShape(s.type)) {
            CMemArena arena;
            arena.Init(m_arena.data(), m_arena.size());
            int count = 0, second = 0;
            if (!GetObjectOutlinePoints(obj, &arena, &count, &second, 1.0) || count <= 0)
                problems.push_back(n + ": no outline points");
        }
        CObArray outlines;
        CollectObjectOutlines(obj, outlines);
        const bool hasOutlines = outlines.GetSize() > 0;
        for (INT_PTR i = 0; i < outlines.GetSize(); ++i) delete outlines.GetAt(i);
        if (hasOutlines != HasOutlineCurves(s.type))
            problems.push_back(n + (hasOutlines ? ": unexpected outlines" : ": no outlines"));
        const bool wroteRecords = OutlineRecords(obj, m_arena) > 0;
        if (wroteRecords != WritesOutlineRecords(s.type))
            problems.push_back(n + (wroteRecords ? ": unexpected path records" : ": no path records"));
        std::unique_ptr<CObject> copy(CloneObject(obj));
        if (!copy) problems.push_back(n + ": not cloned");
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // Every kind a design holds was met.
    for (ObjectType t : {ObjectType::Point, ObjectType::Ellipse, ObjectType::Bezier, ObjectType::Arc3,
                         ObjectType::Trapezia, ObjectType::Satin, ObjectType::CrossShape, ObjectType::Tape, ObjectType::Group, ObjectType::Ole})
        EXPECT_EQ(seen.count(t), 1u) << ToTypeCode(t);
}

// The document's batch operations (find, replace, modify, unite bounds)
// reach every class a design holds, also as a member of a group; only the
// cross shape is left out. A character and a group answer the finding
// requests their own way (a group through its members).
TEST_F(DispatchTable, EveryClassAnswersTheBatchOperations) {
    std::vector<std::string> problems;
    std::vector<Sample> samples = Samples(problems);
    for (Sample& s : samples) {
        CObject* obj = s.obj.get();
        const bool served = s.type != ObjectType::CrossShape;
        const std::string& n = s.name;
        const bool ownAnswers = s.type == ObjectType::Word || s.type == ObjectType::Group;
        DocOpRequest report;
        report.op = DocOpRequest::kOpMatchAny;
        if (!ownAnswers &&
            ((ApplyObjectOperation(obj, &report, 0) == obj) != served || (report.pResult == obj) != served))
            problems.push_back(n + ": report");
        DocOpRequest unite;
        unite.op = DocOpRequest::kOpUniteBounds;
        RECT own{};
        GetObjectRect(obj, own);
        if (!ownAnswers) {
            if ((ApplyObjectOperation(obj, &unite, 0) == obj) != served) problems.push_back(n + ": unite bounds");
            else if (served && (unite.rect.left > own.left || unite.rect.right < own.right))
                problems.push_back(n + ": united bounds miss the object");
            DocOpRequest type;
            type.op = DocOpRequest::kOpMatchType;
            type.word = ToTypeCode(s.type);
            if ((ApplyObjectOperation(obj, &type, 0) == obj) != served) problems.push_back(n + ": find by type");
        }

        CObject* copy = CloneObject(obj);
        if (!copy) continue;
        CGroup group;
        group.AddObject(copy);
        group.RecalcBounds();
        DocOpRequest inGroup;
        inGroup.op = DocOpRequest::kOpMatchAny;
        if ((ApplyObjectOperation(&group, &inGroup, 0) == &group) != served) problems.push_back(n + ": in a group");
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// A lasso around the whole design selects every class a design holds, one
// far away none.
TEST_F(DispatchTable, EveryClassIsSelectedByALassoAroundIt) {
    const std::vector<POINT> around{{-100000, -100000}, {100000, -100000}, {100000, 100000}, {-100000, 100000},
                                    {-100000, -100000}};
    const std::vector<POINT> away{{200000, 200000}, {300000, 200000}, {300000, 300000}, {200000, 200000}};
    CPolyLine lasso(around.data(), static_cast<int>(around.size()));
    CPolyLine elsewhere(away.data(), static_cast<int>(away.size()));
    std::vector<std::string> problems;
    std::vector<Sample> samples = Samples(problems);
    for (Sample& s : samples) {
        CObject* obj = s.obj.get();
        const int data[2] = {0, 0};
        RECT out{};
        if (SelectObjectInLasso(obj, &lasso, data, &out, 0, nullptr) != 1) problems.push_back(s.name + ": lasso");
        if (SelectObjectInLasso(obj, &elsewhere, data, &out, 0, nullptr) != 0)
            problems.push_back(s.name + ": far lasso");
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// A new object of the same type for every class a design holds (the cross
// shape and the sequin run, a run under a class of its own, have none), and
// the parameter copy between two objects of one kind:
// every vector shape takes the source's style; pictures, groups and OLE
// objects have no parameters to take.
TEST_F(DispatchTable, EveryClassMakesSiblingsAndTakesParameters) {
    std::vector<std::string> problems;
    std::vector<Sample> samples = Samples(problems);
    for (Sample& s : samples) {
        CObject* obj = s.obj.get();
        const std::string& n = s.name;
        std::unique_ptr<CObject> sibling(NewObjectOfSameType(obj));
        if (s.type == ObjectType::CrossShape || n == "CSequinRunStitch") {
            if (sibling) problems.push_back(n + ": unexpected sibling");
        } else if (!sibling || ObjectTypeOf(sibling.get()) != s.type) {
            problems.push_back(n + ": no sibling of its type");
        }

        std::unique_ptr<CObject> dest(CloneObject(obj));
        std::unique_ptr<CObject> source(CloneObject(obj));
        if (!dest || !source) continue;
        const bool noParams =
            s.type == ObjectType::Image || s.type == ObjectType::Group || s.type == ObjectType::Ole;
        ObjectStyle* from = GetObjectRoleField(source.get());
        if (noParams) {
            if (CopyObjectParams(dest.get(), source.get())) problems.push_back(n + ": parameters taken");
            continue;
        }
        if (GetObjectCategory(ToTypeCode(s.type)) != 0 || !from) continue;
        from->colour = RGB(1, 2, 3);
        from->paletteIndex = 42;
        CopyObjectParams(dest.get(), source.get());
        const ObjectStyle* to = GetObjectRoleField(dest.get());
        if (!to || to->colour != RGB(1, 2, 3) || to->paletteIndex != 42) problems.push_back(n + ": style not taken");
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace

}  // namespace test_file_objects_dispatchtable_test
