// CPlotFileReader: reads a plotter file (".PLT") in one of two command
// languages, HPGL or DMPL (text beginning with ";:"), and turns its
// pen-down strokes into polylines of one new layer, coloured by pen, in
// design units with the y axis turned downwards, centred and shrunk as the
// plotter settings' input half says.
#pragma once
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

// Plotter units per inch outside this range are taken as its nearest end.
constexpr int kPlotMinUnitsPerInch = 10;
constexpr int kPlotMaxUnitsPerInch = 10'000;

class CObList;
class CPolyLine;

class CPlotFileReader {
public:
    // Characters one statement may hold; longer runs are cut and the rest
    // is read as the next statement.
    static constexpr size_t kMaxStatement = 10'239;

    explicit CPlotFileReader(const char* path = nullptr) { SetPath(path); }
    void SetPath(const char* path) { m_strPath = path ? path : ""; }

    // layers receives one new CLayer (owned by the caller) holding the
    // polylines; extent the union of the list's layers after placing. TRUE
    // when at least one polyline was made; FALSE, with the list as it was
    // and an empty extent, when the file cannot be opened, is empty or
    // draws nothing.
    BOOL Read(CObList& layers, RECT& extent);
    // The same for text already read.
    BOOL ReadHpgl(const std::string& text, CObList& layers, RECT& extent);
    BOOL ReadDmpl(const std::string& text, CObList& layers, RECT& extent);

    // One coordinate in plotter units of the input to design units.
    static int ToDesignUnits(int value);

private:
    struct State;
    void FinishPolyline(State& state);
    BOOL PlaceLayer(State& state, CObList& layers, RECT& extent);

    CString m_strPath;
};

// The tokens of one HPGL statement: blanks, "," and ";" separate them, and
// the command letters of the first token end where a number begins
// ("PD100,200;" gives "PD", "100", "200").
int SplitHpglStatement(const std::string& statement, std::vector<std::string>& tokens);
// The same for DMPL, where only blanks and "," separate.
int SplitDmplStatement(const std::string& statement, std::vector<std::string>& tokens);
