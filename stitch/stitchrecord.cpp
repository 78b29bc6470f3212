/*
 * Turns stitch records into needle points, outline markers and stored bytes and back, reads
 * schiffli list entries into record arrays, and edits those arrays in bulk. A record's kind steers
 * nearly everything: 0 is a stitch, 1 a jump, 2 an arrangement point, 255 a function code, and 3
 * to 254 a marker. Converters return 0 on failure and write their output only on success. Borer
 * jumps are relative offsets, so they have to go in before StitchRecordsToAbsolute sums the
 * coordinates.
 */
#include "stitch/stitchrecord.h"

#include "platform/base/archive.h"
#include "stitch/needlepoint.h"
#include "stitch/storedint.h"

void StitchRecord::Init(StitchRecord& r, int kind, int code, int value) {
    r.flags = 0;
    r.kind = static_cast<BYTE>(kind);
    r.code = static_cast<BYTE>(code);
    r.value = static_cast<BYTE>(value);
    r.x = r.y = 0;
}

// The old section bits go first, so an m that is none of the three section values still leaves the
// record without a section and returns 0.
int StitchRecord::SetMode(StitchRecord& r, int m) {
    r.flags = static_cast<BYTE>(r.flags & ~kModeMask);
    if (m != kSectionStart && m != kSectionInner && m != kSectionEnd) return 0;
    r.flags = static_cast<BYTE>(r.flags | m);
    return 1;
}

namespace {

NeedlePoint AsPoint(const StitchRecord& r) {
    NeedlePoint p(r.kind, r.code);
    p.x = r.x;
    p.y = r.y;
    p.flags = static_cast<BYTE>(r.flags & 0x8F);
    return p;
}

}  // namespace

int StitchRecord::IsHiddenForMachine(const StitchRecord& r, const OutputParams* params) {
    if (IsMarker(r) || IsDeleted(r)) return 1;
    return AsPoint(r).IsHiddenForMachine(params);
}

int NeedlePoint::ToStitchRecord(const NeedlePoint& p, int value, StitchRecord& out) {
    if (p.IsIgnored()) return 0;
    out.kind = p.kind;
    out.code = p.code;
    out.x = p.x;
    out.y = p.y;
    out.value = static_cast<BYTE>(value);
    out.flags = static_cast<BYTE>((p.flags & 0xAF) | StitchRecord::kSectionInner);
    return 1;
}

int StitchRecord::ToNeedlePoint(const StitchRecord& r, NeedlePoint& p, int* value) {
    if (IsMarker(r) || IsDeleted(r)) return 0;
    p = AsPoint(r);
    if (value) *value = r.value;
    return 1;
}

// Stitches, jumps and kind 254 give type 0, while 253 down to 250 give 1 to 4. The type is worked
// out in a local first, so a refused kind leaves m and value alone.
int StitchRecord::ToMarker(const StitchRecord& r, OutlineMarker& m, int* value) {
    BYTE type;
    if (r.kind == 0 || r.kind == 1 || r.kind == 254)
        type = 0;
    else if (r.kind >= 250 && r.kind <= 253)
        type = static_cast<BYTE>(254 - r.kind);
    else
        return 0;
    m.x = r.x;
    m.y = r.y;
    m.type = type;
    if (value) *value = r.value;
    return 1;
}

void StitchRecord::Store(BYTE out[kStoredSize]) const {
    out[0] = flags;
    out[1] = kind;
    out[2] = code;
    out[3] = value;
    PutStoredInt(out + 4, x);
    PutStoredInt(out + 8, y);
}

void StitchRecord::Load(const BYTE in[kStoredSize]) {
    flags = in[0];
    kind = in[1];
    code = in[2];
    value = in[3];
    x = GetStoredInt(in + 4);
    y = GetStoredInt(in + 8);
}

int MakeCode120Record(int which, int x, int y, StitchRecord& out, const OutputParams* params) {
    if (which != 0 && which != 1) return 0;
    const BYTE c = which == 0 ? kCodeLinkLine0 : kCodeLinkLine1;
    if (params && NeedlePoint(kPointFunctionCode, c).IsHiddenForMachine(params)) return 0;
    StitchRecord::Init(out, kPointFunctionCode, c, 0);
    out.x = x;
    out.y = y;
    out.flags = StitchRecord::kSectionInner;
    return 1;
}

