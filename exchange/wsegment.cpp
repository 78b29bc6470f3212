// Storage and bookkeeping of the older designs' segments and outlines.
#include "exchange/wsegment.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "exchange/legacyimport.h"
#include "foundation/randomsource.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(WHole, CObject, 1)
IMPLEMENT_SERIAL(WSegment, CObject, 1)

namespace {

constexpr int kLegacyFillerLimit = 10;

void PutLegacyInt(BYTE* at, int value) {
    const auto v = static_cast<unsigned>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(v >> (8 * i));
}

int GetLegacyInt(const BYTE* at) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<unsigned>(at[i]) << (8 * i);
    return static_cast<int>(v);
}

void ReadLegacyBytes(CArchive& ar, BYTE* out, UINT count) {
    if (ar.Read(out, count) != count) AfxThrowArchiveException(CArchiveException::endOfFile);
}

int ReadLegacyInt(CArchive& ar) {
    int v = 0;
    ar >> v;
    return v;
}

int RandomLegacyValue() {
    RandomSource& random = GetRandomSource();
    return random.Next() | random.Next() << 15;
}

}  // namespace

// ---------------------------------------------------------------- points and lists

void LegacyPoint::SetFlags(int value) {
    switch (value) {
    case -400: flags |= 0x40; break;
    case -300: flags &= static_cast<BYTE>(~0x40); break;
    case -200: flags |= 0x42; break;
    case -100: flags &= static_cast<BYTE>(~0x42); break;
    default:
        if (value >= 0) flags = static_cast<BYTE>(value);
        break;
    }
}

void LegacyPointList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_points.size()));
        for (const LegacyPoint& p : m_points) ar << p.x << p.y << p.flags << p.code << p.spare;
        return;
    }
    const DWORD n = ar.ReadCount(LegacyPoint::kStoredBytes);
    m_points.clear();
    m_points.reserve(n);
    for (DWORD i = 0; i < n; ++i) {
        LegacyPoint p;
        ar >> p.x >> p.y >> p.flags >> p.code >> p.spare;
        m_points.push_back(p);
    }
}

void LegacyIdList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_ids.size()));
        for (int id : m_ids) ar << id;
        return;
    }
    const DWORD n = ar.ReadCount(4);
    m_ids.clear();
    for (DWORD i = 0; i < n; ++i) m_ids.push_back(ReadLegacyInt(ar));
}

int LegacyIdList::IndexOf(int id) {
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it != m_ids.end()) return static_cast<int>(it - m_ids.begin());
    m_ids.push_back(id);
    return static_cast<int>(m_ids.size()) - 1;
}

void WriteLegacyFiller(CArchive& ar) {
    const int n = GetRandomSource().Next() % kLegacyFillerLimit;
    ar << n;
    for (int i = 0; i < n; ++i) {
        ar << RandomLegacyValue() << RandomLegacyValue();
        ar << static_cast<BYTE>(0) << static_cast<BYTE>(0) << static_cast<BYTE>(0) << static_cast<BYTE>(0);
    }
}

void SkipLegacyFiller(CArchive& ar) {
    const int n = ReadLegacyInt(ar);
    if (n < 0) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "negative filler count");
    ar.CheckCount(static_cast<ULONGLONG>(n), LegacyPoint::kStoredBytes);
    BYTE skipped[LegacyPoint::kStoredBytes];
    for (int i = 0; i < n; ++i) ReadLegacyBytes(ar, skipped, sizeof skipped);
}

// ---------------------------------------------------------------- WHole

void WHole::SetFillDirection(double spacing, double density1, double density2, int repeat) {
    std::memset(m_values, 0, sizeof m_values);
    std::memcpy(m_values, &spacing, 8);
    std::memcpy(m_values + 8, &density1, 8);
    std::memcpy(m_values + 16, &density2, 8);
    PutLegacyInt(m_values + 24, repeat);
}

double WHole::GetValueDouble(int offset) const {
    double v = 0.0;
    if (offset >= 0 && offset + 8 <= static_cast<int>(kValueBytes)) std::memcpy(&v, m_values + offset, 8);
    return v;
}

int WHole::GetValueInt(int offset) const {
    if (offset < 0 || offset + 4 > static_cast<int>(kValueBytes)) return 0;
    return GetLegacyInt(m_values + offset);
}

void WHole::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_nRole);
        ar << static_cast<short>(m_bClosed == 0 ? 1 : 0) << static_cast<short>(255);
        ar.Write(m_values, kValueBytes);
        m_points.Serialize(ar);
        WriteLegacyFiller(ar);
        return;
    }
    const int role = ReadLegacyInt(ar);
    short open = 0, marker = 0;
    ar >> open >> marker;
    ReadLegacyBytes(ar, m_values, kValueBytes);
    m_points.Serialize(ar);
    SkipLegacyFiller(ar);
    m_nRole = static_cast<short>(role);
    m_nCount = static_cast<int>(m_points.m_points.size());
    m_bClosed = open == 0 ? 1 : 0;
}

// ---------------------------------------------------------------- WSegment

