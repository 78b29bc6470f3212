// One shaped object of every class a design can hold, made by the factory
// the design-file reader uses (stored and read back through the archive), for
// the tests that run every class through the generic operations and for the
// picture of every class in a design window.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "image/image.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "library/motif.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objecttype.h"
#include "objects/oleobj.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "objects/curves/spline.h"
#include "objects/stitchrun.h"
#include "objects/shapes/trapezium.h"
#include "platform/base/classregistry.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "tests/image/bmpfixture.h"
#include "tests/objects/archivetestsupport.h"

namespace classsamples {

// Kinds of registered classes that never stand in a design's object lists,
// with the reason; every other drawing class needs a sample below.
inline const std::map<ObjectType, const char*> kNotInDesigns = {
    {ObjectType::Grid, "the view's grid, stored with the view settings"},
    {ObjectType::GuideLine, "the view's guide lines, stored with the view settings"},
    {ObjectType::Spiral, "the spiral tool hands a Bezier curve to the design"},
    {ObjectType::Mesh, "the mesh tool hands a group of rectangles to the design"},
    {ObjectType::Stroke, "a stroke lives inside a character"},
    {ObjectType::StitchRun, "the base of the single-line stitch objects"},
    {ObjectType::StitchFill, "the base of the fill stitch objects"},
    {ObjectType::SpecialShape, "the special-shape tools' own object"},
    {ObjectType::VectorPattern, "a fill pattern lives inside a stitch object"},
    {ObjectType::BitmapPattern, "a fill pattern lives inside a stitch object"},
    {ObjectType::SlantTexture, "a fill pattern lives inside a stitch object"},
    {ObjectType::Motif, "a fill pattern lives inside a stitch object"},
};

// Returns a new object for the caller to hand on, as a guide or as a group member. The vector is
// there because the constructor takes a pointer and a count.
inline CPolyLine* Poly(std::initializer_list<POINT> pts) {
    std::vector<POINT> v(pts);
    return new CPolyLine(v.data(), static_cast<int>(v.size()));
}

struct Node {
    int x;
    int y;
    // Stored as the node's code: 0 is a corner, 1 a smooth spline node and 2 the middle of an arc.
    BYTE kind;
};

// Appends to whatever nodes the curve already has, so it expects a fresh object. Bounds and
// derived geometry stay stale; classes that rebuild themselves in their own way call this and then
// their own function, the others go through FillCurve.
inline void PutNodes(CCurve& c, std::initializer_list<Node> nodes, bool closed = false) {
    for (const Node& n : nodes) c.m_nodes.AddTail(CurveNode(n.x, n.y, n.kind, 0));
    c.m_bClosed = closed ? 1 : 0;
}

inline void FillCurve(CCurve& c, std::initializer_list<Node> nodes, bool closed) {
    PutNodes(c, nodes, closed);
    c.RecalcGeometry(TRUE);
}

// Lays out the string "Hi" with the pen starting at the origin. The caller owns the result; the
// text sample copies all of it and the word sample takes the first entry of its m_chars list.
inline CText* NewText() {
    auto* text = new CText;
    TextFontSpec spec;
    spec.size = 20.0;
    int pen[2] = {0, 0};
    text->AddString(CString("Hi"), &spec, 0, pen, 0, 0, 0, -1);
    text->EndLayout();
    return text;
}

// A motif as a user makes one from a run of stitches: a zigzag 400 x 200
// units, laid on a lattice of its own size for a motif fill.
inline CMotif* RunMotif(int kind) {
    auto* run = new CRun;
    const POINT pts[] = {{0, 0}, {100, 200}, {200, 0}, {300, 200}, {400, 0}};
    // The stitches have to be in place before the flags and bounds are recomputed, and the run's
    // header bounds are copied by hand from the stitch bounds. Only then is the motif built from
    // the run, so that it meets a run with its size already set.
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 5, 0));
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    run->m_header.bounds = run->m_stitch.GetBounds();
    auto* motif = new CMotif(run, kind);
    // Against the 400 x 200 zigzag, 300 between rows and 500 between columns leave a gap of 100
    // units each way.
    motif->m_dRowSpacing = 300;
    motif->m_dColSpacing = 500;
    return motif;
}

