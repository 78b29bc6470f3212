// CText (type 17): one block of lettering. An ordered list of character
// cells (CWord, line breaks included as cells of their own), the layout
// record that placed them, a frame (reference box and matrix) recording how
// the block was turned and scaled since its layout, an optional art-text
// shape, and optional link-line settings of its own that join the
// characters when they are stitched.
//
// Coordinates are design units, x to the right and y downward.
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "foundation/records_lettering.h"
#include "geometry/matrix.h"
#include "lettering/word.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"

class CArchive;
class CArtTextEnvelope;
class CEdCurve;
class CGroup;
class CLine;
class CPolyLine;
class CMemArena;
class CObjectHolder;
struct CompiledSection;
struct OutputParams;
struct DesignInfo;
struct DocOpRequest;
struct DrawContext;
struct EnginePoint;
struct HitTestInfo;
struct NodeCommand;
struct PickRequest;
struct ViewMapping;

// Character height and nominal advance of a font record, in design units.
int HeightUnits(const TextFontSpec& f);
int AdvanceUnits(const TextFontSpec& f);

class CText : public CObject {
    DECLARE_SERIAL(CText)
public:
    static constexpr int kTypeCode = 17;
    static constexpr int kCurrentVersion = 1;
    static constexpr int kReservedPoints = 5;
    static constexpr int kDefaultArtShape = 8;
    // Link modes: nearest points of neighbouring glyph boxes, none, the end
    // of one glyph to the start of the next.
    enum LinkMode { kLinkNearest = 0, kLinkNone = 1, kLinkGlyphEnds = 10 };
    // Texts nested in attached-object lists deeper than this fail the load.
    static constexpr int kMaxNesting = 16;

    CText();
    explicit CText(const CText* styleSource);
    // Importers: the trimmed string in the face at the default font record,
    // in the foreground colour, laid out from (0, 0).
    CText(const CString* text, const CString* face, int useLibrary);
    // The text tool and the insert dialog: the trimmed string laid out with
    // the template cell's font in the style source's style.
    CText(const CString& text, const CText* styleSource, const CWord* templateCell, int useLibrary);
    ~CText() override;
    CText(const CText&) = delete;
    CText& operator=(const CText&) = delete;

    // ---- copies (text.cpp) ------------------------------------------------------------
    CText* Clone() const;
    void CopyFrom(const CText* s);
    int CopyStyleFrom(const CText* s, int relayout);

    // ---- font and style of all cells ----------------------------------------------------
    void SetFont(const TextFontSpec* spec, int relayout);
    void SetFace(const CString& face);
    void SetHeight(double mm);
    void SetBold(int bold);
    void SetItalic(int italic);
    int SetColor(COLORREF colour, int paletteIndex);
    int SetRole(int role);

    // ---- text and cells ----------------------------------------------------------------
    CString GetText() const;
    int GetCharCount(int visibleOnly) const;
    // The index-th cell (or visible cell); null when out of range.
    CWord* GetChar(int index, int visibleOnly) const;
    int VisibleIndexToListIndex(int n) const;
    int CellIndexOf(POSITION position, int visible) const;
    int GetLineCount() const;
    CWord* GetEditingCell() const;
    double GetLength() const;
    int GetContourCount() const;
    void AddStatistics(DesignInfo& info) const;
    int SplitTextByLibrary(CString* missing, CString* found) const;
    int GetLibraryModeState() const;
    bool SaveCharsToFontLibrary();

    // ---- geometry and drawing ------------------------------------------------------------
    const RECT& UpdateBounds(int setHandle);
    POINT GetHandlePoint();
    // The point an art text is placed by (the centre of its frame, stored as
    // its handle point); any other text gives its handle point.
    void GetAnchor(POINT* out) { *out = GetHandlePoint(); }
    int Draw(DrawContext* ctx);
    int DrawGuides(DrawContext* ctx);
    int GetEndPoints(POINT* first, POINT* last) const;
    EnginePoint* CollectOutlinePoints(CMemArena& arena, int* count, int closingWord) const;
    bool CollectCellObjects(CObjectHolder& holder) const;
    // The outlines of the visible cells as sections of the output stream,
    // each owned by the text; the last section written, null when none was.
    CompiledSection* OutputOutlines(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                    CompiledSection* last, int convert);
    void SetSelected(int flag) { m_bSelected = flag ? 1 : 0; }
    void SetEditing(intptr_t value);
    void SetVisibleState(int hidden);
    void Offset(double dx, double dy);
    void Offset(int dx, int dy) { Offset(static_cast<double>(dx), static_cast<double>(dy)); }
    void TransformCells(const AffineMatrix* m, int rebuild);

    // ---- layout and linking (textlayout.cpp) -------------------------------------------------
    void SetText(const CString& text, const CWord* templateCell);
    void AddString(const CString& text, const TextFontSpec* spec, int useLibrary, int pen[2], int lineStartX,
                   int lineStartY, COLORREF colour, int paletteIndex);
    CWord* AddChar(int code, const TextFontSpec* spec, int useLibrary, int pen[2], int lineStartX, int lineStartY,
                   COLORREF colour, int paletteIndex);
    void EndLayout();
    int RemoveLastChar(int pen[2], int* atLineStart);
    int HasLinkLine() const { return m_bOwnLinkLine; }
    void SetLinkLine(int on, int linkMode);
    int LinkChars(int startX, int startY, int endX, int endY, int useGiven);
    int SetStitchMode(int mode, int apply, const CEdCurve* strokeTemplate);
    void ToStitchObjects(const CEdCurve* strokeTemplate);
    void ToFontLibraryStrokes();
    void ApplyStrokeTemplate(const CEdCurve* templ);
    CGroup* ConvertToStitchGroup(const CObject* stitchTemplate) const;
    int ScaleStrokes(const double scale[2], int testOnly);
    int StrokesMeetLine(const CObject* line) const;
    void Transform(const AffineMatrix* m, POINT pivot, int mode, int keepHandle);