WSegment::~WSegment() { DeleteHoles(); }

void WSegment::DeleteHoles() {
    while (!m_holes.IsEmpty()) delete m_holes.RemoveTail();
}

UINT WSegment::BlockBytes(int kind) {
    switch (kind) {
    case 1: return 40;
    case 3: return 64;
    case 4:
    case 6:
    case 9: return 552;
    case 5: return 128;
    case 7: return 24;
    case 8:
    case 12: return 88;
    case 11: return 56;
    case 13: return 496;
    case 15:
    case 21: return 72;
    case 16: return 64;
    case 17:
    case 18:
    case 19:
    case 20: return 56;
    case 100: return 312;
    default: return 0;
    }
}

double WSegment::GetBlockDouble(int offset) const {
    double v = 0.0;
    if (offset >= 0 && offset + 8 <= static_cast<int>(kBlockBytes)) std::memcpy(&v, m_block + offset, 8);
    return v;
}

int WSegment::GetBlockInt(int offset) const {
    if (offset < 0 || offset + 4 > static_cast<int>(kBlockBytes)) return 0;
    return GetLegacyInt(m_block + offset);
}

void WSegment::SetBlockDouble(int offset, double value) {
    if (offset >= 0 && offset + 8 <= static_cast<int>(kBlockBytes)) std::memcpy(m_block + offset, &value, 8);
}

void WSegment::SetBlockInt(int offset, int value) {
    if (offset >= 0 && offset + 4 <= static_cast<int>(kBlockBytes)) PutLegacyInt(m_block + offset, value);
}

void WSegment::ReadHeadersAndText(CArchive& ar) {
    ar >> m_nKind >> m_nColour >> m_bSpare >> m_bSkip >> m_bHeader6 >> m_bHeader7;
    ar >> m_nPointCount >> m_nDisplayStart >> m_nPointCount2 >> m_nStitchCount >> m_nFurtherCount >> m_nJumpCount >>
        m_nCodedCount >> m_nFirstStitch;
    ar >> m_rcBounds.left >> m_rcBounds.top >> m_rcBounds.right >> m_rcBounds.bottom;
    ReadLegacyBytes(ar, m_further, kSecondHeaderBytes);
    if (m_nKind == kTextKind) m_text.Serialize(ar);
}

void WSegment::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nKind << m_nColour << m_bSpare << m_bSkip << m_bHeader6 << m_bHeader7;
        ar << m_nPointCount << m_nDisplayStart << m_nPointCount2 << m_nStitchCount << m_nFurtherCount
           << m_nJumpCount << m_nCodedCount << m_nFirstStitch;
        ar << static_cast<int>(m_rcBounds.left) << static_cast<int>(m_rcBounds.top)
           << static_cast<int>(m_rcBounds.right) << static_cast<int>(m_rcBounds.bottom);
        ar.Write(m_further, kSecondHeaderBytes);
        if (m_nKind == kTextKind) {
            m_text.Serialize(ar);  // the text record refuses to be written
        } else if (m_nKind == kPicture) {
            // In memory the last value names the picture the segment owns.
            BYTE block[312];
            std::memcpy(block, m_block, sizeof block);
            PutLegacyInt(block + kPictureHandle, 0);
            ar.Write(block, sizeof block);
        } else {
            ar.Write(m_block, BlockBytes(m_nKind));
        }
        ar.WriteCount(static_cast<DWORD>(m_holes.GetCount()));
        for (POSITION pos = m_holes.GetHeadPosition(); pos;) ar.WriteObject(m_holes.GetNext(pos));
        m_points.Serialize(ar);
        WriteLegacyFiller(ar);
        return;
    }

    DeleteHoles();
    ReadHeadersAndText(ar);
    if (m_nKind != kTextKind) ReadLegacyBytes(ar, m_block, BlockBytes(m_nKind));
    // The outline list holds outlines only.
    constexpr UINT kMinObjectBytes = 2;
    const DWORD holes = ar.ReadCount(kMinObjectBytes);
    for (DWORD i = 0; i < holes; ++i) {
        CObject* hole = ar.ReadOwnedObject(RUNTIME_CLASS(WHole));
        if (!hole) AfxThrowArchiveException(CArchiveException::badClass, nullptr, "null outline");
        m_holes.AddTail(hole);
    }
    m_points.Serialize(ar);

    LegacyImportState& state = GetLegacyImportState();
    if (m_nKind == kCopyFill) SetBlockInt(kCopyFillPatternId, state.ids.IndexOf(GetBlockInt(kCopyFillPatternId)));
    if (m_nKind == kPicture) {
        SetBlockInt(kPictureHandle, 0);
        if (GetBlockInt(0) != 0) m_bPicture = 1;
    }
    if (m_nKind == kTatami) m_bFill = 1;
    if (!state.bArchiveMachine && m_nKind == kSatin) {
        if (GetBlockInt(kSatinPatternFlag1) != 0 || GetBlockInt(kSatinPatternFlag2) != 0) {
            for (POSITION pos = m_holes.GetHeadPosition(); pos;) {
                const POSITION at = pos;
                auto* hole = static_cast<WHole*>(m_holes.GetNext(pos));
                if (hole->m_nRole == 3 || hole->m_nRole == 4) {
                    m_holes.RemoveAt(at);
                    delete hole;
                }
            }
        }
        // The jump satin's block from the satin's: lengths, 6.0, density,
        // short stitches, underlay and the value at 548.
        BYTE jump[kBlockBytes] = {};
        std::memcpy(jump, m_block + 24, 16);
        const double third = 6.0;
        std::memcpy(jump + 16, &third, 8);
        std::memcpy(jump + 24, m_block + 40, 216);
        std::memcpy(jump + 240, m_block + 304, 200);
        std::memcpy(jump + 440, m_block + 504, 32);
        std::memcpy(jump + 472, m_block + 548, 4);
        std::memcpy(m_block, jump, kBlockBytes);
        m_nKind = kJumpSatin;
    }
    m_bSpare = 0;
    SkipLegacyFiller(ar);
    if (m_nKind > 0 || (m_nKind == kJumpPoint && !m_bSkip)) CountStitchKinds();
    ++ar.m_nObjectCounter;
}