inline CCurve* ClosedBox() {
    auto* outline = new CCurve;
    // Five nodes for four corners: the last repeats the first, and the closed flag is set as well.
    FillCurve(*outline, {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}, {0, 2000, 0}, {0, 0, 0}}, true);
    return outline;
}

// The guides (and patterns) a stitch object of the kind is made from.
inline void AddStitchGuides(CStitchRun& s, ObjectType t) {
    // Kinds that need a particular guide are served here and return. The rest fall out through the
    // default and get a guide chosen by GetStitchGuideKind in the second switch.
    switch (t) {
    case ObjectType::AstroidShape: s.AddGuide(new CCircle(1500, 1500, 1500.0), kRoleOutline); return;
    case ObjectType::CrossShape:
        // Drawn on the cross's grid (4 mm cells): along, diagonally and down.
        s.AddGuide(Poly({{0, 0}, {1600, 0}, {2400, 800}, {2400, 2000}}), kRoleOutline);
        return;
    case ObjectType::DupFill: {
        // A run dropped on an outline: the run is the motif copied along it.
        auto& fill = static_cast<CDupFill&>(s);
        fill.AddGuide(Poly({{0, 0}, {1000, 800}, {2000, 0}, {3000, 800}}), kRoleOutline);
        fill.AddPattern(RunMotif(1), kTypeMotif);
        // Comes after AddPattern because the length is taken from the motif just added.
        fill.SetLengthFromMotif(1);
        return;
    }
    case ObjectType::MotifFill: {
        // A closed outline filled with the motif, entered and left outside
        // its corners.
        auto& fill = static_cast<CStitchFill&>(s);
        fill.AddGuide(ClosedBox(), kRoleOutline);
        // The role is given twice, once to the point itself and once to the guide entry, and the
        // two have to agree. Entry and exit lie 10 units outside opposite corners of the box.
        fill.AddGuide(new CPOINT(-10, -10, CPOINT::kEntryRole), kRoleEntryPoint);
        fill.AddGuide(new CPOINT(3010, 2010, CPOINT::kExitRole), kRoleExitPoint);
        fill.AddPattern(RunMotif(0), kTypeMotif);
        return;
    }
    default: break;
    }
    // Guide kind 3 needs two rails, here 3000 long and 600 apart, and kind 4 needs a closed
    // outline. Every other kind is served by one open zigzag line.
    switch (GetStitchGuideKind(ToTypeCode(t))) {
    case 3:
        s.AddGuide(Poly({{0, 0}, {3000, 0}}), kRoleOutline);
        s.AddGuide(Poly({{0, 600}, {3000, 600}}), kRoleOutline);
        return;
    case 4: s.AddGuide(ClosedBox(), kRoleOutline); return;
    default: s.AddGuide(Poly({{0, 0}, {1000, 800}, {2000, 0}, {3000, 800}}), kRoleOutline); return;
    }
}

