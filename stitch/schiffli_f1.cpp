#include "stitch/schiffli_f1.h"

#include <cstdlib>
#include <cstring>

#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "machine/outputparams.h"
#include "machine/schiffliread.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"

namespace {

enum : BYTE {
    kCodeTypeSpeedUp = 54,
    kCodeTypeSpeedDown = 55,
};

// The borer sits 18.0 mm from the needle: 108 units of 1/6 mm.
constexpr int kBorerOffsetUnits = 108;

StitchRecord CodeRecord(int code) {
    StitchRecord r;
    StitchRecord::Init(r, kPointFunctionCode, code, 0);
    return r;
}

// Needle value of a colour change at needle step n (1..10).
int NeedleValueOfStep(int n) {
    static const int kValue[11] = {0, 0, 0, 1, 0, 1, 2, 0, 1, 2, 3};
    return kValue[n];
}

}  // namespace

F1File::F1File() {
    SetDefaults();
    m_nState = 0;
}

F1File::~F1File() {
    m_list1.RemoveAndDeleteAll();
    m_list2.RemoveAndDeleteAll();
}

void F1File::SetDefaults() {
    m_nWord0 = 0;
    m_nWord1 = 1;
    m_nWord2 = 1;
    m_nPresetCount = 7;
    m_nWord4 = 60;
    m_nNeedleCount = 1;
    std::memset(m_szName, ' ', sizeof m_szName);
    std::memset(m_blockA, 0, sizeof m_blockA);
    m_nState = 1;
    m_nBorerOffsetMode = 0;
    m_dRecordUnit = 1.0 / 6.0;
    m_nWord5 = 165;
    m_nWord6 = 180;
    std::memset(m_blockB, 0, sizeof m_blockB);
    m_nWords[0] = 0;
    m_nWords[1] = m_nPresetCount;
    m_nWords[2] = m_nWord1;
    m_nWords[3] = m_nWord4;
}

void F1File::ExportCounts(SchiffliReadCounts& out) const {
    out.nPresetCount = m_nPresetCount;
    out.nNeedleCount = m_nNeedleCount;
}

void StoreSchiffliReadParams(const SchiffliReadCounts& counts, OutputParams* params) {
    if (!params) return;
    params->schiffli.StartBorer = counts.nPresetCount;
    params->schiffli.nRatio = counts.nNeedleCount;
}

int F1File::Read(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    try {
        const ULONGLONG len = file.GetLength();
        if (len <= 13) return 0;
        const MainFrameBuffer& scratch = g_mainScratchBuffer;
        if (!scratch.bExists || !scratch.pData || scratch.nSize < len || len > 0x7FFFFFFF) return 0;
        BYTE* buf = static_cast<BYTE*>(scratch.pData);
        if (file.Read(buf, static_cast<UINT>(len)) != len) return 0;
        return ReadBuffer(buf, static_cast<int>(len), out);
    } catch (const CFileException&) {
        out.RemoveAll();
        return 0;
    }
}

