// CDupFill (type 210): the copy fill. It repeats the motif of its first
// pattern along its outline guide: a motif of vector shapes becomes shape
// copies kept as guides of role 200, any other motif stitches copied into
// the object's own stitches. It shows where its copies go as frames and
// lets the user scale and turn the motif by dragging one handle.
#pragma once
#include "stitchobjects/fillobjects.h"

class CGroup;
struct AffineMatrix;
struct ObjectStyle;

using CDupFillBase = CParamStitchFill<DupFillParams, SerializeDupFillParams>;

class CDupFill : public CDupFillBase {
    DECLARE_SERIAL(CDupFill)
public:
    static constexpr int kType = 210;
    // Role of the shape copies among the guides.
    static constexpr int kRoleCopy = 200;
    // Work buffers: stitch generation, and the shape copies and frames. A
    // guide that needs more gets a buffer sized to it.
    static constexpr std::size_t kStitchBufferSize = 8388608;
    static constexpr std::size_t kCopyBufferSize = 1048576;

    CDupFill() : CDupFillBase(kType) {}
    // A sibling at scale 1 and angle 0, without frames.
    explicit CDupFill(const CDupFill& source);
    ~CDupFill() override;
    CStitchRun* Clone() const override { return CloneInto(new CDupFill); }
    // The fill copy, then the frames are dropped.
    void CopyFillFrom(const CStitchFill* source) override;
    void DeleteFrames();

    // ---- generation (dupfill.cpp) ----
    // Shape copies replaced (the stitches untouched), or the stitches
    // regenerated; 1 when something was produced.
    int GenerateStitches() override;
    // The copies in a new group owned by the caller (empty when none).
    CGroup* BuildObjectCopies();
    // Step (and with both the interval) from the motif's reference length.
    void SetLengthFromMotif(int both);
    // A motif of vector shapes only, and guides present.
    BOOL HasVectorCopies() const;
    // The style record of the first copy (its colour pair), or null.
    const ObjectStyle* GetFirstCopyStyle() const;
    // The colour pair on every copy; whether any changed.
    BOOL SetCopiesParam(COLORREF colour, int colourIndex);

    // ---- drawing, frames and the handle (dupfilldraw.cpp) ----
    void Draw(DrawContext* ctx) override;
    void DrawGuides(DrawContext* ctx) override { DrawGuidesWithFrames(ctx, 1); }
    int DrawGuidesWithFrames(DrawContext* ctx, int frames);
    int DrawCopyFrames(DrawContext* ctx);
    int ComputeCopyFrames();
    int PickGuideNode(int x, int y, int* hitKind, const ViewMapping* mapping, HitTestInfo& info,
                      int flags) override;
    int GuideNodeOpKeep(DrawContext* ctx, const HitTestInfo* hit, int x, int y) override;
    int GuideNodeOp(DrawContext* ctx, const HitTestInfo* hit, int x, int y) override;
    int EditNode(DrawContext* ctx, HitTestInfo* hit, int x, int y, int x2, int y2) override;
    static CCurve* BuildMotifFrame(const CMotif* motif);
    // The ratio and turn that take the handle from E to P about S, and the
    // motif matrix for them; false when S-E or S-P is below one unit.
    static bool ComputeHandleTransform(POINT start, POINT oldEnd, POINT newPoint, double* ratio, double* turn,
                                       int mirror, AffineMatrix& m);

    int m_bKeepFrames = 0;
    CCurve* m_pFramePreview = nullptr;  // owned
    CCurve* m_pDragPreview = nullptr;   // owned
    CObList* m_pFrameList = nullptr;    // owned, with its objects

private:
    int ReplaceShapeCopies();
    int GenerateCopiedStitches();
};
