/*
 * Turns the text of an NC program into stitch records. ReadDisk picks a program from the folder,
 * ReadProgram splits it into token lines, and Interpret walks them, handing counted repeats to
 * Repeat and RunBlock. Both walks share Move, FindLabel and the line count. Exceeding a bound sets
 * m_bFailed, which stops the nested loops, and ReadProgram then empties the output.
 */
#include "machine/ncfile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/progress.h"
#include "foundation/units.h"
#include "machine/pathwalk.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr size_t kLineBuffer = 255;  // characters of a 256-byte line buffer
constexpr int kMinCompanionBytes = 5;
constexpr double kUnitsPerMM = 1000.0;
constexpr BYTE kCodeColorChange = 4;

enum class Command { kNone, kLabel, kAbs, kRel, kColour, kJump, kLoop, kEnd };

// Needs a non-empty first token, which ReadLines ensures by dropping blank lines. A command with
// too few tokens becomes kNone and is skipped, so callers may read line[1] and line[2] of the
// commands that use them without checking the size. "JA" is tested before the plain "J".
Command CommandOf(const NcFile::TokenLine& line) {
    const std::string& t = line[0];
    if (t[0] == '*') return Command::kLabel;
    if (t[0] == 'A') return line.size() >= 3 ? Command::kAbs : Command::kNone;
    if (t[0] == 'I') return line.size() >= 3 ? Command::kRel : Command::kNone;
    if (t.compare(0, 2, "CC") == 0 || t.compare(0, 2, "JA") == 0)
        return line.size() >= 3 ? Command::kColour : Command::kNone;
    if (t == "J") return line.size() >= 2 ? Command::kJump : Command::kNone;
    if (t[0] == 'L') return line.size() >= 3 ? Command::kLoop : Command::kNone;
    if (t[0] == 'E') return Command::kEnd;
    return Command::kNone;
}

// Millimetres to 0.001 mm; false outside the int range.
bool ToUnits(const std::string& token, long long& out) {
    const double v = std::atof(token.c_str()) * kUnitsPerMM;
    // Written as a negated comparison so that NaN is refused too. "12.5" gives 12500.
    if (!(std::fabs(v) <= INT_MAX)) return false;
    out = RoundToNearest(v);
    return true;
}

bool FileLongerThan4(const std::filesystem::path& p) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);
    return !ec && size >= kMinCompanionBytes;
}

}  // namespace

// The name must include the star, as the whole first token is compared. With duplicate labels the
// first one wins.
int NcFile::FindLabel(const std::string& name, const Lines& lines) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i][0][0] == '*' && lines[i][0] == name) return static_cast<int>(i);
    return -1;
}

int NcFile::ReadLines(CFile& file, Lines& lines) {
    lines.clear();
    std::string text;
    char buf[1 << 16];
    for (UINT got; (got = file.Read(buf, sizeof buf)) > 0;) text.append(buf, got);
    size_t at = 0;
    while (at < text.size()) {
        const size_t nl = text.find('\n', at);
        // A piece ends after its line feed, after 255 characters or at the end of the text,
        // whichever comes first. The rest of a longer line is then interpreted as a line of its
        // own.
        const size_t stop = std::min({nl == std::string::npos ? text.size() : nl + 1, at + kLineBuffer, text.size()});
        TokenLine tokens;
        size_t i = at;
        while (i < stop) {
            while (i < stop && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
            size_t j = i;
            while (j < stop && text[j] != ' ' && text[j] != '\n' && !(text[j] == '\r' && (j + 1 == stop || text[j + 1] == '\n')))
                ++j;
            if (j > i) tokens.emplace_back(text, i, j - i);
            i = j;
        }
        if (!tokens.empty()) lines.push_back(std::move(tokens));
        at = stop;
    }
    return 1;
}

// Both walks count here, so the passes of nested repeats add up against one bound even when each
// count is within its own limit.
bool NcFile::CountLine() {
    if (++m_nInterpreted > kMaxInterpretedLines) m_bFailed = true;
    return !m_bFailed;
}

bool NcFile::Move(const TokenLine& line, CStitchRecordArray& out) {
    const Command cmd = CommandOf(line);
    long long x = 0, y = 0;
    if (!ToUnits(line[1], x) || !ToUnits(line[2], y)) return false;
    const INT_PTR n = out.GetSize();
    // Relative to the last record, or to 0,0 when there is none. After a record at 10000,5000 the
    // line "I 1.5 -2" gives 11500,3000. The sum is made in 64 bits and checked before it is
    // narrowed.
    if (cmd == Command::kRel && n > 0) x += out[n - 1].x, y += out[n - 1].y;
    if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) return false;
    // A colour move can add two records, so room for both is checked before either is added.
    if (n + 2 > kMaxRecords) return false;
    StitchRecord rec;
    rec.flags = 0, rec.kind = 0, rec.code = 255;
    rec.value = n > 0 ? out[n - 1].value : 0;
    // The change is a copy of the last record, so it takes place at the old position before the
    // move to the new one. Without a record there is nothing to copy and just the move is added.
    if (cmd == Command::kColour && n > 0) {
        StitchRecord change = out[n - 1];
        change.kind = 255, change.code = kCodeColorChange;
        out.Add(change);
    }
    rec.x = static_cast<int>(x), rec.y = static_cast<int>(y);
    out.Add(rec);
    m_nLastMove = cmd == Command::kAbs ? kMoveA : cmd == Command::kRel ? kMoveI : line[0][0] == 'J' ? kMoveJA : kMoveCC;
    return true;
}

