// Readers of the schiffli stitch files with the common head: format 2104
// (256-byte header, 3-byte records, 1/6 mm), formats 2105 and 2106 (8-byte
// records in an "MST" file with needle table or a "DAT" file, 0.1 mm) and
// format 2108 (48-byte header, 4-byte records, 0.1 mm, from machine floppy
// disks). Each answers 1 with absolute stitch records or 0 with an empty
// array; bad input never reads outside the file.
#pragma once
#include <array>

#include "machine/needlepattern.h"
#include "machine/schiffliread.h"

class CFile;
class CStitchRecordArray;
struct OutputParams;

class ThreeByteStitchReader : public MachineStitchReader {
public:
    static constexpr int kHeaderBytes = 256;
    static constexpr int kRecordBytes = 3;

    ThreeByteStitchReader();
    int Read(CFile& file, CStitchRecordArray& out);
    void DecodeRecord(const BYTE rec[kRecordBytes]);
    // The records as text for other programs: per record "%d %d %d %d"
    // (both steps negated in 8 bits, then the x and y flags: 16 for a step
    // byte of 0x80 or more plus the additions of the control byte), groups
    // separated by one blank. Files of 258 bytes or less fail.
    static bool DumpStitchFileAsText(const char* input, const char* output);
    static void StitchFileToText(const BYTE* bytes, size_t length, CString& text);

    int m_nSpare165 = 165;
    int m_nBorerOffset = 180;  // 0.1 mm

private:
    void Push(int command, int x = 0, int y = 0);

    int m_bNeedleIn = 0;
    int m_bBorerIn = 0;
    int m_nNeedle = 1;
    int m_nPendingSteps = 0;
};

class EightByteStitchReader : public MachineStitchReader {
public:
    static constexpr int kRecordBytes = 8;
    static constexpr int kBlockHeaderBytes = 50;
    static constexpr int kTableRows = 99;
    static constexpr int kRowBytes = 946;

    EightByteStitchReader();
    void SetOutputParams(OutputParams* params);
    // By the extension of the file's path: "MST" or "DAT"; else 0.
    int Read(CFile& file, CStitchRecordArray& out);
    int ReadMst(CFile& file, CStitchRecordArray& out);
    int ReadDat(CFile& file, CStitchRecordArray& out);
    void DecodeRecord(const BYTE rec[kRecordBytes]);
    void ReadNeedleTable(CFile& file, std::int64_t lowestData);
    int NeedleFromCode(BYTE code) const;

    int m_nLoadedRows = 0;
    NeedlePatternList m_workList;
    int m_nBorerOffset = 180;  // file units

private:
    void Reset(CStitchRecordArray& out);
    void Push(int command, int x = 0, int y = 0, int needle = -1);
    void TakeStartParams(const BYTE rec[kRecordBytes], bool datLayout);
    // 1 when the records from start up to end made pending records.
    int DecodeAll(CFile& file, std::uint64_t start, std::uint64_t end);
    void Finish(CStitchRecordArray& out);

    OutputParams* m_pParams = nullptr;
    int m_nLastArrangement = -1;
    int m_bBorerEntered = 0;
    int m_bNeedleIn = 0, m_bBorerIn = 0, m_bHighSpeed = 0, m_bLoose = 0;
    int m_nBorerLevel = 7;
    int m_nNeedle = 1;
    int m_nSpare165 = 165;
    std::array<std::array<char, kRowBytes + 1>, kTableRows> m_rows{};
    int m_rowWords[kTableRows] = {};
};

class Header48StitchReader : public MachineStitchReader {
public:
    static constexpr int kHeaderBytes = 48;
    static constexpr int kRecordBytes = 4;
    static constexpr int kBorerOffsetLimit = 255;

    // Takes the borer offset from the profile ("SCHIFFLI_ZANGS", "g_BorerJmpY").
    Header48StitchReader();
    int Read(CFile& file, CStitchRecordArray& out);
    // Turns one record into pending records; 1 when it gave something.
    int DecodeRecord(const BYTE rec[kRecordBytes]);

    int m_nBorerOffset = 0;  // 0.1 mm; 0: no borer jumps

private:
    void Push(int command, int x = 0, int y = 0);
    void NeedleIn();

    bool m_bUpJump = false;
    int m_bNeedleIn = 0, m_bBorerIn = 0, m_bHighSpeed = 0, m_bLoose = 0, m_bThick = 0;
    int m_nBorerLevel = 7;
    int m_nNeedle = 1;
};
