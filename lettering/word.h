// CWord (type 16): one character of a line of lettering. It holds the
// character code, the font record it is drawn with and the glyph in one of
// three forms: closed outline curves built from a system font's glyph
// outline (mode 0), stitched strokes read from a font library (mode 1), or
// stitched strokes built from the outline curves (mode 2). A cell may carry
// an entry and an exit point through which neighbouring characters link.
//
// Codes are GBK codes (one byte, or lead × 256 + trail) whatever the locale;
// strings in memory are UTF-8. CR (13), LF (10) and space (32) are break
// characters: they never get geometry.
#pragma once
#include <cstdint>

#include "foundation/enginepoint.h"
#include "foundation/records_header.h"
#include "foundation/records_lettering.h"
#include "geometry/matrix.h"
#include "objects/shapes/point.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CArchive;
struct LOGFONT;
class CArtTextCharLayout;
class CArtTextEnvelope;
class CCurve;
class CEdCurve;
class CGroup;
class CMemArena;
class CObjectHolder;
class CPolyLine;
class CStroke;
struct CompiledSection;
struct DocOpRequest;
struct OutputParams;
struct DrawContext;
struct FontLibRecordHeader;
struct HitTestInfo;
struct PickRequest;
struct ViewMapping;
struct NodeCommand;

class CWord : public CObject {
    DECLARE_SERIAL(CWord)
public:
    static constexpr int kTypeCode = 16;
    static constexpr int kCurrentVersion = 1;
    enum Mode { kOutlineMode = 0, kLibraryMode = 1, kStitchMode = 2 };
    // What a cell's hit record names: resultWords[kHitKindWord] is 1 for the
    // marker, 2 for a node of the sub-object whose list index is in
    // resultWords[kHitItemWord], 3 for a link point (resultWords[kHitSubKindWord]
    // 1 entry, 2 exit). The sub-object's own hit fields stay as it set them.
    enum HitKind { kHitMarker = 1, kHitSubObject = 2, kHitLinkPoint = 3 };
    static constexpr int kHitKindWord = 0;
    static constexpr int kHitSubKindWord = 1;
    static constexpr int kHitItemWord = 2;
    // Largest native glyph outline accepted before the flipped retry (bytes).
    static constexpr unsigned kMaxGlyphBytes = 1048576;

    CWord();
    // A cell of the same kind as the template: its face, font record and
    // style when the template has the same link-point flag and mode as a
    // new cell (mode 0 without link points).
    explicit CWord(const CWord* templ);
    // Mode 1 for a nonzero library flag; rebuilt when asked.
    CWord(int code, int library, int build);
    CWord(int code, const TextFontSpec& font);
    // Code and record; mode 1 for a nonzero library flag; placed at (x, y)
    // when asked; always rebuilt.
    CWord(int code, const TextFontSpec& font, int library, int x, int y, int placed);
    ~CWord() override;
    CWord(const CWord&) = delete;
    CWord& operator=(const CWord&) = delete;

    // ---- copies -----------------------------------------------------------------------
    CWord* Clone() const;
    void CopyFrom(const CWord* source);
    // Face, font record and style when both cells have the same link-point
    // flag and mode (0 otherwise); rebuilt when asked.
    int CopyStyle(const CWord* source, int rebuild);

