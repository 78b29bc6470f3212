// Design information from the compiled machine records: counts of stitches,
// jumps, trims and colour changes, the stitch extent, the colour runs and
// the thread-length estimate; and the small information queries of the
// document (colours used, outline lengths, the layer pane's text).
#include <algorithm>
#include <utility>
#include <climits>
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/restext.h"
#include "foundation/sequin.h"
#include "foundation/units.h"
#include "foundation/workbuffer.h"
#include "geometry/distance.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr int kColours = DesignInfo::kThreads;
constexpr int kCategoryPath = 10;
constexpr int kReasonColour = 4;
constexpr int kReasonEnd = 9;
constexpr int kReasonTrim = 10;
constexpr double kRunLengthFactor = 1.6666666666666667;
constexpr BYTE kSequinCodes[DesignInfo::kSequinKinds] = {15, 51, 54, 55, 56, 57};
constexpr int kMultiSequinCode = 83;

int SequinSlot(int code) {
    for (int i = 0; i < DesignInfo::kSequinKinds; ++i)
        if (kSequinCodes[i] == code) return i;
    return -1;
}

bool Shown(const OutputParams& p, int code) { return !NeedlePoint(255, code).IsHiddenForMachine(&p); }

// The lengths of the step vectors met lately. hypot is the dearest call of
// the walk, and designs repeat their steps (the rows of a fill, the two
// slants of a satin column): a step met before takes its length from here,
// the very value hypot gave for the same pair.
class StepLengths {
public:
    double Of(long long dx, long long dy) {
        // The last two slots used first: a zigzag or a satin column
        // alternates two steps, and these compares cost less than the hash.
        if (Holds(m_last, dx, dy)) return m_slots[m_last].length;
        if (Holds(m_before, dx, dy)) {
            std::swap(m_last, m_before);
            return m_slots[m_last].length;
        }
        const unsigned at = static_cast<unsigned>(
            (static_cast<unsigned long long>(dx) * 0x9E3779B1u + static_cast<unsigned long long>(dy)) % kSlots);
        Slot& s = m_slots[at];
        if (s.dx != dx || s.dy != dy) s = Slot{dx, dy, std::hypot(double(dx), double(dy))};
        m_before = m_last;
        m_last = at;
        return s.length;
    }

private:
    static constexpr unsigned kSlots = 61;
    // A step of two ints never spans this far: the mark of an empty slot.
    static constexpr long long kNone = LLONG_MIN;
    struct Slot {
        long long dx = kNone;
        long long dy = kNone;
        double length = 0.0;
    };
    bool Holds(unsigned at, long long dx, long long dy) const { return m_slots[at].dx == dx && m_slots[at].dy == dy; }

    Slot m_slots[kSlots];
    unsigned m_last = 0, m_before = 0;
};

// One walk over the compiled records; counted adds the sequin counts the
// compilation reported, the record form counts sequin jumps itself.
class StatisticsWalk {
public:
    StatisticsWalk(const StitchRecord* r, int n, const OutputParams& p, DesignInfo& info, const int* sequins)
        : m_r(r), m_n(n), m_p(p), m_info(info), m_sequins(sequins) {
        m_trims = Shown(p, 10);
        m_cutter = Shown(p, 13) || Shown(p, 38);
        m_sequinCount = Shown(p, 15);
        m_nativeTrim = IsSelectedOutputFormat(p.machine.nDataFormat);
        if (p.machine.nDataFormat == kFileDST) {
            const int mode = g_ioSettings.iDstSequinCodeMode;
            m_H = (mode == 0 || mode == 2) ? 1 : 2;
        }
    }

    void Run();

private:
    struct ColourRun {
        int colour = -1;
        int count = 0;
        double length = 0.0;
        int reason = kReasonColour;
    };

    void Clear();
    void RealRange();
    bool Start(const StitchRecord& r, int z);
    // 1 counted, 0 not counted, -1 handled (nothing more to do).
    int Stitch(const StitchRecord& r, double& d);
    int Jump(int& i, double& d);
    int Code(const StitchRecord& r, bool& brk, int& reason);
    void Count(const StitchRecord& r, int z, int i, double d);
    void Bookkeep(int z, double d, bool brk, int reason);
    void Close(int reason);
    double Step(const StitchRecord& r);
    int PlainRun(int i);
    void Finish();
    void AddSequin(int code) {
        if (const int s = SequinSlot(code); s >= 0) ++m_info.sequinCounts[s];
    }
    // Code 83 drops a sequin on the two devices whose codes the sequin
    // settings hold; each counts for its own kind.
    void AddMultiSequin() {
        AddSequin(g_SequinFunctionCodes.codeA);
        AddSequin(g_SequinFunctionCodes.codeB);
    }
    // The sequin a stitch carries in its code byte.
    void AddCarriedSequin(int code) {
        if (code == kMultiSequinCode) AddMultiSequin();
        else AddSequin(code);
    }

