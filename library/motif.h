// CMotif: a motif of the motif library, as far as stitch fills hold one in
// their pattern lists: its mode word (1 in a copy fill, 0 in a motif fill),
// its drawing objects, their extent, the lattice its copies are laid on and
// its reference points.
#pragma once
#include "platform/base/cobject.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CArchive;
class CMemArena;
struct EnginePoint;
struct StitchRecord;

class CMotif : public CObject {
    DECLARE_SERIAL(CMotif)
public:
    CMotif() = default;
    // An empty motif of the given kind.
    explicit CMotif(int kind) : m_nMode(kind) {}
    // A motif of the given kind holding obj (owned), moved so that its box
    // begins at the origin; its reference points are the first needle point
    // of the first block and the last of the last block, or two corners of
    // the box when it holds no stitches.
    CMotif(CObject* obj, int kind);
    ~CMotif() override;
    CMotif(const CMotif&) = delete;
    CMotif& operator=(const CMotif&) = delete;

    // int32 version 0, the tile record (PatternTileParams), int32 kind and
    // the class-tagged object list.
    void Serialize(CArchive& ar) override;
    // A deep copy with its objects.
    CMotif* Clone() const;
    void CopyFrom(const CMotif& source);

    // Every stitch and jump point that is not ignored, of every block of
    // every stitch object in list order, as int x, y pairs appended to the
    // arena's low area; the start, or null with count 0 when there is none.
    POINT* ExtractPoints(CMemArena& arena, int& count) const;
    // The same as engine points, code 1 for a jump and 0 for a stitch.
    EnginePoint* ExtractEnginePoints(CMemArena& arena, int& count) const;
    // Every needle point that is not ignored as a stitch record carrying
    // its block's attribute word (colour changes become attribute changes).
    StitchRecord* ExtractStitchRecords(CMemArena& arena, int& count) const;

    // The objects moved so that their common bounding rectangle starts at
    // the origin; the extent follows. reference, when given, holds two
    // points that move with the objects and become the reference points
    // (else the box's corners do).
    void PrepareObjects(POINT* reference);

    // The union of the objects' rectangles; FALSE and an empty rectangle
    // for an empty list.
    BOOL GetBoundRect(RECT& rect) const;
    // The category (ObjectInfo kind) of the first object when every object
    // shares it, else -1; -1 for an empty list.
    int GetCommonCategory() const;
    // The reference segment's length, or the extent's diagonal when that is
    // below one design unit, in millimetres rounded to the millimetre
    // display's decimals and at least 0.1.
    double GetReferenceLength() const;

    int m_nMode = 0;
    CObList m_objects;  // owned drawing objects
    // Extent of the objects and the lattice of the copies (design units).
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    double m_dRowSpacing = 0.0;
    double m_dRowOffset = 0.0;
    double m_dColSpacing = 0.0;
    double m_dColOffset = 0.0;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    POINT m_refStart = {0, 0};
    POINT m_refEnd = {0, 0};
    // The rest of the tile record: the name the clipboard lists show, two
    // further names and two reserved values, carried and stored.
    CString m_strName = "draw";
    CString m_strName2;
    CString m_strName3;
    int m_nReservedWord = 0;
    double m_dReserved = 0.0;
};