int MakeMarkerRecord(const OutlineMarker& m, int value, StitchRecord& out) {
    if (m.type > 4) return 0;
    // Reverses the kind test in ToMarker: type 1 becomes kind 253 and reads back as 254 - 253 = 1.
    // Type 0 becomes 254, so a stitch or jump that went through a marker does not regain its kind.
    StitchRecord::Init(out, 254 - m.type, 255, value);
    out.x = m.x;
    out.y = m.y;
    out.flags = StitchRecord::kSectionInner;
    return 1;
}

namespace {

struct CodeByte {
    BYTE code;
    BYTE byte;
};
// Code to byte; the first entry of a byte is its reading.
constexpr CodeByte kCodeBytes[] = {
    {1, 253},  {2, 250},  {3, 254},  {4, 249},  {10, 245}, {11, 239}, {12, 240}, {13, 247},
    {14, 246}, {15, 243}, {16, 246}, {17, 244}, {30, 234}, {31, 202}, {32, 231}, {33, 199},
    {34, 235}, {35, 203}, {36, 233}, {37, 201}, {38, 210}, {39, 178}, {40, 200}, {52, 52},
    {53, 53},
};

}  // namespace

// Failure differs by direction: 255 when reading a byte into a code, 0 when writing a code as a
// byte. The directions are not exact inverses, since byte 232 reads as code 40 but code 40 writes
// as 200.
int TranslateMachineCode(BYTE b, int toCode) {
    if (toCode) {
        if (b == 188 || b == 220) return 15;
        if (b == 232) return 40;
        if (b >= 165 && b <= 175) return 41 + (175 - b);
        // The first match wins, so table order matters: byte 246 is listed for codes 14 and 16 and
        // reads as 14.
        for (const CodeByte& e : kCodeBytes)
            if (e.byte == b) return e.code;
        return 255;
    }
    if (b >= 41 && b <= 51) return 175 - (b - 41);
    for (const CodeByte& e : kCodeBytes)
        if (e.code == b) return e.byte;
    return 0;
}

int MachineRecordToStitchRecord(const SchiffliReadRecord& in, StitchRecord& out) {
    if (in.flags & 0x80) return 0;
    StitchRecord r;
    const BYTE low = static_cast<BYTE>(in.number & 0xFF);
    if (in.command == 0) {
        // Needle numbers count from 1 and values from 0, so number 1 gives value 0; a low byte of
        // 0 wraps to 255.
        StitchRecord::Init(r, (in.flags & 1) ? kPointJump : kPointStitch, 255,
                           static_cast<BYTE>(low - 1));
    } else if (in.command == 164) {
        if (low == 255) return 0;
        StitchRecord::Init(r, kPointArrangement, low, 0);
    } else {
        int c = TranslateMachineCode(in.command, 1);
        if (c == 255) return 0;
        StitchRecord::Init(r, kPointFunctionCode, c, static_cast<BYTE>(low - 1));
    }
    r.x = in.x;
    r.y = in.y;
    BYTE f = 0;
    // The carried bits move to the record's selected, edited and picked places: input flags 0x62
    // become 0x07, and 0x27 with the inner section bit.
    if (in.flags & 0x02) f |= 0x01;
    if (in.flags & 0x20) f |= 0x02;
    if (in.flags & 0x40) f |= 0x04;
    r.flags = static_cast<BYTE>(f | StitchRecord::kSectionInner);
    out = r;
    return 1;
}

// Takes over the list's entries: each is deleted after the walk, including those that gave no
// record. Whatever out held before is discarded.
void StitchRecordsFromMachineList(CObList& list, CStitchRecordArray& out) {
    out.SetSize(0);
    POSITION pos = list.GetHeadPosition();
    while (pos) {
        auto* rec = dynamic_cast<SchiffliReadRecord*>(list.GetNext(pos));
        StitchRecord r;
        if (rec && MachineRecordToStitchRecord(*rec, r)) out.Add(r);
    }
    while (!list.IsEmpty()) delete list.RemoveHead();
}