    const StitchRecord* m_r;
    int m_n;
    const OutputParams& m_p;
    DesignInfo& m_info;
    const int* m_sequins;
    bool m_trims, m_cutter, m_sequinCount, m_nativeTrim;
    int m_H = 0;
    int m_first = -1, m_last = -1;
    bool m_started = false, m_havePrev = false, m_cutting = false, m_sequinOn = false;
    POINT m_prev = {0, 0};
    double m_L = 0.0;
    StepLengths m_steps;
    bool m_used[kColours] = {};
    ColourRun m_run;
};

void StatisticsWalk::Clear() {
    DesignInfo& f = m_info;
    f.stitchRect = {0, 0, 0, 0};
    f.firstStitch = f.lastStitch = {0, 0};
    f.threadLength = f.upperThreadLength = f.bobbinThreadLength = 0.0;
    for (int i = 0; i < kColours; ++i) {
        f.colourLength[i] = 0.0;
        f.colourCount[i] = 0;
    }
    f.colourBlocks.clear();
    f.recordCount = m_n;
    for (int w = DesignInfo::kColoursUsed; w <= DesignInfo::kTrims; ++w) f.statWords[w] = 0;
    f.cutStitchCount = 0;
    for (int& s : f.sequinCounts) s = 0;
    f.sequinTotal = 0;
}

void StatisticsWalk::RealRange() {
    auto real = [](const StitchRecord& r) { return StitchRecord::IsStitch(r) || StitchRecord::IsMarker(r); };
    // From both ends: the walk proper reads every record once.
    for (int i = 0; i < m_n; ++i)
        if (real(m_r[i])) {
            m_first = i;
            break;
        }
    if (m_first < 0) return;
    for (int i = m_n - 1; i >= m_first; --i)
        if (real(m_r[i])) {
            m_last = i;
            break;
        }
}

double StatisticsWalk::Step(const StitchRecord& r) {
    ExtendRectByPoint(m_info.stitchRect, r.x, r.y);
    const double d = m_havePrev ? m_steps.Of(static_cast<long long>(r.x) - m_prev.x,
                                             static_cast<long long>(r.y) - m_prev.y)
                                : 0.0;
    m_prev = {r.x, r.y};
    m_havePrev = true;
    return d;
}

// The records from i (a plain stitch of the run's colour, after the first
// and not after the last real record) on that are plain stitches of that
// colour, up to the last real record: the bulk of every design. The
// walk's state is kept in locals for them; each is counted as Stitch, Count
// and Bookkeep count it, the lengths summed in the same order. Returns the
// first record not taken.
int StatisticsWalk::PlainRun(int i) {
    const int z = m_run.colour;
    const int end = m_last + 1;
    RECT box = m_info.stitchRect;
    POINT prev = m_prev;
    double L = m_L, colour = m_info.colourLength[z], run = m_run.length;
    int j = i;
    for (; j < end; ++j) {
        const StitchRecord& r = m_r[j];
        if (r.value != z || !StitchRecord::IsStitch(r)) break;
        ExtendRectByPoint(box, r.x, r.y);
        const double d = m_steps.Of(static_cast<long long>(r.x) - prev.x, static_cast<long long>(r.y) - prev.y);
        prev = {r.x, r.y};
        if (m_sequinCount) AddCarriedSequin(r.code);
        if (d > 0.0) {
            L += d;
            colour += d;
        }
        run += d;
    }
    const int n = j - i;
    m_info.stitchRect = box;
    m_prev = prev;
    m_L = L;
    m_info.colourLength[z] = colour;
    m_run.length = run;
    m_run.count += n;
    m_info.statWords[DesignInfo::kStitches] += n;
    m_info.colourCount[z] += n;
    m_used[z] = true;
    return j;
}

bool StatisticsWalk::Start(const StitchRecord& r, int z) {
    if (m_started || !(StitchRecord::IsStitch(r) || StitchRecord::IsFunctionCode(r, 1) ||
                       StitchRecord::IsFunctionCode(r, 2)))
        return false;
    m_started = true;
    m_used[z] = true;
    ++m_info.colourCount[z];
    m_info.stitchRect = {r.x, r.y, r.x, r.y};
    m_prev = {r.x, r.y};
    m_havePrev = true;
    m_run = ColourRun{z, 1, 0.0, kReasonColour};
    ++m_info.statWords[DesignInfo::kStitches];
    return true;
}

