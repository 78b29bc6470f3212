// Readers of the schiffli machine files PAT (format 2100, with its needle
// file), SAS (2101), DP (2102), PLS (2112) and MIC / MIG (2109, 2110). Each reads an open file into
// absolute stitch records in its own unit and hands back its start borer
// level and repeat (ExportCounts, then StoreSchiffliReadParams).
#pragma once
#include "machine/needlepattern.h"
#include "machine/schiffliread.h"
#include "stitch/schiffli_f1.h"

class CFile;
class CStitchRecordArray;
struct OutputParams;
struct StitchRecord;

// The state every reader of this family holds.
class SchiffliFileReader {
public:
    virtual ~SchiffliFileReader() = default;
    // Takes the start borer level, the repeat and the start needle from the
    // schiffli part when params is not null.
    virtual void SetOutputParams(OutputParams* params);
    virtual int Read(CFile& file, CStitchRecordArray& out) = 0;
    void ExportCounts(SchiffliReadCounts& out) const;
    double GetUnitMM() const { return m_dUnit; }

    int m_nStartNeedle = 1;
    int m_nStartBorer = 7;
    int m_nRepeat = 1;

protected:
    explicit SchiffliFileReader(double unit) : m_dUnit(unit) {}

    double m_dUnit;
    OutputParams* m_pParams = nullptr;
    PendingRecords m_pending;
};

class PatFile : public SchiffliFileReader {
public:
    static constexpr int kRecordBytes = 5;
    static constexpr int kNeedleRecordBytes = 128;
    static constexpr int kMaxNeedleRecords = 128;

    PatFile();
    // Answers 1; a file without a whole record gives an empty array.
    int Read(CFile& file, CStitchRecordArray& out) override;
    // The needle file beside a ".PAT" file (extension "NPF").
    void LoadNeedleFile(CFile& file);
    void ParseRecord(const BYTE rec[kRecordBytes]);
    void DelaySequinCodes();

    int m_nNeedleRecords = 0;
    BYTE m_needleRecords[kMaxNeedleRecords][kNeedleRecordBytes] = {};
    int m_nNeedle = 1;
    int m_nBorerLevel = 7;

private:
    void AddRecord(int command, int x = 0, int y = 0);
    void ParseNeedleRecord(const BYTE rec[kRecordBytes]);
    void ParseBorerLevel(BYTE size);
    void ParseOption(BYTE option);
    void ParseStitch(const BYTE rec[kRecordBytes]);
    int NeedleOfRecord(int index) const;
    void PairCordCodes();
    void InsertColorChanges(CStitchRecordArray& out) const;

    int m_nShift = 1;
    int m_nPreviousMode = 0;
    int m_bSewing = 0, m_bBorer = 0, m_bLoose = 0;
    int m_nSequinState = 0;
};

class SasFile : public SchiffliFileReader {
public:
    static constexpr int kRecordBytes = 5;

    SasFile();
    int Read(CFile& file, CStitchRecordArray& out) override;
    void ParseRecord(const BYTE rec[kRecordBytes]);

    int m_nMaxMove = 171;
    int m_nBorerOffset = 200;
    int m_bLargeMoves = 0;

private:
    void AddRecord(int command, int x = 0, int y = 0);

    int m_nLastType = 0;
    int m_bBorerPosition = 0, m_bSewing = 0, m_bBorer = 0, m_bHighSpeed = 0, m_bLoose = 0;
};

class PlsFile : public SchiffliFileReader {
public:
    static constexpr int kRecordBytes = 5;

    PlsFile();
    // Takes only the repeat and the start preset (StartNeedleNum).
    void SetOutputParams(OutputParams* params) override;
    int Read(CFile& file, CStitchRecordArray& out) override;
    void ParseRecord(const BYTE rec[kRecordBytes]);

    int m_nBorerOffset = 180;
    int m_bDropZeroMoves = 1;
    int m_nPreset = 1;

private:
    void AddRecord(int command, int x = 0, int y = 0);
    void AddMove(int x, int y, bool skipZero);
    int BuildMachineRecords(NeedlePatternList& list, bool& arranged);

    int m_nRecordPreset = 1;
    int m_bSewing = 0, m_bBorer = 0, m_bHighSpeed = 0, m_bLoose = 0;
};

class DpFile : public SchiffliFileReader {
public:
    static constexpr int kRecordBytes = 3;

    DpFile();
    // Takes the repeat and the start needle; the start borer level stays 6.
    void SetOutputParams(OutputParams* params) override;
    // The whole file goes through the main window's work buffer.
    int Read(CFile& file, CStitchRecordArray& out) override;
    static void ResolveTensionCodes(CStitchRecordArray& arr, int startLevel);
    void InsertBorerOffsets(CStitchRecordArray& arr) const;
    static void DropBorerJumps(CStitchRecordArray& arr);

    int m_nBorerOffset = 200;

private:
    void DecodeRecord(const BYTE rec[kRecordBytes], CStitchRecordArray& out);
    void NumberEntry(int control, StitchRecord& main, CStitchRecordArray& made);
    void Control(int control, CStitchRecordArray& made, bool& borerLeft);

    int m_nNeedle = 0;
    int m_bSewing = 0, m_bBorer = 0, m_bBorerStitch = 0, m_bHighSpeed = 0;
    bool m_bEntry = false;
    int m_nEntryState = 0;
    int m_nNumbers[2] = {};
    int m_nAck = 0;
};

// Formats 2109 ("MIC") and 2110 ("MIG"), read alike: a 300-byte header that
// says nothing, then 5-byte records in 1/6 mm. Reads nothing from the output
// parameters and hands none back.
class CMicSchiffliReader : public SchiffliFileReader {
public:
    static constexpr int kHeaderBytes = 300;
    static constexpr int kRecordBytes = 5;

    CMicSchiffliReader();
    void SetDefaults();
    // 1 with absolute records in file units when the file held at least one
    // element; 0 with an empty array otherwise, also when memory ran out.
    int Read(CFile& file, CStitchRecordArray& out) override;
    void DecodeRecord(const BYTE rec[kRecordBytes]);

    // Tenths of a millimetre between borer work and needle work.
    int m_nBorerOffset = 180;

protected:
    // A move (command kCmdStitch) stitches only while needle or borer is in.
    virtual void AddElement(int command, int dx, int dy);

private:
    int BorerShiftUnits() const { return m_nBorerOffset * 6 / 10; }

    int m_bNeedleIn = 0;
    int m_bBorerIn = 0;
    int m_bBorerShift = 0;
    int m_nNeedle = 1;
};
