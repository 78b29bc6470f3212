// The design-file form of the output parameters: a version word, then one
// versioned block per part, every field at its fixed offset.
#include <algorithm>
#include <vector>

#include "foundation/recordio.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "platform/base/archive.h"

namespace {
constexpr char kRecordName[] = "OutputParams";
// The block sizes are the sums of the fields laid out further down, so a size and its offsets must
// change together. For embroidery, version 0 ends after five ints that start at 76, which gives 76
// + 20 = 96; version 1 adds an int, a double and an int for 112; version 2 adds an int and a
// double for 124.
constexpr int kMachineBody = 32;
constexpr int kEmbroideryBodyV0 = 96;
constexpr int kEmbroideryBodyV1 = 112;
constexpr int kEmbroideryBodyV2 = 124;
constexpr int kPeculiarExtra = 4;
constexpr int kSchiffliLooseSteps = 20;
constexpr int kSchiffliHead = 40;
constexpr int kSchiffliTail = 84;
constexpr int kSchiffliTailV0 = 52;
// One byte for MacType, 128 bytes of fixed fields, ten rows of 100 bytes and four closing ints: 1
// + 128 + 1000 + 16 = 1145.
constexpr int kQuiltingBodyV2 = 1145;
constexpr int kPeriodRecordSize = 100;
constexpr int kPeriodLettersOnly = 96;

// A fixed-size block of any size, laid out through RecordBlock; reading a
// block cut short fails with endOfFile.
template <class Layout>
void StoredBlock(CArchive& ar, int size, Layout&& layout) {
    std::vector<BYTE> buf(static_cast<size_t>(size), 0);
    RecordBlock b(buf.data(), size, ar.IsLoading());
    // One layout serves both directions: it fills the buffer before the write, and hands the
    // buffer to the fields after the read. A short read throws before the layout runs, so the
    // fields of that block are still unchanged.
    if (ar.IsStoring()) {
        layout(b);
        ar.Write(buf.data(), static_cast<UINT>(size));
        return;
    }
    if (ar.Read(buf.data(), static_cast<UINT>(size)) != static_cast<UINT>(size))
        AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, kRecordName);
    layout(b);
}

void MachineBlock(RecordIO& io, OutputMachinePart& m) {
    io.Version0();
    StoredBlock(io.Archive(), kMachineBody, [&](RecordBlock& b) {
        b.Int(0, m.nType);
        b.Int(4, m.nDataFormat);
        b.Double(8, m.dPrecision);
        b.Int(16, m.bStartPoint);
        b.Int(20, m.nStartAlign);
        b.Int(24, m.ptStart.x);
        b.Int(28, m.ptStart.y);
    });
}

void EmbroideryBlock(RecordIO& io, OutputEmbroideryPart& e) {
    const int version = io.Version(2, {0, 1, 2});
    // The peculiar build's loader finds bStartAutoLink after nTailCenterType.
    const int extra = io.IsLoading() && version == 2 && g_bPeculiarVersion ? kPeculiarExtra : 0;
    // The extra int counts for loading alone. With the peculiar setting on, a version-2 block is
    // read as 128 bytes but still stored as 124.
    const int size = (version == 0 ? kEmbroideryBodyV0 : version == 1 ? kEmbroideryBodyV1 : kEmbroideryBodyV2) + extra;
    StoredBlock(io.Archive(), size, [&](RecordBlock& b) {
        b.Int(0, e.nType);
        b.Int(4, e.bPaperTape);
        b.Double(8, e.MinStep);
        b.Double(16, e.MaxStep);
        b.Double(24, e.JumpStep);
        b.Double(32, e.BorerJmpX);
        b.Double(40, e.BorerJmpY);
        b.Int(48, e.nJumpNumForCut);
        b.Int(52, e.bLockForeJmp);
        b.Int(56, e.bLockBehindJmp);
        b.Int(60, e.bLockForeTrim);
        b.Int(64, e.bTailAutoLink);
        b.Int(68, e.nTailAutoLinkType);
        b.Int(72, e.nTailCenterType);
        if (extra) b.Int(76, e.bStartAutoLink);
        // The extra int pushes the remaining fields back: bDelRepeatRun is read at 80 instead of
        // 76. Without it bStartAutoLink is not part of the block and keeps its value.
        const int o = 76 + extra;
        b.Int(o, e.bDelRepeatRun);
        b.Int(o + 4, e.bDelEmpty);
        b.Int(o + 8, e.bDelTinyStitch);
        b.Int(o + 12, e.bAddChgColorAtTail);
        b.Int(o + 16, e.bAddCutAtTail);
        // A version-0 block ends here, at byte 96. The fields below would lie outside its buffer,
        // so a load leaves them as they were.
        if (version == 0) return;
        b.Int(o + 20, e.nRatio);
        b.Double(o + 24, e.NeedleSpace);
        b.Int(o + 32, e.nDisplayRepNum);
        if (version == 1) return;
        b.Int(o + 36, e.nVerDisplayRepNum);
        b.Double(o + 40, e.dVetRepSpace);
    });
}