// Gives a fresh object of the kind a shape; false for a kind without a
// sample.
inline bool Shape(CObject* obj, ObjectType t) {
    // The casts below are unchecked, so t must be the real type of obj; Samples ensures this by
    // asking the object itself. Most shapes are fitted to a box of about 3000 x 2000 units.
    switch (t) {
    case ObjectType::Point: {
        CPOINT model(1500, 1000);
        // Point and line take their shape from a temporary model, because obj already exists and
        // can no longer be given constructor arguments.
        static_cast<CPOINT*>(obj)->CopyFrom(&model);
        return true;
    }
    case ObjectType::Line: {
        CLine model(0, 0, 3000, 2000);
        static_cast<CLine*>(obj)->CopyFrom(&model);
        return true;
    }
    case ObjectType::Curve:
        FillCurve(*static_cast<CCurve*>(obj), {{0, 0, 0}, {1500, 2000, 0}, {3000, 0, 0}}, false);
        return true;
    case ObjectType::EdCurve: {
        auto* c = static_cast<CEdCurve*>(obj);
        // The base line, the side mode and both widths must be set before Regenerate, which builds
        // the sides from them; the bounds are taken last so that they cover the result.
        PutNodes(*c, {{0, 0, 0}, {3000, 0, 0}});
        c->m_nSideMode = CEdCurve::kBothSides;
        c->m_dWidth1 = c->m_dWidth2 = 300.0;
        c->Regenerate();
        c->RecalcBounds(TRUE);
        return true;
    }
    case ObjectType::Rectangle: static_cast<CRectangle*>(obj)->SetFromCorners(0, 0, 3000, 2000); return true;
    case ObjectType::Trapezia: static_cast<CTrapezia*>(obj)->SetFromCorners(0, 0, 3000, 2000); return true;
    case ObjectType::Ellipse: static_cast<CEllipse*>(obj)->SetBoundingRect(0, 0, 3000, 2000, FALSE); return true;
    case ObjectType::Polygon: static_cast<CPolygon*>(obj)->FinishDrag({0, 0}, {3000, 2000}, FALSE); return true;
    case ObjectType::PolyLine:
        FillCurve(*static_cast<CCurve*>(obj), {{0, 0, 0}, {1000, 2000, 0}, {2000, 0, 0}, {3000, 2000, 0}}, false);
        return true;
    case ObjectType::Spline:
        FillCurve(*static_cast<CCurve*>(obj), {{0, 0, 0}, {1000, 2000, 1}, {2000, 0, 1}, {3000, 2000, 0}}, false);
        return true;
    case ObjectType::Bezier: {
        // The sample is made as the spiral tool makes it, by turning a spiral into a Bezier. If
        // the conversion gives nothing, the function returns false and Samples reports the class
        // as having no sample.
        CSpiral spiral;
        spiral.SetBoundingRect(0, 0, 3000, 2000, FALSE);
        std::unique_ptr<CTBezier> bezier(spiral.ToBezier());
        if (!bezier) return false;
        static_cast<CCurve*>(obj)->CopyFrom(bezier.get());
        static_cast<CCurve*>(obj)->RecalcGeometry(TRUE);
        return true;
    }
    case ObjectType::Arc3:
        // Start, a middle point with code 2, and end fix the arc; RebuildNodes then works from
        // these three nodes.
        PutNodes(*static_cast<CArc3*>(obj), {{0, 0, 0}, {1500, 1500, 2}, {3000, 0, 0}});
        static_cast<CArc3*>(obj)->RebuildNodes();
        return true;
    // The second point lies 1500 to the right of the centre, so the radius is 1500 and the circle
    // spans 0 to 3000 both ways.
    case ObjectType::Circle: static_cast<CCircle*>(obj)->SetFromCentreAndPoint(1500, 1500, 3000, 1500); return true;
    case ObjectType::AlterCurve: {
        auto* a = static_cast<CAlterCurve*>(obj);
        // Both sides get three nodes at matching x positions, 800 units apart, before the bounds
        // are taken over the pair.
        PutNodes(a->m_side[0], {{0, 0, 0}, {1500, 0, 0}, {3000, 0, 0}});
        PutNodes(a->m_side[1], {{0, 800, 0}, {1500, 800, 0}, {3000, 800, 0}});
        a->RecalcBounds(TRUE);
        return true;
    }
    case ObjectType::Text: {
        std::unique_ptr<CText> text(NewText());
        static_cast<CText*>(obj)->CopyFrom(text.get());
        static_cast<CText*>(obj)->UpdateBounds(1);
        return true;
    }
    case ObjectType::Word: {
        std::unique_ptr<CText> text(NewText());
        // The list is checked first because GetHead on an empty list is not allowed. The word is
        // copied while text still owns the original, which goes away at the end of this block.
        if (text->m_chars.IsEmpty()) return false;
        static_cast<CWord*>(obj)->CopyFrom(static_cast<CWord*>(text->m_chars.GetHead()));
        static_cast<CWord*>(obj)->RecalcBounds(1);
        return true;
    }
    case ObjectType::Image: {
        bmpfixture::Spec spec;
        spec.width = 30;
        spec.height = 20;
        // The process id in the name keeps test programs that run at the same time from writing
        // over or deleting each other's picture.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("stitchora_table_" + std::to_string(::getpid()) + ".bmp");
        bmpfixture::Write(file, bmpfixture::Make(spec));
        // The result is kept in a variable so that the temporary file is removed whether or not
        // the picture could be loaded.
        const int loaded = static_cast<CImage*>(obj)->LoadPictureFile(file.string().c_str());
        std::filesystem::remove(file);
        return loaded != 0;
    }
    case ObjectType::Ole: {
        auto* ole = static_cast<COleObj*>(obj);
        const COleObj model(RECT{0, 0, 3000, 2000});
        ole->CopyFrom(model);
        // An item with a storage, as an embedded object read from a file.
        ole->m_pItem = new COleItem(nullptr, ole);
        // The storage holds nothing but its 8 signature bytes.
        ole->m_pItem->m_storage.assign(COleItem::kStorageSignature, COleItem::kStorageSignature + 8);
        // The extent is cached before UpdateExtent runs, so that the item has a size to report,
        // the same 3000 x 2000 as the object's rectangle.
        ole->m_pItem->SetCachedExtent(SIZE{3000, 2000});
        ole->m_pItem->UpdateExtent();
        return true;
    }
    case ObjectType::Tape: {
        auto* tape = static_cast<CTape*>(obj);
        auto* block = new CNeedleStitch;
        // Eleven points swing between the two edges: x grows by 300 up to 3000 and y is 0 for even
        // and 2000 for odd points, so i = 3 gives (900, 2000).
        for (int i = 0; i <= 10; ++i) {
            NeedlePoint n(0, 255);
            n.x = i * 300;
            n.y = (i % 2) * 2000;
            block->Points().AddTail(n);
        }
        tape->m_stitch.Blocks().AddTail(block);
        tape->UpdateBounds(1);
        return true;
    }
    case ObjectType::Group: {
        auto* g = static_cast<CGroup*>(obj);
        // The members are the two crossing diagonals of the same box. RecalcBounds follows once
        // both are in, since the group's bounds depend on its members.
        g->AddObject(Poly({{0, 0}, {3000, 2000}}));
        g->AddObject(new CLine(0, 2000, 3000, 0));
        g->RecalcBounds();
        return true;
    }
    // One case for all the stitch object kinds. The order matters: guides first, then the stitches
    // generated from them, then bounds that take in those stitches.
    CASE_STITCH_OBJECT_TYPES: {
        auto* s = static_cast<CStitchRun*>(obj);
        AddStitchGuides(*s, t);
        s->GenerateStitches();
        s->RecalcBounds();
        return true;
    }
    // These kinds are named one by one and there is no default, so a compiler that warns about
    // unhandled enum values can point out a newly added type.
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Stroke:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return false;
    }
    // Reached only when t holds a value that none of the cases names.
    return false;
}