    // ---- art text (textart.cpp) ---------------------------------------------------------------
    void ApplyArtText(const AffineMatrix* m);
    int ReapplyArtText();
    void Unrotate(AffineMatrix* out);
    void GetRotationMatrix(AffineMatrix* out) const;
    void TransformArtText(const AffineMatrix* m);
    void DrawArtTextGuides(DrawContext* ctx, const AffineMatrix* m);
    int DrawXorPolyline(DrawContext* ctx, const POINT* points, int count, const AffineMatrix* m);
    // The frame angle that turns the text upright, and the frame's centre.
    double GetFrameAngle(double* centreX, double* centreY) const;

    // ---- selection, nodes and requests (textselect.cpp) -------------------------------------------
    int HitCellIndex(int x, int y) const;
    int HitTestPoint(int x, int y, RECT* out, int mode, PickRequest* request);
    int HitTestCells(int x, int y) const;
    // The region test of the selection: every visible cell's glyph box
    // inside the region, or with switches[0] set any box touching it.
    int HitTestInRect(const CPolyLine* region, const int* switches, RECT* out, int mode);
    int SelectInRect(const RECT& area, RECT* out, int mode);
    int ApplySelectionMode(int hit, RECT* out, int mode);
    int HitTestNode(int x, int y, const ViewMapping* mapping, HitTestInfo& hit, int searchMode);
    int IsNodePicked(const HitTestInfo* hit) const;
    // 1 while node editing is on and a cell has a picked marker or node.
    int HasSelectedNodes(int mode, const CObject* owner) const;
    // The outline of the first cell holding a selected node (with first
    // set), or of the cell the hit record names.
    CObject* FindSelectedNode(HitTestInfo* hit, int first);
    int ClearNodeSelection(int flag);
    int DeselectNodes(DrawContext* ctx);
    int DeletePickedCells(DrawContext* ctx, const HitTestInfo* hit);
    int BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int EditNode(DrawContext* ctx, HitTestInfo* hit, int requestMode);
    int MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode);
    int SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode);
    int SetHitNodeSelected(const HitTestInfo* hit, int value);
    void DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit);
    // Commands that convert or move the picked nodes reach every cell; the
    // previous/next-node steps the first cell with a picked node; the rest
    // the stored cell.
    void* DoNodeCommand(HitTestInfo* hit, const NodeCommand* command);
    CObject* ApplyDocOp(DocOpRequest* request, int testOnly);
    // Whether the text holds the pattern (case folded for ASCII letters
    // unless matchCase).
    int FindText(const CString& pattern, int matchCase) const;
    // Replaces every occurrence and lays the text out anew; whether any was.
    int ReplaceText(const CString& pattern, const CString& replacement, int matchCase);

    // ---- what the stitch objects built on a text guide ask (textguide.cpp) ---------------------------
    // Satin lettering follows the strokes, which a text guide holds: the
    // letters still in outlines take their satin-letter library's strokes.
    void PrepareForSatin();
    // The first stroke that takes the line keeps it; 0 when none did.
    int AddCrossLineToStrokes(CObject* line);
    void ApplyEdgeCurve(const CEdCurve& edge) { SetStrokeEdgeParams(edge); }
    void SetStrokeEdgeParams(const CEdCurve& edge);

    void Serialize(CArchive& ar) override;

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    TextLayoutParams m_layout;
    CObList m_chars;  // CWord cells (owned), in reading order
    RECT m_rcRef = {0, 0, 0, 0};
    AffineMatrix m_mxFrame;
    CObList m_attached;  // drawing objects (owned), copied and stored only
    int m_nReserved = 0;
    int m_bSelected = 0;
    intptr_t m_nEditing = 0;
    int m_bArtText = 0;
    int m_nArtShape = kDefaultArtShape;
    POINT m_ptAdjust = {0, 0};
    POINT m_reservedPts[kReservedPoints] = {};
    int m_bOwnLinkLine = 0;
    int m_nLinkMode = kLinkNearest;
    LinkLineParams m_link;
    CObList m_spare;  // owned; nothing fills it
    CObList m_history;  // CUndoRecord steps (owned); neither stored nor copied

private:
    void Init();
    void DeleteCells();
    // Runs f on every cell.
    template <class F>
    void ForEachCell(F f) const {
        for (POSITION pos = m_chars.GetHeadPosition(); pos;) f(static_cast<CWord*>(m_chars.GetNext(pos)));
    }
    // Role, colours and editing back on every cell after a new layout; the
    // own link line relinked when it is on.
    void RestoreAfterLayout(intptr_t editing);
    // The glyph boxes of the visible cells, in order.
    void VisibleBoxes(std::vector<RECT>& boxes) const;
    void SerializeBody(CArchive& ar, int version);
    CWord* StoredCell(const HitTestInfo* hit) const;
};