// The schiffli fields from nType to nRatio: the start of a version-0 block
// and the part of later blocks in front of the pattern list.
void SchiffliHead(CArchive& ar, OutputSchiffliPart& s) {
    StoredBlock(ar, kSchiffliHead, [&](RecordBlock& b) {
        b.Int(0, s.nType);
        b.Int(4, s.bPaperCard);
        b.Double(8, s.MinStep);
        b.Double(16, s.MaxStep);
        b.Double(24, s.JumpStep);
        b.Int(32, s.StartBorer);
        b.Int(36, s.nRatio);
    });
}

// Version 0 has neither a pattern list nor loose and tight steps, so BorerJmpX sits at 16 here
// against 32 in the later tail. The fields it lacks are not reset by a load.
void SchiffliBlockV0(CArchive& ar, OutputSchiffliPart& s) {
    SchiffliHead(ar, s);
    StoredBlock(ar, kSchiffliTailV0, [&](RecordBlock& b) {
        b.Int(0, s.StartNeedleNum);
        // Fields are packed without alignment: the double follows the int directly, at 4.
        b.Double(4, s.NeedleSpace);
        b.Int(12, s.bAutoThread);
        b.Double(16, s.BorerJmpX);
        b.Double(24, s.BorerJmpY);
        b.Int(32, s.bStartLooseThread);
        b.Int(36, s.bDelRepeatRun);
        b.Int(40, s.bDelEmpty);
        b.Int(44, s.bDelTinyStitch);
        b.Int(48, s.bAddChgColorAtTail);
    });
}

void SchiffliBlock(RecordIO& io, OutputSchiffliPart& s) {
    const int version = io.Version(2, {0, 1, 2});
    CArchive& ar = io.Archive();
    if (version == 0) {
        SchiffliBlockV0(ar, s);
        return;
    }
    // Version 2 puts these three fields in front of the head. Version 1 starts with the head
    // itself and leaves them untouched.
    if (version == 2) {
        StoredBlock(ar, kSchiffliLooseSteps, [&](RecordBlock& b) {
            b.Int(0, s.Loose);
            b.Double(4, s.dLooseStepI);
            b.Double(12, s.dTightStepI);
        });
    }
    SchiffliHead(ar, s);
    // The list goes to the archive by itself, between head and tail, which is why the body is
    // split into separate blocks. The order of these calls is the stored order.
    s.npList.Serialize(ar);
    StoredBlock(ar, kSchiffliTail, [&](RecordBlock& b) {
        b.Int(0, s.StartNeedleNum);
        b.Double(4, s.NeedleSpace);
        b.Int(12, s.bAutoThread);
        b.Double(16, s.dLooseStep);
        b.Double(24, s.dTightStep);
        b.Double(32, s.BorerJmpX);
        b.Double(40, s.BorerJmpY);
        b.Int(48, s.bStartLooseThread);
        b.Int(52, s.bDelRepeatRun);
        b.Int(56, s.bDelEmpty);
        b.Int(60, s.bDelTinyStitch);
        b.Int(64, s.bAddChgColorAtTail);
        b.Int(68, s.nDisplayRepNum);
        b.Int(72, s.nVerDisplayRepNum);
        b.Double(76, s.dVetRepSpace);
    });
}

// Version 0 stored only the letters: the period ends after the last needle
// that stitches.
int PeriodFromLetters(const char* id) {
    // With an 'L' at index 0 and the last needle letter, an 'R', at index 5, the period is 6. A
    // row without such a letter gives 0.
    for (int j = NeedlePeriodRecord::kLetters - 1; j >= 0; --j)
        if (id[j] == 'L' || id[j] == 'R' || id[j] == 'T') return j + 1;
    return 0;
}

