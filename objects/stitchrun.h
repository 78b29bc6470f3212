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
    int PickGuideNode(int x, int y, int* hitKind, const ViewMapping* mapping, HitTestInfo& info, int flags);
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
    // Deletes the tail guide, drawn once more into ctx when given; 0
    // without guides.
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
    // The three records every stitch object stores first, and the stitches
    // with the range that follow its lists.
    void SerializeRecords(CArchive& ar);
    void SerializeStitchesAndRange(CArchive& ar);
    // Fills an empty object of the caller's class with a copy of this one.
    CStitchRun* CloneInto(CStitchRun* copy) const;
};
