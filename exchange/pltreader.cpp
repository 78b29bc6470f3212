/*
 * Turns plot text into polylines and hands them over as one layer. Read loads the file, evens out
 * its line ends and chooses the language; the loop for that language then cuts off one statement
 * at a time, splits it into tokens and applies it to a State that lives for the one call. The
 * State carries the position, the pen and the polyline being drawn, which is finished as soon as a
 * statement stops drawing. Finished polylines wait in the State until PlaceLayer moves them into a
 * new layer, so a text that draws nothing leaves the caller's list unchanged.
 */
#include "exchange/pltreader.h"

#include <algorithm>
#include <memory>

#include "document/layer.h"
#include "exchange/exchangetext.h"
#include "exchange/importplacement.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/collections.h"
#include "platform/base/file.h"

namespace {

// Positions are kept within these plotter units, so that a move added to
// one never leaves the int range; design coordinates within a kilometre of
// the origin, so that sums and differences of them never do either.
constexpr long long kMaxPosition = 1'000'000'000;
// DMPL device sequences inside a pen-up statement: "S(S10)" up to the
// end-of-transmission character.
constexpr const char* kDeviceSequence = "S(S10)";
constexpr char kEndOfTransmission = '\x04';

// Callers widen to long long before they add, so the sum itself cannot overflow: a position of
// 1,000,000,000 moved by 2,000,000,000 gives 3,000,000,000 and is held at 1,000,000,000.
int HeldPosition(long long v) { return static_cast<int>(std::clamp(v, -kMaxPosition, kMaxPosition)); }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every character of every token a digit or a sign.
bool AllNumeric(const std::vector<std::string>& tokens) {
    // An empty list would pass as numeric; the caller has already skipped statements without
    // tokens.
    for (const std::string& t : tokens)
        for (char c : t)
            if (!IsDigit(c) && c != '-' && c != '+') return false;
    return true;
}

// Empty tokens are never stored, so a run of separators counts as one. "PR-5, 10" gives "PR", "-5"
// and "10". The return value is the number of tokens, 0 for a statement of separators alone.
int Split(const std::string& statement, std::vector<std::string>& tokens, bool semicolonSeparates) {
    tokens.clear();
    const std::string_view s = Trimmed(statement);
    std::string current;
    bool inCommand = false;  // the first token, begun with a letter
    const auto end = [&] {
        if (current.empty()) return;
        tokens.push_back(std::move(current));
        // A moved-from string has no guaranteed content, so it is emptied before the next token is
        // gathered.
        current.clear();
        inCommand = false;
    };
    for (char c : s) {
        if (c == ' ' || c == ',' || (semicolonSeparates && c == ';')) {
            end();
            continue;
        }
        // Only the leading command is cut at a digit, sign or point; inCommand is cleared by
        // end(), so later tokens run on to the next separator.
        if (inCommand && (IsDigit(c) || c == '+' || c == '-' || c == '.')) end();
        if (current.empty() && tokens.empty() && IsLetter(c)) inCommand = true;
        current += c;
    }
    end();
    return static_cast<int>(tokens.size());
}

// The status bar follows the reading position in whole percent.
class TextProgress {
public:
    explicit TextProgress(size_t length) : m_length(length) {}
    void At(size_t position) {
        // A text of 200 characters read up to position 99 shows 50 percent. The cap at 100 and the
        // test for a zero length keep the ratio in range.
        const int percent = m_length > 0 ? static_cast<int>(std::min<size_t>(100, (position + 1) * 100 / m_length)) : 100;
        // The display is touched only when the whole percent changes; the initial -1 makes the
        // first call show.
        if (percent == m_percent) return;
        m_percent = percent;
        ShowProgressRatio(percent, 100);
    }
    void Finish() { ShowProgressRatio(100, 100); }

private:
    size_t m_length;
    int m_percent = -1;
};

// Cuts the text into statements one at a time.
class StatementCutter {
public:
    explicit StatementCutter(const std::string& text) : m_text(text) {}
    bool AtEnd() const { return m_at >= m_text.size(); }
    size_t Position() const { return m_at; }

    // Up to a line feed (dropped) or a ";" (kept).
    std::string NextHpgl() {
        std::string s;
        // Each call made before the end takes at least one character, which is what lets the
        // reading loop finish. "PU;PD1,2" followed by a line feed comes out as "PU;" and then
        // "PD1,2".
        while (m_at < m_text.size() && s.size() < CPlotFileReader::kMaxStatement) {
            const char c = m_text[m_at++];
            if (c == '\n') break;
            s += c;
            if (c == ';') break;
        }
        return s;
    }