int StatisticsWalk::Stitch(const StitchRecord& r, double& d) {
    ++m_info.statWords[DesignInfo::kStitches];
    if (m_started) d = Step(r);
    if (m_cutting) {
        ++m_info.cutStitchCount;
        --m_info.statWords[DesignInfo::kStitches];
    }
    if (m_sequinCount) AddCarriedSequin(r.code);
    return 1;
}

int StatisticsWalk::Jump(int& i, double& d) {
    const StitchRecord& r = m_r[i];
    if (m_H == 1 && m_sequinOn) {
        if (!m_sequins) ++m_info.sequinCounts[0];
        else if (m_sequinCount) AddSequin(r.code);
        return -1;
    }
    if (m_started && m_trims && !m_nativeTrim && m_p.machine.nType == kMachineEmbroidery) {
        int jumps = 0, end = i;
        for (; end < m_n; ++end) {
            if (m_r[end].value >= kColours) continue;
            if (!StitchRecord::IsJump(m_r[end])) break;
            ++jumps;
        }
        if (jumps >= m_p.embroidery.nJumpNumForCut) {
            bool firstJump = true;
            for (int k = i; k < end; ++k) {
                const StitchRecord& j = m_r[k];
                if (j.value >= kColours) continue;
                Step(j);
                ++m_info.statWords[DesignInfo::kJumps];
                ++m_info.colourCount[j.value];
                Bookkeep(j.value, 0.0, firstJump, kReasonTrim);
                firstJump = false;
            }
            ++m_info.statWords[DesignInfo::kTrims];
            i = end - 1;
            return -1;
        }
    }
    if (m_started) d = Step(r);
    ++m_info.statWords[DesignInfo::kJumps];
    return 1;
}

int StatisticsWalk::Code(const StitchRecord& r, bool& brk, int& reason) {
    if (r.kind != 255) return 0;
    auto stop = [&](int why) {
        m_havePrev = false;
        brk = true;
        reason = why;
        return 1;
    };
    switch (r.code) {
    case 3:
    case 4:
    case 8:
    case 9: return stop(r.code);
    case 10:
        if (!m_trims) return 0;
        ++m_info.statWords[DesignInfo::kTrims];
        return stop(kReasonTrim);
    case 13:
    case 38:
        if (!m_cutter) return 0;
        m_cutting = true;
        return 1;
    case 14:
    case 39:
        if (!m_cutter) return 0;
        m_cutting = false;
        return 1;
    case 15:
        if (m_H >= 1) {
            m_sequinOn = true;
            return 1;
        }
        if (!m_sequinCount) return 0;
        AddSequin(15);
        return 1;
    case 16:
        if (m_H > 0) m_sequinOn = false;
        return 1;
    case 22:
    case 23:
        if (m_H != 2) return 0;
        AddSequin(r.code == 22 ? 15 : 51);
        return 1;
    case 51:
    case 54:
    case 55:
    case 56:
    case 57:
        if (!m_sequinCount) return 0;
        AddSequin(r.code);
        return 1;
    case kMultiSequinCode:
        if (!m_sequinCount) return 0;
        AddMultiSequin();
        return 1;
    default: return 1;
    }
}

void StatisticsWalk::Close(int reason) {
    if (m_run.colour < 0 || m_run.colour >= kColours) return;
    m_info.colourBlocks.push_back(ColorBlockRecord{m_run.colour, m_run.count, m_run.length, reason, 0});
}

void StatisticsWalk::Bookkeep(int z, double d, bool brk, int reason) {
    if (brk) {
        m_run.length += d;
        ++m_run.count;
        Close(reason);
        m_run = ColourRun{z, 0, 0.0, kReasonColour};
    } else if (z == m_run.colour) {
        ++m_run.count;
        m_run.length += d;
    } else {
        if (m_run.count > 0) Close(m_run.reason);
        m_run = ColourRun{z, 1, d, kReasonColour};
    }
}

void StatisticsWalk::Count(const StitchRecord& r, int z, int i, double d) {
    m_used[z] = true;
    ++m_info.colourCount[z];
    if (i <= m_first || i > m_last || m_cutting) d = 0.0;
    if (d > 0.0) {
        m_L += d;
        m_info.colourLength[z] += d;
    }
}

