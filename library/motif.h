// CMotif: a named group of drawing objects with its tile record, the
// repeated element of a motif fill (kind 0, tiled in rows and columns) or of
// a copy fill (kind 1, placed along its reference line), and the item of
// the motif clipboard.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/base/cobject.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CArchive;
class CMemArena;
struct AffineMatrix;
struct DrawContext;
struct EnginePoint;
struct StitchRecord;

class CMotif : public CObject {
    DECLARE_SERIAL(CMotif)
public:
    enum Kind { kMotifFill = 0, kCopyFill = 1 };

    CMotif() { SetDefaults(); }
    // An empty motif of the given kind (any kind but 0 or 1 becomes 0).
    explicit CMotif(int kind);
    // A motif of the given kind holding obj (owned), measured without a
    // reference line.
    CMotif(CObject* obj, int kind);
    ~CMotif() override;
    CMotif(const CMotif&) = delete;
    CMotif& operator=(const CMotif&) = delete;

    // Kind 0, name "draw", the other names empty, every number 0.
    void SetDefaults();

    // int32 version 0, the tile record (PatternTileParams), int32 kind and
    // the class-tagged object list.
    void Serialize(CArchive& ar) override;
    // A deep copy with its objects.
    CMotif* Clone() const;
    // Kind, record and clones of the source's objects (its own deleted).
    void CopyFrom(const CMotif& source);

    // The tile record as the patterns hold theirs.
    PatternTileParams GetTileParams() const;
    void SetTileParams(const PatternTileParams& tile);

    // Deselects the objects, moves them so that their common bounding
    // rectangle starts at the origin and sets the tile from it: its size,
    // spacings as large as the tile, no offsets, reference point (0, 0).
    // line, when given, holds two points that move with the objects and
    // become P1 and P2; else the first and last stitch or jump points do,
    // or two corners of the box. A span below one unit both ways changes
    // nothing.
    void Measure(POINT* line = nullptr);
    // Transforms every object by m and moves them back to the origin; P1
    // and P2 only follow that move. Spacings and offsets stay.
    void ApplyTransform(const AffineMatrix& m);
    // Scaled about the origin to the new size (design units); an axis of
    // size 0 keeps its scale.
    void Resize(double width, double height);

    // The union of the objects' rectangles; FALSE and an empty rectangle
    // for an empty list.
    BOOL GetBoundRect(RECT& rect) const;
    // Needle points of the objects that own stitches.
    int GetPointCount() const;
    // The step of a copy fill: P1 to P2, or the tile's diagonal when that
    // is below one unit, in millimetres rounded to the millimetre display's
    // decimals and at least 0.1.
    double GetRepeatLength() const;
    // The category (ObjectInfo kind) of the first object when every object
    // shares it, else -1; -1 for an empty list.
    int GetCommonCategory() const;

    // Every stitch and jump point that is not ignored, of every block of
    // every stitch object in list order, as int x, y pairs appended to the
    // arena's low area; the start, or null with count 0 when there is none.
    POINT* CollectPoints(CMemArena& arena, int& count) const;
    // The same as engine points, code 1 for a jump and 0 for a stitch.
    EnginePoint* CollectEnginePoints(CMemArena& arena, int& count) const;
    // Every needle point that is not ignored as a stitch record carrying
    // its block's attribute word (colour changes become attribute changes).
    StitchRecord* CollectStitchRecords(CMemArena& arena, int& count) const;

    // Every object in list order.
    void Draw(DrawContext* ctx) const;

    int m_nMode = kMotifFill;  // the kind
    CObList m_objects;         // owned drawing objects
    // Extent of the objects and the lattice of the copies (design units).
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    double m_dRowSpacing = 0.0;
    double m_dRowOffset = 0.0;
    double m_dColSpacing = 0.0;
    double m_dColOffset = 0.0;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    POINT m_refStart = {0, 0};  // P1
    POINT m_refEnd = {0, 0};    // P2
    // The rest of the tile record: the name the clipboard lists show, two
    // further names and two reserved values, carried and stored.
    CString m_strName = "draw";
    CString m_strName2;
    CString m_strName3;
    int m_nReservedWord = 0;
    double m_dReserved = 0.0;

private:
    // Every object moved by (-box.left, -box.top) when the box does not
    // start at the origin, with the box rebuilt; line's two points follow.
    void MoveToOrigin(RECT& box, POINT* line);
};
