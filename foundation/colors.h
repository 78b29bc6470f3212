// Display colours of the program, the pens made from them, the outline pen
// set with which object outlines may be drawn in thread colours, and the
// default 100-colour table.
#pragma once
#include "platform/base/wintypes.h"
#include "platform/base/cstring.h"

class CPen;
class CBrush;
class CDC;
struct DrawContext;
struct ObjectStyle;

// Static texts and constants that exist before the application object.
extern const CString g_strClipboardFormatName;   // "CF_KVD_DRAWING"
extern const CString g_strProductTitle;
extern const CString g_strFontLibTag;            // "CORVANTIS_FONT"
extern const CString g_strDesignFileTag;         // 30-byte design-file signature
extern const double g_dBezierCircleFactor;       // 4/3 (sqrt 2 - 1)

// Background and foreground of the views.
extern COLORREF m_sysBackColor;
extern COLORREF m_sysForeColor;

// Category 1: handles.
extern COLORREF m_GenHandColor;
extern COLORREF m_ShapeHandColor;
extern COLORREF m_HandLineColor;
extern COLORREF m_EntranceHandColor;
extern COLORREF m_DirectionHandColor;
extern COLORREF m_BaseHandColor;
// Category 2: stitch display.
extern COLORREF m_StitchPtCol;
extern COLORREF m_CodeStitchPtCol;
extern COLORREF m_StitchPtSelCol;
extern COLORREF m_StitchObjOutlineCol;
extern COLORREF m_SatinObjOutline2Col;
extern COLORREF m_StitchLineColSel;
extern COLORREF m_StitchLinkLineCol;
extern COLORREF m_UnEmbStitchColor;
extern COLORREF m_SelStitchColor;
extern COLORREF m_CurStitchPtColor;
extern COLORREF m_EmbStartStitchPtColor;
extern COLORREF g_SchiffliBorerPtColor;
// The sequin kinds' colours are g_SequinSettings.colors (foundation/sequin.h).
// Category 3: clipboard backgrounds (never inverted).
extern COLORREF m_PatternClpBackColor;
extern COLORREF m_MotifClpBackColor;

COLORREF InvertColor(COLORREF c);
// Black or white, whichever reads on the colour: white on a dark colour
// (a perceived lightness below the middle), black on a light one.
COLORREF ContrastingTextColor(COLORREF background);
// The built-in (white-background) value of one of the display colours
// above; the colour itself when it has none.
COLORREF DefaultDisplayColor(const COLORREF* color);

// 100 entries normally; any n >= 0 is accepted.
void FillDefaultColorTable(COLORREF* table, int n);

// 16.16 fixed-point values of the shaded display.
double FixedToDouble(LONG fixed);
LONG DoubleToFixed(double value);

// Thread colour of a thread number in the global thread table. The thread
// library installs it; until then every thread shows black.
using ThreadColorLookup = COLORREF (*)(int threadNumber);
extern ThreadColorLookup g_pfnThreadColorLookup;

// Pens of object outlines: one colour, 100 own colours, or the thread colour
// of the document's colour-index table, chosen by mode.
class COutlinePenSet {
public:
    enum { kColors = 100 };
    int mode = 0;
    COLORREF uniqueCol = RGB(255, 0, 0);
    COLORREF userlist[kColors] = {};
    int dirty = 0;

    COutlinePenSet();
    ~COutlinePenSet();
    COutlinePenSet(const COutlinePenSet&) = delete;
    COutlinePenSet& operator=(const COutlinePenSet&) = delete;

    void Reset();
    void CopyFrom(const COutlinePenSet& other);
    // table: the document's colour-index table (100 thread numbers), may be null.
    bool CreatePens(const int* table, int index);
    // Selects the pen of the index into dc; null in mode 3.
    CPen* SelectPen(CDC* dc, const int* table, int index);
    // The same into the context's device context, with the document's
    // colour-index table of its display switches.
    CPen* SelectPen(DrawContext& context, int index);

    CPen* SinglePen() const { return m_single; }
    CPen* OwnPen(int i) const { return m_own[i]; }
    CPen* ThreadPen(int i) const { return m_thread[i]; }

private:
    void DeletePens();
    static void Remake(CPen*& pen, COLORREF c);
    CPen* m_single = nullptr;
    CPen* m_own[kColors] = {};
    CPen* m_thread[kColors] = {};
};

extern COutlinePenSet g_LooseThreadColor;

class CProfileAccess;
// g_LooseThreadColor in the profile section "LOOSE_THREAD_COLOR": "mode",
// "uniqueCol" and "g_LooseThreadColor.userlist[%3d]", all "%d" integers;
// read with the current values as defaults.
void LoadLooseThreadColors(CProfileAccess& app);
void SaveLooseThreadColors(CProfileAccess& app);

// Category 0 resets all three; categories 1 and 2 are inverted on a black
// background. Every call also resets g_LooseThreadColor.
void ResetColorDefaults(int category);

// Display pens and brushes rebuilt from the colours above.
extern CPen g_penGenHand, g_penShapeHand, g_penHandLine, g_penEntranceHand,
    g_penDirectionHand, g_penBaseHand, g_penStitchPt, g_penCodeStitchPt,
    g_penStitchPtSel, g_penStitchObjOutline, g_penStitchObjOutlineXor,
    g_penSatinOutline2Xor, g_penStitchLineSel, g_penStitchLinkLine,
    g_penUnEmbStitch, g_penSelStitch, g_penEmbStartStitchPt,
    g_penSchiffliBorerPt, g_penSequin1, g_penSequin2, g_penSequin3,
    g_penSequin4, g_penSequin5, g_penSequin6;
extern CBrush g_brushCurStitchPt, g_brushNode, g_brushNodeSel, g_brushYellow,
    g_brushGreen;
// The scratch pen re-created for each outline colour, and its twin.
extern CPen g_penWhite1, g_penWhite2;

void RecreateDisplayPens(COLORREF background);

// Selects the pen for an object's outline into the context's device context:
// the context's forced pen, the not-yet-embroidered pen, the guide pens of
// stitch objects, or the object's own colour (the document's pen when its
// palette entry matches). With xorDrawing on a context that draws in XOR
// the XOR forms are chosen. Returns the pen that was selected before.
CPen* SelectObjectOutlinePen(DrawContext& context, const ObjectStyle& style, bool xorDrawing);