namespace {

// The header: magic bytes 2, 1; word 2 gives the size of a move record's
// data (4 bytes, else 3); the records start at byte 9, or at byte 18 when
// byte 8 announces the long header.
struct F1Header {
    int moveSize = 3;
    int start = 9;
};

bool ReadF1Header(const BYTE* buf, int len, F1Header& h) {
    if (buf[0] != 2 || buf[1] != 1) return false;
    h.moveSize = (buf[2] | (buf[3] << 8)) == 4 ? 4 : 3;
    h.start = (buf[8] & 0x3F) ? 18 : 9;
    // A header that points past the end of the file holds no records.
    return h.start < len;
}

// Machine state carried from one record to the next.
struct F1RecordState {
    int borerOffsetMode = 0;  // nonzero: the borer codes move the stitch itself
    bool needleIn = false, borerIn = false, highSpeed = false;
    int stepCounter = 0;
};

// The function codes of a move record's code byte, in order. moveFirst:
// the move goes before the codes. The borer codes may shift the move.
int DecodeCodeBits(BYTE bits, bool on, F1RecordState& st, StitchRecord& move, int codes[8], bool& moveFirst) {
    int n = 0;
    moveFirst = false;
    if (bits & 0x01) codes[n++] = 40;
    if (bits & 0x02) {
        if (on) {
            if (st.highSpeed) {
                codes[n++] = kCodeTypeSpeedUp;
                ++st.stepCounter;
            } else if (st.stepCounter == 0) {
                codes[n++] = kCodeSequin;
                moveFirst = true;
            } else {
                codes[n++] = kCodeColorChange;
                st.stepCounter = 0;
            }
        } else if (st.highSpeed) {
            codes[n++] = kCodeTypeSpeedDown;
            --st.stepCounter;
        }
    }
    if (bits & 0x04) {
        if (st.needleIn) {
            codes[n++] = on ? 34 : 35;
        } else if (on && !st.borerIn) {
            codes[n++] = kCodeBorerIn;
            st.borerIn = true;
            moveFirst = true;
            if (st.borerOffsetMode) move.y += kBorerOffsetUnits;
        } else {
            codes[n++] = kCodeBorerOut;
            if (on && st.borerOffsetMode) move.y -= kBorerOffsetUnits;
            st.borerIn = false;
        }
    }
    if (bits & 0x08) {
        codes[n++] = on ? 30 : 31;
        st.needleIn = on;
    }
    if (bits & 0x10) {
        if (on) {
            codes[n++] = 32;
        } else if (n > 0 && codes[n - 1] == 31) {
            codes[n - 1] = 33;
            codes[n++] = 31;
        } else {
            codes[n++] = 33;
        }
        st.highSpeed = on;
    }
    if (bits & 0x20) codes[n++] = on ? 56 : 57;
    if (bits & 0x40) codes[n++] = on ? 36 : 37;
    if (bits & 0x80) codes[n++] = on ? 58 : 59;
    return n;
}

// A move record (type 3 switches its codes on, 4 off): 7-bit signed moves
// in x and y (y upward), then the code byte.
void AddMoveRecord(const BYTE* data, bool on, F1RecordState& st, CStitchRecordArray& out) {
    const BYTE b0 = data[0], b1 = data[1], b2 = data[2];
    StitchRecord move;
    StitchRecord::Init(move, kPointStitch, kCodeNone, 0);
    move.x = (b0 & 0x80) ? -(b0 & 0x7F) : (b0 & 0x7F);
    move.y = (b1 & 0x80) ? (b1 & 0x7F) : -(b1 & 0x7F);
    int codes[8];
    bool moveFirst = false;
    const int nCodes = DecodeCodeBits(b2, on, st, move, codes, moveFirst);
    if (nCodes == 0) {
        out.Add(move);
    } else if (moveFirst) {
        out.Add(move);
        for (int i = 0; i < nCodes; ++i) out.Add(CodeRecord(codes[i]));
    } else {
        for (int i = 0; i < nCodes; ++i) out.Add(CodeRecord(codes[i]));
        if (move.x != 0 || move.y != 0) out.Add(move);
    }
}

// The records up to the end record (type 6), a foreign type byte, a
// truncated record or the end of the data.
void ReadF1Records(const BYTE* buf, int len, const F1Header& h, F1RecordState& st, CStitchRecordArray& out) {
    int pos = h.start;
    ShowProgressRatio(1, 100);
    const int reportStep = len / 100 > 1 ? len / 100 : 1;
    int lastReport = pos;
    while (pos < len) {
        if (pos - lastReport > reportStep) {
            ShowProgressRatio(pos, len);
            lastReport = pos;
        }
        const int type = buf[pos];
        const int left = len - pos - 1;  // bytes after the type byte
        if (type == 1 || type == 2) {  // a skipped block with its length byte
            if (left < 1 || buf[pos + 1] == 0 || left - 1 < buf[pos + 1]) break;
            pos += 2 + buf[pos + 1];
        } else if (type == 3 || type == 4) {
            if (left < h.moveSize) break;
            AddMoveRecord(buf + pos + 1, type == 3, st, out);
            pos += 1 + h.moveSize;
        } else if (type == 5) {
            if (left < 4) break;
            pos += 5;
            out.Add(CodeRecord(33));
            st.highSpeed = false;
        } else if (type == 7) {
            if (left < 6) break;
            pos += 7;
            out.Add(CodeRecord(kCodeTypeSpeedUp));
        } else {  // 6 ends the records; any other type byte is foreign
            break;
        }
    }
    ShowProgressRatio(100, 100);
}

// Gives every record the needle value in force: the speed codes step the
// needle, a colour change takes the value of the step reached (none at step
// 0), and stitches outside needle and borer sections become jumps. Answers
// whether a colour change was kept.
bool AssignNeedleValues(CStitchRecordArray& out) {
    int n = 1, m = 0;
    bool keptChange = false, needleIn = false, borerIn = false;
    for (INT_PTR i = 0; i < out.GetSize(); ++i) {
        StitchRecord& r = out[i];
        if (StitchRecord::IsDeleted(r)) continue;
        if (r.kind == kPointFunctionCode) {
            switch (r.code) {
            case kCodeTypeSpeedUp: ++n; StitchRecord::SetDeleted(r, 1); break;
            case kCodeTypeSpeedDown: --n; StitchRecord::SetDeleted(r, 1); break;
            case 56: case 57: case 58: case 59: StitchRecord::SetDeleted(r, 1); break;
            case kCodeColorChange:
                if (n == 0) {
                    StitchRecord::SetDeleted(r, 1);
                } else {
                    n = n < 1 ? 1 : (n > 10 ? 10 : n);
                    m = NeedleValueOfStep(n);
                    keptChange = true;
                }
                break;
            case 30: needleIn = true; break;
            case 31: needleIn = false; break;
            case kCodeBorerIn: borerIn = true; break;
            case kCodeBorerOut: borerIn = false; break;
            default: break;
            }
        } else if (r.kind == kPointStitch) {
            if (r.code == kCodeSequin) {
                needleIn = true;
            } else if (!needleIn && !borerIn) {
                r.kind = kPointJump;
            }
        }
        if (!StitchRecord::IsDeleted(r)) r.value = static_cast<BYTE>(m);
    }
    return keptChange;
}

}  // namespace

int F1File::ReadBuffer(const BYTE* buf, int len, CStitchRecordArray& out) {
    F1Header header;
    if (!ReadF1Header(buf, len, header)) return 0;
    F1RecordState state;
    state.borerOffsetMode = m_nBorerOffsetMode;
    ReadF1Records(buf, len, header, state, out);
    if (out.GetSize() == 0) return 0;

    FoldCodeIntoPrecedingStitch(out, kCodeSequin);
    if (AssignNeedleValues(out)) {
        const int largest = ExpandNeedleChanges(out, NeedleSpacingUnits(m_dRecordUnit), ArrangementRule::kCarriesNeedle);
        if (largest >= 0) m_nNeedleCount = largest + 1;
    }

    bool anyLeft = false;
    for (INT_PTR i = 0; i < out.GetSize() && !anyLeft; ++i) anyLeft = !StitchRecord::IsDeleted(out[i]);
    if (!anyLeft) {
        out.RemoveAll();
        return 0;
    }
    if (!m_nBorerOffsetMode) InsertBorerJumps(out, kBorerOffsetUnits);
    StitchRecordsToAbsolute(out);
    if (g_ioSettings.bDelBorerJump) DropJumpsBesideBorerCodes(out);
    return 1;
}