    std::string NextDmpl() {
        std::string s;
        const auto peek = [&](size_t ahead) { return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : '\0'; };
        // Needs a character at the reading position, so the caller asks AtEnd first.
        const char first = m_text[m_at];
        if (first == '\n') {
            ++m_at;
            return s;
        }
        // These characters stand alone, so the numbers after "A" or "R" arrive as a statement of
        // their own. "A 100,200" gives "A", a blank and "100,200"; the first only sets the mode,
        // and the bare numbers then go on with the last pen command.
        if (first == ' ' || first == ',' || first == 'A' || first == 'H' || first == 'O' || first == 'R') {
            ++m_at;
            return std::string(1, first);
        }
        if (first == ';' && peek(1) == ':') {
            m_at += 2;
            return ";:";
        }
        if (first == 'E' && peek(1) == 'C') {
            // The character after "EC" belongs to it unless the line ends there: ";:ECNA" is cut
            // into ";:", "ECN" and "A".
            const size_t n = m_at + 2 < m_text.size() && m_text[m_at + 2] != '\n' ? 3 : 2;
            s = m_text.substr(m_at, n);
            m_at += n;
            return s;
        }
        // The first character decides where the statement stops. "L" runs through its comma; "D",
        // "F" and "U" stop before the next letter, so "U 10,20D 30,40" gives two statements;
        // anything else, bare numbers included, stops before the next "U" or "D". A line feed ends
        // all three kinds and is dropped.
        enum { kUpToComma, kUpToLetter, kUpToPen } kind = kUpToPen;
        if (first == 'L') kind = kUpToComma;
        else if (first == 'D' || first == 'F' || first == 'U') kind = kUpToLetter;
        s += m_text[m_at++];
        while (m_at < m_text.size() && s.size() < CPlotFileReader::kMaxStatement) {
            const char c = m_text[m_at];
            if (c == '\n') {
                ++m_at;
                break;
            }
            if (kind == kUpToComma) {
                s += c;
                ++m_at;
                if (c == ',') break;
                continue;
            }
            if (kind == kUpToPen && (c == 'U' || c == 'D')) break;
            if (kind == kUpToLetter && IsLetter(c)) {
                // Within a "U" statement just one letter can be passed over, an "S" that begins
                // the device sequence; any other letter starts the next statement.
                if (first != 'U' || c != 'S') break;
                if (m_text.compare(m_at, 6, kDeviceSequence) != 0) break;
                // A device sequence inside a pen-up move stands for a blank.
                const size_t stop = m_text.find(kEndOfTransmission, m_at);
                // Without the closing character the rest of the text is skipped. The blank put in
                // below keeps the numbers on both sides apart as separate tokens.
                m_at = stop == std::string::npos ? m_text.size() : stop + 1;
                s += ' ';
                continue;
            }
            s += c;
            ++m_at;
        }
        return s;
    }

private:
    // A reference, not a copy: the text must outlive the cutter.
    const std::string& m_text;
    size_t m_at = 0;
};

}  // namespace

int SplitHpglStatement(const std::string& statement, std::vector<std::string>& tokens) {
    return Split(statement, tokens, true);
}

int SplitDmplStatement(const std::string& statement, std::vector<std::string>& tokens) {
    return Split(statement, tokens, false);
}

// The reading state of one call.
struct CPlotFileReader::State {
    int x = 0, y = 0;
    bool absolute = true;
    bool penDown = false;
    int pen = 0;
    // The polyline being drawn, or null between strokes. It is started by the first drawn pair and
    // taken away by FinishPolyline.
    std::unique_ptr<CPolyLine> open;
    CObList finished;
    // The command that bare DMPL numbers continue. Starting with 'U' makes numbers before any pen
    // command move without drawing.
    char lastPen = 'U';
    // The sum of the DMPL feeds so far, added to absolute x values only.
    int feed = 0;

    // Polylines not yet handed to a layer are still owned here, so they are freed when a read is
    // left early by an exception.
    ~State() {
        while (!finished.IsEmpty()) delete finished.RemoveHead();
    }

