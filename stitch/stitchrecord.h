// The 12-byte stitch record of machine input and output, its conversions to
// and from needle points, and the bulk passes over record arrays.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/wintypes.h"

class CArchive;
struct NeedlePoint;
struct OutputParams;

// Outline point of a vector shape as carried by marker records.
struct OutlineMarker {
    int x = 0;
    int y = 0;
    BYTE type = 0;  // 0 to 4
};

// Record that the schiffli machine-file readers put into their lists.
struct SchiffliReadRecord : public CObject {
    int x = 0;
    int y = 0;
    BYTE flags = 0;    // bit 0 jump, bits 1, 5, 6 carried, bit 7 drop
    BYTE command = 0;  // 0 stitch or jump, 164 arrangement value, else a machine byte
    WORD number = 0;   // low byte: needle number from 1, or the arrangement value
};

struct DrawContext;

struct StitchRecord {
    static constexpr int kStoredSize = 12;
    enum : BYTE {
        kSelected = 0x01,
        kEdited = 0x02,
        kPicked = 0x04,
        kDeleted = 0x08,
        kSectionStart = 0x10,
        kSectionInner = 0x20,
        kSectionEnd = 0x40,
        kModeMask = 0x70,
        kCarried = 0x80,
    };

    BYTE flags = 0;
    BYTE kind = 0;
    BYTE code = 255;
    BYTE value = 0;
    int x = 0;
    int y = 0;

    static void Init(StitchRecord& r, int kind, int code, int value);
    static int SetMode(StitchRecord& r, int m);
    static int IsSectionStart(const StitchRecord& r) { return (r.flags & kSectionStart) != 0; }
    static int IsSectionInner(const StitchRecord& r) { return (r.flags & kSectionInner) != 0; }
    static int IsSectionEnd(const StitchRecord& r) { return (r.flags & kSectionEnd) != 0; }
    static void SetPicked(StitchRecord& r, int on) { SetBit(r, kPicked, on); }
    static void SetEdited(StitchRecord& r, int on) { SetBit(r, kEdited, on); }
    static void SetDeleted(StitchRecord& r, int on) { SetBit(r, kDeleted, on); }
    static int IsPicked(const StitchRecord& r) { return (r.flags & kPicked) != 0; }
    static int IsEdited(const StitchRecord& r) { return (r.flags & kEdited) != 0; }
    static int IsDeleted(const StitchRecord& r) { return (r.flags & kDeleted) != 0; }
    static int IsMarker(const StitchRecord& r) { return r.kind >= 3 && r.kind <= 254; }
    static int IsStitch(const StitchRecord& r) { return Live(r) && r.kind == 0; }
    static int IsJump(const StitchRecord& r) { return Live(r) && r.kind == 1; }
    static int IsArrangementPoint(const StitchRecord& r) { return Live(r) && r.kind == 2; }
    static int IsCodeOrArrangement(const StitchRecord& r) {
        return Live(r) && (r.kind == 2 || r.kind == 255);
    }
    static int IsFunctionCode(const StitchRecord& r, int c) {
        return Live(r) && r.kind == 255 && r.code == c;
    }
    static int IsColorChange(const StitchRecord& r) { return IsFunctionCode(r, 4); }
    static int IsTrim(const StitchRecord& r) { return IsFunctionCode(r, 10); }
    static int HasStitchCode(const StitchRecord& r) { return IsStitch(r) && r.code != 255; }
    static int HasStitchCode(const StitchRecord& r, int c) {
        return HasStitchCode(r) && r.code == c;
    }
    static int IsPlain(const StitchRecord& r) {
        return !IsDeleted(r) && (r.kind == 0 || r.kind == 1 || (r.kind >= 250 && r.kind <= 254));
    }
    static int IsHiddenForMachine(const StitchRecord& r, const OutputParams* params);

    static int ToNeedlePoint(const StitchRecord& r, NeedlePoint& p, int* value);
    // A non-marker, non-deleted record drawn as a point by the marker pass
    // (stitch/needledraw.cpp).
    static int Draw(const StitchRecord& r, DrawContext& context);
    static int ToMarker(const StitchRecord& r, OutlineMarker& m, int* value);

    void Store(BYTE out[kStoredSize]) const;
    void Load(const BYTE in[kStoredSize]);

private:
    static int Live(const StitchRecord& r) { return !IsDeleted(r); }
    static void SetBit(StitchRecord& r, BYTE bit, int on) {
        r.flags = on ? BYTE(r.flags | bit) : BYTE(r.flags & ~bit);
    }
};

int MakeCode120Record(int which, int x, int y, StitchRecord& out, const OutputParams* params);
int MakeMarkerRecord(const OutlineMarker& m, int value, StitchRecord& out);
int MachineRecordToStitchRecord(const SchiffliReadRecord& in, StitchRecord& out);
int TranslateMachineCode(BYTE b, int toCode);

class CStitchRecordArray : public CArray<StitchRecord, const StitchRecord&> {
public:
    // The framework's count, then the records as 12 raw bytes each. Reading
    // checks the count against the bytes left before anything is allocated.
    void Serialize(CArchive& ar) override;
};

void StitchRecordsFromMachineList(CObList& list, CStitchRecordArray& out);
void StitchRecordsToAbsolute(CStitchRecordArray& arr);
int FoldCodeIntoPrecedingStitch(CStitchRecordArray& arr, BYTE c);
int FoldCodeIntoFollowingStitch(CStitchRecordArray& arr, BYTE c);
// A jump of +offset before each "入锥", one of -offset after the jumps that
// follow each "退锥" (records still relative).
void InsertBorerJumps(CStitchRecordArray& arr, int offset);
void DropJumpsBesideBorerCodes(CStitchRecordArray& arr);
