// What the readers of the older designs share while they run: the segments
// read, the archive's other lists, picture and thread records, the pattern
// identifiers of copy fills, the machine flags and the header block. One
// process-wide instance; every entry point clears it before it reads, so
// that an import never sees what an earlier one left.
//
// The three older formats have no extension of their own: the merge
// dialog's "(*.*)" entries and the requests of other programs name them by
// their codes 201 (segment design: a record file and its point file), 200
// (segment archive) and 205 (five-byte record stream).
#pragma once
#include <vector>

#include "exchange/wsegment.h"
#include "platform/base/collections.h"
#include "platform/gdi/gdiobj.h"

class CArchive;
class CCurve;
class CDrawingDoc;
class CPolyLine;
class CStitchRun;

// Format codes of the older designs.
constexpr int kFileSegmentArchive = 200;
constexpr int kFileSegmentDesign = 201;
constexpr int kFileStreamDesign = 205;

// The 168-byte header block of an archive; the segment design's reader puts
// its start point into it.
struct SegmentFileHeader {
    static constexpr UINT kBytes = 168;
    static constexpr int kStartX = 84;
    static constexpr int kStartY = 88;
    static constexpr int kExtraBlockFlag = 128;
    static constexpr int kSkippedBlockFlag = 132;
    BYTE bytes[kBytes] = {};

    int GetInt(int offset) const;
    void SetInt(int offset, int value);
};

// The palette record of an archive's picture: version 0x300 and the entries
// of the picture's colour table.
struct LegacyPalette {
    WORD version = 0;
    std::vector<PALETTEENTRY> entries;
};

struct LegacyImportState {
    static constexpr UINT kThreadRecordBytes = 124;
    static constexpr double kScale = 10.0;  // design units per 0.1 mm

    LegacyImportState() = default;
    ~LegacyImportState();
    LegacyImportState(const LegacyImportState&) = delete;
    LegacyImportState& operator=(const LegacyImportState&) = delete;

    // Deletes the segments and the discarded objects, the picture and the
    // thread records.
    void Clear();

    CObList segments;   // WSegment (owned), in file order
    CObList discarded;  // the archive's first list (owned), never converted
    // The archive's picture as a packed device-independent bitmap (header,
    // colour table, bits); empty when it has none.
    std::vector<BYTE> picture;
    LegacyPalette palette;
    std::vector<BYTE> threads;  // threadCount records of 124 bytes
    int threadCount = 0;
    // Pattern identifiers of copy fills; kept from one import to the next.
    LegacyIdList ids;
    int bSegmentFileMachine = 0;
    int bArchiveMachine = 0;
    SegmentFileHeader header;
    long long totalLength = 0;
    // How often the conversion was handed segments.
    int conversions = 0;
};

LegacyImportState& GetLegacyImportState();

// 1 when the profile's "OTPD_NCMACHINE" "nType" is 1.
int ReadLegacyMachineFlag();

// Fills the document from an older design by its code: the segment design
// (201), the segment archive (200) or the five-byte stream (205). 1 when
// something was read; 0 for any other code or a file that could not be
// read, the document then as it was. Shows no message.
int ImportOlderDesign(CDrawingDoc& doc, const char* path, int code);

// The segment design's point file: the path with its last three characters
// replaced by "DAT", or by "dat" when only that one exists.
CString SegmentPointFilePath(const char* path);

// ---- the segment design reader ----
// Reads the record file and its point file into the state's segment list;
// 1 after reading (also when no record was read), 0 when either file cannot
// be opened.
int ReadSegmentFile(const char* path);
// Sets the segment's kind and parameter block from a 48-byte record;
// returns the sum of the two outline counts.
int ParseSegmentRecord(BYTE* record, int recordSize, WSegment& segment, int ox, int oy);
// The short-stitch settings: 32-bit words at settings (mode, count, values).
void ParseSegmentShortStitch(BYTE* settings, UINT settingsBytes, const BYTE* record);
void ParseSegmentPatterns(LegacyPatternSettings& settings, const BYTE* record);
// The needle function code the kind of a function-code segment stands for
// (255: none).
int LegacySegmentFunctionCode(int kind);

// ---- the segment archive reader ----
// Reads a whole archive; what it read goes into the state, the object
// clipboard and the archive's document only when everything was read. 1;
// failures throw the archive's exceptions.
int ReadSegmentArchive(CArchive& ar);
LegacyPalette CreateDibPalette(const BYTE* dib, size_t size);

// ---- the conversion into stitch objects (exchange/legacyconvert.cpp) ----
// Adds the guides and texture patterns made from the segment's outlines to
// a new stitch object; outlines of 5000 mm or more are dropped.
void BuildLegacyGuides(CStitchRun* object, const WSegment& segment);
// The object's stitches (a stitch object or a tape) from the segment's
// points; the number of stitches and jumps put in.
int FillStitchFromLegacyPoints(CObject* object, const WSegment& segment);
// A curve (node kinds from the points' flags) or a polyline of the
// outline's points, closed with it; null without points or for a closed
// outline of fewer than three.
CCurve* MakeLegacyCurve(const WHole& hole);
CPolyLine* MakeLegacyPolyLine(const WHole& hole);

// ---- the five-byte record stream (exchange/streamdesign.cpp) ----
// One record: 1 for a point record (r0 normalised, position in design
// units, D and E normalised), 0 for a control record or a record with bit 7
// of r0 clear (flags = r0, D = r0 >> 4, E = r0 & 15). Outputs may be null.
int DecodeStreamRecord(BYTE* record, int* x, int* y, int* flags, int* d, int* e);
