// The objects of the older segment designs while they are imported: the
// 12-byte point, the lists that carry points, identifiers and records, an
// outline or cross line (WHole) and a segment (WSegment: kind, colour,
// parameter block, points, outlines and, for lettering, the text record).
// The readers of the segment design and of the segment archive create them;
// the conversion into stitch objects consumes them. Every class also writes
// itself in the layout it reads, each block field by field, followed by 0 to
// 9 filler records of 12 bytes that readers skip.
#pragma once
#include <array>
#include <vector>

#include "lettering/legacytext.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CArchive;

// A point: design units, the kind in flags (0 plain, 1 jump, 2 the middle
// point of a three-point arc), a legacy function-code byte and a spare word.
struct LegacyPoint {
    static constexpr UINT kStoredBytes = 12;
    int x = 0;
    int y = 0;
    BYTE flags = 0;
    BYTE code = 0;
    short spare = 0;

    // A kind (0 and up), or one of the codes that set (-400) or clear (-300)
    // bit 0x40, and set (-200) or clear (-100) bits 0x42.
    void SetFlags(int value);
    bool operator==(const LegacyPoint&) const = default;
};

class LegacyPointList : public CObject {
public:
    // Count, then the points.
    void Serialize(CArchive& ar) override;
    std::vector<LegacyPoint> m_points;
};

class LegacyIdList : public CObject {
public:
    // Count, then the 32-bit values.
    void Serialize(CArchive& ar) override;
    // Index of the value; appended first when it is new.
    int IndexOf(int id);
    std::vector<int> m_ids;
};

// 24-byte records a segment keeps for its own use; never stored.
class LegacyRecordList : public CObject {
public:
    std::vector<std::array<BYTE, 24>> m_records;
};

// Writes the filler: a count 0 to 9 from the program's random source and as
// many 12-byte records of two random values and four zero bytes.
void WriteLegacyFiller(CArchive& ar);
// Reads the filler count and skips its records (a negative count or one
// beyond the bytes left fails with badCount).
void SkipLegacyFiller(CArchive& ar);

class WHole : public CObject {
    DECLARE_SERIAL(WHole)
public:
    static constexpr UINT kValueBytes = 64;
    // Roles.
    static constexpr short kOutline = 0;
    static constexpr short kFillDirection = 3;
    static constexpr short kCrossLine = 6;
    static constexpr short kSide = 7;

    WHole() = default;
    void Serialize(CArchive& ar) override;
    // Role 3's values: spacing (mm), two densities, the repeat; the two
    // further values stay 0.
    void SetFillDirection(double spacing, double density1, double density2, int repeat);
    double GetValueDouble(int offset) const;
    int GetValueInt(int offset) const;

    int m_nCount = 0;  // points, after loading
    short m_bClosed = 0;
    short m_nRole = kOutline;
    BYTE m_values[kValueBytes] = {};
    LegacyPointList m_points;
};

// Where the segment design's reader puts its values in a segment's
// parameter block (byte offsets). The satin-family density settings are a
// mode, a second mode, a flag, the fixed spacing (mm), a row count and the
// width-to-spacing table of 12 pairs of doubles, 216 bytes packed.
struct LegacyBlock {
    // The kind of a function-code record that stands for no code.
    static constexpr int kNoCodeKind = -256;
    static constexpr int kDensitySpacing = 12;
    static constexpr int kDensityCount = 20;
    static constexpr int kDensityTable = 24;
    static constexpr int kSatinDensity = 40;
    static constexpr int kJumpSatinDensity = 24;
    static constexpr int kTurningDensity = 16;
    // The satin's short-stitch settings: 32-bit words (mode, count, values).
    static constexpr int kSatinShortStitch = 304;
    static constexpr int kShortStitchBytes = 200;
    // The fill's row spacing (mm), entry and exit points and direction line
    // (two points), as 32-bit design units.
    static constexpr int kTatamiSpacing = 8;
    static constexpr int kTatamiEntry = 16;
    static constexpr int kTatamiExit = 24;
    static constexpr int kTatamiDirection = 32;
};

// Settings of the satin patterns a segment design's record names: mode,
// second mode, a value and the constant 0.25, then per pattern a level, a
// count and up to three lengths (mm).
struct LegacyPatternSettings {
    struct Pattern {
        int level = 0;
        int count = 0;
        double lengths[3] = {0.0, 0.0, 0.0};
    };
    int mode = 0;
    int secondMode = 0;
    double value = 0.0;
    double quarter = 0.0;
    Pattern first;
    Pattern second;
};

