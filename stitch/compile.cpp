/*
 * Turns an object's needle points into machine records appended to a shared arena, and shifts the
 * points of imported tapes around borer codes. Compilation filters and folds each point, opens the
 * section at the first one that survives and closes it after the last. The latest record is
 * carried along as P, since folding, colour changes and step lengths depend on it. A header is
 * followed directly by its records, and the next call looks for the last record just under the
 * arena's top, so nothing else may be allocated in between.
 */
#include "stitch/compile.h"

#include <cmath>
#include <cstring>

#include <vector>

#include "foundation/devsettings.h"
#include "foundation/memarena.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/vectorstate.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchwalk.h"

// Word 0 holds the low half and word 1 the high half: an owner at 0x100000010 is stored as 0x10
// and 1. With 32-bit pointers the high word is 0 and the cast drops nothing.
void* CompiledSection::GetOwner() const {
    const std::uint64_t v = (std::uint64_t(ownerWords[1]) << 32) | ownerWords[0];
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(v));
}

void CompiledSection::SetOwner(void* owner) {
    const std::uint64_t v = reinterpret_cast<std::uintptr_t>(owner);
    ownerWords[0] = static_cast<std::uint32_t>(v);
    ownerWords[1] = static_cast<std::uint32_t>(v >> 32);
}

namespace {

void SetModeBits(StitchRecord& r, BYTE mode) {
    r.flags = static_cast<BYTE>((r.flags & ~StitchRecord::kModeMask) | mode);
}

struct Writer {
    CMemArena& arena;
    int* records;

    StitchRecord* Append(const StitchRecord& r) {
        auto* slot = static_cast<StitchRecord*>(arena.Alloc(1, sizeof(StitchRecord)));
        *slot = r;
        ++*records;
        return slot;
    }
};

StitchRecord ColourChange(int value, int x, int y, BYTE flags, BYTE mode) {
    StitchRecord r;
    StitchRecord::Init(r, kPointFunctionCode, kCodeColorChange, value);
    r.x = x;
    r.y = y;
    r.flags = static_cast<BYTE>(flags | mode);
    return r;
}

}  // namespace