void CStitchRecordArray::Serialize(CArchive& ar) {
    BYTE buf[StitchRecord::kStoredSize];
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            GetAt(i).Store(buf);
            ar.Write(buf, StitchRecord::kStoredSize);
        }
        return;
    }
    // A count from a file must never force a huge allocation.
    const DWORD n = ar.ReadCount(StitchRecord::kStoredSize);
    SetSize(static_cast<INT_PTR>(n));
    for (DWORD i = 0; i < n; ++i) {
        if (ar.Read(buf, StitchRecord::kStoredSize) != StitchRecord::kStoredSize)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        GetAt(static_cast<INT_PTR>(i)).Load(buf);
    }
}

// Live stitches, jumps and markers become the running sum of the offsets up to them: x of 10, 5,
// -3 turns into 10, 15, 12. Deleted records, arrangement points and function codes keep their
// coordinates and add nothing. A second run would sum the positions again.
void StitchRecordsToAbsolute(CStitchRecordArray& arr) {
    long long px = 0, py = 0;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        StitchRecord& r = arr[i];
        if (StitchRecord::IsDeleted(r) || r.kind == 2 || r.kind == 255) continue;
        // Wraps like the machine's 32-bit sums instead of overflowing.
        r.x = static_cast<int>(static_cast<DWORD>(r.x) + static_cast<DWORD>(px));
        r.y = static_cast<int>(static_cast<DWORD>(r.y) + static_cast<DWORD>(py));
        px = r.x;
        py = r.y;
    }
}

namespace {

bool IsCodeRecord(const StitchRecord& r, BYTE c) {
    return !StitchRecord::IsDeleted(r) && r.kind == kPointFunctionCode && r.code == c;
}
bool IsPlainStitch(const StitchRecord& r) {
    return StitchRecord::IsStitch(r) && r.code == kCodeNone;
}
void MakeCodedStitch(StitchRecord& r) {
    r.kind = kPointStitch;
    r.x = r.y = 0;
}

}  // namespace

// Moves code c onto the plain stitch before it and removes the code record; with no such stitch as
// nearest live neighbour, the record itself becomes a coded stitch. For stitch, c, c the first c
// goes onto the stitch, which is then no longer plain, so the second becomes its own stitch.
// Returns 1 only when a record was removed.
int FoldCodeIntoPrecedingStitch(CStitchRecordArray& arr, BYTE c) {
    if (c == kCodeNone) return 0;
    bool noStitchYet = true;
    bool removed = false;
    bool first = true;
    INT_PTR i = 0;
    while (i < arr.GetSize()) {
        StitchRecord& r = arr[i];
        if (StitchRecord::IsDeleted(r)) {
            ++i;
            continue;
        }
        const bool wasFirst = first;
        first = false;
        if (!IsCodeRecord(r, c)) {
            if (StitchRecord::IsStitch(r)) noStitchYet = false;
            ++i;
            continue;
        }
        if (wasFirst && i == 0) {
            MakeCodedStitch(r);
            noStitchYet = false;
            ++i;
            continue;
        }
        INT_PTR j = i - 1;
        while (j >= 0 && StitchRecord::IsDeleted(arr[j])) --j;
        // Only deleted records stand before this one, so the code record is left as it is.
        if (j < 0) {
            ++i;
            continue;
        }
        if (IsPlainStitch(arr[j]) && !noStitchYet) {
            arr[j].code = c;
            // Removal shifts the next record into i, so the index must not advance here.
            arr.RemoveAt(i);
            removed = true;
        } else {
            MakeCodedStitch(r);
            ++i;
        }
        noStitchYet = false;
    }
    return removed ? 1 : 0;
}

