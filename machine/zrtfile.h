// ZRT (format 2003): a set of three files with one base name, the text path
// "<base>ZRT" of numbered G01/G02/G03 moves in 0.001 mm with x mirrored, the
// work file "<base>wrk" of 3-byte needle moves, and the 2,783-byte parameter
// block "<base>inf" beginning "ZRTN Ver1.0" with the machine's needle rows.
#pragma once
#include <string>
#include <vector>

#include "machine/pathwalk.h"

class CFile;
struct DesignInfo;
struct OutputParams;
struct StitchRecord;

class ZrtFile : public PathSink {
public:
    static constexpr int kBlockBytes = 2783;
    static constexpr int kRowBytes = 13;
    static constexpr int kOffRecordCount = 2722;
    static constexpr int kOffStitchField = 2742;
    static constexpr int kOffRow3 = 2744, kOffRow2 = 2757, kOffRow1 = 2770;
    static constexpr int kWrittenStitchField = 20;

    ZrtFile();
    void InitDefaultBlock();
    void SetStitchLength(double mm) { m_dStitchLength = mm; }

    // Writes the three files; the records are made relative in place. Each
    // file replaces its target only when all three were written.
    int WriteVariant(const char* path, StitchRecord* recs, int count, int objectBlocks, OutputParams* params,
                     DesignInfo* info);
    int WriteStreams(CFile& text, CFile& work, CFile& infoFile, StitchRecord* recs, int count, OutputParams* params);
    int SerializeInfoBlock(CFile& file, int loading);
    int SetNeedleRows(const OutputParams* params, int recordCount, int stitchField);

    int WriteLines(const EnginePoint* pts, int n) override;
    int WriteArc(const EnginePoint* pts) override;
    void OnLeadRecord(const StitchRecord& rec, bool isLast) override;
    void WriteJump(int x, int y);

    // Reading: the text path as one curve on layer "第0层", centred; the
    // needle rows from the info file beside it when it is whole. 0 when the
    // text file is missing, empty or unreadable.
    int Read(const char* path, CObList& layers, RECT& rect);
    int ReadText(CFile& text, CObList& layers, RECT& rect);
    // The block from base + "inf"; a missing or short file leaves the block
    // as it was. 1 when a whole block was read.
    int ReadInfoFile(const char* path);
    int ReadInfo(CFile& file);
    int ApplyToOutputParams(OutputParams* params) const;

    BYTE m_block[kBlockBytes] = {};
    double m_dStitchLength = 2.0;

private:
    struct Position {
        bool set;
        POINT p;
    };
    void NumberedLine(const std::string& words);
    std::vector<POINT> RunStitchesAlong(const EnginePoint* pts, int n) const;
    void WriteWorkStitches(const EnginePoint* pts, int n, Position saved);
    void WorkRecord(POINT& cur, const POINT& to);

    int m_nLine = 0;
    std::string m_text;
    std::vector<BYTE> m_work;
    void* m_pScratch = nullptr;
};