    // Needs an open polyline. The plotter's y points up and the design's down, hence the sign:
    // with design values X = 100 and Y = 200 the node is (100, -200), or (-200, -100) when the
    // input setting swaps the axes.
    void AddNode(int px, int py) {
        const int X = ToDesignUnits(px), Y = ToDesignUnits(py);
        if (g_graphSettings.plotter.PLT_ir_cdtype == 1) open->AppendNode(-Y, -X, 0, 0);
        else open->AppendNode(X, -Y, 0, 0);
    }
    void StartIfNone() {
        if (open) return;
        // The node is added before the move is applied, so the stroke includes the place where the
        // pen came down.
        open = std::make_unique<CPolyLine>();
        AddNode(x, y);
    }
    void MoveBy(int vx, int vy, bool relative, int xOffset = 0) {
        if (relative) {
            x = HeldPosition(static_cast<long long>(x) + vx);
            y = HeldPosition(static_cast<long long>(y) + vy);
        } else {
            x = HeldPosition(static_cast<long long>(vx) + xOffset);
            y = HeldPosition(vy);
        }
    }
    // The pairs of a pen-absolute, pen-relative or pen-down command.
    // A polyline starts at the current position with the first pair drawn.
    void Pairs(const std::vector<std::string>& tokens, bool relative, int xOffset) {
        // Token 0 is the command. A last number without a partner is ignored: "PA10,20,30" makes
        // one move, to (10, 20).
        for (size_t i = 1; i + 1 < tokens.size(); i += 2) {
            if (penDown) StartIfNone();
            MoveBy(TextInt(tokens[i]), TextInt(tokens[i + 1]), relative, xOffset);
            if (penDown) AddNode(x, y);
        }
    }
    void PenUpMoves(const std::vector<std::string>& tokens, int xOffset) {
        // Unlike Pairs, this takes the mode from the state, so a pen-up move follows the last
        // absolute or relative command.
        for (size_t i = 1; i + 1 < tokens.size(); i += 2)
            MoveBy(TextInt(tokens[i]), TextInt(tokens[i + 1]), !absolute, xOffset);
    }
};

int CPlotFileReader::ToDesignUnits(int value) {
    // The clamp also keeps the divisor from being zero. At 1000 units per inch a value of 500
    // becomes the design units of half an inch.
    const int u = std::clamp(g_graphSettings.plotter.PLT_ir_unit, kPlotMinUnitsPerInch, kPlotMaxUnitsPerInch);
    const double design = value * (UnitRatio(kUnitInch, kUnitDesign) / u);
    // Limited while still a double, so the rounded result fits an int.
    return RoundToNearest(std::clamp(design, -kMaxImportCoordinate, kMaxImportCoordinate));
}

void CPlotFileReader::FinishPolyline(State& state) {
    // The line is taken out of the state first, so the next stroke starts a new one even when this
    // one is dropped. With nothing open the call does nothing.
    std::unique_ptr<CPolyLine> line = std::move(state.open);
    if (!line || line->GetNodeCount() == 0) return;
    line->ResetNodes();
    int pen = state.pen;
    // Pens above 8 repeat the first eight: 9 becomes 1, 10 becomes 2 and 16 becomes 8.
    if (pen > 8) pen = (pen - 1) % 8 + 1;
    static constexpr COLORREF kPens[] = {0,
                                         0,
                                         RGB(255, 0, 0),
                                         RGB(0, 255, 0),
                                         RGB(255, 255, 0),
                                         RGB(0, 0, 255),
                                         RGB(255, 0, 255),
                                         RGB(0, 255, 255)};
    // The default for pens 1 and 8 and for negative numbers: the foreground colour with index 1.
    COLORREF colour = m_sysForeColor;
    int index = 1;
    if (pen == 0) {
        colour = m_sysBackColor;
        index = 0;
    } else if (pen >= 2 && pen <= 7) {
        colour = kPens[pen];
        index = pen;
    }
    SetObjectColor(line.get(), colour, index);
    state.finished.AddTail(line.release());
}

BOOL CPlotFileReader::PlaceLayer(State& state, CObList& layers, RECT& extent) {
    if (state.finished.IsEmpty()) return FALSE;
    CString name;
    // Numbered after the layers already present: with two in the list the new one is formatted
    // with "3".
    name.Format("%d", static_cast<int>(layers.GetCount()) + 1);
    FormatResString1(name, kIdImportedLayerName);
    auto layer = std::make_unique<CLayer>(name);
    while (!state.finished.IsEmpty()) layer->AddObject(state.finished.RemoveHead());
    layer->RecalcRect();
    // Placing works on a list with the new layer alone, so layers already in the caller's list are
    // not handed to it. The layer is still owned by the smart pointer here and passes to the
    // caller's list further down.
    CObList made;
    made.AddTail(layer.get());
    const PlotterFileSettings& in = g_graphSettings.plotter;
    PlaceImportedLayers(made, in.PLT_ir_mvori != 0, in.PLT_ir_zmmax != 0);
    layers.AddTail(layer.release());
    extent = UniteLayerRects(layers);
    return TRUE;
}

