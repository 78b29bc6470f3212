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

int F1File::ReadBuffer(const BYTE* buf, int len, CStitchRecordArray& out) {
    if (buf[0] != 2 || buf[1] != 1) return 0;
    const int moveSize = (buf[2] | (buf[3] << 8)) == 4 ? 4 : 3;
    int pos = (buf[8] & 0x3F) ? 18 : 9;
    // A header that points past the end of the file holds no records.
    if (pos >= len) return 0;

    ShowProgressRatio(1, 100);
    const int reportStep = len / 100 > 1 ? len / 100 : 1;
    int lastReport = pos;

    bool needleIn = false, borerIn = false, highSpeed = false;
    int stepCounter = 0;
    bool done = false;
    while (!done && pos < len) {
        if (pos - lastReport > reportStep) {
            ShowProgressRatio(pos, len);
            lastReport = pos;
        }
        const int type = buf[pos];
        const int left = len - pos - 1;  // bytes after the type byte
        switch (type) {
        case 1:
        case 2: {
            if (left < 1 || buf[pos + 1] == 0 || left - 1 < buf[pos + 1]) {
                done = true;
                break;
            }
            pos += 2 + buf[pos + 1];
            break;
        }
        case 3:
        case 4: {
            if (left < moveSize) {
                done = true;
                break;
            }
            const BYTE b0 = buf[pos + 1], b1 = buf[pos + 2], b2 = buf[pos + 3];
            pos += 1 + moveSize;
            StitchRecord move;
            StitchRecord::Init(move, kPointStitch, kCodeNone, 0);
            move.x = (b0 & 0x80) ? -(b0 & 0x7F) : (b0 & 0x7F);
            move.y = (b1 & 0x80) ? (b1 & 0x7F) : -(b1 & 0x7F);

            int codes[8];
            int nCodes = 0;
            bool moveFirst = false;
            const bool on = type == 3;
            if (b2 & 0x01) codes[nCodes++] = 40;
            if (b2 & 0x02) {
                if (on) {
                    if (highSpeed) {
                        codes[nCodes++] = kCodeTypeSpeedUp;
                        ++stepCounter;
                    } else if (stepCounter == 0) {
                        codes[nCodes++] = kCodeSequin;
                        moveFirst = true;
                    } else {
                        codes[nCodes++] = kCodeColorChange;
                        stepCounter = 0;
                    }
                } else if (highSpeed) {
                    codes[nCodes++] = kCodeTypeSpeedDown;
                    --stepCounter;
                }
            }
            if (b2 & 0x04) {
                if (needleIn) {
                    codes[nCodes++] = on ? 34 : 35;
                } else if (on && !borerIn) {
                    codes[nCodes++] = kCodeBorerIn;
                    borerIn = true;
                    moveFirst = true;
                    if (m_nBorerOffsetMode) move.y += 108;
                } else {
                    codes[nCodes++] = kCodeBorerOut;
                    if (on && m_nBorerOffsetMode) move.y -= 108;
                    borerIn = false;
                }
            }
            if (b2 & 0x08) {
                codes[nCodes++] = on ? 30 : 31;
                needleIn = on;
            }
            if (b2 & 0x10) {
                if (on) {
                    codes[nCodes++] = 32;
                } else if (nCodes > 0 && codes[nCodes - 1] == 31) {
                    codes[nCodes - 1] = 33;
                    codes[nCodes++] = 31;
                } else {
                    codes[nCodes++] = 33;
                }
                highSpeed = on;
            }
            if (b2 & 0x20) codes[nCodes++] = on ? 56 : 57;
            if (b2 & 0x40) codes[nCodes++] = on ? 36 : 37;
            if (b2 & 0x80) codes[nCodes++] = on ? 58 : 59;

            if (nCodes == 0) {
                out.Add(move);
            } else if (moveFirst) {
                out.Add(move);
                for (int i = 0; i < nCodes; ++i) out.Add(CodeRecord(codes[i]));
            } else {
                for (int i = 0; i < nCodes; ++i) out.Add(CodeRecord(codes[i]));
                if (move.x != 0 || move.y != 0) out.Add(move);
            }
            break;
        }
        case 5:
            if (left < 4) {
                done = true;
                break;
            }
            pos += 5;
            out.Add(CodeRecord(33));
            highSpeed = false;
            break;
        case 7:
            if (left < 6) {
                done = true;
                break;
            }
            pos += 7;
            out.Add(CodeRecord(kCodeTypeSpeedUp));
            break;
        default:  // 6 ends the records; any other type byte is foreign
            done = true;
            break;
        }
    }
    ShowProgressRatio(100, 100);
    if (out.GetSize() == 0) return 0;

    FoldCodeIntoPrecedingStitch(out, kCodeSequin);

    // Needle pass.
    int n = 1, m = 0;
    bool keptChange = false;
    needleIn = borerIn = false;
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

    if (keptChange) {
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
