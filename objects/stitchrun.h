// CStitchRun: the common part of the stitch objects: the header, the
// link-line and compensation records, the stitch range, the stitches, the
// guide objects and the object's own history list.
#pragma once
#include <memory>

#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchcontainer.h"

struct AffineMatrix;
class CText;
struct DrawContext;
struct CompiledSection;
struct DesignInfo;
struct OutputParams;
class CMemArena;
struct HitTestInfo;
struct ViewMapping;
struct NodeCommand;
struct PickRequest;
class CPolyLine;
class CObArray;
class CPOINT;

class CStitchRun : public CObject {
    DECLARE_SERIAL(CStitchRun)
public:
    static constexpr int kStitchRunType = 150;
    static constexpr int kManualType = 200;
    static constexpr int kRunType = 201;

    // typeCode: the header's stored type word.
    CStitchRun() : CStitchRun(kStitchRunType) {}
    explicit CStitchRun(int typeCode);
    // Deletes its guides, its history and its stitches.
    ~CStitchRun() override;
    CStitchRun(const CStitchRun&) = delete;
    CStitchRun& operator=(const CStitchRun&) = delete;

    // Version word, header, link-line and compensation records, guides,
    // stitches, second version word and the path range.
    void Serialize(CArchive& ar) override;
    // A full copy of the same class (guides included); the history list
    // stays behind.
    virtual CStitchRun* Clone() const;
    // Copies records, header, guides, stitches and range from source; the
    // selected and editing flags and the history list stay.
    virtual void CopyFrom(const CStitchRun* source);
    // Builds the stitches; 0 here, the stitch classes override it.
    virtual int GenerateStitches() { return 0; }
    // The selection state machine: mode 0 sets, 1 sets unless selected, 2
    // toggles (a selected object with state set becomes unselected); the
    // bounds go to rectOut while selected. The flag afterwards.
    int Select(int state, RECT* rectOut, int mode);
    // The flag, passed to every guide.
    void SetSelected(int on);
    int SetEditing(int on);
    // Passed to every guide; nonzero empties the bounds, 0 recomputes them.
    int SetVisibleState(int state);
    // Primitive drawing objects among the guides.
    virtual int GetGuideCount() const;
    // Bits of the stitch types the object may become: from its first role-1
    // guide, the tape when it has needle points, never manual, run or its
    // own type.
    virtual int GetConvertibleTypes(int allowPatterns) const;
    // Total length of the guides of roles 1 to 3.
    double GetGuideLength() const;
    // Only the guides are transformed; 1 when any guide was.
    int TransformGuides(const AffineMatrix* m);
    // Guides, then stitches and header, by whole units; 0 when no guide moved.
    int MoveBy(int dx, int dy);
    // Stitches and header only.
    int Offset(double dx, double dy);
    // First point of the first role-1 guide with end points, last point of
    // the last role-1 guide with end points.
    int GetEndPoints(POINT* first, POINT* last) const;
    // The guide node under a point (the hit guide's position in the record).
    virtual int PickGuideNode(int x, int y, int* hitKind, const ViewMapping* mapping, HitTestInfo& info, int flags);
    // The outline records of every role-1 guide, chained; null without guides.
    CompiledSection* AppendGuideOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                               CompiledSection* last, int convert);
    // Counts the object in its type's pair with its points and guide
    // elements, then lets the stitches widen the extent; 1.
    int AddToStatistics(DesignInfo& info) const;
    // Bounds from the guides (roles 13 to 15 left out) and the stitches,
    // with the centre; setHandle also puts the handle at the middle.
    RECT RecalcBounds(int setHandle = 0);
    // Stitches generated along a stitched text guide; 0 here.
    virtual int GenerateFromTextGuide() { return 0; }

    // ---- drawing and hit tests (stitchdraw.cpp) ----
    // DrawObjectGuides on every guide.
    virtual void DrawGuides(DrawContext* ctx);
    // Guides and stitches as the context's display switches ask.
    virtual void Draw(DrawContext* ctx);
    // Under a schiffli output preview: whether a copy of the object at one of
    // its needle arrangements is seen.
    bool VisibleInSchiffliPreview(DrawContext& ctx);
    // While editing: the marks of the entry and exit points.
    virtual void DrawRoleMarks(DrawContext* ctx);
    // While editing: every cross line, with its marks when asked.
    virtual void DrawLineGuides(DrawContext* ctx, int withMarks);
    // Selection by lasso (lassoData: touch word, by-stitches word), by
    // rectangle and by point; mode -1 answers the hit alone, others select.
    virtual int HitTestRect(const CPolyLine* lasso, const int* lassoData, RECT* rectOut, int mode);
    virtual int HitTestBounds(const RECT* rect, RECT* rectOut, int mode);
    virtual int HitTestPoint(int x, int y, RECT* rectOut, int mode, PickRequest* settings);
    // Whether the point lies on or in the sewn area.
    virtual int HitTestStitches(int x, int y);
    // Drag feedback: stitch path shapes and outline copies as the options ask.
    virtual void CollectOutlineGuides(CObArray& out);
    virtual void CollectOutlineGuidesTo(CObArray& out);
    // Guides transformed; the stitches moved, transformed in place or
    // regenerated; the handle set to (x, y) with keepHandle, else carried.
    virtual int Transform(const AffineMatrix* m, int x, int y, int keepHandle);

    // ---- node editing of the guides (stitchguides.cpp) ----
    virtual int CanEditNodes(const HitTestInfo* hit);
    virtual int GuideNodeOpKeep(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    virtual int GuideNodeOp(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    virtual int EditNode(DrawContext* ctx, HitTestInfo* hit, int x, int y, int x2, int y2);
    // Whether a guide has selected nodes (owner: the object the guides ask).
    virtual int IsInGuideList(int mode, const CObject* owner) const;
    virtual int ClearNodeSelection(int clearEditing);
    virtual int DeselectNodes(DrawContext* ctx);
    virtual int IsNodePicked(const HitTestInfo* hit) const;
    virtual int SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode);
    virtual void DrawPickedGuide(DrawContext* ctx, const HitTestInfo* hit);
    // The hit guide's answer; 0 without guides or a hit position.
    virtual int SetHitNodeSelected(const HitTestInfo* hit, int value);
    int SelectHitGuideNode(DrawContext* ctx, const HitTestInfo* hit, int mode);
    int AddNodeAtHit(DrawContext* ctx, HitTestInfo* hit);
    CObject* FindSelectedNode(HitTestInfo* hit, int fromStart);
    void* DoNodeCommand(HitTestInfo* hit, const NodeCommand* command);
    // 1 when the caller must delete the whole object.
    int DeleteSelectedNodes(DrawContext* ctx, const HitTestInfo* hit);
    // One offset-curve or two-sided-curve outline becomes two rails.
    int SplitCompositeOutline(int apply);
    // The sewing direction: stitches, entry and exit, rails by type.
    int Reverse();
    // A changed clone with the new outline (owned by the caller); this
    // object stays as it is. Null when refused.
    CStitchRun* ReplaceOutline(CObject* newOutline) const;
    // Hook of the needle-point split: no extra data.
    int GetSplitExtra(void** out) const {
        if (out) *out = nullptr;
        return 0;
    }

    // ---- guide requirements, entry and exit (stitchentry.cpp) ----
    int IsInputComplete() const;
    int HasValidOutlines() const;
    int TakesCrossLineInput() const;
    int NeedsEntryExit(int duringInput) const;
    int CanRemoveEntryExit() const;
    int CanRemoveCrossLine() const;
    int TakesVectorTexture(int duringInput) const;
    int IsTatami() const;
    int TakesTexturePatterns() const;
    // Bits of the guide kinds the context menu may still add.
    int GetAddableGuideKinds() const;
    // The entry and exit places (run family: the first role-1 guide's ends).
    int GetEntryExitPoints(POINT* entry, POINT* exit) const;
    // Kind 13 entry, 14 exit, 27 both; with add set the points become guides.
    // The entry point for kind 13, else the exit point; null when refused.
    CPOINT* CreateEntryExitPoints(int kind, int editMode, const RECT* area, int add);
    int GetDefaultEntryExitState();
    int MoveEntryExitToDefaults(int flags);
    int CreateDefaultCrossLines(int editMode, const RECT* area);

    // ---- stitch-type conversion (stitchconvert.cpp) ----
    int GetObjectTypeCode() const;
    // Fills target from this run-family object; 1 done, 0 refused.
    int ConvertTo(CObject* target, int keepStitches) const;
    // A new object of this class with this one's parameters (no guides, no
    // stitches) around the guide as its outline; null when the class has
    // no parameter copy. The guide belongs to the new object.
    CStitchRun* CloneWithGuide(CObject* guide) const;

    // ---- the guide list ----
    void CopyGuidesFrom(const CStitchRun* source);
    // Sets the guide's role and appends it (the object owns it). Classes
    // that turn some guides into others before keeping them override it.
    virtual POSITION AddGuide(CObject* guide, int role);
    int CountGuidesOfRole(int role) const;
    CObject* GetGuideOfRole(int role) const;
    CObject* GetNthGuideOfRole(int role, int n) const;
    // The first stitched text among the role-1 guides.
    CText* GetTextGuide() const;
    int HasTextGuide() const { return GetTextGuide() != nullptr; }
    // Whether any text among the guides holds the text (options: match case).
    int HasTextGuideWith(const CString& text, int options) const;
    // Replaces the text in every text guide; when any changed and regenerate
    // is set the stitches follow. Whether any changed.
    int ApplyToTextGuides(const CString& find, const CString& replacement, int options, int regenerate);
    // Deletes the tail guide, drawn once more into ctx when given; a fill
    // drops the pattern it linked when no other guide links it. 0 without
    // guides.
    int RemoveLastGuide(DrawContext* ctx);
    void SetGuidesColor(COLORREF colour, int colourNumber);
    // Keeps a copy of the automatic-sequin settings (null drops it).
    void SetAutoSequinParams(const AutoSequinParams* params);
    const AutoSequinParams* GetAutoSequinParams() const { return m_pAutoSequin.get(); }

    DrawObjectHeader m_header;
    LinkLineParams m_link;
    CompensationParams m_compensation;
    double m_dStitchRange[2] = {0.0, 1.0};  // start and end fraction of the point count
    CStitch m_stitch;
    int m_bSelected = 0;  // the object is selected
    int m_bEditing = 0;   // its nodes are being edited
    CObList m_guides;     // guide objects (owned)
    CObList m_history;    // CUndoRecord steps (owned)
    // Automatic-sequin settings attached by the view; neither stored nor copied.
    std::unique_ptr<AutoSequinParams> m_pAutoSequin;

protected:
    // The geometric part of HitTestPoint for a point inside the inflated
    // bounds, by the settings' kind.
    int PointHit(int x, int y, int mode, PickRequest& settings);
    // The three records every stitch object stores first, and the stitches
    // with the range that follow its lists.
    void SerializeRecords(CArchive& ar);
    void SerializeStitchesAndRange(CArchive& ar);
    // Fills an empty object of the caller's class with a copy of this one.
    CStitchRun* CloneInto(CStitchRun* copy) const;
};

// Whether a stitch object of the type takes vector-texture lines; during
// input only while the punching option asks for them. The punching tools ask
// this before the object exists.
int TakesVectorTexture(int type, int duringInput);