BOOL CPlotFileReader::Read(CObList& layers, RECT& extent) {
    extent = RECT{0, 0, 0, 0};
    std::string text;
    try {
        CFile file;
        if (m_strPath.IsEmpty() || !file.Open(m_strPath, CFile::modeRead)) return FALSE;
        const ULONGLONG length = file.GetLength();
        text.reserve(static_cast<size_t>(length));
        char buffer[1 << 16];
        for (UINT n; (n = file.Read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    } catch (const CException&) {
        return FALSE;
    }
    // Line ends with or without a carriage return.
    size_t kept = 0;
    // The text is compacted in place; the write index never passes the read index. Only a carriage
    // return directly before a line feed goes, a lone one stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') text[kept++] = text[i];
    text.resize(kept);
    if (text.empty()) return FALSE;
    // The language by the first characters after blanks and line ends.
    const size_t first = text.find_first_not_of(" \n");
    const bool dmpl = first != std::string::npos && text.compare(first, 2, ";:") == 0;
    return dmpl ? ReadDmpl(text, layers, extent) : ReadHpgl(text, layers, extent);
}

BOOL CPlotFileReader::ReadHpgl(const std::string& text, CObList& layers, RECT& extent) {
    extent = RECT{0, 0, 0, 0};
    State state;
    state.pen = 0;
    StatementCutter cutter(text);
    TextProgress progress(text.size());
    std::vector<std::string> tokens;
    while (!cutter.AtEnd()) {
        progress.At(cutter.Position());
        // A statement without tokens, such as a blank line, is passed over before the check below,
        // so it does not break a stroke.
        if (SplitHpglStatement(cutter.NextHpgl(), tokens) == 0) continue;
        const std::string& command = tokens[0];
        const bool pairs = tokens.size() >= 3;
        const bool drawing = command == "PD" || ((command == "PA" || command == "PR") && pairs);
        // Must come before the command takes effect, because the polyline is coloured with the pen
        // in the state: in "PD10,0;SP2;PD20,0;" the first stroke keeps the pen that was chosen
        // before "SP2".
        if (state.open && (!state.penDown || !drawing)) FinishPolyline(state);
        if (command == "SP") {
            if (tokens.size() >= 2) state.pen = TextInt(tokens[1]);
        } else if (command == "PA") {
            state.absolute = true;
            state.Pairs(tokens, false, 0);
        } else if (command == "PR") {
            state.absolute = false;
            state.Pairs(tokens, true, 0);
        } else if (command == "PU") {
            state.penDown = false;
            state.PenUpMoves(tokens, 0);
        } else if (command == "PD") {
            state.penDown = true;
            state.Pairs(tokens, !state.absolute, 0);
        }
    }
    // A text may end with the pen down; the last stroke is still open then.
    FinishPolyline(state);
    progress.Finish();
    return PlaceLayer(state, layers, extent);
}

BOOL CPlotFileReader::ReadDmpl(const std::string& text, CObList& layers, RECT& extent) {
    extent = RECT{0, 0, 0, 0};
    State state;
    state.pen = 1;
    StatementCutter cutter(text);
    TextProgress progress(text.size());
    std::vector<std::string> tokens;
    while (!cutter.AtEnd()) {
        progress.At(cutter.Position());
        if (SplitDmplStatement(cutter.NextDmpl(), tokens) == 0) continue;
        // Bare numbers go on with the last pen command.
        if (AllNumeric(tokens)) tokens.insert(tokens.begin(), std::string(1, state.lastPen));
        // Taken after the insertion above, which may move the tokens in memory and would leave an
        // earlier reference dangling.
        const std::string& command = tokens[0];
        const bool pairs = tokens.size() >= 3;
        const bool drawing = command == "D" || ((command == "A" || command == "R") && pairs);
        if (state.open && (!state.penDown || !drawing)) FinishPolyline(state);
        if (command == "L") {
            // DMPL pens count from 0 here: "L0" selects pen 1 and "L1" pen 2. Widened before the
            // addition so that the largest int does not overflow; without a number the pen is 1.
            const long long n = tokens.size() >= 2 ? static_cast<long long>(TextInt(tokens[1])) + 1 : 1;
            state.pen = static_cast<int>(std::clamp(n, 1LL, 7LL));
        } else if (command == "A") {
            state.absolute = true;
            // Absolute x values count from the current feed position: once the feed is 1000, x =
            // 50 lies at 1050. Relative moves need no such offset.
            state.Pairs(tokens, false, state.feed);
        } else if (command == "R") {
            state.absolute = false;
            state.Pairs(tokens, true, 0);
        } else if (command == "U") {
            state.penDown = false;
            state.lastPen = 'U';
            state.PenUpMoves(tokens, state.feed);
        } else if (command == "D") {
            state.penDown = true;
            state.lastPen = 'D';
            state.Pairs(tokens, !state.absolute, state.feed);
        } else if (command == "F") {
            for (size_t i = 1; i < tokens.size(); ++i) {
                state.feed = HeldPosition(static_cast<long long>(state.feed) + TextInt(tokens[i]));
                state.x = HeldPosition(static_cast<long long>(state.x) + state.feed);
            }
        }
    }
    FinishPolyline(state);
    progress.Finish();
    return PlaceLayer(state, layers, extent);
}