class WSegment : public CObject {
    DECLARE_SERIAL(WSegment)
public:
    static constexpr WORD kTextKind = 14;
    static constexpr UINT kFirstHeaderBytes = 56;  // begins with the 16-bit kind
    static constexpr UINT kSecondHeaderBytes = 80;
    static constexpr UINT kBlockBytes = 552;
    // Kinds.
    static constexpr int kJumpPoint = -1;
    static constexpr int kRun = 1;
    static constexpr int kEStitch = 3;
    static constexpr int kSatin = 4;
    static constexpr int kTatami = 5;
    static constexpr int kTurningSatin = 6;
    static constexpr int kManual = 7;
    static constexpr int kCurveTatami = 8;
    static constexpr int kTriangleSatin = 9;
    static constexpr int kStitchData = 10;
    static constexpr int kCopyFill = 12;
    static constexpr int kJumpSatin = 13;
    static constexpr int kPicture = 100;
    // Offsets in the satin block that the archive's jump-satin form reads.
    static constexpr int kSatinPatternFlag1 = 536;
    static constexpr int kSatinPatternFlag2 = 540;
    static constexpr int kSatinShortStitchFlag = 544;
    static constexpr int kTurningFlag = 520;
    static constexpr int kCopyFillPatternId = 76;
    static constexpr int kPictureHandle = 308;
    // The colours of the segment's own table.
    static constexpr COLORREF kColours[16] = {0xFF00FF, 0xFF0000, 0x0000FF, 0x00FFFF, 0xFFFF00, 0x00FF00,
                                              0x800000, 0x80FFFF, 0x008000, 0x000080, 0x0099FF, 0x800080,
                                              0xFF8080, 0xBFBFFF, 0xFFFF00, 0xFFFFFF};

    WSegment() = default;
    explicit WSegment(int kind) : m_nKind(static_cast<short>(kind)), m_nColour(1) {}
    ~WSegment() override;
    WSegment(const WSegment&) = delete;
    WSegment& operator=(const WSegment&) = delete;

    // Stored bytes of the kind's parameter block (0 for kinds without one;
    // the text kind stores its text record instead).
    static UINT BlockBytes(int kind);

    void Serialize(CArchive& ar) override;
    // Reads the two header blocks and, for a text segment, the text record
    // (without a class tag).
    void ReadHeadersAndText(CArchive& ar);

    // Counts become the number of points; the bounds those of the points
    // (else of the outline points), grown by 1.
    void RecalcBounds();
    // Jump, coded-point and stitch counts from the points' flags (only when
    // one of the three counts is set).
    void CountStitchKinds();
    // Two-point cross lines between two equal rails; whether any was added.
    int AddRungsFromRails();
    void DeleteHoles();

    double GetBlockDouble(int offset) const;
    int GetBlockInt(int offset) const;
    void SetBlockDouble(int offset, double value);
    void SetBlockInt(int offset, int value);

    // ---- the stored header (56 bytes) ----
    short m_nKind = 0;
    short m_nColour = 0;
    BYTE m_bSpare = 0;
    BYTE m_bSkip = 0;  // a function-code segment with it set is ignored
    BYTE m_bHeader6 = 0;
    BYTE m_bHeader7 = 0;
    int m_nPointCount = 0;
    int m_nDisplayStart = 0;
    int m_nPointCount2 = 0;
    int m_nStitchCount = 0;
    int m_nFurtherCount = 0;
    int m_nJumpCount = 0;
    int m_nCodedCount = 0;
    int m_nFirstStitch = 0;
    RECT m_rcBounds = {0, 0, 0, 0};
    // ---- the further 80 stored bytes ----
    BYTE m_further[kSecondHeaderBytes] = {};
    // ---- the parameter block; each kind stores its leading part ----
    BYTE m_block[kBlockBytes] = {};
    int m_bPicture = 0;
    int m_afterBlock[3] = {0, 0, 0};
    int m_bFill = 0;
    // Filled by the segment design's reader only.
    LegacyPatternSettings m_patterns;

    LegacyPointList m_points;
    CObList m_holes;  // WHole (owned)
    CPunchingText m_text;
    LegacyRecordList m_records[2];
};