void StatisticsWalk::Run() {
    Clear();
    RealRange();
    for (int i = 0; i < m_n; ++i) {
        const StitchRecord& r = m_r[i];
        const int z = r.value;
        if (z >= kColours) {
            --m_info.recordCount;
            continue;
        }
        double d = 0.0;
        bool brk = false;
        int reason = kReasonColour;
        if (Start(r, z)) continue;
        if (z == m_run.colour && m_havePrev && !m_cutting && i > m_first && i <= m_last && StitchRecord::IsStitch(r)) {
            i = PlainRun(i) - 1;
            continue;
        }
        int counted;
        if (StitchRecord::IsStitch(r)) counted = Stitch(r, d);
        else if (StitchRecord::IsJump(r)) counted = Jump(i, d);
        else counted = Code(r, brk, reason);
        if (counted < 0) continue;
        if (counted == 0) {
            --m_info.recordCount;
            continue;
        }
        Count(r, z, i, d);
        Bookkeep(z, d, brk, reason);
    }
    if (m_run.count > 0) Close(kReasonEnd);
    Finish();
}

void StatisticsWalk::Finish() {
    DesignInfo& f = m_info;
    for (bool u : m_used) f.statWords[DesignInfo::kColoursUsed] += u ? 1 : 0;
    if (m_n > 0) f.firstStitch = {m_r[0].x, m_r[0].y};
    for (int i = m_n - 1; i >= 0; --i)
        if (StitchRecord::IsPlain(m_r[i])) {
            f.lastStitch = {m_r[i].x, m_r[i].y};
            break;
        }
    if (m_p.machine.nFormatCategory == kCategoryPath) {
        CDrawingDoc::GetRecordsExtent(m_r, m_n, kCategoryPath, &f.stitchRect);
        // The machine sews the outlines of path data, not stitch steps: their
        // length is thread used as much as the steps' is.
        m_L += CDrawingDoc::SumOutlineLengths(m_r, m_n, f.colourLength, kColours);
    }
    double s = 1.0, u = 1.0;
    ThreadLengthRatios::Apply(g_embroiderySysParams.threadLength, s, u);
    f.upperThreadLength = s * m_L;
    for (double& c : f.colourLength)
        if (c > 0.0) c *= s;
    f.bobbinThreadLength = u * m_L;
    f.threadLength = f.upperThreadLength + f.bobbinThreadLength;
    int counted = 0, previous = -1;
    for (ColorBlockRecord& b : f.colourBlocks) {
        b.length *= kRunLengthFactor;
        if (b.stitches > 0 && b.length > 0.0 && b.colour != previous) {
            ++counted;
            previous = b.colour;
        }
    }
    f.statWords[DesignInfo::kColourChanges] = std::max(counted - 1, 0);
    if (!m_sequins) return;
    for (int k = 0; k < DesignInfo::kSequinKinds; ++k) {
        f.sequinTotal += m_sequins[k];
        if (m_H == 1 && f.sequinCounts[k] == 0) f.sequinCounts[k] = m_sequins[k];
    }
}

}  // namespace

void CDrawingDoc::ComputeDesignStatistics(const StitchRecord* records, int count, const OutputParams& params,
                                          DesignInfo& info, const int sequins[6]) {
    static const int kNone[DesignInfo::kSequinKinds] = {};
    StatisticsWalk(records, std::max(count, 0), params, info, sequins ? sequins : kNone).Run();
}

void CDrawingDoc::ComputeRecordStatistics(const StitchRecord* records, int count, const OutputParams& params,
                                          DesignInfo& info) {
    StatisticsWalk(records, std::max(count, 0), params, info, nullptr).Run();
}

void CDrawingDoc::CollectDesignInfo(DesignInfo& info) {
    int drawing = 0, vector = 0, text = 0;
    CollectDesignInfo(info, drawing, vector, text);
}

void CDrawingDoc::CollectDesignInfoFor(const CObjectPosArray& positions, DesignInfo& info) {
    InitDesignInfo(info);
    for (int i = 0; i < positions.GetSize(); ++i)
        if (CObject* obj = GetObjectAtPos(positions[i])) CountObjectStitches(obj, info);
}

