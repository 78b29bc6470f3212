// CStitchFill: the stitch objects that may carry fill patterns. To the
// stitch-object base it adds an owned pattern list; guides of a pattern role
// link to its patterns (by list position in memory, by index when stored or
// copied).
#pragma once
#include "objects/stitchrun.h"

class CSlantTexture;
class CEdCurve;
struct RailAdjustment;
struct DrawContext;

class CMotif;

class CStitchFill : public CStitchRun {
    DECLARE_SERIAL(CStitchFill)
public:
    static constexpr int kStitchFillType = 151;

    CStitchFill() : CStitchFill(kStitchFillType) {}
    explicit CStitchFill(int typeCode) : CStitchRun(typeCode) {}
    ~CStitchFill() override;

    // The base layout with the pattern list between guides and stitches.
    void Serialize(CArchive& ar) override;
    CStitchRun* Clone() const override { return CloneInto(new CStitchFill(m_header.type)); }
    // A fill source is copied whole (patterns and links); any other source
    // gives the base copy, with the links it cannot keep emptied.
    void CopyFrom(const CStitchRun* source) override;
    // Records, header, guides, patterns with their links, stitches, range.
    virtual void CopyFillFrom(const CStitchFill* source);
    // Guides and patterns alone, links kept.
    virtual void CopyGuidesAndPatternsFrom(const CStitchFill* source);
    // The classes that keep a compensation pair store it; nothing here.
    virtual void SetPullCompensation(int on, double length);
    // From one outline, or from two rails with run and tatami (or run only
    // for 209 and 211); the tape when it has needle points; never manual or
    // its own type.
    int GetConvertibleTypes(int allowPatterns) const override;
    // Elements of the pattern list plus those of the guides.
    int GetGuideCount() const override;

    // Pattern links: list positions to indices (before storing and copying)
    // and back.
    void LinksToIndices();
    void LinksFromIndices();

    // Appends the pattern and a node-less placeholder curve linked to it.
    void AddPattern(CObject* pattern, int kind);
    // Appends the pattern and links the existing guide to it; 0 (the
    // pattern stays in the list) when the guide has no style record.
    int AddPatternWithGuide(CObject* guide, CObject* pattern, int kind);
    // The motif of the first visible role-704 curve guide whose link leads
    // into the pattern list; null when there is none.
    CMotif* GetMotifPattern() const;
    // Deletes every pattern that no pattern-role guide links to.
    void RemoveOrphanPatterns();
    // Deletes the pattern a guide taken out of the guide list linked, when
    // no guide left links it. Patterns that had no link stay: a punched
    // object keeps its default's patterns unlinked until its input ends.
    void RemovePatternLinkedBy(const CObject* removedGuide);
    // Mode 0: the first texture; 1: the one linked by a placeholder; other:
    // the one linked by a drawn guide.
    CSlantTexture* GetSlantTexture(int mode) const;
    // Mode 0: the first pattern of the list; 1: the main texture (linked by
    // a placeholder); 2: the inner-hole texture (linked by a drawn element).
    CObject* GetPatternByRole(int mode) const;
    // Copies the texture's settings into every texture of the list.
    int SetAllSlantTextures(const CSlantTexture* texture, int regenerate);
    int IsTwoRailType() const;

    // Width adjustment of the rails (RailAdjustment of the curves).
    int ApplyVectorToRails(const RailAdjustment* adjustment, int regenerate, int testOnly);
    // The first role-1 plain curve becomes an offset curve with the
    // template's parameters; null (nothing changed) when it gives no result.
    CObject* ConvertOutlineToOffsetCurve(const CEdCurve* templ);
    int SetAlterCurveInputActive(int flag);
    // Entry (role 13) and exit (role 14) point guides of a stitch object;
    // which is 13, 14 or 27 for both. They stand where the object's default
    // entry and exit stand (CStitchRun::CreateEntryExitPoints): at the rail
    // ends, or for a text rail at the rectangle's (its own bounds when null)
    // top-left and bottom-right corners. With add set a role that already
    // has a guide keeps it; without, the point is made but not added.
    // Answers the last point made, or null.
    static CPOINT* CreateGuideFromRails(CStitchRun* obj, int which, int nodeEdit, const RECT* rect, int add);
    // Fills target from this fill-family object; 1 done, 0 refused.
    int ChangeStitchType(CObject* target, int keepStitches) const;

    CObList m_patterns;  // owned pattern objects
};
