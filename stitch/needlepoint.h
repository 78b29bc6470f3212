// Needle points: one needle position of a stitch object, or one machine
// function code placed between needle positions; the vocabulary of function
// codes and which machine accepts which code.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "stitch/storedint.h"

class CArchive;
class CrossBatch;
class CRgn;
class CStringArray;
struct AffineMatrix;
struct DrawContext;
struct HitTestInfo;
struct ObjectCriteria;
struct OutputParams;
struct StitchRecord;

enum NeedlePointKind : BYTE {
    kPointStitch = 0,
    kPointJump = 1,
    kPointArrangement = 2,
    kPointFunctionCode = 255,
};

enum NeedlePointFlag : BYTE {
    kPointSelected = 0x01,
    kPointEdited = 0x02,
    kPointPicked = 0x04,
    kPointIgnored = 0x08,
};

// Function codes named in code.
enum FunctionCode : BYTE {
    kCodeEmptyStitch = 1,
    kCodeColorChange = 4,
    kCodeTrim = 10,
    kCodeSequin = 15,
    kCodeBorerIn = 38,
    kCodeBorerOut = 39,
    kCodeSequin2 = 51,
    kCodeLinkLine0 = 120,
    kCodeLinkLine1 = 121,
    kCodeNone = 255,
};

// The sequin codes: 15, 51, 54 to 57 and 83 (the code of sequin device A
// with device B).
inline bool IsSequinCode(int code) {
    switch (code) {
    case 15: case 51: case 54: case 55: case 56: case 57: case 83: return true;
    default: return false;
    }
}

// Request of point picking passed down the pick chain.
struct PointPickRequest {
    int searchMode = 0;           // 0, 1 box test; 2, 3 nearest-point search
    double boxHalfSize0 = 0.0;    // design units
    double boxHalfSize1 = 0.0;
    int runningCount = 0;
    double nearestDistance = -1.0;  // negative: none yet
    int nearestIndex = 0;
};

struct NeedlePoint {
    static constexpr int kStoredSize = 16;

    BYTE kind = kPointStitch;
    BYTE code = kCodeNone;
    int x = 0;
    int y = 0;
    BYTE flags = 0;

    NeedlePoint() = default;
    NeedlePoint(int k, int c) : kind(static_cast<BYTE>(k)), code(static_cast<BYTE>(c)) {}
    NeedlePoint(int k, int c, int px, int py) : kind(static_cast<BYTE>(k)), code(static_cast<BYTE>(c)), x(px), y(py) {}
    NeedlePoint(int k, int c, const POINT& at) : NeedlePoint(k, c, at.x, at.y) {}

    // kindCode: kind in the low byte, code in the next.
    void Set(int kindCode, int px, int py, BYTE f);

    void SetSelected(int on) { SetBit(kPointSelected, on); }
    void SetEdited(int on) { SetBit(kPointEdited, on); }
    void SetPicked(int on) { SetBit(kPointPicked, on); }
    void SetIgnored(int on) { SetBit(kPointIgnored, on); }
    int IsSelected() const { return (flags & kPointSelected) != 0; }
    int IsEdited() const { return (flags & kPointEdited) != 0; }
    int IsPicked() const { return (flags & kPointPicked) != 0; }
    int IsIgnored() const { return (flags & kPointIgnored) != 0; }
    void ClearFlags(BYTE mask) { flags = static_cast<BYTE>(flags & ~mask); }

    int SetStitchCode(BYTE c);
    void Transform(const AffineMatrix& m);

    // Kind tests; each answers 0 for an ignored point.
    int IsStitch() const { return !IsIgnored() && kind == kPointStitch; }
    int IsJump() const { return !IsIgnored() && kind == kPointJump; }
    int IsStitchOrJump() const { return IsStitch() || IsJump(); }
    int IsArrangementPoint() const { return !IsIgnored() && kind == kPointArrangement; }
    int IsCodeOrArrangement() const {
        return !IsIgnored() && (kind == kPointArrangement || kind == kPointFunctionCode);
    }
    int IsFunctionCode() const { return !IsIgnored() && kind == kPointFunctionCode; }
    int IsFunctionCode(BYTE c) const { return IsFunctionCode() && code == c; }
    int IsColorChange() const { return IsFunctionCode(kCodeColorChange); }
    int IsTrim() const { return IsFunctionCode(kCodeTrim); }
    int HasStitchCode() const { return IsStitch() && code != kCodeNone; }
    // The match of a search by kind: for the function-code kind a stitch
    // point carrying a sequin code matches as well.
    int MatchesKind(int k) const {
        return kind == k || (k == kPointFunctionCode && kind == kPointStitch && IsSequinCode(code));
    }
    int HasStitchCode(BYTE c) const { return HasStitchCode() && code == c; }