// The compiled-design part of the information: the design as the machine
// output would compile it.
void CollectCompiledStatistics(CDrawingDoc& doc, DesignInfo& info) {
    // Every caller (information dialog, process sheet, open dialog) sees the
    // figures of a plain compilation with the working values of the chosen
    // format, whatever state the document's settings were left in; the
    // document's own settings stay as they are.
    OutputParams params = doc.m_output;
    params.ApplyDefaults();
    params.machine.bRawOutput = 0;
    const int category = GetFileTypeCategory(params.machine.nDataFormat, nullptr, nullptr);
    if (category == -1 || !g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return;
    // A large design does not compile in the buffer the program starts with:
    // the compilation runs again over a larger one until it fits.
    RunWithWorkBuffer([&] {
        try {
            CMemArena arena;
            arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
            OutputParams attempt = params;
            int count = 0, blocks = 0;
            int sequins[DesignInfo::kSequinKinds] = {};
            StitchRecord* records = category == kCategoryPath
                                        ? doc.CompilePathRecords(&count, &attempt, &arena, &blocks)
                                        : doc.CompileStitchesCounted(&count, &attempt, sequins, &arena);
            if (records && count > 0 && !WorkBufferRanShort())
                doc.ComputeDesignStatistics(records, count, attempt, info, sequins);
        } catch (const CMemArenaJump&) {
        }
    });
}

void CDrawingDoc::GetColourUsage(ColourUsage& usage) {
    const int n = std::clamp(usage.count, 0, ColourUsage::kCount);
    for (int i = 0; i < ColourUsage::kCount; ++i) {
        usage.used[i] = -1;
        usage.selected[i] = 0;
        usage.indexOf[i] = -1;
    }
    usage.usedCount = 0;
    if (m_layers.IsEmpty()) return;
    int marks[ColourUsage::kCount] = {};
    for (POSITION pos = m_layers.GetHeadPosition(); pos;)
        static_cast<CLayer*>(m_layers.GetNext(pos))->MarkUsedColours(marks, n);
    for (int c = 0; c < n; ++c) {
        if (marks[c] < 1) continue;
        usage.indexOf[c] = usage.usedCount;
        usage.used[usage.usedCount++] = c;
        if (marks[c] == 2) usage.selected[c] = 1;
    }
}

void CDrawingDoc::SumObjectLengths(double& free, double& guides) {
    free = guides = 0.0;
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        double a = 0.0, b = 0.0;
        static_cast<CLayer*>(m_layers.GetNext(pos))->GetTotalLength(&a, &b);
        free += a;
        guides += b;
    }
}

namespace {

constexpr UINT kIdObjects = 6107;   // "个对象"
constexpr UINT kIdShown = 6108;     // "显示"
constexpr UINT kIdEditable = 6109;  // "编辑"
constexpr UINT kIdPrinted = 6110;   // "打印"
constexpr UINT kIdCurrent = 6111;   // "当前层"
constexpr UINT kIdDocument = 6112;  // "文档"

CString SizeText(double w, double h) {
    return FormatDecimal(w, -1) + "x" + FormatDecimal(h, -1);
}

}  // namespace

void CDrawingDoc::GetLayerInfoText(CString& out, int flags) {
    out.Empty();
    auto add = [&out](const CString& item) {
        if (!out.IsEmpty()) out += " ";
        out += item;
    };
    if (const CLayer* layer = GetCurrentLayer()) {
        if (flags & 2) add(layer->GetDisplayName());
        if (flags & 4) {
            const RECT& r = layer->m_header.bounds;
            add(SizeText(DesignToDisplayUnitsInt(r.right - r.left, true),
                         DesignToDisplayUnitsInt(r.bottom - r.top, true)));
        }
        if (flags & 8) {
            CString count;
            count.Format("%d", static_cast<int>(layer->m_objects.GetCount()));
            add(count + LoadResString(kIdObjects, 0));
        }
        const struct {
            int flag;
            int which;
            UINT id;
        } switches[] = {{0x10, CLayer::kVisible, kIdShown},
                        {0x20, CLayer::kEditable, kIdEditable},
                        {0x40, CLayer::kPrintable, kIdPrinted}};
        for (const auto& s : switches)
            if (flags & s.flag) add(CString(layer->m_flags[s.which] ? "+" : "-") + LoadResString(s.id, 0));
        if ((flags & 1) && !out.IsEmpty()) out = LoadResString(kIdCurrent, 0) + ": " + layer->GetDisplayName();
    }
    if (flags & 0x80) {
        const RECT& e = m_header.m_rcExtent;
        CString size = SizeText(DesignToDisplayUnits(std::abs(double(e.right - e.left)), true),
                                DesignToDisplayUnits(std::abs(double(e.bottom - e.top)), true));
        if (flags & 0x100) size = LoadResString(kIdDocument, 0) + size;
        add(size);
    }
}
