// CStroke (type 18): one stitched stroke of a library or stitch glyph: its
// rails (an offset curve, two curves, or a two-sided curve), cross lines
// (role 15), and the entry (role 13) and exit (role 14) points. Also the
// object records of the font-library files that a stroke is stored as.
#pragma once
#include <cstdint>

#include "foundation/enginepoint.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"

class CArchive;
class CArtTextCharLayout;
class CArtTextEnvelope;
class CCurve;
class CEdCurve;
class CFile;
class CGroup;
class CMemArena;
class CPolyLine;
struct AffineMatrix;
struct DrawContext;
struct HitTestInfo;
struct NodeCommand;
struct ViewMapping;

class CStroke : public CObject {
    DECLARE_SERIAL(CStroke)
public:
    static constexpr int kTypeCode = 18;
    static constexpr int kCurrentVersion = 0;
    // The end of a stroke's object records.
    static constexpr int kRecordEnd = -1;

    CStroke();
    // An offset curve over the curve with the template's offset parameters,
    // its cross lines, and entry and exit points at its rail ends.
    CStroke(const CCurve& outline, const CEdCurve& templ);
    ~CStroke() override;
    CStroke(const CStroke&) = delete;
    CStroke& operator=(const CStroke&) = delete;

    CStroke* Clone() const;
    void CopyFrom(const CStroke* source);

    // ---- records of the font-library files -------------------------------------------------
    // The stroke's rails, cross lines and points, then -1. Arena overflow
    // throws CMemArenaJump. 0 when an object record could not be made.
    int WriteRecord(CMemArena& arena);
    // Objects until -1; false at the first record that cannot be read (the
    // objects read so far stay).
    bool ReadRecord(CFile& file);

    // ---- geometry ---------------------------------------------------------------------------
    // 1 an offset curve, 0 two rails, -1 none.
    int GetRails(CCurve** first, CCurve** second, CEdCurve** offset) const;
    CEdCurve* GetOffsetCurve() const;
    int GetEndPoints(POINT* first, POINT* last) const;
    // Bit 1: the entry point onto the first rail's start; bit 2: the exit
    // point onto the second rail's end.
    void UpdateLinkPoints(int bits);
    double GetLength() const;
    void RecalcBounds(int setHandle);
    int SetRole(int role);
    int SetColor(COLORREF colour, int paletteIndex);
    int GetObjectCount() const;
    int GetNodeCount() const;
    // Copies of the curves and clones of the offset curves, role 0.
    int ConvertToObjects(CGroup* group) const;
    int ApplyTemplate(const CEdCurve* templ);
    int AdjustWidths(const double pair[2], int testOnly);
    // A role-15 line that meets the stroke box and both rails is appended
    // (test only: only answered).
    int AddCrossLine(CObject* line, int testOnly);
    // Deletes the role-15 lines that no longer cross both rails; how many.
    int RemoveStrayCrossLines();

    // ---- display and editing (forwarded to the objects) -----------------------------------------
    void Draw(DrawContext* ctx);
    void DrawMarks(DrawContext* ctx);
    void SetSelected(int flag);
    void SetEditing(intptr_t value);
    void SetVisibleState(int flag);
    void Transform(const AffineMatrix& m);
    void Offset(int dx, int dy);
    int PtInside(int x, int y) const;
    // Selected by mode when its outlines lie in the lasso (lassoData[0]
    // set: when they touch it); the selected state.
    int SelectInLasso(const CPolyLine* lasso, const int* lassoData, RECT* rectOut, int mode);
    // The first object hit (search modes 2 and 3: the nearest); the hit
    // object's position is recorded in hit.hitObject.
    int HitTest(int x, int y, const ViewMapping* mapping, HitTestInfo& hit, int searchMode);
    int CanEditNodes(const HitTestInfo* hit) const;
    int BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    // Deletes the picked nodes; objects left empty (not the link points) are
    // removed. Bit 0: something changed; bit 1: a rail was removed.
    int DeletePickedNodes(DrawContext* ctx);
    int ClearNodeSelection(int flag);
    int DeselectNodes(DrawContext* ctx);
    int IsNodePicked(const HitTestInfo* hit) const;
    int SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode);
    int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode);
    int EditNode(DrawContext* ctx, HitTestInfo* hit);
    int HasPickedNodes() const;
    // Break command 2 on a rail gives a new stroke (or a group of the two
    // second parts when the rails are not in the list); other commands go to
    // the objects. The new object, or null.
    CObject* DoNodeCommand(DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command);
    void DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit);
    int SetHitNodeSelected(const HitTestInfo* hit, int value);
    int ApplyEnvelope(const CArtTextEnvelope* envelope, int band, const AffineMatrix* m);
    int ApplyCharLayout(const CArtTextCharLayout* layout, int index, const AffineMatrix* m);
    // Outline objects of the stroke (rails and role-1 objects), copied.
    bool CollectOutlines(CObList& target) const;

    void Serialize(CArchive& ar) override;

    CObList m_objects;  // owned
    DrawObjectHeader m_header;
    ObjectStyle m_style;
    intptr_t m_nEditing = 0;
    int m_bSelected = 0;
};

// Whether the curves of the list (both sides of two-sided curves) lie in
// the region, or with touching set whether any of them touches it.
int OutlineListInRegion(const CObList& outlines, const CPolyLine* region, int touching);

// A member of a word's stroke list (which holds nothing else) as a stroke.
inline CStroke* StrokeOf(CObject* obj) { return static_cast<CStroke*>(obj); }

// One object record of a font library: the object's own layout after its
// type code (2, 3, 4, 5, 15, 19; other role-1 objects as the type-4 record of
// their closed outline). 0 when nothing was written.
int WriteObjectRecord(const CObject* obj, CMemArena& arena);
// A new object of the type reading its record; null (nothing left behind)
// for another type or a record that cannot be read.
CObject* ReadObjectRecord(int type, CFile& file);