struct Sample {
    std::string name;
    ObjectType type;
    // The sample owns its object, which makes a Sample movable but not copyable.
    std::unique_ptr<CObject> obj;
};

// One shaped object per drawing class of the registry, stored and read back
// through the archive, so that the reader's factory made it.
inline std::vector<Sample> Samples(std::vector<std::string>& problems) {
    std::vector<Sample> out;
    for (const CRuntimeClass* cls : RegisteredClasses()) {
        std::unique_ptr<CObject> fresh(cls->CreateObject());
        const ObjectType t = ObjectTypeOf(fresh.get());
        // Classes without an object type and those listed in kNotInDesigns are passed over
        // silently; they are not problems.
        if (t == ObjectType::None || kNotInDesigns.count(t)) continue;
        if (!Shape(fresh.get(), t)) {
            // A failure is noted and the loop goes on, so one run reports every class that has
            // trouble. An empty problems list means that each class needing a sample gave one.
            problems.push_back(std::string(cls->m_lpszClassName) + ": no sample");
            continue;
        }
        const archivetest::Bytes stored = archivetest::Store(fresh.get());
        std::unique_ptr<CObject> read(archivetest::Load(stored, cls));
        // The factory has to return exactly the class that was stored; a base or related class
        // counts as a failure.
        if (!read || read->GetRuntimeClass() != cls) {
            problems.push_back(std::string(cls->m_lpszClassName) + ": not read back by its factory");
            continue;
        }
        // Different bytes are reported, but there is no continue: the object was read back as the
        // right class, so it is still handed out as a sample.
        if (archivetest::Store(read.get()) != stored)
            problems.push_back(std::string(cls->m_lpszClassName) + ": stored again, other bytes");
        // Done only after the second store, so that the byte comparison sees the object just as it
        // was read.
        RefreshObject(read.get());
        out.push_back({cls->m_lpszClassName, t, std::move(read)});
    }
    return out;
}

}  // namespace classsamples