void WSegment::RecalcBounds() {
    const int n = static_cast<int>(m_points.m_points.size());
    m_nPointCount = m_nPointCount2 = m_nStitchCount = n;
    m_nDisplayStart = 0;
    if (m_nKind == kTextKind) {
        const int coded = static_cast<int>(std::count_if(m_points.m_points.begin(), m_points.m_points.end(),
                                                         [](const LegacyPoint& p) { return p.code == 245; }));
        m_nPointCount += coded;
        m_nPointCount2 += coded;
        m_nStitchCount += coded;
    }
    RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool any = false;
    auto take = [&](const LegacyPoint& p) {
        r.left = std::min<LONG>(r.left, p.x);
        r.top = std::min<LONG>(r.top, p.y);
        r.right = std::max<LONG>(r.right, p.x);
        r.bottom = std::max<LONG>(r.bottom, p.y);
        any = true;
    };
    for (const LegacyPoint& p : m_points.m_points)
        if (!(p.flags & 0x80)) take(p);
    if (!any) {
        for (POSITION pos = m_holes.GetHeadPosition(); pos;)
            for (const LegacyPoint& p : static_cast<WHole*>(m_holes.GetNext(pos))->m_points.m_points) take(p);
    }
    if (any) {
        ::InflateRect(&r, 1, 1);
        m_rcBounds = r;
    } else if (m_points.m_points.empty() && m_holes.IsEmpty() && m_nKind == kPicture) {
        const int left = GetBlockInt(16), top = GetBlockInt(20);
        m_rcBounds = {left, top, left + GetBlockInt(32), top + GetBlockInt(36)};
    } else {
        m_rcBounds = {0, 0, 0, 0};
    }
}

void WSegment::CountStitchKinds() {
    if (!m_nFurtherCount && !m_nJumpCount && !m_nCodedCount) return;
    int jumps = 0, coded = 0, withCode = 0;
    for (const LegacyPoint& p : m_points.m_points) {
        if ((p.flags & 0x80) && !(p.flags & 0x20)) ++jumps;
        if (p.code) ++withCode;
        if (p.flags & 0x20) ++coded;
    }
    m_nJumpCount = jumps;
    m_nCodedCount = withCode + coded;
    m_nStitchCount = static_cast<int>(m_points.m_points.size()) + withCode - jumps;
}

int WSegment::AddRungsFromRails() {
    switch (m_nKind) {
    case 3:
    case 4:
    case 6:
    case 8:
    case 9:
    case 11:
    case 13: break;
    default: return 0;
    }
    if (m_holes.GetCount() <= 1) return 0;
    WHole* rails[2] = {nullptr, nullptr};
    POSITION secondAt = nullptr;
    int railCount = 0;
    for (POSITION pos = m_holes.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* hole = static_cast<WHole*>(m_holes.GetNext(pos));
        if (hole->m_nRole == WHole::kCrossLine || hole->m_nRole == WHole::kSide) return 0;
        if (hole->m_nRole == 0 || hole->m_nRole == 1) {
            if (railCount < 2) {
                rails[railCount] = hole;
                if (railCount == 1) secondAt = at;
            }
            ++railCount;
        }
    }
    if (railCount != 2) return 0;
    const auto& a = rails[0]->m_points.m_points;
    const auto& b = rails[1]->m_points.m_points;
    if (a.size() != b.size() || a.size() <= 4) return 0;
    int added = 0;
    const int count = static_cast<int>(a.size());
    for (int i = 2; i < count - 1; i += 2) {
        if (a[i].flags != 0 || b[i].flags != 0) continue;
        auto rung = std::make_unique<WHole>();
        rung->m_nRole = WHole::kCrossLine;
        rung->m_points.m_points = {a[i], b[i]};
        rung->m_nCount = 2;
        m_holes.InsertAfter(secondAt, rung.release());
        ++added;
    }
    return added > 0 ? 1 : 0;
}