// Returns null when the object has no points or none of them survives; in both cases sections
// stays as it was. previous has to be the section that ends with the last record written, because
// a colour change may be added to its end.
CompiledSection* CStitch::CompileForOutput(CObject* owner, CMemArena& arena, const OutputParams& out, int* sections,
                                           int* records, CompiledSection* previous, int toMachineUnits) const {
    const CStitch& stitch = *this;
    if (stitch.GetPointCount() == 0) return nullptr;
    // The loop over every point converts to machine units in doubles: after
    // Qt's drawing it would run several times slower.
    stitchora::ClearUpperVectorState();
    int selected = 0, editing = 0;
    GetObjectStateFlags(owner, selected, editing);
    const bool ownerActive = selected || editing;
    const OutputMachinePart& mp = out.machine;
    const bool raw = mp.bRawOutput != 0;
    const int format = mp.nDataFormat;
    const double unitMM = toMachineUnits ? mp.dPrecision : g_dDesignUnitMM;
    const long long maxStepSquared = MaxStepSquaredUnits(mp, unitMM);
    const DesignToUnitsMap toUnits(mp.dPrecision);

    int start = *records;
    StitchRecord* P = nullptr;
    if (*records > 0) P = reinterpret_cast<StitchRecord*>(static_cast<char*>(arena.GetTop()) - sizeof(StitchRecord));
    // The record before this object, for the colour change after its first stitch.
    const bool hadEarlier = P != nullptr;
    const int earlierValue = P ? P->value : 0;

    Writer w{arena, records};
    CompiledSection* header = nullptr;
    bool stitchSeen = false;

    const CObList& blocks = stitch.Blocks();
    for (POSITION bp = blocks.GetHeadPosition(); bp;) {
        const CNeedleStitch* block = static_cast<const CNeedleStitch*>(blocks.GetNext(bp));
        const int A = block->GetAttr();
        // The block's colour change goes before its first written record, not
        // before its first point: that point may write nothing.
        bool changePending = true;
        const auto& points = block->Points();
        for (POSITION pp = points.GetHeadPosition(); pp;) {
            const NeedlePoint& pt = points.GetNext(pp);
            if (pt.IsIgnored()) continue;

            if (!raw) {
                // Drops a trim straight after a trim and a change to the value already in force,
                // such as a change in a block with value 3 after a record with value 3.
                if (P && ((StitchRecord::IsTrim(*P) && pt.IsTrim()) || (pt.IsColorChange() && P->value == A)))
                    continue;
                if (!pt.IsStitchOrJump() && pt.IsHiddenForMachine(&out)) continue;
                // Folding puts the code on the record before it: a stitch without a code followed
                // by a supported code 4 becomes one stitch with code 4. P may still be the last
                // record of an earlier section, which is then changed in place.
                if (pt.IsFunctionCode() && IsCodeSupportedByFormat(format, pt.code, 0) && P &&
                    P->code == kCodeNone) {
                    if (P->kind == kPointStitch) {
                        P->code = pt.code;
                        continue;
                    }
                    // Taking a sequin code makes the jump a stitch. Other codes after a jump go on
                    // to a record of their own, as sequin codes do in format 2200.
                    if (P->kind == kPointJump && IsSequinCode(pt.code) && format != 2200) {
                        P->kind = kPointStitch;
                        P->code = pt.code;
                        continue;
                    }
                }
            }

            StitchRecord R;
            R.kind = pt.kind;
            R.code = pt.code;
            R.value = static_cast<BYTE>(A);
            R.flags = static_cast<BYTE>(pt.flags & ~StitchRecord::kModeMask);
            if (ownerActive) R.flags |= StitchRecord::kPicked;
            R.flags &= static_cast<BYTE>(~StitchRecord::kEdited);
            SetModeBits(R, StitchRecord::kSectionInner);
            const bool moves = pt.kind == kPointStitch || pt.kind == kPointJump;
            if (moves) {
                CPoint p = toMachineUnits ? toUnits(pt.x, pt.y) : CPoint(pt.x, pt.y);
                R.x = p.x;
                R.y = p.y;
            } else if (P) {
                R.x = P->x;
                R.y = P->y;
            }
            const bool rIsChange = StitchRecord::IsColorChange(R);

            StitchRecord* appended = nullptr;
            if (!header) {
                // With m_bPostStitchLinkLineNeedle set the change stands before the object's first
                // record; otherwise it follows the first stitch or jump, further down. A first
                // record that is itself a colour change needs neither.
                const bool change = m_bPostStitchLinkLineNeedle && P && A != P->value && !rIsChange;
                // The section gets a copy: a record whose address escapes stays in
                // memory, and reading it back whole after its byte-wise writes
                // stalls every point of the pass.
                StitchRecord first = R;
                // The header has to be allocated before R is appended, as its records start right
                // behind it. The call may add a change record, which moves P, and it sets the mode
                // bits of first.
                header = OpenObjectSection(arena, owner, records, previous, P, change, A, StitchRecord::kEdited,
                                           &start, &first);
                R = first;
                appended = P = w.Append(R);
                changePending = false;
            } else {
                if (changePending && A != P->value && !rIsChange)
                    P = w.Append(ColourChange(A, P->x, P->y, StitchRecord::kEdited, StitchRecord::kSectionInner));
                changePending = false;
                // The way to the object's first stitch or jump is neither split nor dropped; steps
                // are measured from there on.
                if (!raw && stitchSeen && moves) {
                    const double dx = double(R.x) - P->x, dy = double(R.y) - P->y;
                    const double squared = dx * dx + dy * dy;  // whole units: exact in a double
                    // The length in millimetres decides only a step beyond the
                    // longest (split into jumps) and a stitch that may be
                    // dropped as tiny: the other steps skip the square root.
                    const bool beyond = squared > double(maxStepSquared) && mp.dJumpStepWork > 0.0;
                    const bool mayDrop = mp.bDelTinyStitch && pt.kind == kPointStitch;
                    if (beyond || mayDrop) {
                        const double d = std::sqrt(squared) * unitMM;  // hypot costs a quarter of the pass
                        if (d > mp.dMinStepWork && beyond) {
                            // With dJumpStepWork 7 and dMaxStepWork 12, a step of 30 gives 4 parts
                            // of 7.5. A step of 13 gives 1 part, which exceeds 12, so it becomes 2
                            // parts of 6.5. R ends the last part, so n parts need n - 1 jumps.
                            double nd = std::trunc(d / mp.dJumpStepWork);
                            if (nd > 0 && d / nd > mp.dMaxStepWork) nd += 1;
                            if (nd > 1) {
                                // Room for all nd - 1 jumps is checked while nd is still a double,
                                // because a huge value would not fit the int below. Under 1e15 the
                                // byte count fits 64 bits.
                                if (nd - 1 > double(arena.GetFreeSize() / sizeof(StitchRecord)))
                                    arena.Exhausted(1, nd < 1e15 ? static_cast<std::uint64_t>(nd) * sizeof(StitchRecord)
                                                                 : UINT64_MAX);
                                const int n = static_cast<int>(nd);
                                // P moves with each jump, so the start is kept; interpolating from
                                // it also stops rounding errors from adding up.
                                const StitchRecord from = *P;
                                for (int k = 1; k < n; ++k) {
                                    StitchRecord j = from;
                                    j.kind = kPointJump;
                                    j.code = kCodeNone;
                                    j.flags = static_cast<BYTE>(j.flags | StitchRecord::kEdited);
                                    SetModeBits(j, StitchRecord::kSectionInner);
                                    POINT at = InterpolatePoint(from.x, from.y, R.x, R.y, double(k) / n);
                                    j.x = at.x;
                                    j.y = at.y;
                                    P = w.Append(j);
                                }
                            }
                        } else if (d <= mp.dMinStepWork && mayDrop) {
                            // P stays put, so the next step is measured from the same record: with
                            // a limit of 0.3, the first of two 0.2 steps in line is dropped and
                            // the second, now 0.4 long, is kept.
                            continue;
                        }
                    }
                }
                appended = P = w.Append(R);
            }

            // A code the format cannot carry on a stitch becomes a record of its own.
            if (!raw && appended->kind == kPointStitch && appended->code != kCodeNone &&
                !IsCodeSupportedByFormat(format, appended->code, 0)) {
                NeedlePoint codePoint(kPointFunctionCode, appended->code);
                if (!codePoint.IsHiddenForMachine(&out)) {
                    // The copy is taken first, while the stitch still carries the code. It may
                    // also carry the section's start mark, hence the inner mode set below.
                    StitchRecord c = *appended;
                    appended->code = kCodeNone;
                    c.kind = kPointFunctionCode;
                    SetModeBits(c, StitchRecord::kSectionInner);
                    P = w.Append(c);
                }
            }

            if (moves && !stitchSeen) {
                stitchSeen = true;
                // The record carries the earlier value: after a section with value 2, an object
                // with value 5 writes its first stitch with 5 and then a change with 2.
                if (!m_bPostStitchLinkLineNeedle && hadEarlier && A != earlierValue && !rIsChange)
                    P = w.Append(ColourChange(earlierValue, R.x, R.y, StitchRecord::kEdited, StitchRecord::kSectionInner));
            }
        }
    }

    return CloseObjectSection(header, sections, *records, start);
}