void QuiltingBlock(RecordIO& io, OutputQuiltingPart& q) {
    const int version = io.Version(2, {0, 1, 2});
    const int head = version == 2 ? 1 : 0;
    const int period = version == 0 ? kPeriodLettersOnly : kPeriodRecordSize;
    // This gives 1145 for version 2, 1144 for version 1, which lacks the MacType byte, and 1104
    // for version 0, whose ten rows each lack the 4-byte count as well.
    const int size = kQuiltingBodyV2 - (1 - head) - OutputQuiltingPart::kMaxRows * (kPeriodRecordSize - period);
    StoredBlock(io.Archive(), size, [&](RecordBlock& b) {
        if (head) b.SignedByte(0, q.MacType);
        b.Int(head, q.nType);
        b.Double(head + 4, q.MinStep);
        b.Double(head + 12, q.MaxStep);
        b.Double(head + 20, q.JumpStep);
        b.Int(head + 28, q.MaxNeedlePairNum);
        b.Int(head + 32, q.nRowNum);
        for (int i = 0; i < OutputQuiltingPart::kRowSpaces; ++i) b.Double(head + 36 + 8 * i, q.RowSpace[i]);
        b.Double(head + 108, q.NeedleLLSpace);
        b.Double(head + 116, q.NeedleLRSpace);
        b.Int(head + 124, q.nDisplayRowPeriodNum);
        // The row size depends on the version, so a running offset walks the rows and the closing
        // ints start wherever it stops.
        int o = head + 128;
        for (NeedlePeriodRecord& r : q.NeedlePeriod) {
            if (version != 0) {
                b.Int(o, r.NeedlePeriodNum);
                o += 4;
            }
            b.Bytes(o, reinterpret_cast<BYTE*>(r.NeedlePeriodID), NeedlePeriodRecord::kLetters);
            // The count is worked out from the letters, so this has to come after they have been
            // loaded into the record.
            if (version == 0) r.NeedlePeriodNum = PeriodFromLetters(r.NeedlePeriodID);
            o += NeedlePeriodRecord::kLetters;
        }
        b.Int(o, q.bDelRepeatRun);
        b.Int(o + 4, q.bDelEmpty);
        b.Int(o + 8, q.bDelTinyStitch);
        b.Int(o + 12, q.bOutStitchObjOutline);
    });
}
}  // namespace

void OutputParams::Serialize(CArchive& ar, OutputParams& params) {
    // The format is validated before the record begins, so the check comes ahead of the first
    // stored byte.
    if (ar.IsStoring()) params.machine.ValidateFormat();
    SerializeRecord(ar, params, kRecordName, [](RecordIO& io, OutputParams& p) {
        io.Version0();
        MachineBlock(io, p.machine);
        EmbroideryBlock(io, p.embroidery);
        SchiffliBlock(io, p.schiffli);
        QuiltingBlock(io, p.quilting);
    });
}

void SerializeRecordList24(CArchive& ar, CRecordList24& list) {
    constexpr int kStoredRecord = 20;
    RecordIO io(ar, "RecordList24");
    io.Version0();
    if (ar.IsStoring()) {
        ar << static_cast<int>(list.size());
        for (Record24& r : list)
            StoredBlock(ar, kStoredRecord, [&](RecordBlock& b) {
                b.Int(0, r.a);
                b.Int(4, r.b);
                // Offset 16 for the next field leaves exactly 8 bytes for c; the 20 stored bytes
                // are 4 + 4 + 8 + 4.
                b.Bytes(8, r.c, sizeof r.c);
                b.Int(16, r.d);
            });
        return;
    }
    int count = 0;
    ar >> count;
    // A negative count has to be caught here, since the casts below would turn it into a huge
    // unsigned number.
    if (count < 0) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "RecordList24");
    // The count is checked against the record size before it is used to size the vector, so memory
    // is not claimed for an unchecked count.
    ar.CheckCount(static_cast<ULONGLONG>(count), kStoredRecord);
    CRecordList24 loaded(static_cast<size_t>(count));
    for (Record24& r : loaded)
        StoredBlock(ar, kStoredRecord, [&](RecordBlock& b) {
            b.Int(0, r.a);
            b.Int(4, r.b);
            b.Bytes(8, r.c, sizeof r.c);
            b.Int(16, r.d);
        });
    // The records are gathered in a local list first. If one of them is cut short, the exception
    // leaves the caller's list as it was.
    list = std::move(loaded);
}
