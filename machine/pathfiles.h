// Quilting path files: PLD (format 2004, 100-byte header and 56-byte
// segment records in 0.01 mm) and PEX (format 2002, 256-byte header and
// int16 records). The writers take compiled stitch records cut into runs;
// the readers put open outlines on layer "第0层", centred on the origin.
//
// Writers check the records and the output parameters before touching the
// target and write beside it: a refused or failed write leaves an existing
// file as it was.
#pragma once
#include <string>
#include <vector>

#include "machine/pathwalk.h"
#include "platform/base/wintypes.h"

class CFile;
class CObList;
struct DesignInfo;
struct OutputParams;
struct StitchRecord;

class PldFile : public PathSink {
public:
    static constexpr int kVersion = 2;
    static constexpr int kHeaderBytes = 100;
    static constexpr int kShortHeaderBytes = 52;
    static constexpr int kRecordBytes = 56;
    static constexpr int kRows = 3;
    static constexpr int kFlagsPerRow = 16;
    static constexpr int kCountOffset = 48;
    enum Kind { kLine = 1, kArc = 2, kCircle = 3, kLine5 = 5 };

    PldFile();

    // 1 on success; the records are shifted to their smallest corner.
    int WriteVariant(const char* path, StitchRecord* recs, int count, int objectBlocks, OutputParams* params,
                     DesignInfo* info);
    // The same into an open file (no checks of the target).
    int WriteStream(CFile& file, StitchRecord* recs, int count, OutputParams* params);
    // mode 0 writes the header, mode 1 reads it; 0 on a short read.
    int WriteHeader(CFile& file, int mode);
    int SetNeedleRowFlags(OutputParams* params);

    int WriteLines(const EnginePoint* pts, int n) override;
    int WriteArc(const EnginePoint* pts) override;

    // 1 with the outlines on layers; 0 (list untouched) when the file cannot
    // be opened or its header is cut short.
    int Read(const char* path, CObList& layers, RECT& extent);
    int Read(CFile& file, CObList& layers, RECT& extent);
    // The kind read (1, 2, 3 or 5) with its points in element, or 0.
    int ReadRecord(CFile& file, std::vector<EnginePoint>& element);
    int ApplyToOutputParams(OutputParams* params) const;

    int m_nVersion = kVersion;
    int m_originX = 0, m_originY = 0;
    int m_nWidth = 0, m_nHeight = 0;
    int m_nRecords = 0;
    BYTE m_flags[kRows][kFlagsPerRow] = {};
    int m_bMultiNeedle = 1;

private:
    int WriteSegment(const POINT& a, const POINT& b, const POINT& mid, int kind, const RECT& bounds);
    static bool AppendCircleElement(const POINT& start, const POINT& opposite, std::vector<EnginePoint>& element);
    CFile* m_pFile = nullptr;
};

class PexFile : public PathSink {
public:
    static constexpr int kHeaderBytes = 256;
    static constexpr int kVersion = 2;
    static constexpr int kNameBytes = 8;
    static constexpr int kPatternBytes = 48;
    static constexpr int kRows = 3;
    enum Unit : BYTE { kUnitTenthMM = 0, kUnitMilInch = 1, kUnit004MM = 2 };
    enum Type : short { kTypeLines = 1, kTypeArc = 2, kTypeMove = 4, kTypeMove121 = 5, kTypeEnd = -1 };

    PexFile();
    void ResetHeader();

    int WriteVariant(const char* path, StitchRecord* recs, int count, int objectBlocks, OutputParams* params,
                     DesignInfo* info);
    int WriteStream(CFile& file, StitchRecord* recs, int count);
    int WriteHeader(CFile& file, int mode);
    // Takes the design name from path (may be null) and the header fields
    // from params; 0 when the parameters are not for this format or a
    // coordinate unit the machines do not know.
    int SetHeaderFromOutputParams(const char* path, OutputParams* params);

    int WriteLines(const EnginePoint* pts, int n) override;
    int WriteArc(const EnginePoint* pts) override;
    void OnLeadRecord(const StitchRecord& rec, bool isLast) override;
    void WriteMove(int x, int y, int code);
    void MoveToRun(const StitchRecord* run, int count, int code);

    int Read(const char* path, CObList& layers, RECT& extent);
    int Read(CFile& file, CObList& layers, RECT& extent);
    // The type read with its points in element; -1 at the end or a cut
    // record, 0 for an unknown type.
    int ReadRecord(CFile& file, std::vector<EnginePoint>& element);
    POINT ToDesignPoint(int x, int y) const;
    int ApplyToOutputParams(OutputParams* params) const;

    BYTE m_header[kHeaderBytes] = {};
    BYTE m_bSingleNeedle = 0;

private:
    int WritePolyline(const EnginePoint* pts, int n, short type);
    void Put16(int v);
    CFile* m_pFile = nullptr;
    bool m_bRangeError = false;
};

// DAT (format 2001): text lines "kind x1 y1 x2 y2 a b c 300" in 0.1 mm with
// y turned over (kind 0 line, 1 arc with centre a b and turning sense c,
// 2 jump), ended by a fixed closing line.
class DatFile : public PathSink {
public:
    static constexpr const char* kClosingLine = "-1 17416 15298 0 0 0 0 0 0";
    enum Kind { kLine = 0, kArc = 1, kJump = 2 };

    void Clear() { ResetTrack(); }
    int WriteVariant(const char* path, StitchRecord* recs, int count, int objectBlocks, OutputParams* params,
                     DesignInfo* info);
    int WriteStream(CFile& file, StitchRecord* recs, int count, OutputParams* params);
    static int CheckOutputParams(const OutputParams* params);

    int WriteLines(const EnginePoint* pts, int n) override;
    int WriteArc(const EnginePoint* pts) override;
    void OnLeadRecord(const StitchRecord& rec, bool isLast) override;
    void WriteJump(int x, int y);

private:
    void Line(int kind, int x1, int y1, int x2, int y2, int a, int b, int c);
    std::string m_text;
};

// The binary form of DAT: runs of uint16 points opened by 00 FF 00 FF, the
// file ended by FF FF FF FF; x is shifted to its smallest value and y turned
// over, so that both are 0 or more; a value above 65535 refuses the write.
class DatBinarySink : public PathSink {
public:
    int WriteStream(CFile& file, StitchRecord* recs, int count, OutputParams* params);
    int WriteLines(const EnginePoint* pts, int n) override;
    int WriteArc(const EnginePoint*) override { return 0; }
    int WriteElement(const EnginePoint* pts, int n, void* scratch, int size) override;
    void OnLeadRecord(const StitchRecord& rec, bool isLast) override;

private:
    std::vector<BYTE> m_bytes;
    bool m_bRangeError = false;
};

// The binary form as tapes of stitches on layer "第0层"; 1.
int ReadBinaryDat(CFile& file, CObList& layers, RECT& extent);

// Reads a DAT file (either form); 1 with the outlines on layers, 0 when the
// file is empty or cannot be opened.
int ReadDatFile(const char* path, CObList& layers, RECT& extent);
int ReadDatFile(CFile& file, CObList& layers, RECT& extent);
// The text form alone.
int ReadDatText(CFile& file, CObList& layers, RECT& extent);
// A point on the arc from start to end around centre whose turning sense is
// wanted; 0 when there is none.
int DatArcMiddle(const POINT& start, const POINT& end, const POINT& centre, int wantedSense, POINT& out);