CompiledSection* OpenObjectSection(CMemArena& arena, void* owner, int* records, CompiledSection* previous,
                                   StitchRecord*& last, bool colourChange, int value, BYTE changeFlags, int* start,
                                   StitchRecord* first) {
    Writer w{arena, records};
    const BYTE keep = static_cast<BYTE>(changeFlags & ~StitchRecord::kModeMask);
    bool changeAtStart = false;
    if (colourChange && last) {
        if (previous) {
            // The change ends the block written before.
            if (last->flags & StitchRecord::kSectionEnd) SetModeBits(*last, StitchRecord::kSectionInner);
            last = w.Append(ColourChange(value, last->x, last->y, keep, StitchRecord::kSectionEnd));
            // The change belongs to previous, so start moves past it; left alone, it would be
            // counted in the new section as well.
            ++previous->count;
            *start = *records;
        } else {
            // Written later, because the header has to come before it in memory.
            changeAtStart = true;
        }
    }
    SetModeBits(*first, StitchRecord::kSectionStart);
    auto* header = static_cast<CompiledSection*>(arena.Alloc(1, sizeof(CompiledSection)));
    header->SetOwner(owner);
    header->count = 0;
    header->reserved = 0;
    if (changeAtStart) {
        last = w.Append(ColourChange(value, last->x, last->y, keep, StitchRecord::kSectionStart));
        SetModeBits(*first, StitchRecord::kSectionInner);
    }
    return header;
}

CompiledSection* CloseObjectSection(CompiledSection* header, int* sections, int records, int start) {
    if (!header || records <= start) return nullptr;
    ++*sections;
    // A start of 10 and 14 records give a count of 4; a change written at the section's start is
    // included, as start was not moved for it.
    header->count = records - start;
    // A section of one record keeps its start mark, as the end mark replaces nothing but the inner
    // mode.
    StitchRecord* last = header->Records() + (header->count - 1);
    if ((last->flags & StitchRecord::kModeMask) == StitchRecord::kSectionInner)
        SetModeBits(*last, StitchRecord::kSectionEnd);
    return header;
}

