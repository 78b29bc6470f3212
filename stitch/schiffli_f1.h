// Reader of schiffli machine files of format 2103 (extension F1): a run of
// short binary records (7-bit signed moves with a byte of machine function
// bits, skipped blocks and a few one-code records) becomes stitch records
// with absolute positions, needle values, needle-change frame moves and
// borer jumps.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/wintypes.h"

class CFile;
class CStitchRecordArray;

// What a schiffli import takes over from a reader after a successful read.
struct SchiffliReadCounts {
    int nPresetCount = 0;  // the start borer level
    int nNeedleCount = 0;  // the repeat
};

struct OutputParams;
// After a successful schiffli read: the start borer level becomes the
// schiffli part's StartBorer and the repeat its nRatio. Nothing without
// output parameters.
void StoreSchiffliReadParams(const SchiffliReadCounts& counts, OutputParams* params);

class F1File {
public:
    F1File();
    ~F1File();
    F1File(const F1File&) = delete;
    F1File& operator=(const F1File&) = delete;

    void SetDefaults();
    // 1 when records were read into out, else 0 (out is then empty). The
    // whole file goes through the main window's scratch buffer.
    int Read(CFile& file, CStitchRecordArray& out);
    double GetUnitMM() const { return m_dRecordUnit; }
    void ExportCounts(SchiffliReadCounts& out) const;

    int m_nWord0 = 0;
    int m_nWord1 = 1;
    int m_nWord2 = 1;
    int m_nPresetCount = 7;
    int m_nWord4 = 60;
    int m_nNeedleCount = 1;  // after a read: the largest colour-change value + 1
    char m_szName[13] = {};
    BYTE m_blockA[36] = {};
    int m_nState = 0;
    int m_nBorerOffsetMode = 0;  // nonzero: the borer codes move the stitch itself
    double m_dRecordUnit = 1.0 / 6.0;  // mm per machine unit
    int m_nWord5 = 165;
    int m_nWord6 = 180;
    BYTE m_blockB[36] = {};
    int m_nWords[4] = {};
    CObList m_list1;
    CObList m_list2;

private:
    int ReadBuffer(const BYTE* buf, int len, CStitchRecordArray& out);
};
