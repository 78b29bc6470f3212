// What the schiffli machine-file readers share: the pending records a reader
// decodes a file into, the machine command bytes they carry, a buffered
// record reader over an open file, the conversion of pending records into
// 12-byte stitch records, the needle-change expansion, the needle-arrangement
// pass, and the common head of the 2104, 2105/2106 and 2108 readers.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/wintypes.h"

class CFile;
class CStitchRecordArray;
class NeedlePatternList;
struct OutputParams;

// Machine command bytes of the pending records (function codes by
// TranslateMachineCode).
enum SchiffliCommand : int {
    kCmdStitch = 0,
    kCmdJump = -1,
    kCmdNeedleIn = 0xEA,
    kCmdNeedleOut = 0xCA,
    kCmdHighSpeed = 0xE7,
    kCmdLowSpeed = 0xC7,
    kCmdTight = 0xEB,
    kCmdLoose = 0xCB,
    kCmdBorerUp = 0xE9,
    kCmdBorerDown = 0xC9,
    kCmdBorerIn = 0xD2,
    kCmdBorerOut = 0xB2,
    kCmdStop = 0xE8,
    kCmdStop2 = 0xC8,
    kCmdColorChange = 0xF9,
    kCmdTrim = 0xF5,
    kCmdUpperTrim = 0xF4,
    kCmdSequin = 0xF3,
    kCmdSequin2 = 0xA5,
    kCmdArrangement = 0xA4,
    kCmdThick = 0xAB,
    kCmdThin = 0xAA,
    kCmdUpJumpOn = 0xAD,
    kCmdUpJumpOff = 0xAC,
};

// One decoded record before conversion: a move (stitch or jump) or a
// machine command, and the needle (for an arrangement record: the pattern
// index) in force when it was made.
struct PendingRecord {
    int x = 0;
    int y = 0;
    int command = kCmdStitch;
    int needle = 0;
    bool deleted = false;
};
using PendingRecords = std::vector<PendingRecord>;

// The signed 16-bit value of two record bytes stored high byte first.
int BigEndian16(BYTE high, BYTE low);

// Appends a pending record; a move made while neither needle nor borer is in
// (sewing false) becomes a jump.
void AddPending(PendingRecords& pending, int command, int x, int y, int needle, bool sewing);

// How a record loop reports its progress: the share of the file's bytes, or
// 500 x the records read / the file length (the percentage of 5-byte files).
enum class ProgressBase { kOffset, kRecords };
// Hands every whole record of size bytes from start up to end (never beyond
// the file; a short final piece is ignored) to parse, reporting progress.
void ReadFileRecords(CFile& file, std::uint64_t start, std::uint64_t end, int size, ProgressBase base,
                     const std::function<void(const BYTE*)>& parse);

// Length in file units, cut toward zero; the small allowance keeps a length
// that is a whole number of units (27.1 mm in 0.1 mm) from falling one short.
int LengthInUnits(double mm, double unit);
// 27.1 mm, one needle spacing of the machine.
int NeedleSpacingUnits(double unit);

// Every live pending record becomes a machine record (a move with no sewing
// becomes a jump record); out receives the stitch records.
void PendingToStitchRecords(const PendingRecords& pending, CStitchRecordArray& out);
// The largest needle among live records that are not arrangement records
// and whose needle is 0 or more, at least 1; fallback when there is none.
int LargestPendingNeedle(const PendingRecords& pending, int fallback);

// What an arrangement point means to the needle-change expansion.
enum class ArrangementRule {
    kCarriesNeedle,   // its value byte counts as the needle before
    kKeepsNeedle,     // copied without changing the needle before
    kAnnouncesChange, // the following change comes first, its steps after it
};
// Only when arr holds a live colour change: rebuilds arr without deleted
// records, giving each colour change one needle-spacing jump (x = ±step) per
// needle step, before it with the needle before as value byte, or after it
// with the new needle when an arrangement point announced it. Answers the
// largest value byte a colour change carried, -1 when nothing was rebuilt.
int ExpandNeedleChanges(CStitchRecordArray& arr, int step, ArrangementRule rule);

// The arrangement points of arr (pattern index h names entry h - indexBase
// of list) settle the repeat, the first pattern in use (i0) and bRegular of
// list; a leading arrangement point of pattern i0 is removed. repeat comes in
// as the needles the records use and leaves as the settled repeat.
void SettleArrangement(CStitchRecordArray& arr, NeedlePatternList& list, int indexBase, int& repeat);

// The head of the 2104, 2105/2106 and 2108 readers.
class MachineStitchReader {
public:
    virtual ~MachineStitchReader() = default;

    // After a successful read: the start borer into StartBorer and the
    // needle count into nRatio of the schiffli part; nothing without output
    // parameters.
    void StoreStitchReaderParams(OutputParams* params) const;
    // Borer offsets (records still relative): a jump of +offset before each
    // "入锥", one of -offset after the jumps that follow each "退锥".
    static void AddBorerJumps(CStitchRecordArray& arr, int offset);
    double GetUnitMM() const { return m_dUnit; }

    int m_nSpare0 = 1;
    int m_nSpare1 = 0;
    int m_nSpare2 = 1;
    int m_nStartNeedle = 1;
    int m_nStartBorer = 7;
    int m_nSpare3 = 60;
    int m_nNeedleCount = 1;
    char m_szName[13] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    BYTE m_spare[36] = {};
    int m_nInlineOffset = 0;

protected:
    explicit MachineStitchReader(double unit) : m_dUnit(unit) {}
    // The pending records become out; answers the largest needle they use
    // (at least 1).
    int TakePending(CStitchRecordArray& out);
    // Appends a pending record; a move becomes a jump when sewing is false.
    void Add(int command, int x, int y, int needle, bool sewing);

    double m_dUnit;
    PendingRecords m_pending;
};