    // ---- state ------------------------------------------------------------------------
    static bool IsBreakCode(int code) { return code == 13 || code == 10 || code == 32; }
    bool IsBreakChar() const { return IsBreakCode(m_nCode); }
    bool HasEmptyBox() const;
    // Not a break character and a glyph box that is not empty.
    bool IsVisibleChar() const { return !IsBreakChar() && !HasEmptyBox(); }
    void SetModeValue(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    // The sub-object list in use in the current mode.
    CObList& SubObjects() { return m_nMode == kOutlineMode ? m_outlines : m_strokes; }
    const CObList& SubObjects() const { return m_nMode == kOutlineMode ? m_outlines : m_strokes; }
    int SetRole(int role);
    int SetColor(COLORREF colour, int paletteIndex);
    // The character as UTF-8 ("" for a code GBK does not hold).
    CString GetCharString() const;
    double GetLength() const;
    int GetSubObjectCount() const;
    int GetNodeCount() const;
    // Index of the face in the installed faces; -1 when not installed.
    int FindFaceInFontList() const;
    // Outside mode 2, the offset curve of the first stroke that has one.
    CEdCurve* GetStrokeTemplate() const;
    int AdjustStrokeWidths(const double pair[2], int testOnly);
    int ApplyStrokeTemplate(const CEdCurve* templ);
    int ConvertToStitchObjects(CGroup* group, const CObject* templ);

    // ---- glyph building and modes -----------------------------------------------------
    int Rebuild(const CEdCurve* strokeTemplate);
    int BuildFromSystemFont();
    // The native glyph outline turned into closed curves; with the place
    // flag placed at (x, y) (y upward in the outline).
    void AddGlyphOutline(const BYTE* buffer, unsigned size, int x, int y, int place);
    int SetMode(int mode, const CEdCurve* strokeTemplate);
    int ToOutlineMode();
    int ToStitchMode(const CEdCurve* strokeTemplate);
    int UseLibrary();
    bool CanUseLibrary() const;

    // ---- geometry -----------------------------------------------------------------------
    void RecalcBounds(int setHandle);
    void Transform(const AffineMatrix& m, int hx, int hy, int keepHandle);
    void TransformRebuild(const AffineMatrix& m);
    void Offset(double dx, double dy);

    // ---- link points ----------------------------------------------------------------------
    void SetEntry(int x, int y);
    void SetExit(int x, int y);
    void SetEntryExit(int x1, int y1, int x2, int y2);
    POINT GetEntryPoint() const { return POINT{m_entry.m_x, m_entry.m_y}; }
    POINT GetExitPoint() const { return POINT{m_exit.m_x, m_exit.m_y}; }
    void SetLinkPointsFlag(int flag) { m_bLinkPoints = flag ? 1 : 0; }
    int GetEndPoints(POINT* first, POINT* last) const;

    // ---- font library (fontlib.cpp) ----------------------------------------------------------
    bool IsInFontLibrary() const;
    bool ReadOwnRecordHeader(FontLibRecordHeader& header) const;
    bool LoadFromFontLibrary();
    bool WriteToFontLibrary(const CString& path, int refX, int refY, int refWidth, int refHeight, int spacing);
    bool SaveToFontLibraryDlg();
    // The library file of the cell's face; false (path emptied) when the
    // face is not a bare name or the path leaves the library folder.
    bool GetFontLibraryPath(CString& path) const;
    static bool EnsureFontLibFolder(int create);

    // ---- display and editing (worddraw.cpp, wordedit.cpp) ------------------------------------
    POINT GetMarkerPoint() const;
    int Draw(DrawContext* ctx, CObject* owner);
    int DrawMarks(DrawContext* ctx);
    int DrawMarker(DrawContext* ctx);
    int SetSelected(int flag);
    int SetEditing(intptr_t value);
    int SetVisibleState(int flag);
    int SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request);
    int PtInside(int x, int y) const;
    int SelectInRect(const RECT& rect, RECT* out, int mode);
    // The region pick: the cell's contours (or its strokes' outlines)
    // against the region, all of them inside, or with a touching request any
    // one meeting it. Break characters and empty cells never pass.
    int OutlinesInRegion(const CPolyLine* region, int touching) const;
    int HitTestInRect(const CPolyLine* region, const int* switches, RECT* out, int mode);
    int UpdateSelection(int hit, RECT* out, int mode);
    int HitTestNode(int x, int y, const ViewMapping* mapping, HitTestInfo& hit, int searchMode);
    int CanEditNodes(const HitTestInfo* hit) const;
    // 1 while node editing is on and the marker, a link point or a node of
    // the cell's outlines or strokes is picked.
    int HasSelectedNodes(int mode, const CObject* owner) const;
    // The outline holding the cell's (first, with first set) selected node,
    // the hit record naming the node and the outline as the cell's own hits
    // do (the cell its owner); without first, the outline the record names
    // when its node is selected. Null when there is none.
    CObject* FindSelectedNode(HitTestInfo* hit, int first);
    int BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int DeleteNodes(DrawContext* ctx);
    int ClearNodeSelection(int flag);
    int DeselectNodes(DrawContext* ctx);
    int IsNodePicked(const HitTestInfo* hit) const;
    int SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode);
    int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode);
    int EditNode(DrawContext* ctx, HitTestInfo* hit);
    void* DoNodeCommand(DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command);
    void DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit);
    int SetHitNodeSelected(const HitTestInfo* hit, int value);
    int ApplyEnvelope(const CArtTextEnvelope* envelope, int band, const AffineMatrix* m);
    int ApplyCharLayout(const CArtTextCharLayout* layout, int index, const AffineMatrix* m);
    EnginePoint* GetOutlinePoints(CMemArena& arena, int* count) const;
    bool CollectOutlines(CObList& target) const;
    // Writes copies of the cell's outlines through the outline export of
    // their own types and returns the last section written (null when
    // none). Every section written names owner: the copies die here.
    CompiledSection* ExportOutline(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                   CompiledSection* last, int convert, CObject* owner) const;
    CObject* ApplyObjectChange(DocOpRequest* request, int testOnly);

    void Serialize(CArchive& ar) override;

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    TextFontSpec m_font;
    int m_nCode = 0;
    AffineMatrix m_mxGlyph;
    int m_bPlaced = 0;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    int m_bSelected = 0;
    intptr_t m_nEditing = 0;
    int m_bMarkerPicked = 0;
    int m_bHandEdited = 0;
    int m_nMode = kOutlineMode;
    CObList m_outlines;  // CCurve (owned), mode 0
    CObList m_strokes;   // CStroke (owned), modes 1 and 2
    int m_bLinkPoints = 0;
    CPOINT m_entry;
    CPOINT m_exit;
    int m_bDragging = 0;
    int m_nMarkerX = 0;
    int m_nMarkerY = 0;

private:
    // The offset parameters of the strokes a switch from mode 2 to mode 0
    // turned into curves (CEdCurve without nodes, owned), taken up again in
    // order by the next switch to mode 2 without a template. Not stored.
    CObList m_keptStrokeParams;

    void Init();
    void DeleteOutlines();
    void DeleteStrokes();
    // The glyph (outlines or strokes, by mode) and the link points, in
    // either direction of the archive.
    void SerializeGlyph(CArchive& ar);
    // Role, colours and editing value given to the sub-objects again.
    void ReapplyStyle();
    int BuildPlacedFromSystemFont();
    int PrepareGlyphBuild(LOGFONT& lf);
    // Calls f for each sub-object in use.
    template <class F>
    void ForEachSub(F f) const;
};

// Mode-0 cells draw their curves through the outline helper when they are
// drawn inside a text (owner of type 17).
bool IsTextOwner(const CObject* owner);