// Until a first fold succeeds, the search runs past jumps and other records to any later plain
// stitch; afterwards just the next live record counts. Thus c, jump, stitch folds at first, but
// the same sequence after a fold turns c into a stitch of its own. Returns 1 if code c occurred at
// all, folded or not.
int FoldCodeIntoFollowingStitch(CStitchRecordArray& arr, BYTE c) {
    if (c == kCodeNone) return 0;
    bool nothingFolded = true;
    bool handled = false;
    INT_PTR i = 0;
    while (i < arr.GetSize()) {
        if (!IsCodeRecord(arr[i], c)) {
            ++i;
            continue;
        }
        handled = true;
        INT_PTR found = -1;
        for (INT_PTR j = i + 1; j < arr.GetSize(); ++j) {
            const StitchRecord& n = arr[j];
            if (StitchRecord::IsDeleted(n)) continue;
            if (IsPlainStitch(n)) {
                found = j;
                break;
            }
            if (!nothingFolded) break;
        }
        if (found >= 0) {
            arr[found].code = c;
            arr.RemoveAt(i);
            nothingFolded = false;
        } else {
            MakeCodedStitch(arr[i]);
            ++i;
        }
    }
    return handled ? 1 : 0;
}

namespace {

StitchRecord BorerJump(BYTE value, int dy) {
    StitchRecord j;
    StitchRecord::Init(j, kPointJump, kCodeNone, value);
    j.y = dy;
    return j;
}


}  // namespace

void InsertBorerJumps(CStitchRecordArray& arr, int offset) {
    if (arr.GetSize() < 2) return;
    // One pass into a new array: inserting in place would move the rest of
    // a large design once per borer code.
    CStitchRecordArray rebuilt;
    const INT_PTR n = arr.GetSize();
    // A new jump takes the value of the record last put into the rebuilt array, or that of the
    // borer code itself when nothing precedes it.
    auto valueBefore = [&](INT_PTR i) { return rebuilt.GetSize() > 0 ? rebuilt[rebuilt.GetSize() - 1].value : arr[i].value; };
    INT_PTR i = 0;
    while (i < n) {
        const StitchRecord& r = arr[i];
        if (StitchRecord::IsFunctionCode(r, kCodeBorerIn)) {
            rebuilt.Add(BorerJump(valueBefore(i), offset));
            rebuilt.Add(r);
            ++i;
        } else if (StitchRecord::IsFunctionCode(r, kCodeBorerOut)) {
            const BYTE v = valueBefore(i);
            INT_PTR j = i + 1, at = i + 1;
            while (j < n) {
                if (StitchRecord::IsDeleted(arr[j])) {
                    ++j;
                    continue;
                }
                if (!StitchRecord::IsJump(arr[j])) break;
                // The insert position moves only past a jump, so deleted records behind the last
                // jump stay after the new one. In borer-out, jump, deleted, jump, deleted, stitch
                // the new jump lands right after the second jump.
                at = ++j;
            }
            for (INT_PTR k = i; k < at; ++k) rebuilt.Add(arr[k]);
            rebuilt.Add(BorerJump(v, -offset));
            i = at;
        } else {
            rebuilt.Add(r);
            ++i;
        }
    }
    arr.RemoveAll();
    arr.Append(rebuilt);
}

// Thins each run of jumps touching a borer code to one: before a borer-in the nearest jump stays,
// after a borer-out the furthest, which are the places where InsertBorerJumps puts its own.
// Records are only marked deleted, so indices stay valid during the loop.
void DropJumpsBesideBorerCodes(CStitchRecordArray& arr) {
    if (arr.GetSize() < 2) return;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        if (StitchRecord::IsFunctionCode(arr[i], kCodeBorerIn)) {
            bool nearestKept = false;
            for (INT_PTR j = i - 1; j >= 0; --j) {
                StitchRecord& r = arr[j];
                if (StitchRecord::IsDeleted(r)) continue;
                if (!StitchRecord::IsJump(r)) break;
                if (nearestKept) StitchRecord::SetDeleted(r, 1);
                nearestKept = true;
            }
        } else if (StitchRecord::IsFunctionCode(arr[i], kCodeBorerOut)) {
            INT_PTR last = -1;
            for (INT_PTR j = i + 1; j < arr.GetSize(); ++j) {
                StitchRecord& r = arr[j];
                if (StitchRecord::IsDeleted(r)) continue;
                if (!StitchRecord::IsJump(r)) break;
                if (last >= 0) StitchRecord::SetDeleted(arr[last], 1);
                last = j;
            }
        }
    }
}