// ---- borer offsets of imported tapes ----

namespace {

constexpr BYTE kCodeBorerOn = 13;
constexpr BYTE kCodeBorerOff = 14;

// The borer's offset from the needle in y, in design units; 0 for formats
// whose stitches need no correction.
int BorerOffsetOfFormat(int format) {
    switch (format) {
    case 2202:
    // The numbers are tenths of a millimetre, so 180 is 18 mm and 120 is 12 mm. Rounding to a
    // whole offset lets the off code take back exactly what the on code added.
    case 2205: return RoundToNearest(-180.0 * UnitRatio(kUnitTenthMM, kUnitDesign));
    case 2206: return RoundToNearest(120.0 * UnitRatio(kUnitTenthMM, kUnitDesign));
    default: return 0;
    }
}

NeedlePoint BorerJumpTo(int x, int y) {
    NeedlePoint j(kPointJump, kCodeNone);
    j.x = x;
    j.y = y;
    j.flags = 0;
    return j;
}

}  // namespace

// Walks the points once with a running offset dy, which a borer-on code raises by K and a
// borer-off code lowers again; lx and ly are the last position after shifting. Where no jumps of
// the file answer the code, one is inserted: with K = 120, an on code at y = 50 is followed by a
// jump to 170.
void CStitch::ApplyBorerOffset(int format) {
    const int K = BorerOffsetOfFormat(format);
    if (K == 0 || m_blocks.IsEmpty()) return;
    using namespace stitchwalk;
    int dx = 0, dy = 0, lx = 0, ly = 0;
    bool anyIgnored = false;
    POSITION b = nullptr, n = nullptr;
    if (!FirstCounting(m_blocks, b, n)) return;
    for (;;) {
        NeedlePoint& p = PointAt(m_blocks, b, n);
        if (p.IsFunctionCode(kCodeBorerOn) || p.IsFunctionCode(kCodeBorerOff)) {
            const bool on = p.code == kCodeBorerOn;
            // The positioning jumps the file may carry right after the code.
            const int targetY = on ? ly - K : ly + K;
            std::vector<std::pair<POSITION, POSITION>> jumps;
            int found = -1;
            // Looks through the run of jumps behind the code for one that lands on targetY, using
            // copies of the positions so the walk stays at the code. For K = 120 and ly = 50, an
            // on code expects a jump to -70.
            for (POSITION jb = b, jn = n; NextCounting(m_blocks, jb, jn);) {
                const NeedlePoint& j = PointAt(m_blocks, jb, jn);
                if (!j.IsJump()) break;
                jumps.push_back({jb, jn});
                if (j.x + dx == lx && j.y + dy == targetY) {
                    found = static_cast<int>(jumps.size()) - 1;
                    break;
                }
            }
            const int newY = on ? ly + K : ly - K;
            if (found >= 0 && g_ioSettings.bDelBorerJump) {
                // Marked and not removed yet, because the walk still stands on these positions;
                // the purge follows after the loop.
                for (const auto& [jb, jn] : jumps) PointAt(m_blocks, jb, jn).SetIgnored(1);
                anyIgnored = true;
                b = jumps.back().first;
                n = jumps.back().second;
            } else if (found >= 0) {
                // These jumps still get the old offset, as dy changes after the branches. They end
                // at -70 in the example, so the added jump leads back to 50, where the needle
                // stood before the code.
                for (const auto& [jb, jn] : jumps) {
                    NeedlePoint& j = PointAt(m_blocks, jb, jn);
                    j.x += dx;
                    j.y += dy;
                }
                const NeedlePoint& last = PointAt(m_blocks, jumps.back().first, jumps.back().second);
                lx = last.x;
                ly = last.y;
                b = jumps.back().first;
                n = Block(m_blocks, b)->Points().InsertAfter(jumps.back().second, BorerJumpTo(lx, on ? ly + K : ly - K));
            } else {
                // n moves to the new jump, whose coordinates are final, so the walk goes on behind
                // it and does not shift it again.
                n = Block(m_blocks, b)->Points().InsertAfter(n, BorerJumpTo(lx, newY));
            }
            dy += on ? K : -K;
        } else if (p.IsStitchOrJump()) {
            p.x += dx;
            p.y += dy;
            lx = p.x;
            ly = p.y;
        }
        if (!NextCounting(m_blocks, b, n)) break;
    }
    if (anyIgnored) {
        m_bIgnored = 1;
        int cur = -1, last = -1;
        PurgeIgnored(&cur, &last);
    }
}