int NcFile::Repeat(const Lines& lines, CStitchRecordArray& out, int first, int cursor, long long count, int depth) {
    if (count > kMaxRepeat || depth > kMaxNesting) {
        m_bFailed = true;
        return cursor;
    }
    // The caller has already run the lines once on its way to the loop line, so k starts at 1: a
    // count of 3 makes two more passes.
    for (long long k = 1; k < count && !m_bFailed; ++k) {
        const int t = RunBlock(lines, out, first, cursor, depth + 1);
        if (t < 0 || t < first) break;
        // A jump led out of the block: the remaining passes are dropped and the caller goes on
        // from the jump's target.
        if (t > cursor) return t;
    }
    return cursor;
}

int NcFile::RunBlock(const Lines& lines, CStitchRecordArray& out, int first, int last, int depth) {
    const int n = static_cast<int>(lines.size());
    // A block needs its label, at least one line between and the loop line.
    if (n == 0 || first < 0 || last < 0 || first >= n || last >= n || last < first + 2) return -1;
    for (int i = first; i <= last; ++i) {
        if (!CountLine()) return i;
        const TokenLine& line = lines[i];
        switch (CommandOf(line)) {
        case Command::kAbs:
        case Command::kRel:
        case Command::kColour:
            if (!Move(line, out)) m_bFailed = true;
            break;
        case Command::kJump: {
            const int target = FindLabel(line[1], lines);
            // Covers a missing label (-1) as well as a backward one. Both are ignored, so a jump
            // cannot form a loop.
            if (target <= i) break;
            if (target < first || target > last) return target;
            i = target;
            break;
        }
        case Command::kLoop: {
            const int s = FindLabel(line[1], lines);
            if (s < 0) break;
            // On the block's own loop line the label is the first line; returning here ends the
            // pass instead of starting the same repeat again.
            if (s <= first || s >= last) return i;
            if (s < i) {
                const long long count = std::atoll(line[2].c_str());
                if (count >= 2) i = Repeat(lines, out, s, i, count, depth);
            }
            break;
        }
        case Command::kEnd: return i;
        default: break;
        }
        if (m_bFailed) return i;
    }
    return last;
}

int NcFile::Interpret(const Lines& lines, CStitchRecordArray& out) {
    const int n = static_cast<int>(lines.size());
    for (int c = 0; c < n && !m_bFailed; ++c) {
        ShowProgressRatio(c, n);
        if (!CountLine()) break;
        const TokenLine& line = lines[c];
        const Command cmd = CommandOf(line);
        if (cmd == Command::kEnd) break;
        if (cmd == Command::kAbs || cmd == Command::kRel || cmd == Command::kColour) {
            if (!Move(line, out)) m_bFailed = true;
        } else if (cmd == Command::kJump) {
            const int target = FindLabel(line[1], lines);
            if (target > c) c = target;
        } else if (cmd == Command::kLoop) {
            const int s = FindLabel(line[1], lines);
            const long long count = std::atoll(line[2].c_str());
            if (s >= 0 && s < c && count >= 2) c = Repeat(lines, out, s, c, count, 0);
        }
    }
    return m_bFailed ? 0 : 1;
}

int NcFile::ReadProgram(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    m_nInterpreted = 0;
    m_bFailed = false;
    Lines lines;
    if (!ReadLines(file, lines)) return 0;
    if (!Interpret(lines, out)) {
        out.RemoveAll();
        return 0;
    }
    const INT_PTR n = out.GetSize();
    // A colour move back to the first point closes the design and adds no stitch, so it is
    // dropped. Move put the colour change just before it, which makes that the last record now,
    // and it goes too.
    if (n > 2 && (m_nLastMove == kMoveJA || m_nLastMove == kMoveCC) && out[n - 1].x == out[0].x &&
        out[n - 1].y == out[0].y) {
        out.RemoveAt(n - 1);
        if (StitchRecord::IsColorChange(out[n - 2])) out.RemoveAt(n - 2);
    }
    return 1;
}

int NcFile::ReadProgram(const char* path, CStitchRecordArray& out) {
    out.RemoveAll();
    if (ReadFromPath(path, [&](CFile& file) { return ReadProgram(file, out); })) return 1;
    out.RemoveAll();
    return 0;
}

int NcFile::ReadDisk(const char* folder, CStitchRecordArray& out) {
    namespace fs = std::filesystem;
    out.RemoveAll();
    m_nLastMove = kMoveNone;
    if (!folder) return 0;
    const fs::path dir(folder);
    if (!FileLongerThan4(dir / "PROG.NC") || !FileLongerThan4(dir / "PARA.NC")) return 0;
    // Names come from the folder's own listing, in a fixed order.
    std::vector<std::string> programs;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 1 && name[0] == '&' && name.find('.', 1) != std::string::npos) programs.push_back(name);
    }
    // The order of a directory listing is unspecified; sorting makes the same folder give the same
    // program each time.
    std::sort(programs.begin(), programs.end());
    for (const std::string& name : programs) {
        const std::string program = name.substr(1);
        // For "&A.NC" the files "@A.NC", "$A.NC" and "%A.NC" must exist with at least 5 bytes
        // each.
        if (!FileLongerThan4(dir / ("@" + program)) || !FileLongerThan4(dir / ("$" + program)) ||
            !FileLongerThan4(dir / ("%" + program)))
            continue;
        // The first complete set decides the result: if its program fails, no later one is tried.
        return ReadProgram((dir / name).string().c_str(), out);
    }
    return 0;
}
