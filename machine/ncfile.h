// NC machine programs (format 2000), read from a machine folder holding
// "PROG.NC", "PARA.NC" and per program four files named '&', '@', '$' or '%'
// followed by the program name. The '&' file is the program text: absolute
// and relative moves, colour changes, labels, forward jumps, counted repeats
// and an end command, turned into stitch records in 0.001 mm.
//
// A hostile program cannot run away: repeat counts, nesting, records, the
// number of interpreted lines and every coordinate are bounded, and a program
// beyond a bound reads nothing.
#pragma once
#include <string>
#include <vector>

class CFile;
class CStitchRecordArray;
struct StitchRecord;

class NcFile {
public:
    using TokenLine = std::vector<std::string>;
    using Lines = std::vector<TokenLine>;

    static constexpr long long kMaxRepeat = 1000000;
    static constexpr int kMaxNesting = 16;
    static constexpr long long kMaxRecords = 10000000;
    static constexpr long long kMaxInterpretedLines = 100000000;
    enum Move { kMoveNone = 0, kMoveI = 1, kMoveA = 2, kMoveJA = 4, kMoveCC = 5 };

    NcFile() = default;
    void SetParam(double value) { m_dParam = value; }
    // Writing the format is not supported: 0, nothing written.
    int Write(const char* path, const StitchRecord* recs, int count) { return 0; }

    // 1 when a program of the folder was read; 0 when the folder lacks
    // "PROG.NC" or "PARA.NC" or a complete set of program files.
    int ReadDisk(const char* folder, CStitchRecordArray& out);
    // 1 read, 0 when the file cannot be read or the program oversteps a
    // bound (out empty then).
    int ReadProgram(const char* path, CStitchRecordArray& out);
    int ReadProgram(CFile& file, CStitchRecordArray& out);
    static int ReadLines(CFile& file, Lines& lines);
    // Index of the first label line named name, -1 when none.
    static int FindLabel(const std::string& name, const Lines& lines);

    double m_dParam = 2.0;
    int m_nLastMove = kMoveNone;

private:
    int Interpret(const Lines& lines, CStitchRecordArray& out);
    // One repeat pass over lines first..last; the index where it stopped,
    // -1 for a bad range.
    int RunBlock(const Lines& lines, CStitchRecordArray& out, int first, int last, int depth);
    // Repeats first..cursor count - 1 times more; the new cursor.
    int Repeat(const Lines& lines, CStitchRecordArray& out, int first, int cursor, long long count, int depth);
    // Interprets a move line; false when it oversteps a bound.
    bool Move(const TokenLine& line, CStitchRecordArray& out);
    bool CountLine();

    long long m_nInterpreted = 0;
    bool m_bFailed = false;
};