    // Display name; alt selects the alternative name set.
    CString GetName(int alt) const;

    int IsHiddenForMachine(const OutputParams* params) const;
    int IsNeedleOrSpeedCode(const OutputParams* params) const;

    // Picking; see the selection modes in needlepoint.cpp.
    int HitTest(int px, int py, int selMode, const ObjectCriteria* sw, PointPickRequest& req);
    int PickInRect(const RECT& r, int selMode, const ObjectCriteria* sw);
    int PickInRegion(const CRgn& rgn, double scale, int selMode, const ObjectCriteria* sw);
    // Lasso pick of a stitch or jump: inside the region (when useRegion), or
    // else one of the segments to prev and next (each when given) touching
    // an edge of the lasso polyline (scaled like the region). The segments
    // are tested when the request asks for them or when there is no region.
    int PickInLasso(const POINT* lasso, int n, const CRgn* rgn, int useRegion, double scale,
                    const HitTestInfo& hit, const NeedlePoint* prev, const NeedlePoint* next, int selMode,
                    const ObjectCriteria* sw);

    // Drawing of markers and symbols (stitch/needledraw.cpp). The draw
    // operations answer 1 when something was drawn, else 0; they restore the
    // pen and brush they found and never move the point itself.
    int IsShown(const ObjectCriteria* filter) const;
    int IsInViewRect(const DrawContext& context) const;
    int DrawMarker(DrawContext& context) const;
    int DrawMarkerCopyGrid(DrawContext& context) const;
    int DrawBorerMark(DrawContext& context) const;
    int DrawSequinSymbol(DrawContext& context) const;
    int DrawSequinFill(DrawContext& context, const NeedlePoint* next) const;
    // The same once for every occupied cell of the copy grid, in one brush.
    int DrawSequinFillCopyGrid(DrawContext& context, const NeedlePoint* next) const;
    // batch (may be null) gathers a plain stitch cross in the current pen.
    int DrawMark(DrawContext& context, CrossBatch* batch = nullptr) const;
    int DrawMarkCopyGrid(DrawContext& context) const;

    // 0 for an ignored point; else the record with value, flags & 0xAF | 0x20.
    static int ToStitchRecord(const NeedlePoint& p, int value, StitchRecord& out);

    // The 16-byte stored form: selected and picked bits are not stored.
    // Inline: a save or an opening moves every point of a design through
    // them.
    void Store(BYTE out[kStoredSize]) const {
        for (int i = 0; i < kStoredSize; ++i) out[i] = 0;
        out[0] = kind;
        out[1] = code;
        PutStoredInt(out + 4, x);
        PutStoredInt(out + 8, y);
        out[12] = static_cast<BYTE>(flags & ~(kPointSelected | kPointPicked));
    }
    void Load(const BYTE in[kStoredSize]) {
        kind = in[0];
        code = in[1];
        x = GetStoredInt(in + 4);
        y = GetStoredInt(in + 8);
        flags = in[12];
    }
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

    // Applies a pick mode (0 set, 1 add, 2 toggle, -1 test) to a raw hit and
    // returns the pick's answer.
    int ApplySelMode(int hit, int selMode);
    // Whether a stitch or jump point passes the filter's point switches
    // (other kinds never do).
    int ShownByFilter(const ObjectCriteria* sw) const;

private:
    void SetBit(BYTE bit, int on) { flags = on ? BYTE(flags | bit) : BYTE(flags & ~bit); }
};

// Whether a lasso pick asks for the segments between needle points to be
// tested against the lasso's edges (the nearest-hit search modes).
int LassoAsksForSegments(const HitTestInfo& hit);
// Whether segment AB touches one of the edges of the polyline lasso[0..n-1].
int SegmentTouchesLasso(const POINT& a, const POINT& b, const POINT* lasso, int n);

// The display name of a function code (empty for codes without one).
CString GetFunctionCodeName(int code, int alt);
// Fills names and codes with the user list of a machine family (0 embroidery,
// 1 schiffli, -1 both); codes[0..max-1] is preset to 255; returns the count.
int GetFunctionCodeNames(CStringArray& names, BYTE codes[], int max, int family);
